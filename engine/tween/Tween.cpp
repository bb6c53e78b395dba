#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/tween/Tweens.h"

namespace engine {

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
  if (!started_) delay_ = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (started_) return *this;
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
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
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnLoopComplete(TweenCallback callback) {
  onLoopComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
  onKill_ = std::move(callback);
  return *this;
}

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
  return loop > 0.0 ? static_cast<float>(elapsed_ - completedLoops_ * loop) : 0.0f;
}

// Whether `full` still lies in the loop the tween stood in, so that the loop it is in is that one
// without a division: floor(full / loop) is completedLoops_ exactly when full lies inside that
// loop by a margin far above the rounding of the quotient and of the bounds (near a loop's ends the
// division decides). Steps mostly stay within their loop.
bool Tween::SameLoop(double full, double loop) const {
  constexpr double kMargin = 1e-12;
  const int k = completedLoops_;
  return k >= 0 && k < 1000000000 && full >= k * loop * (1.0 + kMargin) && full < (k + 1.0) * loop * (1.0 - kMargin);
}

bool Tween::GotoFull(double full) {
  if (killed_) return false;
  full = std::max(full, 0.0);
  if (!started_) {
    started_ = true;
    Startup();
    Fire(onStart_);
  }
  const double loop = LoopDuration();
  const bool endless = loops_ < 0;
  // A tween of no length ends at once, looping or not.
  const int loops = loop <= 0.0 ? 1 : loops_;
  const double total = loop <= 0.0 ? 0.0 : (endless ? std::numeric_limits<double>::infinity() : loop * loops_);
  const bool done = (!endless || loop <= 0.0) && full >= total;
  int loopsNow;
  double position;
  int loopIndex;
  if (done) {
    loopsNow = loops;
    position = loop;
    loopIndex = loops - 1;
  } else {
    loopsNow = SameLoop(full, loop) ? completedLoops_ : static_cast<int>(std::min(std::floor(full / loop), 1e9));
    position = full - loopsNow * loop;
    loopIndex = loopsNow;
  }
  const bool backwards = loopType_ == LoopType::PingPong && loopIndex % 2 == 1;
  const int before = completedLoops_;
  completedLoops_ = loopsNow;
  elapsed_ = done ? total : full;
  Render(position, backwards, loopIndex);
  if (onUpdate_) Fire(onUpdate_);
  // Loop ends passed in this step, each once (a step cannot pass more than a bounded number).
  if (onLoopComplete_) {
    for (int i = before; i < loopsNow && i - before < 10000; ++i) Fire(onLoopComplete_);
  }
  if (done) {
    if (!complete_) {
      complete_ = true;
      Fire(onComplete_);
    }
  } else {
    complete_ = false;
  }
  return done;
}

void Tween::Step(double dt) {
  if (!playing_ || complete_ || killed_) return;
  dt *= timeScale_;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    dt = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    GotoFull(dt);
    return;
  }
  GotoFull(elapsed_ + dt);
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

void Tween::Complete() {
  if (killed_ || loops_ < 0 || complete_) return;
  delayElapsed_ = delay_;
  GotoFull(Total());
}

void Tween::Restart() {
  if (killed_) return;
  delayElapsed_ = delay_;
  if (started_) GotoFull(0.0);
  playing_ = true;
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  delayElapsed_ = delay_;
  GotoFull(seconds);
  playing_ = andPlay;
}

}  // namespace engine
