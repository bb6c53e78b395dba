/*
 * Shows one saved training deck in a slot list, with a second list of numbered deck indicators.
 * Init binds both lists with no rows, Begin opens the last selected deck, and OnRefresh sizes the
 * slots from the training centre's config. The saved deck is shortened there when it holds more
 * cards than the config allows. UnInit destroys the items of both lists.
 */
#include "screens/modes/UITrainingCenterDeck.h"

#include "base/UIColor.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "screens/modes/PAGE_TrainingCenter.h"

namespace {

// Returns the deck count first and the slots per deck second; both are 0 while there is no config.
std::pair<int, int> Sizes() {
  const auto& config = PlayerTrainingCenterData::Instance().Config();
  return {config ? config->card_deck_count : 0, config ? config->card_count : 0};
}

}  // namespace

void UITrainingCenter_DeckIndicator::Setup(int deck_index, bool selected) {
  mDeckIndex = deck_index;
  m_Text->set_text(std::to_string(deck_index));
  m_BG->set_activeIndex(selected ? 1 : 0);
  UIColor::SetLabelTextColor(
      *m_Text, UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::White
                                                : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UITrainingCenterDeck::Init(UICardDeckCardItem::CardClickCallback card_clicked,
                                DeckChangeCallback deck_changed) {
  mCard_clicked_callback = std::move(card_clicked);
  SetDeckChangeCallback(std::move(deck_changed));
  set_BattleMode(eBattleMode::TrainingCenter);
  engine::Ref<UITrainingCenterDeck> self(this);
  // The list starts with 0 slots, and OnRefresh gives it the real number. The second callback
  // redraws the indicators, one for each deck in the config.
  BindCardSlots(
      *m_scrollView, 0,
      [self](int32_t card) {
        if (self && self->mCard_clicked_callback) self->mCard_clicked_callback(card);
      },
      [self] {
        if (self) self->m_indicatorView->Refresh(Sizes().first);
      });
  m_indicatorView->Init<UITrainingCenter_DeckIndicator>(
      0, [](UIDraggablePanel2::Rows) {}, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows count from 0 and decks from 1, so row 0 is named Deck_1 and stands for deck 1.
          // Rows outside the deck count are left alone.
          if (index < 0 || index >= Sizes().first) continue;
          if (auto* indicator = row->ItemComponent<UITrainingCenter_DeckIndicator>()) {
            indicator->gameObject().set_name("Deck_" + std::to_string(index + 1));
            indicator->Setup(index + 1, index + 1 == self->NowSelectDeck());
          }
        }
      });
}

void UITrainingCenterDeck::UnInit() {
  UICardDeckBase::UnInit();
  if (m_scrollView) m_scrollView->ItemDestroy();
  if (m_indicatorView) m_indicatorView->ItemDestroy();
}

void UITrainingCenterDeck::Begin() {
  UICardDeckBase::Begin();
  OnRefresh(SaveData::Instance().TrainingCenterLastSelectedDeckIdx());
}

int32_t UITrainingCenterDeck::GetPrevCardIDN(int32_t card_idn) const {
  const int32_t prev = UICardDeckBase::GetPrevCardIDN(card_idn);
  // The page's memory follows the card being viewed, here and in GetNextCardIDN.
  PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN = prev;
  return prev;
}

int32_t UITrainingCenterDeck::GetNextCardIDN(int32_t card_idn) const {
  const int32_t next = UICardDeckBase::GetNextCardIDN(card_idn);
  PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN = next;
  return next;
}

void UITrainingCenterDeck::OnRefresh(uint8_t deck) {
  const auto [decks, slots] = Sizes();
  mNowSelectDeck = deck;
  SaveUserData& save = SaveData::Instance();
  SaveUserData::SaveDeckData* saved = save.GetTrainingCenterDeck(deck);
  // With 5 saved cards and 3 slots, the first 2 are erased, and the shorter deck is saved at once.
  if (saved != nullptr && static_cast<int>(saved->card_idns.size()) > slots) {
    // An over-long deck keeps its last cards.
    saved->card_idns.erase(saved->card_idns.begin(), saved->card_idns.end() - slots);
    save.DoSave();
  }
  // A deck that can't be had falls back to deck 1. mNowSelectDeck changes with it, so the base
  // refresh below and the selected indicator go by the same deck.
  if (saved == nullptr) {
    mNowSelectDeck = 1;
    saved = save.GetTrainingCenterDeck(1);
  }
  UICardDeckBase::OnRefresh(mNowSelectDeck);
  if (m_DeckNameText) m_DeckNameText->set_text(saved != nullptr ? saved->deckname : std::string());
  m_scrollView->contentPivot = slots < 4 ? UIPivot::Center : UIPivot::Left;
  m_scrollView->Refresh(slots);
  m_scrollView->ResetPosition();
  (void)decks;
}
