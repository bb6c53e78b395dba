// The tween kinds: the entry points that make each kind, how each captures its start and end
// values when its pass starts, and how its apply writes the current value every step. At the end
// of a pass (progress exactly 1) each kind writes its exact end value.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "framework/core/Debug.h"
#include "framework/media/tween/EasingFormulas.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/WQX_Curve.h"

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

using Value = FlitterMiniArgs::Value;
using Objects = Value::Objects;

bool Flag(const FlitterMiniArgs& a, std::string_view key) {
  return a.Contains(key) && a.GetBool(key);
}

// Replaces each of "x", "y", "z" that the table holds.
void ReadAxes(const FlitterMiniArgs& a, Vector3& v) {
  if (a.Contains("x")) v.x = a.GetFloat("x");
  if (a.Contains("y")) v.y = a.GetFloat("y");
  if (a.Contains("z")) v.z = a.GetFloat("z");
}

Vector3 ReadAmount(const FlitterMiniArgs& a) {
  if (a.Contains("amount")) return a.Get<Vector3>("amount");
  Vector3 amount;
  ReadAxes(a, amount);
  return amount;
}

// One of the three transform properties that move, scale and rotate tween.
enum class Property { Position, Scale, Rotation };

Vector3 Read(const Transform& t, Property property, bool isLocal) {
  switch (property) {
    case Property::Position:
      return isLocal ? t.localPosition() : t.position();
    case Property::Scale:
      return t.localScale();
    case Property::Rotation:
      return isLocal ? t.localEulerAngles() : t.eulerAngles();
  }
  return {};
}

void Write(Transform& t, Property property, bool isLocal, const Vector3& v) {
  switch (property) {
    case Property::Position:
      if (isLocal)
        t.set_localPosition(v);
      else
        t.set_position(v);
      return;
    case Property::Scale:
      t.set_localScale(v);
      return;
    case Property::Rotation:
      if (isLocal)
        t.set_localRotation(engine::Quaternion::Euler(v));
      else
        t.set_rotation(engine::Quaternion::Euler(v));
      return;
  }
}

// One ease on each axis, in one call: the axis formulas are inlined, each the scalar one.
template <FlitterMini::EasingFunction F>
[[gnu::always_inline]] inline Vector3 EachAxisOf(const Vector3& start, const Vector3& end,
                                                 float t) {
  return {F(start.x, end.x, t), F(start.y, end.y, t), F(start.z, end.z, t)};
}

float OutBounceEase(float start, float end, float t) {
  return tween_detail::OutBounce(tween_detail::kBounceQuotients, start, end, t);
}

// The formulas of the easing members in the order of the ease types' numbers: each computes what
// its member does.
namespace td = tween_detail;
constexpr FlitterMini::EasingFunction kFormulas[] = {
    td::InQuad,     td::OutQuad,      td::InOutQuad,  td::InCubic, td::OutCubic,  td::InOutCubic,
    td::InQuart,    td::OutQuart,     td::InOutQuart, td::InQuint, td::OutQuint,  td::InOutQuint,
    td::InSine,     td::OutSine,      td::InOutSine,  td::InExpo,  td::OutExpo,   td::InOutExpo,
    td::InCirc,     td::OutCirc,      td::InOutCirc,  td::Linear,  td::Spring,    td::InBounce,
    OutBounceEase,  td::InOutBounce,  td::InBack,     td::OutBack, td::InOutBack, td::InElastic,
    td::OutElastic, td::InOutElastic,
};
constexpr std::size_t kEases = std::size(kFormulas);
static_assert(kEases == 32);
constexpr std::size_t kLinear = 21;  // also for a number past the others

template <std::size_t I>
[[gnu::always_inline]] inline Vector3 EachAxis(const Vector3& start, const Vector3& end, float t) {
  return EachAxisOf<kFormulas[I]>(start, end, t);
}

// FlitterMini::Easing3Function.
using EachAxisFunction = Vector3 (*)(const Vector3& start, const Vector3& end, float t);

template <std::size_t... I>
constexpr std::array<EachAxisFunction, sizeof...(I)> EachAxisTable(std::index_sequence<I...>) {
  return {&EachAxis<I>...};
}
constexpr auto kEachAxis = EachAxisTable(std::make_index_sequence<kEases>());

// Start and end of a move, scale or rotation: both the property now, then "...from" (an object's
// property or a 3-vector) for both, then the end from the end key (an object's property axis by
// axis except locked axes, or a 3-vector; another kind of value is ignored) or from "x", "y", "z".
void ReadFromTo(const FlitterMiniArgs& a, const Transform& t, Property property, bool isLocal,
                const char* fromKey, const char* toKey, Vector3& start, Vector3& end) {
  start = end = Read(t, property, isLocal);
  if (const Value* from = a.Find(fromKey)) {
    start = end = from->Is<engine::Ref<GameObject>>()
                      ? Read(a.GetObject(fromKey).transform(), property, isLocal)
                      : a.Get<Vector3>(fromKey);
  }
  if (const Value* to = a.Find(toKey)) {
    if (const auto* object = to->Get<engine::Ref<GameObject>>(); object != nullptr && *object) {
      Vector3 other = Read((*object)->transform(), property, isLocal);
      if (!Flag(a, "lockx")) end.x = other.x;
      if (!Flag(a, "locky")) end.y = other.y;
      if (!Flag(a, "lockz")) end.z = other.z;
    } else if (const Vector3* v = to->Get<Vector3>()) {
      end = *v;
    }
  } else {
    ReadAxes(a, end);
  }
}

// The control points around a path: one continuing each end, or over the seam of a closed path.
std::vector<Vector3> ControlPoints(std::span<const Vector3> points) {
  std::vector<Vector3> control;
  if (points.size() < 2) return control;
  control.reserve(points.size() + 2);
  control.push_back(Vector3::zero);
  control.insert(control.end(), points.begin(), points.end());
  control.push_back(Vector3::zero);
  std::size_t last = control.size() - 1;
  control[0] = 2.0f * control[1] - control[2];
  control[last] = 2.0f * control[last - 1] - control[last - 2];
  if (control[1] == control[last - 1]) {
    control[0] = control[last - 2];
    control[last] = control[2];
  }
  return control;
}

std::vector<Vector3> WorldPositions(std::span<const engine::Ref<GameObject>> objects) {
  std::vector<Vector3> points;
  points.reserve(objects.size());
  for (const auto& object : objects) {
    if (!object)
      throw FlitterMiniArgs::TypeError("Tween argument 'path' refers to a destroyed object");
    points.push_back(object->transform().position());
  }
  return points;
}

}  // namespace

// ---- Entry points ----

std::shared_ptr<FlitterMini> FlitterMini::Make(GameObject& target, const ArgsPtr& args,
                                               const char* regist, const char* type,
                                               const char* method, bool easeWhenAbsent) {
  ArgsPtr clean = CleanArgs(args);
  clean->Set("regist", regist);
  clean->Set("type", type);
  clean->Set("method", method);
  if (easeWhenAbsent && !clean->Contains("easetype")) clean->Set("easetype", EaseType::linear);
  return Launch(target, clean);
}

std::shared_ptr<FlitterMini> FlitterMini::ValueTo(GameObject& target, const ArgsPtr& args) {
  ArgsPtr clean = CleanArgs(args);
  const Value* from = clean->Find("from");
  if (from == nullptr || !clean->Contains("to")) {
    Debug::LogError("FlitterMini Error: ValueTo() requires a 'from' and 'to' property");
    return nullptr;
  }
  const char* method = from->Is<Vector2>()   ? "vector2"
                       : from->Is<Vector3>() ? "vector3"
                       : from->Is<Rect>()    ? "rect"
                       : from->Is<float>()   ? "float"
                       : from->Is<Color>()   ? "color"
                                             : nullptr;
  if (method == nullptr) {
    Debug::LogError(
        "Flitter Error: ValueTo() only works with interpolating Vector3s, Vector2s, floats, ints, "
        "Rects and Colors!");
    return nullptr;
  }
  clean->Set("regist", "ValueTo");
  clean->Set("type", "value");
  clean->Set("method", method);
  if (!clean->Contains("easetype")) clean->Set("easetype", EaseType::linear);
  return Launch(target, clean);
}

std::shared_ptr<FlitterMini> FlitterMini::FadeTo(GameObject& target, float alpha, float time) {
  return FadeTo(target, Hash({"alpha", alpha, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::FadeTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "FadeTo", "fade", "to", true);
}
std::shared_ptr<FlitterMini> FlitterMini::ColorTo(GameObject& target, Color color, float time) {
  return ColorTo(target, Hash({"color", color, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::ColorTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "ColorTo", "color", "to", true);
}
std::shared_ptr<FlitterMini> FlitterMini::AudioTo(GameObject& target, float volume, float pitch,
                                                  float time) {
  return AudioTo(target, Hash({"volume", volume, "pitch", pitch, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::AudioTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "AudioTo", "audio", "to", true);
}
std::shared_ptr<FlitterMini> FlitterMini::MoveTo(GameObject& target, Vector3 position, float time,
                                                 EaseType ease, bool isLocal) {
  return MoveTo(target,
                Hash({"position", position, "time", time, "easetype", ease, "islocal", isLocal}));
}
std::shared_ptr<FlitterMini> FlitterMini::MoveTo(GameObject& target, Vector3 position, float time) {
  return MoveTo(target, Hash({"position", position, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::MoveTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "MoveTo", "move", "to", false);
}
std::shared_ptr<FlitterMini> FlitterMini::ScaleTo(GameObject& target, Vector3 scale, float time) {
  return ScaleTo(target, Hash({"scale", scale, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::ScaleTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "ScaleTo", "scale", "to", false);
}
std::shared_ptr<FlitterMini> FlitterMini::RotateTo(GameObject& target, Vector3 rotation,
                                                   float time) {
  return RotateTo(target, Hash({"rotation", rotation, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::RotateTo(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "RotateTo", "rotate", "to", false);
}
std::shared_ptr<FlitterMini> FlitterMini::ShakePosition(GameObject& target, Vector3 amount,
                                                        float time) {
  return ShakePosition(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::ShakePosition(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "ShakePosition", "shake", "position", false);
}
std::shared_ptr<FlitterMini> FlitterMini::ShakeScale(GameObject& target, Vector3 amount,
                                                     float time) {
  return ShakeScale(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::ShakeScale(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "ShakeScale", "shake", "scale", false);
}
std::shared_ptr<FlitterMini> FlitterMini::ShakeRotation(GameObject& target, Vector3 amount,
                                                        float time) {
  return ShakeRotation(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::ShakeRotation(GameObject& target, const ArgsPtr& args) {
  return Make(target, args, "ShakeRotation", "shake", "rotation", false);
}

namespace {
FlitterMini::ArgsPtr WithPunchEase(const FlitterMini::ArgsPtr& args) {
  FlitterMini::ArgsPtr clean = FlitterMini::CleanArgs(args);
  clean->Set("easetype", FlitterMini::EaseType::punch);
  return clean;
}
}  // namespace

std::shared_ptr<FlitterMini> FlitterMini::PunchPosition(GameObject& target, Vector3 amount,
                                                        float time) {
  return PunchPosition(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::PunchPosition(GameObject& target, const ArgsPtr& args) {
  return Make(target, WithPunchEase(args), "PunchPosition", "punch", "position", false);
}
std::shared_ptr<FlitterMini> FlitterMini::PunchRotation(GameObject& target, Vector3 amount,
                                                        float time) {
  return PunchRotation(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::PunchRotation(GameObject& target, const ArgsPtr& args) {
  return Make(target, WithPunchEase(args), "PunchRotation", "punch", "rotation", false);
}
std::shared_ptr<FlitterMini> FlitterMini::PunchScale(GameObject& target, Vector3 amount,
                                                     float time) {
  return PunchScale(target, Hash({"amount", amount, "time", time}));
}
std::shared_ptr<FlitterMini> FlitterMini::PunchScale(GameObject& target, const ArgsPtr& args) {
  return Make(target, WithPunchEase(args), "PunchScale", "punch", "scale", false);
}

// ---- Path helpers ----

Vector3 FlitterMini::CRSpline::Interp(float t) const {
  return WQX_Curve::CRSpline::Interp(pts, t);
}

std::vector<Vector3> FlitterMini::PathControlPointGenerator(std::span<const Vector3> path) {
  return ControlPoints(path);
}

Vector3 FlitterMini::Interp(std::span<const Vector3> controlPoints, float t) {
  return WQX_Curve::CRSpline::Interp(controlPoints, t);
}

float FlitterMini::PathLength(std::span<const Vector3> path) {
  std::vector<Vector3> control = ControlPoints(path);
  if (control.empty()) return 0.0f;
  int samples = static_cast<int>(path.size()) * 20;
  float length = 0.0f;
  Vector3 previous = Interp(control, 0.0f);
  for (int i = 1; i <= samples; ++i) {
    Vector3 point = Interp(control, static_cast<float>(i) / static_cast<float>(samples));
    length += Vector3::Distance(previous, point);
    previous = point;
  }
  return length;
}

float FlitterMini::PathLength(std::span<const engine::Ref<GameObject>> path) {
  return PathLength(WorldPositions(path));
}

// ---- Generating targets ----

void FlitterMini::GenerateTargets() {
  kind_ = KindOf(type, method);
  vector3s.clear();
  vector2s.clear();
  floats.clear();
  rects.clear();
  colors.clear();
  path.reset();
  switch (kind_) {
    case Kind::ValueFloat:
    case Kind::ValueVector2:
    case Kind::ValueVector3:
    case Kind::ValueColor:
    case Kind::ValueRect:
      GenerateValueTargets();
      return;
    case Kind::Fade:
      GenerateFadeTargets();
      return;
    case Kind::Color:
      GenerateColorTargets();
      return;
    case Kind::Audio:
      GenerateAudioTargets();
      return;
    case Kind::Move:
      if (tweenArguments->Contains("path"))
        GenerateMoveToPathTargets();
      else
        GenerateMoveTargets();
      return;
    case Kind::Scale:
      GenerateScaleTargets();
      return;
    case Kind::Rotate:
      GenerateRotateTargets();
      return;
    case Kind::ShakePosition:
    case Kind::ShakeScale:
    case Kind::ShakeRotation:
      GenerateShakeTargets();
      return;
    case Kind::PunchPosition:
    case Kind::PunchRotation:
    case Kind::PunchScale:
      GeneratePunchTargets();
      return;
    case Kind::Other:
      return;  // runs its time and callbacks, changes nothing
  }
}

void FlitterMini::GenerateValueTargets() {
  const FlitterMiniArgs& a = *tweenArguments;
  switch (kind_) {
    case Kind::ValueFloat:
      floats = {a.GetFloat("from"), a.GetFloat("to"), 0.0f};
      apply = &Applying<&FlitterMini::ApplyValueFloat>;
      return;
    case Kind::ValueVector2:
      vector2s = {a.Get<Vector2>("from"), a.Get<Vector2>("to"), Vector2::zero};
      apply = &Applying<&FlitterMini::ApplyValueVector2>;
      return;
    case Kind::ValueVector3:
      vector3s = {a.Get<Vector3>("from"), a.Get<Vector3>("to"), Vector3::zero};
      apply = &Applying<&FlitterMini::ApplyValueVector3>;
      return;
    case Kind::ValueColor:
      colors = {a.Get<Color>("from"), a.Get<Color>("to"), Color()};
      apply = &Applying<&FlitterMini::ApplyValueColor>;
      return;
    default:
      rects = {a.Get<Rect>("from"), a.Get<Rect>("to"), Rect()};
      apply = &Applying<&FlitterMini::ApplyValueRect>;
      return;
  }
}

void FlitterMini::GenerateFadeTargets() {
  const FlitterMiniArgs& a = *tweenArguments;
  floats.assign(3, 0.0f);
  if (UIWidget* widget = targetWidget.get()) {
    floats[0] = floats[1] = a.Contains("alphafrom") ? a.GetFloat("alphafrom") : widget->alpha();
  }
  if (a.Contains("alpha")) floats[1] = a.GetFloat("alpha");
  apply = &Applying<&FlitterMini::ApplyFade>;
}

void FlitterMini::GenerateColorTargets() {
  const FlitterMiniArgs& a = *tweenArguments;
  colors.assign(3, Color());
  if (UIWidget* widget = targetWidget.get()) {
    colors[0] = colors[1] = a.Contains("colorfrom") ? a.Get<Color>("colorfrom") : widget->color();
  }
  if (a.Contains("color")) {
    colors[1] = a.Get<Color>("color");
  } else {
    if (a.Contains("r")) colors[1].r = a.GetFloat("r");
    if (a.Contains("g")) colors[1].g = a.GetFloat("g");
    if (a.Contains("b")) colors[1].b = a.GetFloat("b");
    if (a.Contains("a")) colors[1].a = a.GetFloat("a");
  }
  apply = &Applying<&FlitterMini::ApplyColor>;
}

void FlitterMini::GenerateAudioTargets() {
  const FlitterMiniArgs& a = *tweenArguments;
  vector2s.assign(3, Vector2::zero);
  engine::AudioSource* source = nullptr;
  if (a.Contains("audiosource")) {
    source = dynamic_cast<engine::AudioSource*>(
        a.Get<engine::Ref<engine::Component>>("audiosource").get());
  } else if (GameObject* object = targetObject.get()) {
    source = object->GetComponent<engine::AudioSource>();
  }
  if (source == nullptr) {
    Debug::LogError("FlitterMini Error: AudioTo requires an AudioSource.");
    Dispose();
    return;
  }
  audioSource = source;
  vector2s[0] = vector2s[1] = Vector2(source->volume(), source->pitch());
  if (a.Contains("volumefrom")) vector2s[0].x = vector2s[1].x = a.GetFloat("volumefrom");
  if (a.Contains("pitchfrom")) vector2s[0].y = vector2s[1].y = a.GetFloat("pitchfrom");
  if (a.Contains("volume")) vector2s[1].x = a.GetFloat("volume");
  if (a.Contains("pitch")) vector2s[1].y = a.GetFloat("pitch");
  apply = &Applying<&FlitterMini::ApplyAudio>;
}

void FlitterMini::GenerateMoveTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s.assign(3, Vector3::zero);
  ReadFromTo(*tweenArguments, *t, Property::Position, isLocal, "positionfrom", "position",
             vector3s[0], vector3s[1]);
  apply = PickApply3(static_cast<int>(Property::Position));
  if (apply == nullptr) apply = &Applying<&FlitterMini::ApplyMove>;
}

void FlitterMini::GenerateMoveToPathTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  const FlitterMiniArgs& a = *tweenArguments;
  const Value& value = *a.Find("path");
  std::vector<Vector3> points = value.Is<Objects>() ? WorldPositions(*value.Get<Objects>())
                                                    : a.Get<std::vector<Vector3>>("path");
  if (points.size() < 2) {
    Debug::LogError(
        "Flitter Error: Attempting a path movement with MoveTo requires an array of more than 1 "
        "entry!");
    apply = nullptr;
    Dispose();
    return;
  }
  bool moveToPath = !a.Contains("movetopath") || a.GetBool("movetopath");
  Vector3 here = t->position();
  if (moveToPath && !(here == points.front())) points.insert(points.begin(), here);
  vector3s = ControlPoints(points);
  path.emplace(vector3s);
  apply = &Applying<&FlitterMini::ApplyMoveToPath>;
}

void FlitterMini::GenerateScaleTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s.assign(3, Vector3::zero);
  ReadFromTo(*tweenArguments, *t, Property::Scale, isLocal, "scalefrom", "scale", vector3s[0],
             vector3s[1]);
  apply = PickApply3(static_cast<int>(Property::Scale));
  if (apply == nullptr) apply = &Applying<&FlitterMini::ApplyScale>;
}

void FlitterMini::GenerateRotateTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s.assign(3, Vector3::zero);
  ReadFromTo(*tweenArguments, *t, Property::Rotation, isLocal, "rotationfrom", "rotation",
             vector3s[0], vector3s[1]);
  // The short way round on each axis.
  for (int axis = 0; axis < 3; ++axis) {
    float turn = vector3s[1][axis] - vector3s[0][axis];
    if (turn < -180.0f)
      vector3s[1][axis] += 360.0f;
    else if (turn > 180.0f)
      vector3s[1][axis] -= 360.0f;
  }
  apply = PickApply3(static_cast<int>(Property::Rotation));
  if (apply == nullptr) apply = &Applying<&FlitterMini::ApplyRotate>;
}

void FlitterMini::GenerateShakeTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s.assign(3, Vector3::zero);
  Property property = kind_ == Kind::ShakePosition ? Property::Position
                      : kind_ == Kind::ShakeScale  ? Property::Scale
                                                   : Property::Rotation;
  vector3s[0] = Read(*t, property, isLocal);
  vector3s[1] = ReadAmount(*tweenArguments);
  apply = kind_ == Kind::ShakePosition ? &Applying<&FlitterMini::ApplyShakePosition>
          : kind_ == Kind::ShakeScale  ? &Applying<&FlitterMini::ApplyShakeScale>
                                       : &Applying<&FlitterMini::ApplyShakeRotation>;
}

void FlitterMini::GeneratePunchTargets() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  switch (kind_) {
    case Kind::PunchPosition:
      vector3s.assign(5, Vector3::zero);
      vector3s[0] = t->position();
      vector3s[4] = t->eulerAngles();
      apply = &Applying<&FlitterMini::ApplyPunchPosition>;
      break;
    case Kind::PunchRotation:
      vector3s.assign(4, Vector3::zero);
      vector3s[0] = t->eulerAngles();
      apply = &Applying<&FlitterMini::ApplyPunchRotation>;
      break;
    default:
      vector3s.assign(3, Vector3::zero);
      vector3s[0] = t->localScale();
      apply = &Applying<&FlitterMini::ApplyPunchScale>;
      break;
  }
  vector3s[1] = ReadAmount(*tweenArguments);
}

// ---- Applying ----

Transform* FlitterMini::LiveTransform() {
  const uint64_t destructions = engine::Object::referencedDestructions();
  if (targetSeenAt_ == destructions) return thisTransform;
  if (targetObject) {
    targetSeenAt_ = destructions;
    return thisTransform;
  }
  // The target was destroyed: the tween cannot go on, and says so as a completion.
  Dispose();
  return nullptr;
}

UIWidget* FlitterMini::LiveWidget() {
  const uint64_t destructions = engine::Object::referencedDestructions();
  if (widgetSeenAt_ != destructions) {
    widget_ = targetWidget.get();
    widgetSeenAt_ = destructions;
  }
  return widget_;
}

Vector3 FlitterMini::Ease3(const Vector3& start, const Vector3& end) const {
  return ease3(start, end, percentage);
}

FlitterMini::Easing3Function FlitterMini::GetEasing3Function(EaseType type) {
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(kEases)) return kEachAxis[kLinear];
  return kEachAxis[static_cast<std::size_t>(index)];
}

template <int P, std::size_t I>
void FlitterMini::ApplyEased3() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = ease3 == &EachAxis<I> ? EachAxis<I>(vector3s[0], vector3s[1], percentage)
                                      : Ease3(vector3s[0], vector3s[1]);
  Write(*t, static_cast<Property>(P), isLocal, percentage == 1.0f ? vector3s[1] : vector3s[2]);
}

FlitterMini::ApplyStep FlitterMini::PickApply3(int property) const {
  auto table =
      []<int P, std::size_t... I>(std::integral_constant<int, P>, std::index_sequence<I...>) {
    return std::array<ApplyStep, sizeof...(I)>{&Applying<&FlitterMini::ApplyEased3<P, I>>...};
  };
  static constexpr auto kPosition =
      table(std::integral_constant<int, static_cast<int>(Property::Position)>(),
            std::make_index_sequence<kEases>());
  static constexpr auto kScale =
      table(std::integral_constant<int, static_cast<int>(Property::Scale)>(),
            std::make_index_sequence<kEases>());
  static constexpr auto kRotation =
      table(std::integral_constant<int, static_cast<int>(Property::Rotation)>(),
            std::make_index_sequence<kEases>());
  const auto& picks = property == static_cast<int>(Property::Position) ? kPosition
                      : property == static_cast<int>(Property::Scale)  ? kScale
                                                                       : kRotation;
  for (std::size_t i = 0; i < kEases; ++i) {
    if (kEachAxis[i] == ease3) return picks[i];
  }
  return nullptr;
}

// Each axis swings by its amount; a negative amount swings the other way first.
Vector3 FlitterMini::Punch3(const Vector3& amount, float t) {
  Vector3 offset;
  for (int axis = 0; axis < 3; ++axis) {
    float a = amount[axis];
    if (a > 0.0f)
      offset[axis] = tween_detail::Punch(a, t);
    else if (a < 0.0f)
      offset[axis] = -tween_detail::Punch(-a, t);
  }
  return offset;
}

void FlitterMini::ApplyValueFloat() {
  floats[2] = ease(floats[0], floats[1], percentage);
  tweenArguments->Put("onupdateparams", percentage == 1.0f ? floats[1] : floats[2],
                      updateParamsAt_);
}

void FlitterMini::ApplyValueVector2() {
  vector2s[2] = {ease(vector2s[0].x, vector2s[1].x, percentage),
                 ease(vector2s[0].y, vector2s[1].y, percentage)};
  tweenArguments->Put("onupdateparams", percentage == 1.0f ? vector2s[1] : vector2s[2],
                      updateParamsAt_);
}

void FlitterMini::ApplyValueVector3() {
  vector3s[2] = Ease3(vector3s[0], vector3s[1]);
  tweenArguments->Put("onupdateparams", percentage == 1.0f ? vector3s[1] : vector3s[2],
                      updateParamsAt_);
}

void FlitterMini::ApplyValueColor() {
  const Color& s = colors[0];
  const Color& e = colors[1];
  colors[2] = {ease(s.r, e.r, percentage), ease(s.g, e.g, percentage), ease(s.b, e.b, percentage),
               ease(s.a, e.a, percentage)};
  tweenArguments->Put("onupdateparams", percentage == 1.0f ? colors[1] : colors[2],
                      updateParamsAt_);
}

void FlitterMini::ApplyValueRect() {
  const Rect& s = rects[0];
  const Rect& e = rects[1];
  rects[2] = {ease(s.x, e.x, percentage), ease(s.y, e.y, percentage),
              ease(s.width, e.width, percentage), ease(s.height, e.height, percentage)};
  tweenArguments->Put("onupdateparams", percentage == 1.0f ? rects[1] : rects[2], updateParamsAt_);
}

void FlitterMini::ApplyFade() {
  floats[2] = ease(floats[0], floats[1], percentage);
  if (UIWidget* widget = LiveWidget())
    widget->set_alpha(percentage == 1.0f ? floats[1] : floats[2]);
}

void FlitterMini::ApplyColor() {
  const Color& s = colors[0];
  const Color& e = colors[1];
  colors[2] = {ease(s.r, e.r, percentage), ease(s.g, e.g, percentage), ease(s.b, e.b, percentage),
               ease(s.a, e.a, percentage)};
  if (UIWidget* widget = LiveWidget())
    widget->set_color(percentage == 1.0f ? colors[1] : colors[2]);
}

void FlitterMini::ApplyAudio() {
  engine::AudioSource* source = audioSource.get();
  if (source == nullptr || !targetObject) {
    Dispose();
    return;
  }
  vector2s[2] = {ease(vector2s[0].x, vector2s[1].x, percentage),
                 ease(vector2s[0].y, vector2s[1].y, percentage)};
  const Vector2& now = percentage == 1.0f ? vector2s[1] : vector2s[2];
  source->set_volume(now.x);
  source->set_pitch(now.y);
}

void FlitterMini::ApplyMove() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Ease3(vector3s[0], vector3s[1]);
  Write(*t, Property::Position, isLocal, percentage == 1.0f ? vector3s[1] : vector3s[2]);
}

void FlitterMini::ApplyMoveToPath() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  float e = engine::Mathf::Clamp01(ease(0.0f, 1.0f, percentage));
  Write(*t, Property::Position, isLocal, path->Interp(e));
}

void FlitterMini::ApplyScale() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Ease3(vector3s[0], vector3s[1]);
  Write(*t, Property::Scale, isLocal, percentage == 1.0f ? vector3s[1] : vector3s[2]);
}

void FlitterMini::ApplyRotate() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Ease3(vector3s[0], vector3s[1]);
  Write(*t, Property::Rotation, isLocal, percentage == 1.0f ? vector3s[1] : vector3s[2]);
}

namespace {
// A jitter within plus and minus the amount, fading out linearly with the progress.
Vector3 ShakeOffset(const Vector3& amount, float percentage) {
  float fade = 1.0f - percentage;
  float x = engine::Random::Range(-amount.x * fade, amount.x * fade);
  float y = engine::Random::Range(-amount.y * fade, amount.y * fade);
  float z = engine::Random::Range(-amount.z * fade, amount.z * fade);
  return {x, y, z};
}
}  // namespace

void FlitterMini::ApplyShakePosition() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = ShakeOffset(vector3s[1], percentage);
  Write(*t, Property::Position, isLocal, vector3s[0] + vector3s[2]);
}

void FlitterMini::ApplyShakeScale() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = ShakeOffset(vector3s[1], percentage);
  Write(*t, Property::Scale, isLocal, vector3s[0] + vector3s[2]);
}

void FlitterMini::ApplyShakeRotation() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = ShakeOffset(vector3s[1], percentage);
  Write(*t, Property::Rotation, isLocal, vector3s[0] + vector3s[2]);
}

void FlitterMini::ApplyPunchPosition() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Punch3(vector3s[1], percentage);
  t->Translate(vector3s[2] - vector3s[3], space);
  vector3s[3] = vector3s[2];
}

void FlitterMini::ApplyPunchRotation() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Punch3(vector3s[1], percentage);
  t->Rotate(vector3s[2] - vector3s[3], space);
  vector3s[3] = vector3s[2];
}

void FlitterMini::ApplyPunchScale() {
  Transform* t = LiveTransform();
  if (t == nullptr) return;
  vector3s[2] = Punch3(vector3s[1], percentage);
  t->set_localScale(vector3s[0] + vector3s[2]);
}
