/*
 * Points the camera on its own object at a temporary 128x128 texture and prepares a blur material,
 * which is dropped when the shader is missing or unsupported.
 */
#include "framework/media/image/WQ_CameraEffect.h"

#include "engine/render/Shader.h"
#include "engine/ui/YarrowShader.h"

void WQ_CameraEffect::Blur() {
  engine::Shader* shader = YarrowShader::FindShader("Hidden/FastBlur");
  const bool supported = shader != nullptr && shader->isSupported();
  if (!(mBlurMaterial && mBlurMaterial->shader() == shader && supported)) {
    mBlurMaterial = supported ? std::make_unique<engine::Material>(shader) : nullptr;
  }
  mRenderTexture = engine::RenderTexture::GetTemporary(128, 128);
  // The camera is looked up on the first call only.
  if (!mCameraLooked) {
    mThisCamera = GetComponent<engine::Camera>();
    mCameraLooked = true;
  }
  if (mThisCamera) mThisCamera->set_targetTexture(mRenderTexture.get());
}
