/*
 * Fills the introduction tab's labels with the texts CardIntroduction derives from the popup's
 * current card.
 */
#include "screens/cards/UIPopupCardDetailIntroduction.h"

#include "screens/cards/CardIntroduction.h"
#include "screens/cards/POPUP_CardDetail.h"

void UIPopupCardDetailIntroduction::Refresh() {
  const CardInfo* card = Popup() ? Popup()->CurrentCardInfo() : nullptr;
  // Without a popup or a card the labels keep their previous texts.
  if (card == nullptr) return;
  const CardIntroduction::Texts texts = CardIntroduction::Of(*card);
  // The labels are optional references, so a missing one is skipped.
  const auto set = [](const engine::Ref<UILabel>& label, const std::string& text) {
    if (label) label->set_text(text);
  };
  set(m_CardSettingDescription, texts.setting);
  set(m_CardType, texts.type);
  set(m_CardTypeDescription, texts.type_description);
  set(m_CardRace, texts.race);
  set(m_CardRaceDescription, texts.race_description);
}
