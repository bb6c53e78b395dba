/*
 * Blurs by a chain of blits through temporary textures: pass 0 shrinks the source, passes 1 and 2
 * alternate for each iteration, and a last plain blit writes the destination. At any time current
 * is the one temporary that holds the newest result.
 */
#include "engine/render/FastBlurEffect.h"

#include <algorithm>

#include "engine/render/RenderPipeline.h"

namespace engine {

// material_ is left out because a unique_ptr cannot be copied; the copy builds its own on its
// first render.
FastBlurEffect::FastBlurEffect(const FastBlurEffect& other)
    : ImageEffect(other),
      downsample(other.downsample),
      blurSize(other.blurSize),
      blurIterations(other.blurIterations),
      shader_(other.shader_) {}

void FastBlurEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  Shader* shader = shader_.get();
  if (shader == nullptr) {
    RenderPipeline::Blit(&source, destination);
    return;
  }
  if (material_ == nullptr || material_->shader() != shader)
    material_ = std::make_unique<Material>(shader);

  const int shift = std::clamp(downsample, 0, 8);
  // A downsample of 1 and a blurSize of 3 give 3 / 2 = 1.5, and the two iterations below then use
  // 1.5 and 2.5.
  const float spread = blurSize / static_cast<float>(1 << shift);
  material_->SetVector("_Parameter", {spread, -spread, 0.0f, 0.0f});
  RenderTexture* current = RenderTexture::GetTemporary(std::max(source.width() >> shift, 1),
                                                       std::max(source.height() >> shift, 1));
  RenderPipeline::Blit(&source, current, material_.get(), 0);
  for (int i = 0; i < blurIterations; ++i) {
    const float step = spread + static_cast<float>(i);
    material_->SetVector("_Parameter", {step, -step, 0.0f, 0.0f});
    for (int pass = 1; pass <= 2; ++pass) {
      RenderTexture* next = RenderTexture::GetTemporary(current->width(), current->height());
      RenderPipeline::Blit(current, next, material_.get(), pass);
      // Released only after the blit has read it.
      RenderTexture::ReleaseTemporary(current);
      current = next;
    }
  }
  RenderPipeline::Blit(current, destination);
  RenderTexture::ReleaseTemporary(current);
}

}  // namespace engine
