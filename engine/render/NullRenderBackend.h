#pragma once
// engine::NullRenderBackend: draws nothing. Made with record, it keeps a log of the last frame's
// work (cameras, draws, command buffers, blits, in order) for tests and tools that check what
// would be drawn.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public IRenderBackend {
 public:
  struct Event {
    enum class Kind { Camera, Draw, CommandBuffer, Blit } kind;
    std::string camera;    // the camera's object name
    std::string object;    // Draw: the renderer's object; CommandBuffer: the buffer's name
    std::string material;  // Draw, Blit: the material's name
    int renderQueue = 0;   // Draw
  };

  explicit NullRenderBackend(bool record = false) : record_(record) {}

  void BeginFrame() override { frame_.clear(); }
  void BeginCamera(const Camera& camera, RenderTexture* target) override;
  void Draw(const DrawItem& item) override;
  void Execute(const CommandBuffer& buffer, const Camera& camera, CameraEvent event) override;
  void Blit(const Texture* source, RenderTexture* destination, const Material* material,
            int pass) override;
  void EndCamera(const Camera&) override { camera_.clear(); }

  const std::vector<Event>& lastFrame() const { return frame_; }
  // Draw events of the last frame only.
  std::vector<Event> draws() const;

 private:
  bool record_;
  std::vector<Event> frame_;
  std::string camera_;
};

}  // namespace engine
