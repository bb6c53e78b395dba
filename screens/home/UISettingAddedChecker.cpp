/*
 * Fills one check row and handles its toggles. A setup call stores the row's type, texts and
 * starting check, then draws the check through SetChecked. OnCheckClicked flips the check, writes
 * it to the save for a PointMix row and finally informs the callback, if one was given.
 */
#include "screens/home/UISettingAddedChecker.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "player/SaveData.h"
#include "ui/SoundPort.h"

void UISettingAddedChecker::SetHighlight(bool highlight) {
  if (m_BG) m_BG->set_alpha(highlight ? 1.0f : 0.0f);
}

void UISettingAddedChecker::SetChecked(bool checked) {
  // The starting check in mSetupChecked is left alone here, so IsChanged compares with the state
  // at setup: switching on and off again counts as unchanged.
  mIsChecked = checked;
  m_Checker->set_alpha(checked ? 1.0f : 0.0f);
}

void UISettingAddedChecker::SetupPointMix(const CS_PointMixConfig& config, bool highlight) {
  gameObject().SetActive(true);
  mAddedType = eAddedType::PointMix;
  mPointMixConfig = config;
  mParam = AnyValue();
  mClickedCallback = nullptr;
  SetHighlight(highlight);
  // The rows are made only for configurations with a mix target.
  const ePOINT_TYPE target = config.mix_target_list.empty()
                                 ? config.source_type
                                 : config.mix_target_list.front().point_type;
  m_Text->set_text(GlobalData::GetLocalizeText(
      "POPUP_Setting_PointMix", GlobalData::GetPointNameText(config.source_type, false),
      GlobalData::GetPointNameText(target, false)));
  // The save answers whether the mix popup still shows, so the row's check is the opposite:
  // checked means the popup is silenced.
  const bool checked =
      !SaveData::Instance().IsShowPointMixPopup(config.source_type, config.alarm_expire_minutes);
  mSetupChecked = checked;
  SetChecked(checked);
  if (m_Button) m_Button->gameObject().SetActive(false);
}

void UISettingAddedChecker::SetupNormal(bool highlight, std::string_view text, bool checked,
                                        AnyValue param, delClickedCallback callback) {
  SetupNormal(highlight, text, checked, std::move(param), std::move(callback), {}, nullptr);
}

void UISettingAddedChecker::SetupNormal(bool highlight, std::string_view text, bool checked,
                                        AnyValue param, delClickedCallback callback,
                                        std::string_view buttonText,
                                        std::function<void()> buttonCallback) {
  gameObject().SetActive(true);
  mAddedType = eAddedType::Normal;
  mPointMixConfig.reset();
  SetHighlight(highlight);
  m_Text->set_text(std::string(text));
  mSetupChecked = checked;
  SetChecked(checked);
  mParam = std::move(param);
  if (m_Button) {
    const bool shown = !buttonText.empty();
    m_Button->gameObject().SetActive(shown);
    if (shown) {
      if (m_ButtonText) m_ButtonText->set_text(std::string(buttonText));
      if (buttonCallback) EventDelegate::Add(m_Button->onClick, std::move(buttonCallback));
      m_Text->set_width(static_cast<int>(m_TextWidthWithButton.y));
    }
  }
  mClickedCallback = std::move(callback);
}

void UISettingAddedChecker::SetupNormalEmpty() {
  // The order matters: the shared setup clears the value and the callback but also switches the
  // object on, so switching it off has to come last.
  SetupNormal(false, "", false, AnyValue(), nullptr);
  gameObject().SetActive(false);
}

void UISettingAddedChecker::OnCheckClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  SetChecked(!mIsChecked);
  if (mAddedType == eAddedType::PointMix && mPointMixConfig)
    SaveData::Instance().SetPointMixChecked(mPointMixConfig->source_type, mIsChecked);
  // The callback runs after the flip and the save, so it reads the new state from the row.
  if (mClickedCallback) mClickedCallback(*this);
}
