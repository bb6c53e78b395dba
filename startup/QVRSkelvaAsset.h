#pragma once
// QVRSkelvaAsset: the maker of skeletal-animation objects from Skelva bundles: a copy of the
// template named by the name (with the template extension), under the parent, named as the
// animation. The first mesh renderer of the copy (itself or an active child) draws with the
// skeleton runtime's shader for the card and gem wizards and with "Custom/SpriteWithMask" for
// everything else.
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "startup/QVRAssetBase.h"

class QVRSkelvaAsset : public QVRAssetBase {
 public:
  static constexpr std::string_view MASKED_SPRITE_SHADER = "Custom/SpriteWithMask";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Skelva; }

  engine::GameObject* MakeSkelva(engine::Transform* parent, std::string_view name);
  engine::GameObject* MakeSkelvaFromBundle(engine::AssetBundle* bundle, engine::Transform* parent,
                                           std::string_view name);
};
