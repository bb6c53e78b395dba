#pragma once
// UIPageTrainingCenterElement: the base of the training centre page's panels (the deck and the
// boss): the page they belong to and a root shown by its alpha. The page calls them in its own
// life-cycle order.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class PAGE_TrainingCenter;

class UIPageTrainingCenterElement : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageTrainingCenterElement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_REFS(m_Root)
  ENGINE_OPTIONAL_REFS(mPageTrainingCenter)

  virtual void Init(PAGE_TrainingCenter& page) { mPageTrainingCenter = &page; }
  virtual void UnInit() {}
  virtual void Begin() {}
  virtual void SetShow(bool show) { m_Root->set_alpha(show ? 1.0f : 0.0f); }
  virtual void Refresh() {}
  virtual void SetEmpty() {}

 protected:
  engine::Ref<PAGE_TrainingCenter> mPageTrainingCenter;
};
