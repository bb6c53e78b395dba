#pragma once
// JQUtil: small helpers of the JQ engine: rounding away from zero, a depth-first component search
// that also looks under inactive children, object paths, and XML attributes.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"

class JQUtil {
 public:
  // Ceiling above zero, floor otherwise.
  static float Far(float value);

  // The object's T components (only while it is active, unless includeInactive), then those of
  // every descendant, depth first; children are searched whatever their own state.
  template <class T>
  static std::vector<T*> GetComponentRecursively(engine::GameObject& object, bool includeInactive) {
    std::vector<T*> found;
    Collect<T>(object, includeInactive, found);
    return found;
  }

  // The names from the root down to the object, joined by "/".
  static std::string GetObjectPath(const engine::Transform& transform);
  // The same without the root: empty for a root, else the parent's path, "/" and the name.
  static std::string GetPrefabPath(const engine::Transform& transform);
  static std::string GetPrefabRootName(const engine::Transform& transform);
  static engine::Transform& GetPrefabRoot(const engine::Transform& transform);

  // Appends an attribute holding the value's text.
  template <class T>
  static void AddAttribute(pugi::xml_node node, const char* name, const T& value) {
    node.append_attribute(name).set_value(KVL::FormatArg(value).ToString().c_str());
  }

 private:
  template <class T>
  static void Collect(engine::GameObject& object, bool includeInactive, std::vector<T*>& found) {
    if (includeInactive || object.activeInHierarchy()) {
      std::vector<T*> own;
      object.GetComponents<T>(own);
      found.insert(found.end(), own.begin(), own.end());
    }
    for (int i = 0; i < object.childCount(); ++i)
      Collect<T>(object.GetChild(i), includeInactive, found);
  }
};
