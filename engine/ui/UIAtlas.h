#pragma once
// UIAtlas: a texture of many sprites and the material they draw with. A replacement stands in for
// the atlas entirely (every read goes through the chain; a chain that would loop is refused).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRender.h"

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool hasBorder() const { return borderLeft != 0 || borderRight != 0 || borderTop != 0 || borderBottom != 0; }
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
  void AddSprite(UISpriteData sprite) { sprites_.push_back(std::move(sprite)); }
  // The sprite of that name, or none.
  const UISpriteData* GetSprite(std::string_view name) const;
  // Names of the sprites whose name contains the match text (all for an empty match), in order.
  std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;

  UIAtlas* replacement() const { return replacement_.get(); }
  void set_replacement(UIAtlas* value);

 private:
  const UIAtlas* Final() const;

  engine::Ref<UIAtlas> replacement_;
  engine::Ref<engine::Material> material_;
  std::vector<UISpriteData> sprites_;
  float pixelSize_ = 1.0f;
};
