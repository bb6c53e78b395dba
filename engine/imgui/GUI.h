#pragma once
// engine::GUI: the immediate-mode debug GUI of the developer tools. Components that also derive
// from GUIDrawer get OnGUI in every GUI pass; each control call both draws (records) the control
// and answers what the user did to it since the last pass. While GUI::enabled, a pass runs at the
// end of every frame (after rendering); RunPass runs one at once.
//
// Headless the GUI is a recorder: lastPass() lists the controls of the last pass in drawing order,
// with their screen rectangles (scroll views offset their contents), texts, values and tint. Input
// is given as intents that the next pass delivers to the first matching control: Click(text)
// presses a button, flips a toggle or picks a selection-grid item with that text; Type and Slide
// set the n-th text field or slider; Scroll sets the n-th scroll view's position.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// Implemented by components that draw debug GUI; called while the component is enabled.
class GUIDrawer {
 public:
  virtual void OnGUI() = 0;

 protected:
  virtual ~GUIDrawer() = default;
};

struct GUIStyle {
  std::string name;
  float fixedHeight = 20.0f;
  // Height of one line of content at a width; every style here is one line high.
  float CalcHeight(std::string_view /*content*/, float /*width*/) const { return fixedHeight; }
};

class GUISkin {
 public:
  GUISkin();
  // The style of that name ("button", "box", "label", "textfield", "toggle", "scrollview"); an
  // unknown name gives the label style.
  const GUIStyle& GetStyle(std::string_view name) const;
  GUIStyle& button() { return styles_[0]; }
  GUIStyle& box() { return styles_[1]; }
  GUIStyle& label() { return styles_[2]; }

 private:
  std::vector<GUIStyle> styles_;
};

enum class FocusType : int { Keyboard = 0, Passive = 1 };

struct GUIControl {
  enum class Kind { Label, Box, Button, Toggle, TextField, Slider, SelectionGrid, ScrollView };
  Kind kind = Kind::Label;
  int id = 0;
  Rect rect;                       // on the screen
  std::string text;                // caption, field text
  bool on = false;                 // Toggle
  float value = 0.0f;              // Slider
  std::vector<std::string> items;  // SelectionGrid
  int selected = -1;               // SelectionGrid
  Vector2 scroll;                  // ScrollView
  Color color = Color::white;      // the tint when drawn
};

class GUI {
 public:
  static void Label(const Rect& position, std::string_view text);
  static void Box(const Rect& position, std::string_view text);
  static bool Button(const Rect& position, std::string_view text);
  static bool Toggle(const Rect& position, bool value, std::string_view text);
  // Longer text than maxLength (when >= 0) is cut, in whole UTF-8 characters.
  static std::string TextField(const Rect& position, std::string_view text, int maxLength = -1);
  static float HorizontalSlider(const Rect& position, float value, float leftValue,
                                float rightValue);
  static int SelectionGrid(const Rect& position, int selected, std::span<const std::string> items,
                           int xCount);
  // Controls until EndScrollView lie in viewRect's space, shifted by the scroll position.
  static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                 const Rect& viewRect);
  static void EndScrollView();

  static Color color() { return color_; }
  static void set_color(const Color& tint) { color_ = tint; }
  static GUISkin& skin();
  // A new id per call within a pass, counting from 1.
  static int GetControlID(FocusType focus);

  static bool enabled() { return enabled_; }
  static void set_enabled(bool enabled);
  // One pass now over every enabled GUIDrawer component of the active scene, in scene order.
  static void RunPass();
  // A pass around a drawing function, for tools and tests without components.
  static void RunPass(const std::function<void()>& draw);

  // ---- the recorder ----
  static const std::vector<GUIControl>& lastPass() { return last_; }
  // The first control of the last pass with that text (and kind), or null.
  static const GUIControl* Find(std::string_view text,
                                std::optional<GUIControl::Kind> kind = std::nullopt);
  static void Click(std::string_view text);
  static void Type(int textFieldIndex, std::string text);
  static void Slide(int sliderIndex, float value);
  static void Scroll(int scrollViewIndex, Vector2 position);
  // Forgets passes, intents, tint and skin (tests).
  static void Reset();

 private:
  friend class GUILayout;
  struct Intents;
  static Intents& intents();
  static GUIControl& Record(GUIControl::Kind kind, const Rect& position, std::string_view text);
  static Rect ToScreen(const Rect& position);
  static bool TakeClick(std::string_view text);
  static void BeginPass();
  static void EndPass();

  static inline Color color_ = Color::white;
  static inline bool enabled_ = false;
  static inline std::vector<GUIControl> current_;
  static inline std::vector<GUIControl> last_;
};

}  // namespace engine
