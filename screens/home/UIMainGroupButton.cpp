/*
 * Fills a pooled button and reports its clicks by id. The parts are optional, so one class serves
 * layouts that lack an icon, a label or an alarm.
 */
#include "screens/home/UIMainGroupButton.h"

#include "kvl/data/Format.h"
#include "screens/home/UIMainPageFolderableIcon.h"

// Index 3 gives "03.groupbtn" and 12 gives "12.groupbtn", so sorting by name matches the index up
// to 99.
std::string UIMainGroupButton::ObjectName(int index) {
  return KVL::Format("{0:0#}.groupbtn", index);
}

void UIMainGroupButton::Setup(int idn, std::string_view title, std::string_view icon, bool isAlarm,
                              int index, Clicked callback) {
  mIDN = idn;
  mCallback = std::move(callback);
  if (m_Alarm) m_Alarm->set_alpha(isAlarm ? 1.0f : 0.0f);
  if (m_Icon) m_Icon->Setup(icon);
  if (m_Label) m_Label->set_text(title);
  gameObject().set_name(ObjectName(index));
}

// Keeps the old id and callback; the inactive object is what takes the button out of use.
void UIMainGroupButton::SetupEmpty() {
  if (m_Alarm) m_Alarm->set_alpha(0.0f);
  gameObject().SetActive(false);
}

void UIMainGroupButton::OnBtnClicked() {
  if (mCallback) mCallback(mIDN);
}
