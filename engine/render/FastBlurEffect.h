#pragma once
// engine::FastBlurEffect: the standard blur image effect on a camera. Each frame while enabled it
// shrinks the camera's image by 2^downsample, blurs it blurIterations times (a vertical and a
// horizontal pass each, spread by blurSize) and writes the result to the destination. Without a
// shader it copies the image unchanged. The fields are taken as set, without clamping.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

class FastBlurEffect final : public ImageEffect {
  ENGINE_COMPONENT(FastBlurEffect, ImageEffect)

 public:
  FastBlurEffect() = default;
  FastBlurEffect(const FastBlurEffect& other);

  int downsample = 1;
  float blurSize = 3.0f;
  int blurIterations = 2;

  Shader* blurShader() const { return shader_.get(); }
  void set_blurShader(Shader* shader) { shader_ = shader; }

  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

 private:
  Ref<Shader> shader_;
  std::unique_ptr<Material> material_;
};

}  // namespace engine
