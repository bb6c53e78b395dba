// The tween's argument table, construction and its cycle: play, step, delays, progress,
// completion and loops. The kinds live in FlitterMiniKinds.cpp, the easing members in
// FlitterMiniEasing.cpp.
#include "framework/media/tween/FlitterMini.h"

#include <cctype>
#include <random>
#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "kvl/data/LowerCase.h"

namespace {

// Text keys read at construction: absent or none gives the empty text.
std::string ReadText(const FlitterMiniArgs& args, std::string_view key) {
  const FlitterMiniArgs::Value* value = args.Find(key);
  if (value == nullptr || value->IsNone()) return {};
  return args.Get<std::string>(key);
}

std::optional<engine::Space> ParseSpace(std::string_view name) {
  auto equals = [&](std::string_view other) {
    if (name.size() != other.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(name[i])) !=
          std::tolower(static_cast<unsigned char>(other[i]))) {
        return false;
      }
    }
    return true;
  };
  if (equals("World")) return engine::Space::World;
  if (equals("Self")) return engine::Space::Self;
  return std::nullopt;
}

// An enumeration argument: its own type, or its name as text (case ignored). Anything else, a
// name that matches nothing included, logs the warning (when given) and gives the default.
template <class E, class Parse>
E ReadEnum(const FlitterMiniArgs& args, std::string_view key, E fallback, Parse parse,
           const char* warning) {
  const FlitterMiniArgs::Value* value = args.Find(key);
  if (value == nullptr) return fallback;
  if (const E* typed = value->Get<E>()) return *typed;
  if (const std::string* text = value->Get<std::string>()) {
    if (std::optional<E> parsed = parse(*text)) return *parsed;
  }
  if (warning != nullptr) Debug::LogWarning(warning);
  return fallback;
}

const FlitterMiniArgs::Value kNoValue;

}  // namespace

// ---- The argument table ----

FlitterMini::ArgsPtr FlitterMini::Hash(std::initializer_list<Value> items) {
  if (items.size() % 2 != 0) {
    Debug::LogError("Tween Error: Hash requires an even number of arguments!");
    return nullptr;
  }
  auto table = std::make_shared<FlitterMiniArgs>(items.size() / 2);
  for (auto it = items.begin(); it != items.end(); it += 2) {
    const std::string* key = it->Get<std::string>();
    if (key == nullptr) throw FlitterMiniArgs::TypeError("Tween Error: Hash keys are texts");
    table->Add(*key, *(it + 1));
  }
  return table;
}

FlitterMini::ArgsPtr FlitterMini::AddArgument(const ArgsPtr& table, std::string_view key,
                                              Value value) {
  if (!table) throw std::invalid_argument("Tween Error: no argument table");
  table->Set(key, std::move(value));
  return table;
}

FlitterMini::ArgsPtr FlitterMini::CleanArgs(const ArgsPtr& table) {
  if (!table) throw std::invalid_argument("Tween Error: no argument table");
  for (auto& [key, value] : *table) {
    auto& storage = value.storage();
    if (const int32_t* i = std::get_if<int32_t>(&storage)) {
      storage = static_cast<float>(*i);
    } else if (const double* d = std::get_if<double>(&storage)) {
      storage = static_cast<float>(*d);
    }
  }
  auto clean = std::make_shared<FlitterMiniArgs>(table->size());
  for (const auto& [key, value] : *table) clean->Add(KVL::LowerCase(key), value);
  return clean;
}

std::shared_ptr<FlitterMini> FlitterMini::Launch(engine::GameObject& target, const ArgsPtr& table) {
  if (!table) throw std::invalid_argument("Tween Error: no argument table");
  if (!table->Contains("id")) table->Set("id", GenerateID());
  if (!table->Contains("target")) table->Set("target", target);
  return std::make_shared<FlitterMini>(target, table);
}

std::string FlitterMini::GenerateID() {
  // Identifiers need only be unique, not unpredictable.
  static std::mt19937_64 generator{std::random_device{}()};
  uint64_t high = generator();
  uint64_t low = generator();
  high = (high & ~0xF000ull) | 0x4000ull;                // version 4
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  auto put = [&](uint64_t bits, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i) text.push_back(kHex[(bits >> (i * 4)) & 0xF]);
  };
  put(high >> 32, 8);
  text.push_back('-');
  put(high >> 16, 4);
  text.push_back('-');
  put(high, 4);
  text.push_back('-');
  put(low >> 48, 4);
  text.push_back('-');
  put(low, 12);
  return text;
}

// ---- Construction ----

FlitterMini::FlitterMini(engine::GameObject& target, ArgsPtr args)
    : thisTransform(&target.transform()), tweenArguments(std::move(args)), targetObject(target) {
  if (!tweenArguments) throw std::invalid_argument("Tween Error: no argument table");
  targetWidget = target.GetComponent<UIWidget>();
  const FlitterMiniArgs& a = *tweenArguments;
  if (a.Contains("customid")) customId = ReadText(a, "customid");
  regist = ReadText(a, "regist");
  id = ReadText(a, "id");
  type = ReadText(a, "type");
  name = ReadText(a, "name");
  method = ReadText(a, "method");
  kind_ = KindOf(type, method);
}

FlitterMini::Kind FlitterMini::KindOf(std::string_view type, std::string_view method) {
  if (type == "value") {
    if (method == "float") return Kind::ValueFloat;
    if (method == "vector2") return Kind::ValueVector2;
    if (method == "vector3") return Kind::ValueVector3;
    if (method == "color") return Kind::ValueColor;
    if (method == "rect") return Kind::ValueRect;
    return Kind::Other;
  }
  if (method == "to") {
    if (type == "fade") return Kind::Fade;
    if (type == "color") return Kind::Color;
    if (type == "audio") return Kind::Audio;
    if (type == "move") return Kind::Move;
    if (type == "scale") return Kind::Scale;
    if (type == "rotate") return Kind::Rotate;
    return Kind::Other;
  }
  if (type == "shake") {
    if (method == "position") return Kind::ShakePosition;
    if (method == "scale") return Kind::ShakeScale;
    if (method == "rotation") return Kind::ShakeRotation;
  }
  if (type == "punch") {
    if (method == "position") return Kind::PunchPosition;
    if (method == "rotation") return Kind::PunchRotation;
    if (method == "scale") return Kind::PunchScale;
  }
  return Kind::Other;
}

// ---- The cycle ----

void FlitterMini::Play() {
  if (isRunning) return;
  lastRealTime = engine::Time::realtimeSinceStartup();
  ReadArguments();
  _delay = delay;
  _loopdelay = 0.0f;
  reverse = false;
  runningTime = 0.0f;
  percentage = 0.0f;
  _loopcount = engine::Mathf::ToInt(loopCount);
  isRunning = true;
  isPaused = false;
  // A negative delay starts at once as well; waiting for it to run out would never start.
  if (delay <= 0.0f) TweenStart();
}

void FlitterMini::ReadArguments() {
  const FlitterMiniArgs& a = *tweenArguments;
  time = a.Contains("time") ? a.GetFloat("time") : Defaults::time;
  delay = a.Contains("delay") ? a.GetFloat("delay") : Defaults::delay;
  loopType = ReadEnum(a, "looptype", LoopType::none, ParseLoopType,
                      "Flitter: Unsupported loopType supplied! Default will be used.");
  if (loopType != LoopType::none) {
    loopDelay = a.Contains("loopdelay") ? a.GetFloat("loopdelay") : 0.0f;
    loopCount = a.Contains("loopcount") ? a.GetFloat("loopcount") : 0.0f;
  }
  easeType = ReadEnum(a, "easetype", Defaults::easeType, ParseEaseType,
                      "Flitter: Unsupported easeType supplied! Default will be used.");
  space = ReadEnum(a, "space", Defaults::space, ParseSpace,
                   "Flitter: Unsupported space supplied! Default will be used.");
  isLocal = a.Contains("islocal") ? a.GetBool("islocal") : Defaults::isLocal;
  useRealTime =
      a.Contains("ignoretimescale") ? a.GetBool("ignoretimescale") : Defaults::useRealTime;
  ease = GetEasingFunction(easeType);
  ease3 = GetEasing3Function(easeType);
}

bool FlitterMini::HasEndlessLoop() const {
  const FlitterMiniArgs& a = *tweenArguments;
  if (ReadEnum(a, "looptype", LoopType::none, ParseLoopType, nullptr) == LoopType::none)
    return false;
  return !a.Contains("loopcount") || a.GetFloat("loopcount") <= 0.0f;
}

// The step of a pass under way, inlined into Update: most steps are this alone.
inline void FlitterMini::UpdatePercentage() {
  if (apply != nullptr) apply(*this);
  if (isDispose) return;
  if (kind_ >= Kind::ValueFloat && kind_ <= Kind::ValueRect) CallUpdate();

  float now = useRealTime ? engine::Time::realtimeSinceStartup() : 0.0f;
  runningTime += useRealTime ? now - lastRealTime : engine::Time::deltaTime();
  // A pass without duration is over at once: its next step completes it with the end value, also
  // while the time scale is 0 (a plain division would leave an undefined progress).
  percentage = time > 0.0f ? runningTime / time : 1.0f;
  if (reverse) percentage = 1.0f - percentage;
  if (useRealTime) lastRealTime = now;
}

void FlitterMini::Update() {
  if (!isRunning || isPaused || isDispose) return;
  if ((_delay > 0.0f || _loopdelay > 0.0f) && !RunDelays()) return;
  if ((!reverse && percentage < 1.0f) || (reverse && percentage > 0.0f)) {
    UpdatePercentage();
  } else {
    TweenComplete();
  }
}

bool FlitterMini::RunDelays() {
  if (_delay > 0.0f) {
    if (!CountDown(_delay)) return false;
    MarkPassStart(true);
    TweenStart();
    // The start may have disposed, stopped or paused the tween.
    if (!isRunning || isPaused || isDispose) return false;
  }
  if (_loopdelay > 0.0f) {
    if (!CountDown(_loopdelay)) return false;
    MarkPassStart(true);
    CallStart();
    if (!isRunning || isPaused || isDispose) return false;
  }
  return true;
}

// Delays always count scaled frame time. True when the delay ran out in this subtraction.
bool FlitterMini::CountDown(float& remaining) {
  remaining -= engine::Time::deltaTime();
  if (remaining > 0.0f) return false;
  remaining = 0.0f;
  return true;
}

void FlitterMini::TweenStart() {
  GenerateTargets();
  if (isDispose) return;  // a kind that cannot work has already reported completion
  CallStart();
}

void FlitterMini::TweenComplete() {
  isRunning = false;
  percentage = percentage > 0.5f ? 1.0f : 0.0f;
  bool disposed = isDispose;
  if (apply != nullptr) apply(*this);
  if (isDispose && !disposed) return;  // the apply found the target gone and has reported
  if (kind_ >= Kind::ValueFloat && kind_ <= Kind::ValueRect) CallUpdate();
  if (loopType != LoopType::none && (loopCount <= 0.0f || _loopcount != 0)) {
    TweenLoop();
  } else if (mCallbackComplete) {
    mCallbackComplete(*this);
  }
}

void FlitterMini::TweenLoop() {
  isRunning = true;
  MarkPassStart(false);
  _loopdelay = loopDelay;
  if (loopCount > 0.0f) --_loopcount;
  runningTime = 0.0f;
  if (loopType == LoopType::pingPong) {
    reverse = !reverse;
  } else {
    percentage = 0.0f;
    if (apply != nullptr) apply(*this);
  }
  // The next pass begins when no loop delay remains after this frame's share of it; a delay still
  // running leaves the start callback to the frame in which it runs out.
  if (_loopdelay > 0.0f && !CountDown(_loopdelay)) return;
  CallStart();
}

// Real-time progress counts from the beginning of the pass, not from the play before a start delay
// or the step before a loop delay: that time would be taken from the pass. A delay that runs out
// in a step counts as having run out a frame ago, as a scaled pass then advances a whole frame.
void FlitterMini::MarkPassStart(bool delayRanOut) {
  if (!useRealTime) return;
  lastRealTime = engine::Time::realtimeSinceStartup();
  if (delayRanOut) lastRealTime -= engine::Time::unscaledDeltaTime();
}

void FlitterMini::Stop() {
  isRunning = false;
  percentage = 1.0f;
  if (loopType != LoopType::none && _loopcount > 0) _loopcount = 0;
  TweenComplete();
}

void FlitterMini::Dispose() {
  isDispose = true;
  if (mCallbackComplete) mCallbackComplete(*this);
}

void FlitterMini::Reset() {
  reverse = false;
  _delay = delay;
  _loopdelay = 0.0f;
  runningTime = 0.0f;
  percentage = 0.0f;
  _loopcount = engine::Mathf::ToInt(loopCount);
}

void FlitterMini::SetCallback(callbackStart start, callbackUpdate update,
                              callbackComplete complete) {
  mCallbackStart = std::move(start);
  mCallbackUpdate = std::move(update);
  mCallbackComplete = std::move(complete);
}

void FlitterMini::TweenRestart() {
  CallStart();
}

void FlitterMini::CallStart() {
  if (mCallbackStart) mCallbackStart(*this);
}

void FlitterMini::CallUpdate() {
  if (!mCallbackUpdate) return;
  const Value* value = tweenArguments->Find("onupdateparams");
  mCallbackUpdate(*this, value != nullptr ? *value : kNoValue);
}

std::string FlitterMini::GetRunningInfo() const {
  std::string info = KVL::Format("RUNNING time:{0}/{1} percent:{2} delay:{3} loopCount:{4}",
                                 runningTime, time, percentage, _delay, _loopcount);
  if (!vector2s.empty()) {
    info += "\n  Vector2:";
    for (const engine::Vector2& v : vector2s) info += KVL::Format("({0:F2}, {1:F2}),", v.x, v.y);
  }
  if (!vector3s.empty()) {
    info += "\n Vector3:";
    for (const engine::Vector3& v : vector3s)
      info += KVL::Format("({0:F2}, {1:F2}, {2:F2}),", v.x, v.y, v.z);
  }
  if (!colors.empty()) {
    info += "\n Color:";
    for (const engine::Color& c : colors) {
      info += KVL::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3}),", c.r, c.g, c.b, c.a);
    }
  }
  return info;
}
