#include "ui/UIButtonText.h"

#include "base/GlobalData.h"
#include "engine/core/GameObject.h"

void UIButtonText::Awake() {
  mSprite = GetComponent<UISprite>();
}

void UIButtonText::SetText(std::string_view keyOrText, std::span<const KVL::FormatArg> args) {
  if (m_Text)
    m_Text->set_text(args.empty() ? GlobalData::GetLocalizeText(keyOrText)
                                  : GlobalData::GetLocalizeText(keyOrText, args));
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
