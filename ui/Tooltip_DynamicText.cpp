/*
 * Keeps a growing stack of labels and sizes the frame around their texts. TextList puts the
 * template label first, AddText appends copies of it, and Resizing places the labels downwards and
 * sets the frame's size. Clear empties the labels but keeps them for the next request, so Resizing
 * has to skip the empty ones.
 */
#include "ui/Tooltip_DynamicText.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

const std::vector<engine::Ref<UILabel>>& Tooltip_DynamicText::TextList() {
  if (mTextList.empty() && m_Text) mTextList.emplace_back(m_Text);
  return mTextList;
}

void Tooltip_DynamicText::AddText() {
  if (!m_Text) return;
  // Puts the template label in the list first. If the copy went in first, the list would no longer
  // be empty and TextList would never add the template.
  TextList();
  engine::Transform* parent = m_Text->transform().parent();
  engine::GameObject& copy = engine::Instantiate(m_Text->gameObject(), parent);
  copy.transform().set_localPosition(m_Text->transform().localPosition());
  mTextList.emplace_back(copy.GetComponent<UILabel>());
}

void Tooltip_DynamicText::Resizing(int rootWidth, int rootHeight, int maxWidth,
                                   bool checkRootSize) {
  const std::vector<engine::Ref<UILabel>>& labels = TextList();
  if (labels.empty() || !m_Frame) return;
  const float firstY = labels.front() ? labels.front()->transform().localPosition().y : 0.0f;
  int sum = 0, widest = 0;
  float lastLineSpacing = 0.0f;
  for (size_t i = 0; i < labels.size(); ++i) {
    UILabel* label = labels[i].get();
    if (label == nullptr || label->text().empty()) continue;
    if (maxWidth > 0 && label->width() > maxWidth) {
      label->set_overflowMethod(UILabel::Overflow::ResizeHeight);
      label->set_width(maxWidth);
      // Wraps the text now, so the width and height read below are the new ones.
      label->ProcessText();
    }
    widest = std::max(widest, label->width());
    int gap = 10;
    if (i > 0) {
      // Entry i - 1 is the gap above label i; the first label has none.
      if (m_SpacePerText.size() >= i) gap = m_SpacePerText[i - 1];
      engine::Transform& t = label->transform();
      const engine::Vector3 at = t.localPosition();
      // Y falls down the stack. With heights 40 and 30 and the default gap, the second label sits
      // at firstY - 50 and sum ends at 40 + 10 + 30 = 80.
      t.set_localPosition({at.x, firstY - static_cast<float>(sum) - static_cast<float>(gap), at.z});
      sum += gap;
    }
    sum += label->height();
    lastLineSpacing = label->spacingY();
  }
  const int margins = static_cast<int>(m_LeftRightSpcae.x + m_LeftRightSpcae.y);
  const int frameWidth = margins + widest;
  // With sum 80, margins 20 + 20 and a line spacing of 4, the height is 116.
  const int frameHeight = std::max(
      static_cast<int>(
          static_cast<float>(sum + static_cast<int>(m_TopBottomSpcae.x + m_TopBottomSpcae.y)) -
          lastLineSpacing),
      m_FrameMinHeight);
  m_Frame->SetDimensions(frameWidth, frameHeight);
  if (checkRootSize && rootWidth < frameWidth) {
    for (const engine::Ref<UILabel>& ref : labels) {
      UILabel* label = ref.get();
      if (label == nullptr || label->text().empty()) continue;
      label->set_overflowMethod(UILabel::Overflow::ResizeHeight);
      label->set_width(rootWidth - margins);
      label->ProcessText();
    }
    // Passing false stops a second root check, so this recurses once at most.
    Resizing(rootWidth, rootHeight, maxWidth, false);
  }
}

void Tooltip_DynamicText::Clear() {
  for (const engine::Ref<UILabel>& ref : TextList()) {
    if (UILabel* label = ref.get()) {
      label->set_text(std::nullopt);
      // Undoes the wrapping done by Resizing; otherwise the next text would stay at the old fixed
      // width.
      label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
      label->set_fontSize(m_DefaultFontSize);
    }
  }
  TooltipFrameBase::Clear();
}

void Tooltip_DynamicText::CheckInsideTooltip(bool is_unset) {
  for (const engine::Ref<UILabel>& label : TextList()) CheckLabel(label.get(), is_unset);
}
