#pragma once
// YarrowTest_RenderQueue: a developer test scene that reports, once per frame, the render queues
// its panels and its watched widgets' draw calls got.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

class YarrowTest_RenderQueue : public engine::Behaviour {
  ENGINE_COMPONENT(YarrowTest_RenderQueue, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_PanelInfo, m_RootPanel, m_Widgets)

  struct PairData {
    engine::Ref<UIWidget> m_Widget;
    engine::Ref<UILabel> m_Label;
  };

  engine::Ref<UILabel> m_PanelInfo;
  engine::Ref<UIPanel> m_RootPanel;
  std::vector<engine::Ref<UIWidget>> m_Widgets = std::vector<engine::Ref<UIWidget>>(3);

  YarrowTest_RenderQueue() = default;
  YarrowTest_RenderQueue(const YarrowTest_RenderQueue& other)
      : engine::Behaviour(other),
        m_PanelInfo(other.m_PanelInfo),
        m_RootPanel(other.m_RootPanel),
        m_Widgets(other.m_Widgets) {}

  // The report of this frame (at most one per frame number).
  void Report();

 protected:
  void Start() override;
  void LateUpdate() override { Report(); }

 private:
  int mUpdateFrame = -1;
  std::vector<PairData> mPairList;
  std::vector<engine::Ref<UIPanel>> mChildPanelList;
};
