/*
 * Holds the settings and the clock that all tweens share. GotoFull is the centre: Complete,
 * Restart and Goto, and a sequence for its items, hand it a time after the delay, and it starts
 * the tween if needed, finds the loop and the position in it, calls the derived Render and fires
 * the callbacks. Delay and loop settings are ignored once the tween has started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/tween/Tweens.h"

namespace engine {

Tween::~Tween() = default;

// Creates the block on first use; code that only reads must test callbacks_ for null first.
Tween::Callbacks& Tween::callbacks() {
  if (callbacks_ == nullptr) callbacks_ = std::make_unique<Callbacks>();
  return *callbacks_;
}

Tween& Tween::SetDelay(float seconds) {
  if (!started_) delay_ = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (started_) return *this;
  // Any negative count becomes -1 and 0 becomes 1, so the rest of the code can test for loops_ <
  // 0.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Eased reads only the function, so it has to change together with ease_.
  easeFunction_ = EaseFunctionOf(ease);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignoreTimeScale) {
  unscaled_ = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  timeScale_ = scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  // Kept apart from target_ so that targetLost can tell a target that is gone from one never set.
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  callbacks().onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  callbacks().onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnLoopComplete(TweenCallback callback) {
  callbacks().onLoopComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  callbacks().onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
  callbacks().onKill = std::move(callback);
  return *this;
}

// Exceptions stop here, so the step that fired the callback still finishes its own state changes.
void Tween::Fire(const TweenCallback& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Tweens::Report(std::string("a tween callback failed: ") + e.what());
  } catch (...) {
    Tweens::Report("a tween callback failed");
  }
}

double Tween::Total() const {
  return loops_ < 0 ? std::numeric_limits<double>::infinity() : LoopDuration() * loops_;
}

float Tween::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? Total() : LoopDuration());
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(elapsed_);
  const double loop = LoopDuration();
  // With loops of 2 s and 5 s elapsed, two loops are completed and this gives 1.
  return loop > 0.0 ? static_cast<float>(elapsed_ - completedLoops_ * loop) : 0.0f;
}

bool Tween::GotoFull(double full) {
  if (killed_) return false;
  full = std::max(full, 0.0);
  if (!started_) {
    // Set before Startup and OnStart, so a jump made from that callback does not start the tween
    // again.
    started_ = true;
    Startup();
    if (callbacks_) Fire(callbacks_->onStart);
  }
  const double loop = LoopDuration();
  const bool endless = loops_ < 0;
  // A tween of no length ends at once, looping or not.
  const int loops = loop <= 0.0 ? 1 : loops_;
  const double total =
      loop <= 0.0 ? 0.0 : (endless ? std::numeric_limits<double>::infinity() : loop * loops_);
  const bool done = (!endless || loop <= 0.0) && full >= total;
  int loopsNow;
  double position;
  int loopIndex;
  // The end is shown as the full length of the last loop, not the start of one more: three loops
  // of 2 s at 7 s give position 2 in loop index 2. At 5 s, floor(5 / 2) = 2 leaves position 1 in
  // the same loop.
  if (done) {
    loopsNow = loops;
    position = loop;
    loopIndex = loops - 1;
  } else {
    // A loop of no length is always done, so the division never sees zero. The cap at 1e9 keeps
    // the quotient within int.
    loopsNow = SameLoop(full, loop) ? completedLoops_
                                    : static_cast<int>(std::min(std::floor(full / loop), 1e9));
    position = full - loopsNow * loop;
    loopIndex = loopsNow;
  }
  const bool backwards = loopType_ == LoopType::PingPong && loopIndex % 2 == 1;
  const int before = completedLoops_;
  completedLoops_ = loopsNow;
  elapsed_ = done ? total : full;
  if (!done && loop > 0.0 && loopsNow >= 0 && loopsNow < 1000000000 &&
      (endless || loopsNow < loops_)) {
    // The bounds SameLoop tests, worked out once per loop.
    loopBase_ = loopsNow * loop;
    loopFrom_ = loopBase_ * (1.0 + kLoopMargin);
    loopTo_ = (loopsNow + 1.0) * loop * (1.0 - kLoopMargin);
    loopBackwards_ = backwards;
  } else {
    // An empty range, so that no time counts as inside the cached loop.
    loopFrom_ = std::numeric_limits<double>::infinity();
    loopTo_ = -std::numeric_limits<double>::infinity();
  }
  Render(position, backwards, loopIndex);
  if (callbacks_ && callbacks_->onUpdate) Fire(callbacks_->onUpdate);
  // Loop ends passed in this step, each once (a step cannot pass more than a bounded number).
  if (callbacks_ && callbacks_->onLoopComplete) {
    // Jumping back leaves before at or above loopsNow, so nothing fires.
    for (int i = before; i < loopsNow && i - before < 10000; ++i) Fire(callbacks_->onLoopComplete);
  }
  if (done) {
    if (!complete_) {
      // Set before OnComplete runs, so a Complete() call from the callback returns at once.
      complete_ = true;
      if (callbacks_) Fire(callbacks_->onComplete);
    }
  } else {
    // Moving back from the end lets OnComplete fire again the next time it is reached.
    complete_ = false;
  }
  return done;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (nested_) {
    Tweens::Report("a tween inside a sequence is killed with its sequence");
    return;
  }
  if (complete) Complete();
  Tweens::Remove(*this);
}

// An endless tween has no end to jump to, so Kill(true) removes it where it stands.
void Tween::Complete() {
  if (killed_ || loops_ < 0 || complete_) return;
  delayElapsed_ = delay_;
  GotoFull(Total());
}

void Tween::Restart() {
  if (killed_) return;
  delayElapsed_ = delay_;
  // A tween that has not started is not moved, which leaves taking its start values to its first
  // step.
  if (started_) GotoFull(0.0);
  playing_ = true;
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  delayElapsed_ = delay_;
  GotoFull(seconds);
  // Set last, so it overrides a Play or Pause made by callbacks during the jump.
  playing_ = andPlay;
}

}  // namespace engine
