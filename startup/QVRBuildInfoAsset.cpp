/*
 * Keeps one process-wide copy of the build information, reads and writes its XML form, and edits
 * its lists of iOS project settings. Instance fills the cache on first use and notes whether a
 * resource supplied the data; ForGlobalData relies on that note to tell real build information
 * from the empty stand-by object. InstallInGlobalData passes ForGlobalData on as a callback, so
 * the data is fetched when GlobalData asks for it. The list setters share one helper that replaces
 * entries by key, and they work on whichever object they are called on, not on the cache.
 */
#include "startup/QVRBuildInfoAsset.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_XML.h"

namespace {

struct Cache {
  std::unique_ptr<QVRBuildInfoAsset> instance;
  // True only if the instance was filled from a registered asset or a file that parsed; an empty
  // instance leaves it false.
  bool fromResource = false;
};

Cache& Cached() {
  static Cache cache;
  return cache;
}

// Removes the entries whose key equals the new one's and appends it.
template <class T, class Key>
void SetUnique(std::vector<T>& list, T entry, Key key) {
  // The erase has to come before the append, or the new entry would match its own key and be
  // removed as well. With keys A, B in the list, setting A again gives B, A.
  std::erase_if(list, [&](const T& e) { return key(e) == key(entry); });
  list.push_back(std::move(entry));
}

}  // namespace

// The first outcome sticks, even an empty one: a resource added or changed later is not seen until
// ClearInstance. The reference answered points into the cache and dangles after that call.
const QVRBuildInfoAsset& QVRBuildInfoAsset::Instance() {
  Cache& cache = Cached();
  if (cache.instance) return *cache.instance;
  cache.instance = std::make_unique<QVRBuildInfoAsset>();
  cache.fromResource = false;
  // A registered asset is copied into the cache, so later edits to it do not show here. The file
  // is tried only when no such asset is found.
  if (const auto* registered = engine::Resources::Load<QVRBuildInfoAsset>(RESOURCE_NAME)) {
    *cache.instance = *registered;
    cache.fromResource = true;
  } else if (const auto* text = engine::Resources::Load<engine::TextAsset>(RESOURCE_NAME)) {
    std::string error;
    QVRBuildInfoAsset read;
    if (FromXml(text->text(), read, error)) {
      *cache.instance = std::move(read);
      cache.fromResource = true;
    } else {
      Debug::LogWarning("QVRBuildInfoAsset: " + error);
    }
  }
  return *cache.instance;
}

void QVRBuildInfoAsset::ClearInstance() {
  Cached() = Cache{};
}

std::optional<GlobalData::BuildInfo> QVRBuildInfoAsset::ForGlobalData() {
  const QVRBuildInfoAsset& info = Instance();
  // Instance has to run first, since it is what sets this flag.
  if (!Cached().fromResource) return std::nullopt;
  GlobalData::BuildInfo build;
  build.m_BuildNumber = info.m_BuildNumber;
  build.m_XBuildNumber = info.m_XBuildNumber;
  build.m_XRevision = info.m_XRevision;
  build.m_BundleIdentifier = info.m_BundleIdentifier;
  build.m_AndroidPackageName = info.m_AndroidPackageName;
  build.m_AOSLastBuildVersionCode = info.m_AOSLastBuildVersionCode;
  build.UseOptimize = info.UseOptimize;
  return build;
}

void QVRBuildInfoAsset::InstallInGlobalData() {
  GlobalData::SetBuildInfoLoader(&ForGlobalData);
}

bool QVRBuildInfoAsset::FromXml(std::string_view text, QVRBuildInfoAsset& out, std::string& error) {
  std::optional<QVRBuildInfoAsset> read =
      WQX_XML::DeserializeObjectFromString<QVRBuildInfoAsset>(RESOURCE_NAME, text);
  // On failure out keeps its former content, because it is assigned only after a complete read.
  if (!read) {
    error = WQX_XML::GetErrorString();
    return false;
  }
  out = std::move(*read);
  return true;
}

std::string QVRBuildInfoAsset::ToXml() const {
  return XmlRecord::Write(*this);
}

// Empties the three path strings along with the lists. Build numbers, identifiers, the marker text
// and UseOptimize stay as they are.
void QVRBuildInfoAsset::ClearLists() {
  m_IOSBuildPropertyList.clear();
  m_IOSBuildEntitlementsPropertyList.clear();
  m_IOSUrlSchemeList.clear();
  m_IOSTBDLibList.clear();
  m_PlaybackEngeinOverwriteList.clear();
  m_IOSPlist.clear();
  m_IOSRemoveFiles.clear();
  m_IOSPlistRemoveKey.clear();
  m_IOSFrameworkList.clear();
  m_IOSlprojPath.clear();
  m_IOSMarketIconPath.clear();
  m_IPhoneXLaunchIconPath.clear();
}

void QVRBuildInfoAsset::IOS_AddLib(IOSTBDLibs entry) {
  SetUnique(m_IOSTBDLibList, std::move(entry), [](const IOSTBDLibs& e) { return e.TBD_Name; });
}
void QVRBuildInfoAsset::IOS_SetBuildProperty(IOSBuildProperty entry) {
  SetUnique(m_IOSBuildPropertyList, std::move(entry),
            [](const IOSBuildProperty& e) { return e.Key; });
}
void QVRBuildInfoAsset::IOS_SetEntitlementsProperty(IOSBuildEntitlementsProperty entry) {
  SetUnique(m_IOSBuildEntitlementsPropertyList, std::move(entry),
            [](const IOSBuildEntitlementsProperty& e) { return e.Key; });
}
void QVRBuildInfoAsset::IOS_AddUrlScheme(IOSUrlSchemes entry) {
  SetUnique(m_IOSUrlSchemeList, std::move(entry),
            [](const IOSUrlSchemes& e) { return e.URL_Name; });
}
// SourcePath alone is the key: a second entry for the same source replaces the first even if its
// build target or target path differs.
void QVRBuildInfoAsset::IOS_SetPlaybackEngeinOverwrite(PlaybackEngeinOverwrite entry) {
  SetUnique(m_PlaybackEngeinOverwriteList, std::move(entry),
            [](const PlaybackEngeinOverwrite& e) { return e.SourcePath; });
}
void QVRBuildInfoAsset::IOS_QVRSetPlist(IOSPlist entry) {
  SetUnique(m_IOSPlist, std::move(entry), [](const IOSPlist& e) { return e.Key; });
}
void QVRBuildInfoAsset::IOS_SetRemoveFiles(IOSRemoveFiles entry) {
  SetUnique(m_IOSRemoveFiles, std::move(entry), [](const IOSRemoveFiles& e) { return e.FilePath; });
}
// Adding a known framework again replaces its entry, so the latest optional flag counts.
void QVRBuildInfoAsset::IOS_AddFramework(std::string name, bool optional) {
  SetUnique(m_IOSFrameworkList, IOSFramework{std::move(name), optional},
            [](const IOSFramework& e) { return e.FrameworkName; });
}

// The pointer answered points into the list, so a later edit of that list can leave it dangling.
// It is null when no entry has the key.
const QVRBuildInfoAsset::IOSBuildProperty* QVRBuildInfoAsset::IOS_FindBuildProperty(
    std::string_view key) const {
  const auto found = std::find_if(m_IOSBuildPropertyList.begin(), m_IOSBuildPropertyList.end(),
                                  [&](const IOSBuildProperty& e) { return e.Key == key; });
  return found != m_IOSBuildPropertyList.end() ? &*found : nullptr;
}

// Compares the whole path exactly; a path that is not in the list changes nothing.
void QVRBuildInfoAsset::IOS_UnsetRemoveFiles(std::string_view path) {
  std::erase_if(m_IOSRemoveFiles, [&](const IOSRemoveFiles& e) { return e.FilePath == path; });
}
