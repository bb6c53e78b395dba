/*
 * Shared machinery of rects: anchoring, the lookup of the rect and root above, and the count that
 * outdates cached alphas. A changed anchor reports to its owning rect, which asks for Update
 * again; Update calls UpdateAnchors, and that leaves the actual moving to the subclass's OnAnchor,
 * which can get its edges from AnchorEdge. The ancestor lookup is lazy and is repeated after the
 * parent changes.
 */
#include "engine/ui/UIRect.h"

#include "engine/anim/AnimationBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRoot.h"

using engine::Transform;
using engine::Vector3;

namespace {

// Animation clips address a rect's alpha as "alpha" (the popup open and close clips fade with it).
void BindAlphaForAnimation() {
  // A function-local static runs its initialiser once, so every rect's Awake can call this and the
  // binding is still registered a single time.
  static const bool bound = [] {
    engine::AnimationBinding::Register(
        "alpha",
        [](engine::GameObject& object) -> std::optional<float> {
          if (const UIRect* rect = object.GetComponent<UIRect>()) return rect->alpha();
          return std::nullopt;
        },
        [](engine::GameObject& object, float value) {
          if (UIRect* rect = object.GetComponent<UIRect>()) rect->set_alpha(value);
        });
    return true;
  }();
  (void)bound;
}

}  // namespace

UIRect::UIRect() {
  OwnAnchors();
}

UIRect::UIRect(const UIRect& other)
    : Behaviour(other),
      leftAnchor(other.leftAnchor),
      rightAnchor(other.rightAnchor),
      bottomAnchor(other.bottomAnchor),
      topAnchor(other.topAnchor),
      updateAnchors(other.updateAnchors) {
  // Copying an AnchorPoint leaves its owner null, so the new rect must claim its four anchors, or
  // their changes would never wake its Update.
  OwnAnchors();
}

void UIRect::OwnAnchors() {
  for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) a->owner_ = this;
}

void UIRect::AnchorPoint::Changed() {
  if (owner_ != nullptr) owner_->AnchorsChanged();
}

void UIRect::AnchorsChanged() {
  if (AnchorsEachFrame()) SetUpdateWanted(true);
}

std::array<Vector3, 4> UIRect::GetSides(const Transform* relativeTo) const {
  std::array<Vector3, 4> c = worldCorners();
  // Corners run bottom left, top left, top right, bottom right, so c[0] and c[1] give the left
  // side, and the rest follow clockwise.
  std::array<Vector3, 4> sides = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f,
                                  (c[3] + c[0]) * 0.5f};
  if (relativeTo != nullptr) {
    for (Vector3& s : sides) s = relativeTo->InverseTransformPoint(s);
  }
  return sides;
}

void UIRect::ResolveParents() {
  resolvedFor_ = gameObject().parent();
  resolved_ = true;
  parentRect_ = nullptr;
  root_ = nullptr;
  for (engine::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    // The rect is looked up before the root check ends the walk, so a rect on the root's own
    // object still counts as a parent. Without a root the walk runs to the top and root_ stays
    // null.
    if (parentRect_ == nullptr) parentRect_ = o->GetComponent<UIRect>();
    if (UIRoot* r = o->GetComponent<UIRoot>()) {
      root_ = r;
      break;
    }
  }
}

UIRect* UIRect::parent() {
  if (!resolved_ || resolvedFor_ != gameObject().parent()) ResolveParents();
  return parentRect_;
}

UIRoot* UIRect::root() {
  if (!resolved_ || resolvedFor_ != gameObject().parent()) ResolveParents();
  return root_;
}

void UIRect::ParentHasChanged() {
  // A move further up leaves the direct parent the same, which the comparison in parent() and
  // root() cannot notice, so the flag is cleared here.
  resolved_ = false;
  Invalidate(true);
}

void UIRect::Invalidate(bool /*includeChildren*/) {
  // Any change may reach any rect below: one generation count drops every cached final alpha.
  ++alphaGeneration_;
}

void UIRect::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
  leftAnchor.Set(target, 0.0f, left);
  rightAnchor.Set(target, 1.0f, right);
  bottomAnchor.Set(target, 0.0f, bottom);
  topAnchor.Set(target, 1.0f, top);
  if (target != nullptr) UpdateAnchors();
}

void UIRect::ResetAnchors() {
  // Assignment copies the values but keeps this rect as the owner, and it clears the target, which
  // a default anchor does not have.
  leftAnchor = AnchorPoint(0.0f);
  rightAnchor = AnchorPoint(1.0f);
  bottomAnchor = AnchorPoint(0.0f);
  topAnchor = AnchorPoint(1.0f);
}

void UIRect::UpdateAnchors() {
  if (!isAnchored()) return;
  AnchorsChanged();
  // Stamped so that Update does not apply the anchors a second time in a frame where Start,
  // OnEnable or a caller already did.
  anchorFrame_ = engine::Time::frameCount();
  OnAnchor();
}

bool UIRect::AnchorEdge(const AnchorPoint& anchor, bool horizontal, float& out) const {
  Transform* target = anchor.target.get();
  if (target == nullptr) return false;
  const Transform* space = transform().parent();
  // A target that carries this very rect is taken as a plain position, since measuring the rect
  // against its own sides would feed its size back into itself.
  if (auto* rect = target->gameObject().GetComponent<UIRect>(); rect != nullptr && rect != this) {
    std::array<Vector3, 4> sides = rect->GetSides(space);
    // The lerp is unclamped, so a relative outside 0..1 lies beyond the sides. With sides at x
    // -100 and 100, relative 1 and absolute -10 the edge is at 90.
    out = horizontal ? engine::Mathf::LerpUnclamped(sides[0].x, sides[2].x, anchor.relative)
                     : engine::Mathf::LerpUnclamped(sides[3].y, sides[1].y, anchor.relative);
  } else {
    Vector3 p =
        space != nullptr ? space->InverseTransformPoint(target->position()) : target->position();
    out = horizontal ? p.x : p.y;
  }
  out += static_cast<float>(anchor.absolute);
  return true;
}

void UIRect::Awake() {
  BindAlphaForAnimation();
  resolved_ = false;
  OnInit();
}

void UIRect::OnEnable() {
  SetUpdateWanted(true);  // the first Update looks again
  resolved_ = false;
  Invalidate(false);
  if (updateAnchors == AnchorUpdate::OnEnable) UpdateAnchors();
}

void UIRect::Start() {
  started_ = true;
  OnStart();
  UpdateAnchors();
}

// A subclass with per-frame work of its own overrides Update without calling this one, which takes
// an unanchored rect off the list.
void UIRect::Update() {
  if (!AnchorsEachFrame()) {
    // Idle rects are most of a scene: they cost the frame nothing until anchored again.
    SetUpdateWanted(false);
    return;
  }
  if (anchorFrame_ != engine::Time::frameCount()) UpdateAnchors();
}
