/*
 * Edits a clip's curves and its time-ordered events. The length only grows here: removing a curve
 * or putting a shorter one in its place leaves it unchanged.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
  auto it = std::find_if(curves_.begin(), curves_.end(),
                         [&](const Curve& c) { return c.path == path && c.property == property; });
  // Counted on every call, since an erase or push_back can move the curves whose addresses caches
  // hold.
  ++curveEdits_;
  if (curve.length() == 0) {
    if (it != curves_.end()) curves_.erase(it);
    return;
  }
  // back() needs a key, which the empty case above has ruled out.
  length_ = std::max(length_, curve.keys().back().time);
  if (it != curves_.end()) {
    it->curve = std::move(curve);
  } else {
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
  }
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // An event goes after those of equal time, so ties keep the order in which they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

}  // namespace engine
