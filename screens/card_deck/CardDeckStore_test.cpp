#include "screens/card_deck/CardDeckStore.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CardDeckData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventDungeonData.h"
#include "player/SaveData.h"

namespace {

// The five deck numbers of the save, each set apart so that a write to the wrong one shows.
struct Numbers {
  uint8_t general, soul_tower, event_dungeon, arena, training;
  bool operator==(const Numbers&) const = default;
};

Numbers Saved() {
  const SaveUserData& save = SaveData::Instance();
  return {save.LastSelectedCardDeckIdx(), save.SoulTowerLastSelectedDeckIdx(),
          save.EventDungeonLastSelectedDeckIdx(), save.ArenaLastSelectedDeckIdx(),
          save.TrainingCenterLastSelectedDeckIdx()};
}

void Save(const Numbers& n) {
  SaveUserData& save = SaveData::Instance();
  save.set_LastSelectedCardDeckIdx(n.general);
  save.set_SoulTowerLastSelectedDeckIdx(n.soul_tower);
  save.set_EventDungeonLastSelectedDeckIdx(n.event_dungeon);
  save.set_ArenaLastSelectedDeckIdx(n.arena);
  save.set_TrainingCenterLastSelectedDeckIdx(n.training);
}

class DeckMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
};

// The card management page and the battle preparation page remember a paged deck the same way:
// the soul tower and event dungeon each in their own number, tower 2 nowhere, every other mode in
// the general number, the arena's and training centre's numbers left to their own screens.
TEST_F(DeckMemoryTest, APagedDeckIsRememberedInTheNumberOfItsMode) {
  const Numbers before{1, 1, 1, 1, 1};
  struct Case {
    eBattleMode mode;
    Numbers after;
    uint8_t read;
  };
  const Case cases[] = {
      {eBattleMode::WorldDungeon, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::HeavenialDungeon, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::GuildRaidBoss2, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::Duel, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::Arena, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::TrainingCenter, {3, 1, 1, 1, 1}, 3},
      {eBattleMode::SoulTower, {1, 3, 1, 1, 1}, 3},
      {eBattleMode::EventDungeon, {1, 1, 3, 1, 1}, 3},
      {eBattleMode::SoulTower2, {1, 1, 1, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Save(before);
    card_decks::SetLastSelected(c.mode, 3);
    EXPECT_EQ(Saved(), c.after);
    EXPECT_EQ(card_decks::LastSelected(c.mode), c.read);
  }
}

// A number the account has no deck for opens deck 1: counted against the server decks for the
// general number and against the mode's own decks for the soul tower and the event dungeon.
TEST_F(DeckMemoryTest, ANumberBeyondTheModesDecksIsRepairedToTheFirst) {
  // The models hear the login once they exist.
  PlayerCardData::Instance();
  PlayerEventDungeonData::Instance();
  G2C_AccountLoginAck login;
  login.card_config.default_deck_count = 5;
  login.card_config.deck_card_max_count = 3;
  login.card_config.eventdungoen_max_deckcount = 2;
  PlayerDataBaseManager::SetupFromLogin(login);
  G2C_AccountLogin2Ack decks;
  for (uint8_t idx = 1; idx <= 5; ++idx) {
    CS_CardDeckData deck;
    deck.deck_idx = idx;
    decks.card_deck_list.push_back(deck);
  }
  PlayerDataBaseManager::SetupFromLogin2(decks);
  struct Case {
    eBattleMode mode;
    Numbers saved;
    Numbers repaired;
  };
  const Case cases[] = {
      {eBattleMode::WorldDungeon, {5, 4, 4, 4, 4}, {5, 4, 4, 4, 4}},
      {eBattleMode::WorldDungeon, {6, 4, 4, 4, 4}, {1, 4, 4, 4, 4}},
      {eBattleMode::Arena, {6, 4, 4, 4, 4}, {1, 4, 4, 4, 4}},
      {eBattleMode::EventDungeon, {4, 4, 2, 4, 4}, {4, 4, 2, 4, 4}},
      {eBattleMode::EventDungeon, {4, 4, 3, 4, 4}, {4, 4, 1, 4, 4}},
      {eBattleMode::SoulTower, {4, 4, 4, 4, 4}, {4, 1, 4, 4, 4}},  // no tower play data: no deck
      {eBattleMode::SoulTower2, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Save(c.saved);
    card_decks::RepairLastSelected(c.mode);
    EXPECT_EQ(Saved(), c.repaired);
  }
}

}  // namespace
