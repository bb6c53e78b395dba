#pragma once
// Tooltip_StaticIcon: the icon frame of the card, item, equipment and skill tooltips: an icon slot,
// three header lines, a description, an optional sub-description and an optional row of sub-icons
// under a split line and a caption. Only its height follows the content; its width is the
// template's.
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/TooltipFrameBase.h"

// The three header lines: by convention the category or grade, the name, and possession or timing.
struct TooltipLabel3 {
  engine::Ref<UIWidget> m_Parent;  // alpha 0 when cleared
  engine::Ref<UILabel> m_Text_1;
  engine::Ref<UILabel> m_Text_2;
  engine::Ref<UILabel> m_Text_3;

  void VisitRefs(engine::RefVisitor& visitor) {
    visitor.Visit("m_Parent", m_Parent);
    visitor.Visit("m_Text_1", m_Text_1);
    visitor.Visit("m_Text_2", m_Text_2);
    visitor.Visit("m_Text_3", m_Text_3);
  }
  // Header shown (alpha 1) with the three lines.
  void Set(std::string_view text1, std::string_view text2, std::string_view text3);
};

class Tooltip_StaticIcon : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_StaticIcon, TooltipFrameBase)

 public:
  engine::Vector2 m_FrameBaseSize;  // y: the fixed part of the height (header, icon, margin)
  engine::Ref<UIWidget> m_IconParents;
  TooltipLabel3 m_Label_3;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_SubDescription;
  int m_SubDescriptionSpace = 20;
  int m_SubIconSpace = 20;
  engine::Ref<UISprite> m_SubIconSplitIMG;
  engine::Ref<UILabel> m_SubIconDescription;
  engine::Ref<UIGrid> m_SubIconGrid;

  ENGINE_REFS(m_IconParents, m_Label_3, m_Description, m_SubDescription, m_SubIconSplitIMG,
              m_SubIconDescription, m_SubIconGrid)

  // Shows the split line and caption even without sub-icons (until the next clear).
  void set_UseSubDescription(bool use) { mUseSubDescription = use; }

  void Resizing(int rootWidth, int rootHeight, int maxWidth, bool checkRootSize) override;
  // Description, sub-description and header emptied; the caption and the grid's children are the
  // filling kind's to clear.
  void Clear() override;
  void CheckInsideTooltip(bool is_unset) override;

 private:
  bool mUseSubDescription = false;
};
