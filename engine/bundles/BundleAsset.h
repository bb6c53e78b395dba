#pragma once
// engine::BundleAssetType<T>: which entry kinds of an asset bundle load as a T, and how. A class of
// its own (a settings asset) joins by declaring
//   static constexpr std::string_view kBundleKind = "settings.buildinfo";
//   static std::unique_ptr<T> FromBundleBytes(const std::string& name, std::string bytes,
//   std::string& error);
// The engine's kinds:
//   "text", "bytes"  TextAsset             the entry's bytes as they are
//   "texture"        Texture2D             PNG or JPEG bytes
//   "audio"          AudioClip             WAV or Ogg Vorbis bytes
//   "skeleton"       SkeletonDataAsset     a skeleton description (JSON)
//   "template"       GameObject            the template's resource path (TemplateRegistry)
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "engine/skeletal/SkeletonData.h"

namespace engine {

template <class T>
struct BundleAssetType {
  static bool Accepts(std::string_view kind) { return kind == T::kBundleKind; }
  static std::unique_ptr<T> Decode(const std::string& name, std::string bytes, std::string& error) {
    return T::FromBundleBytes(name, std::move(bytes), error);
  }
};

template <>
struct BundleAssetType<TextAsset> {
  static bool Accepts(std::string_view kind) { return kind == "text" || kind == "bytes"; }
  static std::unique_ptr<TextAsset> Decode(const std::string& name, std::string bytes,
                                           std::string&) {
    return std::make_unique<TextAsset>(name, std::move(bytes));
  }
};

template <>
struct BundleAssetType<Texture2D> {
  static bool Accepts(std::string_view kind) { return kind == "texture"; }
  static std::unique_ptr<Texture2D> Decode(const std::string& name, std::string bytes,
                                           std::string& error);
};

template <>
struct BundleAssetType<AudioClip> {
  static bool Accepts(std::string_view kind) { return kind == "audio"; }
  static std::unique_ptr<AudioClip> Decode(const std::string& name, std::string bytes,
                                           std::string& error) {
    return AudioClip::FromFileBytes(
        name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
  }
};

template <>
struct BundleAssetType<skeletal::SkeletonDataAsset> {
  static bool Accepts(std::string_view kind) { return kind == "skeleton"; }
  static std::unique_ptr<skeletal::SkeletonDataAsset> Decode(const std::string& name,
                                                             std::string bytes,
                                                             std::string& error) {
    return skeletal::SkeletonDataAsset::FromJson(name, bytes, error);
  }
};

}  // namespace engine
