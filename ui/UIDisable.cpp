/*
 * Tints a widget and, if asked, its children, switches their colliders off, and undoes both on
 * enabling. SetDisable is the entry: it ignores a repeated state, has CacheChild record the
 * widgets and collider states once, then runs Recolour on them. Children added after that are not
 * in the cached list.
 */
#include "ui/UIDisable.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WQX_Util.h"

namespace {

engine::Collider* ColliderOf(const UIWidget& widget) {
  return widget.GetComponent<engine::Collider>();
}

}  // namespace

void UIDisable::CacheChild() {
  if (mCached) return;
  mCached = true;
  mThisWidget = GetComponent<UIWidget>();
  if (mThisWidget) {
    mThisEnableColor = mThisWidget->color();
    engine::Collider* collider = ColliderOf(*mThisWidget);
    mThisColliderEnable = collider != nullptr && collider->enabled();
  }
  if (!m_IncludeChild) return;
  mCachedChildWidgetList.clear();
  std::vector<UIWidget*> widgets;
  gameObject().GetComponentsInChildren<UIWidget>(widgets, true);
  for (UIWidget* widget : widgets) {
    // The object's own widget is handled separately and would otherwise be tinted twice.
    if (widget == mThisWidget.get()) continue;
    bool ignored =
        std::any_of(m_IgnoreParents.begin(), m_IgnoreParents.end(),
                    [&](const engine::Ref<engine::GameObject>& p) {
                      return p && YarrowTools::IsChild(&p->transform(), &widget->transform());
                    });
    if (ignored) continue;
    engine::Collider* collider = ColliderOf(*widget);
    mCachedChildWidgetList.push_back({widget, engine::Color::white, widget->color(),
                                      collider != nullptr && collider->enabled()});
  }
}

void UIDisable::Recolour(UIWidget& widget, engine::Color& enableColor, engine::Color& disableColor,
                         bool disable) const {
  const engine::Color current = widget.color();
  if (disable) {
    // With an amount of 0.5, a channel of 0.8 becomes 0.4; alpha is then put back to its current
    // value.
    disableColor = current * m_DisableColorAmount;
    disableColor.a = current.a;
    // Taken afresh on each disabling, so a colour given while enabled is the one restored.
    enableColor = current;
    widget.set_color(disableColor);
  } else if (WQX_Util::IsColorEqual(current, disableColor, !m_DontChangeAlpha)) {
    engine::Color restored = enableColor;
    if (m_DontChangeAlpha) restored.a = current.a;
    widget.set_color(restored);
  }
  // A running tween could overwrite the colour just set.
  if (TweenColor* tween = widget.GetComponent<TweenColor>()) tween->set_enabled(false);
}

void UIDisable::SetDisable(bool disable) {
  if (mIsDisabled == disable) return;
  // Must come before the colliders are switched off below, or their original state would be lost.
  CacheChild();
  mIsDisabled = disable;
  if (mThisWidget) {
    Recolour(*mThisWidget, mThisEnableColor, mThisDisableColor, disable);
    if (m_IncludeCollider) {
      if (engine::Collider* collider = ColliderOf(*mThisWidget))
        collider->set_enabled(!disable && mThisColliderEnable);
    }
  }
  if (!m_IncludeChild) return;
  for (WidgetColorContainer& child : mCachedChildWidgetList) {
    UIWidget* widget = child.m_Widget.get();
    if (widget == nullptr) continue;
    // Checked on each change, while m_IgnoreParents counts only when the cache is built.
    bool ignored = std::any_of(m_IgnoreWidgets.begin(), m_IgnoreWidgets.end(),
                               [&](const engine::Ref<UIWidget>& w) { return w.get() == widget; });
    if (ignored) continue;
    Recolour(*widget, child.m_EnableColor, child.m_DisableColor, disable);
    if (m_IncludeChildCollider) {
      if (engine::Collider* collider = ColliderOf(*widget)) {
        collider->set_enabled(disable ? false : child.m_OriginalColliderEnable);
      }
    }
  }
}
