#pragma once
// The toolkit's seam to the renderer: widgets and draw calls name the material, texture and shader
// they draw with, but never look inside them. The render library defines these types.
#include <cstdint>

namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine

// Atlases and fonts report here when what their widgets draw with may have changed (material,
// replacement, sprites): panels look at their widgets' drawing state again after any report.
class UIDrawSources {
 public:
  static void Changed() { ++generation_; }
  static uint64_t generation() { return generation_; }

 private:
  static inline uint64_t generation_ = 0;
};
