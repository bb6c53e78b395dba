#pragma once
// FadeMaterial: fades the colour of a material; from a transition element, the renderer's own
// material instance on the subject.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "framework/media/widgets/JQValueAnimation.h"

class FadeMaterial : public JQValueAnimation<engine::Color> {
 public:
  FadeMaterial() : JQValueAnimation(ANIM_TYPE::FadeMaterial) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::Material& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current value.
  void Start(engine::Material& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeMaterial* Do(engine::Material& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeMaterial* Do(engine::Material& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
                  float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return mat.get(); }

  engine::Ref<engine::Material> mat;

 protected:
  bool HasTarget() const override { return static_cast<bool>(mat); }
  engine::Color Read() const override { return mat->color(); }
  void Write(const engine::Color& value) override { mat->set_color(value); }
};
