#pragma once
// WQ_CameraEffect: redirects the camera on its object into a small offscreen texture for a blur.
// Blur only prepares the blur material and the target; nothing is drawn back, and the temporary
// texture stays lent out.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

class WQ_CameraEffect : public engine::Behaviour {
  ENGINE_COMPONENT(WQ_CameraEffect, engine::Behaviour)

  WQ_CameraEffect() = default;
  WQ_CameraEffect(const WQ_CameraEffect& other) : engine::Behaviour(other) {}

  void Blur();

  engine::Material* BlurMaterial() const { return mBlurMaterial.get(); }
  engine::RenderTexture* RenderTarget() const { return mRenderTexture.get(); }

 private:
  std::unique_ptr<engine::Material> mBlurMaterial;
  engine::Ref<engine::RenderTexture> mRenderTexture;
  engine::Ref<engine::Camera> mThisCamera;
  bool mCameraLooked = false;
};
