#pragma once
// QVRFontAsset: the maker of UI fonts from Font bundles. A font travels in a bundle as a template
// whose root carries a UIFontComponent; MakeFont makes a copy of it in the scene (named as the
// template) and answers the copy's font.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIFont.h"
#include "startup/QVRAssetBase.h"

// The font of a font template.
class UIFontComponent : public engine::Behaviour {
  ENGINE_COMPONENT(UIFontComponent, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(font)

  engine::Ref<UIFont> font;
};

class QVRFontAsset : public QVRAssetBase {
 public:
  static constexpr std::string_view ASSET_PATH_ROOT = "Assets/Atlas/FONT";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Font; }

  // "Assets/Atlas/FONT/{name}" with the template extension; null without bundle or template.
  // `copy`, when given, is set to the copy in the scene that holds the font.
  UIFont* MakeFont(std::string_view name, engine::GameObject** copy = nullptr);
};
