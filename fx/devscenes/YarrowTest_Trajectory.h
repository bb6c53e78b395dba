#pragma once
// YarrowTest_Trajectory: a developer test scene that flies a sprite from a begin object through
// way points to an end object while it grows from nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/UISprite.h"

class YarrowTest_Trajectory : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(YarrowTest_Trajectory, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_BeginPosition, m_EndPosition, m_Sprite, m_Points)

  engine::Ref<engine::GameObject> m_BeginPosition;
  engine::Ref<engine::GameObject> m_EndPosition;
  engine::Ref<UISprite> m_Sprite;
  std::vector<engine::Ref<engine::GameObject>> m_Points;
  float m_Duration = 1.0f;
  float m_ScaleDuration = 0.2f;

  YarrowTest_Trajectory() = default;
  YarrowTest_Trajectory(const YarrowTest_Trajectory& other)
      : engine::Behaviour(other),
        m_BeginPosition(other.m_BeginPosition),
        m_EndPosition(other.m_EndPosition),
        m_Sprite(other.m_Sprite),
        m_Points(other.m_Points),
        m_Duration(other.m_Duration),
        m_ScaleDuration(other.m_ScaleDuration) {}

  void OnGUI() override;
  // The "Play Anim" button's flight.
  void PlayAnim();
};
