/*
 * Passes a content's name and value to the open-wait frame and drives the hint's text. Setup only
 * stores them; the frame is refreshed by SetActive(true), so Setup should come first.
 */
#include "screens/home/UIMainUnlockTemplate.h"

#include <string>

#include "screens/home/UIOpenWaitAlarm.h"

void UIMainUnlockTemplate::Setup(std::string_view contentName, int32_t value) {
  if (m_OpenWaitAlarm) {
    m_OpenWaitAlarm->m_ContentName = std::string(contentName);
    m_OpenWaitAlarm->m_ContentValue = value;
  }
  if (m_Text) m_Text->UpdateText("");
}

void UIMainUnlockTemplate::SetText(std::string_view key) {
  if (m_Text) m_Text->SetText(key);
}

void UIMainUnlockTemplate::SetActive(bool active) {
  gameObject().SetActive(active);
  // After activation, so the frame updates on an active object; hiding needs no refresh.
  if (active && m_OpenWaitAlarm) m_OpenWaitAlarm->StateUpdate();
}
