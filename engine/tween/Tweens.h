#pragma once
// engine::Tweens: makes, owns and steps the tweening package's tweens. The frame loop's tween
// phase steps them (scaled or unscaled time per tween); a tween made during a frame takes its first
// step in the next frame.
//
//   Tweens::To<float>([&] { return w.alpha(); }, [&](float a) { w.set_alpha(a); }, 0.0f, 0.2f)
//       .SetTarget(&w).OnComplete([&] { w.set_width(0); });
//   Sequence& s = Tweens::CreateSequence();
//   s.Append(Tweens::To<Vector3>(...)).Join(Tweens::To<float>(...).SetDelay(0.1f));
//
// Failures inside tweens (a callback or setter that throws, a misuse) are reported through the
// engine log as warnings, or not at all with TweenLogLevel::ErrorsOnly; a tween whose setter throws
// is killed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TextTweener.h"
#include "engine/tween/Tweener.h"

namespace engine {

enum class TweenLogLevel : int { Default = 0, Verbose = 1, ErrorsOnly = 2 };

class Tweens {
 public:
  template <class T>
  static Tweener<T>& To(std::function<T()> getter, std::function<void(T)> setter, T end,
                        float duration) {
    return Keep(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), std::move(end),
                                             duration));
  }
  static TextTweener& ToText(std::function<std::string()> getter,
                             std::function<void(std::string)> setter, std::string end,
                             float duration, bool richText = true,
                             ScrambleMode scramble = ScrambleMode::None,
                             std::string scrambleChars = {}) {
    return Keep(std::make_unique<TextTweener>(std::move(getter), std::move(setter), std::move(end),
                                              duration, richText, scramble,
                                              std::move(scrambleChars)));
  }
  static Sequence& CreateSequence() { return Keep(std::make_unique<Sequence>()); }

  // Kills the running tweens with that target (not those inside sequences); how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Top-level tweens that are active and playing.
  static int PlayingCount();
  static int ActiveCount();

  static TweenLogLevel logLevel() { return logLevel_; }
  static void set_logLevel(TweenLogLevel behaviour) { logLevel_ = behaviour; }

  // One frame; the tween phase calls it with the frame's scaled and unscaled deltas.
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Drops every tween without callbacks and puts the log behaviour back (tests).
  static void Reset();

 private:
  friend class Tween;
  friend class Sequence;
  template <class T>
  static T& Keep(std::unique_ptr<T> tween) {
    T& result = *tween;
    Add(std::move(tween));
    return result;
  }
  static void Add(std::unique_ptr<Tween> tween);
  // Takes a top-level tween out of the list for a sequence.
  static std::unique_ptr<Tween> Adopt(Tween& tween);
  static void Remove(Tween& tween);
  static void Report(const std::string& text);

  static inline TweenLogLevel logLevel_ = TweenLogLevel::Default;
};

}  // namespace engine
