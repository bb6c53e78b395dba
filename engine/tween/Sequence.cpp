/*
 * Keeps tweens and callbacks at places, in seconds, on one timeline and plays that timeline loop
 * by loop. The adding methods ask CanAdd first, and those that take a tween go on to Place, which
 * takes ownership and stretches loopDuration_ to cover it. Tween::GotoFull works out the loop and
 * the position in it and calls Render, which turns them into a timeline time, fires the callbacks
 * passed since the last step and moves the tweens through their own GotoFull.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

bool Sequence::CanAdd(const Tween* tween) const {
  if (started_ || IsNested()) {
    Tweens::Report("a sequence takes no more items once it has started or is nested");
    return false;
  }
  // Intervals and callbacks pass null: only the sequence's own state matters for them.
  if (tween == nullptr) return true;
  if (tween == this || tween->IsNested() || tween->started_ || !tween->IsActive()) {
    Tweens::Report(
        "a tween that runs on its own, has started or is in a sequence cannot be added to a "
        "sequence");
    return false;
  }
  return true;
}

// Callers check CanAdd first. The length grows only when the new end lies beyond it: after a 0.2 s
// tween at 0, joining a 0.2 s tween with a 0.1 s delay gives max(0.2, 0 + 0.1 + 0.2) = 0.3.
Sequence& Sequence::Place(double position, Tween& tween) {
  std::unique_ptr<Tween> owned = Tweens::Adopt(tween);
  if (owned == nullptr) return *this;
  owned->nested_ = true;
  // Must come before the length is taken, since Total() is infinite for an endless tween.
  if (owned->loops_ < 0) {
    Tweens::Report("an endless tween in a sequence loops once");
    owned->loops_ = 1;
  }
  lastPosition_ = position;
  loopDuration_ = std::max(loopDuration_, position + owned->delay_ + owned->Total());
  items_.push_back({position, std::move(owned), {}});
  return *this;
}

Sequence& Sequence::Append(Tween& tween) {
  if (!CanAdd(&tween)) return *this;
  return Place(loopDuration_, tween);
}

Sequence& Sequence::Join(Tween& tween) {
  if (!CanAdd(&tween)) return *this;
  return Place(lastPosition_, tween);
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
  if (!CanAdd(&tween)) return *this;
  return Place(std::max(atPosition, 0.0f), tween);
}

// lastPosition_ moves with the items, so a Join after PrependInterval still lines up with the same
// tween.
void Sequence::Shift(double by) {
  for (auto& item : items_) item.position += by;
  loopDuration_ += by;
  lastPosition_ += by;
}

Sequence& Sequence::Prepend(Tween& tween) {
  if (!CanAdd(&tween)) return *this;
  const double length = tween.delay_ + tween.Total();
  Shift(length);
  Place(0.0, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (CanAdd(nullptr)) loopDuration_ += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (CanAdd(nullptr)) Shift(std::max(seconds, 0.0f));
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (CanAdd(nullptr)) items_.push_back({loopDuration_, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  if (CanAdd(nullptr)) {
    items_.push_back({std::max<double>(atPosition, 0.0), nullptr, std::move(callback)});
    loopDuration_ = std::max<double>(loopDuration_, atPosition);
  }
  return *this;
}

int Sequence::tweenCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const Item& i) { return i.tween != nullptr; }));
}

void Sequence::Render(double position, bool backwards, int loop) {
  // Backwards, position counts from the end: 0.5 into a 2 s loop is timeline time 1.5.
  const double now = backwards ? loopDuration_ - position : position;
  const bool fresh = loop != lastLoop_;
  if (fresh) {
    // A new loop begins from its own start: 0 going forwards, the end going backwards.
    previousTime_ = backwards ? loopDuration_ : 0.0;
    lastLoop_ = loop;
  }
  const double before = previousTime_;
  previousTime_ = now;
  const bool forwards = now >= before;

  // Callbacks whose place the step passed (the start of a loop included).
  for (const Item& item : items_) {
    if (item.tween != nullptr) continue;
    // Forwards, a step covers the times after before, up to and including now, so a callback on
    // the border of two steps fires once. Only a fresh loop includes before itself, which lets a
    // callback at 0 fire.
    const bool passed = forwards ? (item.position > before || (fresh && item.position >= before)) &&
                                       item.position <= now
                                 : item.position < before && item.position >= now;
    if (passed) Fire(item.callback);
  }
  // Tweens that the timeline has left behind their start rewind, the latest first, so earlier
  // tweens' values win; then the others run to their times, in the direction of play.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Tween* tween = it->tween.get();
    if (tween == nullptr || tween->targetLost()) continue;
    const double local = now - it->position - tween->delay_;
    // Tweens that have not started are passed over: GotoFull would start them and take their start
    // values too early.
    if (local < 0.0 && tween->started_ && (tween->elapsed_ > 0.0 || tween->complete_))
      tween->GotoFull(0.0);
  }
  auto run = [&](Item& item) {
    Tween* tween = item.tween.get();
    if (tween == nullptr || tween->targetLost()) return;
    const double local = now - item.position - tween->delay_;
    if (local < 0.0) return;
    if (tween->complete_ && local >= tween->Total()) return;  // already shown at its end
    tween->GotoFull(local);
  };
  if (forwards) {
    for (auto& item : items_) run(item);
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) run(*it);
  }
}

}  // namespace engine
