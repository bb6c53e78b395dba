/*
 * Fills the three slots of one deck with cards and marks those the current battle mode forbids.
 * Init wires the slots and the drop area to the page and must run before Setup, because
 * ShowRestraint reads the battle mode through mCardManagement and does nothing without it. UnInit
 * forgets the page and uninitialises the slots, so a new Init is needed after it.
 */
#include "screens/cards/UICardManagementDeck.h"

#include "data/SoulTower2Info.h"
#include "data/SoulTower2InfoManager.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/cards/PAGE_CardManagement.h"

void UICardManagementDeck::Init(PAGE_CardManagement& page, engine::Texture2D* background) {
  mCardManagement = &page;
  if (m_BackGroundDeck) {
    m_BackGroundDeck->UnSet();
    if (background != nullptr) m_BackGroundDeck->SetupByTexture(background);
  }
  m_UIManagementCardDragDropEquipArea->Init(&page);
  // Slots are numbered from 1 for the cards and from 0 in the arrays, so m_Decks[0] gets slot 1.
  // The click callback holds a plain reference to the page, so the page must outlive it.
  for (int i = 0; i < kSlots; ++i) {
    m_Decks[i]->Init(i + 1, [&page](int32_t idn) { page.OnCardClicked(idn); });
    m_Decks[i]->SetupManagementCard(&page);
    if (m_Restraint[i]) m_Restraint[i]->set_alpha(0.0f);
  }
  ResetButtonEnable(true);
}

void UICardManagementDeck::UnInit() {
  if (m_BackGroundDeck) m_BackGroundDeck->UnSet();
  mCardManagement = nullptr;
  for (auto& slot : m_Decks) slot->Uninit();
}

void UICardManagementDeck::ResetButtonEnable(bool enable) {
  if (m_LockImg) m_LockImg->set_alpha(enable ? 0.0f : 1.0f);
  if (m_ResetButton) m_ResetButton->set_enabled(enable);
}

void UICardManagementDeck::ShowRestraint(int slot, int32_t card_idn) {
  if (!m_Restraint[slot] || !mCardManagement) return;
  switch (mCardManagement->BattleMode()) {
    case eBattleMode::SoulTower2:
      // Without a floor row the mark is left as it is.
      if (const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(
              PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR)) {
        m_Restraint[slot]->set_alpha(row->IsAvailableCard(card_idn) ? 0.0f : 1.0f);
      }
      break;
    case eBattleMode::EventDungeon: {
      const PlayerEventDungeonData& dungeon = PlayerEventDungeonData::Instance();
      m_Restraint[slot]->set_alpha(
          dungeon.IsAvailableCard(dungeon.LAST_SELECTED_DUNGEON_IDN, card_idn) ? 0.0f : 1.0f);
      break;
    }
    // Other modes leave the mark as it was, which after Init is hidden.
    default:
      break;
  }
}

void UICardManagementDeck::Setup(int32_t card_idn1, int32_t card_idn2, int32_t card_idn3) {
  const std::array<int32_t, kSlots> idns{card_idn1, card_idn2, card_idn3};
  for (int i = 0; i < kSlots; ++i) {
    ShowRestraint(i, idns[i]);
    m_Decks[i]->Setup(idns[i]);
  }
}

void UICardManagementDeck::Setup(const std::vector<int32_t>* card_list) {
  for (int i = 0; i < kSlots; ++i) {
    // A short or missing list reads as 0, an empty slot: {501} fills the first and empties the
    // other two.
    const int32_t idn =
        card_list != nullptr && i < static_cast<int>(card_list->size()) ? (*card_list)[i] : 0;
    if (idn != 0) {
      m_Decks[i]->Setup(idn);
      ShowRestraint(i, idn);
    } else {
      // An empty slot hides its mark, or the one of the previous card would stay.
      m_Decks[i]->Setup(0);
      if (m_Restraint[i]) m_Restraint[i]->set_alpha(0.0f);
    }
  }
}

UICardManagementCardInDeck* UICardManagementDeck::GetGuideCardObject(int32_t card_idn) const {
  for (const auto& slot : m_Decks) {
    if (slot->CardIDN == card_idn) return slot.get();
  }
  return nullptr;
}

int UICardManagementDeck::GetGuideCardIndex(int32_t card_idn) const {
  for (int i = 0; i < kSlots; ++i) {
    if (m_Decks[i]->CardIDN == card_idn) return i;
  }
  // This is also the index of the first slot, so 0 alone does not tell whether the card was found.
  return 0;
}

std::vector<UIWidget*> UICardManagementDeck::GetDeckWidgets() const {
  std::vector<UIWidget*> widgets;
  // A slot without a card parent adds null, so the positions still match the slots.
  for (const auto& slot : m_Decks)
    widgets.push_back(slot->m_CardParent ? slot->m_CardParent->GetComponent<UIWidget>() : nullptr);
  return widgets;
}
