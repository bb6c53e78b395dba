#pragma once
// Tooltip_DynamicText: the text frame: a stack of labels that grows to fit its texts. The first
// label is the template's; more are copies of it, made on demand and kept.
//
// Sizing: each non-empty label below the previous by its gap (10 unless the request gives one),
// wrapped at the request's maximum width; the frame is the widest label plus the side margins wide
// and the labels plus the top and bottom margins (less the last line spacing) high, never lower
// than m_FrameMinHeight. A frame wider than the screen root wraps its labels at the root's width
// and is sized again.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "ui/TooltipFrameBase.h"

class Tooltip_DynamicText : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_DynamicText, TooltipFrameBase)

 public:
  engine::Vector2 m_LeftRightSpcae{30.0f, 30.0f};
  engine::Vector2 m_TopBottomSpcae{20.0f, 20.0f};
  int m_DefaultFontSize = 36;
  int m_FrameMinHeight = 80;
  std::vector<int> m_SpacePerText;
  engine::Ref<UILabel> m_Text;

  ENGINE_REFS(m_Text)
  ENGINE_OPTIONAL_REFS(mTextList)

  // Every text label, the template's first.
  const std::vector<engine::Ref<UILabel>>& TextList();
  // A copy of the first label under the same parent at its place, appended.
  void AddText();

  void Resizing(int rootWidth, int rootHeight, int maxWidth, bool checkRootSize) override;
  void Clear() override;
  void CheckInsideTooltip(bool is_unset) override;

 private:
  std::vector<engine::Ref<UILabel>> mTextList;
};
