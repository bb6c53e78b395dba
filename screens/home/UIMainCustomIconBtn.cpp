/*
 * Fills the button from a mission's data and runs the balloon's timer. Setup may be called again
 * on the same button: it replaces the callback and the id and restarts or stops the balloon, while
 * an empty icon or label name keeps what is already shown.
 */
#include "screens/home/UIMainCustomIconBtn.h"

#include "base/GlobalData.h"
#include "engine/time/Time.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/SoundPort.h"

void UIMainCustomIconBtn::Setup(Clicked clickCallback, int idn, std::string_view iconName,
                                std::string_view iconLabel, bool showTalkBallon) {
  mClickCallback = std::move(clickCallback);
  mIDN = idn;
  if (!iconName.empty()) m_Icon->SetupEventIcon(iconName);
  // Runs after the icon has changed, so the button's normal sprite is the one now on display.
  if (UISprite* sprite = m_Icon->IconSprite()) m_button->set_normalSprite(sprite->spriteName());
  if (!iconLabel.empty()) m_Label->set_text(GlobalData::GetLocalizeText(iconLabel));
  m_Alarm->set_IntValue(idn);
  m_TalkBallonWidget->set_alpha(showTalkBallon ? 1.0f : 0.0f);
  mRunBallonTimer = showTalkBallon;
  mBallonShowTime = 0.0f;
}

void UIMainCustomIconBtn::Update() {
  if (!mRunBallonTimer) return;
  // Scaled time: the balloon waits while the game is paused. It goes at the first frame that
  // reaches 3 seconds.
  mBallonShowTime += engine::Time::deltaTime();
  if (mBallonShowTime < kBallonSeconds) return;
  m_TalkBallonWidget->set_alpha(0.0f);
  mRunBallonTimer = false;
}

void UIMainCustomIconBtn::OnButtonClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mClickCallback) mClickCallback(mIDN);
}
