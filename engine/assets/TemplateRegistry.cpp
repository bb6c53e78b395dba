/*
 * Builds templates on demand and keeps each as an inactive object tree that is later copied.
 * Register stores a builder function under a path; the first Get runs it with a TemplateBuilder,
 * and later calls return the same tree while it belongs to the active scene. Instance calls Get
 * again from inside a builder, so templates can nest, and the set of paths being built stops a
 * cycle. The entries, the store object and that set live in one static State.
 */
#include "engine/assets/TemplateRegistry.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct Entry {
  TemplateRegistry::Builder builder;
  Ref<GameObject> built;
};

struct State {
  std::map<std::string, Entry, std::less<>> entries;
  Ref<GameObject> store;
  std::set<std::string, std::less<>> building;  // against templates that contain themselves
};

State& TheState() {
  static State state;
  return state;
}

// Makes a new store when there is none or when it belongs to a scene other than the active one.
// Deactivating it before anything is placed under it keeps the templates asleep.
Transform& Store() {
  State& state = TheState();
  if (!state.store || &state.store->scene() != &Scene::Active()) {
    GameObject& store = GameObject::Create("TemplateStore");
    store.SetActive(false);
    store.DontDestroyOnLoad();
    state.store = &store;
  }
  return state.store->transform();
}

}  // namespace

TemplateNode TemplateBuilder::Root(std::string name) {
  if (root_ != nullptr) {
    Log::Error("Template " + path_ + ": a second root was made; the first stays the template.");
    // The extra root goes under the first one, so the builder still gets a usable node and can
    // carry on.
    return TemplateNode(GameObject::Create(std::move(name), &root_->transform()));
  }
  root_ = &GameObject::Create(std::move(name), store_);
  return TemplateNode(*root_);
}

GameObject* TemplateBuilder::Instance(std::string_view path, Transform& parent) {
  GameObject* nested = TemplateRegistry::Get(path);
  if (nested == nullptr) {
    Log::Error("Template " + path_ + ": no template " + std::string(path) + " to place.");
    return nullptr;
  }
  // The copy keeps the nested template's local placement and stays asleep under a parent in the
  // inactive store.
  return &Instantiate(*nested, &parent);
}

std::string PrefabPath(std::string_view kind, std::string_view name) {
  std::string path;
  // The 9 covers "Prefabs/" (8) and the second slash: "POPUP" and "POPUP_Message" need 9 + 5 + 13
  // = 27 characters.
  path.reserve(9 + kind.size() + name.size());
  path.append("Prefabs/").append(kind).append("/").append(name);
  return path;
}

void TemplateRegistry::Register(std::string path, Builder builder) {
  Entry& entry = TheState().entries[std::move(path)];
  entry.builder = std::move(builder);
  // Drops the tree made by the replaced builder, so the next Get builds with the new one.
  if (entry.built) Destroy(entry.built.get());
  entry.built = nullptr;
}

bool TemplateRegistry::Contains(std::string_view path) {
  const auto& entries = TheState().entries;
  return entries.find(path) != entries.end();
}

GameObject* TemplateRegistry::Get(std::string_view path) {
  State& state = TheState();
  auto it = state.entries.find(path);
  if (it == state.entries.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.built && &entry.built->scene() == &Scene::Active()) return entry.built.get();
  // If A places B and B places A, the inner Get for A arrives here while the outer one is still
  // running; without this check the two would recurse without end.
  if (state.building.count(path) != 0) {
    Log::Error("Template " + std::string(path) + " contains itself.");
    return nullptr;
  }
  state.building.insert(std::string(path));
  TemplateBuilder builder(it->first, Store());
  try {
    entry.builder(builder);
    if (builder.root() != nullptr) {
      // Runs inside the try, so a step that throws discards the whole tree just as a failing
      // builder does.
      for (const auto& step : builder.finally_) step(*builder.root());
    }
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "template " + it->first);
    if (builder.root() != nullptr) Destroy(builder.root());
    // Clearing the root sends a failed build into the "was not built" branch below, so entry.built
    // is not set and a later Get tries again.
    builder.root_ = nullptr;
  }
  state.building.erase(state.building.find(path));
  if (builder.root() == nullptr) {
    Log::Error("Template " + it->first + " was not built.");
    return nullptr;
  }
  entry.built = builder.root();
  return builder.root();
}

std::vector<std::string> TemplateRegistry::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : TheState().entries) paths.push_back(path);
  return paths;
}

void TemplateRegistry::Clear() {
  State& state = TheState();
  for (auto& [path, entry] : state.entries) {
    if (entry.built) Destroy(entry.built.get());
  }
  state.entries.clear();
}

}  // namespace engine
