/*
 * Holds one button's label and click action: Setup replaces both, and OnClick runs the action if
 * there is one.
 */
#include "screens/inventory/UIPopupItemmanagementBTN.h"

void UIPopupItemmanagementBTN::Setup(std::string_view key, std::function<void()> callback) {
  m_Label->SetText(key);
  mCallback = std::move(callback);
}

void UIPopupItemmanagementBTN::SetShow(bool show) {
  m_Button->set_alpha(show ? 1.0f : 0.0f);
}

void UIPopupItemmanagementBTN::OnClick() {
  if (mCallback) mCallback();
}
