#pragma once
// POPUP_EventProgress: the player events that carry progress values: the events in one list, and
// for the selected one its icon, description and value steps with their success or failure
// marks. It only displays.
//
// Sections: an event row; a value row; the popup.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventValueData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"

class LocalizeText;
class POPUP_EventProgress;
class UIIcon;

class UIPopupEventProgressContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEventProgressContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_EventName;
  engine::Ref<UILabel> m_Progress;
  engine::Ref<UISprite> m_SelectedFrame;
  ENGINE_REFS(m_Icon, m_EventName, m_Progress, m_SelectedFrame)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_EventProgress& popup);
  void UnInit();
  void Setup(const CS_PlayerEventData& event);
  // The value's progress; without one, the event's current value (else its first).
  void UpdateContentValue(const CS_PlayerEventValueData* value = nullptr);
  void SetSelected(bool selected);
  void OnClicked();

  int32_t EventIDN() const { return mEventIDN; }
  const CS_PlayerEventData* EventData() const { return mEventData ? &*mEventData : nullptr; }

 private:
  engine::Ref<POPUP_EventProgress> mPopup;
  int32_t mEventIDN = 0;
  std::optional<CS_PlayerEventData> mEventData;
};

class UIPopupEventProgressValueContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEventProgressValueContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UISprite> m_Shinng;
  engine::Ref<UISpriteMulti> m_Result;
  ENGINE_REFS(m_Title, m_Shinng, m_Result)
  ENGINE_OPTIONAL_REFS(mPOPUP_EventProgress)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_EventProgress& popup);
  void UnInit() { mPOPUP_EventProgress = nullptr; }
  void Setup(const CS_PlayerEventValueData& value);
  void SetSelected(bool selected);
  void OnClicked();

  int32_t RewardIDX() const { return mRewardIDX; }

 private:
  engine::Ref<POPUP_EventProgress> mPOPUP_EventProgress;
  int32_t mRewardIDX = 0;
};

class POPUP_EventProgress : public PopupBase {
  ENGINE_COMPONENT(POPUP_EventProgress, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EventProgress";

  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIDraggablePanel2> m_EventScrollView;
  engine::Ref<UIDraggablePanel2> m_ValueScrollView;
  engine::Ref<UIIcon> m_SelectedEventIcon;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_Title, m_EventScrollView, m_ValueScrollView, m_SelectedEventIcon, m_Description)

  // select_idn: the event to show first when the popup lists it (0: the first event).
  static void OpenPopup(delegatePopupCallback close_callback, int32_t select_idn = 0);
  // The row's icon: the event's picture, or the "value" event icon without one.
  static void SetupIcon(UIIcon& icon, const CS_PlayerEventData& event);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Begin() override;

  void OnSelectedEvent(UIPopupEventProgressContent& row);
  void OnSelectedValue(UIPopupEventProgressValueContent& row);

  int32_t CurrentEventIDN() const { return mCurrentEventIDN; }
  int32_t CurrentValueIDX() const { return mCurrentValueIDX; }
  const std::vector<CS_PlayerEventData>& EventList() const { return mEventList; }

 private:
  void SetupEventRow(UIPopupEventProgressContent& row, int index);
  void SetupValueRow(UIPopupEventProgressValueContent& row, int index);
  const CS_PlayerEventData* Find(int32_t idn) const;

  int32_t mCurrentEventIDN = 0;
  int32_t mCurrentValueIDX = 0;
  std::vector<CS_PlayerEventData> mEventList;
};

void RegisterPOPUP_EventProgressTemplate();
