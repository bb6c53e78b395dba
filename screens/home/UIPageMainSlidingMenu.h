#pragma once
// UIPageMainSlidingMenu: the sliding group in its menu form (the Google Play menu): fixed entries
// switched on and off by index, and widgets of the page that fade while the menu is open.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIWidget.h"
#include "screens/home/UIPageMainSlidingBase.h"

class UIPageMainSlidingMenu : public UIPageMainSlidingBase {
  ENGINE_COMPONENT(UIPageMainSlidingMenu, UIPageMainSlidingBase)

 public:
  std::vector<engine::Ref<engine::GameObject>> m_Objects;
  bool m_HideWidgetWhenOpen = true;
  engine::Vector2 m_HideWidgetAlpha{0.0f, 0.0f};  // x: closed, y: open
  std::vector<engine::Ref<UIWidget>> m_HideWidgets;
  ENGINE_OPTIONAL_REFS(m_Objects, m_HideWidgets)

  bool Open() override;
  bool Close(bool forced, bool runCallback) override;
  void SetEnable(int idx, bool active);
  // The menu is not offered on this account or build.
  void UnUsed() { mIsShow = false; }

 private:
  void SetHiddenWidgetsAlpha(float alpha);
};
