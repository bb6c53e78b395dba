/*
 * Shows the membership tiers, buffs, attendance and renewal rewards, sells a tier for real money
 * and builds the page's template. PostInit settles which tiers, buffs and rewards are shown and
 * sets up the lists, so it has to run before Begin, whose Refresh reads the current state from
 * PlayerMembershipData. Each button's look is worked out from one Inputs snapshot. A tap returns
 * to the page, which tests the purchase again and gives ShopRealMoney the callbacks for the server
 * check, the messages and the final refresh. Those callbacks hold a Ref to the page, since it may
 * close first.
 */
#include "screens/shop/PAGE_Membership.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/LocalizeManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/ShopMessages.h"
#include "platform/QVRIAP.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/shop/ShopRealMoney.h"
#include "startup/POPUP_TermsAndConditions.h"
#include "ui/POPUP_Message.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"

namespace {

std::string Text(std::string_view key) {
  return GlobalData::GetLocalizeText(key);
}

template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
  return GlobalData::GetLocalizeText(key, args...);
}

// The result points into the group's own list, so it must not be kept once the server data may
// have been replaced. A null group and a tier that is not sold both give null.
const CS_MembershipTypeInfo* TierInfo(const CS_MembershipGroupInfo* group, eMembershipType tier) {
  if (group == nullptr) return nullptr;
  for (const CS_MembershipTypeInfo& info : group->membership_list) {
    if (info.membership_type == tier) return &info;
  }
  return nullptr;
}

}  // namespace

// ---- the purchase button

UIPageMembershipPurchaseButton::State UIPageMembershipPurchaseButton::Decide(const Inputs& in) {
  // The cases run from the outside in: a tier not on sale, a tier that is not the running one, the
  // running tier as a store subscription, and last the running tier as a consumable that can be
  // bought again.
  State state;
  const CS_MembershipTypeInfo* info = TierInfo(in.group, in.tier);
  // Null covers a missing group as well, so in.group can be dereferenced from here on. The
  // returned state keeps its defaults.
  if (info == nullptr) return state;
  state.visible = true;
  state.enabled = true;
  // A free try needs both free days in the group and no earlier membership: with 7 free days, a
  // player whose membership has expired still gets the normal price text.
  const bool freeTry = in.group->try_free_days > 0 && !in.had_membership;
  const std::string month =
      Text("PAGE_Membership_PricePerMonth", in.price_text, in.group->apply_days);
  const bool thisRunning = in.running != nullptr && in.running->membership_type == in.tier;
  if (!thisRunning) {
    // Consumable memberships have no upgrade or downgrade texts, so this branch returns before the
    // linked tier is looked at.
    if (in.consume_type) {
      if (freeTry) {
        state.label = Text("PAGE_Membership_ConsumeType_TryFreeBtn");
        state.description =
            Text("PAGE_Membership_FreeTryDays", static_cast<int>(in.group->try_free_days));
      } else {
        state.label = Text("PAGE_Membership_ConsumeType_JoinMembershipBtn");
        state.description = month;
      }
      return state;
    }
    // The link counts only when the running tier is the one this tier names. A link with neither
    // flag falls through to the plain join text.
    if (in.running != nullptr && in.running->membership_type == info->linked_type) {
      if (HasAnyFlag(info->linked_flags, eMembershipLinkedFlag::Upgrade)) {
        state.label = month;
        return state;
      }
      if (HasAnyFlag(info->linked_flags, eMembershipLinkedFlag::Downgrade)) {
        state.label = Text("PAGE_Membership_PossibleUpgradeBtn");
        state.description = month;
        return state;
      }
    }
    state.label = Text("PAGE_Membership_JoinMembershipBtn");
    state.description = freeTry ? Text("PAGE_Membership_FreeTryDays",
                                       static_cast<int>(in.group->try_free_days), month)
                                : month;
    return state;
  }
  // This tier is the running one from here on, so in.running is not null.
  const bool trial = HasAnyFlag(in.running->flags, eMembershipFlag::FreeTrial);
  const std::string expire = TolvTime::ParserFullTime(in.running->expire_time);
  // A subscription that is already running leaves nothing to buy: the button is disabled and the
  // description gives the expiry time, worded differently for a trial.
  if (!in.consume_type) {
    state.enabled = false;
    state.label = Text("PAGE_Membership_JoiningMembershipBtn");
    state.description =
        Text(trial ? "PAGE_Membership_CurrentFreeTrial" : "PAGE_Membership_NextRenewTime", expire);
    return state;
  }
  const std::string days = std::to_string(in.group->apply_days);
  std::string progress;
  // A limit of 0 means no cap and leaves the progress empty. With a limit of 3, a count of 2 shows
  // (2/3) and stays enabled, while a count of 3 disables the button.
  if (in.renew_limit > 0) {
    state.enabled = in.running->renew_count < in.renew_limit;
    progress = KVL::Format("({0}/{1})", in.running->renew_count, in.renew_limit);
  }
  // A trial is tested first, so its label stays the join text whatever the renewal count is.
  if (trial) {
    state.label = Text("PAGE_Membership_ConsumeType_JoinMembershipBtn", days);
  } else if (state.enabled) {
    state.label = Text("PAGE_Membership_ConsumeType_MembershipAddPurchase", progress, days);
  } else {
    state.label = Text("PAGE_Membership_JoiningMembershipBtn");
  }
  const KVL::TimeSpan left = in.running->expire_time - in.now;
  // Below one day a count of days would say nothing useful, so the full expiry time is shown: 20
  // hours left gives the time, three days left gives the number.
  if (left.Days() < 1) {
    state.description = Text("PAGE_Membership_NextRenewTime", expire);
  } else {
    state.description = Text(trial ? "PAGE_Membership_ConsumeType_MembershipFreeRemainDays"
                                   : "PAGE_Membership_ConsumeType_MembershipRemainDays",
                             left.Days());
  }
  return state;
}

// The tier kept here is what a tap hands back to the page. PostInit calls this for the shown
// groups before the first Refresh.
void UIPageMembershipPurchaseButton::Setup(eMembershipType tier, PAGE_Membership* page) {
  mTier = tier;
  mPage = page;
}

void UIPageMembershipPurchaseButton::Refresh(const Inputs& in) {
  const State state = Decide(in);
  m_Root->set_alpha(state.visible ? 1.0f : 0.0f);
  // The button is hidden by alpha alone, so its object stays active. Including visible here keeps
  // a click on a hidden button from starting a purchase.
  mEnabled = state.visible && state.enabled;
  m_Disable->gameObject().SetActive(!mEnabled);
  m_ButtonLabel->set_text(state.label);
  m_DescriptionBox->gameObject().SetActive(!state.description.empty());
  m_Description->set_text(state.description);
}

void UIPageMembershipPurchaseButton::OnButtonClick() {
  // The sound comes before the test, so a disabled button still clicks audibly.
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mEnabled) return;
  // The page is held as a general component reference; if it is gone or of another type, the tap
  // ends here.
  if (auto* page = engine::AsComponent<PAGE_Membership>(mPage.get()))
    page->OnPurchaseMembershipButtonCallback(mTier);
}

// ---- the buff rows, attendance and renewal rewards

void UIPageMembershipBuffContent::Setup(bool odd, const CS_MembershipBuffInfo* buff,
                                        const std::vector<eMembershipType>& tiers) {
  // Background and split line are set before the null test because the list is padded with empty
  // rows, which keep the stripes.
  m_Background->gameObject().SetActive(odd);
  const bool several = tiers.size() >= 2;
  m_SplitLine->gameObject().SetActive(several);
  if (buff == nullptr) {
    for (const auto& root : m_ValueRoots) root->gameObject().SetActive(false);
    m_BuffName->set_text("");
    return;
  }
  m_BuffName->set_width(several ? kNameWidthTiers : kNameWidthOneTier);
  const std::string name = ToName(buff->buff_type);
  m_BuffName->set_text(Text("PAGE_Membership_" + name));
  const std::string valueKey = "PAGE_Membership_" + name + "Value";
  // Whether a Value text exists for the buff decides its look: with one, the tier's number is put
  // into that text; without one, the cell shows a mark.
  const bool hasValueText = GlobalData::LocalizeTextContain(valueKey);
  for (size_t i = 0; i < m_ValueRoots.size(); ++i) {
    if (i >= tiers.size()) {
      m_ValueRoots[i]->gameObject().SetActive(false);
      continue;
    }
    m_ValueRoots[i]->gameObject().SetActive(true);
    const eMembershipType tier = tiers[i];
    const CS_MembershipBuffData* entry = nullptr;
    const CS_MembershipBuffData* other = nullptr;
    if (buff->membership_data_list) {
      for (const CS_MembershipBuffData& data : *buff->membership_data_list) {
        if (data.membership_type == tier && entry == nullptr) entry = &data;
        // Takes the first entry of a different tier as the one to compare with, whether or not
        // that tier has a column.
        if (data.membership_type != tier && other == nullptr) other = &data;
      }
    }
    if (entry != nullptr && hasValueText) {
      m_ValueMarks[i]->gameObject().SetActive(false);
      m_ValueLabels[i]->gameObject().SetActive(true);
      m_ValueLabels[i]->set_text(Text(valueKey, entry->buff_value));
      // The higher value gets the GuildName colour: with 20 against 10, the 20 is highlighted and
      // the 10 is green. Equal values, or no other tier, leave it green.
      const bool above = other != nullptr && entry->buff_value > other->buff_value;
      UIColor::SetLabelTextColor(*m_ValueLabels[i],
                                 UIColor::GetPresetColor(above ? UIColor::eCOLOR_PRE_SET::GuildName
                                                               : UIColor::eCOLOR_PRE_SET::Green));
      continue;
    }
    m_ValueMarks[i]->gameObject().SetActive(true);
    // Index 0 is the o icon and 1 the x, in the order BuildBuffList gives them. A tier without an
    // entry gets the x, even when the buff has a Value text.
    m_ValueMarks[i]->set_activeIndex(entry != nullptr && entry->buff_value >= 1.0f ? 0 : 1);
    m_ValueLabels[i]->gameObject().SetActive(false);
  }
}

// A null reward empties the cell: its reward is released and its widget made transparent, while
// the tag and the taken mark still follow the arguments.
void UIPageMembershipAttendanceContent::Setup(const CS_RewardData* reward, const std::string& tag,
                                              bool taken) {
  if (reward != nullptr) {
    m_Reward->Init(reward);
    m_Reward->Setup(reward);
  } else {
    m_Reward->UnInit();
  }
  m_Reward->m_RewardRoot->set_alpha(reward != nullptr ? 1.0f : 0.0f);
  // The daily cell is built without a tag label, so m_Tag can be null.
  if (m_Tag) m_Tag->set_text(tag);
  m_TakenIcon->gameObject().SetActive(taken);
}

void UIPageMembershipAttendance::Init() {
  // Cleared first, so a second Init does not list the cells twice. The order collected here
  // decides which stacked reward goes into which cell.
  mStackRewards.clear();
  for (engine::Transform* child : m_StackGrid->GetChildList()) {
    if (auto* cell = child->gameObject().GetComponent<UIPageMembershipAttendanceContent>())
      mStackRewards.emplace_back(cell);
  }
}

// Takes the attendance from the daily data, or from the expired membership when there is none, so
// an ended membership still shows what was reached. With neither, the counts stay 0.
void UIPageMembershipAttendance::Refresh(int32_t attendance_idn) {
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  int32_t num = 0;
  int32_t taken = 0;
  // MinValue stands for a daily reward that has not been taken yet.
  KVL::DateTime last = KVL::DateTime::MinValue();
  if (const CS_MembershipDailyData* daily =
          membership.FindDailyData(eMembershipGroup::Membership)) {
    num = daily->attendance_num;
    taken = daily->attendance_take_num;
    last = daily->attendance_last_taked_time;
  } else if (const CS_MembershipExpiredData* ended =
                 membership.GetExpiredMembership(eMembershipGroup::Membership)) {
    num = ended->attendance_num;
    taken = ended->attendance_take_num;
    last = ended->attendance_last_time;
  }
  m_CountText->set_text(Text("PAGE_Membership_MembershipAttendanceCount", num));
  const CS_MembershipAttendanceInfo* entry = nullptr;
  const auto& info = membership.PackageInfo();
  if (info && info->attendance_info_list) {
    for (const CS_MembershipAttendanceInfo& candidate : *info->attendance_info_list) {
      if (candidate.idn == attendance_idn) entry = &candidate;
    }
  }
  // Without a matching entry the cells are emptied, so rewards from an earlier refresh do not stay
  // on screen.
  if (entry == nullptr) {
    m_DailyReward->Setup(nullptr, "", false);
    for (const auto& cell : mStackRewards) cell->Setup(nullptr, "", false);
    return;
  }
  // Calendar dates are compared, not a span of 24 hours: a reward taken at 23:50 no longer counts
  // as taken at 00:10. The MinValue test keeps the marker for not taken out of the comparison.
  const bool today =
      last != KVL::DateTime::MinValue() && last.Date() == TolvTime::REAL_TIME().Date();
  m_DailyReward->Setup(entry->daily_reward_data ? &*entry->daily_reward_data : nullptr, "", today);
  const size_t stacked = entry->reward_attandance ? entry->reward_attandance->size() : 0;
  for (size_t i = 0; i < mStackRewards.size(); ++i) {
    // Cells beyond the reward list are emptied. Rewards beyond the number of cells are not shown,
    // so a longer list needs more cells in the template.
    if (i >= stacked) {
      mStackRewards[i]->Setup(nullptr, "", false);
      continue;
    }
    const CS_AttendanceRewardData& reward = (*entry->reward_attandance)[i];
    // Marks the days whose rewards were taken: with taken at 5, cells for days 3 and 5 are marked
    // and day 7 is not.
    mStackRewards[i]->Setup(&reward, Text("Time_Day", reward.attendance_num),
                            taken >= reward.attendance_num);
  }
}

void UIPageMembershipAttendance::UnInit() {
  m_DailyReward->m_Reward->UnInit();
  for (const auto& cell : mStackRewards) cell->m_Reward->UnInit();
}

void UIPageMembershipPurchaseContent::Setup(const CS_MembershipRenewRewardData& reward,
                                            int32_t focus_count) {
  m_CountText->set_text(Text(
      reward.count_renew > 1 ? "PAGE_Membership_MultiPurchased" : "PAGE_Membership_FirstPurchased",
      reward.count_renew));
  m_Reward->Init(&reward);
  m_Reward->Setup(&reward);
  // With rewards at 1, 3 and 6 renewals and a focus of 3, the first two are marked as taken and
  // just the second gets the focus frame.
  m_TakenIcon->gameObject().SetActive(focus_count >= reward.count_renew);
  m_Focus->gameObject().SetActive(reward.count_renew == focus_count);
}

// ---- the page

const CS_MembershipGroupInfo* PAGE_Membership::Group() {
  // The pointer leads into PlayerMembershipData, so callers look the group up again instead of
  // storing it. It is null while the package info or its group list is absent.
  const auto& info = PlayerMembershipData::Instance().PackageInfo();
  if (!info || !info->group_info_list) return nullptr;
  for (const CS_MembershipGroupInfo& group : *info->group_info_list) {
    if (group.group_type == eMembershipGroup::Membership) return &group;
  }
  return nullptr;
}

// An expired membership keeps its count when none is running, so the renewal rewards stay marked
// after it ends.
int32_t PAGE_Membership::RenewCount() {
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  if (const CS_MembershipData* running =
          membership.GetCurrentMembership(eMembershipGroup::Membership))
    return running->renew_count;
  if (const CS_MembershipExpiredData* ended =
          membership.GetExpiredMembership(eMembershipGroup::Membership))
    return ended->renew_count;
  return 0;
}

// The cap is not a field of its own but the largest count among the group's renewal rewards: 1, 3
// and 6 give 6. With no rewards the result is 0, which Decide and the purchase callback read as no
// cap.
int32_t PAGE_Membership::RenewLimit() {
  const CS_MembershipGroupInfo* group = Group();
  const auto& info = PlayerMembershipData::Instance().PackageInfo();
  if (group == nullptr || !info || !info->renew_info_list) return 0;
  int32_t limit = 0;
  for (const CS_MembershipRenewInfo& renew : *info->renew_info_list) {
    if (renew.idn != group->renew_reward_idn) continue;
    for (const auto& reward : renew.reward_list) limit = std::max(limit, reward.count_renew);
  }
  return limit;
}

// Gathers what Decide needs at one moment. Its pointers lead into the player data, so the result
// is meant for immediate use.
UIPageMembershipPurchaseButton::Inputs PAGE_Membership::InputsFor(eMembershipType tier) const {
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  UIPageMembershipPurchaseButton::Inputs in;
  in.group = Group();
  in.tier = tier;
  in.running = membership.GetCurrentMembership(eMembershipGroup::Membership);
  const auto& config = membership.mMembershipConfig();
  in.consume_type = config && HasAnyFlag(config->flags, eMembershipConfigFlag::ConsumeType);
  in.had_membership = membership.GetExpiredMembership(eMembershipGroup::Membership) != nullptr;
  in.renew_limit = RenewLimit();
  in.now = TolvTime::REAL_TIME();
  if (const CS_MembershipTypeInfo* info = TierInfo(in.group, tier)) {
    in.price_text = QVRIAP::Instance().GetProductLocalizePrice(info->product_id);
    // The store's own price text comes first. When it has none, the server's price is formatted
    // with the text for its currency, so USD uses the key COMMON_USD.
    if (in.price_text.empty()) {
      const auto& package = membership.PackageInfo();
      in.price_text =
          Text("COMMON_" + (package ? package->currency : std::string()), info->cash_price);
    }
  }
  return in;
}

// Settles the tiers, buffs and rewards for this visit. Refresh does not rebuild these lists, so a
// change of the offer shows up only after another PostInit.
engine::Task PAGE_Membership::PostInit() {
  mShowMembershipTypeList.clear();
  const CS_MembershipGroupInfo* group = Group();
  for (eMembershipType tier : {eMembershipType::Silver, eMembershipType::Gold}) {
    if (TierInfo(group, tier) != nullptr) mShowMembershipTypeList.push_back(tier);
  }
  const bool several = mShowMembershipTypeList.size() >= 2;
  // Two tiers come out as Gold, Silver, which puts Gold in the left group. The index in this list
  // also picks the button and the buff column, so the three have to keep one order.
  if (several) std::reverse(mShowMembershipTypeList.begin(), mShowMembershipTypeList.end());
  m_SmallTitle->gameObject().SetActive(several);
  m_BigTitle->gameObject().SetActive(!several);
  for (size_t i = 0; i < m_GroupRoots.size(); ++i) {
    const bool shown = i < mShowMembershipTypeList.size();
    m_GroupRoots[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    const std::string name = ToName(mShowMembershipTypeList[i]);
    std::string lower = name;
    // tolower is undefined for negative values, so the lambda takes an unsigned char. The sprite
    // names are lower case while the text key below uses the name unchanged.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    m_GroupBackgrounds[i]->set_spriteName("img_title_" + lower);
    m_GroupNames[i]->set_text(Text("PAGE_MemberShip_MemberShip_" + name));
    m_GroupButtons[i]->Setup(mShowMembershipTypeList[i], this);
  }
  std::string description;
  LocalizeManager* localize = LocalizeManager::Instance();
  const std::string country = "PAGE_Membership_InAppDescriptionCountry_" +
                              (localize != nullptr ? localize->GetLocalize() : "");
  // The country text is optional. Testing for it first keeps a missing key out of the description.
  if (GlobalData::LocalizeTextContain(country)) description = Text(country) + "\n";
  const std::string storeKey =
      "PAGE_Membership_InAppDescription_" + ToName(GlobalData::g_StoreType()) + "_0";
  // The common text always gets two arguments; a missing store text or group becomes an empty
  // string, so the placeholders are still filled.
  description += Text("PAGE_Membership_InAppDescription_Common",
                      GlobalData::LocalizeTextContain(storeKey) ? Text(storeKey) : "",
                      group != nullptr ? std::to_string(group->apply_days) : "");
  if (group != nullptr && HasAnyFlag(group->flags, eMembershipGroupFlag::FreePromotion)) {
    description += "\n" + Text("PAGE_Membership_InAppDescription_FreeExp");
  }
  m_StoreDescription->set_text(description);
  m_Highlight->gameObject().SetActive(false);
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  mBuffList.clear();
  if (const auto& config = membership.mMembershipConfig(); config && config->membership_buff_list)
    mBuffList = *config->membership_buff_list;
  // The stable sort keeps buffs of equal order as the server listed them.
  std::stable_sort(mBuffList.begin(), mBuffList.end(),
                   [](const auto& a, const auto& b) { return a.order < b.order; });
  mRenewRewardList.clear();
  const auto& info = membership.PackageInfo();
  if (!mShowMembershipTypeList.empty() && group != nullptr && info && info->renew_info_list) {
    for (const CS_MembershipRenewInfo& renew : *info->renew_info_list) {
      if (renew.idn == group->renew_reward_idn) mRenewRewardList = renew.reward_list;
    }
  }
  // Highest count first. The search for the head row in Refresh relies on this order.
  std::stable_sort(mRenewRewardList.begin(), mRenewRewardList.end(),
                   [](const auto& a, const auto& b) { return a.count_renew > b.count_renew; });
  // The list callbacks capture this reference and test it, as they can be called when the page is
  // already gone.
  engine::Ref<PAGE_Membership> self(this);
  m_BuffList->Init<UIPageMembershipBuffContent>(
      0, nullptr, nullptr, [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Rows not marked for refresh keep their content. The flag is cleared at the end, so a
          // row is filled once per request.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (auto* item = row->ItemComponent<UIPageMembershipBuffContent>();
              item != nullptr && i >= 0) {
            // Refresh can ask for more rows than there are buffs; an index past the end passes
            // null, which gives an empty striped row.
            const CS_MembershipBuffInfo* buff = i < static_cast<int>(self->mBuffList.size())
                                                    ? &self->mBuffList[static_cast<size_t>(i)]
                                                    : nullptr;
            item->Setup(i % 2 == 1, buff, self->mShowMembershipTypeList);
          }
          if (row->Target) row->Target->set_name("Buff_" + std::to_string(i));
          row->NeedRefresh = false;
        }
      });
  m_RenewCountText->set_text(Text("PAGE_Membership_CurrentSubscribeCount", RenewCount()));
  m_RenewRewardList->Init<UIPageMembershipPurchaseContent>(
      0, [](UIDraggablePanel2::Rows) {},
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPageMembershipPurchaseContent>())
            item->m_Reward->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Worked out when the rows are filled, not when the list is set up, so a new renewal moves
        // the focus at the next refresh.
        const int32_t focus = FocusCount(self->mRenewRewardList, RenewCount());
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* item = row->ItemComponent<UIPageMembershipPurchaseContent>();
          if (item != nullptr && i >= 0 && i < static_cast<int>(self->mRenewRewardList.size())) {
            item->Setup(self->mRenewRewardList[static_cast<size_t>(i)], focus);
          }
          if (row->Target) row->Target->set_name("Renew_" + std::to_string(i));
          row->NeedRefresh = false;
        }
      });
  // Has to come before the first Refresh, which fills the cells collected here.
  m_Attendance->Init();
  co_await engine::WaitFrames{1};
}

void PAGE_Membership::Begin() {
  PageBase::Begin();
  Refresh();
}

void PAGE_Membership::Refresh() {
  PageBase::Refresh();
  const CS_MembershipData* running =
      PlayerMembershipData::Instance().GetCurrentMembership(eMembershipGroup::Membership);
  // Hidden first and shown again for a running tier, so the frame does not stay after a membership
  // has ended.
  m_Highlight->gameObject().SetActive(false);
  for (size_t i = 0; i < mShowMembershipTypeList.size() && i < m_GroupButtons.size(); ++i) {
    m_GroupButtons[i]->Refresh(InputsFor(mShowMembershipTypeList[i]));
    if (running != nullptr && running->membership_type == mShowMembershipTypeList[i]) {
      m_Highlight->gameObject().SetActive(true);
      const UIWidget* anchor =
          i < m_HighlightAnchors.size() ? m_HighlightAnchors[i].get() : m_GroupRoots[i].get();
      m_Highlight->transform().set_position(anchor->transform().position());
    }
  }
  // Pads the list with empty rows: with room for five and three buffs, five rows are shown and the
  // last two are blank.
  m_BuffList->Refresh(std::max(m_BuffList->MinShowCount(), static_cast<int>(mBuffList.size())));
  const CS_MembershipGroupInfo* group = Group();
  m_Attendance->Refresh(group != nullptr ? group->attendance_idn : 0);
  const int32_t count = RenewCount();
  m_RenewCountText->set_text(Text("PAGE_Membership_CurrentSubscribeCount", count));
  m_RenewRewardList->Refresh(static_cast<int>(mRenewRewardList.size()));
  // Starts at the last row, the smallest reward, for a player who has reached none. With rewards
  // 6, 3, 1 and a count of 4, the loop stops at index 1, the highest reward already reached.
  int head = static_cast<int>(mRenewRewardList.size()) - 1;
  for (size_t i = 0; i < mRenewRewardList.size(); ++i) {
    if (mRenewRewardList[i].count_renew <= count) {
      head = static_cast<int>(i);
      break;
    }
  }
  // Row 0 is at the front anyway, and an empty list gives -1, so neither needs a move.
  if (head > 0) m_RenewRewardList->UpdateHeadIndexMoveOnTop(head, true);
}

// Finds the largest reward count already reached, whatever the order of the list: 6, 3, 1 with 4
// renewals gives 3. When none is reached it returns the renewal count itself, which then equals no
// reward's count, so nothing gets the focus or the taken mark.
int32_t PAGE_Membership::FocusCount(const std::vector<CS_MembershipRenewRewardData>& rewards,
                                    int32_t renew_count) {
  int32_t focus = -1;
  for (const CS_MembershipRenewRewardData& reward : rewards) {
    if (reward.count_renew <= renew_count) focus = std::max(focus, reward.count_renew);
  }
  return focus < 0 ? renew_count : focus;
}

void PAGE_Membership::UnInit() {
  // The rows and rewards are released before the base class ends the page.
  m_BuffList->ItemDestroy();
  m_RenewRewardList->ItemDestroy();
  m_Attendance->UnInit();
  PageBase::UnInit();
}

void PAGE_Membership::OnPurchaseMembershipButtonCallback(eMembershipType tier) {
  const CS_MembershipGroupInfo* group = Group();
  const CS_MembershipTypeInfo* info = TierInfo(group, tier);
  // The player data may have changed since the button was drawn, so the tier is looked up again
  // and a tap on one no longer sold does nothing.
  if (info == nullptr) return;
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  // Stays empty when no membership is running, so nothing is named for replacement.
  std::string replace;
  if (const CS_MembershipData* running =
          membership.GetCurrentMembership(eMembershipGroup::Membership)) {
    const auto& config = membership.mMembershipConfig();
    if (!config || !HasAnyFlag(config->flags, eMembershipConfigFlag::ConsumeType)) return;
    const int32_t limit = RenewLimit();
    // The same cap that disables the button in Decide, tested again on the data of this moment; 0
    // means uncapped.
    if (limit != 0 && running->renew_count >= limit) return;
    if (const CS_MembershipTypeInfo* current = TierInfo(group, running->membership_type))
      replace = current->product_id;
  }
  // Copied as a string because the callbacks run later, when info may point at replaced data.
  const std::string product = info->product_id;
  engine::Ref<PAGE_Membership> self(this);
  ShopRealMoney::Request request;
  request.prefix = kPageName;
  request.product_id = product;
  request.subscription = true;
  request.replace_product_id = replace;
  // The purchase waits for answer, so a reply from the server and a failed send both have to call
  // it, and call it once.
  request.check = [product, replace,
                   tier](std::function<void(const ShopRealMoney::CheckAnswer&)> answer) {
    C2G_PurchaseAllowCheck check;
    check.product_id = product;
    auto& data = check.check_subscription_data.emplace();
    data.replace_product_id = replace;
    data.store_type = GlobalData::g_StoreType();
    data.membership_check_data.emplace();
    data.membership_check_data->membership_group = eMembershipGroup::Membership;
    data.membership_check_data->membership_type = tier;
    check.dcpass_idn = 0;
    const bool sent = PlayerNetwork::Send<C2G_PurchaseAllowCheck, G2C_PurchaseAllowCheckAck>(
        check, [answer](const G2C_PurchaseAllowCheckAck& ack) {
          ShopRealMoney::CheckAnswer result;
          result.result = ack.result;
          result.message = ack.message;
          result.product_id = ack.product_id;
          result.replace_product_id = ack.replace_producct_id;
          // A refusal, or an ordinary purchase, goes back unchanged. Just a success that allows a
          // free try continues with the second message.
          if (ack.result != eInAppPurchaseResult::Success ||
              ack.membership_allow_type != eMembershipPurchaseAllowType::ConsumeFreeTryEnabled) {
            answer(result);
            return;
          }
          // The server books a free try: no store purchase.
          C2G_IAPSubscriptionMembershipConsumed consume;
          consume.is_membership_freetry = true;
          consume.membership_freetry_check_data = ack.membership_check_data;
          const bool consumed = PlayerNetwork::Send<C2G_IAPSubscriptionMembershipConsumed,
                                                    G2C_IAPSubscriptionMembershipConsumedAck>(
              consume, [answer, result](const G2C_IAPSubscriptionMembershipConsumedAck&) {
                ShopRealMoney::CheckAnswer booked = result;
                // The rest of the server's check result is kept; this flag says that no store step
                // is needed.
                booked.done_without_store = true;
                answer(booked);
              });
          // A message that was not sent gets no reply, so the failure is answered here instead of
          // in the callback.
          if (!consumed) {
            result.result = eInAppPurchaseResult::Failed;
            answer(result);
          }
        });
    if (!sent) {
      ShopRealMoney::CheckAnswer failed;
      answer(failed);
    }
  };
  request.tell = [](eInAppPurchaseResult result, const std::string& message) {
    // Success and a cancel by the player need no message. An unexpired subscription has a text of
    // its own; other results show their number and the server's message, which helps to tell them
    // apart.
    switch (result) {
      case eInAppPurchaseResult::Success:
      case eInAppPurchaseResult::Cancel:
        return;
      case eInAppPurchaseResult::SubscriptionIsNotExpired:
        POPUP_Message::OpenPopup(Text("Membership_PurchaseErr_IsNotExpired"), nullptr);
        return;
      default:
        POPUP_Message::OpenPopup(
            Text("PAGE_Membership_FailedSubscription", static_cast<int>(result), message), nullptr);
        return;
    }
  };
  // A free try refreshes at once; a store subscription when the server has booked it.
  request.on_success = [self] {
    // The player may have left the page while the purchase was running.
    if (self) self->Refresh();
  };
  ShopRealMoney::Start(std::move(request));
}

void PAGE_Membership::OnTooltipClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  // The tooltip names the largest attendance day of the first attendance entry, for example 7 for
  // rewards on days 3, 5 and 7, and 0 when there is no such list.
  int32_t most = 0;
  const auto& info = PlayerMembershipData::Instance().PackageInfo();
  if (info && info->attendance_info_list && !info->attendance_info_list->empty()) {
    if (const auto& stacked = info->attendance_info_list->front().reward_attandance) {
      for (const auto& reward : *stacked) most = std::max(most, reward.attendance_num);
    }
  }
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(Text("PAGE_Membership_HelpTooltip", most));
}

void PAGE_Membership::OnSyncPurchaseClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<PAGE_Membership> self(this);
  if (GameMain* main = GameMain::Instance()) {
    // The restore finishes later, so its callback tests whether the page still exists before
    // refreshing it.
    main->CheckIAPRestoreSilent(
        [self] {
          if (self) self->Refresh();
        },
        false, true);
  }
}

void PAGE_Membership::OnPrivatePolicyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::SETTING, nullptr);
}

// ---- the template

namespace {

using namespace gacha_parts;

// Builds a reward cell scaled from one size: for 90 the icon is 80 wide and the value label sits
// at -40.5, near the lower edge. The value is at depth + 2, so it stays readable above the icon at
// depth + 1.
UIRewardListItem& Reward(const engine::TemplateNode& node, int size, int depth) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  item.m_AddWidgetDepth = depth + 1;
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size - 10, size - 10, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue =
      &Widget<UILabel>(Child(node, "Value", {0, -size * 0.45f, 0}), size, 24, depth + 2);
  return item;
}

void BuildBuffList(const engine::TemplateNode& root, PAGE_Membership& page) {
  engine::TemplateNode list = Child(root, "Buffs", {-250, -40, 0});
  // The view is 200 high with rows of 40, so five buffs show before the list has to scroll.
  UIDraggablePanel2& rows =
      ClippedList(list, 3, 900, 200, UIScrollView::Movement::Vertical, 900, 40, 1);
  page.m_BuffList = &rows;
  engine::TemplateNode row = Child(list, "Row");
  rows.TemplatePrefab = &row.object();
  Widget<UIWidget>(row, 900, 40, 4);
  UIPageMembershipBuffContent& item = row.Add<UIPageMembershipBuffContent>();
  item.m_Background = &Widget<UISprite>(Child(row, "Zebra"), 900, 40, 4);
  item.m_BuffName = &Widget<UILabel>(Child(row, "Name", {-200, 0, 0}),
                                     UIPageMembershipBuffContent::kNameWidthOneTier, 34, 5);
  item.m_SplitLine = &Widget<UISprite>(Child(row, "Split", {240, 0, 0}), 2, 40, 5);
  // One value cell for each of the two tiers. The three vectors are filled together because the
  // row's Setup uses one index for all of them.
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode cell =
        Child(row, "Value_" + std::to_string(i), {180.0f + 180.0f * i, 0, 0});
    item.m_ValueRoots.emplace_back(&Widget<UIWidget>(cell, 160, 40, 5));
    engine::TemplateNode mark = Child(cell, "Mark");
    Widget<UISprite>(mark, 30, 30, 6);
    // Setup chooses by position, 0 for present and 1 for absent, so these two names must keep
    // their order.
    item.m_ValueMarks.emplace_back(&MultiSprite(mark, {"icon_membership_o", "icon_membership_x"}));
    item.m_ValueLabels.emplace_back(&Widget<UILabel>(Child(cell, "Text"), 160, 34, 6));
  }
}

// An untagged cell leaves m_Tag unset, which its Setup allows for.
UIPageMembershipAttendanceContent& AttendanceCell(const engine::TemplateNode& node, bool tagged) {
  UIPageMembershipAttendanceContent& cell = node.Add<UIPageMembershipAttendanceContent>();
  cell.m_Reward = &Reward(Child(node, "Reward"), 90, 5);
  if (tagged) cell.m_Tag = &Widget<UILabel>(Child(node, "Tag", {0, 55, 0}), 100, 26, 7);
  cell.m_TakenIcon = &Widget<UISprite>(Child(node, "Taken"), 60, 60, 8);
  return cell;
}

void BuildAttendance(const engine::TemplateNode& root, PAGE_Membership& page) {
  engine::TemplateNode block = Child(root, "Attendance", {420, -40, 0});
  UIPageMembershipAttendance& attendance = block.Add<UIPageMembershipAttendance>();
  attendance.m_CountText = &Widget<UILabel>(Child(block, "Count", {0, 110, 0}), 360, 34, 5);
  attendance.m_DailyReward = &AttendanceCell(Child(block, "Daily", {-120, 20, 0}), false);
  engine::TemplateNode grid = Child(block, "Stacked", {0, 20, 0});
  UIGrid& cells = grid.Add<UIGrid>();
  cells.cellWidth = 100.0f;
  cells.sorting = UIGrid::Sorting::Alphabetic;
  attendance.m_StackGrid = &cells;
  // The grid sorts by name, so the leading digit fixes the order of the days. This works up to ten
  // cells; 10_Cell would sort before 2_Cell.
  for (int i = 0; i < 3; ++i) AttendanceCell(Child(grid, std::to_string(i) + "_Cell"), true);
  page.m_Attendance = &attendance;
}

void BuildRenewList(const engine::TemplateNode& root, PAGE_Membership& page) {
  engine::TemplateNode list = Child(root, "Renewals", {0, -170, 0});
  // Cells are 160 wide for rows of 150, which leaves a gap of 10, and six whole rewards fit into
  // the width of 1000.
  UIDraggablePanel2& rows =
      ClippedList(list, 3, 1000, 120, UIScrollView::Movement::Horizontal, 160, 120, 1);
  page.m_RenewRewardList = &rows;
  engine::TemplateNode row = Child(list, "Row");
  rows.TemplatePrefab = &row.object();
  Widget<UIWidget>(row, 150, 120, 4);
  UIPageMembershipPurchaseContent& item = row.Add<UIPageMembershipPurchaseContent>();
  item.m_Focus = &Widget<UISprite>(Child(row, "Focus"), 150, 120, 4);
  item.m_CountText = &Widget<UILabel>(Child(row, "Count", {0, 45, 0}), 150, 26, 6);
  item.m_Reward = &Reward(Child(row, "Reward", {0, -10, 0}), 80, 5);
  item.m_TakenIcon = &Widget<UISprite>(Child(row, "Taken"), 60, 60, 8);
}

// The page component comes first because the clicks and fields below refer to it, and the group
// roots have to exist before the anchors are hung under them.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Membership::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Membership& page = root.Add<PAGE_Membership>();
  page.m_PageName = PAGE_Membership::kPageName;
  page.m_BigTitle = &Widget<UISprite>(Child(root, "BigTitle", {0, 380, 0}), 800, 80, 3);
  page.m_SmallTitle = &Widget<UISprite>(Child(root, "SmallTitle", {0, 390, 0}), 600, 50, 3);
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode group =
        Child(root, "Group_" + std::to_string(i), {-300.0f + 600.0f * i, 150, 0});
    page.m_GroupRoots.emplace_back(&Widget<UIWidget>(group, 520, 300, 3));
    page.m_GroupBackgrounds.emplace_back(
        &Widget<UISprite>(Child(group, "Background"), 520, 300, 3));
    page.m_GroupNames.emplace_back(&Widget<UILabel>(Child(group, "Name", {0, 110, 0}), 480, 40, 4));
    engine::TemplateNode buttonNode = Child(group, "Btn_Purchase", {0, -80, 0});
    UIPageMembershipPurchaseButton& button = buttonNode.Add<UIPageMembershipPurchaseButton>();
    UISprite& face = Widget<UISprite>(buttonNode, 360, 80, 5);
    Collider(face);
    // The click goes to the button component, not to the page, because the button knows which tier
    // it stands for.
    EventDelegate::Add(buttonNode.Add<UIButton>().onClick, EventDelegate(&button, "OnButtonClick"));
    // The root is the sprite on the button's own node, so its alpha also hides the label and the
    // description below it.
    button.m_Root = &face;
    // Depth 7 puts the cover above the face (5) and the label (6), so a disabled button looks
    // dimmed as a whole.
    button.m_Disable = &Widget<UISprite>(Child(buttonNode, "Disable"), 360, 80, 7);
    button.m_ButtonLabel = &Widget<UILabel>(Child(buttonNode, "Label"), 340, 40, 6);
    engine::TemplateNode box = Child(buttonNode, "Description", {0, 70, 0});
    button.m_DescriptionBox = &Widget<UISprite>(box, 400, 44, 5);
    button.m_Description = &Widget<UILabel>(Child(box, "Text"), 380, 40, 6);
    page.m_GroupButtons.emplace_back(&button);
  }
  for (int i = 0; i < 2; ++i) {
    page.m_HighlightAnchors.emplace_back(&Widget<UIWidget>(
        Child(engine::TemplateNode(page.m_GroupRoots[i]->gameObject()), "HighlightAnchor"), 10, 10,
        3));
  }
  // At 540 by 320 and depth 2 it lies behind a group of 520 by 300 at depth 3, so a rim of 10
  // shows on each side. Refresh moves it to the running tier.
  page.m_Highlight = &Widget<UISprite>(Child(root, "Highlight"), 540, 320, 2);
  BuildBuffList(root, page);
  BuildAttendance(root, page);
  BuildRenewList(root, page);
  page.m_StoreDescription =
      &Widget<UILabel>(Child(root, "StoreDescription", {0, -250, 0}), 1100, 120, 4);
  page.m_RenewCountText = &Widget<UILabel>(Child(root, "RenewCount", {0, -120, 0}), 600, 40, 4);
  // The last argument of these three calls names a page method, so it has to change along with
  // that method.
  ClickButton(root, "Btn_Help", {560, 380, 0}, 60, 60, 4, page, "OnTooltipClick");
  ClickButton(root, "Btn_Restore", {-480, -400, 0}, 220, 60, 4, page, "OnSyncPurchaseClick");
  ClickButton(root, "Btn_Terms", {480, -400, 0}, 220, 60, 4, page, "OnPrivatePolicyClicked");
}

}  // namespace

// BuildPage sits in an unnamed namespace, so another template source can use the same name without
// a clash.
void RegisterPAGE_MembershipTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Membership::kPageName),
                                     BuildPage);
}
