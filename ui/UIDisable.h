#pragma once
// UIDisable: greys a button or panel out and back. Greying multiplies the widget's colour (and,
// optionally, its child widgets') by m_DisableColorAmount and switches their colliders off;
// restoring gives back the remembered colours and collider states. A widget whose colour was
// changed meanwhile keeps that colour (with m_DontChangeAlpha, alpha changes do not count).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class UIDisable : public engine::Behaviour {
  ENGINE_COMPONENT(UIDisable, engine::Behaviour)

 public:
  struct WidgetColorContainer {
    engine::Ref<UIWidget> m_Widget;
    engine::Color m_DisableColor = engine::Color::white;
    engine::Color m_EnableColor = engine::Color::white;
    bool m_OriginalColliderEnable = false;
    void VisitRefs(engine::RefVisitor& visitor) { visitor.Visit("m_Widget", m_Widget); }
  };

  // ---- settings ----
  engine::Color m_DisableColor =
      engine::Color::grey;  // kept for the template; greying does not use it
  float m_DisableColorAmount = 0.5f;
  bool m_DontChangeAlpha = false;
  bool m_IncludeChild = true;
  bool m_IncludeCollider = true;
  bool m_IncludeChildCollider = true;
  std::vector<engine::Ref<UIWidget>> m_IgnoreWidgets;
  std::vector<engine::Ref<engine::GameObject>> m_IgnoreParents;

  ENGINE_OPTIONAL_REFS(m_IgnoreWidgets, m_IgnoreParents, mThisWidget, mCachedChildWidgetList)

  bool IsDisabled() const { return mIsDisabled; }
  // Remembers the colours and collider states, once.
  void CacheChild();
  // Greys out (true) or restores (false); nothing when the state would not change.
  void SetDisable(bool disable);

 private:
  void Recolour(UIWidget& widget, engine::Color& enableColor, engine::Color& disableColor,
                bool disable) const;

  bool mCached = false;
  engine::Ref<UIWidget> mThisWidget;
  engine::Color mThisDisableColor = engine::Color::white;
  engine::Color mThisEnableColor = engine::Color::white;
  bool mThisColliderEnable = false;
  bool mIsDisabled = false;
  std::vector<WidgetColorContainer> mCachedChildWidgetList;
};
