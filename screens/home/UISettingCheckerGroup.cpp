/*
 * Lays a list of check data over a fixed set of rows by index and sends the rows' clicks to one
 * shared callback.
 */
#include "screens/home/UISettingCheckerGroup.h"

#include <utility>

#include "engine/core/GameObject.h"

void UISettingCheckerGroup::Setup(bool highlight, std::vector<CheckData> list,
                                  delCallback callback) {
  gameObject().SetActive(true);
  if (m_BG) m_BG->set_alpha(highlight ? 1.0f : 0.0f);
  mCheckDataList = std::move(list);
  mCallback = std::move(callback);
  engine::Ref<UISettingCheckerGroup> self(this);
  for (size_t i = 0; i < m_UICheckList.size(); ++i) {
    UISettingAddedChecker* row = m_UICheckList[i].get();
    if (row == nullptr) continue;
    // With three rows and two entries, the row at index 2 is emptied; entries beyond the last row
    // are not displayed.
    if (i >= mCheckDataList.size()) {
      row->SetupNormalEmpty();
      continue;
    }
    const CheckData& data = mCheckDataList[i];
    row->SetupNormal(false, data.text, data.is_checked, data.param,
                     [self](UISettingAddedChecker& clicked) {
                       if (self && self->mCallback) self->mCallback(clicked);
                     });
  }
}
