/*
 * Turns a JSON effect document into a tree of game objects: a particle system on the root, layers
 * and emitters below it, and each emitter's parameters on children of their own. Fields reads one
 * JSON object by name, the two reader tables pick a component by its "type", and Builder walks the
 * document while it keeps the layers by name and the running totals. Layers have to be read before
 * emitters, which look them up. A broken rule throws with the path of the offending value, and the
 * public functions turn that into false and an error text. Validate() tries a document on a
 * throwaway object, while Register() stores it to be built on demand.
 */
#include "fx/particles/CLEffectTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/assets/TemplateRegistry.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQTransition.h"
#include "fx/particles/CLEditorEnabledScript.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParameters.h"
#include "fx/particles/CLParticleSystem.h"

using nlohmann::json;

namespace {

// Derives from runtime_error, so the handlers in the public functions catch it together with the
// other standard exceptions thrown on the way.
struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers go on as if the check had passed. The text starts with the path,
// for example "where.emitters[0].Delay: expected a number".
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw TemplateError(path + ": " + what);
}

// Declared without a body, so reading an enum that has no name table fails to compile instead of
// failing at run time.
template <class E>
struct EnumNames;

// Variadic because the commas inside the braced pairs would otherwise split into separate macro
// arguments. The views may be kept for the whole run since they point at string literals.
#define CL_ENUM_NAMES(E, ...)                                                         \
  template <>                                                                         \
  struct EnumNames<E> {                                                               \
    static const std::vector<std::pair<std::string_view, E>>& Get() {                 \
      static const std::vector<std::pair<std::string_view, E>> names = {__VA_ARGS__}; \
      return names;                                                                   \
    }                                                                                 \
  };

// The texts in these tables are the spelling documents have to use, compared exactly and with
// case. Changing one makes documents that use the old text fail with "unknown value".
CL_ENUM_NAMES(CLBillboard, {"Billboard", CLBillboard::Billboard},
              {"Horizontal2D", CLBillboard::Horizontal2D}, {"Vertical2D", CLBillboard::Vertical2D},
              {"Vertical3D", CLBillboard::Vertical3D})
CL_ENUM_NAMES(CLDeathReason, {"Age", CLDeathReason::Age}, {"Size", CLDeathReason::Size},
              {"Color", CLDeathReason::Color}, {"Zone", CLDeathReason::Zone},
              {"User", CLDeathReason::User})
CL_ENUM_NAMES(CLEmitterTypeHeading, {"Center", CLEmitterTypeHeading::Center},
              {"Fixed", CLEmitterTypeHeading::Fixed},
              {"TrailVelocity", CLEmitterTypeHeading::TrailVelocity},
              {"TrailOrientation", CLEmitterTypeHeading::TrailOrientation},
              {"Random2D", CLEmitterTypeHeading::Random2D},
              {"Random3D", CLEmitterTypeHeading::Random3D},
              {"MeshNormal", CLEmitterTypeHeading::MeshNormal},
              {"User", CLEmitterTypeHeading::User})
CL_ENUM_NAMES(eCLEventCallbackType, {"None", eCLEventCallbackType::None},
              {"PlayEmitter", eCLEventCallbackType::PlayEmitter},
              {"DoAction", eCLEventCallbackType::DoAction})
CL_ENUM_NAMES(eCLEventCallbackActionType, {"OnHit", eCLEventCallbackActionType::OnHit},
              {"OnAct", eCLEventCallbackActionType::OnAct},
              {"OnExplosion", eCLEventCallbackActionType::OnExplosion},
              {"CustomAction", eCLEventCallbackActionType::CustomAction})
CL_ENUM_NAMES(CLFixedColorMode, {"Fixed", CLFixedColorMode::Fixed},
              {"GradientKeyRandom", CLFixedColorMode::GradientKeyRandom},
              {"GradientRandom", CLFixedColorMode::GradientRandom},
              {"Timeline", CLFixedColorMode::Timeline},
              {"TimelineKeys", CLFixedColorMode::TimelineKeys})
CL_ENUM_NAMES(CLOrientationMode, {"ByVelocity", CLOrientationMode::ByVelocity},
              {"ByHeading", CLOrientationMode::ByHeading}, {"Turn", CLOrientationMode::Turn})
CL_ENUM_NAMES(CLParticleZoneMode, {"Attract", CLParticleZoneMode::Attract},
              {"Reflect", CLParticleZoneMode::Reflect}, {"Freeze", CLParticleZoneMode::Freeze},
              {"Kill", CLParticleZoneMode::Kill})
CL_ENUM_NAMES(CLImageAnimationMode, {"Absolute", CLImageAnimationMode::Absolute},
              {"Relative", CLImageAnimationMode::Relative},
              {"Random", CLImageAnimationMode::Random})
CL_ENUM_NAMES(CLImageAnimationRepeat, {"Once", CLImageAnimationRepeat::Once},
              {"Loop", CLImageAnimationRepeat::Loop},
              {"PingPong", CLImageAnimationRepeat::PingPong})
CL_ENUM_NAMES(CLImageAnimationAdvanceMode, {"Timing", CLImageAnimationAdvanceMode::Timing},
              {"Rate", CLImageAnimationAdvanceMode::Rate})
CL_ENUM_NAMES(CLParticleMathOperatorTarget, {"Position", CLParticleMathOperatorTarget::Position},
              {"Heading", CLParticleMathOperatorTarget::Heading},
              {"Rotation", CLParticleMathOperatorTarget::Rotation},
              {"Size", CLParticleMathOperatorTarget::Size},
              {"Acceleration", CLParticleMathOperatorTarget::Acceleration},
              {"Friction", CLParticleMathOperatorTarget::Friction},
              {"Mass", CLParticleMathOperatorTarget::Mass})
CL_ENUM_NAMES(CLParticleMathOperatorOp, {"Add", CLParticleMathOperatorOp::Add},
              {"Multiply", CLParticleMathOperatorOp::Multiply},
              {"SineWave", CLParticleMathOperatorOp::SineWave})
CL_ENUM_NAMES(CLParticleTransformConnectorRotationMode,
              {"None", CLParticleTransformConnectorRotationMode::None},
              {"ByVelocity", CLParticleTransformConnectorRotationMode::ByVelocity},
              {"ByHeading", CLParticleTransformConnectorRotationMode::ByHeading})
using ANIM_TYPE = JQAnimation::ANIM_TYPE;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using EASING_TYPE = JQAnimation::EASING_TYPE;
// "__FadeText" makes no animation: an element of it would only be skipped, so it is no name here.
CL_ENUM_NAMES(ANIM_TYPE, {"AnimClip", ANIM_TYPE::AnimClip}, {"FadeSprite", ANIM_TYPE::FadeSprite},
              {"FadeMaterial", ANIM_TYPE::FadeMaterial}, {"Translate", ANIM_TYPE::Translate},
              {"PunchPosition", ANIM_TYPE::PunchPosition}, {"Crash", ANIM_TYPE::Crash},
              {"SmoothCrash", ANIM_TYPE::SmoothCrash}, {"Shake", ANIM_TYPE::Shake},
              {"Scale", ANIM_TYPE::Scale}, {"PunchScale", ANIM_TYPE::PunchScale},
              {"Rotate", ANIM_TYPE::Rotate}, {"PunchRotation", ANIM_TYPE::PunchRotation},
              {"ShakeRotation", ANIM_TYPE::ShakeRotation},
              {"CrashRotation", ANIM_TYPE::CrashRotation}, {"FadeAudio", ANIM_TYPE::FadeAudio},
              {"TuneAudio", ANIM_TYPE::TuneAudio}, {"Deactivate", ANIM_TYPE::Deactivate},
              {"Activate", ANIM_TYPE::Activate}, {"SendMessage", ANIM_TYPE::SendMessage},
              {"Destroy", ANIM_TYPE::Destroy}, {"SpriteClip", ANIM_TYPE::SpriteClip},
              {"JQAnimateClip", ANIM_TYPE::JQAnimateClip}, {"WQAudioClip", ANIM_TYPE::WQAudioClip},
              {"Flipping", ANIM_TYPE::Flipping}, {"WhiteOut", ANIM_TYPE::WhiteOut},
              {"FadeAlpha", ANIM_TYPE::FadeAlpha}, {"SpriteSize", ANIM_TYPE::SpriteSize})
CL_ENUM_NAMES(ANIM_MODE, {"By", ANIM_MODE::By}, {"To", ANIM_MODE::To},
              {"FromTo", ANIM_MODE::FromTo})
CL_ENUM_NAMES(
    EASING_TYPE, {"Linear", EASING_TYPE::Linear}, {"BackIn", EASING_TYPE::BackIn},
    {"BackOut", EASING_TYPE::BackOut}, {"BackInOut", EASING_TYPE::BackInOut},
    {"BackOutIn", EASING_TYPE::BackOutIn}, {"BounceIn", EASING_TYPE::BounceIn},
    {"BounceOut", EASING_TYPE::BounceOut}, {"BounceInOut", EASING_TYPE::BounceInOut},
    {"BounceOutIn", EASING_TYPE::BounceOutIn}, {"CircularIn", EASING_TYPE::CircularIn},
    {"CircularOut", EASING_TYPE::CircularOut}, {"CircularInOut", EASING_TYPE::CircularInOut},
    {"CircularOutIn", EASING_TYPE::CircularOutIn}, {"CubicIn", EASING_TYPE::CubicIn},
    {"CubicOut", EASING_TYPE::CubicOut}, {"CubicInOut", EASING_TYPE::CubicInOut},
    {"CubicOutIn", EASING_TYPE::CubicOutIn}, {"ElasticIn", EASING_TYPE::ElasticIn},
    {"ElasticOut", EASING_TYPE::ElasticOut}, {"ElasticInOut", EASING_TYPE::ElasticInOut},
    {"ElasticOutIn", EASING_TYPE::ElasticOutIn}, {"ExponentialIn", EASING_TYPE::ExponentialIn},
    {"ExponentialOut", EASING_TYPE::ExponentialOut},
    {"ExponentialInOut", EASING_TYPE::ExponentialInOut},
    {"ExponentialOutIn", EASING_TYPE::ExponentialOutIn}, {"QuadraticIn", EASING_TYPE::QuadraticIn},
    {"QuadraticOut", EASING_TYPE::QuadraticOut}, {"QuadraticInOut", EASING_TYPE::QuadraticInOut},
    {"QuadraticOutIn", EASING_TYPE::QuadraticOutIn}, {"QuarticIn", EASING_TYPE::QuarticIn},
    {"QuarticOut", EASING_TYPE::QuarticOut}, {"QuarticInOut", EASING_TYPE::QuarticInOut},
    {"QuarticOutIn", EASING_TYPE::QuarticOutIn}, {"QuinticIn", EASING_TYPE::QuinticIn},
    {"QuinticOut", EASING_TYPE::QuinticOut}, {"QuinticInOut", EASING_TYPE::QuinticInOut},
    {"QuinticOutIn", EASING_TYPE::QuinticOutIn}, {"SinusoidalIn", EASING_TYPE::SinusoidalIn},
    {"SinusoidalOut", EASING_TYPE::SinusoidalOut},
    {"SinusoidalInOut", EASING_TYPE::SinusoidalInOut},
    {"SinusoidalOutIn", EASING_TYPE::SinusoidalOutIn}, {"Spring", EASING_TYPE::Spring},
    {"Switch", EASING_TYPE::Switch})

// The fields of one JSON object, read by name; Done() refuses the ones nobody asked for.
class Fields {
 public:
  // Keeps a reference to the object, so the parsed document has to outlive the reader. The error
  // uses path_, because the parameter has already been moved from.
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object.is_object()) Fail(path_, "expected an object");
  }
  const std::string& path() const { return path_; }
  std::string At(std::string_view key) const { return path_ + "." + std::string(key); }
  // Finding a field also marks it as used, which is what Done() goes by. A missing field gives
  // null and leaves no mark.
  const json* Find(std::string_view key) {
    auto it = object_.find(std::string(key));
    if (it == object_.end()) return nullptr;
    used_.insert(std::string(key));
    return &*it;
  }
  // Does not mark the field, so a caller that tests with Has() must still read it, or Done() will
  // refuse it as unknown.
  bool Has(std::string_view key) const { return object_.contains(std::string(key)); }

  // As in the other overloads, a missing field leaves `out` alone, so the component's own default
  // stays. A JSON null counts as present and is refused for its type.
  void Read(std::string_view key, float& out) {
    if (const json* v = Find(key)) {
      if (!v->is_number()) Fail(At(key), "expected a number");
      // Checked as a double before narrowing: 1e300 would not fit a float, and here it is refused.
      // Exactly 1e9 in either direction still passes.
      const double d = v->get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(At(key), "number out of range");
      out = static_cast<float>(d);
    }
  }
  void Read(std::string_view key, int& out) {
    if (const json* v = Find(key)) {
      // The number must be written as an integer: 3 is taken, while 3.0 is parsed as a
      // floating-point value and refused.
      if (!v->is_number_integer()) Fail(At(key), "expected an integer");
      const int64_t i = v->get<int64_t>();
      if (i < -1000000000 || i > 1000000000) Fail(At(key), "integer out of range");
      out = static_cast<int>(i);
    }
  }
  void Read(std::string_view key, bool& out) {
    if (const json* v = Find(key)) {
      if (!v->is_boolean()) Fail(At(key), "expected true or false");
      out = v->get<bool>();
    }
  }
  void Read(std::string_view key, std::string& out) {
    if (const json* v = Find(key)) {
      if (!v->is_string()) Fail(At(key), "expected a text");
      out = v->get<std::string>();
    }
  }
  void Read(std::string_view key, std::vector<std::string>& out) {
    if (const json* v = Find(key)) {
      if (!v->is_array()) Fail(At(key), "expected an array of texts");
      // A given list replaces the default instead of adding to it, so an empty array empties the
      // list.
      out.clear();
      for (const json& e : *v) {
        if (!e.is_string()) Fail(At(key), "expected an array of texts");
        out.push_back(e.get<std::string>());
      }
    }
  }
  void Read(std::string_view key, engine::Vector2& out) {
    if (const json* v = Find(key)) {
      // Exactly two numbers are needed; a shorter or longer array is refused, not padded or cut.
      const auto f = Floats(*v, At(key), 2);
      out = engine::Vector2(f[0], f[1]);
    }
  }
  void Read(std::string_view key, engine::Vector3& out) {
    if (const json* v = Find(key)) {
      const auto f = Floats(*v, At(key), 3);
      out = engine::Vector3(f[0], f[1], f[2]);
    }
  }
  void Read(std::string_view key, engine::Color& out) {
    if (const json* v = Find(key)) {
      // All four channels must be given, so a colour without its alpha is an error.
      const auto f = Floats(*v, At(key), 4);
      out = engine::Color(f[0], f[1], f[2], f[3]);
    }
  }
  void Read(std::string_view key, engine::Rect& out) {
    if (const json* v = Find(key)) {
      const auto f = Floats(*v, At(key), 4);
      out = engine::Rect(f[0], f[1], f[2], f[3]);
    }
  }
  void Read(std::string_view key, std::vector<engine::Vector3>& out) {
    if (const json* v = Find(key)) {
      if (!v->is_array()) Fail(At(key), "expected an array of points");
      out.clear();
      for (size_t i = 0; i < v->size(); ++i) {
        // The index goes into the path, so the third point of "Points" is reported as "Points[2]".
        const auto f = Floats((*v)[i], At(key) + "[" + std::to_string(i) + "]", 3);
        out.emplace_back(f[0], f[1], f[2]);
      }
    }
  }
  // Reads a curve as an array of keys. The keys are gathered in a local list first, and the curve
  // is replaced once they have all been read.
  void Read(std::string_view key, engine::AnimationCurve& out) {
    if (const json* v = Find(key)) {
      if (!v->is_array()) Fail(At(key), "expected an array of keys");
      std::vector<engine::Keyframe> keys;
      for (size_t i = 0; i < v->size(); ++i) {
        const json& k = (*v)[i];
        const std::string at = At(key) + "[" + std::to_string(i) + "]";
        // The length is tested here because two lengths are allowed. Floats() is then asked for
        // just as many numbers as the key has and checks that they are numbers in range.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
          Fail(at, "expected [time, value] or [time, value, in, out]");
        const auto f = Floats(k, at, k.size());
        // A short key gets flat tangents: [0.5, 2] becomes time 0.5, value 2, in 0 and out 0,
        // while [0.5, 2, 1, -1] keeps its own two.
        keys.emplace_back(f[0], f[1], k.size() == 4 ? f[2] : 0.0f, k.size() == 4 ? f[3] : 0.0f);
      }
      out = engine::AnimationCurve(std::move(keys));
    }
  }
  // Takes any enum that has a name table. The constraint keeps other types out, so a field of an
  // unsupported type has no matching overload and does not compile.
  template <class E>
  requires std::is_enum_v<E>
  void Read(std::string_view key, E& out) {
    if (const json* v = Find(key)) {
      if (!v->is_string()) Fail(At(key), "expected a name");
      const std::string name = v->get<std::string>();
      // Searches the table from the front and returns on the first match, so the failure below is
      // reached only when no name fits.
      for (const auto& [n, value] : EnumNames<E>::Get()) {
        if (n == name) {
          out = value;
          return;
        }
      }
      Fail(At(key), "unknown value \"" + name + "\"");
    }
  }
  // Has to run after the last read of the object, since a field that is read later would still
  // count as unknown. This is how a misspelt name such as "Durration" is reported instead of
  // silently leaving the default.
  void Done() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!used_.contains(it.key())) Fail(At(it.key()), "unknown field");
    }
  }

  // Static, so that values nested in arrays can be read without a Fields of their own; `at` must
  // therefore be the complete path. The length has to match `count` exactly.
  static std::vector<float> Floats(const json& v, const std::string& at, size_t count) {
    if (!v.is_array() || v.size() != count)
      Fail(at, "expected " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const json& e : v) {
      if (!e.is_number()) Fail(at, "expected " + std::to_string(count) + " numbers");
      const double d = e.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(at, "number out of range");
      out.push_back(static_cast<float>(d));
    }
    return out;
  }

 private:
  const json& object_;
  std::string path_;
  // Names found so far. Find() is the one place that adds to it.
  std::set<std::string> used_;
};

// The fields that the system, layers, emitters, shapes and parameters have in common through
// CLObject.
void ReadObjectFields(Fields& f, CLObject& o) {
  f.Read("Muted", o.Muted);
  f.Read("Scale", o.Scale);
}

// Called after the shape's Reset(), so whatever the document leaves out keeps the value from
// there.
void ReadShapeBase(Fields& f, CLEmitterType& s) {
  ReadObjectFields(f, s);
  f.Read("Heading", s.Heading);
  f.Read("FixedHeading", s.FixedHeading);
  f.Read("InverseHeading", s.InverseHeading);
  f.Read("HeadingArc", s.HeadingArc);
  f.Read("FitScreenWidth", s.FitScreenWidth);
  f.Read("FitScreenHeight", s.FitScreenHeight);
  f.Read("Offset", s.Offset);
}

// Shared by the line, polygon and mesh-edge shapes, so a field added here becomes valid for all
// three.
void ReadLine(Fields& f, CLLineEmitter& s) {
  ReadShapeBase(f, s);
  f.Read("Points", s.Points);
  f.Read("EvenlySpread", s.EvenlySpread);
  f.Read("DistributionPoints", s.DistributionPoints);
  f.Read("DistributeOverTotal", s.DistributeOverTotal);
}

// An image shape's picture: { "width": W, "height": H, "pixels": [[r, g, b, a], ...] }, W x H
// colours row by row from the bottom, as the texture keeps them.
std::shared_ptr<engine::Texture2D> ReadImage(const json& value, const std::string& at) {
  Fields f(value, at);
  // Zero lies outside the allowed range, so a missing width or height fails the checks below
  // without a test of its own.
  int width = 0, height = 0;
  f.Read("width", width);
  f.Read("height", height);
  const int side = CLEffectTemplate::kMaxImageSide;
  // Both sides are bounded before they are multiplied, which also bounds the memory reserved for
  // the colours.
  if (width < 1 || width > side) Fail(f.At("width"), "expected 1 to " + std::to_string(side));
  if (height < 1 || height > side) Fail(f.At("height"), "expected 1 to " + std::to_string(side));
  const json* pixels = f.Find("pixels");
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The count must match exactly: a 2 x 3 picture needs 6 entries. With the size settled here, the
  // loop below can index without further checks.
  if (pixels == nullptr || !pixels->is_array() || pixels->size() != count)
    Fail(f.At("pixels"), "expected " + std::to_string(count) + " colours");
  std::vector<engine::Color> colours;
  colours.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Entry i is column i % width of row i / width, counted from the bottom. In a picture 4 wide,
    // entry 5 is the second pixel of the second row.
    const auto c = Fields::Floats((*pixels)[i], f.At("pixels") + "[" + std::to_string(i) + "]", 4);
    colours.emplace_back(c[0], c[1], c[2], c[3]);
  }
  // Unknown fields are refused before a texture is made.
  f.Done();
  auto texture =
      std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  // Named after its place in the document, so the texture can be traced back to the emitter it
  // belongs to.
  texture->set_name(at);
  texture->SetPixels(colours);
  return texture;
}

using ShapeReader = std::function<void(engine::GameObject&, Fields&)>;

// Maps a shape's "type" to the code that adds and fills its component on the emitter's own object.
// The table is built on the first call and shared afterwards. The caller consumes "type" and calls
// Done(), so an entry has to read each further field it wants to allow.
const std::map<std::string, ShapeReader, std::less<>>& ShapeReaders() {
  static const std::map<std::string, ShapeReader, std::less<>> readers = {
      {"CLBoxEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLBoxEmitter>();
         // Reset() comes before the reads in each entry; after them it could overwrite what the
         // document gave.
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("EvenlySpread", s.EvenlySpread);
         f.Read("DistributionPointsX", s.DistributionPointsX);
         f.Read("DistributionPointsY", s.DistributionPointsY);
         f.Read("DistributionPointsZ", s.DistributionPointsZ);
         // Runs last so that it works on the values from the document and not on the defaults.
         s.Validate();
       }},
      {"CLCircleEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLCircleEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Hollow", s.Hollow);
         f.Read("ArcBase", s.ArcBase);
         f.Read("Arc", s.Arc);
         f.Read("EvenlySpread", s.EvenlySpread);
         f.Read("EvenlySpreadRepeat", s.EvenlySpreadRepeat);
         f.Read("DistributionPoints", s.DistributionPoints);
         // Pulled into range instead of refused: a Hollow of 1.5 becomes 1 and -0.2 becomes 0.
         s.Hollow = std::clamp(s.Hollow, 0.0f, 1.0f);
       }},
      {"CLHollowBoxEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLHollowBoxEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Hollow", s.Hollow);
       }},
      {"CLHollowRectEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLHollowRectEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Hollow", s.Hollow);
       }},
      {"CLImageEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLImageEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("MinAlpha", s.MinAlpha);
         // The picture is optional. When it is given, the shape receives the shared pointer to the
         // texture that ReadImage() made.
         if (const json* image = f.Find("Image")) s.SetOwnedImage(ReadImage(*image, f.At("Image")));
       }},
      {"CLRectEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLRectEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("EvenlySpread", s.EvenlySpread);
         f.Read("DistributionPointsX", s.DistributionPointsX);
         f.Read("DistributionPointsY", s.DistributionPointsY);
         s.Validate();
       }},
      {"CLSphereEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLSphereEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Hollow", s.Hollow);
         s.Validate();
       }},
      {"CLLineEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLLineEmitter>();
         s.Reset();
         ReadLine(f, s);
       }},
      {"CLPolygonEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLPolygonEmitter>();
         s.Reset();
         // A polygon takes just the line's fields; what sets the two apart is the component.
         ReadLine(f, s);
       }},
      // The mesh shapes keep the points and triangles their mesh gave as stored: the edges as a
      // line's point pairs, the surface as its triangles ([p0, p1, p2] each).
      {"CLMeshEdgeEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLMeshEdgeEmitter>();
         s.Reset();
         ReadLine(f, s);
       }},
      {"CLMeshSurfaceEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLMeshSurfaceEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Ordered", s.Ordered);
         f.Read("UseCenter", s.UseCenter);
         // May be left out. Each triangle is checked down to its single numbers, so an error names
         // the corner, as in "Triangles[4][2]".
         if (const json* triangles = f.Find("Triangles")) {
           if (!triangles->is_array()) Fail(f.At("Triangles"), "expected an array of triangles");
           for (size_t i = 0; i < triangles->size(); ++i) {
             const std::string at = f.At("Triangles") + "[" + std::to_string(i) + "]";
             const json& corners = (*triangles)[i];
             // The size is tested before the corners are indexed, because the JSON library does
             // not check the bounds when a constant array is indexed.
             if (!corners.is_array() || corners.size() != 3) Fail(at, "expected 3 points");
             engine::Vector3 p[3];
             for (size_t k = 0; k < 3; ++k) {
               const auto c = Fields::Floats(corners[k], at + "[" + std::to_string(k) + "]", 3);
               p[k] = engine::Vector3(c[0], c[1], c[2]);
             }
             s.Triangles.emplace_back(p[0], p[1], p[2]);
           }
         }
       }},
      {"CLMeshVertexEmitter",
       [](engine::GameObject& o, Fields& f) {
         auto& s = o.AddComponent<CLMeshVertexEmitter>();
         s.Reset();
         ReadShapeBase(f, s);
         f.Read("Points", s.Points);
         f.Read("Normals", s.Normals);
         f.Read("Ordered", s.Ordered);
       }},
  };
  return readers;
}

// The fields common to the parameters; each entry of the parameter table calls it, directly or
// through ReadColourBase().
void ReadParameterBase(Fields& f, CLParameter& p) {
  ReadObjectFields(f, p);
  f.Read("AnimatedBirth", p.AnimatedBirth);
  f.Read("AnimatedLife", p.AnimatedLife);
  f.Read("DeathReason", p.DeathReason);
  f.Read("Order", p.Order);
}

// Reads what the fixed and the timeline colour share. Without "Colors" the keys from Reset() stay.
void ReadColourBase(Fields& f, CLParticleColorBase& p) {
  ReadParameterBase(f, p);
  f.Read("AutoFade", p.AutoFade);
  f.Read("FadeIn", p.FadeIn);
  f.Read("FadeOut", p.FadeOut);
  f.Read("DieOnAlpha", p.DieOnAlpha);
  if (const json* keys = f.Find("Colors")) {
    // An empty array is refused, so a document cannot replace the default keys with none.
    if (!keys->is_array() || keys->empty())
      Fail(f.At("Colors"), "expected a non-empty array of {t, Color} keys");
    // The default keys go first; otherwise they would be mixed with the ones from the document.
    p.Colors.clear();
    for (size_t i = 0; i < keys->size(); ++i) {
      Fields key((*keys)[i], f.At("Colors") + "[" + std::to_string(i) + "]");
      // A fresh key each time, so a "t" or "Color" left out falls back to ColorKey's default and
      // not to the key before it.
      ColorKey k;
      key.Read("t", k.t);
      key.Read("Color", k.Color);
      key.Done();
      // Handed to the component's own method instead of being written into Colors directly.
      p.AddColorKey(k.t, k.Color);
    }
  }
}

using ParameterReader = std::function<void(engine::GameObject&, Fields&)>;

// Wraps a reading function in the steps each parameter needs first: add the component, then reset
// it. T has to be named by the caller, while Body is deduced.
template <class T, class Body>
ParameterReader Parameter(Body body) {
  // `body` is captured by value because the returned function stays in the table long after this
  // call has ended.
  return [body](engine::GameObject& o, Fields& f) {
    auto& p = o.AddComponent<T>();
    p.Reset();
    body(f, p);
  };
}

// The counterpart of ShapeReaders() for parameters, also built once on the first call. An entry
// gets a child object made for that one parameter, and the caller consumes "type" and calls
// Done().
const std::map<std::string, ParameterReader, std::less<>>& ParameterReaders() {
  static const std::map<std::string, ParameterReader, std::less<>> readers = {
      {"CLParticleColorFixed",
       Parameter<CLParticleColorFixed>([](Fields& f, CLParticleColorFixed& p) {
         f.Read("ColorMode", p.ColorMode);
         ReadColourBase(f, p);
         // Comes after both the mode and the colour keys have been read, so it sees them together.
         p.Validate();
       })},
      {"CLParticleColorTimeline",
       Parameter<CLParticleColorTimeline>([](Fields& f, CLParticleColorTimeline& p) {
         ReadColourBase(f, p);
         p.Validate();
       })},
      {"CLParticleLifetime", Parameter<CLParticleLifetime>([](Fields& f, CLParticleLifetime& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("Curve", p.Curve);
       })},
      {"CLParticleSize", Parameter<CLParticleSize>([](Fields& f, CLParticleSize& p) {
         ReadParameterBase(f, p);
         f.Read("ConstrainAxis", p.ConstrainAxis);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("CurveBirthX", p.CurveBirthX);
         f.Read("CurveBirthY", p.CurveBirthY);
         f.Read("Relative", p.Relative);
         f.Read("CurveLifeX", p.CurveLifeX);
         f.Read("CurveLifeY", p.CurveLifeY);
         f.Read("DieOnZero", p.DieOnZero);
       })},
      {"CLParticleSize3", Parameter<CLParticleSize3>([](Fields& f, CLParticleSize3& p) {
         // The same fields as CLParticleSize plus a Z curve for birth and for life; a field added
         // to one is not picked up by the other.
         ReadParameterBase(f, p);
         f.Read("ConstrainAxis", p.ConstrainAxis);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("CurveBirthX", p.CurveBirthX);
         f.Read("CurveBirthY", p.CurveBirthY);
         f.Read("CurveBirthZ", p.CurveBirthZ);
         f.Read("Relative", p.Relative);
         f.Read("CurveLifeX", p.CurveLifeX);
         f.Read("CurveLifeY", p.CurveLifeY);
         f.Read("CurveLifeZ", p.CurveLifeZ);
         f.Read("DieOnZero", p.DieOnZero);
       })},
      {"CLParticleVelocity", Parameter<CLParticleVelocity>([](Fields& f, CLParticleVelocity& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("Relative", p.Relative);
         f.Read("CurveBase", p.CurveBase);
         f.Read("CurveLife", p.CurveLife);
       })},
      {"CLParticleAcceleration",
       Parameter<CLParticleAcceleration>([](Fields& f, CLParticleAcceleration& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("CurveBase", p.CurveBase);
         f.Read("CurveLife", p.CurveLife);
       })},
      {"CLParticleFriction", Parameter<CLParticleFriction>([](Fields& f, CLParticleFriction& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("CurveBase", p.CurveBase);
         f.Read("CurveLife", p.CurveLife);
       })},
      {"CLParticleMass", Parameter<CLParticleMass>([](Fields& f, CLParticleMass& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("CurveBirth", p.CurveBirth);
         f.Read("CurveLife", p.CurveLife);
       })},
      {"CLParticleGravity", Parameter<CLParticleGravity>([](Fields& f, CLParticleGravity& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
       })},
      {"CLParticleHeading", Parameter<CLParticleHeading>([](Fields& f, CLParticleHeading& p) {
         ReadParameterBase(f, p);
         f.Read("Relative", p.Relative);
         f.Read("CurveLifeX", p.CurveLifeX);
         f.Read("CurveLifeY", p.CurveLifeY);
         f.Read("CurveLifeZ", p.CurveLifeZ);
       })},
      {"CLParticleRotation", Parameter<CLParticleRotation>([](Fields& f, CLParticleRotation& p) {
         ReadParameterBase(f, p);
         f.Read("Base", p.Base);
         f.Read("RandomPercent", p.RandomPercent);
       })},
      {"CLParticleOrientation",
       Parameter<CLParticleOrientation>([](Fields& f, CLParticleOrientation& p) {
         ReadParameterBase(f, p);
         f.Read("Mode", p.Mode);
         f.Read("Offset", p.Offset);
         f.Read("Base", p.Base);
         f.Read("ArcRange", p.ArcRange);
         f.Read("FixedTurnSpeed", p.FixedTurnSpeed);
         f.Read("FixedRandomPercent", p.FixedRandomPercent);
         f.Read("FixedRandomSign", p.FixedRandomSign);
       })},
      {"CLParticleRadialForce",
       Parameter<CLParticleRadialForce>([](Fields& f, CLParticleRadialForce& p) {
         ReadParameterBase(f, p);
         f.Read("Attraction", p.Attraction);
         f.Read("Mode", p.Mode);
         f.Read("WorldSpace", p.WorldSpace);
         f.Read("Radius", p.Radius);
         f.Read("Hollow", p.Hollow);
         f.Read("Falloff", p.Falloff);
         f.Read("InverseFalloff", p.InverseFalloff);
         // As with the shapes, this waits until the last field is in.
         p.Validate();
       })},
      {"CLParticleRectForce", Parameter<CLParticleRectForce>([](Fields& f, CLParticleRectForce& p) {
         ReadParameterBase(f, p);
         f.Read("Attraction", p.Attraction);
         f.Read("Mode", p.Mode);
         f.Read("WorldSpace", p.WorldSpace);
         p.Validate();
       })},
      {"CLParticleCollider", Parameter<CLParticleCollider>([](Fields& f, CLParticleCollider& p) {
         ReadParameterBase(f, p);
         f.Read("Layers", p.Layers);
         f.Read("Bounce", p.Bounce);
       })},
      {"CLParticleImageAnimation",
       Parameter<CLParticleImageAnimation>([](Fields& f, CLParticleImageAnimation& p) {
         ReadParameterBase(f, p);
         f.Read("BirthMode", p.BirthMode);
         f.Read("BirthRepeats", p.BirthRepeats);
         f.Read("StartFrame", p.StartFrame);
         f.Read("AdvanceMode", p.AdvanceMode);
         f.Read("BirthModeValue", p.BirthModeValue);
         f.Read("LifetimeMode", p.LifetimeMode);
         f.Read("LifetimeRepeats", p.LifetimeRepeats);
         f.Read("LifetimeModeValue", p.LifetimeModeValue);
       })},
      {"CLParticleMathOperator",
       Parameter<CLParticleMathOperator>([](Fields& f, CLParticleMathOperator& p) {
         ReadParameterBase(f, p);
         f.Read("Target", p.Target);
         f.Read("Operator", p.Operator);
         f.Read("Delay", p.Delay);
         f.Read("DelayRandomPercent", p.DelayRandomPercent);
         f.Read("DelaySync", p.DelaySync);
         f.Read("Value", p.Value);
         f.Read("Speed", p.Speed);
         f.Read("RandomPercent", p.RandomPercent);
         f.Read("RandomSign", p.RandomSign);
         f.Read("UseDeltaTime", p.UseDeltaTime);
       })},
      {"CLParticleLightning", Parameter<CLParticleLightning>([](Fields& f, CLParticleLightning& p) {
         ReadParameterBase(f, p);
         f.Read("Speed", p.Speed);
         f.Read("Amplitude", p.Amplitude);
       })},
      {"CLParticleTransformConnector",
       Parameter<CLParticleTransformConnector>([](Fields& f, CLParticleTransformConnector& p) {
         ReadParameterBase(f, p);
         // The field is called "Source" in the document but fills SourceTemplate, so searching the
         // documents for the member's name finds nothing.
         f.Read("Source", p.SourceTemplate);
         f.Read("SyncPosition", p.SyncPosition);
         f.Read("SyncRotation", p.SyncRotation);
         f.Read("SyncSize", p.SyncSize);
       })},
  };
  return readers;
}

// Takes the "type" that selects a reader and marks it as used, so that Done() accepts it later.
std::string TypeOf(Fields& f) {
  std::string type;
  // Tested apart from the read, because Read() passes over a missing field silently and would
  // leave an empty type.
  if (!f.Has("type")) Fail(f.path(), "missing \"type\"");
  f.Read("type", type);
  return type;
}

// Sets all three parts whether or not they are given. They are relative to the parent, with the
// rotation as Euler angles.
void ReadTransform(Fields& f, engine::GameObject& object) {
  // The scale starts at one, so an emitter that gives none keeps its normal size.
  engine::Vector3 position, rotation, scale = engine::Vector3::one;
  f.Read("position", position);
  f.Read("rotation", rotation);
  f.Read("scale", scale);
  object.transform().set_localPosition(position);
  object.transform().set_localEulerAngles(rotation);
  object.transform().set_localScale(scale);
}

// Builds one document. The totals and the layer map run across the whole tree and are not reset,
// so each document needs a Builder of its own.
class Builder {
 public:
  explicit Builder(std::string where) : where_(std::move(where)) {}

  // Goes through the document in a fixed order, whatever the order of its fields: system, then
  // layers, then emitters. Emitters name their layers, so the map must be full by then.
  void Build(const json& doc, engine::GameObject& root) {
    Fields top(doc, where_);
    std::string name;
    top.Read("name", name);
    // Without a name, or with an empty one, the root keeps the name it came with.
    if (!name.empty()) root.set_name(name);
    // Added even when the document has no "system" object; the component then runs on its
    // defaults.
    auto& system = root.AddComponent<CLParticleSystem>();
    if (const json* s = top.Find("system")) ReadSystem(Fields(*s, top.At("system")), system);
    if (const json* layers = top.Find("layers")) {
      if (!layers->is_array()) Fail(top.At("layers"), "expected an array");
      for (size_t i = 0; i < layers->size(); ++i)
        ReadLayer(Fields((*layers)[i], top.At("layers") + "[" + std::to_string(i) + "]"), root);
    }
    if (const json* emitters = top.Find("emitters"))
      ReadEmitters(*emitters, top.At("emitters"), root, nullptr, 1);
    top.Done();
  }

 private:
  // Takes its Fields by value, like the other Read functions of this class, so the caller can pass
  // a temporary. It calls Done() itself before it returns.
  void ReadSystem(Fields f, CLParticleSystem& s) {
    ReadObjectFields(f, s);
    f.Read("Invisible", s.Invisible);
    f.Read("Persistent", s.Persistent);
    f.Read("AutoPlay", s.AutoPlay);
    f.Read("SingleShot", s.SingleShot);
    f.Read("Infinite", s.Infinite);
    f.Read("Duration", s.Duration);
    f.Read("TimeWarp", s.TimeWarp);
    f.Read("TimeWarpStepSize", s.TimeWarpStepSize);
    f.Read("PauseAfterTimeWarp", s.PauseAfterTimeWarp);
    f.Read("ParticleThreshold", s.ParticleThreshold);
    f.Read("ParticleBlocksize", s.ParticleBlocksize);
    // The range is settled before the threshold is added to the total below, so a negative number
    // cannot lower that total.
    if (s.ParticleThreshold < 0 || s.ParticleThreshold > 100000)
      Fail(f.At("ParticleThreshold"), "expected 0 to 100000");
    if (s.ParticleBlocksize < 1 || s.ParticleBlocksize > 100000)
      Fail(f.At("ParticleBlocksize"), "expected 1 to 100000");
    Reserve(f.At("ParticleThreshold"), s.ParticleThreshold);
    f.Read("TextureMapKeys", s.TextureMapKeys);
    if (const json* values = f.Find("TextureMapValues")) {
      if (!values->is_array()) Fail(f.At("TextureMapValues"), "expected an array");
      for (size_t i = 0; i < values->size(); ++i) {
        Fields v((*values)[i], f.At("TextureMapValues") + "[" + std::to_string(i) + "]");
        // A new entry for each value, so fields left out take CLUVData's defaults.
        CLUVData uv;
        v.Read("offset", uv.offset);
        v.Read("scale", uv.scale);
        v.Read("rect", uv.rect);
        v.Done();
        s.TextureMapValues.push_back(uv);
      }
    }
    // A set drops repeats, so a smaller size gives them away: the keys a, b, a make a set of 2
    // against a list of 3.
    std::set<std::string> distinct(s.TextureMapKeys.begin(), s.TextureMapKeys.end());
    if (distinct.size() != s.TextureMapKeys.size())
      Fail(f.At("TextureMapKeys"), "a texture id is given twice");
    f.Done();
  }

  // Makes one layer object with its material and enters it in the map under its name.
  void ReadLayer(Fields f, engine::GameObject& root) {
    // The default name counts like any other, so two layers without a name clash and the second is
    // refused.
    std::string name = "Layer", shader;
    f.Read("name", name);
    f.Read("shader", shader);
    if (layers_.contains(name)) Fail(f.At("name"), "a second layer named \"" + name + "\"");
    // The new layer is not in the map yet, hence >=: the layer that reaches the limit is accepted
    // and the one after it is not.
    if (layers_.size() >= CLEffectTemplate::kMaxLayers) {
      Fail(f.path(), "more than " + std::to_string(CLEffectTemplate::kMaxLayers) + " layers");
    }
    engine::GameObject& object = engine::GameObject::Create(name, &root.transform());
    auto& layer = object.AddComponent<CLLayer>();
    ReadObjectFields(f, layer);
    f.Read("LayerThreshold", layer.LayerThreshold);
    f.Read("LayerBlocksize", layer.LayerBlocksize);
    f.Read("RenderQueue", layer.RenderQueue);
    f.Read("UpdateBounds", layer.UpdateBounds);
    if (layer.LayerThreshold < 0 || layer.LayerThreshold > 100000)
      Fail(f.At("LayerThreshold"), "expected 0 to 100000");
    if (layer.LayerBlocksize < 1 || layer.LayerBlocksize > 100000)
      Fail(f.At("LayerBlocksize"), "expected 1 to 100000");
    // Shares one total with the system's threshold, so a layer can fail here although its own
    // number is in range.
    Reserve(f.At("LayerThreshold"), layer.LayerThreshold);
    // Called before the shader lookup, so a layer with an unknown field is refused before it can
    // register a new shader.
    f.Done();
    if (shader.empty()) shader = "Particles/Alpha Blended";
    engine::Shader* found = engine::Shader::Find(shader);
    // A name the engine does not know is no error: it is registered on the spot with the
    // transparent queue, and later layers can then find it.
    if (found == nullptr)
      found = &engine::Shader::Register(shader, engine::Shader::kTransparentQueue);
    auto material = std::make_unique<engine::Material>(found);
    material->set_name(name);
    // Zero stands for "not given". Another number goes from the layer to the material; with zero
    // the material's own queue is copied into the layer. Either way the two agree afterwards.
    if (layer.RenderQueue != 0)
      material->set_renderQueue(layer.RenderQueue);
    else
      layer.RenderQueue = material->renderQueue();
    // Taken after that choice, so it holds the queue really in use and not the zero from the
    // document.
    layer.OriginalRenderQueue = layer.RenderQueue;
    layer.SetAuthoredMaterial(std::move(material));
    layers_[name] = &layer;
  }

  // `owner`: the emitter the list is nested in (none at the top), `depth` the list's level from 1.
  void ReadEmitters(const json& list, const std::string& at, engine::GameObject& parent,
                    const CLEmitter* owner, int depth) {
    if (!list.is_array()) Fail(at, "expected an array");
    // Stops the recursion: a list at exactly kMaxDepth is read, one level deeper is refused before
    // any of its emitters is made.
    if (depth > CLEffectTemplate::kMaxDepth) {
      Fail(at, "emitters nested more than " + std::to_string(CLEffectTemplate::kMaxDepth) +
                   " levels deep");
    }
    for (size_t i = 0; i < list.size(); ++i) {
      // Counts over the whole document and not per list. It is raised before the comparison, so
      // the emitter that reaches the limit still passes.
      if (++emitters_ > CLEffectTemplate::kMaxEmitters) {
        Fail(at + "[" + std::to_string(i) + "]",
             "more than " + std::to_string(CLEffectTemplate::kMaxEmitters) + " emitters");
      }
      ReadEmitter(Fields(list[i], at + "[" + std::to_string(i) + "]"), parent, owner, depth);
    }
  }

  // The pools and buffers a template allocates up front share one bound.
  void Reserve(const std::string& at, int particles) {
    // Adds to the total of all thresholds so far. The error therefore names the layer that tipped
    // it over, which need not be the largest.
    reserved_ += particles;
    if (reserved_ > CLEffectTemplate::kMaxParticles) {
      Fail(at, "the system's and layers' thresholds add up to more than " +
                   std::to_string(CLEffectTemplate::kMaxParticles));
    }
  }

  // The particles an emitter may launch in a second: its instant launch and its peak rate. A trail
  // launches them for each particle of the emitter it follows.
  static int64_t LaunchesPerSecond(const CLEmitter& e, const CLEmitter* owner,
                                   const std::map<const CLEmitter*, int64_t>& counts) {
    // The peak for a fixed rate: 100 a second with a LaunchRandom of 0.5 gives 150. A negative
    // LaunchRandom is taken as 0, so the estimate does not drop below the plain rate.
    double rate = e.LaunchRate * (1.0 + std::max(0.0f, e.LaunchRandom));
    // With an animated rate the fixed one is left out and the highest key counts: keys of 10, 50
    // and 20 give 50. No keys, or only negative ones, give 0.
    if (e.LaunchRateAnimated) {
      rate = 0;
      for (const engine::Keyframe& key : e.LaunchRateCurve.keys())
        rate = std::max(rate, static_cast<double>(key.value));
    }
    // Rounded up so that a fraction is not lost: a rate of 2.5 with an instant launch of 10 counts
    // as 13.
    int64_t count = static_cast<int64_t>(std::ceil(rate)) + std::max(0, e.InstantLaunch);
    // A trail launching 5 under an emitter that launches 20 counts as 100. The owner's figure is
    // already in the map, because ReadEmitter() stores it before it goes into the nested emitters.
    if (e.IsTrail && owner != nullptr) {
      const auto it = counts.find(owner);
      // The factor is at least 1, so a trail below an emitter that launches nothing still counts
      // with its own number.
      count *= std::max<int64_t>(1, it != counts.end() ? it->second : 1);
    }
    // Capped at 2^40, which leaves ample room in 64 bits when it is added to the running total.
    return std::min<int64_t>(count, int64_t{1} << 40);
  }

  // Builds one emitter and everything below it. The order matters: ranges are checked before the
  // launches are estimated, and the estimate is stored before nested emitters are read, since
  // their trails multiply by it.
  void ReadEmitter(Fields f, engine::GameObject& parent, const CLEmitter* owner, int depth) {
    const bool underEmitter = owner != nullptr;
    std::string name = "Emitter", layerName;
    f.Read("name", name);
    // Placed under the parent's transform, so a nested emitter's position, rotation and scale are
    // relative to the emitter around it.
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    ReadTransform(f, object);
    auto& e = object.AddComponent<CLEmitter>();
    ReadObjectFields(f, e);
    f.Read("Invisible", e.Invisible);
    f.Read("Delay", e.Delay);
    f.Read("Duration", e.Duration);
    f.Read("AutoPlay", e.AutoPlay);
    f.Read("AutoRepeat", e.AutoRepeat);
    f.Read("LaunchRateAnimated", e.LaunchRateAnimated);
    f.Read("LaunchRate", e.LaunchRate);
    f.Read("LaunchRandom", e.LaunchRandom);
    f.Read("LaunchRateCurve", e.LaunchRateCurve);
    f.Read("InstantLaunch", e.InstantLaunch);
    f.Read("IsTrail", e.IsTrail);
    f.Read("ImagePivot", e.ImagePivot);
    f.Read("TextureGUIDs", e.TextureGUIDs);
    f.Read("Description", e.Description);
    f.Read("LayerShaderName", e.LayerShaderName);
    f.Read("Billboard", e.mBillboard);
    // These limits also keep the inputs of LaunchesPerSecond() small enough for its arithmetic.
    if (e.InstantLaunch < 0 || e.InstantLaunch > 100000)
      Fail(f.At("InstantLaunch"), "expected 0 to 100000");
    if (e.LaunchRate < 0 || e.LaunchRate > 100000) Fail(f.At("LaunchRate"), "expected 0 to 100000");
    if (e.LaunchRandom < -1 || e.LaunchRandom > 100)
      Fail(f.At("LaunchRandom"), "expected -1 to 100");
    // Applies to each key even when LaunchRateAnimated is off, so an unused curve can still have
    // the document refused.
    for (const engine::Keyframe& key : e.LaunchRateCurve.keys()) {
      if (key.value < -100000 || key.value > 100000)
        Fail(f.At("LaunchRateCurve"), "rates beyond 100000 per second");
    }
    // A trail follows the particles of the emitter around it, and at the top level there is none.
    if (!underEmitter && e.IsTrail) Fail(f.At("IsTrail"), "a top-level emitter cannot be a trail");
    // A layer that is named but does not exist is an error; the fallback below is for emitters
    // that name none.
    if (f.Has("layer")) {
      f.Read("layer", layerName);
      auto it = layers_.find(layerName);
      if (it == layers_.end()) Fail(f.At("layer"), "no layer named \"" + layerName + "\"");
      e.Layer = it->second;
    } else if (!layers_.empty() && e.LayerShaderName.empty()) {
      // The map is sorted by name, so this is the first layer alphabetically and not the first in
      // the document: with "Smoke" listed before "Fire", the emitter gets "Fire". An emitter with
      // a LayerShaderName is left without one here.
      e.Layer = layers_.begin()->second;
    }
    if (f.Has("RotateAxis")) {
      // Spins the emitter while it plays, back to its rotation when it stops.
      object.AddComponent<CLRotateAxis>();
      // Read straight into the component just added. The script is added because the field is
      // there, even if its value is all zeros.
      f.Read("RotateAxis", object.GetComponent<CLRotateAxis>()->Value);
    }
    if (f.Has("SyncToCursor2D")) {
      // Keeps the emitter under the pointer while it plays, this deep in front of the camera (0:
      // where it stands).
      f.Read("SyncToCursor2D", object.AddComponent<CLSyncToCursor2D>().Distance);
    }
    float endTime = 0.0f;
    // The component depends on the field being present, so an endTime of 0 still adds one.
    if (f.Has("endTime")) {
      f.Read("endTime", endTime);
      object.AddComponent<ParticleTime>().endTime = endTime;
    }
    // Optional, and at most one. It goes onto the emitter's own object, unlike the parameters,
    // which get children.
    if (const json* shape = f.Find("shape")) {
      Fields s(*shape, f.At("shape"));
      const std::string type = TypeOf(s);
      const auto& readers = ShapeReaders();
      auto it = readers.find(type);
      if (it == readers.end()) Fail(s.At("type"), "unknown shape \"" + type + "\"");
      it->second(object, s);
      // The table entry does not do this itself, so fields the chosen shape does not know are
      // caught here.
      s.Done();
    }
    if (const json* callbacks = f.Find("callbacks")) {
      if (!callbacks->is_array()) Fail(f.At("callbacks"), "expected an array");
      // Collected in a local list and moved into the emitter once each callback has been read.
      CLEventCallback list;
      for (size_t i = 0; i < callbacks->size(); ++i) {
        Fields c((*callbacks)[i], f.At("callbacks") + "[" + std::to_string(i) + "]");
        CLEventCallbackData data;
        c.Read("CallbackType", data.CallbackType);
        c.Read("ActionType", data.ActionType);
        c.Read("StringParam", data.StringParam);
        c.Read("CallbackTime", data.CallbackTime);
        c.Done();
        list.CallbackDataArray.push_back(std::move(data));
      }
      e.EmitterEventCallback = std::move(list);
    }
    if (const json* animate = f.Find("animate"))
      ReadAnimate(Fields(*animate, f.At("animate")), object);
    if (const json* parameters = f.Find("parameters")) {
      if (!parameters->is_array()) Fail(f.At("parameters"), "expected an array");
      for (size_t i = 0; i < parameters->size(); ++i) {
        Fields p((*parameters)[i], f.At("parameters") + "[" + std::to_string(i) + "]");
        const std::string type = TypeOf(p);
        const auto& readers = ParameterReaders();
        auto it = readers.find(type);
        // The type is looked up before the child is made, since the child is named after it.
        if (it == readers.end()) Fail(p.At("type"), "unknown parameter \"" + type + "\"");
        // One child per parameter, so an emitter can hold several of the same type, for instance
        // two math operators.
        engine::GameObject& child = engine::GameObject::Create(type, &object.transform());
        it->second(child, p);
        p.Done();
      }
    }
    // Keyed by the component's address, the same pointer that is handed to the nested list as its
    // owner.
    counts_[&e] = LaunchesPerSecond(e, owner, counts_);
    // The sum covers the whole document, not just this branch, and is itself capped, at 2^50.
    particles_ = std::min<int64_t>(particles_ + counts_[&e], int64_t{1} << 50);
    // Tested after each emitter, so building stops at the first one that goes over the limit,
    // before its nested emitters are read.
    if (particles_ > CLEffectTemplate::kMaxParticles) {
      Fail(f.path(), "the emitters launch more than " +
                         std::to_string(CLEffectTemplate::kMaxParticles) +
                         " particles in a second");
    }
    // From here on this emitter is the owner, which is what allows IsTrail in the nested list.
    if (const json* children = f.Find("emitters"))
      ReadEmitters(*children, f.At("emitters"), object, &e, depth + 1);
    f.Done();
  }

  // The emitter's JQ transitions: what the effect player plays with the effect (its "self" and
  // "enemy" transitions bound to the objects a skill names).
  void ReadAnimate(Fields f, engine::GameObject& object) {
    // Added whenever "animate" is present, even if it lists no transitions.
    auto& animate = object.AddComponent<JQAnimate>();
    f.Read("playAnimOnStart", animate.playAnimOnStart);
    f.Read("playAnimOnEnable", animate.playAnimOnEnable);
    f.Read("defaultAnim", animate.defaultAnim);
    if (const json* transitions = f.Find("transitions")) {
      if (!transitions->is_array()) Fail(f.At("transitions"), "expected an array");
      // Refused as a whole before the first transition is made.
      if (transitions->size() > CLEffectTemplate::kMaxTransitions) {
        Fail(f.At("transitions"),
             "more than " + std::to_string(CLEffectTemplate::kMaxTransitions) + " transitions");
      }
      for (size_t i = 0; i < transitions->size(); ++i) {
        Fields t((*transitions)[i], f.At("transitions") + "[" + std::to_string(i) + "]");
        // Held by a unique_ptr until AddTransition() takes it, so an error in one of its fields
        // frees it on the way out.
        auto transition = std::make_unique<JQTransition>();
        t.Read("name", transition->name);
        t.Read("donotStartPlayAll", transition->donotStartPlayAll);
        t.Read("useSequentialAnimation", transition->useSequentialAnimation);
        if (const json* elements = t.Find("elements"))
          ReadElements(*elements, t.At("elements"), *transition);
        t.Done();
        animate.AddTransition(std::move(transition));
      }
    }
    f.Done();
  }

  // Fills one transition with its animation steps, in the order of the document.
  void ReadElements(const json& elements, const std::string& at, JQTransition& transition) {
    if (!elements.is_array()) Fail(at, "expected an array");
    if (elements.size() > CLEffectTemplate::kMaxTransitionElements) {
      Fail(at,
           "more than " + std::to_string(CLEffectTemplate::kMaxTransitionElements) + " elements");
    }
    for (size_t i = 0; i < elements.size(); ++i) {
      Fields e(elements[i], at + "[" + std::to_string(i) + "]");
      // The type is needed to create the element at all, so it cannot fall back on a default as
      // the other fields do. The AnimClip below is just a starting value, which the read replaces
      // or refuses.
      if (!e.Has("type")) Fail(e.At("type"), "an element needs its animation type");
      ANIM_TYPE type = ANIM_TYPE::AnimClip;
      e.Read("type", type);
      // The element is made first and then changed in place, so fields left out keep the values
      // AddElement() gave for that type.
      AnimParams& p = transition.AddElement(type);
      // The same set of fields is accepted for each animation type; whether a type makes use of a
      // given one is not checked here.
      e.Read("mode", p.mode);
      e.Read("delay", p.delay);
      e.Read("duration", p.duration);
      e.Read("pingPong", p.pingPong);
      e.Read("restartOnRepeat", p.restartOnRepeat);
      e.Read("repeatDelay", p.repeatDelay);
      e.Read("repeatCount", p.repeatCount);
      e.Read("easing", p.easing);
      e.Read("color", p.color);
      e.Read("color2", p.color2);
      e.Read("vec", p.vec);
      e.Read("vec2", p.vec2);
      e.Read("axis", p.axis);
      e.Read("floatVal", p.floatVal);
      e.Read("floatVal2", p.floatVal2);
      e.Read("boolVal", p.boolVal);
      e.Read("lockValX", p.lockValX);
      e.Read("lockValY", p.lockValY);
      e.Read("lockValZ", p.lockValZ);
      e.Read("strVal", p.strVal);
      e.Read("SequentialIndex", p.SequentialIndex);
      e.Done();
    }
  }

  std::string where_;
  // Layers made so far, by name. The objects belong to the effect's tree and the pointers just
  // refer to them. The sorted order decides which layer is the default.
  std::map<std::string, CLLayer*> layers_;
  int emitters_ = 0;
  int64_t reserved_ = 0;   // particles the thresholds allocate
  int64_t particles_ = 0;  // particles the emitters launch in a second
  // Launches per second of each emitter read so far, which trails look up for their owner.
  std::map<const CLEmitter*, int64_t> counts_;
};

// Turns the text into JSON or throws. Build(), Validate() and Register() go through here, so the
// same size limit holds for all three.
json Parse(std::string_view document, std::string_view where) {
  // Tested before parsing, so no work is spent on a text that is too long.
  if (document.size() > CLEffectTemplate::kMaxBytes) {
    Fail(std::string(where),
         "larger than " + std::to_string(CLEffectTemplate::kMaxBytes) + " bytes");
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // line turns into an error of the same form as the others.
  json doc = json::parse(document.begin(), document.end(), nullptr, false);
  if (doc.is_discarded()) Fail(std::string(where), "not a JSON document");
  return doc;
}

}  // namespace

// Builds the document into the builder's root. `error` is written on failure only, so after
// success it still holds what the caller put there.
bool CLEffectTemplate::Build(engine::TemplateBuilder& builder, std::string_view document,
                             std::string_view where, std::string& error) {
  try {
    // Parsed before the root is asked for, so a text that is not JSON leaves the builder
    // untouched.
    const json doc = Parse(document, where);
    engine::TemplateNode root = builder.Root("Effect");
    Builder(std::string(where)).Build(doc, root.object());
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool CLEffectTemplate::Validate(std::string_view document, std::string_view where,
                                std::string& error) {
  // Built under an inactive object of its own, so that nothing of it wakes, and then destroyed.
  engine::GameObject& root = engine::GameObject::Create("Effect");
  root.SetActive(false);
  // A flag instead of an early return, so that the object is destroyed after a failure as well as
  // after success.
  bool ok = false;
  try {
    const json doc = Parse(document, where);
    Builder(std::string(where)).Build(doc, root);
    ok = true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Destroy(root);
  return ok;
}

// Checks the size and the JSON syntax now, but not the fields: a document with an unknown field
// registers and then fails when it is built. Callers who want that found earlier run Validate()
// first, as the bundle loader below does.
bool CLEffectTemplate::Register(const std::string& path, std::string document, std::string& error) {
  try {
    // The result is dropped, because the registry keeps the text and parses it again for each
    // build.
    Parse(document, path);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  engine::TemplateRegistry::Register(
      path, [path, document = std::move(document)](engine::TemplateBuilder& builder) {
        // The callback returns nothing, so a failed build is reported by throwing, with the reason
        // from Build() in the text.
        std::string why;
        if (!Build(builder, document, path, why))
          throw std::runtime_error("effect template " + why);
      });
  return true;
}

// Teaches asset bundles to load entries of this kind: an entry's bytes become a registered
// template, and the caller gets the object the registry builds from it.
void CLEffectTemplate::RegisterEffectTemplateKind() {
  engine::AssetBundle::AddTemplateKind(
      std::string(kBundleKind),
      [](const engine::AssetBundle& bundle, const std::string& name, const std::string& bytes,
         std::string& error) -> engine::GameObject* {
        // The bundle's name is part of the path, so equal names in two bundles stay apart: "burst"
        // in the bundle "fire" becomes "Effects/fire/burst".
        const std::string path = "Effects/" + bundle.name() + "/" + name;
        // A path already registered is used as it is; the new bytes are then neither checked nor
        // stored.
        if (!engine::TemplateRegistry::Contains(path)) {
          // Validation comes first, and a failure there skips the registration, so a document that
          // does not build is not left behind under this path.
          if (!Validate(bytes, path, error) || !Register(path, bytes, error)) return nullptr;
        }
        engine::GameObject* object = engine::TemplateRegistry::Get(path);
        // The registry gives no reason of its own here, so a general text is set to keep a null
        // result from coming without an error.
        if (object == nullptr) error = "the effect template " + path + " does not build";
        return object;
      });
}
