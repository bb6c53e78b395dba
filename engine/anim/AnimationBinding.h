#pragma once
// engine::AnimationBinding: how a clip's property name reaches a value on an object. Transform
// properties are built in; other libraries register theirs (the widget toolkit its "alpha").
// A property whose object lacks the component reads as absent and is left alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimationBinding {
 public:
  using Getter = std::function<std::optional<float>(GameObject&)>;
  using Setter = std::function<void(GameObject&, float)>;

  // A property name looked up once: the transform axis it names, or its registered entry.
  struct Resolved {
    int transformKind = -1;  // 0 position, 1 scale, 2 rotation; -1 for a registered property
    int axis = 0;
    const void* entry = nullptr;  // the registered getter and setter
    bool known() const { return transformKind >= 0 || entry != nullptr; }
  };

  static void Register(std::string property, Getter get, Setter set);
  // Registering the property later is not seen by a Resolved made before.
  static Resolved Resolve(std::string_view property);
  static std::optional<float> Get(GameObject& object, const Resolved& property);
  static bool Set(GameObject& object, const Resolved& property, float value);
  static std::optional<float> Get(GameObject& object, std::string_view property);
  // False when the property is unknown or absent on the object.
  static bool Set(GameObject& object, std::string_view property, float value);
};

}  // namespace engine
