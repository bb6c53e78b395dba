#pragma once
// POPUP_WeekAttendance: one weekly reward-take player event as a fixed row of reward slots, one per
// reward (a day of the week): its title, its reward, a glow while it can be taken and a check mark
// once taken. Above the row, the event's description or the countdown to the daily reset.
//
// Sections: a slot; the popup.
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventRewardData.h"
#include "screens/event/DailyResetCountdown.h"
#include "ui/PopupBase.h"
#include "ui/UIRewardListItem.h"

class POPUP_WeekAttendance;
class WQYarrow_ImageLoader;
struct G2C_PlayerEventRewardTakeAck;

class UIPopupWeekAttendanceReward : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupWeekAttendanceReward, engine::Behaviour)

 public:
  static constexpr const char* kCheckClip = "Anim_WeekAttendanceCheck";

  engine::Ref<UILabel> m_Day;
  engine::Ref<UIRewardListItem> m_RewardListItem;
  engine::Ref<WQYarrow_ImageLoader> m_RewardIMG;
  engine::Ref<UILabel> m_RewardName;
  engine::Ref<TweenScale> m_EanbleTakeAnim;
  engine::Ref<UISprite> m_AlreadyCheckBG;
  engine::Ref<UISprite> m_AlreadyCheck;
  engine::Ref<engine::Animation> m_AlreadyCheckAnim;
  std::vector<engine::Ref<UISprite>> m_Lights;
  std::vector<engine::Ref<TweenRotation>> m_LightTweens;
  ENGINE_REFS(m_Day, m_RewardListItem, m_EanbleTakeAnim, m_AlreadyCheckBG, m_AlreadyCheck,
              m_AlreadyCheckAnim)
  ENGINE_OPTIONAL_REFS(m_RewardIMG, m_RewardName, m_Lights, m_LightTweens, mPOPUP_WeekReward)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_WeekAttendance& popup, const CS_PlayerEventData& event,
            const CS_PlayerEventRewardData& reward);
  void UnInit();
  void OnClicked();
  void SetLights(bool on);
  // The take's answer: the mark stamped by its clip, no second take.
  void PlayTaked();

  const CS_PlayerEventRewardData* Reward() const { return mRewardData ? &*mRewardData : nullptr; }

 private:
  engine::Ref<POPUP_WeekAttendance> mPOPUP_WeekReward;
  std::optional<CS_PlayerEventData> mEventData;
  std::optional<CS_PlayerEventRewardData> mRewardData;
};

class POPUP_WeekAttendance : public PopupBase {
  ENGINE_COMPONENT(POPUP_WeekAttendance, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_WeekAttendance";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<UILabel> m_TimeProgressText;
  engine::Ref<UIWidget> m_RewardRoot;
  std::vector<engine::Ref<UIPopupWeekAttendanceReward>> m_Rewards;
  ENGINE_REFS(m_Title, m_Description, m_TimeProgress, m_TimeProgressText)
  ENGINE_OPTIONAL_REFS(m_RewardRoot, m_Rewards)

  // The callback gets the event back as its one parameter.
  static void OpenPopup(const CS_PlayerEventData& event_data, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Begin() override;
  void Update() override;

  void OnClickedReward(UIPopupWeekAttendanceReward& slot, const CS_PlayerEventRewardData& reward);
  void OnTaked();

  const std::optional<CS_PlayerEventData>& WeekEventData() const { return mWeekEventData; }
  const DailyResetCountdown& Countdown() const { return mCountdown; }

 private:
  void OnTake(engine::Ref<UIPopupWeekAttendanceReward> slot,
              const G2C_PlayerEventRewardTakeAck& ack);
  engine::Task ShowTaked(engine::Ref<UIPopupWeekAttendanceReward> slot,
                         std::optional<std::vector<CS_RewardData>> rewards,
                         std::optional<CS_RewardApplyData> apply);
  void CheckResetTimeProgress();

  std::optional<CS_PlayerEventData> mWeekEventData;
  DailyResetCountdown mCountdown;
};

void RegisterPOPUP_WeekAttendanceTemplate();
