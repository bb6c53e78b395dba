/*
 * Carries the texts and their styling from the caller to the labels of a text frame. Setup fills
 * the record, CreateTooltip finds the frame and writes the labels, and UpdateText writes them
 * again while the tooltip is open. Unset empties the record so that its next user starts clean.
 */
#include "ui/TooltipDynamicTextProperty.h"

#include "ui/Tooltip.h"
#include "ui/Tooltip_DynamicText.h"

void TooltipDynamicTextProperty::Setup(UIWidget* clickedWidget, std::vector<std::string> texts) {
  mTexts = std::move(texts);
  // Records are reused, so a handler from an earlier use must not stay behind.
  mOnCloseHandler = nullptr;
  TooltipProperty::Setup(clickedWidget);
}

void TooltipDynamicTextProperty::Setup(UIWidget* clickedWidget, CloseHandler onClose,
                                       std::vector<std::string> texts) {
  mTexts = std::move(texts);
  mOnCloseHandler = std::move(onClose);
  TooltipProperty::Setup(clickedWidget);
}

bool TooltipDynamicTextProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_DynamicText* frame = tooltip.FindTooltip<Tooltip_DynamicText>();
  // Stored before the refresh, which reaches the frame through this member.
  mTooltipFrame = frame;
  if (frame == nullptr || mTexts.empty()) return false;
  RefreshTooltip();
  return true;
}

void TooltipDynamicTextProperty::RefreshTooltip() {
  auto* frame = dynamic_cast<Tooltip_DynamicText*>(mTooltipFrame.get());
  if (frame == nullptr) return;
  frame->m_SpacePerText = mSpacePerTexts;
  for (size_t i = 0; i < mTexts.size(); ++i) {
    if (frame->TextList().size() < i + 1) frame->AddText();
    // Stops if AddText could not supply another label, so the index below stays in range.
    if (frame->TextList().size() < i + 1) return;
    UILabel* label = frame->TextList()[i].get();
    if (label == nullptr) continue;
    // The cast to int drops the fraction: 17.9 becomes 17.
    label->set_spacingX(static_cast<float>(static_cast<int>(mSpacing.x)));
    label->set_spacingY(static_cast<float>(static_cast<int>(mSpacing.y)));
    if (i < mFontSizes.size()) label->set_fontSize(mFontSizes[i]);
    label->set_text(mTexts[i]);
  }
}

void TooltipDynamicTextProperty::UpdateText(std::vector<std::string> texts) {
  if (texts.empty()) return;
  mTexts = std::move(texts);
  RefreshTooltip();
}

void TooltipDynamicTextProperty::Unset() {
  // Moved out before the call, so the handler cannot run a second time if it leads back here.
  CloseHandler onClose = std::move(mOnCloseHandler);
  mOnCloseHandler = nullptr;
  if (onClose) onClose();
  mFontSizes.clear();
  mSpacePerTexts.clear();
  mTexts.clear();
  mSpacing = engine::Vector2::zero;
  TooltipProperty::Unset();
}
