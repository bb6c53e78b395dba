#pragma once
// QVRAtlasAsset: the maker of UI atlases from Atlas bundles. An atlas travels in a bundle as a
// template whose root carries a UIAtlasComponent; MakeAtlas answers that atlas without making a
// copy.
//
// The content's atlases travel as entries of the kind "atlas": an XML description
//
//   <Atlas PixelSize="1">
//     <Sprite Name="icon_rewardtype_Gold" X="0" Y="0" Width="64" Height="64"/>
//   </Atlas>
//
// (optional BorderLeft/Right/Top/Bottom and PaddingLeft/Right/Top/Bottom per sprite). Loading
// such an entry registers the template "Atlas/<bundle>/<entry>" holding the atlas, named after the
// entry's file name without folders and extension.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "startup/QVRAssetBase.h"

// The atlas of an atlas template.
class UIAtlasComponent : public engine::Behaviour {
  ENGINE_COMPONENT(UIAtlasComponent, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(atlas)

  engine::Ref<UIAtlas> atlas;
};

class QVRAtlasAsset : public QVRAssetBase {
 public:
  static constexpr std::string_view kBundleKind = "atlas";
  // Fills the atlas with the description's sprites; false with the reason (nothing added) for a
  // document that is no description, a sprite without name, a name given twice, a negative place
  // or border, a size outside 1 to 8192, or more than 4096 sprites.
  static bool ReadAtlas(std::string_view document, UIAtlas& atlas, std::string& error);
  // Lets bundles carry "atlas" entries (a later call changes nothing).
  static void RegisterAtlasKind();

  static constexpr std::string_view ASSET_PATH_ROOT = "Assets/Atlas/SKIN";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Atlas; }

  // The atlas of the template at path in the bundle of name; null without bundle or template.
  UIAtlas* MakeAtlas(std::string_view name, std::string_view path);
  // The template "Assets/Atlas/SKIN/{name}/0/{name}" with the template extension.
  UIAtlas* MakeAtlas(std::string_view name);
  // Unloads the bundle of the name, keeping what was made from it (the manager keeps its entry).
  void Unload(std::string_view name);
};
