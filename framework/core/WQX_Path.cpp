/*
 * Builds the client's file paths for the running platform and the URL forms of local files. The
 * overloads without a name pick a base folder; those with a name pass that folder to JoinInside,
 * which has the name judged by Escapes before appending it. The editor's folders and the cached
 * web images go through the same join. A refused name comes back as an empty string, so callers
 * must test for that before they use a path.
 */
#include "framework/core/WQX_Path.h"

#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "kvl/data/MD5String.h"

namespace {

using engine::Application;
using engine::RuntimePlatform;

// The development editor keeps its files beside the project: in the engine's data folder with a
// final "Assets" removed. The engine's data folder is its persistent data folder.
std::string EditorFolder(std::string_view name) {
  std::string_view data = Application::persistentDataPath();
  constexpr std::string_view kAssets = "Assets";
  // Only the suffix goes and the slash before it stays: "/proj/Assets" becomes "/proj/", which the
  // join extends to "/proj/_doc_".
  if (data.ends_with(kAssets)) data.remove_suffix(kAssets.size());
  return WQX_Path::JoinInside(data, name);
}

// Compares whole parts between slashes, so "a/.." is caught and "..hidden" is not. Nothing is
// resolved: "a/../b" is refused although it would end inside. A NUL is refused because C file
// calls would stop reading the name there.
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
  // An empty folder gets no slash, or the relative name "b" would turn into the absolute "/b".
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += name;
  return path;
}

std::string WQX_Path::GetDocumentsFilePath() {
  if (Application::isEditor()) return EditorFolder("_doc_");
  return Application::persistentDataPath();
}

std::string WQX_Path::GetTemporaryCachedPath() {
  if (Application::isEditor()) return EditorFolder("_temporaryCachePath_");
  return Application::temporaryCachePath();
}

std::string WQX_Path::GetStreamingAssetsPath() {
  return Application::streamingAssetsPath();
}

// The desktop player's folder ends in "/", so a joined name follows directly, as in
// "/data/files/../x". That ".." belongs to the folder, and the join checks only the name.
std::string WQX_Path::GetApplicationPath() {
  if (Application::platform() == RuntimePlatform::WindowsPlayer)
    return Application::persistentDataPath() + "/../";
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

std::string WQX_Path::GetWWWFilePath(std::string_view path) {
  return KVL::Format("file://{0}", path);
}

std::string WQX_Path::URLImage2FilePath(std::string_view base_path, std::string_view url) {
  // The search covers the query too, so "p?a=b/c" yields "c".
  size_t slash = url.rfind('/');
  std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    Debug::LogWarning(KVL::Format("WQX_Path: no file name in the URL: {0}", url));
    return {};
  }
  // The address's own digest keeps apart two addresses whose last parts agree; the last part stays
  // for whoever reads the folder.
  // Cut to fit a file name of 255 bytes; the digest still tells the addresses apart.
  const std::string digest = KVL::MD5String::GetHashString(url).substr(0, 16);
  constexpr size_t kMaxName = 255;
  const std::string_view kept = name.substr(0, kMaxName - digest.size() - 1);
  // base_path is checked here as part of the name. It must be a non-empty relative folder: an
  // empty one makes the name start with "/", which the join refuses.
  return GetTemporaryCachedPath(KVL::Format("{0}/{1}_{2}", base_path, digest, kept));
}
