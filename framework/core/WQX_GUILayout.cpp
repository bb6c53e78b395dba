#include "framework/core/WQX_GUILayout.h"

int WQX_GUILayout::ComboBox::List(const engine::Rect& rect, std::string_view buttonText,
                                  std::span<const std::string> listContent,
                                  const engine::GUIStyle& listStyle) {
  engine::GUISkin& skin = engine::GUI::skin();
  return List(rect, buttonText, listContent, skin.GetStyle("button"), skin.GetStyle("box"),
              listStyle);
}

// The engine's debug GUI draws every control in its skin's style: the button and box styles are
// taken for the caller's information only, the list style sets the item height.
int WQX_GUILayout::ComboBox::List(const engine::Rect& rect, std::string_view buttonText,
                                  std::span<const std::string> listContent,
                                  const engine::GUIStyle& /*buttonStyle*/,
                                  const engine::GUIStyle& /*boxStyle*/,
                                  const engine::GUIStyle& listStyle) {
  if (forceToUnShow) {
    forceToUnShow = false;
    isClickedComboButton = false;
  }
  bool chosen = false;
  const int controlID = engine::GUI::GetControlID(engine::FocusType::Passive);
  if (engine::GUI::Button(rect, buttonText)) {
    if (useControlID == -1) {
      useControlID = controlID;
      isClickedComboButton = false;
    }
    if (useControlID != controlID) {
      forceToUnShow = true;
      useControlID = controlID;
    }
    isClickedComboButton = true;
  }
  if (!isClickedComboButton) return selectedItemIndex;

  const std::string_view first =
      listContent.empty() ? std::string_view() : std::string_view(listContent[0]);
  const float itemHeight = listStyle.CalcHeight(first, 1.0f);
  const float listHeight = itemHeight * static_cast<float>(listContent.size() + 5);
  const engine::Rect view(rect.x, rect.y, rect.width, listHeight + rect.height);
  scrollViewVector = engine::GUI::BeginScrollView(
      engine::Rect(rect.x, rect.y + rect.height, rect.width * 1.4f, 200.0f), scrollViewVector,
      view);
  engine::GUI::Box(view, "");
  const int choice =
      engine::GUI::SelectionGrid(engine::Rect(rect.x, rect.y + itemHeight, rect.width, listHeight),
                                 selectedItemIndex, listContent, 1);
  if (choice != selectedItemIndex) {
    selectedItemIndex = choice;
    chosen = true;
  }
  engine::GUI::EndScrollView();
  if (chosen) isClickedComboButton = false;
  return selectedItemIndex;
}
