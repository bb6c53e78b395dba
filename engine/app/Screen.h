#pragma once
// engine::Screen: the size of the (virtual) screen in pixels, its safe area and its sleep setting.
// Headless the size is a setting (1440 x 960 unless set); a real window backend sets it.
#include "engine/core/Rect.h"

namespace engine {

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int width();
  static int height();
  static float dpi();
  // The area clear of notches and rounded corners; the whole screen unless set.
  static Rect safeArea();
  static int sleepTimeout();
  static void set_sleepTimeout(int timeout);

  // Resizing resets the safe area to the whole screen.
  static void SetSize(int width, int height, float dpi = 96.0f);
  static void SetSafeArea(const Rect& area);
  static void Reset();
};

}  // namespace engine
