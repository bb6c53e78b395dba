#pragma once
// The camera test scenes' scripts.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// YarrowTest_Camera and YarrowTest_CameraSmoothMove: the camera mover follows a target; in the
// smooth-move scene a click on the background moves the target to the touched point.
class WQ_CameraMove;
class YarrowTest_Camera : public engine::Behaviour {
  ENGINE_COMPONENT(YarrowTest_Camera, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_TargetTransform, m_CameraMover)
  engine::Ref<engine::GameObject> m_TargetTransform;
  engine::Ref<WQ_CameraMove> m_CameraMover;
  YarrowTest_Camera() = default;
  YarrowTest_Camera(const YarrowTest_Camera& other)
      : engine::Behaviour(other),
        m_TargetTransform(other.m_TargetTransform),
        m_CameraMover(other.m_CameraMover) {}

 protected:
  void Start() override;
};

class YarrowTest_CameraSmoothMove : public engine::Behaviour {
  ENGINE_COMPONENT(YarrowTest_CameraSmoothMove, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_CameraMover, m_TargetTransform)
  ENGINE_METHODS(OnBackgrounClicked)
  engine::Ref<WQ_CameraMove> m_CameraMover;
  engine::Ref<engine::GameObject> m_TargetTransform;
  YarrowTest_CameraSmoothMove() = default;
  YarrowTest_CameraSmoothMove(const YarrowTest_CameraSmoothMove& other)
      : engine::Behaviour(other),
        m_CameraMover(other.m_CameraMover),
        m_TargetTransform(other.m_TargetTransform) {}
  void OnBackgrounClicked();

 protected:
  void Start() override;
};
