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
  virtual double LoopDuration() const = 0;
  // Runs a callback, logging what escapes it.
  void Fire(const TweenCallback& callback);

 private:
  friend class Tweens;
  friend class Sequence;
  // To `full` seconds after the delay, over the loops; true once at the end.
  bool GotoFull(double full);
  bool SameLoop(double full, double loop) const;
  // One frame of a top-level tween: the delay, then the loops.
  void Step(double dt);
  double Total() const;

  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  float timeScale_ = 1.0f;
  Ref<Object> target_;
  bool hasTarget_ = false;
  bool autoKill_ = true;
  TweenCallback onStart_, onUpdate_, onLoopComplete_, onComplete_, onKill_;

  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool playing_ = true;
  bool killed_ = false;
  bool nested_ = false;
  int createdFrame_ = 0;
};

}  // namespace engine
