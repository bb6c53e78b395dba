#include "screens/shop/PAGE_Membership.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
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
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

std::string Text(std::string_view key) { return GlobalData::GetLocalizeText(key); }

template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
  return GlobalData::GetLocalizeText(key, args...);
}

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
  State state;
  const CS_MembershipTypeInfo* info = TierInfo(in.group, in.tier);
  if (info == nullptr) return state;
  state.visible = true;
  state.enabled = true;
  const bool freeTry = in.group->try_free_days > 0 && !in.had_membership;
  const std::string month = Text("PAGE_Membership_PricePerMonth", in.price_text, in.group->apply_days);
  const bool thisRunning = in.running != nullptr && in.running->membership_type == in.tier;
  if (!thisRunning) {
    if (in.consume_type) {
      if (freeTry) {
        state.label = Text("PAGE_Membership_ConsumeType_TryFreeBtn");
        state.description = Text("PAGE_Membership_FreeTryDays", static_cast<int>(in.group->try_free_days));
      } else {
        state.label = Text("PAGE_Membership_ConsumeType_JoinMembershipBtn");
        state.description = month;
      }
      return state;
    }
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
    state.description = freeTry ? Text("PAGE_Membership_FreeTryDays", static_cast<int>(in.group->try_free_days), month) : month;
    return state;
  }
  const bool trial = HasAnyFlag(in.running->flags, eMembershipFlag::FreeTrial);
  const std::string expire = TolvTime::ParserFullTime(in.running->expire_time);
  if (!in.consume_type) {
    state.enabled = false;
    state.label = Text("PAGE_Membership_JoiningMembershipBtn");
    state.description = Text(trial ? "PAGE_Membership_CurrentFreeTrial" : "PAGE_Membership_NextRenewTime", expire);
    return state;
  }
  const std::string days = std::to_string(in.group->apply_days);
  std::string progress;
  if (in.renew_limit > 0) {
    state.enabled = in.running->renew_count < in.renew_limit;
    progress = KVL::Format("({0}/{1})", in.running->renew_count, in.renew_limit);
  }
  if (trial) {
    state.label = Text("PAGE_Membership_ConsumeType_JoinMembershipBtn", days);
  } else if (state.enabled) {
    state.label = Text("PAGE_Membership_ConsumeType_MembershipAddPurchase", progress, days);
  } else {
    state.label = Text("PAGE_Membership_JoiningMembershipBtn");
  }
  const KVL::TimeSpan left = in.running->expire_time - in.now;
  if (left.Days() < 1) {
    state.description = Text("PAGE_Membership_NextRenewTime", expire);
  } else {
    state.description = Text(trial ? "PAGE_Membership_ConsumeType_MembershipFreeRemainDays" : "PAGE_Membership_ConsumeType_MembershipRemainDays",
                             left.Days());
  }
  return state;
}

void UIPageMembershipPurchaseButton::Setup(eMembershipType tier, PAGE_Membership* page) {
  mTier = tier;
  mPage = page;
}

void UIPageMembershipPurchaseButton::Refresh(const Inputs& in) {
  const State state = Decide(in);
  m_Root->set_alpha(state.visible ? 1.0f : 0.0f);
  mEnabled = state.visible && state.enabled;
  m_Disable->gameObject().SetActive(!mEnabled);
  m_ButtonLabel->set_text(state.label);
  m_DescriptionBox->gameObject().SetActive(!state.description.empty());
  m_Description->set_text(state.description);
}

void UIPageMembershipPurchaseButton::OnButtonClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mEnabled) return;
  if (auto* page = engine::AsComponent<PAGE_Membership>(mPage.get())) page->OnPurchaseMembershipButtonCallback(mTier);
}

// ---- the page

const CS_MembershipGroupInfo* PAGE_Membership::Group() {
  const auto& info = PlayerMembershipData::Instance().PackageInfo();
  if (!info || !info->group_info_list) return nullptr;
  for (const CS_MembershipGroupInfo& group : *info->group_info_list) {
    if (group.group_type == eMembershipGroup::Membership) return &group;
  }
  return nullptr;
}

int32_t PAGE_Membership::RenewCount() {
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  if (const CS_MembershipData* running = membership.GetCurrentMembership(eMembershipGroup::Membership)) return running->renew_count;
  if (const CS_MembershipExpiredData* ended = membership.GetExpiredMembership(eMembershipGroup::Membership)) return ended->renew_count;
  return 0;
}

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
    if (in.price_text.empty()) {
      const auto& package = membership.PackageInfo();
      in.price_text = Text("COMMON_" + (package ? package->currency : std::string()), info->cash_price);
    }
  }
  return in;
}

engine::Task PAGE_Membership::PostInit() {
  mShowMembershipTypeList.clear();
  const CS_MembershipGroupInfo* group = Group();
  for (eMembershipType tier : {eMembershipType::Silver, eMembershipType::Gold}) {
    if (TierInfo(group, tier) != nullptr) mShowMembershipTypeList.push_back(tier);
  }
  const bool several = mShowMembershipTypeList.size() >= 2;
  if (several) std::reverse(mShowMembershipTypeList.begin(), mShowMembershipTypeList.end());
  m_SmallTitle->gameObject().SetActive(several);
  m_BigTitle->gameObject().SetActive(!several);
  for (size_t i = 0; i < m_GroupRoots.size(); ++i) {
    const bool shown = i < mShowMembershipTypeList.size();
    m_GroupRoots[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    const std::string name = ToName(mShowMembershipTypeList[i]);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    m_GroupBackgrounds[i]->set_spriteName("img_title_" + lower);
    m_GroupNames[i]->set_text(Text("PAGE_MemberShip_MemberShip_" + name));
    m_GroupButtons[i]->Setup(mShowMembershipTypeList[i], this);
  }
  std::string description;
  LocalizeManager* localize = LocalizeManager::Instance();
  const std::string country = "PAGE_Membership_InAppDescriptionCountry_" + (localize != nullptr ? localize->GetLocalize() : "");
  if (GlobalData::LocalizeTextContain(country)) description = Text(country) + "\n";
  const std::string storeKey = "PAGE_Membership_InAppDescription_" + ToName(GlobalData::g_StoreType()) + "_0";
  description += Text("PAGE_Membership_InAppDescription_Common", GlobalData::LocalizeTextContain(storeKey) ? Text(storeKey) : "",
                      group != nullptr ? std::to_string(group->apply_days) : "");
  if (group != nullptr && HasAnyFlag(group->flags, eMembershipGroupFlag::FreePromotion)) {
    description += "\n" + Text("PAGE_Membership_InAppDescription_FreeExp");
  }
  m_StoreDescription->set_text(description);
  m_Highlight->gameObject().SetActive(false);
  co_await engine::WaitFrames{1};
}

void PAGE_Membership::Begin() {
  PageBase::Begin();
  Refresh();
}

void PAGE_Membership::Refresh() {
  PageBase::Refresh();
  const CS_MembershipData* running = PlayerMembershipData::Instance().GetCurrentMembership(eMembershipGroup::Membership);
  m_Highlight->gameObject().SetActive(false);
  for (size_t i = 0; i < mShowMembershipTypeList.size() && i < m_GroupButtons.size(); ++i) {
    m_GroupButtons[i]->Refresh(InputsFor(mShowMembershipTypeList[i]));
    if (running != nullptr && running->membership_type == mShowMembershipTypeList[i]) {
      m_Highlight->gameObject().SetActive(true);
      m_Highlight->transform().set_position(m_GroupRoots[i]->transform().position());
    }
  }
  m_RenewCountText->set_text(Text("PAGE_Membership_CurrentSubscribeCount", RenewCount()));
}

void PAGE_Membership::OnPurchaseMembershipButtonCallback(eMembershipType tier) {
  const CS_MembershipGroupInfo* group = Group();
  const CS_MembershipTypeInfo* info = TierInfo(group, tier);
  if (info == nullptr) return;
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  std::string replace;
  if (const CS_MembershipData* running = membership.GetCurrentMembership(eMembershipGroup::Membership)) {
    const auto& config = membership.mMembershipConfig();
    if (!config || !HasAnyFlag(config->flags, eMembershipConfigFlag::ConsumeType)) return;
    const int32_t limit = RenewLimit();
    if (limit != 0 && running->renew_count >= limit) return;
    if (const CS_MembershipTypeInfo* current = TierInfo(group, running->membership_type)) replace = current->product_id;
  }
  const std::string product = info->product_id;
  engine::Ref<PAGE_Membership> self(this);
  ShopRealMoney::Request request;
  request.prefix = kPageName;
  request.product_id = product;
  request.subscription = true;
  request.replace_product_id = replace;
  request.check = [product, replace, tier](std::function<void(const ShopRealMoney::CheckAnswer&)> answer) {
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
          if (ack.result != eInAppPurchaseResult::Success || ack.membership_allow_type != eMembershipPurchaseAllowType::ConsumeFreeTryEnabled) {
            answer(result);
            return;
          }
          // The server books a free try: no store purchase.
          C2G_IAPSubscriptionMembershipConsumed consume;
          consume.is_membership_freetry = true;
          consume.membership_freetry_check_data = ack.membership_check_data;
          const bool consumed = PlayerNetwork::Send<C2G_IAPSubscriptionMembershipConsumed, G2C_IAPSubscriptionMembershipConsumedAck>(
              consume, [answer, result](const G2C_IAPSubscriptionMembershipConsumedAck&) {
                ShopRealMoney::CheckAnswer booked = result;
                booked.done_without_store = true;
                answer(booked);
              });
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
    switch (result) {
      case eInAppPurchaseResult::Success:
      case eInAppPurchaseResult::Cancel: return;
      case eInAppPurchaseResult::SubscriptionIsNotExpired:
        POPUP_Message::OpenPopup(Text("Membership_PurchaseErr_IsNotExpired"), nullptr);
        return;
      default:
        POPUP_Message::OpenPopup(Text("PAGE_Membership_FailedSubscription", static_cast<int>(result), message), nullptr);
        return;
    }
  };
  // A free try refreshes at once; a store subscription when the server has booked it.
  request.on_success = [self] {
    if (self) self->Refresh();
  };
  ShopRealMoney::Start(std::move(request));
}

void PAGE_Membership::OnTooltipClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  int32_t most = 0;
  const auto& info = PlayerMembershipData::Instance().PackageInfo();
  if (info && info->attendance_info_list && !info->attendance_info_list->empty()) {
    if (const auto& stacked = info->attendance_info_list->front().reward_attandance) {
      for (const auto& reward : *stacked) most = std::max(most, reward.attendance_num);
    }
  }
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(Text("PAGE_Membership_HelpTooltip", most));
}

void PAGE_Membership::OnSyncPurchaseClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<PAGE_Membership> self(this);
  if (GameMain* main = GameMain::Instance()) {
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

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Membership::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Membership& page = root.Add<PAGE_Membership>();
  page.m_PageName = PAGE_Membership::kPageName;
  page.m_BigTitle = &Widget<UISprite>(Child(root, "BigTitle", {0, 380, 0}), 800, 80, 3);
  page.m_SmallTitle = &Widget<UISprite>(Child(root, "SmallTitle", {0, 390, 0}), 600, 50, 3);
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode group = Child(root, "Group_" + std::to_string(i), {-300.0f + 600.0f * i, 150, 0});
    page.m_GroupRoots.emplace_back(&Widget<UIWidget>(group, 520, 300, 3));
    page.m_GroupBackgrounds.emplace_back(&Widget<UISprite>(Child(group, "Background"), 520, 300, 3));
    page.m_GroupNames.emplace_back(&Widget<UILabel>(Child(group, "Name", {0, 110, 0}), 480, 40, 4));
    engine::TemplateNode buttonNode = Child(group, "Btn_Purchase", {0, -80, 0});
    UIPageMembershipPurchaseButton& button = buttonNode.Add<UIPageMembershipPurchaseButton>();
    UISprite& face = Widget<UISprite>(buttonNode, 360, 80, 5);
    Collider(face);
    button.m_Root = &face;
    button.m_Disable = &Widget<UISprite>(Child(buttonNode, "Disable"), 360, 80, 7);
    button.m_ButtonLabel = &Widget<UILabel>(Child(buttonNode, "Label"), 340, 40, 6);
    engine::TemplateNode box = Child(buttonNode, "Description", {0, 70, 0});
    button.m_DescriptionBox = &Widget<UISprite>(box, 400, 44, 5);
    button.m_Description = &Widget<UILabel>(Child(box, "Text"), 380, 40, 6);
    page.m_GroupButtons.emplace_back(&button);
  }
  page.m_Highlight = &Widget<UISprite>(Child(root, "Highlight"), 540, 320, 2);
  page.m_StoreDescription = &Widget<UILabel>(Child(root, "StoreDescription", {0, -250, 0}), 1100, 120, 4);
  page.m_RenewCountText = &Widget<UILabel>(Child(root, "RenewCount", {0, -120, 0}), 600, 40, 4);
  ClickButton(root, "Btn_Help", {560, 380, 0}, 60, 60, 4, page, "OnTooltipClick");
  ClickButton(root, "Btn_Restore", {-480, -400, 0}, 220, 60, 4, page, "OnSyncPurchaseClick");
  ClickButton(root, "Btn_Terms", {480, -400, 0}, 220, 60, 4, page, "OnPrivatePolicyClicked");
}

}  // namespace

void RegisterPAGE_MembershipTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_Membership::kPageName, BuildPage);
}
