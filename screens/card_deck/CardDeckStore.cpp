/*
 * Answers deck questions by switching on the battle mode and reading the store that mode uses;
 * modes without a case of their own fall through to the server's decks. Deck contents and the
 * remembered deck number split the modes differently: Arena and TrainingCenter keep their decks on
 * the device, yet share the general number with the server modes. LocalList hands out the list
 * itself, not a copy, so a change made through it still needs Save to reach the file.
 */
#include "screens/card_deck/CardDeckStore.h"

#include "data/CardOfferRules.h"
#include "net/messages/CS_ArenaConfig.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_SoulTowerPlayData.h"
#include "net/messages/CS_TrainingCenterConfig.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"

namespace card_decks {

// A mode left out here counts as the server's, so a new local mode needs a case here as well as in
// the count, slot and saved-deck switches.
bool IsLocal(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower:
    case eBattleMode::SoulTower2:
    case eBattleMode::TrainingCenter:
      return true;
    default:
      return false;
  }
}

bool IsSaved(eBattleMode mode) {
  return IsLocal(mode) && mode != eBattleMode::SoulTower2;
}

int32_t DeckCount(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
      return SaveData::Limits().arena_deck_max;
    case eBattleMode::EventDungeon:
      return PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount();
    case eBattleMode::SoulTower: {
      // Without play data the tower has 0 decks, and SlotCount likewise gives 0 slots, so callers
      // must cope with an empty mode.
      const auto& play = PlayerSoulTowerData::Instance().PlayData();
      return play ? play->max_deck_count : 0;
    }
    case eBattleMode::SoulTower2:
      return 1;
    case eBattleMode::TrainingCenter:
      return SaveData::Limits().training_center_deck_count;
    default:
      return PlayerCardData::Instance().CardDeckCount();
  }
}

int32_t SlotCount(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::SoulTower: {
      const auto& play = PlayerSoulTowerData::Instance().PlayData();
      return play ? play->max_card_count : 0;
    }
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower2:
      return PlayerCardData::Instance().mCardConfig().deck_card_max_count;
    case eBattleMode::Arena: {
      const auto& config = PlayerArenaData::Instance().ArenaConfig();
      return config ? config->deck_card_max : 0;
    }
    case eBattleMode::TrainingCenter: {
      const auto& config = PlayerTrainingCenterData::Instance().Config();
      return config ? config->card_count : 0;
    }
    default:
      // Server decks have a fixed three slots, whatever the card configuration says.
      return 3;
  }
}

// SoulTower2 falls to the default and yields null although IsLocal is true for it, so test the
// result and not the mode.
SaveUserData::SaveDeckData* SavedDeck(eBattleMode mode, uint8_t deck) {
  SaveUserData& save = SaveData::Instance();
  switch (mode) {
    case eBattleMode::Arena:
      return save.GetArenaDeck(deck);
    case eBattleMode::EventDungeon:
      return save.GetEventDungoneDeck(deck);
    case eBattleMode::SoulTower:
      return save.GetSoulTowerDeck(deck);
    case eBattleMode::TrainingCenter:
      return save.GetTrainingCenterDeck(deck);
    default:
      return nullptr;
  }
}

// Tower 2 has a single list, so `deck` is ignored for it and the result is never null.
std::vector<int32_t>* LocalList(eBattleMode mode, uint8_t deck) {
  if (mode == eBattleMode::SoulTower2)
    return &PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
  SaveUserData::SaveDeckData* saved = SavedDeck(mode, deck);
  return saved != nullptr ? &saved->card_idns : nullptr;
}

std::string DeckName(eBattleMode mode, uint8_t deck) {
  if (mode == eBattleMode::SoulTower2) return {};
  if (!IsLocal(mode)) {
    const CS_CardDeckData* server = PlayerCardData::Instance().GetCardDeck(deck);
    if (server == nullptr) return {};
    return GetDeckName(*server);
  }
  SaveUserData::SaveDeckData* saved = SavedDeck(mode, deck);
  return saved != nullptr ? saved->deckname : std::string();
}

void Save(eBattleMode mode) {
  if (IsSaved(mode)) SaveData::Instance().DoSave();
}

// Tower 2 reports 1 without reading the save, which matches its single deck and SetLastSelected
// storing nothing.
uint8_t LastSelected(eBattleMode mode) {
  const SaveUserData& save = SaveData::Instance();
  switch (mode) {
    case eBattleMode::SoulTower2:
      return 1;
    case eBattleMode::SoulTower:
      return save.SoulTowerLastSelectedDeckIdx();
    case eBattleMode::EventDungeon:
      return save.EventDungeonLastSelectedDeckIdx();
    default:
      return save.LastSelectedCardDeckIdx();
  }
}

void SetLastSelected(eBattleMode mode, uint8_t deck) {
  SaveUserData& save = SaveData::Instance();
  switch (mode) {
    case eBattleMode::SoulTower2:
      break;
    case eBattleMode::SoulTower:
      save.set_SoulTowerLastSelectedDeckIdx(deck);
      break;
    case eBattleMode::EventDungeon:
      save.set_EventDungeonLastSelectedDeckIdx(deck);
      break;
    default:
      save.set_LastSelectedCardDeckIdx(deck);
      break;
  }
}

// Arena and TrainingCenter are checked against the server's deck count, not their own, because
// LastSelected gives them the general number. With 5 server decks a saved 5 stays and a 6 becomes
// 1.
void RepairLastSelected(eBattleMode mode) {
  if (mode == eBattleMode::SoulTower2) return;
  const int32_t count = mode == eBattleMode::SoulTower || mode == eBattleMode::EventDungeon
                            ? DeckCount(mode)
                            : PlayerCardData::Instance().CardDeckCount();
  const uint8_t saved = LastSelected(mode);
  // With a count of 0 every number ends up as 1, so a repaired number does not prove that the deck
  // exists.
  if (saved == 0 || saved > count) SetLastSelected(mode, 1);
}

bool SendDeckSet(const C2G_CardDeckSet& request,
                 std::function<void(const G2C_CardDeckSetAck&)> answered) {
  // Copied out because the answer arrives later, when the caller's request may be gone; the lambda
  // must not hold a reference to it.
  const bool is_set = request.is_set;
  return PlayerNetwork::SendAwaited<C2G_CardDeckSet, G2C_CardDeckSetAck>(
      request, [is_set, answered = std::move(answered)](const G2C_CardDeckSetAck& ack) {
        if (!is_set) {
          PlayerCardData& cards = PlayerCardData::Instance();
          const std::vector<int32_t> slots = cards.GetDeckCardList(ack.deck_idx);
          // Positions count from 1, so position 3 is slots[2]. The range is tested before the
          // index is used, and a slot that is already 0 needs no update.
          if (ack.position >= 1 && ack.position <= slots.size() && slots[ack.position - 1] != 0) {
            cards.UpdateCardDeck(ack.deck_idx, ack.position, 0);
          }
        }
        // Called last, so that the caller already sees the emptied slot; an empty function is
        // allowed and skipped.
        if (answered) answered(ack);
      });
}

}  // namespace card_decks
