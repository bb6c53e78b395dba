/*
 * Checks SkeletonData::FromJson from both sides: one well-formed description is read and its
 * contents compared, and a table of faulty ones must each give null together with a fitting
 * reason.
 */
#include "engine/skeletal/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::skeletal {
namespace {

// lip_end is listed before step although its time is later, so the order can only come out right
// if the events are sorted. Each animation event also leaves some values out, to be filled from
// its declaration.
constexpr const char* kWizard = R"({
  "name": "CardWizard",
  "events": {"lip_end": {"int": 7, "string": "lips"}, "step": {}},
  "animations": {
    "Idle-Lip": {"duration": 1.5, "events": [{"time": 1.2, "name": "lip_end"}, {"time": 0.2, "name": "step", "float": 0.5}]},
    "Fire": {"duration": 2}
  }
})";

TEST(SkeletonDataTest, ReadsAnimationsAndEventsSortedByTime) {
  std::string error;
  auto data = SkeletonData::FromJson(kWizard, error);
  ASSERT_NE(data, nullptr) << error;
  EXPECT_EQ(data->name(), "CardWizard");
  const AnimationData* lip = data->FindAnimation("Idle-Lip");
  ASSERT_NE(lip, nullptr);
  EXPECT_FLOAT_EQ(lip->duration, 1.5f);
  ASSERT_EQ(lip->events.size(), 2u);
  EXPECT_EQ(lip->events[0].data->name, "step");
  EXPECT_FLOAT_EQ(lip->events[0].floatValue, 0.5f);
  EXPECT_EQ(lip->events[1].data->name, "lip_end");
  EXPECT_EQ(lip->events[1].intValue, 7);  // from the declaration
  EXPECT_EQ(lip->events[1].stringValue, "lips");
  // The duration is written as the integer 2, which has to be accepted for a float field.
  EXPECT_EQ(data->FindAnimation("Fire")->duration, 2.0f);
  // Names are matched with their case, so the lower-case spelling finds nothing.
  EXPECT_EQ(data->FindAnimation("fire"), nullptr);
}

TEST(SkeletonDataTest, RefusesBadDescriptionsWithAReason) {
  // The reason is a fragment looked for inside the error, so the rest of the wording can change
  // freely. Each description is meant to pass the checks that come before the one it targets: the
  // 100 nested arrays are balanced, for instance, and fail only on the depth limit of 32.
  struct Case {
    std::string json;
    const char* reason;
  } cases[] = {
      {"", "not JSON"},
      {"{\"animations\": {", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {"{}", "\"animations\" is missing"},
      {std::string(100, '[') + std::string(100, ']'), "nested deeper"},
      {R"({"animations": {"A": {"duration": -1}}})", "negative duration"},
      {R"({"animations": {"A": {"duration": "long"}}})", "not a number"},
      {R"({"animations": {"A": {"duration": 1, "events": [{"time": 0.5, "name": "x"}]}}})",
       "not declared"},
      {R"({"events": {"x": {}}, "animations": {"A": {"duration": 1, "events": [{"time": 2, "name": "x"}]}}})",
       "outside the animation"},
      {R"({"events": {"x": {"int": 1.5}}, "animations": {}})", "32-bit integer"},
      {R"({"events": {"x": {"int": 99999999999}}, "animations": {}})", "32-bit integer"},
      {R"({"events": {"x": {}}, "animations": {"A": {"duration": 1, "events": [{"time": 0}]}}})",
       "has no name"},
      {R"({"name": 5, "animations": {}})", "\"name\" is not a string"},
      {R"({"animations": {"A": {"duration": 1e300}}})", "out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::FromJson(c.json, error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
  }
}

}  // namespace
}  // namespace engine::skeletal
