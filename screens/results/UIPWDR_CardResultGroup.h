#pragma once
// UIPWDR_CardResultGroup: the exp cells of one deck on a result panel, one cell per card of the
// deck in slot order; cells without a card stay hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "screens/results/UIPWDR_CardResult.h"
#include "ui/UIDraggablePanel2.h"

class UIPWDR_CardResultGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UIPWDR_CardResultGroup, engine::Behaviour)

 public:
  engine::Ref<UIGrid> m_Grid;
  std::vector<engine::Ref<UIPWDR_CardResult>> m_CardResults;
  ENGINE_REFS(m_Grid, m_CardResults)

  void Init();
  void UnInit();
  // The deck row lists' made and released rows.
  static void InitRows(UIDraggablePanel2::Rows rows);
  static void UnInitRows(UIDraggablePanel2::Rows rows);
  void Setup(std::uint8_t deckIdx, const std::vector<BattleData::PrevBattleCardData>& cards);
  // The cell of that card takes the after-battle values; no cell of it does nothing.
  void UpdateExpAndLevel(std::int32_t cardIdn, float expAmount, std::int32_t level, float countTime,
                         const std::string& levelUpEffectId);
  void Reset();

  std::uint8_t DeckIdx() const { return mDeckIdx; }
  UIPWDR_CardResult* Cell(int index) const {
    return index >= 0 && index < static_cast<int>(m_CardResults.size()) ? m_CardResults[index].get()
                                                                        : nullptr;
  }

 private:
  std::uint8_t mDeckIdx = 0;
};
