#pragma once
// UIPageTrainingCenterElementDeck: the training centre's deck panel: the deck widget, the card
// detail of a slot's card, the card picker for an empty slot (cards already in the deck tagged
// and off), and the key-card, use-item and clear-deck buttons.
#include <cstdint>

#include "screens/modes/UIPageTrainingCenterElement.h"
#include "screens/modes/UITrainingCenterDeck.h"

class POPUP_QuickSelection;

class UIPageTrainingCenterElementDeck : public UIPageTrainingCenterElement {
  ENGINE_COMPONENT(UIPageTrainingCenterElementDeck, UIPageTrainingCenterElement)

 public:
  engine::Ref<UITrainingCenterDeck> m_TrainingCenterDeck;
  ENGINE_REFS(m_TrainingCenterDeck)
  ENGINE_OPTIONAL_REFS(mQuickSelectionPopup)
  ENGINE_METHODS(OnChangeKeyCardClick, OnUseItemEditClicked, OnInitDeckClick)

  void Init(PAGE_TrainingCenter& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  void OnCardClick(int32_t card_idn, bool play_sound);
  void CardDetailPopupCloseCallback(int btn_id);
  void OnChangeKeyCardClick();
  void OnUseItemEditClicked();
  void OnInitDeckClick();

 private:
  void OpenCardDetail(int32_t card_idn, POPUP_QuickSelection* picker);

  engine::Ref<POPUP_QuickSelection> mQuickSelectionPopup;
};
