#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

const UIAtlas* UIAtlas::Final() const {
  const UIAtlas* a = this;
  for (int guard = 0; guard < 16 && a->replacement_; ++guard) a = a->replacement_.get();
  return a;
}

engine::Material* UIAtlas::spriteMaterial() const {
  return Final()->material_.get();
}

void UIAtlas::set_spriteMaterial(engine::Material* material) {
  material_ = material;
  UIDrawSources::Changed();
}

engine::Texture* UIAtlas::texture() const {
  engine::Material* m = spriteMaterial();
  return m != nullptr ? m->mainTexture() : nullptr;
}

float UIAtlas::pixelSize() const {
  return Final()->pixelSize_;
}

const std::vector<UISpriteData>& UIAtlas::spriteList() const {
  return Final()->sprites_;
}

// Names of an atlas mostly share their start and differ at their end (numbered icons), and the
// tags of all sprites lie together, so a look-up reads them rather than every sprite's name. Made
// in registers: bytes stored one by one and read back as one word would wait for the stores.
UIAtlas::NameTag UIAtlas::TagOf(std::string_view name) {
  const size_t n = name.size();
  NameTag tag;
  if (n >= 8) {
    std::memcpy(&tag.head, name.data(), 8);
    std::memcpy(&tag.tail, name.data() + n - 8, 8);
    // The last seven bytes, the word's top byte left for the length.
    tag.tail = std::endian::native == std::endian::little ? tag.tail >> 8
                                                          : tag.tail & 0x00FFFFFFFFFFFFFFull;
  } else {
    for (size_t i = 0; i < n; ++i)
      tag.head |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    tag.tail = tag.head;
  }
  tag.tail |= static_cast<uint64_t>(std::min<size_t>(n, 255)) << 56;
  return tag;
}

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  const UIAtlas& atlas = *Final();
  const std::vector<UISpriteData>& sprites = atlas.sprites_;
  // Sprites are only ever added: the tags of the new ones are made as they are first looked in.
  std::vector<NameTag>& tags = atlas.nameTags_;
  while (tags.size() < sprites.size()) tags.push_back(TagOf(sprites[tags.size()].name));
  const NameTag tag = TagOf(name);
  const bool whole = name.size() <= kTaggedWhole;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == tag && (whole || sprites[i].name == name)) return &sprites[i];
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
  UIDrawSources::Changed();
}

bool UIAtlas::InitAtlasBytesImage(bool preload) {
  UIAtlas* atlas = Final();
  if (!preload && atlas->mIsBytesImagePreloaded) return false;
  if (!atlas->bytes_image_asset || !atlas->material_) return false;
  if (atlas->mBytesImageTexture) {
    ++atlas->mBytesImageReferenceCount;
    return true;
  }
  auto texture = std::make_unique<engine::Texture2D>(4, 4, engine::TextureFormat::ARGB32, false);
  if (!texture->LoadImage(atlas->bytes_image_asset->bytes())) {
    engine::Log::Warning("- Init AtlasBytesImage: Load texture 2D from bytes failed!");
    return false;
  }
  // Only the call that makes the texture marks it preloaded, so that a failed preload or one that
  // joins an ordinary user does not lock the atlas against ordinary use.
  atlas->mIsBytesImagePreloaded = preload;
  atlas->mBytesImageReferenceCount = 1;
  atlas->mBytesImageTexture = std::move(texture);
  atlas->material_->set_mainTexture(atlas->mBytesImageTexture.get());
  UIDrawSources::Changed();
  return true;
}

void UIAtlas::UnInitAtlasBytesImage(bool preload) {
  UIAtlas* atlas = Final();
  if (!preload && atlas->mIsBytesImagePreloaded) return;
  if (!atlas->mBytesImageTexture) return;
  if (--atlas->mBytesImageReferenceCount > 0) return;
  if (atlas->material_) atlas->material_->set_mainTexture(nullptr);
  atlas->mBytesImageTexture.reset();
  atlas->mIsBytesImagePreloaded = false;
  UIDrawSources::Changed();
}
