#include "ui/UIRadioButtonManager.h"

void UIRadioButtonManager::Init(SetupCallback setupCallback, bool disableInteraction) {
  std::vector<UIRadioButton*> buttons;
  for (engine::Ref<UIRadioButton>& b : m_RadioButtons) {
    if (b) buttons.push_back(b.get());
  }
  if (buttons.empty()) return;
  if (setupCallback) setupCallback(buttons);
  engine::Ref<UIRadioButtonManager> self(this);
  for (UIRadioButton* button : buttons) {
    if (disableInteraction) {
      button->Init(nullptr);
    } else {
      button->Init([self](UIRadioButton& clicked) {
        if (self) self->OnRadioButtonClicked(&clicked);
      });
    }
  }
  UIRadioButton* first = buttons.front();
  for (UIRadioButton* button : buttons) {
    if (button->m_IsDefault) {
      first = button;
      break;
    }
  }
  mCurrentClickedButton = nullptr;
  OnRadioButtonClicked(first);
}

void UIRadioButtonManager::OnRadioButtonClicked(UIRadioButton* button) {
  if (button == nullptr || button == mCurrentClickedButton.get()) return;
  if (mCurrentClickedButton) mCurrentClickedButton->SetOn(false);
  button->SetOn(true);
  mCurrentClickedButton = button;
}

void UIRadioButtonManager::ForceRadioButton(int key) {
  for (engine::Ref<UIRadioButton>& button : m_RadioButtons) {
    if (button && button->Key() == key) {
      OnRadioButtonClicked(button.get());
      return;
    }
  }
}

int UIRadioButtonManager::GetCurrentKey() const {
  return mCurrentClickedButton ? mCurrentClickedButton->Key() : -1;
}
