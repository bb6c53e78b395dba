// The harness's touches and keys: scripted input that goes through the UI camera like a finger.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/app/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"

namespace engine::testing {

namespace {

constexpr int kFinger = 0;

}  // namespace

bool Harness::ScreenPointOf(std::string_view path, Vector2& out, std::string* why) const {
  GameObject* object = Find(path);
  if (object == nullptr) {
    if (why != nullptr) *why = "there is no object at that path";
    return false;
  }
  return UIPath::ScreenPointOf(*object, out, why);
}

bool Harness::TryTap(std::string_view path) {
  Vector2 point;
  if (!ScreenPointOf(path, point)) return false;
  GameObject* target = Find(path);
  Ref<GameObject> keep(target);
  TapAt(point);
  return keep && UICamera::lastClick.target.get() == keep.get() && UICamera::lastClick.delivered &&
         UICamera::lastClick.frame == Time::frameCount();
}

void Harness::Tap(std::string_view path) {
  Vector2 point;
  std::string why;
  if (!ScreenPointOf(path, point, &why)) {
    ADD_FAILURE() << "Tap(" << path << "): " << why << ". Scene:\n" << DumpScene();
    return;
  }
  GameObject* target = Find(path);
  std::string reason = UIPath::WhyNoClick(*target, point);
  Ref<GameObject> keep(target);
  TapAt(point);
  bool delivered = keep && UICamera::lastClick.target.get() == keep.get() &&
                   UICamera::lastClick.delivered && UICamera::lastClick.frame == Time::frameCount();
  if (!delivered) {
    if (reason.empty()) reason = "no click arrived";
    ADD_FAILURE() << "Tap(" << path << "): " << reason << ".";
  }
}

void Harness::TapAt(Vector2 screenPosition) {
  Input::TouchDown(kFinger, screenPosition);
  Frames(1);
  Input::TouchUp(kFinger);
  Frames(1);
}

void Harness::Hold(std::string_view path, float seconds) {
  Vector2 point;
  std::string why;
  if (!ScreenPointOf(path, point, &why)) {
    ADD_FAILURE() << "Hold(" << path << "): " << why << ".";
    return;
  }
  Input::TouchDown(kFinger, point);
  Frames(1);
  Seconds(seconds);
  Input::TouchUp(kFinger);
  Frames(1);
}

void Harness::Drag(Vector2 from, Vector2 to, int frames) {
  frames = frames < 1 ? 1 : frames;
  Input::TouchDown(kFinger, from);
  Frames(1);
  for (int i = 1; i <= frames; ++i) {
    Input::TouchMove(kFinger, Vector2::LerpUnclamped(
                                  from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frames(1);
  }
  Input::TouchUp(kFinger);
  Frames(1);
}

void Harness::Drag(std::string_view path, Vector2 delta, int frames) {
  Vector2 point;
  std::string why;
  if (!ScreenPointOf(path, point, &why)) {
    ADD_FAILURE() << "Drag(" << path << "): " << why << ".";
    return;
  }
  Drag(point, point + delta, frames);
}

void Harness::HoldAndDrag(Vector2 from, float holdSeconds, Vector2 to, int frames) {
  frames = frames < 1 ? 1 : frames;
  Input::TouchDown(kFinger, from);
  Frames(1);
  Seconds(holdSeconds);
  for (int i = 1; i <= frames; ++i) {
    Input::TouchMove(kFinger, Vector2::LerpUnclamped(
                                  from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frames(1);
  }
  Input::TouchUp(kFinger);
  Frames(1);
}

void Harness::HoldAndDrag(std::string_view path, float holdSeconds, Vector2 delta, int frames) {
  Vector2 point;
  std::string why;
  if (!ScreenPointOf(path, point, &why)) {
    ADD_FAILURE() << "HoldAndDrag(" << path << "): " << why << ".";
    return;
  }
  HoldAndDrag(point, holdSeconds, point + delta, frames);
}

void Harness::Key(KeyCode key) {
  Input::KeyDown(key);
  Frames(1);
  Input::KeyUp(key);
  Frames(1);
}

bool Harness::TapLink(UILabel& label, std::string* why) {
  const auto fail = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  const std::array<Vector3, 4> corners =
      label.worldCorners();  // bottom-left, top-left, top-right, bottom-right
  UICamera* ui = UICamera::FindCameraForLayer(label.gameObject().layer());
  Camera* camera = ui != nullptr ? ui->cachedCamera() : nullptr;
  if (camera == nullptr) return fail("no UI camera draws the label");
  constexpr int kSteps = 40;
  for (int row = 0; row <= kSteps; ++row) {
    for (int column = 0; column <= kSteps; ++column) {
      const float u = static_cast<float>(column) / kSteps, v = static_cast<float>(row) / kSteps;
      const Vector3 top = corners[1] + (corners[2] - corners[1]) * u;
      const Vector3 bottom = corners[0] + (corners[3] - corners[0]) * u;
      const Vector3 at = top + (bottom - top) * v;
      if (label.GetUrlAtPosition(at).empty()) continue;
      const Vector3 screen = camera->WorldToScreenPoint(at);
      const Vector2 point(screen.x, screen.y);
      const std::string blocked = UIPath::WhyNoClick(label.gameObject(), point);
      if (!blocked.empty()) return fail("the link takes no touch: " + blocked);
      TapAt(point);
      return true;
    }
  }
  return fail("no link shows in \"" + label.text() + "\"");
}

}  // namespace engine::testing
