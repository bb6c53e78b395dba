/*
 * Keeps a line of children filling a panel's view by moving those that fall too far behind to the
 * other end. Start finds the panel, listens to its clip moves, lines the children up and wraps
 * them once; after that each clip move runs the wrapping again. A child's position is the only
 * record of its place, and the real index passed to the callback is worked out from it.
 */
#include "engine/ui/UIWrapContent.h"

#include <cmath>

#include "engine/ui/UIPanel.h"

void UIWrapContent::Start() {
  panel_ = GetComponentInParent<UIPanel>();
  if (UIPanel* panel = panel_.get()) {
    // The panel keeps one clip listener: the one before this list still hears every move.
    panel->onClipMove = [self = engine::Ref<UIWrapContent>(this),
                         before = panel->onClipMove](UIPanel& moved) {
      if (before) before(moved);
      // The listener stays on the panel, so the list is looked up through its reference on every
      // call.
      if (UIWrapContent* wrap = self.get()) wrap->WrapContent();
    };
  }
  // Sorting comes first because it fills children_, without which WrapContent returns at once.
  SortBasedOnScrollMovement();
  WrapContent();
}

void UIWrapContent::OnDestroy() {
  children_.clear();
}

void UIWrapContent::SortBasedOnScrollMovement() {
  children_.clear();
  engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    engine::Transform* child = self.GetChild(i);
    // Inactive children get no slot, and one activated later joins only at the next sort.
    if (child != nullptr && child->gameObject().activeSelf()) children_.emplace_back(child);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    engine::Transform& child = *children_[i];
    const float at = static_cast<float>(i) * itemSize;
    child.set_localPosition(horizontal ? engine::Vector3(at, 0.0f, 0.0f)
                                       : engine::Vector3(0.0f, -at, 0.0f));
    // The position must be set before this call, since the real index is read from it.
    UpdateItem(child, static_cast<int>(i));
  }
}

void UIWrapContent::WrapContent() {
  UIPanel* panel = panel_.get();
  // Written as a negated comparison so that a NaN itemSize is turned away along with zero and
  // negative ones.
  if (panel == nullptr || children_.empty() || !(itemSize > 0.0f)) return;
  const auto corners = panel->worldCorners();
  const engine::Transform& self = transform();
  const engine::Vector3 centre =
      (self.InverseTransformPoint(corners[0]) + self.InverseTransformPoint(corners[2])) * 0.5f;
  // Half the line's length: five items of 100 give 250. With the centre at 0, a child at 300 is
  // too far and moves by 500 to -200, real index -2.
  const float extents = itemSize * static_cast<float>(children_.size()) * 0.5f;
  const bool ranged = minIndex < maxIndex;
  for (size_t i = 0; i < children_.size(); ++i) {
    engine::Transform* child = children_[i].get();
    // An empty reference keeps its slot, so the wrap indexes of the others don't shift.
    if (child == nullptr) continue;
    // A long jump of the clip moves a child several line lengths; each step is one.
    for (size_t step = 0; step <= children_.size(); ++step) {
      engine::Vector3 position = child->localPosition();
      float& along = horizontal ? position.x : position.y;
      const float distance = along - (horizontal ? centre.x : centre.y);
      if (distance < -extents) {
        along += extents * 2.0f;
      } else if (distance > extents) {
        along -= extents * 2.0f;
      } else {
        break;
      }
      const int real =
          static_cast<int>(std::lround((horizontal ? position.x : -position.y) / itemSize));
      // position is a copy, so leaving here keeps the child where it was and the callback is not
      // called.
      if (ranged && (real < minIndex || real > maxIndex)) break;
      child->set_localPosition(position);
      UpdateItem(*child, static_cast<int>(i));
    }
  }
}

int UIWrapContent::RealIndex(const engine::Transform& child) const {
  if (!(itemSize > 0.0f)) return 0;
  const engine::Vector3& position = child.localPosition();
  return static_cast<int>(std::lround(horizontal ? position.x / itemSize : -position.y / itemSize));
}

void UIWrapContent::UpdateItem(engine::Transform& child, int wrapIndex) {
  if (onInitializeItem) onInitializeItem(child.gameObject(), wrapIndex, RealIndex(child));
}
