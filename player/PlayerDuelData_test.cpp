/*
 * Tests the duel decks and the availability of a challenge against the real singletons, with a
 * clock that the test kit moves. The fixture logs in anew for each test, which empties the decks
 * and raises the reset mark, so the first list in a test is taken over whole.
 */
#include "player/PlayerDuelData.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerTestKit_test.h"

namespace {

CS_DuelDeckData Deck(eDuelDeckType type, std::vector<int32_t> cards) {
  CS_DuelDeckData deck;
  deck.deck_type = type;
  deck.card_idns = std::move(cards);
  return deck;
}

class PlayerDuelDataTest : public ::testing::Test {
 protected:
  // Decks get three slots here, and the cards 5 and 7 are owned; a 9 in a test is therefore a card
  // the player lacks.
  PlayerDuelDataTest() {
    G2C_AccountLoginAck login;
    login.duel_config.deck_card_max = 3;
    login.duel_config.challenge_wait_seconds = 600;
    login.duel_config.daily_free_challenge_count = 1;
    duel.SetupFromLogin(login);
    for (int32_t idn : {5, 7}) {
      CS_CardData card;
      card.card_idn = idn;
      PlayerCardData::Instance().UpdateCard(card);
    }
  }

  // Declared before duel, so that the kit is built before the singleton is first reached.
  PlayerTestKit kit;
  PlayerDuelData& duel = PlayerDuelData::Instance();
};

TEST_F(PlayerDuelDataTest, DecksArePaddedAndForgetCardsNoLongerOwned) {
  duel.DuelDeckListUpdate(std::vector<CS_DuelDeckData>{Deck(eDuelDeckType::Attack, {5, 9})});
  ASSERT_EQ(duel.DuelDeckList().size(), 1u);
  // The unowned 9 became 0 and the third slot is padding.
  EXPECT_EQ(duel.DuelDeckList()[0].card_idns, (std::vector<int32_t>{5, 0, 0}));

  duel.DuelDeckUpdate(eDuelDeckType::Attack, 2, 7);
  duel.DuelDeckUpdate(eDuelDeckType::Defense, -1, 5);  // creates and pads only
  // A later list (the reset mark cleared) keeps the local edits and only normalises them.
  duel.DuelDeckListUpdate(std::vector<CS_DuelDeckData>{Deck(eDuelDeckType::Attack, {9, 9, 9})});
  ASSERT_EQ(duel.DuelDeckList().size(), 2u);
  // Had the second list been taken over, its three unowned cards would have left {0, 0, 0}.
  EXPECT_EQ(duel.DuelDeckList()[0].card_idns, (std::vector<int32_t>{5, 0, 7}));
  EXPECT_EQ(duel.DuelDeckList()[1].card_idns, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(duel.GetDuelDeck(eDuelDeckType::Defense).card_idns, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(PlayerDuelDataTest, AChallengeIsFreeTodayThenAfterTheWaitOrByTheLoginFlag) {
  EXPECT_TRUE(duel.IsDuelPlayAvailable());  // today's free challenge is unused

  G2C_AccountLoginAck login;
  login.duel_config.challenge_wait_seconds = 600;
  duel.SetupFromLogin(login);  // no free challenge configured
  EXPECT_FALSE(duel.IsDuelPlayAvailable());
  G2C_AccountLoginPostNotify post;
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::DuelChallengeAvailable;
  duel.SetupFromLoginPost(post);
  EXPECT_TRUE(duel.IsDuelPlayAvailable());

  G2C_DuelInfoGetAck info;
  // One second short of the 600 configured, so that Advance(1) lands exactly on the inclusive
  // limit.
  info.last_challenge_time = TolvTime::REAL_TIME().AddSeconds(-599);
  duel.UpdateInfo(info);  // clears the login flag
  EXPECT_FALSE(duel.IsDuelPlayAvailable());
  kit.Advance(1);
  EXPECT_TRUE(duel.IsDuelPlayAvailable());
}

}  // namespace
