// The harness's touches and keys: scripted input that goes through the UI camera like a finger.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/Format.h"

namespace engine::testing {

namespace {

constexpr int kFinger = 0;

std::string PathOf(const GameObject* object) {
  if (object == nullptr) return "nothing";
  std::string path = object->name();
  for (const GameObject* p = object->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Why the click of a tap at `point` would not reach `target` (empty when it would).
std::string Diagnose(GameObject& target, Vector2 point) {
  std::vector<UICamera::Hit> hits = UICamera::RaycastAll(point);
  const UICamera::Hit* mine = nullptr;
  for (const UICamera::Hit& h : hits) {
    if (h.object == &target) mine = &h;
  }
  if (mine == nullptr) {
    if (!hits.empty() && hits.front().verdict == UICamera::Hit::Verdict::Accepted) {
      return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
    }
    return "nothing under the point takes touches on its layer (check the UI camera's event mask)";
  }
  if (mine->verdict == UICamera::Hit::Verdict::Invisible) return "it is transparent (final alpha near 0)";
  if (mine->verdict == UICamera::Hit::Verdict::Clipped) {
    return "the panel " + PathOf(&UIPanel::Find(target.transform())->gameObject()) + " clips the point";
  }
  if (hits.front().object != &target) return "the touch was taken by " + PathOf(hits.front().object) + ", which is on top";
  if (UICamera::LockInputNotify) return "input is locked (UICamera::LockInputNotify)";
  if (GameObject* except = UICamera::LockInputExceptObject.get()) {
    return "input is locked to " + PathOf(except);
  }
  return {};
}

}  // namespace

bool Harness::ScreenPointOf(std::string_view path, Vector2& out, std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  GameObject* object = Find(path);
  if (object == nullptr) return fail("there is no object at that path");
  auto* box = object->GetComponent<BoxCollider>();
  if (box == nullptr) return fail("it has no collider");
  if (!box->isActiveAndEnabled()) return fail("its collider is off");
  UICamera* ui = UICamera::FindCameraForLayer(object->layer());
  Camera* camera = ui != nullptr ? ui->cachedCamera() : nullptr;
  if (camera == nullptr) return fail(KVL::Format("no UI camera draws layer {0}", object->layer()));
  Vector3 world = object->transform().TransformPoint(box->center());
  Vector3 screen = camera->WorldToScreenPoint(world);
  out = Vector2(screen.x, screen.y);
  return true;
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
  std::string reason = Diagnose(*target, point);
  Ref<GameObject> keep(target);
  TapAt(point);
  bool delivered = keep && UICamera::lastClick.target.get() == keep.get() && UICamera::lastClick.delivered &&
                   UICamera::lastClick.frame == Time::frameCount();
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
    Input::TouchMove(kFinger, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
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

void Harness::Key(KeyCode key) {
  Input::KeyDown(key);
  Frames(1);
  Input::KeyUp(key);
  Frames(1);
}

}  // namespace engine::testing
