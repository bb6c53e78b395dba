#pragma once
// YarrowTools: the toolkit's scene helpers.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

class YarrowTools {
 public:
  // Activating makes the object active and, when all its children are inactive, activates them by
  // the same rule (templates that keep some children hidden keep them hidden). Deactivating
  // switches off only the object itself.
  static void SetActive(engine::GameObject* object, bool active);
  static bool GetActive(const engine::GameObject* object);
  // The layer of the object and all its descendants.
  static void SetLayer(engine::GameObject* object, int layer);
  // Destroys an object; while the game runs it is taken off its parent first, so that layouts no
  // longer see it.
  static void Destroy(engine::Object* object);
  // Every widget under the object finds its panel and parent rect again.
  static void MarkParentAsChanged(engine::GameObject* object);
  // True when t is parent or lies under it at any depth.
  static bool IsChild(const engine::Transform* parent, const engine::Transform* t);
  // A new empty child with zero local position, unit scale and the parent's layer.
  static engine::GameObject* AddChild(engine::GameObject* parent);
  // A copy of the template (with all its components) under the parent, at zero local position and
  // rotation, unit scale, on the parent's layer. None without a template.
  static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* prefab);
  // The camera that draws the layer through a UI camera, or none.
  static engine::Camera* FindCameraForLayer(int layer);
  // Bounds of the widgets under the object, in the object's space (or relativeTo's).
  static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform& content);
  static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform& relativeTo,
                                                      const engine::Transform& content);
  template <class T>
  static T* FindInParents(const engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInParent<T>() : nullptr;
  }
  // The text of bitmap-font symbols for a number: the prefix and symbol (when the symbol is not
  // empty), then the prefix and each digit of the number.
  static std::string Num2BitmapText(std::string_view prefix, std::string_view symbol,
                                    int64_t number);
};
