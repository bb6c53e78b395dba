#include "engine/ui/UIAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

const UIAtlas* UIAtlas::Final() const {
  const UIAtlas* a = this;
  for (int guard = 0; guard < 16 && a->replacement_; ++guard) a = a->replacement_.get();
  return a;
}

engine::Material* UIAtlas::spriteMaterial() const { return Final()->material_.get(); }

void UIAtlas::set_spriteMaterial(engine::Material* material) { material_ = material; }

engine::Texture* UIAtlas::texture() const {
  engine::Material* m = spriteMaterial();
  return m != nullptr ? m->mainTexture() : nullptr;
}

float UIAtlas::pixelSize() const { return Final()->pixelSize_; }

const std::vector<UISpriteData>& UIAtlas::spriteList() const { return Final()->sprites_; }

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const UISpriteData& s : spriteList()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites(std::string_view match) const {
  std::vector<std::string> names;
  for (const UISpriteData& s : spriteList()) {
    if (match.empty() || s.name.find(match) != std::string::npos) names.push_back(s.name);
  }
  return names;
}

void UIAtlas::set_replacement(UIAtlas* value) {
  for (const UIAtlas* a = value; a != nullptr; a = a->replacement_.get()) {
    if (a == this) {
      engine::Log::Error("An atlas cannot stand in for itself through its replacements: " + name());
      return;
    }
  }
  replacement_ = value;
}
