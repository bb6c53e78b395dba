/*
 * Runs the deck panel of the training centre page and links the deck widget to the card picker and
 * the card detail popup. A click on a card opens its detail, and a click on a place without a card
 * opens the picker, from which the detail of a listed card can be opened. The id of the card in
 * detail is kept in the page's memory and set back to 0 on closing. The close callback then
 * decides whether the picker stays open or is closed and the deck redrawn.
 */
#include "screens/modes/UIPageTrainingCenterElementDeck.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/inventory/POPUP_UseItem.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_TrainingCenter.h"

void UIPageTrainingCenterElementDeck::Init(PAGE_TrainingCenter& page) {
  UIPageTrainingCenterElement::Init(page);
  // The card callback is stored in the deck widget, so it captures a Ref and tests it. The deck
  // index callback writes straight to the save data and needs no panel.
  engine::Ref<UIPageTrainingCenterElementDeck> self(this);
  m_TrainingCenterDeck->Init(
      [self](int32_t card) {
        if (self) self->OnCardClick(card, true);
      },
      [](uint8_t deck) { SaveData::Instance().set_TrainingCenterLastSelectedDeckIdx(deck); });
}

void UIPageTrainingCenterElementDeck::UnInit() {
  // Released in the reverse order of Init, with the deck widget before the base.
  m_TrainingCenterDeck->UnInit();
  UIPageTrainingCenterElement::UnInit();
}

void UIPageTrainingCenterElementDeck::Begin() {
  UIPageTrainingCenterElement::Begin();
  SetShow(true);
  m_TrainingCenterDeck->Begin();
}

void UIPageTrainingCenterElementDeck::Refresh() {
  UIPageTrainingCenterElement::Refresh();
  m_TrainingCenterDeck->OnRefresh();
}

void UIPageTrainingCenterElementDeck::OnCardClick(int32_t card_idn, bool play_sound) {
  if (play_sound) modes::SoundA();
  // Card ids start at 1. Any lower value means that no card was hit, and the picker opens instead.
  if (card_idn >= 1) {
    OpenCardDetail(card_idn, nullptr);
    return;
  }
  SaveUserData& save = SaveData::Instance();
  save.set_LastSelectedCardDeckIdx(save.TrainingCenterLastSelectedDeckIdx());
  std::vector<CardPairDataInfo> cards = modes::CardsStrongestFirst();
  engine::Ref<UIPageTrainingCenterElementDeck> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, GlobalData::GetLocalizeText("PAGE_TrainingCenter_CardSelectionTitle"), "", "",
      std::move(cards), POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        // Remembered so that the close callback of the detail popup can close or refresh this
        // picker.
        self->mQuickSelectionPopup = &picker;
        self->OpenCardDetail(item.CardIDN(), &picker);
      },
      [self](UICardQuickSelectionItem& item) {
        // The selected deck is read each time an item is marked, so a refresh of the picker
        // follows changes to the deck. Deck 1 is the fallback if the panel is gone.
        const uint8_t number = self ? self->m_TrainingCenterDeck->NowSelectDeck() : 1;
        const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetTrainingCenterDeck(number);
        const bool inDeck =
            deck != nullptr && std::find(deck->card_idns.begin(), deck->card_idns.end(),
                                         item.CardIDN()) != deck->card_idns.end();
        if (inDeck) {
          item.SetTag(true, GlobalData::GetLocalizeText("PAGE_TrainingCenter_CardMark"), "6E4620");
          item.SetTagkImg("img_tag_gold");
        } else {
          // The mark is taken off explicitly, since an item marked earlier may show a card that is
          // no longer in the deck.
          item.SetTag(false, "");
        }
        item.SetEnable(!inDeck);
      },
      nullptr);
}

// Opens the detail of one card. The picker decides where previous and next lead: through its list
// if one is given, or through the deck if it is null.
void UIPageTrainingCenterElementDeck::OpenCardDetail(int32_t card_idn,
                                                     POPUP_QuickSelection* picker) {
  PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN = card_idn;
  CardDetailPort::Request request;
  request.card_idn = card_idn;
  request.mode = eBattleMode::TrainingCenter;
  request.deck = m_TrainingCenterDeck->NowSelectDeck();
  engine::Ref<UIPageTrainingCenterElementDeck> self(this);
  request.refresh = [self] {
    if (self) self->m_TrainingCenterDeck->OnRefresh();
  };
  if (picker != nullptr) {
    engine::Ref<POPUP_QuickSelection> keep(picker);
    request.prev = [keep](int32_t idn) {
      // The assignment both records the new card in the page's memory and returns it. If the
      // picker gives 9 as the card before 12, the memory holds 9 and the detail moves to 9. With
      // the picker gone, 12 is returned and the card stays.
      return keep ? PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN =
                        keep->GetPrevCardIDN(idn)
                  : idn;
    };
    request.next = [keep](int32_t idn) {
      return keep ? PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN =
                        keep->GetNextCardIDN(idn)
                  : idn;
    };
  } else {
    request.prev = [self](int32_t idn) {
      return self ? self->m_TrainingCenterDeck->GetPrevCardIDN(idn) : idn;
    };
    request.next = [self](int32_t idn) {
      return self ? self->m_TrainingCenterDeck->GetNextCardIDN(idn) : idn;
    };
  }
  request.closed = [self](int btn_id, const ValueArray&) {
    if (self) {
      self->CardDetailPopupCloseCallback(btn_id);
    } else {
      // The remembered id is cleared even if the panel no longer exists, because the memory
      // belongs to the page and would keep naming a closed detail.
      PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN = 0;
    }
  };
  CardDetailPort::Get().OpenCardDetail(std::move(request));
}

void UIPageTrainingCenterElementDeck::CardDetailPopupCloseCallback(int btn_id) {
  PAGE_TrainingCenter::TrainingCenterMemory().OpenPopupCardDetailIDN = 0;
  POPUP_QuickSelection* picker = mQuickSelectionPopup.get();
  // With -1 the picker stays open and is just refreshed. Any other button id ends the selection,
  // so the picker closes without its own sound and the deck is redrawn.
  if (btn_id != -1) {
    if (picker != nullptr) {
      picker->set_DefaultPlaySoundWhenClosed(false);
      picker->Close();
    }
    m_TrainingCenterDeck->OnRefresh();
  } else if (picker != nullptr) {
    picker->Refresh(false);
  }
  // Dropped after use, so a detail later opened from the deck does not act on an old picker.
  mQuickSelectionPopup = nullptr;
}

void UIPageTrainingCenterElementDeck::OnChangeKeyCardClick() {
  modes::SoundA();
  PlayerData::Instance().OpenPopupChangeKeyCard(nullptr);
}

void UIPageTrainingCenterElementDeck::OnUseItemEditClicked() {
  modes::SoundA();
  POPUP_UseItem::OpenPopup(nullptr);
}

void UIPageTrainingCenterElementDeck::OnInitDeckClick() {
  modes::SoundA();
  if (SaveUserData::SaveDeckData* deck =
          SaveData::Instance().GetTrainingCenterDeck(m_TrainingCenterDeck->NowSelectDeck())) {
    // Empties the saved deck in place through the pointer, so DoSave must follow to store the
    // change. If no such deck is saved, nothing is written and the widget is just redrawn.
    deck->card_idns.clear();
    SaveData::Instance().DoSave();
  }
  m_TrainingCenterDeck->OnRefresh();
}
