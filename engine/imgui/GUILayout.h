#pragma once
// engine::GUILayout: the debug GUI's automatic layout. Controls flow down the current group (or
// across, inside BeginHorizontal/EndHorizontal), 4 pixels apart, starting at the top-left of the
// screen or of the current area. A control is one style line high; in a vertical group it takes
// the group's width, in a horizontal one the width of its text (8 pixels a character plus 12),
// unless Width/Height say otherwise.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

struct GUILayoutOption {
  enum class Kind { Width, Height } kind;
  float value;
};

class GUILayout {
 public:
  using Options = std::initializer_list<GUILayoutOption>;
  static GUILayoutOption Width(float pixels) { return {GUILayoutOption::Kind::Width, pixels}; }
  static GUILayoutOption Height(float pixels) { return {GUILayoutOption::Kind::Height, pixels}; }

  static void Label(std::string_view text, Options options = {});
  static void Box(std::string_view text, Options options = {});
  static bool Button(std::string_view text, Options options = {});
  static bool Toggle(bool value, std::string_view text, Options options = {});
  static std::string TextField(std::string_view text, Options options = {});
  static float HorizontalSlider(float value, float leftValue, float rightValue,
                                Options options = {});
  static int SelectionGrid(int selected, std::span<const std::string> items, int xCount,
                           Options options = {});
  static void Space(float pixels);

  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  static void BeginArea(const Rect& screenRect);
  static void EndArea();
  // A scroll view filling the given size (default 200 x 200) whose contents flow down inside it.
  static Vector2 BeginScrollView(Vector2 scrollPosition, Options options = {});
  static void EndScrollView();

 private:
  friend class GUI;
  static void BeginPass();
  static Rect Next(std::string_view text, Options options, float minWidth = 20.0f);
};

}  // namespace engine
