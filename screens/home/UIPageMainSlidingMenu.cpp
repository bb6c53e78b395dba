/*
 * Adds to the base's sliding the dimming of other widgets: their alpha becomes m_HideWidgetAlpha.y
 * on opening and x on closing, and only when the base reports that the state changed.
 */
#include "screens/home/UIPageMainSlidingMenu.h"

bool UIPageMainSlidingMenu::Open() {
  const bool opened = UIPageMainSlidingBase::Open();
  if (opened && m_HideWidgetWhenOpen) SetHiddenWidgetsAlpha(m_HideWidgetAlpha.y);
  return opened;
}

bool UIPageMainSlidingMenu::Close(bool forced, bool runCallback) {
  const bool closed = UIPageMainSlidingBase::Close(forced, runCallback);
  if (closed && m_HideWidgetWhenOpen) SetHiddenWidgetsAlpha(m_HideWidgetAlpha.x);
  return closed;
}

void UIPageMainSlidingMenu::SetHiddenWidgetsAlpha(float alpha) {
  for (engine::Ref<UIWidget>& widget : m_HideWidgets) {
    if (widget && widget->gameObject().activeSelf()) widget->set_alpha(alpha);
  }
}

void UIPageMainSlidingMenu::SetEnable(int idx, bool active) {
  // An index out of range or an empty entry is ignored.
  if (idx < 0 || idx >= static_cast<int>(m_Objects.size()) || !m_Objects[static_cast<size_t>(idx)])
    return;
  m_Objects[static_cast<size_t>(idx)]->SetActive(active);
}
