#pragma once
// engine::Material: a shader with named property values. A copy (Material(const Material&)) has
// the same shader, render queue and values and is a new object.
//
// Properties are looked up by name. Ints are kept as floats (GetInt truncates).
// A property the material does not set reads 0, a clear colour, a zero vector or no texture; the
// tiling of a texture property reads offset (0, 0) and scale (1, 1). "_MainTex" and "_Color" are
// the main texture and colour.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
 public:
  explicit Material(Shader* shader);
  Material(const Material& source) = default;
  Material& operator=(const Material& source);

  Shader* shader() const { return shader_.get(); }
  void set_shader(Shader* shader);

  // The material's own queue when set (>= 0), else its shader's, else the geometry queue.
  int renderQueue() const;
  // -1 returns to the shader's queue.
  void set_renderQueue(int queue);
  int rawRenderQueue() const { return renderQueue_; }

  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& value) { SetColor("_Color", value); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 value) { SetTextureOffset("_MainTex", value); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(Vector2 value) { SetTextureScale("_MainTex", value); }

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;
  // Whether the material sets the property.
  bool HasProperty(std::string_view name) const;

  // Takes every property value of the other material; shader and queue stay.
  void CopyPropertiesFromMaterial(const Material& other) { properties_ = other.properties_; }

 private:
  struct TextureSlot {
    Ref<Texture> texture;
    Vector2 offset;
    Vector2 scale = Vector2::one;
  };
  struct Property {
    std::string name;
    std::variant<float, Vector4, TextureSlot> value;
  };
  const Property* Find(std::string_view name) const;
  Property& Slot(std::string_view name);
  TextureSlot& TextureAt(std::string_view name);

  Ref<Shader> shader_;
  int renderQueue_ = -1;
  std::vector<Property> properties_;
};

}  // namespace engine
