#pragma once
// UIPopupCardDetailIntroduction: the card detail popup's introduction tab: the card's setting text,
// its main type and its race, each with its description; drawn again each time the tab shows.
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/cards/UIPopupCardDetailTab.h"

class UIPopupCardDetailIntroduction : public UIPopupCardDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardDetailIntroduction, UIPopupCardDetailBodyBase)

 public:
  engine::Ref<UILabel> m_CardSettingDescription;
  engine::Ref<UILabel> m_CardType;
  engine::Ref<UILabel> m_CardTypeDescription;
  engine::Ref<UILabel> m_CardRace;
  engine::Ref<UILabel> m_CardRaceDescription;
  ENGINE_OPTIONAL_REFS(m_CardSettingDescription, m_CardType, m_CardTypeDescription, m_CardRace,
                       m_CardRaceDescription)

  void Refresh() override;
};
