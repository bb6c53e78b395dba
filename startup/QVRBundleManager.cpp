/*
 * Turns an asset's type and name into an open bundle: the catalogue gives the entry, the entry
 * gives a cache key and a file path, and the file is opened only when the cache has nothing under
 * that key. One shared state holds it all, and its bundle cache serves both catalogue bundles,
 * keyed by plain name, and content pack copies, keyed by "pack:" and the file name. A custom
 * bundle sits outside that cache and is asked first by LoadAssetBundleSync. A CRC counts only at
 * the moment a file is opened, so it has to be recorded before the first request for its bundle.
 */
#include "startup/QVRBundleManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/URLData.h"
#include "engine/assets/Resources.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "player/SaveMainData.h"
#include "startup/StartupPorts.h"

namespace {

struct State {
  std::map<eBUNDLE_ASSET_TYPE, std::unique_ptr<QVRAssetBase>> assetCached;
  // An entry may exist while its Ref answers null, so readers test get() as well as the find.
  std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>> assetBundleCached;
  std::map<std::string, uint32_t, std::less<>> crcCached;
  // Not owned: it points at the maker inside assetCached and must be nulled before that map is
  // cleared.
  QVRInfoAsset* infoAsset = nullptr;
  QVRBundleManager::OnLoadFailedDelegate onLoadFailed;
  engine::Ref<engine::AssetBundle> customBundle;
  std::optional<QVRInfoAsset::InfoData> customInfo;
  // The content pack's bundles by cache key and file, listed once.
  bool packListed = false;
  // Pairs of cache key and file path in search order. A file that fails to open is erased here and
  // comes back only with a new listing.
  std::vector<std::pair<std::string, std::string>> packBundles;
};

State& S() {
  static State state;
  return state;
}

void CriticalBug(const std::string& text) {
  if (StartupPorts::App().addCriticalBug) StartupPorts::App().addCriticalBug(text);
}

}  // namespace

std::map<eBUNDLE_ASSET_TYPE, std::unique_ptr<QVRAssetBase>>& QVRBundleManager::AssetCache() {
  return S().assetCached;
}

QVRInfoAsset* QVRBundleManager::InfoAsset() {
  State& s = S();
  // GetAsset hands back the same cached maker, so a catalogue that stayed invalid is read again in
  // place on every call until it succeeds.
  if (s.infoAsset == nullptr || s.infoAsset->Invalid()) {
    s.infoAsset = GetAsset<QVRInfoAsset>(eBUNDLE_ASSET_TYPE::Info);
    if (s.infoAsset != nullptr) s.infoAsset->MakeInfo();
  }
  return s.infoAsset;
}

engine::AssetBundle* QVRBundleManager::LoadAssetBundle(const std::string& fullPath,
                                                       const std::string& bundlePath,
                                                       const std::string& bundleName) {
  (void)bundlePath;
  const uint32_t crc = GetAssetBundleCRC(bundleName);
  std::error_code ec;
  // With the error_code form, a path that cannot be examined counts as missing instead of
  // throwing.
  const bool exists = std::filesystem::is_regular_file(fullPath, ec);
  engine::AssetBundle* bundle = nullptr;
  // The engine is called only for a file that exists, so a throw is reported as a critical bug
  // whatever the CRC; a null result goes through the test further down.
  try {
    bundle = exists ? engine::AssetBundle::LoadFromFile(fullPath, crc) : nullptr;
  } catch (const std::exception& e) {
    const std::string text = KVL::Format("- AssetBundle Load failed({0}):{1}", fullPath, e.what());
    Debug::LogWarning(text);
    CriticalBug(text);
    if (S().onLoadFailed) S().onLoadFailed(fullPath);
    return nullptr;
  }
  if (bundle != nullptr) return bundle;
  const std::string text = KVL::Format("- AssetBundle File({0}-crc:{1} exist:{2}) Not Found",
                                       fullPath, crc, exists ? "True" : "False");
  Debug::LogWarning(text);
  if (crc != 0 || exists) CriticalBug(text);
  if (S().onLoadFailed) S().onLoadFailed(fullPath);
  return nullptr;
}

engine::AssetBundle* QVRBundleManager::FindBundle(eBUNDLE_ASSET_TYPE type, std::string_view name,
                                                  const InfoData** info,
                                                  const InfoData::Data** asset) {
  QVRInfoAsset* catalogue = InfoAsset();
  const InfoData::Data* record = nullptr;
  const InfoData* entry =
      catalogue != nullptr ? catalogue->FindBundle(type, name, &record) : nullptr;
  // Both results are written before any file is opened. A null bundle with a non-null entry
  // therefore means "listed but not loaded", and a null entry means "not listed".
  if (info != nullptr) *info = entry;
  if (asset != nullptr) *asset = record;
  if (entry == nullptr) return nullptr;
  if (StartupPorts::App().appendTrace)
    StartupPorts::App().appendTrace(
        KVL::Format("FindBundle path:{0} name:{1}", entry->BundleName, name));
  if (engine::AssetBundle* cached = GetBundleFromCache(entry->BundleName)) return cached;
  // The content pack's copy of the bundle, opened before the catalogue came, gives way to it.
  State& s = S();
  // For the entry "t_ui" this looks for "pack:t_ui.qbundle", the key FindPackBundle builds.
  // Pointers it returned earlier for that bundle are dead after the Destroy. The file stays in
  // packBundles, so if the load below fails, the next pack search can open it again.
  if (auto pack = s.assetBundleCached.find("pack:" + entry->BundleName + ".qbundle");
      pack != s.assetBundleCached.end()) {
    if (engine::AssetBundle* loaded = pack->second.get()) {
      loaded->Unload(false);
      engine::Destroy(loaded);
    }
    s.assetBundleCached.erase(pack);
  }
  // "bundle/text" and "t_ui" give "bundle/text/t_ui.qbundle"; an empty BundlePath gives just
  // "t_ui.qbundle".
  const std::string path = URLData::GetDataFilePath(
      entry->BundlePath.empty() ? entry->BundleName + ".qbundle"
                                : entry->BundlePath + "/" + entry->BundleName + ".qbundle");
  if (path.empty()) return nullptr;
  // The CRC is looked up with the ".qbundle" ending, while the cache key on the next line has
  // none.
  engine::AssetBundle* bundle = LoadAssetBundle(path, "", entry->BundleName + ".qbundle");
  if (bundle != nullptr) AddBundleToCache(entry->BundleName, bundle);
  return bundle;
}

// Opens bundles one by one and stops at the first that holds the asset, so later ones stay
// unopened until a search reaches them. Pack files are opened without a CRC, and a failure gives
// only a warning, with no call of the load-failed handler.
engine::AssetBundle* QVRBundleManager::FindPackBundle(std::string_view assetName) {
  State& s = S();
  if (!s.packListed) {
    // Set before the listing, so a missing or empty folder is not read again on every search.
    s.packListed = true;
    s.packBundles.clear();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path folder = engine::Resources::root() / PACK_BUNDLE_FOLDER;
    // The pack's own copy of the catalogue holds no assets; the catalogue is the patch's.
    const std::string catalogue = std::string(QVRInfoAsset::BUNDLE_NAME) + ".qbundle";
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".qbundle") continue;
      if (it->path().filename() != catalogue) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the same bundle win each time when
    // several hold the asset.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      s.packBundles.emplace_back("pack:" + file.filename().string(), file.string());
    }
  }
  for (auto it = s.packBundles.begin(); it != s.packBundles.end();) {
    const auto& [key, path] = *it;
    // A downloaded bundle of the same name stands for the pack's copy.
    engine::AssetBundle* bundle = GetBundleFromCache(std::filesystem::path(path).stem().string());
    if (bundle == nullptr) bundle = GetBundleFromCache(key);
    if (bundle == nullptr) {
      try {
        bundle = engine::AssetBundle::LoadFromFile(path);
      } catch (const std::exception& e) {
        Debug::LogWarning(KVL::Format("- AssetBundle Load failed({0}):{1}", path, e.what()));
        bundle = nullptr;
      }
      // A bundle that does not open is not tried again.
      if (bundle == nullptr) {
        // The erase returns the following entry, so the continue must skip the ++it below. The
        // names key and path refer to the erased element and are invalid from here on.
        it = s.packBundles.erase(it);
        continue;
      }
      AddBundleToCache(key, bundle);
    }
    if (bundle->Contains(assetName)) return bundle;
    ++it;
  }
  return nullptr;
}

engine::AssetBundle* QVRBundleManager::LoadAssetBundleSync(std::string_view name,
                                                           eBUNDLE_ASSET_TYPE type,
                                                           const InfoData** info,
                                                           const InfoData::Data** asset) {
  State& s = S();
  if (s.customBundle.get() != nullptr) {
    // The entry points into the shared state and lasts until the custom bundle is replaced or
    // unloaded. The asset argument is not written on this path.
    if (info != nullptr) *info = s.customInfo ? &*s.customInfo : nullptr;
    return s.customBundle.get();
  }
  return FindBundle(type, name, info, asset);
}

void QVRBundleManager::AddBundleToCache(const std::string& name, engine::AssetBundle* bundle) {
  auto& cached = S().assetBundleCached;
  auto found = cached.find(name);
  // A live entry wins and the bundle passed in is not taken over; an entry whose Ref has gone null
  // is replaced.
  if (found != cached.end() && found->second.get() != nullptr) return;
  cached[name] = engine::Ref<engine::AssetBundle>(bundle);
}

engine::AssetBundle* QVRBundleManager::GetBundleFromCache(std::string_view name) {
  auto& cached = S().assetBundleCached;
  auto found = cached.find(name);
  return found != cached.end() ? found->second.get() : nullptr;
}

void QVRBundleManager::AddAssetBundleCRC(const std::string& fileName, uint32_t crc) {
  S().crcCached[fileName] = crc;
}

uint32_t QVRBundleManager::GetAssetBundleCRC(std::string_view fileName) {
  auto found = S().crcCached.find(fileName);
  // A recorded value wins over the device save, even when it is 0.
  if (found != S().crcCached.end()) return found->second;
  // The font bundle of the last run, as the device save remembers it.
  const SaveMainData& save = SaveMainData::Instance();
  return !fileName.empty() && save.LastFontBundleName() == fileName ? save.LastFontBundleCRC() : 0;
}

void QVRBundleManager::SetCustomBundle(engine::AssetBundle* bundle, InfoData info) {
  // A custom bundle that is already set is not unloaded here, so UnloadCustomBundle comes first
  // when switching.
  S().customBundle = engine::Ref<engine::AssetBundle>(bundle);
  S().customInfo = std::move(info);
}

void QVRBundleManager::UnloadCustomBundle() {
  State& s = S();
  if (engine::AssetBundle* bundle = s.customBundle.get()) bundle->Unload(true);
  s.customBundle = {};
  s.customInfo.reset();
}

engine::AssetBundle* QVRBundleManager::CustomBundle() {
  return S().customBundle.get();
}

void QVRBundleManager::DestroyAll() {
  State& s = S();
  // The makers are destroyed while their bundles are still open, and this pointer goes first
  // because the clear below frees what it points at.
  s.infoAsset = nullptr;
  for (auto& [type, maker] : s.assetCached) maker->Destroy();
  s.assetCached.clear();
  for (auto& [name, bundle] : s.assetBundleCached) {
    if (engine::AssetBundle* loaded = bundle.get()) {
      loaded->Unload(false);
      engine::Destroy(loaded);
    }
  }
  s.assetBundleCached.clear();
  // The next pack search lists the folder afresh, which also gives files that failed to open
  // another try.
  s.packListed = false;
  s.packBundles.clear();
}

void QVRBundleManager::SetOnLoadFailedHandler(OnLoadFailedDelegate handler) {
  S().onLoadFailed = std::move(handler);
}
bool QVRBundleManager::HasOnLoadFailedHandler() {
  return static_cast<bool>(S().onLoadFailed);
}

void QVRBundleManager::Reset() {
  // DestroyAll leaves the custom bundle, the CRCs and the handler alone, so each is cleared
  // separately.
  DestroyAll();
  UnloadCustomBundle();
  S().crcCached.clear();
  S().onLoadFailed = nullptr;
}
