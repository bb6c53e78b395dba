#pragma once
// YarrowTest_WrapContents: the script of the wrap-content test scene: each recycled item of the
// list shows its wrap index and real index ("wrap:real") on its YarrowTest_WrapItem's label. Its
// two debug-GUI buttons, "Scroll Left" and "Scroll Right", change nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWrapContent.h"

// An item of the wrap-content test's list.
class YarrowTest_WrapItem : public engine::Behaviour {
  ENGINE_COMPONENT(YarrowTest_WrapItem, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Label)

  engine::Ref<UILabel> m_Label;

  YarrowTest_WrapItem() = default;
  YarrowTest_WrapItem(const YarrowTest_WrapItem& other)
      : engine::Behaviour(other), m_Label(other.m_Label) {}
};

class YarrowTest_WrapContents : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(YarrowTest_WrapContents, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Scroll, m_Grid, m_WrapContents)

  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIWrapContent> m_WrapContents;

  YarrowTest_WrapContents() = default;
  YarrowTest_WrapContents(const YarrowTest_WrapContents& other)
      : engine::Behaviour(other),
        m_Scroll(other.m_Scroll),
        m_Grid(other.m_Grid),
        m_WrapContents(other.m_WrapContents) {}

  void OnWrapItemInit(engine::GameObject& item, int wrapIndex, int realIndex);
  void OnGUI() override;

 protected:
  void Start() override;
};
