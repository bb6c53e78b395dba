#include "framework/core/WQX_Path.h"

#include "framework/core/Debug.h"
#include "framework/core/HostPlatform.h"
#include "kvl/data/Format.h"

namespace {

using Build = HostPlatform::Build;

// The project folder of the development editor: the data folder with its final "Assets" removed.
std::string ProjectFolder(const HostPlatform& platform) {
  std::string_view data = platform.dataPath;
  constexpr std::string_view kAssets = "Assets";
  if (data.ends_with(kAssets)) data.remove_suffix(kAssets.size());
  return std::string(data);
}

bool Escapes(std::string_view name) {
  if (name.starts_with('/') || name.find('\0') != std::string_view::npos) return true;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string WQX_Path::JoinInside(std::string_view folder, std::string_view name) {
  if (name.empty()) return std::string(folder);
  if (Escapes(name)) {
    Debug::LogWarning(KVL::Format("WQX_Path: refused a name that leaves its folder: {0}", name));
    return {};
  }
  std::string path(folder);
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += name;
  return path;
}

std::string WQX_Path::GetDocumentsFilePath() {
  const HostPlatform& platform = HostPlatform::Current();
  switch (platform.build) {
    case Build::WindowsDesktop:
      return platform.dataPath;
    case Build::DevelopmentHost:
      return JoinInside(ProjectFolder(platform), "_doc_");
    case Build::Phone:
    case Build::MacDesktop:
      break;
  }
  return platform.persistentDataPath;
}

std::string WQX_Path::GetTemporaryCachedPath() {
  const HostPlatform& platform = HostPlatform::Current();
  switch (platform.build) {
    case Build::WindowsDesktop:
      return platform.dataPath;
    case Build::DevelopmentHost:
      return JoinInside(ProjectFolder(platform), "_temporaryCachePath_");
    case Build::Phone:
    case Build::MacDesktop:
      break;
  }
  return platform.temporaryCachePath;
}

std::string WQX_Path::GetStreamingAssetsPath() { return HostPlatform::Current().streamingAssetsPath; }

std::string WQX_Path::GetApplicationPath() {
  const HostPlatform& platform = HostPlatform::Current();
  switch (platform.build) {
    case Build::WindowsDesktop:
      return platform.dataPath + "/../";
    case Build::MacDesktop:
      return platform.dataPath + "/../../";
    case Build::Phone:
    case Build::DevelopmentHost:
      break;
  }
  return GetTemporaryCachedPath();
}

std::string WQX_Path::GetDocumentsFilePath(std::string_view fileName) {
  return JoinInside(GetDocumentsFilePath(), fileName);
}
std::string WQX_Path::GetTemporaryCachedPath(std::string_view filename) {
  return JoinInside(GetTemporaryCachedPath(), filename);
}
std::string WQX_Path::GetStreamingAssetsPath(std::string_view filename) {
  return JoinInside(GetStreamingAssetsPath(), filename);
}
std::string WQX_Path::GetApplicationPath(std::string_view filename) {
  return JoinInside(GetApplicationPath(), filename);
}

std::string WQX_Path::GetOBBAssetPath(std::string_view obb_main_path, std::string_view file_name) {
  return KVL::Format("jar:file:///{0}!/assets/{1}", obb_main_path, file_name);
}

std::string WQX_Path::GetWWWFilePath(std::string_view path) { return KVL::Format("file://{0}", path); }

std::string WQX_Path::URLImage2FilePath(std::string_view base_path, std::string_view url) {
  size_t slash = url.rfind('/');
  std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    Debug::LogWarning(KVL::Format("WQX_Path: no file name in the URL: {0}", url));
    return {};
  }
  return GetTemporaryCachedPath(KVL::Format("{0}/{1}", base_path, name));
}
