/*
 * Each method fills a fresh Command with its kind and operands and appends it, so commands() lists
 * them in call order. Fields that a kind does not use keep the struct's defaults. Arguments are
 * stored as given, with no checks.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/Shader.h"

namespace engine {

void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depthBuffer,
                                   FilterMode filter) {
  Command c;
  c.kind = Kind::GetTemporaryRT;
  c.nameID = nameID;
  // Negative sizes are stored unresolved, since the camera's pixel size is not known while
  // recording.
  c.width = width;
  c.height = height;
  c.depth = depthBuffer;
  c.filter = filter;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
  Command c;
  c.kind = Kind::ReleaseTemporaryRT;
  c.nameID = nameID;
  commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source,
                         const RenderTargetIdentifier& destination, Material* material, int pass) {
  Command c;
  c.kind = Kind::Blit;
  c.source = source;
  c.target = destination;
  // The command refers to the material and takes no copy of its properties.
  c.material = material;
  c.pass = pass;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
  Command c;
  c.kind = Kind::SetRenderTarget;
  c.target = target;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
  Command c;
  c.kind = Kind::ClearRenderTarget;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  // The colour shares this field with SetGlobalVector; kind tells a reader of the command which of
  // the two it holds.
  c.vector = background;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalFloat(std::string_view name, float value) {
  Command c;
  c.kind = Kind::SetGlobalFloat;
  // Resolving the name now means the command need not keep the string_view, whose characters may
  // be gone when the buffer runs.
  c.nameID = Shader::PropertyToID(name);
  c.value = value;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalVector(std::string_view name, const Vector4& value) {
  Command c;
  c.kind = Kind::SetGlobalVector;
  c.nameID = Shader::PropertyToID(name);
  c.vector = value;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& texture) {
  Command c;
  c.kind = Kind::SetGlobalTexture;
  c.nameID = Shader::PropertyToID(name);
  c.source = texture;
  commands_.push_back(std::move(c));
}

}  // namespace engine
