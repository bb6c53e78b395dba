/*
 * Runs a button that holds back its callback until a countdown ends. Init stores the delay, text
 * key, callback and value; LateUpdate counts down and redraws the label through UpdateLabel;
 * OnClick checks the same delay before it calls back.
 */
#include "ui/UIButtonOnCenterAlign.h"

#include "base/GlobalData.h"
#include "engine/time/Time.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"

void UIButtonOnCenterAlign::Init(std::string_view spriteName, std::string_view textKey,
                                 float delaySeconds, DelCenterAlignOnClick onClick,
                                 AnyValue value) {
  // Delay and key must be stored before UpdateLabel runs, since it reads both.
  mDelaySeconds = delaySeconds;
  mTextKey = std::string(textKey);
  if (m_ImgIcon) {
    UISprite* sprite = m_ImgIcon->mSprite();
    const bool show = !spriteName.empty() && sprite != nullptr && sprite->ContainSprite(spriteName);
    m_ImgIcon->gameObject().SetActive(show);
    if (show) {
      m_ImgIcon->set_activeName(spriteName);
      // With no entry active under that name, the sprite component is given the name directly.
      if (m_ImgIcon->activeIndex() < 0) sprite->set_spriteName(spriteName);
    }
  }
  UpdateLabel();
  // Comes after the icon and label are settled, as both take part in the layout.
  if (m_Arrange) m_Arrange->UpdateArrange(true);
  mCallback = std::move(onClick);
  mCallbackReturnValue = std::move(value);
}

void UIButtonOnCenterAlign::UnInit() {
  mCallback = nullptr;
  mCallbackReturnValue = AnyValue();
}

void UIButtonOnCenterAlign::UpdateLabel() {
  if (!m_Text) return;
  // The key alone follows a language switch; the countdown's text is formed again each second.
  if (mDelaySeconds > 0.0f) {
    m_Text->UpdateText(KVL::Format("{0}({1})", GlobalData::GetLocalizeText(mTextKey),
                                   static_cast<int>(mDelaySeconds)));
  } else {
    m_Text->SetText(mTextKey);
  }
}

void UIButtonOnCenterAlign::LateUpdate() {
  if (mDelaySeconds <= 0.0f) return;
  const int before = static_cast<int>(mDelaySeconds);
  mDelaySeconds -= engine::Time::unscaledDeltaTime();
  if (mDelaySeconds <= 0.0f) mDelaySeconds = 0.0f;
  // The label changes only when the whole second does: 2.01 to 1.99 turns "(2)" into "(1)". Going
  // from 0.3 to 0 keeps the whole part at 0, so the second test is what removes "(0)".
  if (static_cast<int>(mDelaySeconds) != before || mDelaySeconds == 0.0f) UpdateLabel();
}

void UIButtonOnCenterAlign::OnClick() {
  if (mDelaySeconds > 0.0f || !mCallback) return;
  // A copy runs: the callback may close the box and un-initialise this button.
  DelCenterAlignOnClick callback = mCallback;
  callback(mCallbackReturnValue);
}
