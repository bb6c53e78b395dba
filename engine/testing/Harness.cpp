/*
 * Gives tests a whole engine on a clock that moves only when told to. Process-wide settings are
 * reset to fixed values and temporary folders made before the engine is built. Frames, Seconds and
 * RunUntil then advance the clock by a constant step and tick the engine, so frame counts are
 * predictable. Find and DumpScene look into the scene, and the destructor undoes the local time
 * offset and removes the folders.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/DateTime.h"

namespace engine::testing {

namespace {

// Writes one line per object, indented two spaces per level, then recurses into the children in
// order.
void Dump(const GameObject& object, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += object.name();
  if (!object.activeSelf()) out += " (inactive)";
  out += " [";
  for (int i = 1; i < object.componentCount(); ++i) {  // the transform is always there
    if (i > 1) out += ", ";
    out += object.GetComponentAt(i).type().name();
  }
  out += "]\n";
  for (int c = 0; c < object.childCount(); ++c) Dump(object.GetChild(c), depth + 1, out);
}

}  // namespace

namespace {

// Application settings are process-wide: each harness starts them afresh before its engine exists.
std::string PrepareApplication(const HarnessOptions& options) {
  Application::Reset();
  Application::set_platform(options.platform);
  Application::set_systemLanguage(SystemLanguage::English);
  Application::set_deviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  Screen::Reset();
  Screen::SetSize(options.screenWidth, options.screenHeight);
  Input::Reset();
  UICamera::ResetStatics();
  Random::InitState(options.seed);
  // Local times read as UTC, whatever zone the machine is in: a test's dates must not depend on it.
  KVL::DateTime::SetLocalOffset(KVL::TimeSpan{});
  if (!options.temporaryFolders) return {};
  std::string pattern = (std::filesystem::temp_directory_path() / "engine-harness-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder from here on. On
  // failure the empty result leaves the paths unset and tells the destructor that there is nothing
  // to delete.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  Application::SetPaths({pattern + "/documents", pattern + "/content", pattern + "/cache"});
  for (const char* sub : {"/documents", "/content", "/cache"})
    std::filesystem::create_directories(pattern + sub);
  return pattern;
}

}  // namespace

// PrepareApplication must run before the engine is constructed. Members are initialised in the
// order the class declares them, not the order written here, so folder_ has to be declared ahead
// of engine_ and after options_.
Harness::Harness(HarnessOptions options)
    : options_(options), folder_(PrepareApplication(options_)), engine_(&clock_) {}

Harness::~Harness() {
  KVL::DateTime::SetLocalOffset(std::nullopt);
  if (folder_.empty()) return;
  std::error_code error;
  // The error_code form reports a failed delete without throwing, which a destructor must not do.
  std::filesystem::remove_all(folder_, error);
}

void Harness::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves first, so that the tick already sees the new time.
    clock_.Advance(options_.dt);
    engine_.Tick();
  }
}

// Rounds up to whole frames: at 1/60 s a frame, 0.5 s gives 30 and 0.51 s (30.6) gives 31.
void Harness::Seconds(float seconds) {
  // A hair of tolerance so that 1 s at 1/60 s is 60 frames, not 61.
  Frames(static_cast<int>(std::ceil(seconds / options_.dt - 1e-4)));
}

bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames,
                       std::string_view what) {
  // The condition is tested before the first frame and after each one, maxFrames + 1 times in all;
  // with maxFrames at 0 it is tested once and no frame runs.
  for (int i = 0; i <= maxFrames; ++i) {
    if (condition()) return true;
    if (i < maxFrames) Frames(1);
  }
  // Marks the test as failed without leaving it, so the caller still gets false and has to stop by
  // itself if it cannot go on.
  ADD_FAILURE() << "RunUntil(" << what << ") did not hold within " << maxFrames
                << " frames. Scene:\n"
                << DumpScene();
  return false;
}

GameObject* Harness::Find(std::string_view path) const {
  return UIPath::Find(const_cast<Engine&>(engine_).scene(), path, UIPath::Objects::All);
}

std::string Harness::DumpScene() const {
  std::string out;
  Scene& scene = const_cast<Engine&>(engine_).scene();
  for (int i = 0; i < scene.rootCount(); ++i) Dump(scene.GetRoot(i), 0, out);
  return out;
}

}  // namespace engine::testing
