#pragma once
// FadeMaterial: fades the colour of a material; from a transition element, the renderer's own
// material instance on the subject.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "framework/media/widgets/JQColorAnimation.h"

class FadeMaterial : public JQColorAnimation<FadeMaterial, JQAnimation::ANIM_TYPE::FadeMaterial,
                                             engine::Material> {
 public:
  engine::Ref<engine::Material> mat;

 private:
  friend JQColorAnimation;
  engine::Ref<engine::Material>& Target() { return mat; }
  const engine::Ref<engine::Material>& Target() const { return mat; }
  static engine::Material* Find(engine::GameObject& subject);
};
