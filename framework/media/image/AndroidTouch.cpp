/*
 * Keeps touches in a small list keyed by finger id. OnTouch fills it as native events arrive,
 * GetTouch reads it by position, and Update advances it after the frame has read it. Event phases
 * pass through set_phase, which holds a Began or an end until Update runs.
 */
#include "framework/media/image/AndroidTouch.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "framework/core/Debug.h"

using engine::TouchPhase;

void AndroidTouch::Touch::set_phase(TouchPhase value) {
  const bool settled = m_phase == TouchPhase::Began || m_phase == TouchPhase::Ended ||
                       m_phase == TouchPhase::Canceled;
  // A Moved in the same frame as Began is ignored, so Began stays readable until Update; OnTouch
  // still stores the new position.
  if (settled && value != TouchPhase::Ended && value != TouchPhase::Canceled) return;
  m_phase = value;
}

std::unique_ptr<AndroidTouch>& AndroidTouch::Slot() {
  static std::unique_ptr<AndroidTouch> self;
  return self;
}

AndroidTouch& AndroidTouch::instance() {
  std::unique_ptr<AndroidTouch>& self = Slot();
  if (!self) self = std::make_unique<AndroidTouch>();
  return *self;
}

void AndroidTouch::Reset() {
  Slot().reset();
}

void AndroidTouch::OnTouch(int32_t /*pointerIndex*/, int32_t fingerId, int32_t tapCount,
                           int32_t phase, float x, float y) {
  const auto value = static_cast<TouchPhase>(phase);
  if (value == TouchPhase::Began && !allowMultiTouch && !dicTouch.empty()) return;
  auto it = std::find_if(dicTouch.begin(), dicTouch.end(),
                         [&](const auto& entry) { return entry.first == fingerId; });
  if (it == dicTouch.end()) {
    // A new Touch is Began by default, so a finger first seen as Moved also reads Began.
    dicTouch.emplace_back(fingerId, Touch{});
    it = dicTouch.end() - 1;
  }
  Touch& touch = it->second;
  touch.fingerId = fingerId;
  touch.set_phase(value);
  touch.position = {x, static_cast<float>(engine::Screen::height()) - y};
  touch.tapCount = tapCount;
}

const AndroidTouch::Touch* AndroidTouch::GetTouch(int32_t index) const {
  if (index < 0 || index >= touchCount()) {
    Debug::LogError("");
    return nullptr;
  }
  // Points into the vector, so a later OnTouch or Update can invalidate it.
  return &dicTouch[static_cast<size_t>(index)].second;
}

void AndroidTouch::Update() {
  for (auto& entry : dicTouch) {
    // Written directly, because set_phase would refuse the step from Began to Moved.
    if (entry.second.m_phase == TouchPhase::Began) entry.second.m_phase = TouchPhase::Moved;
  }
  std::erase_if(dicTouch, [](const auto& entry) {
    return entry.second.phase() == TouchPhase::Ended ||
           entry.second.phase() == TouchPhase::Canceled;
  });
}
