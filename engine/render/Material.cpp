/*
 * Holds a shader, an optional queue override and a flat list of named values, each a float, a
 * vector or a texture slot. Setters find or append an entry through Slot and may change the type
 * it holds; getters use Find and return a default when the name is missing or the type does not
 * fit. Assignment and changes of shader or queue notify RenderPipeline, while setting a property
 * does not.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderPipeline.h"

namespace engine {

Material::Material(Shader* shader)
    : Object(shader != nullptr ? shader->name() : std::string()), shader_(shader) {}

// The render walk keeps each renderer's queues: it reads them again after any material changed.
Material& Material::operator=(const Material& source) {
  Object::operator=(source);
  shader_ = source.shader_;
  renderQueue_ = source.renderQueue_;
  properties_ = source.properties_;
  RenderPipeline::SharedStateChanged();
  return *this;
}

void Material::set_shader(Shader* shader) {
  shader_ = shader;
  RenderPipeline::SharedStateChanged();
}

void Material::set_renderQueue(int queue) {
  // Every negative value becomes -1, the one mark for no override; 0 is a valid queue of its own.
  renderQueue_ = queue < -1 ? -1 : queue;
  RenderPipeline::SharedStateChanged();
}

int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  if (Shader* s = shader_.get()) return s->renderQueue();
  return Shader::kGeometryQueue;
}

// A linear search. The pointer is good only until properties_ next grows or is replaced.
const Material::Property* Material::Find(std::string_view name) const {
  for (const auto& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Adds a missing name as the float 0. The append may move the entries, so use the returned
// reference before the next call that can add one.
Material::Property& Material::Slot(std::string_view name) {
  for (auto& p : properties_) {
    if (p.name == name) return p;
  }
  properties_.push_back({std::string(name), 0.0f});
  return properties_.back();
}

Material::TextureSlot& Material::TextureAt(std::string_view name) {
  Property& p = Slot(name);
  // An existing slot is kept, so texture, offset and scale can be set in any order. A float or
  // vector under this name is discarded for a slot with no texture.
  if (!std::holds_alternative<TextureSlot>(p.value)) p.value = TextureSlot{};
  return std::get<TextureSlot>(p.value);
}

void Material::SetFloat(std::string_view name, float value) {
  Slot(name).value = value;
}

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  if (p == nullptr) return 0.0f;
  if (const float* f = std::get_if<float>(&p->value)) return *f;
  // A vector read as a float gives its x.
  if (const Vector4* v = std::get_if<Vector4>(&p->value)) return v->x;
  return 0.0f;
}

void Material::SetColor(std::string_view name, const Color& value) {
  Slot(name).value = static_cast<Vector4>(value);
}

Color Material::GetColor(std::string_view name) const {
  return Color::FromVector(GetVector(name));
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  Slot(name).value = value;
}

Vector4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  if (p == nullptr) return {};
  if (const Vector4* v = std::get_if<Vector4>(&p->value)) return *v;
  // A float read as a vector fills all four components: 0.5 reads as (0.5, 0.5, 0.5, 0.5).
  if (const float* f = std::get_if<float>(&p->value)) return {*f, *f, *f, *f};
  return {};
}

void Material::SetTexture(std::string_view name, Texture* texture) {
  TextureAt(name).texture = texture;
}

Texture* Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  if (p == nullptr) return nullptr;
  const auto* slot = std::get_if<TextureSlot>(&p->value);
  return slot != nullptr ? slot->texture.get() : nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  TextureAt(name).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Property* p = Find(name);
  const auto* slot = p != nullptr ? std::get_if<TextureSlot>(&p->value) : nullptr;
  return slot != nullptr ? slot->offset : Vector2::zero;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  TextureAt(name).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Property* p = Find(name);
  const auto* slot = p != nullptr ? std::get_if<TextureSlot>(&p->value) : nullptr;
  return slot != nullptr ? slot->scale : Vector2::one;
}

bool Material::HasProperty(std::string_view name) const {
  // Also true when only an offset or scale was set, because TextureAt creates the entry.
  return Find(name) != nullptr;
}

}  // namespace engine
