/*
 * Keeps the screen's size, density, safe area and sleep timeout in one static State that is
 * created on first use and shared by all the methods. SetSize overwrites the safe area, so a
 * custom area has to be set after it.
 */
#include "engine/app/Screen.h"

namespace engine {

namespace {

struct State {
  int width = 1440;
  int height = 960;
  float dpi = 96.0f;
  // Repeats the default width and height, so the safe area starts as the whole screen.
  Rect safeArea{0, 0, 1440, 960};
  int sleepTimeout = Screen::kSystemSetting;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

int Screen::width() {
  return TheState().width;
}
int Screen::height() {
  return TheState().height;
}
float Screen::dpi() {
  return TheState().dpi;
}
Rect Screen::safeArea() {
  return TheState().safeArea;
}
int Screen::sleepTimeout() {
  return TheState().sleepTimeout;
}
void Screen::set_sleepTimeout(int timeout) {
  TheState().sleepTimeout = timeout;
}

void Screen::SetSize(int width, int height, float dpi) {
  State& state = TheState();
  state.width = width;
  state.height = height;
  state.dpi = dpi;
  state.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(const Rect& area) {
  TheState().safeArea = area;
}

void Screen::Reset() {
  TheState() = State();
}

}  // namespace engine
