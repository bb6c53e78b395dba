#pragma once
// UITabButton: one tab of a UITabManager. Selecting it shows its body, its "ON" frames and its
// selected-only widgets, raises its depth widget when asked, updates its alarm mark and colours
// its name by the active or inactive preset.
#include <functional>
#include <vector>

#include "base/UIColor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UI_IconAlarm.h"

class UITabButton : public engine::Behaviour {
  ENGINE_COMPONENT(UITabButton, engine::Behaviour)

 public:
  enum class BUTTON_ONOFF_INDEX : int { OFF = 0, ON = 1 };
  using ClickedCallback = std::function<void(UITabButton& button)>;

  engine::Ref<UILabel> m_TabName;
  UIColor::eCOLOR_PRE_SET m_ActiveColorPreset = UIColor::eCOLOR_PRE_SET::WhiteGra;
  UIColor::eCOLOR_PRE_SET m_DeActiveColorPreset = UIColor::eCOLOR_PRE_SET::TabOff;
  std::vector<engine::Ref<UISpriteMulti>> m_OnOffFrames;
  std::vector<engine::Ref<UIWidget>> m_AlphaWidgets;
  engine::Ref<UI_IconAlarm> m_Alarm;
  engine::Ref<UITabButtonBodyBase> m_Body;
  bool m_IsDefaultSelected = false;
  bool m_UseDepthChangeWhenSelection = false;
  int m_SelectedDepth = 0;
  int m_UnSelectedDepth = 0;
  engine::Ref<UIWidget> m_DepthWidget;

  ENGINE_OPTIONAL_REFS(m_TabName, m_OnOffFrames, m_AlphaWidgets, m_Alarm, m_Body, m_DepthWidget)
  ENGINE_METHODS(OnClick)

  bool IsSelected() const { return mIsSelected; }

  // Keeps the callback, gives the body its button, initialises the alarm, shows itself deselected.
  virtual void Init(ClickedCallback clickedCallback);
  virtual void UnInit();
  virtual void Selected(bool select, bool force);
  // The click sound, then the click callback.
  void OnClick();
  void OnTabButtonActive();
  void SetHidden(bool hidden);
  void SetActiveTab(bool active) { gameObject().SetActive(active); }

 protected:
  bool mIsSelected = false;

 private:
  ClickedCallback mClickedCallback;
};
