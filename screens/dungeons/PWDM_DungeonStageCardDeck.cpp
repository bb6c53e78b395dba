/*
 * Shows the selected deck's cards as scrolling slots, with the deck's name and a row of dots for
 * its place among the decks. Init has to come first: it hands the scroll view the three row
 * callbacks and makes the dots that OnRefresh lights. OnRefresh then sizes the view, and
 * ScrollChangeIDX fills the rows from the cached card numbers. Taps go out through the callback
 * given to Init, and the edit button through the stage panel.
 */
#include "screens/dungeons/PWDM_DungeonStageCardDeck.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "player/PlayerCardData.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/dungeons/PWDM_DungeonStage.h"

void PWDM_DungeonStageCardDeck::Init(CardClickedCallback card_clicked,
                                     DeckChangeCallback deck_changed, PWDM_DungeonStage& stage) {
  mCard_clicked_callback = std::move(card_clicked);
  SetDeckChangeCallback(std::move(deck_changed));
  mStage = &stage;
  m_ScrollView->Init(
      3, [this](UIDraggablePanel2::Rows rows) { ScrollInit(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollRemove(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollChangeIDX(rows); });

  // One dot a deck: the template is the first, its copies sit beside it under the grid.
  mDotList.clear();
  if (m_DotSrc) {
    mDotList.emplace_back(m_DotSrc.get());
    engine::Transform* parent =
        m_DotGrid ? &m_DotGrid->transform() : m_DotSrc->transform().parent();
    const int32_t decks = PlayerCardData::Instance().CardDeckCount();
    // Starts at 2 because the template already stands for deck 1: four decks give three copies,
    // with names ending in _2 to _4.
    for (int32_t i = 2; i <= decks; ++i) {
      engine::GameObject& dot = engine::Instantiate(m_DotSrc->gameObject(), parent);
      dot.set_name(m_DotSrc->gameObject().name() + "_" + std::to_string(i));
      mDotList.emplace_back(dot.GetComponent<UISprite>());
    }
  }
  if (m_DotGrid) m_DotGrid->Reposition();
}

void PWDM_DungeonStageCardDeck::OnRefresh(uint8_t deck) {
  PlayerCardData& cards = PlayerCardData::Instance();
  // A deck number outside 1 to the deck count, such as a stale saved one, falls back to the first
  // deck.
  if (deck < 1 || deck > cards.CardDeckCount()) deck = 1;
  UICardDeckBase::OnRefresh(deck);
  if (m_DeckNameText) m_DeckNameText->set_text(card_decks::DeckName(mBattleMode, mNowSelectDeck));
  m_ScrollView->Refresh(cards.mCardConfig().deck_card_max_count);
  m_ScrollView->ForceHeadIndexMove(0);
  for (size_t k = 0; k < mDotList.size(); ++k) {
    // Decks count from 1 and dots from 0, so deck 2 lights the dot at index 1.
    if (mDotList[k])
      mDotList[k]->set_alpha(static_cast<size_t>(mNowSelectDeck) == k + 1 ? kDotLit : kDotUnlit);
  }
}

void PWDM_DungeonStageCardDeck::ScrollInit(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) {
      // Each slot gets its own copy of the callback and does not reach back into this widget.
      CardClickedCallback callback = mCard_clicked_callback;
      slot->Init(row->Index() + 1, [callback](int32_t idn) {
        if (callback) callback(idn);
      });
    }
  }
}

void PWDM_DungeonStageCardDeck::ScrollRemove(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
  }
}

void PWDM_DungeonStageCardDeck::ScrollChangeIDX(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh) continue;
    // Cleared before the checks below, so a row without a slot or with a negative index is not
    // tried again until it is flagged anew.
    row->NeedRefresh = false;
    auto* slot = row->ItemComponent<UICardDeckCardItem>();
    if (slot == nullptr || row->Index() < 0) continue;
    const auto index = static_cast<size_t>(row->Index());
    slot->gameObject().set_name("Slot_" + std::to_string(index + 1));
    // Slots past the cached cards are drawn empty: with three cards cached, index 3 and up.
    if (index < mCardIDNCached.size()) {
      slot->Setup(mCardIDNCached[index]);
    } else {
      slot->SetupEmpty();
    }
  }
}

void PWDM_DungeonStageCardDeck::OnCardDeckEditClicked() {
  if (mStage) mStage->OnCardDeckEditClicked();
}

void PWDM_DungeonStageCardDeck::UnInit() {
  m_ScrollView->ItemDestroy();
  // Starts at 1 to spare the template dot, which belongs to the layout and is needed by the next
  // Init.
  for (size_t i = 1; i < mDotList.size(); ++i) {
    if (mDotList[i]) engine::Destroy(&mDotList[i]->gameObject());
  }
  mDotList.clear();
  mStage = nullptr;
  UICardDeckBase::UnInit();
}
