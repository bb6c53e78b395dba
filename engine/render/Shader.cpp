/*
 * Keeps two process-wide tables behind Shader's static calls. One holds the registered shaders and
 * the global property values, the other the numbering of property names. Setters overwrite by
 * name, and getters answer a zero value or null for a name that was not set. The tables are
 * separate so that ResetRegistry can empty the first while property ids already handed out stay
 * valid.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The std::less<> comparators let find() take a string_view without building a std::string for the
// lookup.
struct Registry {
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Vector4, std::less<>> vectors;
  std::map<std::string, Ref<Texture>, std::less<>> textures;
};

// Built on the first call, so code that runs during static initialisation can already register
// shaders.
Registry& registry() {
  static Registry r;
  return r;
}

// The key string is allocated only when the name is new; an existing entry just has its value
// replaced.
template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
  auto it = map.find(name);
  if (it == map.end()) {
    map.emplace(std::string(name), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// The two members are inverses: names[id] is the name that ids maps to id. Add to both together
// and do not remove entries, or the numbering breaks.
struct PropertyIds {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyIds& propertyIds() {
  static PropertyIds p;
  return p;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& p = propertyIds();
  auto it = p.ids.find(name);
  if (it != p.ids.end()) return it->second;
  // Ids are dense and count up from 0: with two names known, the next new one gets 2.
  const int id = static_cast<int>(p.names.size());
  p.names.emplace_back(name);
  p.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  PropertyIds& p = propertyIds();
  return id >= 0 && id < static_cast<int>(p.names.size()) ? p.names[id] : none;
}

Shader* Shader::Find(std::string_view name) {
  auto& shaders = registry().shaders;
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : it->second.get();
}

Shader& Shader::Register(std::string name, int renderQueue) {
  // The first registration wins: for a known name the renderQueue passed here is ignored.
  if (Shader* existing = Find(name)) return *existing;
  auto shader = std::make_unique<Shader>(name, renderQueue);
  // Taken before the unique_ptr is moved into the map; the shader itself stays at the same
  // address.
  Shader& result = *shader;
  registry().shaders.emplace(std::move(name), std::move(shader));
  return result;
}

void Shader::ResetRegistry() {
  registry() = Registry();
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  Put(registry().floats, name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
  auto it = registry().floats.find(name);
  return it == registry().floats.end() ? 0.0f : it->second;
}

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
  Put(registry().vectors, name, value);
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
  auto it = registry().vectors.find(name);
  return it == registry().vectors.end() ? Vector4() : it->second;
}

void Shader::SetGlobalTexture(std::string_view name, Texture* texture) {
  Put(registry().textures, name, Ref<Texture>(texture));
}

Texture* Shader::GetGlobalTexture(std::string_view name) {
  auto it = registry().textures.find(name);
  return it == registry().textures.end() ? nullptr : it->second.get();
}

}  // namespace engine
