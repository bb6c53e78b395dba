#pragma once
// engine::AssetBundle: a bundle of named, typed assets in the project's own format: a zip archive
// whose "manifest.txt" lists the entries, one a line after a header:
//
//   bundle 1
//   name<TAB>i_card
//   entry<TAB>texture<TAB>i_card_001<TAB>files/0000.bin
//
// (kind, asset name, file in the archive; BundleAsset.h lists the kinds). LoadFromFile checks the
// CRC-32 of the whole file against the one given (0: not checked) and refuses a mismatch, a damaged
// archive or manifest, and a bundle whose name is loaded already: null, a warning with the reason,
// and lastError(). LoadFromMemoryAsync does the same over the next frames, with progress.
//
// Assets load on first request and stay with the bundle. Unload(false) frees the bundle's data and
// leaves the loaded assets to whoever holds Refs to them (they are freed once none does);
// Unload(true) destroys them too. An unloaded bundle answers nothing; destroying the bundle object
// (engine::Destroy) unloads it and frees it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bundles/BundleAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
class BundleArchive;
}

class AssetBundleCreateRequest;

class AssetBundle final : public Object {
 public:
  static AssetBundle* LoadFromFile(const std::string& path, uint32_t crc = 0);
  static AssetBundle* LoadFromMemory(std::string bytes, uint32_t crc = 0);
  static AssetBundleCreateRequest& LoadFromMemoryAsync(std::string bytes, uint32_t crc = 0);
  // Why the last load was refused.
  static const std::string& lastError() { return lastError_; }
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  // Frees the assets of unloaded bundles that no Ref points to.
  static void ReleaseUnusedAssets();
  // A template kind of the game's own, whose entry holds the template's description instead of a
  // resource path: the decoder builds (or finds) the template and answers its object, or null with
  // the reason in `error`. A later registration of the kind replaces the earlier one.
  using TemplateDecoder =
      std::function<GameObject*(const AssetBundle& bundle, const std::string& name,
                                const std::string& bytes, std::string& error)>;
  static void AddTemplateKind(std::string kind, TemplateDecoder decoder);

  ~AssetBundle() override;

  bool loaded() const { return archive_ != nullptr; }
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;
  // The entry's kind, or empty.
  std::string KindOf(std::string_view name) const;

  // The asset of that name as a T; null when there is none, its kind is not a T's, or it does not
  // decode (a warning says why).
  template <class T>
  T* LoadAsset(std::string_view name);
  // Every entry that loads as a T, in manifest order.
  template <class T>
  std::vector<T*> LoadAllAssets();

  void Unload(bool unloadAllLoadedObjects);

 private:
  struct Entry {
    std::string kind;
    std::string name;
    std::string path;
    std::unique_ptr<Object> asset;  // once loaded
  };
  friend class AssetBundleCreateRequest;
  AssetBundle() = default;
  static AssetBundle* Open(std::shared_ptr<const std::string> bytes, uint32_t crc,
                           const std::string& what);
  static bool Refuse(const std::string& what, const std::string& reason);
  static void Sweep();
  Entry* Find(std::string_view name);
  bool ReadEntry(const Entry& entry, std::string& bytes);
  GameObject* LoadTemplate(Entry& entry);
  static bool IsTemplateKind(std::string_view kind);

  std::unique_ptr<detail::BundleArchive> archive_;
  std::vector<Entry> entries_;
  static inline std::string lastError_;
};

// The answer of LoadFromMemoryAsync, complete after at least one frame. Keep a Ref to it while
// waiting; it is freed a frame after it completes once no Ref holds it.
class AssetBundleCreateRequest final : public Object {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // The bundle once done; null when it was refused.
  AssetBundle* assetBundle() const { return bundle_.get(); }
  std::function<void(AssetBundleCreateRequest&)> completed;

  // One frame of every pending request; the frame loop's task phase calls it.
  static void StepAll();

 private:
  friend class AssetBundle;
  void Step();

  std::shared_ptr<const std::string> bytes_;
  uint32_t crc_ = 0;
  int stage_ = 0;
  bool done_ = false;
  float progress_ = 0.0f;
  Ref<AssetBundle> bundle_;
};

// ---- templates ----

template <class T>
T* AssetBundle::LoadAsset(std::string_view name) {
  Entry* entry = Find(name);
  if (entry == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return entry->kind == "template" || IsTemplateKind(entry->kind) ? LoadTemplate(*entry)
                                                                    : nullptr;
  } else {
    if (!BundleAssetType<T>::Accepts(entry->kind)) return nullptr;
    if (entry->asset != nullptr) return dynamic_cast<T*>(entry->asset.get());
    std::string bytes, error;
    if (!ReadEntry(*entry, bytes)) return nullptr;
    std::unique_ptr<T> asset = BundleAssetType<T>::Decode(entry->name, std::move(bytes), error);
    if (asset == nullptr) {
      Log::Warning("AssetBundle " + this->name() + ": \"" + entry->name +
                   "\" does not load: " + error);
      return nullptr;
    }
    T* result = asset.get();
    entry->asset = std::move(asset);
    return result;
  }
}

template <class T>
std::vector<T*> AssetBundle::LoadAllAssets() {
  std::vector<T*> out;
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  for (const std::string& name : names) {
    if (T* asset = LoadAsset<T>(name)) out.push_back(asset);
  }
  return out;
}

}  // namespace engine
