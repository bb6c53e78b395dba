#pragma once
// engine::Sequence: a tween that runs other tweens (and callbacks) on its own timeline.
//   Append   places a tween at the sequence's current end
//   Join     places it where the last appended, joined or inserted one starts
//   Insert   places it at a given time
//   Prepend  places it at 0, moving everything else later
// plus intervals and callbacks the same ways. A placed tween keeps its own delay (it starts that
// much after its place), ease and loops (endless loops become one); the sequence owns it from then
// on. Items can be added only before the sequence starts. Looping a sequence replays its whole
// timeline; a ping-pong loop runs it backwards, tweens rewinding to their start values.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atPosition, Tween& tween);
  Sequence& Prepend(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atPosition, TweenCallback callback);

  int tweenCount() const;

 protected:
  void Render(double position, bool backwards, int loop) override;

 private:
  struct Item {
    double position;
    std::unique_ptr<Tween> tween;  // null for a callback
    TweenCallback callback;
  };
  bool CanAdd(const Tween* tween) const;
  Sequence& Place(double position, Tween& tween);
  void Shift(double by);

  std::vector<Item> items_;
  double lastPosition_ = 0.0;
  double previousTime_ = 0.0;
  int lastLoop_ = -1;
};

}  // namespace engine
