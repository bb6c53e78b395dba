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
//
// The application starts from known settings: the options' platform, screen and random seed, the
// language English, a fixed device id, the local zone at UTC, and (by default) its folders in a
// temporary folder.
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/KeyCode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"

class UILabel;

namespace engine::testing {

struct HarnessOptions {
  float dt = 1.0f / 60.0f;
  RuntimePlatform platform = RuntimePlatform::WindowsPlayer;  // what the client runs as
  int screenWidth = 1440;
  int screenHeight = 960;
  uint32_t seed = 1;  // of the engine's random generator
  // Documents, content and cache folders in a fresh temporary folder, removed afterwards.
  bool temporaryFolders = true;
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

  // The application's pause and quit events.
  void Pause(bool paused) { engine_.SetPaused(paused); }
  void Quit() { engine_.RequestQuit(); }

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

  // ---- touches and keys, through the UI camera's real hit-test ----
  // Presses the centre of the object's collider in one frame and releases it in the next. The test
  // fails unless the click reached the object, naming why: the object that took the touch, a
  // collider that is off, a panel that clips the point, a transparent widget, or the input lock.
  void Tap(std::string_view path);
  // The same, reporting instead whether the click reached the object.
  bool TryTap(std::string_view path);
  void TapAt(Vector2 screenPosition);
  // Presses the object, keeps it pressed for the seconds, then releases it.
  void Hold(std::string_view path, float seconds);
  // One touch from a screen point to another, moving over `frames` frames, then released.
  void Drag(Vector2 from, Vector2 to, int frames = 5);
  // The same from the centre of the object's collider, by a distance in screen pixels.
  void Drag(std::string_view path, Vector2 delta, int frames = 5);
  // A press-and-hold drag as a finger makes it: presses the object, keeps still for the seconds,
  // then moves by a distance in screen pixels over `frames` frames and releases.
  void HoldAndDrag(std::string_view path, float holdSeconds, Vector2 delta, int frames = 5);
  // The same from a screen point to another.
  void HoldAndDrag(Vector2 from, float holdSeconds, Vector2 to, int frames = 5);
  // Taps the label where its text shows a link, as a finger would: the first point of a grid over
  // the label that lies on a link. False (with the reason) when no point does or the touch would
  // not reach the label there.
  bool TapLink(UILabel& label, std::string* why = nullptr);
  // Presses a key in one frame and releases it in the next.
  void Key(KeyCode key);
  // Where the centre of the object's collider is on the screen; false (with the reason) when the
  // object is missing, has no collider, or no UI camera draws its layer.
  bool ScreenPointOf(std::string_view path, Vector2& out, std::string* why = nullptr) const;
  // The temporary folder holding documents, content and cache (empty without temporaryFolders).
  const std::string& folder() const { return folder_; }

 private:
  HarnessOptions options_;
  std::string folder_;
  LogCapture log_;
  ManualClock clock_;
  Engine engine_;
};

}  // namespace engine::testing
