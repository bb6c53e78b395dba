#pragma once
// engine::skeletal::SkeletonData: a skeleton's animations and user events, read from a small JSON
// description (a bundle's skeleton entry):
//
//   {"name": "CardWizard",
//    "events": {"lip_end": {"int": 0, "float": 0, "string": ""}},
//    "animations": {
//      "Idle-Lip": {"duration": 1.5, "events": [{"time": 1.2, "name": "lip_end", "int": 1}]},
//      "Fire": {"duration": 2.0}}}
//
// Events of an animation name a declared event and may override its int, float and string; they
// are kept sorted by time. Durations and times are seconds, finite, with 0 <= time <= duration.
// Anything else (bad JSON, nesting deeper than kMaxDepth, more than the limits, unknown events,
// wrong types) is refused with a reason.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine::skeletal {

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

struct Event {
  float time = 0.0f;
  const EventData* data = nullptr;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0.0f;
  std::vector<Event> events;
};

class SkeletonData {
 public:
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxAnimations = 4096;
  static constexpr size_t kMaxEvents = 65536;

  // Null with a reason when the text is not a valid description.
  static std::unique_ptr<SkeletonData> FromJson(std::string_view json, std::string& error);

  const std::string& name() const { return name_; }
  const AnimationData* FindAnimation(std::string_view name) const;
  const EventData* FindEvent(std::string_view name) const;
  const std::vector<std::unique_ptr<AnimationData>>& animations() const { return animations_; }
  const std::vector<std::unique_ptr<EventData>>& events() const { return events_; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<AnimationData>> animations_;
  std::vector<std::unique_ptr<EventData>> events_;
};

// The asset that skeletal animation components refer to: skeleton data under a name.
class SkeletonDataAsset final : public Object {
 public:
  SkeletonDataAsset(std::string name, std::unique_ptr<SkeletonData> data)
      : Object(std::move(name)), data_(std::move(data)) {}

  static std::unique_ptr<SkeletonDataAsset> FromJson(std::string name, std::string_view json,
                                                     std::string& error);

  const SkeletonData& data() const { return *data_; }

 private:
  std::unique_ptr<SkeletonData> data_;
};

}  // namespace engine::skeletal
