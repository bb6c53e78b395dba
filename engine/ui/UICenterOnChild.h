#pragma once
// UICenterOnChild: on the content under a scroll view (a grid), springs the view so that the child
// nearest the middle of the visible area lands in the middle. The scroll view asks it to re-centre
// when a press ends.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIScrollView;

class UICenterOnChild : public engine::Behaviour {
  ENGINE_COMPONENT(UICenterOnChild, engine::Behaviour)

 public:
  float springStrength = 8.0f;
  std::function<void()> onFinished;
  std::function<void(engine::GameObject*)> onCenter;

  engine::GameObject* centeredObject() const { return centered_.get(); }
  // Centres on the active child nearest the middle of the view.
  void Recenter();
  // Centres on that object (a child of the content).
  void CenterOn(engine::Transform& target);

 private:
  UIScrollView* ScrollView() const;
  engine::Ref<engine::GameObject> centered_;
};
