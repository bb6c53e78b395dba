#pragma once
// The toolkit's seam to the renderer: widgets and draw calls name the material, texture and shader
// they draw with, but never look inside them. The render library defines these types.
namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine
