/*
 * Runs a button that lets the player watch an advertisement for a reward. Setup stores the
 * caller's texts, rewards and callbacks and ends in CheckCondition, which greys the button out and
 * sets one of two marks together with the time it ends. While a mark stands, Update looks at the
 * clock about once a second, and UpdateEnableTime frees the button when that time has passed. A
 * click goes through the refusals, then a confirmation popup, then the ad model's request, whose
 * result comes back to OnViewResult and starts a new check.
 */
#include "platform/UIAdReward.h"

#include <memory>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "platform/PlatformShell.h"
#include "platform/QVRNative.h"
#include "player/PlayerAdRewardData.h"
#include "ui/POPUP_Message.h"

namespace {

constexpr const char* kRaidRoomPage = "PAGE_RaidRoom";

// A view count of an earlier day no longer counts against the daily limit.
int32_t TodayViewCount(const CS_AdRewardUserData& user, KVL::DateTime now) {
  // Calendar days count, not 24 hours: three views that ended at 23:59 yesterday give 0 at 10:00
  // today.
  return TolvTime::CalcDays(now, user.last_view_time) < 1 ? user.view_count : 0;
}

}  // namespace

void UIAdReward::Setup(int32_t ad_idn, eAdType type, delegateView on_view,
                       std::function<void()> on_refresh, delPreCheckAD pre_check,
                       std::string string_value) {
  // nullopt, not an empty list: only without a list does the click take the reward from the
  // configuration.
  Setup("", "", std::nullopt, ad_idn, type, std::move(on_view), std::move(on_refresh),
        std::move(pre_check), std::move(string_value));
}

void UIAdReward::Setup(std::string_view popup_message_key, std::string popup_sub_text,
                       std::optional<std::vector<CS_RewardData>> rewards, int32_t ad_idn,
                       eAdType type, delegateView on_view, std::function<void()> on_refresh,
                       delPreCheckAD pre_check, std::string string_value) {
  m_IconAd->Setup(kIconName);
  if (m_Text) m_Text->set_text("");
  mPopupText =
      popup_message_key.empty() ? std::string() : GlobalData::GetLocalizeText(popup_message_key);
  mPopupSubText = std::move(popup_sub_text);
  mRewardDataList = std::move(rewards);
  mAdIdn = ad_idn;
  mAdType = type;
  mStringValuse = std::move(string_value);
  mOnViewCallback = std::move(on_view);
  mOnRefreshCallback = std::move(on_refresh);
  mPreCheckADHandler = std::move(pre_check);
  const CS_AdRewardConfigData* config = PlayerAdRewardData::Instance().FindConfig(ad_idn, type);
  mConfigData = config != nullptr ? *config : CS_AdRewardConfigData{};

  if (m_IconTextTable && m_Text) {
    engine::Ref<UIAdReward> self(this);
    // An emptied label leaves only the icon, so it is centred, and that after Reposition, so that
    // the layout does not have the last word on its place.
    m_Text->SetTextChangedCallback([self](UILabel& label) {
      UIAdReward* button = self.get();
      if (button == nullptr || !button->m_IconTextTable) return;
      button->m_IconTextTable->Reposition();
      if (label.text().empty()) button->CentreIcon();
    });
    m_IconTextTable->Reposition();
    CentreIcon();
  }
  m_Disabler->CacheChild();
  CheckCondition();
}

void UIAdReward::CentreIcon() {
  engine::Vector3 position = m_IconAd->transform().localPosition();
  position.x = 0.0f;
  m_IconAd->transform().set_localPosition(position);
}

void UIAdReward::SetText(std::string_view text) {
  if (mConfigData.HasFlag(eAdRewardConfigFlags::HideText) || !m_Text) return;
  m_Text->set_text(text);
}

void UIAdReward::CheckCondition() {
  mHasCooltime = false;
  mHasCountMax = false;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  mLastCheckTime = now;
  // A refusal here sets no mark, so Update stays idle and does not enable the button later.
  if (mPreCheckADHandler && !mPreCheckADHandler(mAdIdn, mAdType, false)) {
    m_Disabler->SetDisable(true);
    return;
  }
  const CS_AdRewardUserData* user =
      PlayerAdRewardData::Instance().FindUserData(mConfigData.ad_idn, mAdType);
  if (!user) return;

  const CS_AdRewardConditionData* daily =
      mConfigData.GetCondition(eAdRewardConditionType::DailyCount);
  const CS_AdRewardConditionData* cool = mConfigData.GetCondition(eAdRewardConditionType::CoolTime);
  // The daily count goes first: with 3 of 3 views used and a cool-time still running, the button
  // waits for midnight, not for the end of the cool-time.
  if (daily != nullptr && TolvTime::CalcDays(now, user->last_view_time) < 1 &&
      user->view_count >= daily->value) {
    mEnableTime = user->last_view_time.Date().AddDays(1);
    mHasCountMax = true;
  } else if (cool != nullptr && user->last_view_time.AddSeconds(cool->value) >= now) {
    mEnableTime = user->last_view_time.AddSeconds(cool->value);
    mHasCooltime = true;
  } else {
    return;
  }
  m_Disabler->SetDisable(true);
  UpdateEnableTime();
}

void UIAdReward::UpdateEnableTime() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (now < mEnableTime) {
    SetText(TolvTime::ParserShort(mEnableTime - now, false));
    return;
  }
  // Set directly, as SetText does nothing under HideText. With a layout table, the emptied label
  // also leads to the centring of the icon.
  if (m_Text) m_Text->set_text("");
  m_Disabler->SetDisable(false);
  mHasCooltime = false;
  mHasCountMax = false;
  // Last, so that a callback that runs Setup again keeps the marks it sets.
  if (mOnRefreshCallback) mOnRefreshCallback();
}

void UIAdReward::Update() {
  if (!mHasCooltime && !mHasCountMax) return;
  // Unscaled, so a paused or slowed game time does not hold up the countdown. The sum only paces
  // the look at the clock; dropping its remainder does not shift the end.
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  UpdateEnableTime();
}

void UIAdReward::OnAdClicked() {
  // The handler learns that this is a click and has to give any message itself, as no toast
  // follows here.
  if (mPreCheckADHandler && !mPreCheckADHandler(mAdIdn, mAdType, true)) return;
  if (PlatformShell::CurrentPageName() == kRaidRoomPage &&
      !mConfigData.HasFlag(eAdRewardConfigFlags::CanUseRaidRoom)) {
    PlatformShell::Toast("COMMON_AdRewardCannnotContents");
    return;
  }
  if (mHasCountMax) {
    PlatformShell::Toast("COMMON_AdRewardCountMax");
    return;
  }
  if (mHasCooltime) {
    PlatformShell::Toast("COMMON_AdRewardCooltime");
    return;
  }

  const KVL::DateTime now = TolvTime::REAL_TIME();
  // A copy: the reward lookup takes the record by pointer to a mutable value.
  const CS_AdRewardUserData* found =
      PlayerAdRewardData::Instance().FindUserData(mConfigData.ad_idn, mAdType);
  std::optional<CS_AdRewardUserData> user =
      found != nullptr ? std::optional<CS_AdRewardUserData>(*found) : std::nullopt;
  // Stays empty for a list of several rewards: the message then names none, and the popup gets the
  // whole list.
  std::optional<CS_RewardData> current;
  if (!mRewardDataList) {
    if (const CS_AdRewardRewardData* next = mConfigData.GetCurrReward(user ? &*user : nullptr, now))
      current = *next;
  } else if (mRewardDataList->size() == 1) {
    current = mRewardDataList->front();
  }

  std::unique_ptr<PopupMessageProperty> record = POPUP_Message::CreatePropertyCancelOk();
  if (!mPopupText.empty()) {
    record->m_Message = mPopupText;
  } else if (current) {
    record->m_Message = GlobalData::GetLocalizeText(
        "COMMON_AdRewardPopupMessageWithReward", GlobalData::GetRewardNameText(&*current, false));
  } else {
    record->m_Message = GlobalData::GetLocalizeText("COMMON_AdRewardPopupMessage");
  }
  if (const CS_AdRewardConditionData* daily =
          mConfigData.GetCondition(eAdRewardConditionType::DailyCount)) {
    // With 3 a day and 1 view today this is 2; after views of yesterday it is 3 again.
    const int32_t left = daily->value - (user ? TodayViewCount(*user, now) : 0);
    // Appended in place: GCC 12's Release inlining of "\n" + a temporary reports a memcpy past
    // any object's size (-Wstringop-overflow) that cannot happen.
    record->m_Message.push_back('\n');
    record->m_Message += GlobalData::GetLocalizeText("COMMON_AdRewardPopupViewCount", left);
    if (mPopupSubText.empty()) record->m_SubBoxText = "COMMON_AdRewardPopupViewCountSub";
  }
  if (current) {
    record->m_RewardList = {*current};
  } else if (mRewardDataList) {
    record->m_RewardList = *mRewardDataList;
  }
  if (mRewardDataList) record->m_RewardTitleCustomKey = "POPUP_RewardGet";
  if (!mPopupSubText.empty()) record->m_SubBoxText = mPopupSubText;

  // The popup and the view both outlast this call, so each callback checks that the button still
  // exists.
  engine::Ref<UIAdReward> self(this);
  POPUP_Message::OpenPopupProperty(std::move(record), [self](int id, const ValueArray&) {
    UIAdReward* button = self.get();
    // 1 is the OK button; other answers end here with nothing prepared.
    if (id != 1 || button == nullptr) return;
    PlayerAdRewardData::Instance().DoAdRewardPrepare(
        button->mConfigData.ad_idn, button->mAdType,
        [self](bool success, bool rewarded) {
          if (UIAdReward* owner = self.get()) owner->OnViewResult(success, rewarded);
        },
        button->mStringValuse);
  });
  QVRNative::Instance().iOSCheckAppTrackingTransparencySetting();
}

void UIAdReward::OnViewResult(bool success, bool rewarded) {
  // The check runs first, so both callbacks find the new marks; a failed view takes the same path.
  CheckCondition();
  if (mOnViewCallback) mOnViewCallback(success, rewarded);
  if (mOnRefreshCallback) mOnRefreshCallback();
}
