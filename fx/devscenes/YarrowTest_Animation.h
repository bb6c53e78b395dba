#pragma once
// YarrowTest_Animation: a developer test scene that hands a middle card's effect widgets to the
// shader registry when a shader is set on its object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/YarrowShader.h"
#include "ui/UI_CardMiddle.h"

class YarrowTest_Animation : public engine::Behaviour, public IYarrowShaderObject {
  ENGINE_COMPONENT(YarrowTest_Animation, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_CardMiddle)

  engine::Ref<UI_CardMiddle> m_CardMiddle;

  YarrowTest_Animation() = default;
  YarrowTest_Animation(const YarrowTest_Animation& other)
      : engine::Behaviour(other), m_CardMiddle(other.m_CardMiddle) {}

  std::vector<UIWidget*> CollectShaderWidgets() override;
};
