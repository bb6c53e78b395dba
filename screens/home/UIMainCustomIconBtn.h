#pragma once
// UIMainCustomIconBtn: a day-mission button of the home page's left column: an event icon, a text,
// an alarm dot that follows the mission's id, and a talk balloon shown for 3 seconds of game time
// after a set-up that asks for it.
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

class UISimpleIconAlarm;

class UIMainCustomIconBtn : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainCustomIconBtn, engine::Behaviour)

 public:
  using Clicked = std::function<void(int idn)>;
  static constexpr float kBallonSeconds = 3.0f;

  engine::Ref<UIWidget> m_TalkBallonWidget;
  engine::Ref<UISimpleIconAlarm> m_Alarm;
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_Label;
  engine::Ref<UIButton> m_button;
  ENGINE_REFS(m_TalkBallonWidget, m_Alarm, m_Icon, m_Label, m_button)
  ENGINE_METHODS(OnButtonClick)

  int IDN() const { return mIDN; }
  void Setup(Clicked clickCallback, int idn, std::string_view iconName, std::string_view iconLabel,
             bool showTalkBallon);
  void Clear() { mIDN = 0; }
  void SetActive(bool active) { gameObject().SetActive(active); }
  void OnButtonClick();

 protected:
  void Update() override;

 private:
  Clicked mClickCallback;
  int mIDN = 0;
  bool mRunBallonTimer = false;
  float mBallonShowTime = 0.0f;
};
