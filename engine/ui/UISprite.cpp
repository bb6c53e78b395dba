/*
 * Shows one named record of an atlas and derives the widget's content, pixel-perfect size and
 * minimum size from it. These all read the record through GetAtlasSprite, which caches the
 * look-up, while the setters decide how much the panel must redo. A custom shader group can
 * replace the material, but the texture still comes from the atlas.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

void UISprite::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "atlas", atlas_);
}

void UISprite::set_atlas(UIAtlas* value) {
  if (atlas_ == value) return;
  atlas_ = value;
  MarkAsChanged();
}

void UISprite::set_spriteName(std::string_view value) {
  // The hook runs before the equality test, so the replacement's name is what gets compared and
  // stored. Only that name is kept: the record is looked up again in this sprite's atlas.
  if (setSpriteHook) {
    if (const UISpriteData* replacement = setSpriteHook(*this, value)) value = replacement->name;
  }
  if (value == spriteName_) return;
  // Must be read before the name changes, as GetAtlasSprite answers for the current name.
  const bool had = GetAtlasSprite() != nullptr;
  spriteName_.assign(value);
  // The name is not among the values GetAtlasSprite compares, so a new name has to drop the cached
  // record here.
  cachedAtlas_ = nullptr;
  // Another sprite of the same atlas draws with the same material: only the quad changes, and the
  // panel need not look again at whether and with what the widget draws.
  if (had && GetAtlasSprite() != nullptr) {
    MarkRedraw();
  } else {
    MarkAsChanged();
  }
}

const UISpriteData* UISprite::GetAtlasSprite() const {
  UIAtlas* atlas = atlas_.get();
  if (atlas == nullptr) return nullptr;
  // Panels ask every frame whether a changed sprite still draws: the look-up by name is kept until
  // the name, the atlas or any atlas's sprites change (or an object is destroyed).
  if (cachedAtlas_ != atlas || cachedSources_ != UIDrawSources::generation() ||
      cachedDestructions_ != engine::Object::referencedDestructions()) {
    cachedAtlas_ = atlas;
    cachedSources_ = UIDrawSources::generation();
    cachedDestructions_ = engine::Object::referencedDestructions();
    // A null result is cached as well, so a missing name is not searched for again on each call.
    cachedSprite_ = atlas->GetSprite(spriteName_);
  }
  return cachedSprite_;
}

bool UISprite::ContainSprite(std::string_view name) const {
  return atlas_ && atlas_->GetSprite(name) != nullptr;
}

void UISprite::MakePixelPerfect() {
  const UISpriteData* s = GetAtlasSprite();
  if (s == nullptr) return;
  // A bordered sprite of another type, such as Sliced, keeps the dimensions it has.
  if (type() == Type::Simple || type() == Type::Filled || !s->hasBorder()) {
    SetDimensions(s->width + s->paddingLeft + s->paddingRight,
                  s->height + s->paddingTop + s->paddingBottom);
  }
}

int UISprite::minWidth() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s != nullptr && (type() == Type::Sliced || type() == Type::Advanced)) {
    // Keeps the widget from getting narrower than its fixed edges: borders of 10 and 10 without
    // padding give at least 20, or the base minimum if that is larger.
    return std::max(UIWidget::minWidth(),
                    s->borderLeft + s->borderRight + s->paddingLeft + s->paddingRight);
  }
  return UIWidget::minWidth();
}

int UISprite::minHeight() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s != nullptr && (type() == Type::Sliced || type() == Type::Advanced)) {
    return std::max(UIWidget::minHeight(),
                    s->borderTop + s->borderBottom + s->paddingTop + s->paddingBottom);
  }
  return UIWidget::minHeight();
}

engine::Material* UISprite::material() const {
  // The custom group's material wins while there is one; otherwise the atlas's is used.
  if (engine::Material* custom = customShaders_.material()) return custom;
  return atlas_ ? atlas_->spriteMaterial() : nullptr;
}

engine::Texture* UISprite::mainTexture() const {
  return atlas_ ? atlas_->texture() : nullptr;
}

bool UISprite::SetCustomShader(int groupID, std::string_view shaderName,
                               YarrowShader::RenderCallback callback, bool keepPrev) {
  return customShaders_.Set(*this, atlas_.get(), atlas_ ? atlas_->spriteMaterial() : nullptr,
                            groupID, shaderName, std::move(callback), keepPrev);
}

bool UISprite::UnsetCustomShader(int groupID) {
  return customShaders_.Unset(*this, atlas_.get(), atlas_ ? atlas_->spriteMaterial() : nullptr,
                              groupID);
}
