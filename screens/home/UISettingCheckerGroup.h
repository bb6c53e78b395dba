#pragma once
// UISettingCheckerGroup: a row of check rows (UISettingAddedChecker) over one background, filled
// from a list of check data; a click on any row reaches the group's callback with that row.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/core/AnyValue.h"
#include "screens/home/UISettingAddedChecker.h"

class UISettingCheckerGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingCheckerGroup, engine::Behaviour)

 public:
  struct CheckData {
    std::string text;
    AnyValue param;
    bool is_checked = false;
  };
  using delCallback = std::function<void(UISettingAddedChecker& row)>;

  engine::Ref<UISprite> m_BG;
  std::vector<engine::Ref<UISettingAddedChecker>> m_UICheckList;
  ENGINE_OPTIONAL_REFS(m_BG, m_UICheckList)

  // One row per entry while the rows last; the rows left over are emptied.
  void Setup(bool highlight, std::vector<CheckData> list, delCallback callback);
  const std::vector<CheckData>& CheckDataList() const { return mCheckDataList; }

 private:
  std::vector<CheckData> mCheckDataList;
  delCallback mCallback;
};
