#pragma once
// engine::CommandBuffer: a recorded list of render commands that a camera runs at a point of its
// rendering (Camera::AddCommandBuffer). Recording does nothing else; the render backend carries the
// commands out when the camera runs the buffer. Temporary targets are named by property ids
// (Shader::PropertyToID).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BuiltinRenderTextureType : int { None = 0, CurrentActive = 1, CameraTarget = 2 };

// A render target: a built-in one, a temporary by property id, or a texture.
struct RenderTargetIdentifier {
  BuiltinRenderTextureType type = BuiltinRenderTextureType::None;
  int nameID = -1;
  Ref<Texture> texture;

  RenderTargetIdentifier() = default;
  RenderTargetIdentifier(BuiltinRenderTextureType builtin) : type(builtin) {}  // NOLINT
  RenderTargetIdentifier(int propertyId) : nameID(propertyId) {}               // NOLINT
  RenderTargetIdentifier(Texture* target) : texture(target) {}                 // NOLINT

  friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
    return a.type == b.type && a.nameID == b.nameID && a.texture == b.texture;
  }
};

class CommandBuffer final : public Object {
 public:
  enum class Kind {
    GetTemporaryRT,
    ReleaseTemporaryRT,
    Blit,
    SetRenderTarget,
    ClearRenderTarget,
    SetGlobalFloat,
    SetGlobalVector,
    SetGlobalTexture,
  };
  struct Command {
    Kind kind = Kind::Blit;
    int nameID = -1;  // GetTemporaryRT, ReleaseTemporaryRT; Set...: property id
    int width = 0, height = 0, depth = 0;
    FilterMode filter = FilterMode::Point;
    RenderTargetIdentifier source;  // Blit, SetGlobalTexture
    RenderTargetIdentifier target;  // Blit, SetRenderTarget
    Ref<Material> material;         // Blit
    int pass = -1;                  // Blit
    Vector4 vector;                 // SetGlobalVector, ClearRenderTarget (colour)
    float value = 0.0f;             // SetGlobalFloat
    bool clearDepth = false, clearColor = false;
  };

  CommandBuffer() = default;

  // Negative sizes are fractions of the camera's pixel size: -1 full, -2 half, and so on.
  void GetTemporaryRT(int nameID, int width, int height, int depthBuffer = 0,
                      FilterMode filter = FilterMode::Point);
  void ReleaseTemporaryRT(int nameID);
  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
            Material* material = nullptr, int pass = -1);
  void SetRenderTarget(const RenderTargetIdentifier& target);
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background);
  void SetGlobalFloat(std::string_view name, float value);
  void SetGlobalVector(std::string_view name, const Vector4& value);
  void SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& texture);
  void Clear() { commands_.clear(); }

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace engine
