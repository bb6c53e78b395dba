/*
 * Helpers for switching, layering, creating, copying and destroying scene objects in a way that
 * keeps the UI layout in step. Those that activate or copy an object finish with
 * MarkParentAsChanged, which makes the UIRects beneath it look up their surroundings again. Camera
 * and bounds queries are passed on to UICamera and UIMath.
 */
#include "engine/ui/YarrowTools.h"

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/Format.h"

using engine::GameObject;

namespace {

void Activate(GameObject& object) {
  object.SetActive(true);
  for (int i = 0; i < object.childCount(); ++i) {
    // The check covers all children before the loop below touches one. With children A off and B
    // on, A stays off; with both off, both are switched on and the rule repeats inside each.
    if (object.GetChild(i).activeSelf()) return;
  }
  for (int i = 0; i < object.childCount(); ++i) Activate(object.GetChild(i));
}

}  // namespace

void YarrowTools::SetActive(GameObject* object, bool active) {
  if (object == nullptr) return;
  if (active) {
    Activate(*object);
    // Runs after activation and also reaches rects that are still inactive, since the search asks
    // for those too.
    MarkParentAsChanged(object);
  } else {
    object->SetActive(false);
  }
}

bool YarrowTools::GetActive(const GameObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

void YarrowTools::SetLayer(GameObject* object, int layer) {
  if (object == nullptr) return;
  object->set_layer(layer);
  for (int i = 0; i < object->childCount(); ++i) SetLayer(&object->GetChild(i), layer);
}

void YarrowTools::Destroy(engine::Object* object) {
  if (object == nullptr) return;
  // Only a GameObject is detached; any other object, such as a component, goes straight to
  // engine::Destroy.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    engine::Scene* scene = engine::Scene::TryActive();
    if (scene != nullptr && scene->playing()) go->transform().SetParent(nullptr);
  }
  engine::Destroy(object);
}

void YarrowTools::MarkParentAsChanged(GameObject* object) {
  if (object == nullptr) return;
  std::vector<UIRect*> rects;
  object->GetComponentsInChildren<UIRect>(rects, true);
  for (UIRect* r : rects) r->ParentHasChanged();
}

bool YarrowTools::IsChild(const engine::Transform* parent, const engine::Transform* t) {
  if (parent == nullptr) return false;
  // The walk starts at t itself, so an object counts as its own child; a null t gives false.
  for (; t != nullptr; t = t->parent()) {
    if (t == parent) return true;
  }
  return false;
}

GameObject* YarrowTools::AddChild(GameObject* parent) {
  GameObject& child =
      GameObject::Create("GameObject", parent != nullptr ? &parent->transform() : nullptr);
  if (parent != nullptr) child.set_layer(parent->layer());
  return &child;
}

GameObject* YarrowTools::AddChild(GameObject* parent, const GameObject* prefab) {
  if (prefab == nullptr) return nullptr;
  GameObject& copy =
      engine::Instantiate(*prefab, parent != nullptr ? &parent->transform() : nullptr);
  engine::Transform& t = copy.transform();
  // The copy brings the template's own placement with it, so all three values are reset under the
  // new parent.
  t.set_localPosition(engine::Vector3::zero);
  t.set_localRotation(engine::Quaternion::identity);
  t.set_localScale(engine::Vector3::one);
  // Sets the layer of the copy itself; SetLayer is the function that goes down through the
  // descendants.
  if (parent != nullptr) copy.set_layer(parent->layer());
  MarkParentAsChanged(&copy);
  return &copy;
}

engine::Camera* YarrowTools::FindCameraForLayer(int layer) {
  UICamera* ui = UICamera::FindCameraForLayer(layer);
  return ui != nullptr ? ui->cachedCamera() : nullptr;
}

engine::Bounds YarrowTools::CalculateRelativeWidgetBounds(const engine::Transform& content) {
  return UIMath::CalculateRelativeWidgetBounds(content);
}

engine::Bounds YarrowTools::CalculateRelativeWidgetBounds(const engine::Transform& relativeTo,
                                                          const engine::Transform& content) {
  return UIMath::CalculateRelativeWidgetBounds(relativeTo, content);
}

std::string YarrowTools::Num2BitmapText(std::string_view prefix, std::string_view symbol,
                                        int64_t number) {
  std::string out;
  if (!symbol.empty()) out += KVL::Format("{0}{1}", prefix, symbol);
  // Prefix "a", symbol "+" and number 120 give "a+a1a2a0". A negative number's minus sign is
  // handled like a digit, so -5 adds "a-a5".
  for (char digit : std::to_string(number))
    out += KVL::Format("{0}{1}", prefix, std::string_view(&digit, 1));
  return out;
}
