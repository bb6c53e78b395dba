#pragma once
// QVRAssetBase: the base of the asset makers, one per bundle type, that QVRBundleManager keeps
// (GetAsset). A maker turns an asset name into a ready object from the bundle that holds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"

namespace engine {
class AudioClip;
}

enum class eBUNDLE_ASSET_TYPE : int32_t {
  None = 0,
  Effect = 1,
  Image = 2,
  Atlas = 3,
  Sound = 4,
  Info = 5,
  Skelva = 6,
  Voice = 7,
  Text = 8,
  Font = 9,
};

template <>
struct KVL::EnumNames<eBUNDLE_ASSET_TYPE> {
  using E = eBUNDLE_ASSET_TYPE;
  static constexpr std::string_view TypeName = "eBUNDLE_ASSET_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},   {"Effect", E::Effect}, {"Image", E::Image},   {"Atlas", E::Atlas},
      {"Sound", E::Sound}, {"Info", E::Info},     {"Skelva", E::Skelva}, {"Voice", E::Voice},
      {"Text", E::Text},   {"Font", E::Font}};
};

class QVRAssetBase {
 public:
  // Templates inside bundles are named with this extension.
  static constexpr std::string_view TEMPLATE_EXTENSION = ".prefab";

  virtual ~QVRAssetBase() = default;
  virtual eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const = 0;
  // Drops what the maker read; most makers hold nothing.
  virtual void Destroy() {}

 protected:
  // A warning, and an entry of the critical-bug list (GameMain::AddCriticalBug).
  static void ReportFailure(const std::string& text);
  // "{name}" + TEMPLATE_EXTENSION.
  static std::string TemplateName(std::string_view name);
  // The asset named as the name in the bundle that holds it (an audio clip, by clip name); null
  // without bundle or asset, and with a reported failure when loading throws.
  static engine::AudioClip* LoadClip(eBUNDLE_ASSET_TYPE type, std::string_view name);
};
