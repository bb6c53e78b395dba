/*
 * Spreads one deck's cards over a fixed set of exp cells and passes later calls on to them. Init
 * readies the cells and hides them, Setup fills them in slot order, and UpdateExpAndLevel finds a
 * cell by the card id that Setup gave it, so Setup has to come first. The static row calls do Init
 * and UnInit for whole list rows.
 */
#include "screens/results/UIPWDR_CardResultGroup.h"

#include <cmath>

void UIPWDR_CardResultGroup::Init() {
  for (engine::Ref<UIPWDR_CardResult>& cell : m_CardResults) {
    if (UIPWDR_CardResult* c = cell.get()) {
      c->Init();
      c->SetActive(false);
    }
  }
  m_Grid->Reposition();
}

void UIPWDR_CardResultGroup::UnInit() {
  mDeckIdx = 0;
  for (engine::Ref<UIPWDR_CardResult>& cell : m_CardResults) {
    if (UIPWDR_CardResult* c = cell.get()) c->UnInit();
  }
}

void UIPWDR_CardResultGroup::InitRows(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    // Rows that carry no group component are passed over.
    if (auto* group = row->ItemComponent<UIPWDR_CardResultGroup>()) group->Init();
  }
}

void UIPWDR_CardResultGroup::UnInitRows(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* group = row->ItemComponent<UIPWDR_CardResultGroup>()) group->UnInit();
  }
}

void UIPWDR_CardResultGroup::Setup(std::uint8_t deckIdx,
                                   const std::vector<BattleData::PrevBattleCardData>& cards) {
  mDeckIdx = deckIdx;
  for (size_t i = 0; i < m_CardResults.size(); ++i) {
    UIPWDR_CardResult* cell = m_CardResults[i].get();
    if (cell == nullptr) continue;
    // A cell may still hold the card of an earlier deck, so it is cleared even when it is about to
    // be hidden; otherwise the lookup by card id could find the old card.
    cell->UnSet();
    // With five cells and three cards, cells 0 to 2 are filled and cells 3 and 4 hidden. Cards
    // beyond the last cell are not shown.
    if (i < cards.size()) {
      const BattleData::PrevBattleCardData& card = cards[i];
      // A fraction that is no number (an empty exp range) shows as none.
      const float amount = std::isnan(card.m_ExpAmount) ? 0.0f : card.m_ExpAmount;
      cell->Setup(card.m_CardData.card_idn, card.m_Level, amount, card.m_CardData);
    } else {
      cell->SetActive(false);
    }
  }
  m_Grid->set_repositionNow(true);
}

void UIPWDR_CardResultGroup::UpdateExpAndLevel(std::int32_t cardIdn, float expAmount,
                                               std::int32_t level, float countTime,
                                               const std::string& levelUpEffectId) {
  for (engine::Ref<UIPWDR_CardResult>& cell : m_CardResults) {
    UIPWDR_CardResult* c = cell.get();
    if (c != nullptr && c->CardIDN() == cardIdn) {
      c->UpdateExpAndLevel(expAmount, level, countTime, levelUpEffectId);
      return;
    }
  }
}

void UIPWDR_CardResultGroup::Reset() {
  for (engine::Ref<UIPWDR_CardResult>& cell : m_CardResults) {
    if (UIPWDR_CardResult* c = cell.get()) c->Reset();
  }
}
