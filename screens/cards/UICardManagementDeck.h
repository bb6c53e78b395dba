#pragma once
// UICardManagementDeck: one deck page of the card management deck panel: three slots with their
// restraint marks, the free drop area and the reset button.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/cards/UICardManagementCardInDeck.h"
#include "screens/cards/UICardManagementDragDropEquipArea.h"

namespace engine {
class Texture2D;
}

class PAGE_CardManagement;

class UICardManagementDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UICardManagementDeck, engine::Behaviour)

 public:
  static constexpr int kSlots = 3;

  engine::Ref<UIWidget> m_LockImg;
  engine::Ref<UIWidget> m_ResetButton;
  std::array<engine::Ref<UICardManagementCardInDeck>, kSlots> m_Decks;
  std::array<engine::Ref<UIWidget>, kSlots> m_Restraint;
  engine::Ref<UICardManagementDragDropEquipArea> m_UIManagementCardDragDropEquipArea;
  engine::Ref<WQYarrow_ImageLoader> m_BackGroundDeck;
  ENGINE_REFS(m_Decks, m_UIManagementCardDragDropEquipArea)
  ENGINE_OPTIONAL_REFS(m_LockImg, m_ResetButton, m_Restraint, mCardManagement, m_BackGroundDeck)

  // The background shows the deck panel's shared texture, when it has one.
  void Init(PAGE_CardManagement& page, engine::Texture2D* background = nullptr);
  void UnInit();
  void ResetButtonEnable(bool enable);
  // Server decks: the three slot idns. Local decks: the list (none: all empty).
  void Setup(int32_t card_idn1, int32_t card_idn2, int32_t card_idn3);
  void Setup(const std::vector<int32_t>* card_list);
  UICardManagementCardInDeck* GetGuideCardObject(int32_t card_idn) const;
  int GetGuideCardIndex(int32_t card_idn) const;
  // The slots' card parents, in slot order.
  std::vector<UIWidget*> GetDeckWidgets() const;

 private:
  void ShowRestraint(int slot, int32_t card_idn);

  engine::Ref<PAGE_CardManagement> mCardManagement;
};
