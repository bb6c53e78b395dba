#include "ui/UIIconText.h"

#include "base/GlobalData.h"

void UIIconText::Setup(std::string_view spriteName, std::string_view textKeyOrText) {
  if (m_Icon) m_Icon->set_spriteName(spriteName);
  if (m_Text) m_Text->set_text(GlobalData::GetLocalizeText(textKeyOrText));
  UpdatePostion();
}

void UIIconText::UpdatePostion() {
  if (!m_Icon || !m_Text) return;
  const float iw = static_cast<float>(m_Icon->width()), ih = static_cast<float>(m_Icon->height());
  const float tw = static_cast<float>(m_Text->width()), th = static_cast<float>(m_Text->height());
  const float s = m_Space;
  engine::Vector2 text, icon;
  switch (m_TextPosition) {
    case eTextPosition::Top:
      m_Text->set_pivot(UIWidget::Pivot::Bottom);
      text = {0.0f, ih / 2.0f + s};
      icon = {0.0f, -(ih / 2.0f + th / 2.0f + s / 2.0f)};
      break;
    case eTextPosition::Left:
      m_Text->set_pivot(UIWidget::Pivot::Right);
      text = {-(s + iw / 2.0f), 0.0f};
      icon = {(s + iw + tw) / 2.0f, 0.0f};
      break;
    case eTextPosition::Right:
      m_Text->set_pivot(UIWidget::Pivot::Left);
      text = {iw / 2.0f + s, 0.0f};
      icon = {-(tw / 2.0f + s / 2.0f), 0.0f};
      break;
    case eTextPosition::Bottom:
      m_Text->set_pivot(UIWidget::Pivot::Top);
      text = {0.0f, -(s + ih / 2.0f)};
      icon = {0.0f, (s + ih + th) / 2.0f};
      break;
  }
  auto place = [](engine::Transform& t, engine::Vector2 p) {
    t.set_localPosition({p.x, p.y, t.localPosition().z});
  };
  place(m_Text->transform(), text);
  place(m_Icon->transform(), icon);
}
