#pragma once
// UIPageArenaElement: the base of the arena page's panels. The page hands each panel it uses
// begin, refresh and uninit in the order it added them; the base keeps the page and shows or
// hides its root.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class PAGE_Arena;

class UIPageArenaElement : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaElement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_OPTIONAL_REFS(m_Root, mPageArena)

  virtual void Init(PAGE_Arena& page) { mPageArena = &page; }
  virtual void UnInit() {}
  virtual void Begin() {}
  virtual void SetShow(bool show) {
    if (UIWidget* root = m_Root.get()) root->set_alpha(show ? 1.0f : 0.0f);
  }
  virtual void Refresh() {}
  virtual void SetEmpty() {}

 protected:
  engine::Ref<PAGE_Arena> mPageArena;
};
