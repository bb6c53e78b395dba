#pragma once
// engine::Tween: what every tween of the tweening package has: a timeline of delay, then loops of
// one duration, and the callbacks along it. Tweeners (Tweener.h, TextTweener.h) change one value;
// sequences (Sequence.h) run other tweens on a shared timeline. Tweens are made by Tweens
// (Tweens.h), which owns and steps them; keep a Ref<Tween> to one that must be reached later (it
// reads null once the tween is killed).
//
// Timeline: after the delay the tween starts (start values are taken then, OnStart runs once), then
// runs its loops; each loop's end runs OnLoopComplete, the last loop's end OnComplete, after which
// the tween is killed (OnKill) unless auto-kill is off. Ping-pong loops run every second loop
// backwards. A tween steps on scaled time, or on unscaled time with SetIgnoreTimeScale(true). A
// tween with a target that has been destroyed is killed without callbacks.
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : int { Restart = 0, PingPong = 1 };
using TweenCallback = std::function<void()>;

class Tween : public Object {
 public:
  ~Tween() override;

  // Before the start: delay, loops and ease; the rest at any time.
  Tween& SetDelay(float seconds);
  // -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  Tween& SetIgnoreTimeScale(bool ignoreTimeScale);
  // A top-level tween's own speed on top of the clock it steps on (1 by default, below 0 is 0);
  // tweens nested in a sequence follow the sequence's.
  Tween& SetTimeScale(float scale);
  Tween& SetTarget(Object* target);
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(TweenCallback callback);
  Tween& OnUpdate(TweenCallback callback);
  Tween& OnLoopComplete(TweenCallback callback);
  Tween& OnComplete(TweenCallback callback);
  Tween& OnKill(TweenCallback callback);

  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  // Ends the tween; with complete it first jumps to its end (running what that runs).
  void Kill(bool complete = false);
  // Jumps to the end; a looping-for-ever tween is left alone.
  void Complete();
  // Back to before the start of its loops (the delay is not run again) and playing.
  void Restart();
  // To that many seconds into its loops.
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !complete_ && !killed_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return nested_; }
  float Delay() const { return delay_; }
  // One loop's length, or all loops' (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int Loops() const { return loops_; }
  int CompletedLoops() const { return completedLoops_; }
  Ease ease() const { return ease_; }
  bool ignoresTimeScale() const { return unscaled_; }
  float timeScale() const { return timeScale_; }
  Object* target() const { return target_.get(); }
  bool hasTarget() const { return hasTarget_; }
  // A target was set and is gone.
  bool targetLost() const { return hasTarget_ && target_.get() == nullptr; }

 protected:
  Tween() = default;
  // At the start, after the delay: take start values.
  virtual void Startup() {}
  // Shows the tween at a position within one loop, running it backwards on ping-pong loops.
  virtual void Render(double position, bool backwards, int loop) = 0;
  double LoopDuration() const { return loopDuration_; }
  // Kept by each kind of tween as its loop's length changes: read on every step.
  void set_loopDuration(double seconds) { loopDuration_ = seconds; }
  // The eased progress at t, by the function of the tween's ease.
  float Eased(float t) const { return easeFunction_(t); }
  // Runs a callback, logging what escapes it.
  void Fire(const TweenCallback& callback);

 private:
  friend class Tweens;
  friend class Sequence;
  // To `full` seconds after the delay, over the loops; true once at the end.
  bool GotoFull(double full);
  // Whether `full` still lies in the loop the tween stood in, so that the loop it is in is that
  // one without a division: floor(full / loop) is completedLoops_ exactly when full lies inside
  // that loop by a margin far above the rounding of the quotient and of the bounds (near a loop's
  // ends the division decides). Steps mostly stay within their loop.
  static constexpr double kLoopMargin = 1e-12;
  bool SameLoop(double full, double loop) const {
    const int k = completedLoops_;
    return k >= 0 && k < 1000000000 && full >= k * loop * (1.0 + kLoopMargin) &&
           full < (k + 1.0) * loop * (1.0 - kLoopMargin);
  }
  // One frame of a top-level tween: the delay, then the loops. Defined beside the frame's loop over
  // the tweens, which it is inlined into.
  void Step(double dt);
  double Total() const;

  // What every step reads comes first, close together: a frame walks many tweens.
  double elapsed_ = 0.0;
  // The loop the tween stands in, while it runs short of its end: a step that stays inside
  // [loopFrom_, loopTo_) is at elapsed - loopBase_ in loop completedLoops_ (see SameLoop).
  double loopFrom_ = std::numeric_limits<double>::infinity();
  double loopTo_ = -std::numeric_limits<double>::infinity();
  double loopBase_ = 0.0;
  EaseFunction easeFunction_ = EaseFunctionOf(kDefaultEase);
  double loopDuration_ = 0.0;
  double delayElapsed_ = 0.0;
  float delay_ = 0.0f;
  float timeScale_ = 1.0f;
  int loops_ = 1;
  int completedLoops_ = 0;
  int createdFrame_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  bool hasTarget_ = false;
  bool autoKill_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool playing_ = true;
  bool killed_ = false;
  bool nested_ = false;
  // Whether the loop of [loopFrom_, loopTo_) runs backwards.
  bool loopBackwards_ = false;
  Ref<Object> target_;
  // Most tweens set none or one: kept apart until one is set.
  struct Callbacks {
    TweenCallback onStart, onUpdate, onLoopComplete, onComplete, onKill;
  };
  std::unique_ptr<Callbacks> callbacks_;
  Callbacks& callbacks();
};

}  // namespace engine
