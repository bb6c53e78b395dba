/*
 * Hands a dropped card to the page, which finds the slot; with no page set the drop is ignored.
 */
#include "screens/cards/UICardManagementDragDropEquipArea.h"

#include "screens/cards/PAGE_CardManagement.h"

void UICardManagementDragDropEquipArea::EquipCard(int32_t card_idn) {
  if (mPAGE_CardManagement) mPAGE_CardManagement->EquipCardEmptySlot(card_idn);
}
