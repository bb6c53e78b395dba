/*
 * Lets the player equip, swap and remove deck cards by two routes. A local deck's list is edited
 * in place, animated and then saved; a server deck is changed by a request whose answer starts the
 * animation. Single-slot changes on both routes meet in PlayEquipAnimation, where slot positions
 * count from 1 while list indexes count from 0. PostInit reads the parameters that Begin later
 * uses to choose a card detail to open.
 */
#include "screens/cards/PAGE_CardManagement.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "framework/core/WQX_Text.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/cards/CardManagementTutorialHost.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_CardManagement.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

void Lock(bool checkNetwork) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, checkNetwork);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

bool Holds(const std::vector<int32_t>& list, int32_t idn) {
  return std::find(list.begin(), list.end(), idn) != list.end();
}

// Writes the card into slot `position` (from 1), padding the list with empty slots first.
void WriteSlot(std::vector<int32_t>& list, int position, int32_t card_idn) {
  // Position 0 would turn into a huge index after the subtraction. For position 4 and a list {7,
  // 9}, the list grows to {7, 9, 0, 0} and the card replaces the last 0.
  if (position < 1) return;
  if (static_cast<int>(list.size()) < position) list.resize(static_cast<size_t>(position), 0);
  list[static_cast<size_t>(position - 1)] = card_idn;
}

template <class T>
T Param(const ValueArray& params, size_t at, T fallback) {
  // T is deduced from the fallback, so a caller writes int32_t{0} or uint8_t{0} to name the stored
  // type; a short array or a null result from As gives the fallback.
  if (params.size() <= at) return fallback;
  const T* value = params[at].As<T>();
  return value != nullptr ? *value : fallback;
}

}  // namespace

PAGE_CardManagement::CCardManagementMemory& PAGE_CardManagement::CardManagementMemory() {
  static CCardManagementMemory memory;
  return memory;
}

ValueArray PAGE_CardManagement::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  // With no bar, find gives npos and substr(0, npos) takes the whole text as the mode, leaving the
  // card 0. The text "X|1205" splits into mode X and card 1205.
  const size_t bar = parameter.find('|');
  const eBattleMode mode = WQX_Text::SafeParse(parameter.substr(0, bar), eBattleMode::WorldDungeon);
  const int32_t card = bar == std::string_view::npos
                           ? 0
                           : WQX_Text::SafeParse(parameter.substr(bar + 1), int32_t{0});
  if (mode == eBattleMode::WorldDungeon && card < 1) return {};
  return {mode, card};
}

bool PAGE_CardManagement::IsLocalDeck() const {
  return card_decks::IsLocal(mBattleMode);
}

std::vector<int32_t>* PAGE_CardManagement::LocalList() const {
  return card_decks::LocalList(mBattleMode, CurrentDeck());
}

void PAGE_CardManagement::SaveLocal() const {
  card_decks::Save(mBattleMode);
}

engine::Task PAGE_CardManagement::PostInit() {
  mBattleMode = Param(Params(), 0, eBattleMode::WorldDungeon);
  tmpCustomSelectCardIdn = Param(Params(), 1, int32_t{0});
  if (mBattleMode == eBattleMode::WorldDungeon || mBattleMode == eBattleMode::HeavenialDungeon) {
    SaveUserData& save = SaveData::Instance();
    const int32_t decks = PlayerCardData::Instance().CardDeckCount();
    // Deck indexes start at 1. A saved index of 0, or of 5 when there are 4 decks, falls back to
    // deck 1, and this is settled before the deck panel's Init.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
        save.LastSelectedCardDeckIdx() == 0 || save.LastSelectedCardDeckIdx() > decks) {
      save.set_LastSelectedCardDeckIdx(1);
    }
  }
  if (auto* script = gameObject().GetComponent<Dialogue_CardManagement>()) {
    // The page owns the host and the script gets a plain pointer, which UnInit must clear before
    // it lets the host go.
    mTutorialHost = std::make_shared<CardManagementTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  m_DeckScroll->Init(*this, mBattleMode);
  m_ViewCardList->Init(*this);
  m_UIChangeCover->Init();
  for (auto& ani : m_CardEquipAnis) {
    if (ani) ani->Init();
  }
  co_await engine::NextFrame{};
  // The deck panel begins first because CurrentDeck, read for the card list, asks that panel for
  // its selection.
  m_DeckScroll->Begin();
  m_ViewCardList->Begin(CurrentDeck());
  co_await engine::NextFrame{};
}

void PAGE_CardManagement::Begin() {
  PageBase::Begin();
  CCardManagementMemory& memory = CardManagementMemory();
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain)
    memory.OpenPopupCardDetailIDN = 0;
  // A running tutorial decides what the page shows: no earlier detail popup reopens.
  if (DialogueManager* dialogue = DialogueManager::Instance();
      dialogue != nullptr && dialogue->CheckAllDialogue()) {
    memory.OpenPopupCardDetailIDN = 0;
    Refresh();
    return;
  }
  int32_t show = 0;
  // A card passed as a parameter wins over the remembered one, but only if the player has it;
  // otherwise the remembered card is tried. Zeroing it makes the request work once, so a later
  // Begin does not open it again.
  if (tmpCustomSelectCardIdn > 0 &&
      PlayerCardData::Instance().IsExistCard(tmpCustomSelectCardIdn)) {
    show = tmpCustomSelectCardIdn;
    tmpCustomSelectCardIdn = 0;
  } else if (memory.OpenPopupCardDetailIDN >= 1) {
    show = memory.OpenPopupCardDetailIDN;
  }
  // Cleared before the ownership test because OpenCardDetail writes the id again. If card 1203 is
  // remembered but no longer exists, the memory stays 0 and it is not tried again.
  memory.OpenPopupCardDetailIDN = 0;
  if (PlayerCardData::Instance().IsExistCard(show)) OpenCardDetail(show);
}

void PAGE_CardManagement::Refresh() {
  PageBase::Refresh();
  m_DeckScroll->OnRefresh();
  OnListRefresh(CurrentDeck());
}

void PAGE_CardManagement::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  m_ViewCardList->ReCreatePairCardDataByCardCount();
}

void PAGE_CardManagement::UnInit() {
  PageBase::UnInit();
  if (auto* script = gameObject().GetComponent<Dialogue_CardManagement>())
    script->set_Host(nullptr);
  mTutorialHost.reset();
  m_DeckScroll->UnInit();
  m_ViewCardList->UnInit();
  m_UIChangeCover->UnInit();
  for (auto& ani : m_CardEquipAnis) {
    if (ani) ani->UnInit();
  }
}

void PAGE_CardManagement::OnCardClicked(int32_t card_idn) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (card_idn < 1) return;
  OpenCardDetail(card_idn);
}

void PAGE_CardManagement::OpenCardDetail(int32_t card_idn) {
  // Stored before the popup opens, so a page that begins again while it is still set can reopen
  // the card; CardDetailPopupClose sets it back to 0.
  CardManagementMemory().OpenPopupCardDetailIDN = card_idn;
  CardDetailPort::Request request;
  request.card_idn = card_idn;
  request.mode = mBattleMode;
  request.deck = CurrentDeck();
  // The popup may outlive the page: every handler checks that the page is still there.
  engine::Ref<PAGE_CardManagement> self(this);
  request.refresh = [self] {
    if (self) self->Refresh();
  };
  request.prev = [self](int32_t idn) {
    return self ? self->m_ViewCardList->GetPrevCardIDN(idn) : 0;
  };
  request.next = [self](int32_t idn) {
    return self ? self->m_ViewCardList->GetNextCardIDN(idn) : 0;
  };
  request.changed = [self](int32_t idn) {
    if (self) self->OnChangedCardFromDetail(idn);
  };
  request.closed = [self](int btn_id, const ValueArray& params) {
    if (self) self->CardDetailPopupClose(btn_id, params);
  };
  CardDetailPort::Get().OpenCardDetail(std::move(request));
}

void PAGE_CardManagement::OnChangedCardFromDetail(int32_t card_idn) {
  // Follows the popup as it moves: opened on 1203 and moved to 1204, the memory becomes 1204, so
  // that card is the one reopened. Ids below 1 leave it alone.
  if (card_idn > 0) CardManagementMemory().OpenPopupCardDetailIDN = card_idn;
}

// Button 3 refreshes the list, 1 asks for a slot for the card in element 0, and 0 animates a
// change described by deck, position, card and set flag. Button 0 with fewer than four elements
// animates nothing, and every button ends by clearing the remembered card.
void PAGE_CardManagement::CardDetailPopupClose(int btn_id, const ValueArray& params) {
  if (btn_id == 3) {
    m_ViewCardList->Refresh(CurrentDeck(), true);
  } else if (btn_id == 1) {
    OpenChangeCover(Param(params, 0, int32_t{0}));
  } else if (btn_id == 0 && params.size() >= 4) {
    PlayEquipAnimation(Param(params, 0, uint8_t{0}), Param(params, 1, uint8_t{0}),
                       Param(params, 2, int32_t{0}), Param(params, 3, false));
  }
  CardManagementMemory().OpenPopupCardDetailIDN = 0;
}

void PAGE_CardManagement::OpenChangeCover(int32_t card_idn) {
  mSavedIDNToChange = card_idn;
  if (UICardManagementDeck* group = m_DeckScroll->GetCurrentSelectGroup()) {
    m_UIChangeCover->Setup(group->GetDeckWidgets(),
                           [this](int position) { CardChangeFromDeckChangePanel(position); });
  }
}

void PAGE_CardManagement::SendDeckSet(int position, int32_t card_idn, bool is_set) {
  C2G_CardDeckSet request;
  request.deck_idx = CurrentDeck();
  request.position = static_cast<uint8_t>(position);
  request.card_idn = card_idn;
  request.is_set = is_set;
  // Locked before sending, so an answer cannot arrive ahead of its lock. If nothing was sent, no
  // answer will come to unlock, hence the Unlock at the end.
  Lock(true);
  engine::Ref<PAGE_CardManagement> self(this);
  const bool sent = card_decks::SendDeckSet(request, [self, is_set](const G2C_CardDeckSetAck& ack) {
    // Unlock first: the animation locks again for itself, and an answer it does not animate (a
    // deck no longer shown, a page already left) must not leave the input locked.
    Unlock();
    if (self) self->PlayEquipAnimation(ack.deck_idx, ack.position, ack.card_idn, is_set);
  });
  if (!sent) Unlock();
}

void PAGE_CardManagement::EquipCardEmptySlot(int32_t card_idn) {
  const uint8_t deck = CurrentDeck();
  if (deck == 0) return;
  if (!IsLocalDeck()) {
    const std::vector<int32_t> cards = PlayerCardData::Instance().GetDeckCardList(deck);
    if (Holds(cards, card_idn)) return;
    // Empty slots hold 0. In {1203, 0, 1207} the first one has index 1, so position 2 is sent;
    // with no 0 left the player picks the slot to replace.
    const auto free = std::find(cards.begin(), cards.end(), 0);
    if (free == cards.end()) {
      OpenChangeCover(card_idn);
      return;
    }
    SendDeckSet(static_cast<int>(free - cards.begin()) + 1, card_idn, true);
    return;
  }
  std::vector<int32_t>* list = LocalList();
  if (list == nullptr || Holds(*list, card_idn)) return;
  int position = 0;
  // A local list may be shorter than the deck, so when it holds no 0 it may still grow: {1203,
  // 1207} with a limit of 5 takes the new card at position 3. At the limit, position stays 0 and
  // nothing changes.
  if (const auto free = std::find(list->begin(), list->end(), 0); free != list->end()) {
    *free = card_idn;
    position = static_cast<int>(free - list->begin()) + 1;
  } else if (static_cast<int32_t>(list->size()) <
             PlayerCardData::Instance().mCardConfig().deck_card_max_count) {
    list->push_back(card_idn);
    position = static_cast<int>(list->size());
  }
  if (position == 0) return;
  PlayEquipAnimation(deck, position, card_idn, true);
  SaveLocal();
}

void PAGE_CardManagement::EquipCardSlot(int32_t card_idn, int slot_idx) {
  const uint8_t deck = CurrentDeck();
  if (deck == 0) return;
  if (!IsLocalDeck()) {
    if (Holds(PlayerCardData::Instance().GetDeckCardList(deck), card_idn)) return;
    SendDeckSet(slot_idx, card_idn, true);
    return;
  }
  std::vector<int32_t>* list = LocalList();
  if (list == nullptr || Holds(*list, card_idn)) return;
  WriteSlot(*list, slot_idx, card_idn);
  PlayEquipAnimation(deck, slot_idx, card_idn, true);
  SaveLocal();
}

void PAGE_CardManagement::CardChangeFromDeckChangePanel(int card_position) {
  if (card_position == 0) {
    mSavedIDNToChange = 0;
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int32_t card = mSavedIDNToChange;
  if (!IsLocalDeck()) {
    SendDeckSet(card_position, card, true);
    return;
  }
  std::vector<int32_t>* list = LocalList();
  if (list == nullptr) return;
  WriteSlot(*list, card_position, card);
  PlayEquipAnimation(CurrentDeck(), card_position, card, true);
  SaveLocal();
}

void PAGE_CardManagement::UnEquipCard(int32_t card_idn) {
  const uint8_t deck = CurrentDeck();
  if (deck == 0) return;
  if (!IsLocalDeck()) {
    const std::vector<int32_t> cards = PlayerCardData::Instance().GetDeckCardList(deck);
    const auto at = std::find(cards.begin(), cards.end(), card_idn);
    // Id 0 is refused because it would match an empty slot and send a removal for it.
    if (at == cards.end() || card_idn == 0) return;
    SendDeckSet(static_cast<int>(at - cards.begin()) + 1, card_idn, false);
    return;
  }
  UICardManagementDeck* group = m_DeckScroll->GetCurrentSelectGroup();
  std::vector<int32_t>* list = LocalList();
  if (group == nullptr || list == nullptr || card_idn < 1) return;
  UICardManagementCardInDeck* slot = group->GetGuideCardObject(card_idn);
  if (slot == nullptr) return;
  // Set to 0 rather than erased, so the other cards keep their slots: removing 1207 from {1203,
  // 1207, 1209} leaves {1203, 0, 1209}.
  if (const auto at = std::find(list->begin(), list->end(), card_idn); at != list->end()) *at = 0;
  PlayEquipAnimation(deck, slot->SlotIDX, card_idn, false);
  SaveLocal();
}

void PAGE_CardManagement::OnResetClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const uint8_t deck = CurrentDeck();
  engine::Ref<PAGE_CardManagement> self(this);
  const auto playUnsetAll = [self] {
    if (!self) return;
    Lock(false);
    // The three removals are started in a row, and only the last carries the callback that unlocks
    // and refreshes. Its Unlock stands outside the page check, so input is released even if the
    // page is gone.
    self->m_DeckScroll->CardUnEquipAni(1, nullptr);
    self->m_DeckScroll->CardUnEquipAni(2, nullptr);
    self->m_DeckScroll->CardUnEquipAni(3, [self] {
      Unlock();
      if (self) self->m_DeckScroll->OnRefresh();
    });
  };
  if (IsLocalDeck()) {
    if (std::vector<int32_t>* list = LocalList()) list->clear();
    SaveLocal();
    playUnsetAll();
    return;
  }
  const std::vector<int32_t> cards = PlayerCardData::Instance().GetDeckCardList(deck);
  if (std::none_of(cards.begin(), cards.end(), [](int32_t idn) { return idn >= 1; })) return;
  C2G_CardDeckReset request;
  request.deck_idx = deck;
  Lock(true);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardDeckReset, G2C_CardDeckResetAck>(
      request, [playUnsetAll](const G2C_CardDeckResetAck&) {
        Unlock();
        playUnsetAll();
      });
  if (!sent) Unlock();
}

void PAGE_CardManagement::PlayEquipAnimation(uint8_t deck_idx, int card_position, int32_t card_idn,
                                             bool is_set) {
  // Checked before Lock: an answer for deck 1 that arrives while deck 2 is shown returns with
  // nothing to unlock.
  if (!IsLocalDeck() && deck_idx != CurrentDeck()) return;
  Lock(false);
  if (!is_set) {
    m_DeckScroll->CardUnEquipAni(card_position, [] { Unlock(); });
    return;
  }
  SoundPort::Get().PlayOneShot("UI_SetCard");
  UICardManagementDeck* group = m_DeckScroll->GetCurrentSelectGroup();
  // Guards the index below, where position 1 reads widget 0; this exit must unlock because the
  // lock is already taken.
  if (group == nullptr || card_position < 1 || card_position > UICardManagementDeck::kSlots) {
    Unlock();
    return;
  }
  UIWidget* widget = group->GetDeckWidgets()[static_cast<size_t>(card_position - 1)];
  const engine::Vector3 at =
      widget != nullptr ? widget->transform().position() : engine::Vector3::zero;
  // The slot gets its card at once but at alpha 0, so it stays unseen until landed turns it to 1.
  m_DeckScroll->SetCard(card_idn, card_position);
  m_DeckScroll->SetCardAlpha(card_idn, card_position, 0.0f);
  const auto landed = [this, card_idn, card_position] {
    Unlock();
    m_DeckScroll->SetCardAlpha(card_idn, card_position, 1.0f);
    m_DeckScroll->EquipEndAni();
    DialoguePort::Get().CustomEvent("PAGE_CardManagement_PlayEquipAnimation", this);
  };
  // Without a flying card, landed is called directly; skipping it would leave the input locked and
  // the card invisible.
  if (!m_CardEquipAnis.empty() && m_CardEquipAnis[0]) {
    m_CardEquipAnis[0]->Play(card_idn, at, landed);
  } else {
    landed();
  }
}

void PAGE_CardManagement::OnListRefresh(uint8_t select_deck) {
  card_decks::SetLastSelected(mBattleMode, select_deck);
  m_ViewCardList->Refresh(select_deck, false);
}

void PAGE_CardManagement::OnPageGuideBookClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_CardBook");
}
