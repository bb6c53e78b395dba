/*
 * Turns a JSON description into a SkeletonData, checking each value as it is read. Declared events
 * are read first, then the animations, whose events are looked up among the declared ones and take
 * their values as defaults. The first failure fills the error text and returns null, and the
 * half-built object is freed with its unique_ptr, so callers get a complete description or none.
 */
#include "engine/skeletal/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/skeletal/SkeletonDataText.h"

namespace engine::skeletal {

namespace {

using Json = nlohmann::json;

// A missing key is a success that leaves out untouched, so whatever the caller stored there
// beforehand acts as the default. False is returned only for a value that is present and unusable.
// ReadInt and ReadString follow the same rule.
bool ReadNumber(const Json& object, const char* key, float& out, std::string& error,
                const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) {
    error = where + ": \"" + key + "\" is not a number";
    return false;
  }
  const double value = it->get<double>();
  // Tested as a double, before narrowing: 1e300 is finite here but does not fit a float.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) {
    error = where + ": \"" + key + "\" is out of range";
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

bool ReadInt(const Json& object, int& out, std::string& error, const std::string& where) {
  auto it = object.find("int");
  if (it == object.end()) return true;
  // 1.5 fails the integer test; 99999999999 passes it, fits int64_t, and is then refused as
  // greater than INT32_MAX.
  if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
      it->get<int64_t>() > INT32_MAX) {
    error = where + ": \"int\" is not a 32-bit integer";
    return false;
  }
  out = static_cast<int>(it->get<int64_t>());
  return true;
}

bool ReadString(const Json& object, std::string& out, std::string& error,
                const std::string& where) {
  auto it = object.find("string");
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = where + ": \"string\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonData::FromJson(std::string_view json, std::string& error) {
  error.clear();
  const std::optional<Json> parsed = ParseSkeletonText(json, error);
  if (!parsed) return nullptr;
  const Json& root = *parsed;
  if (!root.is_object()) {
    error = "skeleton description is not a JSON object";
    return nullptr;
  }
  auto data = std::make_unique<SkeletonData>();
  if (auto name = root.find("name"); name != root.end()) {
    if (!name->is_string()) {
      error = "\"name\" is not a string";
      return nullptr;
    }
    data->name_ = name->get<std::string>();
  }

  // The block is optional, but it has to be read before the animations, because their events are
  // resolved with FindEvent against what is stored here.
  if (auto events = root.find("events"); events != root.end()) {
    if (!events->is_object()) {
      error = "\"events\" is not an object";
      return nullptr;
    }
    if (events->size() > kMaxEvents) {
      error = "more than " + std::to_string(kMaxEvents) + " events";
      return nullptr;
    }
    for (const auto& [name, value] : events->items()) {
      const std::string where = "event \"" + name + "\"";
      if (!value.is_object()) {
        error = where + " is not an object";
        return nullptr;
      }
      auto event = std::make_unique<EventData>();
      event->name = name;
      if (!ReadInt(value, event->intValue, error, where) ||
          !ReadNumber(value, "float", event->floatValue, error, where) ||
          !ReadString(value, event->stringValue, error, where)) {
        return nullptr;
      }
      // Each EventData has its own heap allocation, so the pointers kept in Event::data stay good
      // when the vector grows or the SkeletonData is moved.
      data->events_.push_back(std::move(event));
    }
  }

  auto animations = root.find("animations");
  if (animations == root.end() || !animations->is_object()) {
    error = "\"animations\" is missing or not an object";
    return nullptr;
  }
  if (animations->size() > kMaxAnimations) {
    error = "more than " + std::to_string(kMaxAnimations) + " animations";
    return nullptr;
  }
  // Runs across all animations, apart from the count of declared events. Two animations with 40000
  // events each pass singly, but the second brings the sum to 80000, over 65536, and is refused
  // before its events are read.
  size_t eventCount = 0;
  for (const auto& [name, value] : animations->items()) {
    const std::string where = "animation \"" + name + "\"";
    if (!value.is_object()) {
      error = where + " is not an object";
      return nullptr;
    }
    auto animation = std::make_unique<AnimationData>();
    animation->name = name;
    if (!ReadNumber(value, "duration", animation->duration, error, where)) return nullptr;
    if (animation->duration < 0.0f) {
      error = where + ": negative duration";
      return nullptr;
    }
    if (auto events = value.find("events"); events != value.end()) {
      if (!events->is_array()) {
        error = where + ": \"events\" is not an array";
        return nullptr;
      }
      eventCount += events->size();
      if (eventCount > kMaxEvents) {
        error = "more than " + std::to_string(kMaxEvents) + " events";
        return nullptr;
      }
      for (const auto& item : *events) {
        if (!item.is_object()) {
          error = where + ": an event is not an object";
          return nullptr;
        }
        auto eventName = item.find("name");
        if (eventName == item.end() || !eventName->is_string()) {
          error = where + ": an event has no name";
          return nullptr;
        }
        const EventData* declared = data->FindEvent(eventName->get<std::string>());
        if (declared == nullptr) {
          error = where + ": event \"" + eventName->get<std::string>() + "\" is not declared";
          return nullptr;
        }
        // Starts as a copy of the declared values, which the reads below replace only where the
        // item has its own key. With a declared int of 7, an item without "int" keeps 7 and one
        // with "int": 1 gets 1; the declaration itself does not change.
        Event event{0.0f, declared, declared->intValue, declared->floatValue,
                    declared->stringValue};
        if (!ReadNumber(item, "time", event.time, error, where) ||
            !ReadInt(item, event.intValue, error, where) ||
            !ReadNumber(item, "float", event.floatValue, error, where) ||
            !ReadString(item, event.stringValue, error, where)) {
          return nullptr;
        }
        // Both ends are allowed, so an event may sit exactly at the duration. An animation without
        // a duration has 0 and accepts events at time 0 only.
        if (event.time < 0.0f || event.time > animation->duration) {
          error = where + ": event \"" + declared->name + "\" lies outside the animation";
          return nullptr;
        }
        animation->events.push_back(std::move(event));
      }
      // Stable, so events with equal times keep the order they have in the description.
      std::stable_sort(animation->events.begin(), animation->events.end(),
                       [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    data->animations_.push_back(std::move(animation));
  }
  return data;
}

// Linear search by exact, case-sensitive name. The result belongs to this SkeletonData and must
// not outlive it.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations_) {
    if (a->name == name) return a.get();
  }
  return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
  for (const auto& e : events_) {
    if (e->name == name) return e.get();
  }
  return nullptr;
}

std::unique_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(std::string name,
                                                               std::string_view json,
                                                               std::string& error) {
  auto data = SkeletonData::FromJson(json, error);
  // data() dereferences its pointer unchecked, so no asset is made around a failed parse.
  if (data == nullptr) return nullptr;
  return std::make_unique<SkeletonDataAsset>(std::move(name), std::move(data));
}

}  // namespace engine::skeletal
