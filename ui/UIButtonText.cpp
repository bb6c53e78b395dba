/*
 * Forwards text, icon, width and click requests to the parts a button has, and skips those that
 * are not set.
 */
#include "ui/UIButtonText.h"

#include "engine/core/GameObject.h"

void UIButtonText::Awake() {
  // Until this lookup has run, set_width changes nothing and width() returns 0.
  mSprite = GetComponent<UISprite>();
}

void UIButtonText::SetText(std::string_view key,
                           std::optional<std::vector<LocalizeText::Param>> args) {
  if (m_Text) m_Text->SetText(key, std::move(args));
}

void UIButtonText::SetSpriteMultiActiveIcon(int index) {
  if (m_SpriteMulti) m_SpriteMulti->set_activeIndex(index);
}

void UIButtonText::SetSpriteMultiActiveIconName(std::string_view name) {
  if (m_SpriteMulti) m_SpriteMulti->set_activeName(name);
}

void UIButtonText::set_width(int value) {
  if (mSprite) mSprite->set_width(value);
}

void UIButtonText::OnClick() {
  if (mOnClick) mOnClick();
}
