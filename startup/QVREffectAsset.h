#pragma once
// QVREffectAsset: the maker of particle effects from Effect bundles: a copy of the template named
// by the name (with the template extension) under the parent, its particle system given the
// bundle's texture atlas when the entry is optimised, and recoloured when the entry or the asset
// is marked HSV-red.
//
// HSV-red recolouring turns reds and yellows blue: a hue in 0..60 degrees moves by half a turn; a
// hue in 300..360 degrees moves to 240 degrees minus its distance from 360; other hues stay. The
// colour keeps saturation and value and becomes opaque. It applies to the emitters' colour keys
// (through the particle engine's port) and to the colours of the WhiteOut animations of the copy's
// JQAnimate components.
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "startup/QVRAssetBase.h"
#include "startup/QVRInfoAsset.h"

enum class eBUNDLE_EFFECT_KIND : int32_t { ui = 0, sc = 1, skill = 2 };

class QVREffectAsset : public QVRAssetBase {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
    // min and max divided by divisor when it is above 0.
    Range(float low, float high, float divisor);
    bool InRange(float value) const { return min <= value && value <= max; }
  };
  static const Range RedRangeH_1;  // 0..60 of 360
  static const Range RedRangeH_2;  // 300..360 of 360
  static constexpr std::string_view EDITOR_FOLDER = "Assets/QVREffect";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Effect; }

  // The particle system (the particle engine's component) of a new copy, or null: from the bundle
  // the catalogue names for the effect, else from the content pack's bundles.
  engine::Component* MakeParticle(engine::Transform* parent, eBUNDLE_EFFECT_KIND kind,
                                  std::string_view name);
  engine::Component* MakeParticleFromBundle(engine::AssetBundle* bundle, engine::Transform* parent,
                                            std::string_view name, eBUNDLE_EFFECT_KIND kind,
                                            const QVRInfoAsset::InfoData* entry,
                                            const QVRInfoAsset::InfoData::Data* asset);

  static engine::Color RecolorHSVRed(const engine::Color& color);
};
