/*
 * Finds objects in the scene by slash-separated paths and says in words why an object cannot be
 * seen or clicked. Find and FindFrom split the path and let a depth-first matcher return the first
 * match, or null. The Why functions run their checks in a fixed order and return the first reason
 * that holds, or an empty string when none does. The path parts are views into the caller's text,
 * which must outlive the search.
 */
#include "engine/ui/UIPath.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/Format.h"

namespace {

using engine::GameObject;

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // "**/**" matches what one "**" matches.
    if (!part.empty() && !(part == "**" && !parts.empty() && parts.back() == "**"))
      parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // A trailing "**" may match no level: the object before it comes first in depth-first order.
  while (parts.size() > 1 && parts.back() == "**") parts.pop_back();
  return parts;
}

// A depth-first match that remembers where the rest of the path failed, so that each object is
// tried against each part at most once: with several "**" the plain search is exponential. With
// one "**" no object meets the same part twice, and nothing is remembered.
class Matcher {
 public:
  Matcher(const std::vector<std::string_view>& parts, UIPath::Objects objects)
      : parts_(parts),
        objects_(objects),
        remember_(std::count(parts.begin(), parts.end(), "**") >= 2) {}

  // Returns the first match for the parts from i on, starting at this object itself; i must be a
  // valid index.
  GameObject* Match(GameObject& object, size_t i) {
    // An inactive object ends the search of its whole branch, since everything below it is
    // inactive in the hierarchy too.
    if (objects_ != UIPath::Objects::All && !object.activeInHierarchy()) return nullptr;
    const std::string_view part = parts_[i];
    if (part != "**" && part != "*" && object.name() != part) return nullptr;
    if (i + 1 == parts_.size()) {
      // Being shown is asked of the final object alone. If it is hidden the search goes on, so a
      // later object with the same path can still be found.
      return objects_ != UIPath::Objects::Shown || UIPath::IsShown(object) ? &object : nullptr;
    }
    if (remember_ && !failed_.insert({&object, i}).second) return nullptr;
    if (part == "**") {
      if (GameObject* found = Match(object, i + 1)) return found;  // no level
      for (int c = 0; c < object.childCount(); ++c) {
        if (GameObject* found = Match(object.GetChild(c), i)) return found;
      }
      return nullptr;
    }
    for (int c = 0; c < object.childCount(); ++c) {
      if (GameObject* found = Match(object.GetChild(c), i + 1)) return found;
    }
    return nullptr;
  }

 private:
  struct Hash {
    // The multiplication spreads the small part index over the whole word, so that it does not
    // merely flip low bits of the address.
    size_t operator()(const std::pair<const GameObject*, size_t>& key) const {
      return std::hash<const void*>()(key.first) ^ (key.second * 0x9E3779B97F4A7C15ull);
    }
  };

  const std::vector<std::string_view>& parts_;
  UIPath::Objects objects_;
  bool remember_;
  // (object, part) pairs tried once: the result was null, or the search has already ended.
  std::unordered_set<std::pair<const GameObject*, size_t>, Hash> failed_;
};

}  // namespace

GameObject* UIPath::Find(engine::Scene& scene, std::string_view path, Objects objects) {
  std::vector<std::string_view> parts = Split(path);
  if (parts.empty()) return nullptr;
  Matcher matcher(parts, objects);
  for (int i = 0; i < scene.rootCount(); ++i) {
    if (GameObject* found = matcher.Match(scene.GetRoot(i), 0)) return found;
  }
  return nullptr;
}

// The first part is matched against root itself, not its children: from A the path is "A/B", not
// "B".
GameObject* UIPath::FindFrom(GameObject& root, std::string_view path, Objects objects) {
  std::vector<std::string_view> parts = Split(path);
  return parts.empty() ? nullptr : Matcher(parts, objects).Match(root, 0);
}

std::string UIPath::WhyHidden(GameObject& object) {
  if (!object.activeInHierarchy()) return "it is inactive";
  if (auto* rect = object.GetComponentInParent<UIRect>();
      rect != nullptr &&
      rect->CalculateFinalAlpha(engine::Time::frameCount()) <= UIConstants::kInvisibleAlpha) {
    // The rect is the nearest one on the object or above it, so the name given is where the alpha
    // was read, which need not be where it was lowered.
    return &rect->gameObject() == &object
               ? "it is transparent"
               : "it lies in " + rect->gameObject().name() + ", which is transparent";
  }
  if (UIPanel* clip = ClippedBy(object))
    return "it lies outside the clip of " + clip->gameObject().name();
  return {};
}

// Returns the panel the check starts from, or null if the object is inside or has no panel.
// IsVisible also asks the clipping panels above, so the one that really cuts the object off may be
// higher up.
UIPanel* UIPath::ClippedBy(GameObject& object) {
  // A panel is clipped by the panels above it; anything else by its own panel and those above.
  auto* own = object.GetComponent<UIPanel>();
  UIPanel* clip = own != nullptr ? own->parentPanel() : object.GetComponentInParent<UIPanel>();
  if (clip == nullptr) return nullptr;
  const auto* widget = object.GetComponent<UIWidget>();
  const bool inside = own != nullptr      ? clip->IsVisible(own->worldCorners())
                      : widget != nullptr ? clip->IsVisible(widget->worldCorners())
                                          : clip->IsVisible(object.transform().position());
  return inside ? nullptr : clip;
}

std::string UIPath::PathOf(const GameObject* object) {
  if (object == nullptr) return "nothing";
  std::string path = object->name();
  for (const GameObject* p = object->parent(); p != nullptr; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

// On success out is set and why is left alone; on failure it is the other way round, and why may
// be null.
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
  // The collider's centre is in the object's own space, so it has to be brought into world space
  // before the camera can project it.
  const engine::Vector3 screen =
      camera->WorldToScreenPoint(object.transform().TransformPoint(box->center()));
  out = engine::Vector2(screen.x, screen.y);
  return true;
}

std::string UIPath::WhyNoClick(GameObject& target, engine::Vector2 point) {
  std::vector<UICamera::Hit> hits = UICamera::RaycastAll(point);
  const UICamera::Hit* mine = nullptr;
  for (const UICamera::Hit& h : hits) {
    if (h.object == &target) mine = &h;
  }
  // The front hit is blamed only if it accepted the touch, since one that was refused took
  // nothing.
  if (mine == nullptr) {
    if (!hits.empty() && hits.front().verdict == UICamera::Hit::Verdict::Accepted) {
      return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
    }
    return "nothing under the point takes touches on its layer (check the UI camera's event mask)";
  }
  if (mine->verdict == UICamera::Hit::Verdict::Invisible)
    return "it is transparent (final alpha near 0)";
  if (mine->verdict == UICamera::Hit::Verdict::Clipped) {
    return "the panel " + PathOf(&UIPanel::Find(target.transform())->gameObject()) +
           " clips the point";
  }
  // The list cannot be empty here, because mine points into it. The target's own refusals were
  // checked first, so what remains is another object in front.
  if (hits.front().object != &target)
    return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
  if (UICamera::LockInputNotify) return "input is locked (UICamera::LockInputNotify)";
  // The object input is locked to still takes its clicks.
  if (GameObject* except = UICamera::LockInputExceptObject.get();
      except != nullptr && except != &target) {
    return "input is locked to " + PathOf(except);
  }
  return {};
}
