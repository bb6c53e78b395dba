#pragma once
// POPUP_TimeEvent: one daily-time player event whose rewards can each be taken only inside a time
// window (fixed, or the same clock span every day). It lists the rewards with their windows and
// shows the next reward's start or a bar towards it; a reward whose window has passed may still be
// bought for its price. It counts down by itself and refreshes when a window or the event ends.
//
// Sections: a row; the popup.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventRewardData.h"
#include "net/messages/CS_Point.h"
#include "screens/event/DailyResetCountdown.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class LocalizeText;
class POPUP_TimeEvent;
class UIIcon;
class UITable;
struct G2C_PlayerEventRewardTakeAck;

class UIPopupTimeEventContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupTimeEventContent, engine::Behaviour)

 public:
  static constexpr const char* kTakeClip = "Anim_TimeEventTaked";

  std::vector<engine::Ref<UISpriteMulti>> m_NextFrames;
  engine::Ref<UISpriteMulti> m_TimeIcon;
  engine::Ref<LocalizeText> m_TimeText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UISpriteMulti> m_TakeButton;
  engine::Ref<UILabel> m_TakeButtonText;
  engine::Ref<LocalizeText> m_TakeButtonLabel;
  engine::Ref<UISpriteMulti> m_ResultCircle;
  engine::Ref<engine::Animation> m_RewardCircleAnim;
  engine::Ref<UISprite> m_Disable;
  engine::Ref<UIWidget> m_PriceRoot;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_Price;
  ENGINE_REFS(m_TimeIcon, m_TimeText, m_Reward, m_TakeButton, m_TakeButtonText, m_TakeButtonLabel,
              m_ResultCircle, m_RewardCircleAnim, m_Disable, m_PriceRoot, m_PriceIcon, m_Price)
  ENGINE_OPTIONAL_REFS(m_NextFrames, mPopup_TimeEvent)
  ENGINE_METHODS(OnClickedTake)

  void Init(POPUP_TimeEvent& popup);
  void UnInit();
  void Setup(KVL::DateTime now, int32_t event_idn, const CS_PlayerEventRewardData& reward,
             bool is_passed, bool is_current, bool is_next);
  void OnClickedTake();
  // The take's answer: the result circle stamped taken, the button in its disabled look.
  void PlayTaked();

  const CS_PlayerEventRewardData* Reward() const {
    return mEventRewardData ? &*mEventRewardData : nullptr;
  }
  bool EnableTake() const { return mEnable_Take; }
  bool IsPassedReward() const { return mIsPassedReward; }

 private:
  void SetButton(bool enabled);

  engine::Ref<POPUP_TimeEvent> mPopup_TimeEvent;
  int32_t mEventIDN = 0;
  std::optional<CS_PlayerEventRewardData> mEventRewardData;
  bool mEnable_Take = false;
  bool mIsPassedReward = false;
  std::optional<CS_Point> mPrice;
  std::string mLabelKey = "POPUP_TimeEvent_TakeReward";
};

class POPUP_TimeEvent : public PopupBase {
  ENGINE_COMPONENT(POPUP_TimeEvent, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_TimeEvent";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UITable> m_NextRewardTable;
  engine::Ref<LocalizeText> m_NextRewardText;
  engine::Ref<UILabel> m_NextRewardTimeText;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIDraggablePanel2> m_TimeRewardScrollView;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<UILabel> m_TimeProgressText;
  ENGINE_REFS(m_Title, m_NextRewardTable, m_NextRewardText, m_NextRewardTimeText, m_Description,
              m_TimeRewardScrollView, m_TimeProgress, m_TimeProgressText)

  // The callback gets the event back as its one parameter.
  static void OpenPopup(const CS_PlayerEventData& event_data, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Begin() override;
  void Update() override;

  void Refresh(bool is_active_focus);
  void set_IsTimeCheck(bool check);
  // A row's take (a passed reward after its purchase confirmation).
  void TakeReward(UIPopupTimeEventContent& row, const CS_PlayerEventRewardData& reward);

  const std::optional<CS_PlayerEventData>& EventData() const { return mEventData; }
  const CS_PlayerEventRewardData* CurrentReward() const {
    return mCurrentReward ? &*mCurrentReward : nullptr;
  }
  const CS_PlayerEventRewardData* NextReward() const {
    return mNextReward ? &*mNextReward : nullptr;
  }
  bool IsTimeCheck() const { return mIsTimeCheck; }
  const DailyResetCountdown& Countdown() const { return mCountdown; }

 private:
  void SetupRow(UIPopupTimeEventContent& row, int index);
  void UpdateNextReward();
  void OnTake(engine::Ref<UIPopupTimeEventContent> row, const G2C_PlayerEventRewardTakeAck& ack);
  engine::Task ShowTaked(engine::Ref<UIPopupTimeEventContent> row,
                         std::optional<std::vector<CS_RewardData>> rewards,
                         std::optional<CS_RewardApplyData> apply);
  const CS_PlayerEventRewardData* FindByIdx(int32_t idx) const;

  std::optional<CS_PlayerEventData> mEventData;
  bool mIsTimeCheck = false;
  std::optional<CS_PlayerEventRewardData> mCurrentReward;
  std::optional<CS_PlayerEventRewardData> mNextReward;
  std::optional<CS_PlayerEventRewardData> mPrevReward;
  DailyResetCountdown mCountdown;
  float tmpCheckSeconds = 0.0f;
};

void RegisterPOPUP_TimeEventTemplate();
