#pragma once
// engine::testing::Harness: a running engine on a manual clock for tests. Every frame is exactly
// `dt` long; nothing waits for real time.
//
//   engine::testing::Harness h;
//   auto& popup = engine::GameObject::Create("Popup").AddComponent<Popup>();
//   ASSERT_TRUE(h.RunUntil([&] { return popup.shown(); }, 10, "popup shown"));
//   EXPECT_NE(h.Find("Popup/**/Btn_Yes"), nullptr);
//
// Find paths are names separated by '/', from a root: "*" matches any one object, "**" any number
// of levels (none included). Inactive objects are found too.
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"

namespace engine::testing {

struct HarnessOptions {
  float dt = 1.0f / 60.0f;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  ManualClock& clock() { return clock_; }
  LogCapture& log() { return log_; }
  float dt() const { return options_.dt; }

  // Whole frames of dt each.
  void Frames(int n = 1);
  // Enough whole frames to cover the seconds.
  void Seconds(float seconds);
  // Runs frames until the condition holds (tested before each frame), at most maxFrames. On failure
  // the test fails with the description and a dump of the scene tree.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames, std::string_view what = {});

  GameObject* Find(std::string_view path) const;
  template <class T>
  T* Find(std::string_view path) const {
    GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // The scene tree, one object per line: indented names, "(inactive)" marks, component types.
  std::string DumpScene() const;

 private:
  HarnessOptions options_;
  LogCapture log_;
  ManualClock clock_;
  Engine engine_;
};

}  // namespace engine::testing
