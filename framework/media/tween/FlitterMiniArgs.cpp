/*
 * Keeps tween arguments as a list of key and value pairs, searched from the front by exact key,
 * and turns loop and ease names into enum values. Add refuses a key already present, while Set
 * overwrites its value in place, so neither creates a second entry for a key. Float reads go
 * through a lookup that throws TypeError when the key is missing.
 */
#include "framework/media/tween/FlitterMiniArgs.h"

#include "kvl/data/AsciiText.h"

namespace {

using KVL::Ascii::EqualsIgnoreCase;

// The position in the table becomes the enum value, so each table must keep its enum's order:
// "pingPong" at index 2 gives the loop type with value 2. Case is ignored, and an unknown name
// gives nullopt.
template <class E, std::size_t N>
std::optional<E> ParseName(std::string_view name, const std::string_view (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsIgnoreCase(name, names[i])) return static_cast<E>(i);
  }
  return std::nullopt;
}

constexpr std::string_view kLoopNames[] = {"none", "loop", "pingPong"};
constexpr std::string_view kEaseNames[] = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};

}  // namespace

std::optional<FlitterMiniLoopType> ParseLoopType(std::string_view name) {
  return ParseName<FlitterMiniLoopType>(name, kLoopNames);
}

std::optional<FlitterMiniEaseType> ParseEaseType(std::string_view name) {
  return ParseName<FlitterMiniEaseType>(name, kEaseNames);
}

const char* FlitterMiniArgs::Value::KindName() const {
  static constexpr const char* kNames[] = {
      "none",    "bool",       "int",       "float",     "double",       "string",
      "Vector2", "Vector3",    "Rect",      "Color",     "LoopType",     "EaseType",
      "Space",   "GameObject", "Component", "Vector3[]", "GameObject[]",
  };
  // Checks only the number of names; their order must be kept in step with Storage by hand, since
  // index() picks the name.
  static_assert(std::size(kNames) == std::variant_size_v<Storage>);
  return kNames[v_.index()];
}

const FlitterMiniArgs::Value* FlitterMiniArgs::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

FlitterMiniArgs::Value* FlitterMiniArgs::Find(std::string_view key) {
  return const_cast<Value*>(static_cast<const FlitterMiniArgs*>(this)->Find(key));
}

void FlitterMiniArgs::Add(std::string key, Value value) {
  // On a duplicate this throws before anything is moved, so the stored value stays as it was.
  if (Contains(key))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  entries_.emplace_back(std::move(key), std::move(value));
}

void FlitterMiniArgs::Set(std::string_view key, Value value) {
  if (Value* present = Find(key)) {
    *present = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
}

// The hint carries the key's position between calls, so repeated writes skip the search. It is
// checked against the key first, so a stale or out-of-range hint only costs a new scan. With three
// entries and a new key, the scan stops at 3, the entry is appended there, and the next call with
// that hint hits directly.
void FlitterMiniArgs::Set(std::string_view key, Value value, std::size_t& hint) {
  if (hint >= entries_.size() || entries_[hint].first != key) {
    hint = 0;
    while (hint < entries_.size() && entries_[hint].first != key) ++hint;
    if (hint == entries_.size()) {
      entries_.emplace_back(std::string(key), std::move(value));
      return;
    }
  }
  entries_[hint].second = std::move(value);
}

const FlitterMiniArgs::Value& FlitterMiniArgs::Require(std::string_view key) const {
  if (const Value* value = Find(key)) return *value;
  throw TypeError("Tween argument '" + std::string(key) + "' is missing");
}

FlitterMiniArgs::TypeError FlitterMiniArgs::MismatchError(std::string_view key,
                                                          const Value& value) {
  return TypeError("Tween argument '" + std::string(key) + "' holds a value of the wrong kind (" +
                   value.KindName() + ")");
}

// An int 2 reads as 2.0f; large ints and doubles may lose precision. Other kinds, bool included,
// throw.
float FlitterMiniArgs::GetFloat(std::string_view key) const {
  const Value& value = Require(key);
  if (const float* f = value.Get<float>()) return *f;
  if (const int32_t* i = value.Get<int32_t>()) return static_cast<float>(*i);
  if (const double* d = value.Get<double>()) return static_cast<float>(*d);
  throw MismatchError(key, value);
}

bool FlitterMiniArgs::GetBool(std::string_view key) const {
  return Get<bool>(key);
}

engine::GameObject& FlitterMiniArgs::GetObject(std::string_view key) const {
  const auto& ref = Get<engine::Ref<engine::GameObject>>(key);
  if (!ref)
    throw TypeError("Tween argument '" + std::string(key) + "' refers to a destroyed object");
  return *ref;
}
