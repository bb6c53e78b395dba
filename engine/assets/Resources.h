#pragma once
// engine::Resources: assets by resource path, without extension ("NetworkConfig",
// "Prefabs/POPUP/POPUP_Message"). Load looks, in this order, at
//   1. assets registered in code (Add: settings assets, clips, ...),
//   2. templates (TemplateRegistry), when a scene object is asked for,
//   3. files under the resource root, by the extensions of the registered file loaders (text and
//      binary files load as TextAsset: .txt .xml .bytes .json .csv .html .htm .yaml .fnt).
// Paths that are absolute or climb out with ".." are refused. Loaded files stay cached until
// UnloadUnusedAssets finds no Ref to them; keep a Ref<T> to an asset that must stay.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class Resources {
 public:
  // Makes an asset from a file's bytes; null when the bytes are not such an asset.
  using FileLoader =
      std::function<std::unique_ptr<Object>(const std::string& name, std::string bytes)>;

  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(
        LoadObject(path, std::is_base_of_v<T, GameObject> || std::is_same_v<T, GameObject>));
  }

  // Every asset of type T directly in a folder: those registered under it and the files of the
  // registered extensions under the resource root (each named after its file without the
  // extension), in ordinal order of their paths.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> assets;
    for (Object* object : LoadAllObjects(folder)) {
      if (T* asset = dynamic_cast<T*>(object)) assets.push_back(asset);
    }
    return assets;
  }

  // Registers an asset under a path; Resources owns it. A later one replaces it.
  static void Add(std::string path, std::unique_ptr<Object> asset);
  static void Remove(std::string_view path);

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // A loader for files with that extension (without the dot); later ones are tried first.
  static void AddFileLoader(std::string extension, FileLoader loader);

  // Frees the file assets no Ref points to. The returned task ends in the next frame, for callers
  // that wait for the unload like for any other operation.
  static Task UnloadUnusedAssets();
  // Forgets registered assets, cached files and the root (tests).
  static void Reset();

 private:
  static Object* LoadObject(std::string_view path, bool wantsSceneObject);
  static std::vector<Object*> LoadAllObjects(std::string_view folder);
};

}  // namespace engine
