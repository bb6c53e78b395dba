/*
 * Finds assets by path in one static State: registered assets first, then templates when a scene
 * object is wanted, then files under the root. A file that loads goes into the cache, which owns
 * it and answers later loads of the same path. LoadAllObjects gathers paths from the registered
 * assets and the folder's files, then sends each through LoadObject, so both ways of loading
 * follow the same precedence. Callers get raw pointers; a Ref is what keeps a cached asset through
 * UnloadUnusedAssets.
 */
#include "engine/assets/Resources.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "kvl/data/WholeFile.h"

namespace engine {

namespace {

struct State {
  // The std::less<> comparator lets find take a string_view without building a std::string.
  std::map<std::string, std::unique_ptr<Object>, std::less<>> registered;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> cached;
  std::vector<std::pair<std::string, Resources::FileLoader>> loaders;
  std::filesystem::path root;
};

std::unique_ptr<Object> LoadText(const std::string& name, std::string bytes) {
  return std::make_unique<TextAsset>(name, std::move(bytes));
}

// LoadObject walks the loaders from the back, so "txt" is tried first and "fnt" last: with both
// a.txt and a.xml present, loading "a" gives a.txt.
void AddTextLoaders(State& state) {
  for (const char* extension :
       {"fnt", "yaml", "htm", "html", "csv", "json", "bytes", "xml", "txt"}) {
    state.loaders.emplace_back(extension, LoadText);
  }
}

State& TheState() {
  static State state = [] {
    State s;
    AddTextLoaders(s);
    return s;
  }();
  return state;
}

// Judges the path's text without touching the disk. "Data/../../secret" is refused for its ".."
// parts, while "a..b" passes because only a whole part counts. Backslashes are refused outright,
// since on POSIX they are ordinary characters and "..\secret" would be a single part.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// False when the file is missing, unreadable or past the whole-file bound (logged).
bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::error_code error;
  // A missing file is not logged, because LoadObject probes one name per extension and most of
  // those misses are normal.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes = KVL::WholeFile::TryRead(file.string(), why);
  if (!bytes) {
    Log::Warning("Resources: " + why);
    return false;
  }
  out.assign(bytes->begin(), bytes->end());
  return true;
}

}  // namespace

Object* Resources::LoadObject(std::string_view path, bool wantsSceneObject) {
  State& state = TheState();
  if (auto it = state.registered.find(path); it != state.registered.end()) return it->second.get();
  // A scene object is looked for among the templates and nowhere else, so the cache and the files
  // below are not consulted for it.
  if (wantsSceneObject) return TemplateRegistry::Get(path);
  if (auto it = state.cached.find(path); it != state.cached.end()) return it->second.get();
  if (state.root.empty()) return nullptr;
  if (!SafeRelative(path)) {
    Log::Error("Resources: refused the path \"" + std::string(path) + "\".");
    return nullptr;
  }
  std::string name = std::filesystem::path(std::string(path)).filename().string();
  for (auto it = state.loaders.rbegin(); it != state.loaders.rend(); ++it) {
    std::filesystem::path file = state.root / (std::string(path) + "." + it->first);
    std::string bytes;
    if (!ReadFile(file, bytes)) continue;
    std::unique_ptr<Object> asset = it->second(name, std::move(bytes));
    // A loader that returns null passes the path on to the next extension, and nothing is cached
    // for the attempt.
    if (!asset) continue;
    // Taken before the move below, which leaves asset empty.
    Object* loaded = asset.get();
    state.cached.emplace(std::string(path), std::move(asset));
    return loaded;
  }
  return nullptr;
}

std::vector<Object*> Resources::LoadAllObjects(std::string_view folder) {
  State& state = TheState();
  std::string prefix(folder);
  // With the slash added, "Localize/common" does not match "Localize/commonplace".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // The set gives the ordinal order and merges a path that is both registered and on disk, or on
  // disk with two extensions, into one entry.
  std::set<std::string> paths;
  for (const auto& [path, asset] : state.registered) {
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
      paths.insert(path);
  }
  if (!state.root.empty() && SafeRelative(std::string(folder))) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(state.root / std::string(folder), error)) {
      if (!entry.is_regular_file(error)) continue;
      const std::string file = entry.path().filename().string();
      for (const auto& [extension, loader] : state.loaders) {
        const std::string suffix = "." + extension;
        // The strict comparison leaves out a file named just ".txt", which would have an empty
        // asset name.
        if (file.size() > suffix.size() && file.ends_with(suffix)) {
          paths.insert(prefix + file.substr(0, file.size() - suffix.size()));
          break;
        }
      }
    }
  }
  std::vector<Object*> assets;
  for (const std::string& path : paths) {
    if (Object* asset = LoadObject(path, false)) assets.push_back(asset);
  }
  return assets;
}

void Resources::Add(std::string path, std::unique_ptr<Object> asset) {
  TheState().registered[std::move(path)] = std::move(asset);
}

void Resources::Remove(std::string_view path) {
  auto& registered = TheState().registered;
  if (auto it = registered.find(path); it != registered.end()) registered.erase(it);
}

void Resources::SetRoot(std::filesystem::path root) {
  State& state = TheState();
  state.root = std::move(root);
  // Cached assets came from the old root, so the same path must be read again under the new one.
  state.cached.clear();
}

const std::filesystem::path& Resources::root() {
  return TheState().root;
}

void Resources::AddFileLoader(std::string extension, FileLoader loader) {
  TheState().loaders.emplace_back(std::move(extension), std::move(loader));
}

// The erasing comes before the first suspension; the co_await serves to end the task a frame
// later. Registered assets are not touched, whatever their count.
Task Resources::UnloadUnusedAssets() {
  auto& cached = TheState().cached;
  for (auto it = cached.begin(); it != cached.end();) {
    if (it->second->RefCount() == 0) {
      it = cached.erase(it);
    } else {
      ++it;
    }
  }
  co_await NextFrame{};
}

void Resources::Reset() {
  State& state = TheState();
  state.registered.clear();
  state.cached.clear();
  state.loaders.clear();
  // Puts the built-in loaders back, so loaders added through AddFileLoader do not outlive a reset.
  AddTextLoaders(state);
  state.root.clear();
}

}  // namespace engine
