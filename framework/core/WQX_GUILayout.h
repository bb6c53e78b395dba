#pragma once
// WQX_GUILayout: debug-GUI layout helpers. ComboBox is a drop-down list drawn with the engine's
// immediate-mode debug GUI once per GUI pass: a button at the area that opens a scrollable list of
// the items below it. Opening one box closes any other box open at that time (on its next pass).
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/imgui/GUI.h"

class WQX_GUILayout {
 public:
  class ComboBox {
   public:
    // The selected index, after any choice made in this pass. The forms without styles use the
    // skin's "button" and "box" styles; the list style measures the items.
    int List(const engine::Rect& rect, std::string_view buttonText,
             std::span<const std::string> listContent, const engine::GUIStyle& listStyle);
    int List(const engine::Rect& rect, std::string_view buttonText,
             std::span<const std::string> listContent, const engine::GUIStyle& buttonStyle,
             const engine::GUIStyle& boxStyle, const engine::GUIStyle& listStyle);
    int GetSelectedItemIndex() const { return selectedItemIndex; }

    // Shared by all boxes: a request to close the open ones, and the id of the box opened last.
    static inline bool forceToUnShow = false;
    static inline int useControlID = -1;

   private:
    bool isClickedComboButton = false;
    engine::Vector2 scrollViewVector;
    int selectedItemIndex = 0;
  };
};
