/*
 * Runs the runtime, duel card, deck and config records through one test, each on its own local
 * object. Within a block the steps build on each other, as when a second BattleSet must leave the
 * maximum from the first.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_Duel2ConfigData.h"
#include "net/messages/CS_Duel2EnterCardData.h"
#include "net/messages/CS_DuelDeckData.h"
#include "net/messages/CS_RuntimeCardSyncData.h"

namespace {

TEST(ArenaPvpDuelRecordsTest, RuntimeCardsAndDuelDecks) {
  CS_RuntimeCardSyncData runtime;
  runtime.Init();
  EXPECT_TRUE(runtime.IsAlive());
  runtime.BattleSet(900);
  EXPECT_EQ(runtime.runtime_card_max_hp, 900);
  runtime.BattleSet(100);
  EXPECT_EQ(runtime.runtime_card_max_hp, 900);
  runtime.runtime_card_hp = 0;
  EXPECT_FALSE(runtime.IsAlive());

  CS_Duel2EnterCardData enter;
  // A leftover value that Set must wipe; it reads -1 afterwards.
  enter.runtime_card_data.runtime_card_hp = 5;
  CS_CardData card;
  card.level = 40;
  card.enchantplus = 2;
  enter.Set(card);
  EXPECT_EQ(enter.card_level, 40);
  EXPECT_EQ(enter.card_enchantplus, 2);
  EXPECT_EQ(enter.runtime_card_data.runtime_card_hp, -1);

  CS_DuelDeckData deck;
  deck.card_idns = {0, 0, 0};
  EXPECT_TRUE(deck.IsEmpty());
  deck.card_idns[1] = 7;
  EXPECT_FALSE(deck.IsEmpty());
  EXPECT_EQ(deck.GetCardIDN(1), 7);
  // Slot 3 is one past the end of three.
  EXPECT_EQ(deck.GetCardIDN(3), 0);
  EXPECT_EQ(deck.GetCardIDN(-1), 0);

  CS_Duel2ConfigData duel;
  duel.flags = eDuel2ConfigFlag::RuntimeDataSync;
  // The flag alone is not enough; a sync interval is needed too.
  EXPECT_FALSE(duel.IsSyncData());
  duel.sync_every_seconds = 5;
  EXPECT_TRUE(duel.IsSyncData());
}

}  // namespace
