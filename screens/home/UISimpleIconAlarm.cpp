/*
 * Shows or hides one alarm mark from a key and two stored values. StateUpdate asks
 * SimpleIconAlarmKeys whether the key's condition holds and passes the answer to SetShowIcon,
 * which switches the icons, the label pulse and the tweens. A value set while enabled is evaluated
 * at once; one set while disabled is only stored.
 */
#include "screens/home/UISimpleIconAlarm.h"

#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/home/SimpleIconAlarmKeys.h"

void UISimpleIconAlarm::OnEnable() {
  mOnEnabled = true;
  Init();
}

void UISimpleIconAlarm::OnDisable() {
  mOnEnabled = false;
  SetShowIcon(false);
  UnInit();
}

void UISimpleIconAlarm::set_IntValue(int32_t value) {
  mIntValue = value;
  if (mOnEnabled) StateUpdate();
}

void UISimpleIconAlarm::set_IntValue2(int32_t value) {
  mIntValue2 = value;
  if (mOnEnabled) StateUpdate();
}

bool UISimpleIconAlarm::GetIconState(int32_t value1, int32_t value2) {
  return SimpleIconAlarmKeys::Evaluate(*this, m_AlarmTypeText, value1, value2);
}

void UISimpleIconAlarm::StateUpdate() {
  // An empty key hides the mark without evaluating a condition.
  SetShowIcon(!m_AlarmTypeText.empty() && GetIconState());
}

void UISimpleIconAlarm::ShowAdditionalText(const std::string& text) {
  if (m_AdditionalFrame) m_AdditionalFrame->set_alpha(text.empty() ? 0.0f : 1.0f);
  if (m_AdditionalText) m_AdditionalText->set_text(text);
}

void UISimpleIconAlarm::SetShowIcon(bool show) {
  // Without a table, alpha alone hides the icons and their objects stay active. With one, the
  // objects are switched off too, and the Reposition at the end lays out what is left.
  const bool table = static_cast<bool>(m_UseTable);
  if (show) {
    if (m_Icon) {
      if (table) m_Icon->gameObject().SetActive(true);
      m_Icon->set_alpha(1.0f);
      if (!mUIIconName.empty()) m_Icon->set_spriteName(mUIIconName);
    }
    if (m_UIIcon) {
      if (table) m_UIIcon->gameObject().SetActive(true);
      m_UIIcon->SetAlpha(1.0f);
    }
    if (m_NewLabelTrans) {
      // The container and its pulse are made at the first showing and reused later, so hiding has
      // to test mAnimContainer: the mark may never have been shown.
      if (!mAnimContainer) mAnimContainer = &FlitterMiniContainer::Instance(*m_NewLabelTrans);
      if (!mAnimContainer->GetAnim(ANIM_LABEL_NAME)) {
        auto pulse = FlitterMiniContainer::CreateAnim(ANIM_LABEL_NAME);
        pulse->AddTween(FlitterMini::ScaleTo(
            *m_NewLabelTrans,
            FlitterMini::Hash({"x", 0.75f, "y", 0.75f, "time", 1.5f, "easetype", "easeOutElastic",
                               "looptype", "pingPong", "delay", 0.0f})));
        mAnimContainer->AddAnim(pulse);
      }
      mAnimContainer->set_enabled(true);
      mAnimContainer->Play(ANIM_LABEL_NAME);
    }
    for (engine::Ref<UITweener>& tween : m_TweenList) {
      if (tween) tween->PlayForward();
    }
  } else {
    if (m_Icon) {
      if (table) m_Icon->gameObject().SetActive(false);
      m_Icon->set_alpha(0.0f);
    }
    if (m_UIIcon) {
      if (table) m_UIIcon->gameObject().SetActive(false);
      m_UIIcon->SetAlpha(0.0f);
    }
    if (mAnimContainer) {
      mAnimContainer->Stop(ANIM_LABEL_NAME);
      mAnimContainer->set_enabled(false);
    }
    for (engine::Ref<UITweener>& tween : m_TweenList) {
      if (tween) tween->set_enabled(false);
    }
  }
  if (m_UseTable) m_UseTable->Reposition();
}
