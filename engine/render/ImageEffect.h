#pragma once
// engine::ImageEffect: a component on a camera's object that processes the camera's finished image.
// The enabled effects of a camera run in component order, each from a source to a destination;
// the last one writes to the camera's target (null: the screen). The textures in between are
// temporaries of the camera's pixel size.
#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class ImageEffect : public Behaviour {
  ENGINE_COMPONENT(ImageEffect, Behaviour)

 public:
  virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

 protected:
  ImageEffect() = default;
  ImageEffect(const ImageEffect&) = default;
};

}  // namespace engine
