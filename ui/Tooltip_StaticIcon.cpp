/*
 * Writes the header lines, stacks the frame's parts from top to bottom and sets the frame's height
 * to match. Resizing measures the labels, so the texts and sub-icons must be in place before it
 * runs. Clear empties the texts and resets the sub-description flag for the next use. Apart from
 * the frame and description that Resizing requires, a missing part is skipped.
 */
#include "ui/Tooltip_StaticIcon.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace {

// Moves a part up or down only; x and z stay as the template set them.
void SetLocalY(engine::Component& c, float y) {
  engine::Transform& t = c.transform();
  const engine::Vector3 at = t.localPosition();
  t.set_localPosition({at.x, y, at.z});
}

}  // namespace

void TooltipLabel3::Set(std::string_view text1, std::string_view text2, std::string_view text3) {
  if (m_Parent) m_Parent->set_alpha(1.0f);
  if (m_Text_1) m_Text_1->set_text(text1);
  if (m_Text_2) m_Text_2->set_text(text2);
  if (m_Text_3) m_Text_3->set_text(text3);
}

void Tooltip_StaticIcon::Resizing(int /*rootWidth*/, int /*rootHeight*/, int /*maxWidth*/,
                                  bool /*checkRootSize*/) {
  if (!m_Frame || !m_Description) return;
  // Local y grows upwards, so the space below the description is found by subtracting: a
  // description at -100 that is 60 high gives -160.
  float y =
      m_Description->transform().localPosition().y - static_cast<float>(m_Description->height());
  int h = m_Description->height();
  if (m_SubDescription && !m_SubDescription->text().empty()) {
    y -= static_cast<float>(m_SubDescriptionSpace);
    SetLocalY(*m_SubDescription, y);
    h += m_SubDescriptionSpace + m_SubDescription->height();
  }
  h += static_cast<int>(m_FrameBaseSize.y);
  const int icons = m_SubIconGrid ? static_cast<int>(m_SubIconGrid->GetChildList().size()) : 0;
  const int splitHeight = m_SubIconSplitIMG ? m_SubIconSplitIMG->height() : 0;
  const int captionHeight = m_SubIconDescription ? m_SubIconDescription->height() : 0;
  auto showSplitAndCaption = [&] {
    if (m_SubIconSplitIMG) {
      m_SubIconSplitIMG->set_alpha(1.0f);
      SetLocalY(*m_SubIconSplitIMG, y - static_cast<float>(m_SubIconSpace));
    }
    if (m_SubIconDescription) {
      m_SubIconDescription->set_alpha(1.0f);
      SetLocalY(*m_SubIconDescription, y - static_cast<float>(2 * m_SubIconSpace));
    }
  };
  if (icons >= 1) {
    // Without a line limit all icons share one row, which also keeps the division below from
    // dividing by 0.
    const int perLine = m_SubIconGrid->maxPerLine > 0 ? m_SubIconGrid->maxPerLine : icons;
    // Rounds up so that a part-filled row counts: 7 icons at 3 per line give (7 + 2) / 3 = 3 rows.
    const int rows = (icons + perLine - 1) / perLine;
    showSplitAndCaption();
    const float captionY = y - static_cast<float>(2 * m_SubIconSpace);
    // Puts the grid half a cell below the caption's lower end. With the caption at -200 and 30
    // high, and cells 100 high, the grid goes to -280.
    SetLocalY(*m_SubIconGrid,
              captionY - (m_SubIconGrid->cellHeight * 0.5f + static_cast<float>(captionHeight)));
    h += m_SubIconSpace + splitHeight + captionHeight +
         rows * static_cast<int>(m_SubIconGrid->cellHeight);
  } else if (mUseSubDescription) {
    showSplitAndCaption();
    h += m_SubIconSpace + splitHeight + captionHeight;
  } else {
    // Hidden through alpha, so the next layout that needs them only has to set it back to 1.
    if (m_SubIconSplitIMG) m_SubIconSplitIMG->set_alpha(0.0f);
    if (m_SubIconDescription) m_SubIconDescription->set_alpha(0.0f);
  }
  m_Frame->set_height(h);
}

void Tooltip_StaticIcon::Clear() {
  if (m_Description) m_Description->set_text(std::nullopt);
  if (m_SubDescription) m_SubDescription->set_text(std::nullopt);
  if (m_Label_3.m_Text_1) m_Label_3.m_Text_1->set_text(std::nullopt);
  if (m_Label_3.m_Text_2) m_Label_3.m_Text_2->set_text(std::nullopt);
  if (m_Label_3.m_Text_3) m_Label_3.m_Text_3->set_text(std::nullopt);
  if (m_Label_3.m_Parent) m_Label_3.m_Parent->set_alpha(0.0f);
  mUseSubDescription = false;
  TooltipFrameBase::Clear();
}

void Tooltip_StaticIcon::CheckInsideTooltip(bool is_unset) {
  CheckLabel(m_Label_3.m_Text_1.get(), is_unset);
  CheckLabel(m_Label_3.m_Text_2.get(), is_unset);
  CheckLabel(m_Label_3.m_Text_3.get(), is_unset);
  CheckLabel(m_Description.get(), is_unset);
  CheckLabel(m_SubDescription.get(), is_unset);
  CheckLabel(m_SubIconDescription.get(), is_unset);
}
