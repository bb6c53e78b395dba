/*
 * Builds the package page from the records PlayerPackageData holds and keeps it current. Refresh
 * is the hub: it drops the old banner rows, orders the records into the page's own copy, takes
 * pooled rows for them and ends in OnBannerContentOrderClick, which copies the chosen record and
 * has SetupSelection redraw the detail side. LateUpdate runs the countdown and asks for a new list
 * when the date has changed; that answer and the relay answer after a purchase both lead back to
 * Refresh. mUpdatePause holds the date check back meanwhile. PostInit must come before Refresh,
 * since it makes the row pool and binds the reward list.
 */
#include "screens/shop/PAGE_InAppPackage.h"

#include <algorithm>
#include <charconv>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/ShopMessages.h"
#include "platform/QVRIAP.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "screens/gacha/GachaShell.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "screens/shop/ShopRealMoney.h"
#include "ui/SoundPort.h"

namespace {

bool Has(eIAPPackageFlag flags, eIAPPackageFlag flag) {
  return HasAnyFlag(flags, flag);
}

// end_time at MaxValue stands for "no end", so a record counts down when it has a real end or
// carries StateResetTime. The show time of a PopupFirst package is not covered here; both callers
// look it up separately.
bool HasCountdown(const CS_IAPPackagePageInfoData& record) {
  return Has(record.package_flags, eIAPPackageFlag::StateResetTime) ||
         record.end_time != KVL::DateTime::MaxValue();
}

}  // namespace

// ---- the small banner row

void UIPageInAppPackageBannerContent::Init(PAGE_InAppPackage* page,
                                           const CS_IAPPackagePageInfoData& record) {
  mPage = page;
  PackageIDN = record.package_idn;
  mBannerURL = record.banner_url_1;
  PlayBigBannerLoadingIcon(false);
  m_Block->set_alpha(record.is_purchase_enable ? 0.0f : 0.6f);
  mHasTimeLimit = HasCountdown(record);
  // A PopupFirst package without a countdown of its own still gets the time icon when its popup
  // show time has an end; MinValue means there is none.
  if (!mHasTimeLimit && Has(record.package_flags, eIAPPackageFlag::PopupFirst)) {
    mHasTimeLimit = PlayerPackageData::Instance().GetPackagePopupShowTimeEnd(record.package_idn) !=
                    KVL::DateTime::MinValue();
  }
  m_TimeLimitIcon->set_alpha(mHasTimeLimit ? 1.0f : 0.0f);
  // The wait runs from one start of the turn to the next, so the icon rests as long as it turns: a
  // duration of 0.5 restarts it about once a second.
  mHasTimeWaitTime = m_TimeLimitRotate->duration * 2.0f;
}

// Both callbacks are dropped before the image is, so a row on its way back to the pool cannot
// report a load to whoever waited for it. Clearing mHasTimeLimit also stops the work in Update.
void UIPageInAppPackageBannerContent::UnInit() {
  mBannerLoadingEndCallback = nullptr;
  m_Banner->CallbackLoad(nullptr);
  m_Banner->UnSet();
  PackageIDN = -1;
  mHasTimeLimit = false;
  mBannerURL.clear();
}

// The loader's tag tells which package its image belongs to, so a row needs a load exactly when
// that tag differs from its own package's small tag.
bool UIPageInAppPackageBannerContent::IsNeedBannerLoad() const {
  return m_Banner->ImageTag() != PAGE_InAppPackage::GetBannerTag(PackageIDN, true);
}

void UIPageInAppPackageBannerContent::LoadBanner(std::function<void()> end) {
  // With the right image already set, end runs at once, inside this call. Callers must be ready
  // for that before they call.
  if (!IsNeedBannerLoad()) {
    if (end) end();
    return;
  }
  PlayBigBannerLoadingIcon(true);
  m_Banner->UnSet();
  mBannerLoadingEndCallback = std::move(end);
  engine::Ref<UIPageInAppPackageBannerContent> self(this);
  // The callback is in place before Setup starts the load, so a load that finishes immediately is
  // still noticed. The bool is ignored: the spinner stops and end runs whatever its value.
  m_Banner->CallbackLoad([self](bool) {
    if (!self) return;
    self->PlayBigBannerLoadingIcon(false);
    // The member is emptied before end is called, so end runs at most once and may itself start
    // another load on this row.
    if (auto end = std::exchange(self->mBannerLoadingEndCallback, nullptr)) end();
  });
  const std::string tag = PAGE_InAppPackage::GetBannerTag(PackageIDN, true);
  m_Banner->Setup(tag, mBannerURL,
                  GlobalData::WebImageSavePath(PAGE_InAppPackage::kBannerFolder, mBannerURL));
}

void UIPageInAppPackageBannerContent::PlayBigBannerLoadingIcon(bool on) {
  m_LoadingIcon->gameObject().SetActive(on);
  if (on) {
    m_LoadingTween->ResetToBeginning();
    m_LoadingTween->PlayForward();
  } else {
    m_LoadingTween->set_enabled(false);
  }
}

void UIPageInAppPackageBannerContent::Update() {
  if (!mHasTimeLimit) return;
  // Unscaled time keeps the icon turning at the same pace when the game's time scale changes.
  mHasTimeWaitTime -= engine::Time::unscaledDeltaTime();
  if (mHasTimeWaitTime > 0.0f) return;
  m_TimeLimitRotate->ResetToBeginning();
  m_TimeLimitRotate->PlayForward();
  mHasTimeWaitTime = m_TimeLimitRotate->duration * 2.0f;
}

void UIPageInAppPackageBannerContent::OnClick() {
  // mPage is held as a plain Component because the page class is merely declared where the row
  // class is defined; here it is turned back into the page, and the click is dropped if that gives
  // null.
  if (auto* page = engine::AsComponent<PAGE_InAppPackage>(mPage.get()))
    page->OnBannerContentOrderClick(this);
}

// ---- the reward row

void UIPackageRewardItem::BindList(UIDraggablePanel2& list,
                                   std::function<void(UIPackageRewardItem& row, int index)> setup) {
  list.Init<UIPackageRewardItem>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPackageRewardItem>()) {
            item->Init(nullptr, nullptr, false);
            item->m_Text->set_text("");
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPackageRewardItem>()) item->UnInit();
        }
      },
      [setup = std::move(setup)](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Rows without the flag keep their content. The flag is cleared at the end of the pass,
          // so a row is filled once per request and not again on the next pass.
          if (!row->NeedRefresh) continue;
          if (auto* item = row->ItemComponent<UIPackageRewardItem>()) setup(*item, row->Index());
          if (row->Target) row->Target->set_name("Reward_" + std::to_string(row->Index()));
          row->NeedRefresh = false;
        }
      });
}

void UIPackageRewardItem::SetupReward(const CS_RewardData& reward, bool is_bonus) {
  Setup(reward);
  m_Text->set_text(GlobalData::GetRewardNameText(&reward, false));
  m_BonusIcon->set_alpha(is_bonus ? 1.0f : 0.0f);
  m_Count->set_text(
      GlobalData::GetLocalizeText("PAGE_InAppPackage_RewardCount", reward.reward_count));
}

void UIPackageRewardItem::SetupPackageReward(const CS_IAPPackagePageRewardData& reward,
                                             bool with_suffix) {
  // Draws the common reward part first, without the bonus mark; send_data is used for nothing but
  // the suffix below.
  SetupReward(static_cast<const CS_RewardData&>(reward), false);
  if (!with_suffix) return;
  std::string suffix;
  // A reward without send_data gets the "None" text and not a blank, because the suffix is asked
  // for on all reward rows of a package as soon as one of them has a condition.
  if (!reward.send_data) {
    suffix = GlobalData::GetLocalizeText("PAGE_InAppPackage_RewardSuffix_None");
  } else {
    // The text key ends in the enum's name, so a new send condition needs a localized text under
    // that name. The condition's value is passed as the text's argument.
    suffix = GlobalData::GetLocalizeText(
        "PAGE_InAppPackage_RewardSuffix_" + ToName(reward.send_data->send_condition),
        reward.send_data->value);
  }
  m_Text->set_text(m_Text->text() + suffix);
}

// ---- the page

std::string PAGE_InAppPackage::GetBannerTag(int32_t package_idn, bool is_small_banner) {
  // Package 12 gives "PACKAGE_BANNER_SMALL_12" and "PACKAGE_BANNER_BIG_12". Both loaders compare
  // these tags to decide whether a load can be skipped, so small and big must stay distinct.
  return KVL::Format("PACKAGE_BANNER_{0}_{1}", is_small_banner ? "SMALL" : "BIG", package_idn);
}

std::vector<CS_IAPPackagePageInfoData> PAGE_InAppPackage::OrderPackages(
    const std::vector<CS_IAPPackagePageInfoData>& list) {
  struct TmpSortContainer {
    KVL::DateTime end_time;
    // Points into `list`, which does not change during this call, so the sorts move small entries
    // and the full records are copied once, at the end.
    const CS_IAPPackagePageInfoData* cs_data;
  };
  std::vector<TmpSortContainer> timed;
  std::vector<TmpSortContainer> plain;
  const PlayerPackageData& packages = PlayerPackageData::Instance();
  for (const CS_IAPPackagePageInfoData& record : list) {
    KVL::DateTime sort = record.end_time;
    if (Has(record.package_flags, eIAPPackageFlag::PopupFirst)) {
      const KVL::DateTime show = packages.IsPackagePopupShowTimeInPAGE(record.package_idn);
      // MinValue means the popup is not showing now, so the package is left out of the page.
      if (show == KVL::DateTime::MinValue()) continue;
      // The earlier moment counts: a package ending on day 10 whose show time gives day 3 sorts as
      // day 3, while one with no end sorts by its show time alone.
      sort = record.end_time < show ? record.end_time : show;
    }
    // A time-sorted package that cannot be bought goes to the plain group, so it loses its early
    // place and falls behind the purchasable ones there.
    if (Has(record.package_flags, eIAPPackageFlag::TimeSort) && record.is_purchase_enable) {
      timed.push_back({sort, &record});
    } else {
      plain.push_back({sort, &record});
    }
  }
  // The sort time plays no part in this group. Orders 1 (not purchasable), 5 and 2 (both
  // purchasable) come out as 2, 5, 1.
  std::stable_sort(plain.begin(), plain.end(),
                   [](const TmpSortContainer& a, const TmpSortContainer& b) {
                     if (a.cs_data->is_purchase_enable != b.cs_data->is_purchase_enable)
                       return a.cs_data->is_purchase_enable;
                     return a.cs_data->order < b.cs_data->order;
                   });
  std::stable_sort(timed.begin(), timed.end(),
                   [](const TmpSortContainer& a, const TmpSortContainer& b) {
                     // Packages with the same sort time fall back to their order value; if that is
                     // equal too, the stable sort keeps their place in the incoming list.
                     if (a.end_time != b.end_time) return a.end_time < b.end_time;
                     return a.cs_data->order < b.cs_data->order;
                   });
  std::vector<CS_IAPPackagePageInfoData> ordered;
  for (const auto& entry : timed) ordered.push_back(*entry.cs_data);
  for (const auto& entry : plain) ordered.push_back(*entry.cs_data);
  return ordered;
}

engine::Task PAGE_InAppPackage::PostInit() {
  // Keeps LateUpdate from requesting a list before Begin has chosen a selection and lifted the
  // pause.
  mUpdatePause = true;
  m_PurchaseCountText->set_text("");
  m_PackagePrice->set_text("");
  engine::Ref<PAGE_InAppPackage> self(this);
  engine::GameObject* source = &m_BannerTamplate->gameObject();
  mBannerTemplatePool = std::make_shared<WQX_ComponentPool<UIPageInAppPackageBannerContent>>(
      source, [self](engine::GameObject* original) -> engine::GameObject* {
        // The pool can outlast the page in this callback, so a lost page yields null; Refresh
        // skips a null row.
        if (!self) return nullptr;
        return &engine::Instantiate(*original, &self->m_BannerGrid->transform());
      });
  m_BannerTamplate->gameObject().SetActive(false);
  UIPackageRewardItem::BindList(*m_RewardListScroll, [self](UIPackageRewardItem& row, int index) {
    if (self) self->SetupRewardRow(row, index);
  });
  m_RewardListFrame->set_alpha(0.0f);
  m_DetailInfoFrame->set_alpha(0.0f);
  m_RestoreAlarmIcon->set_alpha(0.0f);
  PlayBigBannerLoading(false);
  co_await engine::WaitFrames{1};
}

void PAGE_InAppPackage::Begin() {
  PageBase::Begin();
  // Zero stays when no int32_t parameter was given. If no listed package has that number, Refresh
  // falls back to the first one.
  int32_t idn = 0;
  if (!Params().empty()) {
    if (const auto* value = Params()[0].As<int32_t>()) idn = *value;
  }
  mCurrentSelectPackageIDN = idn;
  mUpdatePause = false;
  // Opening the page counts as having seen the packages, so their alarm is cleared.
  PlayerPackageData::Instance().HasPackagePageAlarm = false;
  PlayerNoticeData::Instance().AddDailyAlarmData("main_recommendpackage", 0);
  Refresh();
}

ValueArray PAGE_InAppPackage::ConvertShortcutParams(std::string_view parameter) {
  int32_t value = 0;
  const auto [end, error] =
      std::from_chars(parameter.data(), parameter.data() + parameter.size(), value);
  // The whole text must be one positive number that fits int32_t: "12" gives 12, while "12a", "0",
  // "-3", an empty text or an overflowing number give no parameters. Begin reads the same type
  // from its first parameter.
  if (error != std::errc() || end != parameter.data() + parameter.size() || value <= 0) return {};
  return ValueArray{AnyValue(value)};
}

void PAGE_InAppPackage::ClearRows() {
  // Tasks stop first, because SmallBannerTask waits on the rows that are about to go. A stopped
  // task does not reach its own last lines, so its running flag is reset by hand.
  StopAllTasks();
  mSmallBannerRunning = false;
  for (const auto& row : mBannerUseList) {
    if (!row) continue;
    // The row lets go of its image and callbacks before the pool can hand it out again.
    row->UnInit();
    mBannerTemplatePool->Release(row.get());
  }
  mBannerUseList.clear();
  mPackageInfoDataList.clear();
}

void PAGE_InAppPackage::Refresh() {
  ClearRows();
  m_RestoreAlarmIcon->set_alpha(QVRIAP::Instance().HasRestore() ? 1.0f : 0.0f);
  mPackageInfoDataList = OrderPackages(PlayerPackageData::Instance().PackagePageInfoDataList());
  if (mPackageInfoDataList.empty()) {
    mCurrentSelectPackageIDN = -1;
    gacha_shell::Toast("PAGE_InAppPackage_Maintenance");
  } else {
    // The selection survives a refresh as long as its package is still listed; otherwise the first
    // package in page order takes over.
    const bool found =
        std::any_of(mPackageInfoDataList.begin(), mPackageInfoDataList.end(),
                    [this](const auto& p) { return p.package_idn == mCurrentSelectPackageIDN; });
    if (!found) mCurrentSelectPackageIDN = mPackageInfoDataList.front().package_idn;
    for (size_t i = 0; i < mPackageInfoDataList.size(); ++i) {
      UIPageInAppPackageBannerContent* row = mBannerTemplatePool->POP();
      if (row == nullptr) continue;
      row->gameObject().set_name(KVL::Format("{0:00#}_banner", static_cast<int>(i)));
      // The template is kept inactive, so a row from the pool is switched on explicitly.
      row->gameObject().SetActive(true);
      row->Init(this, mPackageInfoDataList[i]);
      row->SetupActiveFrame(false);
      mBannerUseList.emplace_back(row);
    }
    m_BannerTamplate->gameObject().SetActive(false);
    // The grid lays out the new rows before the scroll view returns to its start, so the reset
    // works on the final layout.
    m_BannerGrid->Reposition();
    m_BannerInOrderScrollView->ResetPosition();
    // Started after the loop, because the task takes its list of rows to load from mBannerUseList
    // as it stands when it begins.
    StartTask(SmallBannerTask());
  }
  // Lifts the pause set by the request that led here. The forced pass then shows the countdown in
  // the next LateUpdate instead of up to a second later.
  mUpdatePause = false;
  mForceLateUpdate = true;
  UIPageInAppPackageBannerContent* selected = nullptr;
  for (const auto& row : mBannerUseList) {
    if (row && row->PackageIDN == mCurrentSelectPackageIDN) selected = row.get();
  }
  // Goes through the click path so that frame, record copy and details change together. With no
  // matching row it passes null, which clears the detail side.
  OnBannerContentOrderClick(selected);
}

engine::Task PAGE_InAppPackage::SmallBannerTask() {
  mSmallBannerRunning = true;
  // The queue is a separate list of Refs, so the walk does not depend on mBannerUseList while it
  // is suspended; a row destroyed before its turn reads as null and is skipped.
  std::vector<engine::Ref<UIPageInAppPackageBannerContent>> pending;
  for (const auto& row : mBannerUseList) {
    if (row && row->IsNeedBannerLoad()) pending.push_back(row);
  }
  for (const auto& row : pending) {
    if (!row) continue;
    // One banner at a time: the next starts once this one's image applied (or its row went).
    mSmallBannerLoading = row;
    // Must be cleared before LoadBanner, which may run its callback at once. Clearing it
    // afterwards would wipe that signal and leave the wait below without an end.
    mSmallBannerLoaded = false;
    engine::Ref<PAGE_InAppPackage> self(this);
    row->LoadBanner([self] {
      if (self) self->mSmallBannerLoaded = true;
    });
    // Named, with plain captures: the awaitable outlives no temporary it captured.
    PAGE_InAppPackage* page = this;
    auto loaded = engine::WaitUntil(
        [page] { return page->mSmallBannerLoaded || !page->mSmallBannerLoading; });
    co_await loaded;
  }
  mSmallBannerLoading = nullptr;
  mSmallBannerRunning = false;
}

void PAGE_InAppPackage::OnBannerContentOrderClick(UIPageInAppPackageBannerContent* row) {
  // SetupSelection turns this on but not off, so without the reset a package with no time limit
  // would go on showing the previous package's countdown.
  mHasResetTime = false;
  for (const auto& used : mBannerUseList) {
    // The old row is found by the old number, so its frame must go off before
    // mCurrentSelectPackageIDN changes.
    if (used && used->PackageIDN == mCurrentSelectPackageIDN) used->SetupActiveFrame(false);
  }
  mCurrentSelectPackageIDN = row != nullptr ? row->PackageIDN : -1;
  if (row != nullptr) row->SetupActiveFrame(true);
  mCurrentSelectedPackage.reset();
  for (const auto& record : mPackageInfoDataList) {
    // Keeps a copy, not a pointer, so the selected record stays valid when ClearRows empties
    // mPackageInfoDataList.
    if (record.package_idn == mCurrentSelectPackageIDN) mCurrentSelectedPackage = record;
  }
  SetupSelection();
}

void PAGE_InAppPackage::SetupSelection() {
  PlayerPackageData& packages = PlayerPackageData::Instance();
  if (!mCurrentSelectedPackage) {
    m_BigBanner->UnSet();
    m_PurchaseCountText->set_text("");
    m_DetailInfoText->set_text("");
    m_RewardListFrame->set_alpha(0.0f);
    m_DetailInfoFrame->set_alpha(0.0f);
    m_PackagePrice->set_text(packages.GetPriceText("", packages.PackageStateCurrency(), 0.0f));
    return;
  }
  const CS_IAPPackagePageInfoData& record = *mCurrentSelectedPackage;
  const std::string bigTag = GetBannerTag(record.package_idn, false);
  // A refresh that keeps the selection finds the same tag here and leaves the big image alone,
  // without a reload or spinner.
  if (m_BigBanner->ImageTag() != bigTag) {
    m_BigBanner->UnSet();
    PlayBigBannerLoading(true);
    engine::Ref<PAGE_InAppPackage> self(this);
    m_BigBanner->CallbackLoad([self](bool) {
      if (self) self->PlayBigBannerLoading(false);
    });
    m_BigBanner->Setup(bigTag, record.banner_url_2,
                       GlobalData::WebImageSavePath(kBannerFolder, record.banner_url_2));
  }
  // For a package with a countdown, the information text set next is a first view: LateUpdate
  // replaces it with this prefix plus the time left.
  mHasResetTimePrefix = record.package_purchase_state;
  m_PurchaseCountText->set_text(packages.GetInformationText(record));
  // The record's own end wins over the popup show time, which is tried when HasCountdown says no.
  if (HasCountdown(record)) {
    mHasResetTime = true;
    mHasResetTimeTime = record.end_time;
  } else if (Has(record.package_flags, eIAPPackageFlag::PopupFirst)) {
    mHasResetTimeTime = packages.GetPackagePopupShowTimeEnd(record.package_idn);
    mHasResetTime = mHasResetTimeTime != KVL::DateTime::MinValue();
  }
  // Both the flag and a reward list are needed; purchase bonuses alone do not open the frame.
  if (Has(record.package_flags, eIAPPackageFlag::RewardList) && record.reward_list) {
    m_RewardListFrame->set_alpha(1.0f);
    const bool titled = !record.reward_title.empty();
    m_RewarFrameBig->gameObject().SetActive(titled);
    m_RewardFrameShort->gameObject().SetActive(!titled);
    if (titled) m_RewardListTitle->set_text(GlobalData::GetLocalizeText(record.reward_title));
    // The list fills its rows through SetupRewardRow, which reads mCurrentSelectedPackage, so the
    // selection must be stored before this point and the count must match FillRewardRow's index
    // range.
    m_RewardListScroll->Refresh(RewardRowCount(record));
    m_RewardListScroll->ResetPosition();
  } else {
    m_RewardListFrame->set_alpha(0.0f);
  }
  if (record.sub_description.empty()) {
    m_DetailInfoFrame->set_alpha(0.0f);
  } else {
    m_DetailInfoFrame->set_alpha(1.0f);
    m_DetailInfoText->set_text(GlobalData::GetLocalizeText(record.sub_description));
  }
  m_PackagePrice->set_text(
      packages.GetPriceText(record.product_id, packages.PackageStateCurrency(), record.cash_price));
}

void PAGE_InAppPackage::PlayBigBannerLoading(bool on) {
  m_LoadingIcon->gameObject().SetActive(on);
  if (on) {
    m_LoadingTween->ResetToBeginning();
    m_LoadingTween->PlayForward();
  } else {
    m_LoadingTween->set_enabled(false);
  }
}

void PAGE_InAppPackage::SetupRewardRow(UIPackageRewardItem& row, int index) {
  // Without a selected package there is nothing to draw from, so the row is left as it is.
  if (mCurrentSelectedPackage) FillRewardRow(row, *mCurrentSelectedPackage, index);
}

int PAGE_InAppPackage::RewardRowCount(const CS_IAPPackagePageInfoData& record) {
  const size_t bonus =
      record.purchased_bonus_reward_list ? record.purchased_bonus_reward_list->size() : 0;
  return static_cast<int>(bonus + (record.reward_list ? record.reward_list->size() : 0));
}

// Maps a list index to a reward. With 2 bonuses and 3 rewards RewardRowCount gives 5: indexes 0
// and 1 are the bonuses, 2 to 4 become rewards 0 to 2, and a negative index or 5 and above changes
// nothing.
void PAGE_InAppPackage::FillRewardRow(UIPackageRewardItem& row,
                                      const CS_IAPPackagePageInfoData& record, int index) {
  if (index < 0) return;
  const int bonus = record.purchased_bonus_reward_list
                        ? static_cast<int>(record.purchased_bonus_reward_list->size())
                        : 0;
  if (index < bonus) {
    row.SetupReward((*record.purchased_bonus_reward_list)[index], true);
    return;
  }
  if (!record.reward_list || index - bonus >= static_cast<int>(record.reward_list->size())) return;
  // Decided over the whole list and not per reward, so the reward rows of one package either all
  // carry a suffix or none do.
  const bool suffix =
      std::any_of(record.reward_list->begin(), record.reward_list->end(),
                  [](const CS_IAPPackagePageRewardData& r) { return r.send_data.has_value(); });
  row.SetupPackageReward((*record.reward_list)[index - bonus], suffix);
}

void PAGE_InAppPackage::LateUpdate() {
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  // The work below runs about once a second, or straight away when Refresh asked for it.
  if (tmpCheckSeconds <= 1.0f && !mForceLateUpdate) return;
  tmpCheckSeconds = 0.0f;
  // Stands before the pause check, so the countdown keeps moving during a purchase or request.
  if (mHasResetTime && mCurrentSelectedPackage) {
    m_PurchaseCountText->set_text(
        mHasResetTimePrefix +
        GlobalData::GetLocalizeText(
            "PAGE_InAppPackage_StateAddedResetTime",
            TolvTime::Parser(mHasResetTimeTime - TolvTime::REAL_TIME(), false)));
  }
  if (mUpdatePause) return;
  // Cleared after the pause check, so a forced pass that meets a pause stays pending until the
  // pause is lifted.
  mForceLateUpdate = false;
  const KVL::DateTime last = PlayerPackageData::Instance().LastPackageStateUpdateTime();
  // Calendar dates are compared, not elapsed hours: an update at 23:59 is a day old at 00:01,
  // while one at 00:01 still counts as today's at 23:59. MinValue, no recorded update, triggers no
  // request here.
  if (last != KVL::DateTime::MinValue() &&
      (TolvTime::REAL_TIME().Date() - last.Date()).Days() >= 1) {
    GetPackageInfoList(true);
  }
}

void PAGE_InAppPackage::GetPackageInfoList(bool is_forced) {
  // Without the pause LateUpdate would send the request again every second until the answer
  // arrives; the answer's Refresh lifts it.
  mUpdatePause = true;
  C2G_InAppPackagePageInfoListGet request;
  request.forced = is_forced;
  gacha_shell::LockInput();
  engine::Ref<PAGE_InAppPackage> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_InAppPackagePageInfoListGet,
                                               G2C_InAppPackagePageInfoListGetAck>(
      request, [self](const G2C_InAppPackagePageInfoListGetAck&) {
        // The input lock is not the page's own, so it is released even if the page has gone by the
        // time of the answer.
        gacha_shell::UnlockInput();
        if (self) self->Refresh();
      });
  // A request that was not sent gets no answer to release the lock, so it is released here.
  if (!sent) gacha_shell::UnlockInput();
}

void PAGE_InAppPackage::AskRelay(int32_t package_idn) {
  // Called from a purchase's on_success. The pause stays on through the relay request, and the
  // Refresh after its answer ends it.
  mUpdatePause = true;
  C2G_InAppPackagePageInfoRelayDataGet request;
  request.package_idn = package_idn;
  gacha_shell::LockInput();
  engine::Ref<PAGE_InAppPackage> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_InAppPackagePageInfoRelayDataGet,
                                               G2C_InAppPackagePageInfoRelayDataGetAck>(
      request, [self](const G2C_InAppPackagePageInfoRelayDataGetAck&) {
        gacha_shell::UnlockInput();
        if (self) self->Refresh();
      });
  if (!sent) gacha_shell::UnlockInput();
}

void PAGE_InAppPackage::OnPurchaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mCurrentSelectedPackage) {
    gacha_shell::Toast("PAGE_InAppPackage_NotExistData");
    return;
  }
  const CS_IAPPackagePageInfoData& record = *mCurrentSelectedPackage;
  // Tested before is_purchase_enable so that a package already bought gets its own message, even
  // if it is also marked as not purchasable.
  if (record.is_already_purchased) {
    gacha_shell::Toast("PAGE_InAppPackage_ErrAlreadyPurchase");
    return;
  }
  if (!record.is_purchase_enable) {
    // The record's own reason is preferred; the general message stands in when it has none.
    gacha_shell::Toast(record.purchase_disable_reason.empty()
                           ? "PAGE_InAppPackage_ErrDisablePurchase"
                           : record.purchase_disable_reason);
    return;
  }
  engine::Ref<PAGE_InAppPackage> self(this);
  // `record` refers to the current selection, which another banner click can replace while the
  // store is open, so the callbacks take the number by value.
  const int32_t checked = record.package_idn;
  ShopRealMoney::Request request;
  request.prefix = kPageName;
  request.package_idn = checked;
  request.product_id = record.product_id;
  // The relay asks for the package this purchase checked, not for what is selected by then.
  request.on_success = [self, checked] {
    if (self) self->AskRelay(checked);
  };
  request.on_end = [self](eInAppPurchaseResult result) {
    // After a success the pause stays, because AskRelay is still to come and its Refresh lifts it.
    // Other results have no such follow-up and lift it here.
    if (self && result != eInAppPurchaseResult::Success) self->mUpdatePause = false;
  };
  // Set before Start, so that a result delivered during Start can clear it and is not overwritten
  // afterwards. If Start refuses, the pause is lifted at once.
  mUpdatePause = true;
  if (!ShopRealMoney::Start(std::move(request))) mUpdatePause = false;
}

void PAGE_InAppPackage::OnPurchaseSyncClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  engine::Ref<PAGE_InAppPackage> self(this);
  // The alarm icon is set from HasRestore again when the restore reports back, so it goes out once
  // nothing is left to restore.
  main->CheckIAPRestoreSilent(
      [self] {
        if (self)
          self->m_RestoreAlarmIcon->set_alpha(QVRIAP::Instance().HasRestore() ? 1.0f : 0.0f);
      },
      false, true);
}

void PAGE_InAppPackage::OnInformationClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The link is found by where the pointer last was in the detail text, so the text needs no
  // separate button per link.
  OpenPurchaseDetailLink(m_DetailInfoText->GetUrlAtPosition(UICamera::lastWorldPosition));
}

void PAGE_InAppPackage::UnInit() {
  mUpdatePause = true;
  m_BigBanner->UnSet();
  m_RewardListScroll->ItemDestroy();
  // Rows go back to the pool before the pool is destroyed. The pool is null if PostInit never ran;
  // ClearRows then has no rows to release and does not touch it.
  ClearRows();
  if (mBannerTemplatePool) mBannerTemplatePool->Destroy();
  PageBase::UnInit();
}
