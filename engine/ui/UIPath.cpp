#include "engine/ui/UIPath.h"

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/Format.h"

namespace {

using engine::GameObject;

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // A trailing "**" may match no level: the object before it comes first in depth-first order.
  while (parts.size() > 1 && parts.back() == "**") parts.pop_back();
  return parts;
}

GameObject* Match(GameObject& object, const std::vector<std::string_view>& parts, size_t i, UIPath::Objects objects) {
  if (objects == UIPath::Objects::Active && !object.activeInHierarchy()) return nullptr;
  std::string_view part = parts[i];
  if (part == "**") {
    if (i + 1 == parts.size()) return &object;
    if (GameObject* found = Match(object, parts, i + 1, objects)) return found;  // no level
    for (int c = 0; c < object.childCount(); ++c) {
      if (GameObject* found = Match(object.GetChild(c), parts, i, objects)) return found;
    }
    return nullptr;
  }
  if (part != "*" && object.name() != part) return nullptr;
  if (i + 1 == parts.size()) return &object;
  for (int c = 0; c < object.childCount(); ++c) {
    if (GameObject* found = Match(object.GetChild(c), parts, i + 1, objects)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* UIPath::Find(engine::Scene& scene, std::string_view path, Objects objects) {
  std::vector<std::string_view> parts = Split(path);
  if (parts.empty()) return nullptr;
  for (int i = 0; i < scene.rootCount(); ++i) {
    if (GameObject* found = Match(scene.GetRoot(i), parts, 0, objects)) return found;
  }
  return nullptr;
}

GameObject* UIPath::FindFrom(GameObject& root, std::string_view path, Objects objects) {
  std::vector<std::string_view> parts = Split(path);
  return parts.empty() ? nullptr : Match(root, parts, 0, objects);
}

std::string UIPath::PathOf(const GameObject* object) {
  if (object == nullptr) return "nothing";
  std::string path = object->name();
  for (const GameObject* p = object->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool UIPath::ScreenPointOf(GameObject& object, engine::Vector2& out, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  auto* box = object.GetComponent<engine::BoxCollider>();
  if (box == nullptr) return fail("it has no collider");
  if (!box->isActiveAndEnabled()) return fail("its collider is off");
  UICamera* ui = UICamera::FindCameraForLayer(object.layer());
  engine::Camera* camera = ui != nullptr ? ui->cachedCamera() : nullptr;
  if (camera == nullptr) return fail(KVL::Format("no UI camera draws layer {0}", object.layer()));
  const engine::Vector3 screen = camera->WorldToScreenPoint(object.transform().TransformPoint(box->center()));
  out = engine::Vector2(screen.x, screen.y);
  return true;
}

std::string UIPath::WhyNoClick(GameObject& target, engine::Vector2 point) {
  std::vector<UICamera::Hit> hits = UICamera::RaycastAll(point);
  const UICamera::Hit* mine = nullptr;
  for (const UICamera::Hit& h : hits) {
    if (h.object == &target) mine = &h;
  }
  if (mine == nullptr) {
    if (!hits.empty() && hits.front().verdict == UICamera::Hit::Verdict::Accepted) {
      return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
    }
    return "nothing under the point takes touches on its layer (check the UI camera's event mask)";
  }
  if (mine->verdict == UICamera::Hit::Verdict::Invisible) return "it is transparent (final alpha near 0)";
  if (mine->verdict == UICamera::Hit::Verdict::Clipped) {
    return "the panel " + PathOf(&UIPanel::Find(target.transform())->gameObject()) + " clips the point";
  }
  if (hits.front().object != &target) return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
  if (UICamera::LockInputNotify) return "input is locked (UICamera::LockInputNotify)";
  // The object input is locked to still takes its clicks.
  if (GameObject* except = UICamera::LockInputExceptObject.get(); except != nullptr && except != &target) {
    return "input is locked to " + PathOf(except);
  }
  return {};
}
