/*
 * Drives the duel 2 state with hand-built server messages and checks the queries that follow from
 * them. Configure sends a configuration through UpdateInfo, as a real answer would. The tests that
 * load content put a hook into PlayerNetwork::Capture and compare the recorded requests instead of
 * waiting for answers.
 */
#include "player/PlayerDuel2Data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"

namespace {

// An hp of 0 is a fallen card, while -1 is one not yet used in battle, which counts as alive.
CS_Duel2EnterCardData Entered(uint8_t group, int32_t hp) {
  CS_Duel2EnterCardData card;
  card.deck_group_idx = group;
  card.runtime_card_data.runtime_card_hp = hp;
  return card;
}

class PlayerDuel2DataTest : public ::testing::Test {
 protected:
  // Capture is shared by all tests and the hooks hold references to locals of a test body, so it
  // must be emptied before the next test runs.
  ~PlayerDuel2DataTest() override { PlayerNetwork::Capture = nullptr; }
  // The message has no round info, so besides the configuration UpdateInfo only makes sure a round
  // list exists. max_round is 5 in every case.
  void Configure(eDUEL2_RESET_TIME_TYPE type, int32_t value,
                 eDuel2ConfigFlag flags = eDuel2ConfigFlag{}) {
    G2C_Duel2InfoGetAck info;
    info.update_config_data.emplace();
    info.update_config_data->reset_type = type;
    info.update_config_data->reset_value = value;
    info.update_config_data->flags = flags;
    info.update_config_data->max_round = 5;
    duel.UpdateInfo(info);
  }

  PlayerTestKit kit;
  PlayerDuel2Data& duel = PlayerDuel2Data::Instance();
};

TEST_F(PlayerDuel2DataTest, ResetTimeFollowsTheResetType) {
  // No configuration has arrived yet, so these read the placeholder made by Config().
  EXPECT_EQ(duel.Config().reset_type, eDUEL2_RESET_TIME_TYPE::Daily);
  EXPECT_EQ(duel.MaxRound(), 0);
  // Late enough for 90 minutes to cross midnight: both cases land on 11 March, Daily at 00:00 and
  // AfterEnterMinutes at 00:40.
  const KVL::DateTime entered(2026, 3, 10, 23, 10, 0);
  struct Case {
    eDUEL2_RESET_TIME_TYPE type;
    KVL::DateTime next;
  };
  const Case cases[] = {
      {eDUEL2_RESET_TIME_TYPE::Daily, KVL::DateTime(2026, 3, 11, 0, 0, 0)},
      {eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes, KVL::DateTime(2026, 3, 11, 0, 40, 0)}};
  for (const Case& c : cases) {
    Configure(c.type, 90);
    duel.UpdateLastEnterTime(entered);
    EXPECT_EQ(duel.NextResetChallengeTime(), c.next);
  }
}

TEST_F(PlayerDuel2DataTest, ARunThatCannotFightMayBeReset) {
  // No enter time is given and no rounds are held, so neither the clock nor the last round can
  // open the reset; the cards alone decide.
  Configure(eDUEL2_RESET_TIME_TYPE::None, 0, eDuel2ConfigFlag::ResetEnableWhenCannotBattle);
  duel.EnterData().enter_card_list = {Entered(1, 0), Entered(2, -1)};
  EXPECT_FALSE(duel.EnableResetChallenge());  // -1 is untouched, alive
  EXPECT_TRUE(duel.IsEnableBattle(2));
  EXPECT_FALSE(duel.IsEnableBattle(1));
  duel.EnterData().enter_card_list[1].runtime_card_data.runtime_card_hp = 0;
  EXPECT_TRUE(duel.EnableResetChallenge());

  // Group 1 had fallen with hp 0; the reset starts its runtime state afresh while the card stays
  // entered.
  duel.UpdateResetChallenge(1, 0);
  EXPECT_TRUE(duel.HasFlag(eDuel2Flag::EnterSet));
  EXPECT_TRUE(duel.IsEnableBattle(1));  // runtime states back to untouched
}

TEST_F(PlayerDuel2DataTest, AChangedEnemyMovesItsRoundToTheEnd) {
  G2C_Duel2InfoGetAck info;
  info.round_info_data.emplace();
  CS_Duel2RoundData r3, r4;
  r3.round_idx = 3;
  r4.round_idx = 4;
  info.round_info_data->round_data_list = std::vector<CS_Duel2RoundData>{r3, r4};
  duel.UpdateInfo(info);
  G2C_Duel2ChangeEnemyAck changed;
  changed.play_round_data.emplace();
  changed.play_round_data->round_data.round_idx = 3;
  changed.play_round_data->enemy_card_short_list.resize(2);
  // The containers go from 3, 4 to 4, 3: the old round 3 is erased and the new one, with two enemy
  // cards, is appended.
  duel.Apply(changed);
  ASSERT_EQ(duel.RoundContainerList()->size(), 2u);
  EXPECT_EQ(duel.RoundContainerList()->back().round_data.round_idx, 3);
  EXPECT_EQ(duel.GetRoundContainer(3)->enemy_card_list.size(), 2u);
}

TEST_F(PlayerDuel2DataTest, TheFirstLoadAsksForWhatIsMissingAndLogoutForgetsTheFlags) {
  std::vector<eDuel2Flag> asked;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    asked.push_back(static_cast<const C2G_Duel2InfoGet*>(request.packet)->req_flags);
    // Reports the request as sent, so LoadDuel2 takes its normal path while the hook keeps the
    // flags.
    return true;
  };
  Configure(eDUEL2_RESET_TIME_TYPE::Daily, 0);
  // Drops the entry and rounds but keeps the configuration just received, which is why ReqConfig
  // is missing from the first request.
  duel.SetupFromLogin(G2C_AccountLoginAck{});
  duel.LoadDuel2();
  EXPECT_EQ(asked.back(), eDuel2Flag::ReqEnter | eDuel2Flag::ReqRound);

  duel.AddFlag(eDuel2Flag::ResumeExist);
  // Unlike a login, this forgets the configuration and flags too, so the next load asks for all
  // three parts.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_FALSE(duel.HasFlag(eDuel2Flag::ResumeExist));
  duel.LoadDuel2();
  EXPECT_EQ(asked.back(), eDuel2Flag::ReqConfig | eDuel2Flag::ReqEnter | eDuel2Flag::ReqRound);
}

TEST_F(PlayerDuel2DataTest, EachContentOfThePortalAsksForItsOwnPage) {
  std::vector<std::string> asked;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    asked.emplace_back(request.name);
    return true;
  };
  struct Case {
    ePORTAL_CONTENS content;
    const char* request;  // empty: nothing is sent
  };
  for (const Case& c :
       {Case{ePORTAL_CONTENS::Duel2, "C2G_Duel2InfoGet"},
        Case{ePORTAL_CONTENS::TrainingCenter, "C2G_TrainingCenterInfoGet"},
        Case{ePORTAL_CONTENS::Dispatch, "C2G_DispatchInfoGet"}, Case{ePORTAL_CONTENS::Arena, ""}}) {
    SCOPED_TRACE(c.request);
    // Emptied for each case, so a request left from the case before cannot satisfy the check.
    asked.clear();
    duel.OnDuel2PortalSelected(c.content);
    // Compares whole lists, so a second, unexpected request would fail as well; for Arena the list
    // must stay empty.
    EXPECT_EQ(asked, std::string(c.request).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.request});
  }
}

}  // namespace
