#pragma once
// POPUP_Event: pages through the reward-take player events: the banner with its page dots and
// arrows, the event's title, its description or the daily countdown, and its rewards in a
// horizontal list, each taken by a tap.
//
// The events are copies taken at Init; after a take the copies are read again from
// PlayerEventData, which the dispatch has updated before the popup's listener.
//
// Sections: a reward row; the popup.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventRewardData.h"
#include "screens/event/DailyResetCountdown.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class POPUP_Event;
class UIButton;
class UIGrid;
class WQYarrow_ImageLoader;
struct G2C_PlayerEventRewardTakeAck;

class UIEventRewardContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIEventRewardContents, engine::Behaviour)

 public:
  static constexpr const char* kTakedClip = "Anim_EventRewardTaked";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIRewardListItem> m_Reward;
  std::vector<engine::Ref<UISprite>> m_Lights;
  std::vector<engine::Ref<TweenRotation>> m_LightTweens;
  engine::Ref<UISprite> m_TakedBG;
  engine::Ref<UISprite> m_TakedCircle;
  ENGINE_REFS(m_Title, m_Reward, m_TakedBG, m_TakedCircle)
  ENGINE_OPTIONAL_REFS(m_Lights, m_LightTweens, mPopup)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_Event& popup);
  void Setup(const CS_PlayerEventData& event, const CS_PlayerEventRewardData& reward);
  void UnInit();
  void OnClicked();
  void SetLights(bool on);
  // The last takeable reward of the popup was taken: the row is marked, its circle stamped.
  void PlayTaked();

  int32_t EventIDN() const { return mEventIDN; }
  const CS_PlayerEventRewardData* Reward() const { return mRewardData ? &*mRewardData : nullptr; }

 private:
  engine::Ref<POPUP_Event> mPopup;
  int32_t mEventIDN = 0;
  std::optional<CS_PlayerEventRewardData> mRewardData;
};

class POPUP_Event : public PopupBase {
  ENGINE_COMPONENT(POPUP_Event, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Event";

  engine::Ref<UILabel> m_Title;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIButton> m_LeftArrowBtn;
  engine::Ref<UIButton> m_RightArrowBtn;
  engine::Ref<UIGrid> m_DotsGrid;
  engine::Ref<UISpriteMulti> m_DotTemplate;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<UILabel> m_TimeProgressText;
  engine::Ref<UIDraggablePanel2> m_RewardScroll;
  int m_ScrollItemCountPerPage = 5;
  ENGINE_REFS(m_Title, m_ImageLoader, m_LeftArrowBtn, m_RightArrowBtn, m_DotsGrid, m_DotTemplate,
              m_Description, m_TimeProgress, m_TimeProgressText, m_RewardScroll)
  ENGINE_OPTIONAL_REFS(mDotSpriteList)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Begin() override;
  void Update() override;

  int GetTakeEanbleEventIndex() const;
  void UpdateChange(int index);
  void OnLeftClicked();
  void OnRightClicked();
  void OnClickedReward(UIEventRewardContents& row, const CS_PlayerEventRewardData& reward);
  void OnTaked();

  const std::vector<CS_PlayerEventData>& EventList() const { return mEventList; }
  int CurrentSelectedIdx() const { return mCurrentSelectedIdx; }
  const std::vector<engine::Ref<UISpriteMulti>>& Dots() const { return mDotSpriteList; }
  const DailyResetCountdown& Countdown() const { return mCountdown; }

 private:
  void SetupRewardRow(UIEventRewardContents& row, int index);
  void OnTake(engine::Ref<UIEventRewardContents> row, const G2C_PlayerEventRewardTakeAck& ack);
  engine::Task ShowTaked(engine::Ref<UIEventRewardContents> row,
                         std::optional<std::vector<CS_RewardData>> rewards,
                         std::optional<CS_RewardApplyData> apply);
  void ReadEventsAgain();
  void CheckResetTimeProgress();
  const CS_PlayerEventData* Selected() const;

  std::vector<engine::Ref<UISpriteMulti>> mDotSpriteList;
  std::vector<CS_PlayerEventData> mEventList;
  int mCurrentSelectedIdx = -1;
  DailyResetCountdown mCountdown;
};

void RegisterPOPUP_EventTemplate();
