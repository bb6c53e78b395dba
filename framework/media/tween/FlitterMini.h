#pragma once
// FlitterMini: one tween, a timed change of one property of one scene object (position, scale,
// rotation, widget alpha or colour, audio volume and pitch, or a plain value handed to a callback)
// from a start to an end value along an easing curve, with an optional start delay, repetition
// (restart or ping-pong) with a pause between passes and a pass count, and three callbacks.
//
// A tween is configured by an argument table (FlitterMiniArgs) that it reads again at every play;
// the static entry points (ValueTo, MoveTo, ...) build one for a target. A tween does nothing on
// its own: its owner calls Update once per frame. Progress follows the frame's scaled time unless
// "ignoretimescale" is set; delays always count scaled time. The start values are captured when the
// start delay ends, so tweens played in turn on one object chain naturally.
//
// Sections: types and defaults; the argument table; entry points; path helpers; the tween's
// operations; easing members; properties; private state.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniArgs.h"
#include "framework/media/tween/FlitterMiniTypes.h"

class FlitterMini {
 public:
  // ---- Types and defaults ----
  using LoopType = FlitterMiniLoopType;
  using EaseType = FlitterMiniEaseType;
  using ArgsPtr = std::shared_ptr<FlitterMiniArgs>;
  using Value = FlitterMiniArgs::Value;
  // Declared with the tween; nothing consults it.
  enum class NamedValueColor : int32_t {
    _Color = 0,
    _SpecColor = 1,
    _Emission = 2,
    _ReflectColor = 3
  };

  using EasingFunction = float (*)(float start, float end, float value);
  // Writes the kind's current value to the target.
  using ApplyTween = void (FlitterMini::*)();
  using callbackStart = std::function<void(FlitterMini&)>;
  using callbackUpdate = std::function<void(FlitterMini&, const Value&)>;
  using callbackComplete = std::function<void(FlitterMini&)>;

  struct Defaults {
    static constexpr float time = 1.0f;
    static constexpr float delay = 0.0f;
    static constexpr LoopType loopType = LoopType::none;
    static constexpr EaseType easeType = EaseType::linear;
    static constexpr bool isLocal = true;
    static constexpr engine::Space space = engine::Space::Self;
    static constexpr engine::Color color = engine::Color::white;
    static constexpr float updateTimePercentage = 0.05f;
    static constexpr float updateTime = updateTimePercentage;
    static constexpr bool useRealTime = false;
  };

  // ---- The argument table ----
  // Pairs of key and value. An odd count logs an error and gives none; a key given twice throws
  // std::invalid_argument; a key that is not text throws FlitterMiniArgs::TypeError.
  static ArgsPtr Hash(std::initializer_list<Value> items);
  // Replaces or adds the value; returns the same table.
  static ArgsPtr AddArgument(const ArgsPtr& table, std::string_view key, Value value);
  // A new table with every key in lower case. Integers and doubles become floats, and that change
  // is also written back into the caller's table. Keys equal but for case throw
  // std::invalid_argument.
  static ArgsPtr CleanArgs(const ArgsPtr& table);
  // A new tween (not playing) on the target; fills "id" with a new GUID and "target" when absent.
  static std::shared_ptr<FlitterMini> Launch(engine::GameObject& target, const ArgsPtr& table);
  // A random GUID in its 36-character hyphenated form.
  static std::string GenerateID();

  // ---- Entry points ----
  // Each table form normalises the table (CleanArgs), sets "regist", "type" and "method", and makes
  // the tween with Launch; a table of none throws std::invalid_argument. None on failure.
  static std::shared_ptr<FlitterMini> ValueTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> FadeTo(engine::GameObject& target, float alpha, float time);
  static std::shared_ptr<FlitterMini> FadeTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> ColorTo(engine::GameObject& target, engine::Color color,
                                              float time);
  static std::shared_ptr<FlitterMini> ColorTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> AudioTo(engine::GameObject& target, float volume, float pitch,
                                              float time);
  static std::shared_ptr<FlitterMini> AudioTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> MoveTo(engine::GameObject& target, engine::Vector3 position,
                                             float time, EaseType ease, bool isLocal);
  static std::shared_ptr<FlitterMini> MoveTo(engine::GameObject& target, engine::Vector3 position,
                                             float time);
  static std::shared_ptr<FlitterMini> MoveTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> ScaleTo(engine::GameObject& target, engine::Vector3 scale,
                                              float time);
  static std::shared_ptr<FlitterMini> ScaleTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> RotateTo(engine::GameObject& target, engine::Vector3 rotation,
                                               float time);
  static std::shared_ptr<FlitterMini> RotateTo(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> ShakePosition(engine::GameObject& target,
                                                    engine::Vector3 amount, float time);
  static std::shared_ptr<FlitterMini> ShakePosition(engine::GameObject& target,
                                                    const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> ShakeScale(engine::GameObject& target, engine::Vector3 amount,
                                                 float time);
  static std::shared_ptr<FlitterMini> ShakeScale(engine::GameObject& target, const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> ShakeRotation(engine::GameObject& target,
                                                    engine::Vector3 amount, float time);
  static std::shared_ptr<FlitterMini> ShakeRotation(engine::GameObject& target,
                                                    const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> PunchPosition(engine::GameObject& target,
                                                    engine::Vector3 amount, float time);
  static std::shared_ptr<FlitterMini> PunchPosition(engine::GameObject& target,
                                                    const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> PunchRotation(engine::GameObject& target,
                                                    engine::Vector3 amount, float time);
  static std::shared_ptr<FlitterMini> PunchRotation(engine::GameObject& target,
                                                    const ArgsPtr& args);
  static std::shared_ptr<FlitterMini> PunchScale(engine::GameObject& target, engine::Vector3 amount,
                                                 float time);
  static std::shared_ptr<FlitterMini> PunchScale(engine::GameObject& target, const ArgsPtr& args);

  // ---- Path helpers ----
  // The uniform Catmull-Rom curve through control points (at least four; the first and last only
  // shape the ends).
  class CRSpline {
   public:
    explicit CRSpline(std::vector<engine::Vector3> points) : pts(std::move(points)) {}
    engine::Vector3 Interp(float t) const;
    std::vector<engine::Vector3> pts;
  };
  // The control points of a path through the points: one extra point at each end, continued
  // smoothly over the seam when the path is closed. A path of fewer than two points gives none.
  static std::vector<engine::Vector3> PathControlPointGenerator(
      std::span<const engine::Vector3> path);
  static engine::Vector3 Interp(std::span<const engine::Vector3> controlPoints, float t);
  // The length of the curve through the points, sampled 20 times per point.
  static float PathLength(std::span<const engine::Vector3> path);
  static float PathLength(std::span<const engine::Ref<engine::GameObject>> path);

  // ---- The tween ----
  // Keeps the target, its transform and widget, and the table (shared, not copied).
  FlitterMini(engine::GameObject& target, ArgsPtr args);
  FlitterMini(const FlitterMini&) = delete;
  FlitterMini& operator=(const FlitterMini&) = delete;

  // Starts the tween; nothing while it is running.
  void Play();
  // One step; the owner calls it once per frame.
  void Update();
  // For an owner that steps many tweens in turn: brings what a step reads closer ahead of the
  // step, the tween itself first and, some tweens later, a value tween's table. (Asking ahead for
  // what the tween points at besides cost more steps than it saved.) Always inlined: a call to one
  // left a function, having no effect the compiler can see, is dropped.
  [[gnu::always_inline]] void PrefetchSelf() const {
    const char* at = reinterpret_cast<const char*>(this);
    __builtin_prefetch(at);
    __builtin_prefetch(at + kLine);
    __builtin_prefetch(at + kHotBytes - 1);  // the tween is not aligned to its lines
  }
  [[gnu::always_inline]] void PrefetchTable() const {
    if (WritesUpdateValue()) __builtin_prefetch(tweenArguments.get());
  }
  // A paused tween's step does nothing, its delays included.
  void Pause(bool paused) { isPaused = paused; }
  // Forces the end: the end value is applied and the complete callback called; an endless loop
  // begins its next pass instead.
  void Stop();
  void TweenStop() { Stop(); }
  // Marks the tween disposed (it never steps again) and calls the complete callback.
  void Dispose();
  // Back to the beginning of the first pass; flags and table untouched.
  void Reset();
  void SetCallback(callbackStart start, callbackUpdate update, callbackComplete complete);
  // Calls the start callback only.
  void TweenRestart();
  std::string GetRunningInfo() const;
  // Whether the table, as the next play reads it, asks for an endless loop.
  bool HasEndlessLoop() const;

  // ---- Easing members (values of EaseType select them) ----
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float linear(float start, float end, float value);
  static float spring(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);
  static float punch(float amplitude, float value);
  static float clerp(float start, float end, float value);

  // ---- Properties ----
  // (declared with the tween's state below, in the order a step reads them)

  const ArgsPtr& TweenArguments() const { return tweenArguments; }
  // None once the target has been destroyed.
  engine::GameObject* TargetObject() const { return targetObject.get(); }

 private:
  enum class Kind : uint8_t {
    Other,
    ValueFloat,
    ValueVector2,
    ValueVector3,
    ValueColor,
    ValueRect,
    Fade,
    Color,
    Audio,
    Move,
    Scale,
    Rotate,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
    PunchPosition,
    PunchRotation,
    PunchScale,
  };
  static Kind KindOf(std::string_view type, std::string_view method);
  bool WritesUpdateValue() const { return kind_ >= Kind::ValueFloat && kind_ <= Kind::ValueRect; }
  // A kind's write as a plain function, the member inlined into it: a call through a member
  // pointer first tests whether the member is virtual.
  using ApplyStep = void (*)(FlitterMini&);
  template <ApplyTween F>
  static void Applying(FlitterMini& tween) {
    (tween.*F)();
  }
  // The function an ease type selects: linear for linear, punch and anything above 31.
  static EasingFunction GetEasingFunction(EaseType type);
  using Easing3Function = engine::Vector3 (*)(const engine::Vector3& start,
                                              const engine::Vector3& end, float value);
  // The same ease on three axes (FlitterMiniKinds.cpp, with the kinds that use it).
  static Easing3Function GetEasing3Function(EaseType type);
  // A move's, scale's or rotation's write with the ease of the pass built in, picked when the pass
  // begins: the step then makes no call through ease3. P is the transform property, I the ease's
  // number; a pick that no longer matches ease3 eases through it. None when ease3 is none of them.
  template <int P, std::size_t I>
  void ApplyEased3();
  ApplyStep PickApply3(int property) const;
  static std::shared_ptr<FlitterMini> Make(engine::GameObject& target, const ArgsPtr& args,
                                           const char* regist, const char* type, const char* method,
                                           bool easeWhenAbsent);

  // The cycle (FlitterMini.cpp).
  void ReadArguments();
  void TweenStart();
  bool CountDown(float& remaining);
  // The start delay, then a loop delay, counted down; true when the step goes on to the pass.
  bool RunDelays();
  void UpdatePercentage();
  void TweenComplete();
  void TweenLoop();
  void CallUpdate();
  void CallStart();
  void MarkPassStart(bool delayRanOut);

  // The kinds (FlitterMiniKinds.cpp).
  void GenerateTargets();
  void GenerateValueTargets();
  void GenerateFadeTargets();
  void GenerateColorTargets();
  void GenerateAudioTargets();
  void GenerateMoveTargets();
  void GenerateMoveToPathTargets();
  void GenerateScaleTargets();
  void GenerateRotateTargets();
  void GenerateShakeTargets();
  void GeneratePunchTargets();
  void ApplyValueFloat();
  void ApplyValueVector2();
  void ApplyValueVector3();
  void ApplyValueColor();
  void ApplyValueRect();
  void ApplyFade();
  void ApplyColor();
  void ApplyAudio();
  void ApplyMove();
  void ApplyMoveToPath();
  void ApplyScale();
  void ApplyRotate();
  void ApplyShakePosition();
  void ApplyShakeScale();
  void ApplyShakeRotation();
  void ApplyPunchPosition();
  void ApplyPunchRotation();
  void ApplyPunchScale();
  // The target's transform, or none after disposing the tween when the target is gone.
  engine::Transform* LiveTransform();
  // The target's widget, or none.
  UIWidget* LiveWidget();
  engine::Vector3 Ease3(const engine::Vector3& start, const engine::Vector3& end) const;
  static engine::Vector3 Punch3(const engine::Vector3& amount, float t);

  // The state, laid out for the step. A frame steps many tweens, and how many cache lines each
  // step reads decides what the frame costs: everything a move's step reads lies in the tween's
  // first kHotBytes, which the look-ahead asks for; what only fades and value tweens read comes
  // next. (Aligning the tween to its lines was slower: the heap then spreads the tweens further
  // apart.)
 public:
  float time = Defaults::time;

 private:
  float runningTime = 0.0f;
  float percentage = 0.0f;
  float _delay = 0.0f;
  float _loopdelay = 0.0f;
  float lastRealTime = 0.0f;

 public:
  bool isRunning = false;  // also during the start delay and loop delays
  bool isPaused = false;
  bool isDispose = false;
  bool isLocal = Defaults::isLocal;

 private:
  bool reverse = false;
  bool useRealTime = Defaults::useRealTime;
  Kind kind_ = Kind::Other;
  ApplyStep apply = nullptr;
  Easing3Function ease3 = nullptr;             // the same ease on three axes
  engine::Transform* thisTransform = nullptr;  // valid while targetObject is
  // The engine's count of referenced objects gone when the target was last found alive and the
  // widget last read: while the count stays, neither Ref has changed, and a step need not read
  // the liveness blocks they keep elsewhere.
  uint64_t targetSeenAt_ = ~uint64_t{0};
  std::vector<engine::Vector3> vector3s;
  std::vector<float> floats;
  UIWidget* widget_ = nullptr;  // what targetWidget read at widgetSeenAt_
  EasingFunction ease = nullptr;
  // Past kHotBytes.
  uint64_t widgetSeenAt_ = ~uint64_t{0};
  ArgsPtr tweenArguments;
  std::size_t updateParamsAt_ = 0;  // where "onupdateparams" was last written
  callbackUpdate mCallbackUpdate;
  // Read at the turns of a loop and at plays.
  int32_t _loopcount = 0;

 public:
  LoopType loopType = Defaults::loopType;
  float loopDelay = 0.0f;
  float loopCount = 0.0f;  // further passes; 0 or less is endless
  float delay = Defaults::delay;
  EaseType easeType = Defaults::easeType;

 private:
  engine::Space space = Defaults::space;
  callbackStart mCallbackStart;
  callbackComplete mCallbackComplete;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<UIWidget> targetWidget;
  std::vector<engine::Vector2> vector2s;
  std::vector<engine::Rect> rects;
  std::vector<engine::Color> colors;
  std::optional<CRSpline> path;
  engine::Ref<engine::AudioSource> audioSource;
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kHotBytes = 2 * kLine;

 public:
  std::string customId;  // from "customid"; sequences find tweens by it
  std::string id;        // from "id"
  std::string type;      // the kind group: "value", "fade", "color", "audio", "move", ...
  std::string method;    // the variant within the group: "to", "position", ... or the value type
  std::string regist;    // the entry point that made the tween
  std::string name;      // from "name"; never used for lookup
};
