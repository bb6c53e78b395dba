#pragma once
// UIBattleDeckBase: one deck of the player's own cards as slots under a grid, with a title, the
// summed fighting power of the slotted cards and a callback each time the shown deck changes.
// Slots are addressed by list position (from 0); each slot's own SlotIDX is position + 1. The slot
// template is the first slot; the others are copies of it, owned by the panel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "screens/card_deck/UICardDeckCardItem.h"

class UIBattleDeckBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleDeckBase, engine::Behaviour)

 public:
  using delegateDeckChangedCallback = std::function<void()>;

  engine::Ref<UIWidget> m_FrameBounds;
  engine::Ref<LocalizeText> m_DeckNameText;
  engine::Ref<UILabel> m_FightingPowerText;
  engine::Ref<UICardDeckCardItem> m_DeckCardListItem;
  engine::Ref<UIScrollView> m_DeckCardScroll;
  engine::Ref<UIGrid> m_DeckCardGrid;
  ENGINE_OPTIONAL_REFS(m_FrameBounds, m_DeckNameText, m_FightingPowerText, m_DeckCardListItem,
                       m_DeckCardScroll, m_DeckCardGrid)

  void set_OnDeckChanged(delegateDeckChangedCallback callback) {
    mOnDeckChanged = std::move(callback);
  }

  virtual void Init(int deck_card_count,
                    UICardDeckCardItem::CardClickCallback OnClickedCardCallback);
  virtual void UnInit();

  void SetCard(std::int32_t card_idn);
  void SetCard(int slot_idx, std::int32_t card_idn);
  void UnSetCard(std::int32_t card_idn);
  void AllClear();
  void OnRefresh();
  void UpdateFightingPower();
  void SetTitle(std::string_view title, std::optional<std::vector<LocalizeText::Param>> parms);

  bool IsFull() const;
  int SettedCount() const;
  std::vector<std::int32_t> CollectCardIdns() const;
  int ExistCard(std::int32_t card_idn) const;
  std::int32_t GetPrevCardIDN(std::int32_t curr_card_idn) const { return Walk(curr_card_idn, -1); }
  std::int32_t GetNextCardIDN(std::int32_t curr_card_idn) const { return Walk(curr_card_idn, 1); }

  const std::vector<engine::Ref<UICardDeckCardItem>>& Slots() const { return mDeckCardList; }

 private:
  std::int32_t Walk(std::int32_t curr_card_idn, int step) const;

  std::vector<engine::Ref<UICardDeckCardItem>> mDeckCardList;
  delegateDeckChangedCallback mOnDeckChanged;
};
