#pragma once
// UISprite: a sprite of an atlas, drawn with the atlas's material (or the material of its custom
// shader group).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/YarrowShader.h"

class UISprite : public UIBasicSprite {
  ENGINE_COMPONENT(UISprite, UIBasicSprite)

 public:
  // Runs when the sprite name is set; a record it returns is shown instead of the named sprite.
  using SetSpriteHook = std::function<const UISpriteData*(UISprite& sprite, std::string_view name)>;

  UISprite() = default;
  UISprite(const UISprite& other) = default;

  UIAtlas* atlas() const { return atlas_.get(); }
  void set_atlas(UIAtlas* value);
  const std::string& spriteName() const { return spriteName_; }
  void set_spriteName(std::string_view value);
  SetSpriteHook setSpriteHook;

  // The atlas's record of the current sprite, or none.
  const UISpriteData* GetAtlasSprite() const;
  // False without an atlas; else whether the atlas has a sprite of that name.
  bool ContainSprite(std::string_view name) const;
  // The widget takes the sprite's size.
  void MakePixelPerfect();

  int minWidth() const override;
  int minHeight() const override;
  engine::Material* material() const override;
  engine::Texture* mainTexture() const override;
  bool hasContent() const override { return GetAtlasSprite() != nullptr; }
  const engine::Material* drawSource() const override {
    return atlas_ ? atlas_->spriteMaterial() : nullptr;
  }

  // ---- custom shader groups (see UIWidget::CustomShaderGroups) ----
  bool SetCustomShader(int groupID, std::string_view shaderName,
                       YarrowShader::RenderCallback callback, bool keepPrev);
  bool UnsetCustomShader(int groupID);
  int customShaderGroupID() const { return customShaders_.groupID(); }  // -1: none
  engine::Shader* customShader() const { return customShaders_.shader(); }
  const std::vector<YarrowShader::KeepingShader>& keepingShaderList() const {
    return customShaders_.kept();
  }

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 private:
  engine::Ref<UIAtlas> atlas_;
  std::string spriteName_;
  // The last look-up of the sprite by name (see GetAtlasSprite).
  mutable const UIAtlas* cachedAtlas_ = nullptr;
  mutable const UISpriteData* cachedSprite_ = nullptr;
  mutable uint64_t cachedSources_ = 0;
  mutable uint64_t cachedDestructions_ = 0;
  CustomShaderGroups customShaders_;
};
