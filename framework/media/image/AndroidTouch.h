#pragma once
// AndroidTouch: tracks touches fed from a native input source (finger id, tap count, phase and a
// screen point with y from the top). Its owner calls Update once per frame after reading touches,
// so a touch reads Began for exactly one frame and Ended or Canceled for one frame.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/Vector2.h"

class AndroidTouch {
 public:
  class Touch {
   public:
    int32_t fingerId = 0;
    engine::Vector2 position;  // y from the bottom
    int32_t tapCount = 0;

    engine::TouchPhase phase() const { return m_phase; }
    // Began, Ended and Canceled give way only to Ended or Canceled; Moved and Stationary to any.
    void set_phase(engine::TouchPhase value);

   private:
    friend class AndroidTouch;
    engine::TouchPhase m_phase = engine::TouchPhase::Began;
  };

  static AndroidTouch& instance();
  // Drops the tracker.
  static void Reset();

  void AllowMultiTouch(bool allow) { allowMultiTouch = allow; }
  // phase as the engine's touch phase number (Began 0 ... Canceled 4).
  void OnTouch(int32_t pointerIndex, int32_t fingerId, int32_t tapCount, int32_t phase, float x,
               float y);
  int32_t touchCount() const { return static_cast<int32_t>(dicTouch.size()); }
  // The index-th tracked touch, in the order fingers were first seen; null (with an empty error
  // message) out of range.
  const Touch* GetTouch(int32_t index) const;
  // The frame step: Began becomes Moved, Ended and Canceled touches are dropped.
  void Update();

 private:
  static std::unique_ptr<AndroidTouch>& Slot();
  std::vector<std::pair<int32_t, Touch>> dicTouch;
  bool allowMultiTouch = false;
};
