/*
 * Owns the top-level tweens and steps them once a frame from an engine hook. A new tween goes into
 * the main list, or into a side list while stepping is under way. Update advances each by its
 * scaled or unscaled delta and removes those that failed, lost their target or completed with
 * auto-kill on. During stepping a removal only marks the tween; the lists are closed up when the
 * outermost Update ends, so references held by its loop stay valid.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <exception>

#include "engine/app/EngineHook.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct State {
  std::vector<std::unique_ptr<Tween>> tweens;
  std::vector<std::unique_ptr<Tween>> added;  // made while stepping
  // A depth rather than a flag, so a nested Update does not sweep the list the outer one is still
  // walking.
  int updating = 0;
  // A tween was killed or taken since the last sweep: a frame in which none was need not walk
  // the list for the gaps.
  bool gaps = false;
  EngineHook hook{Phase::Tweens,
                  [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }};
};

State& state() {
  static State s;
  return s;
}

// Drops killed tweens and the empty slots of tweens taken into sequences.
void Sweep(std::vector<std::unique_ptr<Tween>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const auto& t) { return t == nullptr || !t->IsActive(); }),
             list.end());
}

}  // namespace

inline void Tween::Step(double dt) {
  if (!playing_ || complete_ || killed_) return;
  // The tween's own time scale applies to its delay as well.
  dt *= timeScale_;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // Time left over from the delay counts towards the tween: with a delay of 0.25 s and steps of
    // 0.1 s, the third step starts it 0.05 s in.
    dt = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    GotoFull(dt);
    return;
  }
  const double full = elapsed_ + dt;
  // Most steps stay inside the loop they were in, short of the end: shown without the rest.
  if (full >= loopFrom_ && full < loopTo_) {
    const int k = completedLoops_;
    elapsed_ = full;
    Render(full - loopBase_, loopBackwards_, k);
    if (callbacks_ && callbacks_->onUpdate) Fire(callbacks_->onUpdate);
    return;
  }
  GotoFull(full);
}

void Tweens::Add(std::unique_ptr<Tween> tween) {
  State& s = state();
  tween->createdFrame_ = Time::frameCount();
  (s.updating > 0 ? s.added : s.tweens).push_back(std::move(tween));
  s.hook.Ensure();
}

std::unique_ptr<Tween> Tweens::Adopt(Tween& tween) {
  State& s = state();
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& owned : *list) {
      if (owned.get() != &tween) continue;
      std::unique_ptr<Tween> taken = std::move(owned);  // the empty slot goes at the next sweep
      s.gaps = true;
      // Sweeping moves the list's elements, so the loop must be left straight afterwards, as the
      // return does.
      if (s.updating == 0) Sweep(*list);
      return taken;
    }
  }
  Report("only a tween made by Tweens can be added to a sequence");
  return nullptr;
}

void Tweens::Remove(Tween& tween) {
  if (tween.killed_) return;
  // Marked before onKill fires, so a Remove of the same tween from inside that callback returns at
  // once. With no Update running, the sweep below destroys the tween, and callers must not touch
  // it afterwards.
  tween.killed_ = true;
  if (!tween.targetLost() && tween.callbacks_) tween.Fire(tween.callbacks_->onKill);
  State& s = state();
  s.gaps = true;
  if (s.updating == 0) {
    Sweep(s.tweens);
    Sweep(s.added);
    s.gaps = false;
  }
}

void Tweens::Report(const std::string& text) {
  if (logLevel_ != TweenLogLevel::ErrorsOnly) Log::Warning("Tweens: " + text);
}

int Tweens::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  // Gathered first, because killing can sweep the very lists being searched. An onKill callback
  // may also destroy a later hit, whose Ref is then null and is skipped; it still counts in the
  // result.
  std::vector<Ref<Tween>> hits;
  State& s = state();
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& t : *list) {
      if (t != nullptr && t->IsActive() && t->target() == target) hits.emplace_back(t.get());
    }
  }
  for (auto& t : hits) {
    if (t) t->Kill(complete);
  }
  return static_cast<int>(hits.size());
}

int Tweens::KillAll(bool complete) {
  std::vector<Ref<Tween>> all;
  State& s = state();
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& t : *list) {
      if (t != nullptr && t->IsActive()) all.emplace_back(t.get());
    }
  }
  for (auto& t : all) {
    if (t) t->Kill(complete);
  }
  return static_cast<int>(all.size());
}

bool Tweens::IsTweening(const Object* target) {
  State& s = state();
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& t : *list) {
      if (t != nullptr && t->IsPlaying() && target != nullptr && t->target() == target) return true;
    }
  }
  return false;
}

int Tweens::PlayingCount() {
  int n = 0;
  for (auto* list : {&state().tweens, &state().added}) {
    for (auto& t : *list) n += t != nullptr && t->IsPlaying() ? 1 : 0;
  }
  return n;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (auto* list : {&state().tweens, &state().added}) {
    for (auto& t : *list) n += t != nullptr && t->IsActive() ? 1 : 0;
  }
  return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  State& s = state();
  ++s.updating;
  const int frame = Time::frameCount();
  // Stepping may add tweens (to `added`), so walk by index over the list as it was.
  const size_t count = s.tweens.size();
  for (size_t i = 0; i < count; ++i) {
    if (s.tweens[i] == nullptr) continue;
    Tween& t = *s.tweens[i];
    if (!t.IsActive() || t.createdFrame_ == frame) continue;
    // Checked before stepping, so the setter is not called for a target that is gone.
    if (t.targetLost()) {
      Remove(t);
      continue;
    }
    try {
      t.Step(t.ignoresTimeScale() ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      Report(std::string("a tween failed and was killed: ") + e.what());
      Remove(t);
    } catch (...) {
      Report("a tween failed and was killed");
      Remove(t);
    }
    if (t.IsActive() && t.IsComplete() && t.autoKill_) Remove(t);
  }
  --s.updating;
  if (s.updating == 0 && (s.gaps || !s.added.empty())) {
    // Closes the gaps, then appends the tweens made while stepping. The second sweep drops those
    // that were killed or taken into a sequence while still in `added`.
    Sweep(s.tweens);
    for (auto& t : s.added) s.tweens.push_back(std::move(t));
    s.added.clear();
    Sweep(s.tweens);
    s.gaps = false;
  }
}

// Destroys the tweens at once, so call it only outside Update, whose loop refers to the tween
// being stepped.
void Tweens::Reset() {
  State& s = state();
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& t : *list) {
      if (t != nullptr) t->killed_ = true;
    }
  }
  s.tweens.clear();
  s.added.clear();
  s.gaps = false;
  logLevel_ = TweenLogLevel::Default;
}

}  // namespace engine
