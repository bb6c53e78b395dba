/*
 * When recording, each camera start, draw, command buffer and blit appends one Event to the frame
 * log in call order; otherwise these calls return at once. BeginCamera stores the camera's name
 * and later events carry it until EndCamera clears it, so a blit made outside a camera is logged
 * with an empty camera name.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderBackend::BeginCamera(const Camera& camera, RenderTexture* /*target*/) {
  if (!record_) return;
  camera_ = camera.gameObject().name();
  frame_.push_back({Event::Kind::Camera, camera_, {}, {}, 0});
}

void NullRenderBackend::Draw(const DrawItem& item) {
  if (!record_) return;
  // A draw without a material is still logged, with an empty material name.
  frame_.push_back({Event::Kind::Draw, camera_, item.renderer->gameObject().name(),
                    item.material != nullptr ? item.material->name() : std::string(),
                    item.renderQueue});
}

void NullRenderBackend::Execute(const CommandBuffer& buffer, const Camera& /*camera*/,
                                CameraEvent /*event*/) {
  if (!record_) return;
  frame_.push_back({Event::Kind::CommandBuffer, camera_, buffer.name(), {}, 0});
}

void NullRenderBackend::Blit(const Texture* /*source*/, RenderTexture* /*destination*/,
                             const Material* material, int /*pass*/) {
  if (!record_) return;
  frame_.push_back(
      {Event::Kind::Blit, camera_, {}, material != nullptr ? material->name() : std::string(), 0});
}

// Returns copies, so the result outlasts the next BeginFrame, which empties the log.
std::vector<NullRenderBackend::Event> NullRenderBackend::draws() const {
  std::vector<Event> out;
  for (const auto& e : frame_) {
    if (e.kind == Event::Kind::Draw) out.push_back(e);
  }
  return out;
}

}  // namespace engine
