#pragma once
// QVRBundleManager: the one place through which the client finds and loads its asset bundles
// (".qbundle" files of the data folder that the patcher fills). It reads the catalogue
// (QVRInfoAsset), answers which bundle holds an asset of a type and name, loads each bundle file
// once, with the CRC the patcher recorded for it, keeps the loaded bundles and one asset maker per
// bundle type, and releases everything at once (DestroyAll).
//
// Files, under the data folder: the info bundle "bundle/info/info.qbundle" (CRC key
// "info.qbundle", table key "info"); any other "{Path}/{Name}.qbundle" (CRC key Name + ".qbundle",
// table key Name). A file that is missing or that the engine refuses (its CRC differs from the
// recorded one, it is damaged) gives null, a warning, a critical-bug entry (unless the file is
// missing and no CRC was recorded) and a call of the load-failed handler; nothing is cached, so the
// next request tries again.
//
// While a custom bundle is set (SetCustomBundle), every maker request answers it and the catalogue
// is not consulted. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Ref.h"
#include "startup/QVRAssetBase.h"
#include "startup/QVRInfoAsset.h"

class QVRBundleManager {
 public:
  using OnLoadFailedDelegate = std::function<void(const std::string& fullPath)>;
  using InfoData = QVRInfoAsset::InfoData;

  // The maker cached under the type; null when it is of another class. Made and cached when none
  // is.
  template <class T>
  static T* GetAsset(eBUNDLE_ASSET_TYPE type) {
    auto& cached = AssetCache();
    auto found = cached.find(type);
    if (found != cached.end()) return dynamic_cast<T*>(found->second.get());
    auto maker = std::make_unique<T>();
    T* result = maker.get();
    cached.emplace(type, std::move(maker));
    return result;
  }

  // The catalogue, read (again) when it is not read yet.
  static QVRInfoAsset* InfoAsset();

  // Loads one bundle file with the CRC recorded under bundleName (not cached; bundlePath is not
  // used). Null on a failure (see above).
  static engine::AssetBundle* LoadAssetBundle(const std::string& fullPath,
                                              const std::string& bundlePath,
                                              const std::string& bundleName);
  // The bundle holding the asset (loaded and cached on first request), its entry and record.
  static engine::AssetBundle* FindBundle(eBUNDLE_ASSET_TYPE type, std::string_view name,
                                         const InfoData** info = nullptr,
                                         const InfoData::Data** asset = nullptr);
  // The first of the content pack's own bundles (the resources root's "Bundles" folder, in name
  // order, each opened once) that holds the asset; null when none does.
  static constexpr const char* PACK_BUNDLE_FOLDER = "Bundles";
  static engine::AssetBundle* FindPackBundle(std::string_view assetName);
  // The custom bundle while one is set, else FindBundle.
  static engine::AssetBundle* LoadAssetBundleSync(std::string_view name, eBUNDLE_ASSET_TYPE type,
                                                  const InfoData** info = nullptr,
                                                  const InfoData::Data** asset = nullptr);

  // Keeps the first bundle given under a name.
  static void AddBundleToCache(const std::string& name, engine::AssetBundle* bundle);
  static engine::AssetBundle* GetBundleFromCache(std::string_view name);
  // Records or replaces the expected CRC of a bundle file ("a_font.qbundle"); kept for the run.
  // A file not recorded has the CRC the device save keeps for the last font bundle, if it is that
  // one, else 0.
  static void AddAssetBundleCRC(const std::string& fileName, uint32_t crc);
  static uint32_t GetAssetBundleCRC(std::string_view fileName);

  static void SetCustomBundle(engine::AssetBundle* bundle, InfoData info);
  // Unloads the custom bundle with everything made from it.
  static void UnloadCustomBundle();
  static engine::AssetBundle* CustomBundle();

  // Forgets the catalogue and the makers, unloads every cached bundle (keeping the objects made
  // from them) and destroys it. CRCs, the handler and the custom bundle stay.
  static void DestroyAll();

  static void SetOnLoadFailedHandler(OnLoadFailedDelegate handler);
  static bool HasOnLoadFailedHandler();

  // Everything back to the start of a run (tests).
  static void Reset();

 private:
  static std::map<eBUNDLE_ASSET_TYPE, std::unique_ptr<QVRAssetBase>>& AssetCache();
};
