#pragma once
// TooltipDynamicTextProperty: the request of a text tooltip (Tooltip_DynamicText): one label per
// text, with optional font sizes, gaps above each text after the first, and character and line
// spacing. A caller that keeps the record of an open tooltip may change its texts (UpdateText; the
// frame keeps its size and place) and forgets it in the close handler.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "ui/TooltipProperty.h"

class TooltipDynamicTextProperty : public TooltipProperty {
 public:
  using CloseHandler = std::function<void()>;

  std::vector<std::string> mTexts;
  std::vector<int> mFontSizes;      // per text; a text without one keeps the label's size
  std::vector<int> mSpacePerTexts;  // element i: the gap above text i + 1 (10 without one)
  engine::Vector2 mSpacing;         // character spacing x, line spacing y (truncated)
  CloseHandler mOnCloseHandler;     // called when the tooltip closes

  using TooltipProperty::Setup;
  void Setup(UIWidget* clickedWidget, std::vector<std::string> texts);
  void Setup(UIWidget* clickedWidget, CloseHandler onClose, std::vector<std::string> texts);
  void SetFontSizes(std::vector<int> sizes) { mFontSizes = std::move(sizes); }
  void SetSpacePerText(std::vector<int> spaces) { mSpacePerTexts = std::move(spaces); }
  void SetCharacterSpacing(float x, float y) { mSpacing = {x, y}; }

  bool CreateTooltip(Tooltip& tooltip) override;
  // Fills the frame's labels; the frame is neither sized nor moved.
  void RefreshTooltip();
  // New texts for the open tooltip; none or empty changes nothing.
  void UpdateText(std::vector<std::string> texts);
  // Runs the close handler, then forgets texts, sizes, gaps, spacing and handler.
  void Unset() override;
};
