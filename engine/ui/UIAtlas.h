#pragma once
// UIAtlas: a texture of many sprites and the material they draw with. A replacement stands in for
// the atlas entirely (every read goes through the chain; a chain that would loop is refused).
//
// An atlas may ship its texture as PNG or JPEG bytes (bytes_image_asset) that become a texture only
// while someone uses it: InitAtlasBytesImage makes it (or counts one more user) on the last atlas
// of the replacement chain and sets it as the material's main texture, UnInitAtlasBytesImage lets
// one user go and destroys it with the last. A texture made by a preload ignores ordinary makes and
// releases; only releases marked preload free it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIRender.h"

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool hasBorder() const {
    return borderLeft != 0 || borderRight != 0 || borderTop != 0 || borderBottom != 0;
  }
};

class UIAtlas : public engine::Object {
 public:
  explicit UIAtlas(std::string name) : Object(std::move(name)) {}

  engine::Material* spriteMaterial() const;
  void set_spriteMaterial(engine::Material* material);
  engine::Texture* texture() const;
  float pixelSize() const;
  void set_pixelSize(float value) { pixelSize_ = value; }

  const std::vector<UISpriteData>& spriteList() const;
  void AddSprite(UISpriteData sprite) {
    sprites_.push_back(std::move(sprite));
    UIDrawSources::Changed();
  }
  // The sprite of that name, or none.
  const UISpriteData* GetSprite(std::string_view name) const;
  // Names of the sprites whose name contains the match text (all for an empty match), in order.
  std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;

  UIAtlas* replacement() const { return replacement_.get(); }
  void set_replacement(UIAtlas* value);

  // ---- the atlas texture from bytes ----
  engine::Ref<engine::TextAsset> bytes_image_asset;
  bool InitAtlasBytesImage(bool preload = false);
  void UnInitAtlasBytesImage(bool preload = false);
  int mBytesImageReferenceCount = 0;
  std::unique_ptr<engine::Texture2D> mBytesImageTexture;
  bool mIsBytesImagePreloaded = false;

 private:
  const UIAtlas* Final() const;
  UIAtlas* Final() { return const_cast<UIAtlas*>(static_cast<const UIAtlas*>(this)->Final()); }

  engine::Ref<UIAtlas> replacement_;
  engine::Ref<engine::Material> material_;
  std::vector<UISpriteData> sprites_;
  // A name's first eight bytes, and its last seven with its length: the whole name when it is
  // at most fifteen bytes long.
  struct NameTag {
    uint64_t head = 0, tail = 0;
    bool operator==(const NameTag&) const = default;
  };
  static constexpr size_t kTaggedWhole = 15;
  static NameTag TagOf(std::string_view name);
  mutable std::vector<NameTag> nameTags_;  // GetSprite's tags, one a sprite of sprites_
  float pixelSize_ = 1.0f;
};
