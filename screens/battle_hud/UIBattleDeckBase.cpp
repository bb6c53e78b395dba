/*
 * Builds a row of card slots from one template and keeps the summed power and the change callback
 * in step with what the slots hold. The slots themselves are the only record of the deck:
 * counting, searching and walking read their CardIDN, and a value below 1 means empty. Each
 * operation that reaches a slot ends in UpdateFightingPower, which notifies the listener and
 * rewrites the sum. Init must come first, because without slots the operations find nothing to
 * fill.
 */
#include "screens/battle_hud/UIBattleDeckBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"

void UIBattleDeckBase::Init(int deck_card_count,
                            UICardDeckCardItem::CardClickCallback OnClickedCardCallback) {
  // An earlier Init's slots are not torn down here: UnInit runs between two Init calls.
  mDeckCardList.clear();
  // Without a template no slot is made, but the grid, the callback and the power text are still
  // brought up to date.
  UICardDeckCardItem* source = m_DeckCardListItem.get();
  for (int i = 0; source != nullptr && i < deck_card_count; ++i) {
    UICardDeckCardItem* slot = source;
    if (i > 0) {
      engine::Transform* parent = source->transform().parent();
      engine::GameObject* copy = YarrowTools::AddChild(
          parent != nullptr ? &parent->gameObject() : nullptr, &source->gameObject());
      if (copy == nullptr) break;
      copy->transform().set_localScale(source->transform().localScale());
      slot = copy->GetComponent<UICardDeckCardItem>();
      if (slot == nullptr) break;
    }
    // SlotIDX counts from 1, whereas the list position passed to SetCard counts from 0.
    slot->Init(i + 1, OnClickedCardCallback);
    slot->SetupEmpty();
    mDeckCardList.emplace_back(slot);
  }
  if (m_DeckCardGrid) m_DeckCardGrid->Reposition();
  UpdateFightingPower();
}

// The template at position 0 is uninitialised but kept, since the next Init copies it again. The
// change callback is not fired here.
void UIBattleDeckBase::UnInit() {
  for (size_t i = 0; i < mDeckCardList.size(); ++i) {
    UICardDeckCardItem* slot = mDeckCardList[i].get();
    if (slot == nullptr) continue;
    slot->Uninit();
    if (i > 0) YarrowTools::Destroy(&slot->gameObject());
  }
  mDeckCardList.clear();
}

// Takes the first empty slot. When the deck is full the card is dropped without a callback, and a
// card already in the deck is not looked for.
void UIBattleDeckBase::SetCard(std::int32_t card_idn) {
  for (size_t i = 0; i < mDeckCardList.size(); ++i) {
    UICardDeckCardItem* slot = mDeckCardList[i].get();
    if (slot != nullptr && slot->CardIDN <= 0) {
      SetCard(static_cast<int>(i), card_idn);
      return;
    }
  }
}

void UIBattleDeckBase::SetCard(int slot_idx, std::int32_t card_idn) {
  if (slot_idx < 0 || slot_idx >= static_cast<int>(mDeckCardList.size())) return;
  UICardDeckCardItem* slot = mDeckCardList[slot_idx].get();
  if (slot == nullptr) return;
  slot->Setup(card_idn);
  UpdateFightingPower();
}

// Empties only the first slot that matches. An idn of 0 matches an empty slot and so still counts
// as a change.
void UIBattleDeckBase::UnSetCard(std::int32_t card_idn) {
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot && slot->CardIDN == card_idn) {
      slot->SetupEmpty();
      UpdateFightingPower();
      return;
    }
  }
}

void UIBattleDeckBase::AllClear() {
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot) slot->SetupEmpty();
  }
  UpdateFightingPower();
}

void UIBattleDeckBase::OnRefresh() {
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot) slot->OnRefresh();
  }
  UpdateFightingPower();
}

void UIBattleDeckBase::UpdateFightingPower() {
  // The callback comes before the label check, so it fires on decks without a power label too. It
  // sees the new slots but still the old power text.
  if (mOnDeckChanged) mOnDeckChanged();
  if (!m_FightingPowerText) return;
  std::int32_t sum = 0;
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    // A slot object destroyed by someone else reads as an empty reference.
    if (!slot || slot->CardIDN < 1) continue;
    if (const CS_CardData* card = cards.GetCard(slot->CardIDN)) {
      // Adding as unsigned makes an overflowing sum wrap around; signed overflow would be
      // undefined behaviour.
      sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                      static_cast<std::uint32_t>(card->fighting_power));
    }
  }
  m_FightingPowerText->set_text(KVL::FormatNumber(sum, "N0"));
}

void UIBattleDeckBase::SetTitle(std::string_view title,
                                std::optional<std::vector<LocalizeText::Param>> parms) {
  if (m_DeckNameText) m_DeckNameText->SetText(title, std::move(parms));
}

// Dead slot references are passed over, and a deck without slots counts as full.
bool UIBattleDeckBase::IsFull() const {
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot && slot->CardIDN < 1) return false;
  }
  return true;
}

int UIBattleDeckBase::SettedCount() const {
  int count = 0;
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot && slot->CardIDN >= 1) ++count;
  }
  return count;
}

std::vector<std::int32_t> UIBattleDeckBase::CollectCardIdns() const {
  std::vector<std::int32_t> idns;
  for (const engine::Ref<UICardDeckCardItem>& slot : mDeckCardList) {
    if (slot && slot->CardIDN >= 1) idns.push_back(slot->CardIDN);
  }
  return idns;
}

// Gives the first matching list position, or -1. Asking for 0 finds the first empty slot.
int UIBattleDeckBase::ExistCard(std::int32_t card_idn) const {
  for (size_t i = 0; i < mDeckCardList.size(); ++i) {
    if (mDeckCardList[i] && mDeckCardList[i]->CardIDN == card_idn) return static_cast<int>(i);
  }
  return -1;
}

// Looks for the next filled slot in the direction of step, wrapping at the ends, and gives 0 when
// the start is not in the deck or no other slot is filled.
std::int32_t UIBattleDeckBase::Walk(std::int32_t curr_card_idn, int step) const {
  const int p = ExistCard(curr_card_idn);
  if (p < 0) return 0;
  const int n = static_cast<int>(mDeckCardList.size());
  // Stopping before n keeps the walk from coming back to its own start.
  for (int k = 1; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second + n and % n. From
    // position 0 of 3 with step -1: -1 % 3 = -1, plus 3 is 2, the last slot.
    const int at = ((p + step * k) % n + n) % n;
    const UICardDeckCardItem* slot = mDeckCardList[at].get();
    if (slot != nullptr && slot->CardIDN >= 1) return slot->CardIDN;
  }
  return 0;
}
