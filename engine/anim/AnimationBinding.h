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

  static void Register(std::string property, Getter get, Setter set);
  static std::optional<float> Get(GameObject& object, std::string_view property);
  // False when the property is unknown or absent on the object.
  static bool Set(GameObject& object, std::string_view property, float value);
};

}  // namespace engine
