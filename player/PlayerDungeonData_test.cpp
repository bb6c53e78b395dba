/*
 * Checks the dungeon singleton against a small table of stages, two login messages and a recording
 * screen port. A fixture loads the table, feeds the login and then the post-login configuration,
 * and grants SP and a deck, so each test starts from the same open state and changes what it
 * needs. Tests call the singleton directly or pass it server answers, then read back its caches,
 * the returned counts and the names of the screens it opened. Table-driven tests reuse one
 * singleton across their rows, so state left by an earlier row matters.
 */
#include "player/PlayerDungeonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DungeonInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using D = eDUNGEON_DIFFICULTY;
constexpr auto kWorld = ePORTAL_CONTENS::WorldDungeon;
constexpr auto kHeavenial = ePORTAL_CONTENS::Heavenial;

// Dungeons 1 to 10 with 10 stages and heavenial 1001 and 1002 with 5; every stage costs its own
// index in SP.
std::string DungeonRows() {
  // Because a stage costs its own index, an expected SP total can be worked out by hand: 2 sweeps
  // of stage 4 cost 8.
  std::string rows;
  const auto add = [&](int32_t idn, int32_t stages) {
    for (int32_t stage = 1; stage <= stages; ++stage) {
      rows += "<Row IDN=\"" + std::to_string(idn) + "\" ID=\"D" + std::to_string(idn) +
              "\" Stage=\"" + std::to_string(stage) + "\" UseSP=\"" + std::to_string(stage) +
              "\"/>";
    }
  };
  for (int32_t idn = 1; idn <= 10; ++idn) add(idn, 10);
  add(1001, 5);
  add(1002, 5);
  return rows;
}

// Adds the SP purchase popup to the recorded names and reports it as opened. The callback it
// receives is never called, so a check that opens the popup goes no further.
struct RecordingUi : RecordingPlayerUi {
  bool OpenPurchaseSP(Closed) override { return shown.emplace_back("POPUP_PurchaseSP"), true; }
};

// Builds a stage record that is completed and unplayed today unless told otherwise, so a test
// spells out just the values it depends on.
CS_WorldDungeonStageData Stage(uint8_t idx, D difficulty, uint8_t stars, int32_t plays = 0,
                               bool complete = true) {
  CS_WorldDungeonStageData stage;
  stage.stage_idx = idx;
  stage.difficulty = difficulty;
  stage.result_star = stars;
  stage.daily_play_count = plays;
  stage.is_complete = complete;
  return stage;
}

// Starting state: world dungeon 6 is the last one cleared, so 7 is the next to open; the heavenial
// requirement of 6 is just met; SP is plentiful and one deck holds a card. A test reaches a
// refusal by taking one of these away.
class PlayerDungeonDataTest : public ::testing::Test {
 protected:
  PlayerDungeonDataTest() {
    LoadTable<DungeonInfoManager>(DungeonRows());
    auto shown = std::make_unique<RecordingUi>();
    // The port takes ownership of the object, so a raw pointer is kept for reading the records. It
    // has to be taken before the move.
    ui = shown.get();
    PlayerUiPort::Install(std::move(shown));

    G2C_AccountLoginAck login;
    login.world_dungeon_last_complete_idn = 6;
    login.world_dungeon_config.max_dungeon_idn = 10;
    login.world_dungeon_config.dungeon_result_star_max = 3;
    login.world_dungeon_config.default_dungeon_config.dungeon_max_sweep_count = 5;
    // Normal allows 3 plays a day, while Hard's -1 means no daily limit. The two values send the
    // whole-difficulty sweep down different paths.
    login.world_dungeon_config.default_dungeon_config.dungeon_normal_dailymax = 3;
    login.world_dungeon_config.default_dungeon_config.dungeon_hard_dailymax = -1;
    dungeon.SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    post.heavenial_dungeon_config.require_worlddungeon_clear = 6;
    post.heavenial_dungeon_config.stage_result_star_max = 3;
    CS_HeavenialEachDungeonConfig each;
    each.difficulty = D::Normal;
    each.sweep_max = 5;
    each.sweep_ticket_cost_count = 2;
    each.daily_free_max = 4;
    // The list is optional and has to be created before an entry is added. Normal is the one
    // difficulty entered, so a look-up for heavenial Hard finds nothing.
    post.heavenial_dungeon_config.each_dungeon_config_list.emplace().push_back(each);
    dungeon.SetupFromLoginPost(post);

    // Enough SP for the sweeps asked for in these tests, so an SP refusal appears only after a
    // test lowers the amount.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, 1000);
    CS_CardDeckData deck;
    deck.deck_idx = 1;
    deck.card_idn_1 = 101;
    PlayerCardData::Instance().UpdateCardList({deck}, {}, {}, {});
  }
  ~PlayerDungeonDataTest() override {
    // The table, the screen port and the network hook are global and would carry over into the
    // next test. A hook may also hold references to a finished test's local variables.
    DungeonInfoManager::ClearInstance();
    PlayerUiPort::Reset();
    PlayerNetwork::Capture = nullptr;
  }
  void Tickets(int32_t count) { PlayerData::Instance().set_DungeonSweepTicket(count); }

  // Members are initialised in declaration order, so the kit exists before the singleton is
  // fetched below.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
};

TEST_F(PlayerDungeonDataTest, AFinishOnAnUncachedDungeonWaitsForTheServersStageList) {
  EXPECT_TRUE(dungeon.IsNeedGetInfoDungeon(4));
  EXPECT_EQ(dungeon.GetStageData(4, 3, D::Normal), nullptr);
  EXPECT_EQ(dungeon.GetStageRuneCount(4, 3), 0);
  EXPECT_FALSE(dungeon.IsEnableEnterDungeon(4, 2, D::Normal));

  kit.Advance(60);
  // The finish creates the stage in the cache, stamped with the current time, and a clear record
  // beside it. That partial cache does not count as the server's list, so the dungeon still asks
  // for its information.
  dungeon.SetStageFinish(4, 3, D::Normal, 2, 1, 0);
  const CS_WorldDungeonStageData* made = dungeon.GetStageData(4, 3, D::Normal);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->is_complete);
  EXPECT_EQ(made->last_stage_start_check_time, TolvTime::REAL_TIME());
  EXPECT_TRUE(dungeon.IsNeedGetInfoDungeon(4));
  ASSERT_EQ(dungeon.GetDungeonClearData(4)->mStageClearCacheList.size(), 1u);

  // Fewer stars later: the stage keeps the best, the clear record the first finish's.
  dungeon.SetStageFinish(4, 3, D::Normal, 3, 2, 0);
  dungeon.SetStageFinish(4, 3, D::Normal, 1, 3, 0);
  EXPECT_EQ(dungeon.GetStageData(4, 3, D::Normal)->result_star, 3);
  // The daily count is taken from the call and not added up: 1, 2 and 3 end at 3, not 6.
  EXPECT_EQ(dungeon.GetStageData(4, 3, D::Normal)->daily_play_count, 3);
  EXPECT_EQ(dungeon.GetDungeonClearData(4)->mStageClearCacheList[0].result_star, 2);

  G2C_WorldDungeonStageInfoGetAck info;
  info.dungeon_idn = 4;
  info.stage_data_list = {Stage(1, D::Normal, 3), Stage(2, D::Normal, 1, 0, false)};
  // The server's list replaces the cached one, so the locally made stage 3 disappears. The clear
  // records follow it: stage 1 is complete and gets one, stage 2 is not and gets none.
  dungeon.Apply(info);
  EXPECT_FALSE(dungeon.IsNeedGetInfoDungeon(4));
  EXPECT_EQ(dungeon.GetStageData(4, 3, D::Normal), nullptr);
  ASSERT_EQ(dungeon.GetDungeonClearData(4)->mStageClearCacheList.size(), 1u);
  EXPECT_EQ(dungeon.GetDungeonClearData(4)->mStageClearCacheList[0].stage_idx, 1);
  // A stage opens when the one before it is complete: stage 1 opens stage 2, but the incomplete
  // stage 2 keeps stage 3 shut.
  EXPECT_TRUE(dungeon.IsEnableEnterDungeon(4, 2, D::Normal));
  EXPECT_FALSE(dungeon.IsEnableEnterDungeon(4, 3, D::Normal));
}

TEST_F(PlayerDungeonDataTest, OpenRules) {
  // Hard of dungeon 5 needs 30 Normal stars (10 stages of 3).
  std::vector<CS_WorldDungeonStageData> normal;
  // Nine stages of 3 stars and a tenth of 2 give 29, one short of what Hard needs.
  for (uint8_t s = 1; s <= 10; ++s) normal.push_back(Stage(s, D::Normal, s == 10 ? 2 : 3));
  dungeon.UpdateWorldDungeonStage(5, normal);
  // Heavenial 1002 needs the last stage of 1001 cleared in any difficulty.
  CS_WorldDungeonClearData clear;
  clear.dungeon_idn = 1001;
  clear.stage_idx = 5;
  clear.difficulty = D::Hard;
  struct Case {
    const char* what;
    int32_t last_complete;
    int32_t dungeon;
    D difficulty;
    bool fill_10th_star;
    bool clear_1001;
    bool open;
  };
  // The order of the rows matters. A stage keeps its best stars, so once a row has filled the
  // tenth stage the total stays at 30, and the 29-star row must come before it.
  const Case cases[] = {
      {"next world dungeon", 6, 7, D::Normal, false, false, true},
      {"two ahead", 5, 7, D::Normal, false, false, false},
      {"no table row", 20, 11, D::Normal, false, false, false},
      {"hard with 29 stars", 6, 5, D::Hard, false, false, false},
      {"hard with 30 stars", 6, 5, D::Hard, true, false, true},
      {"very hard without hard clears", 6, 5, D::VeryHard, true, false, false},
      {"first heavenial, requirement met", 6, 1001, D::Normal, false, false, true},
      {"first heavenial, requirement short", 5, 1001, D::Normal, false, false, false},
      {"second heavenial without clear", 6, 1002, D::Normal, false, false, false},
      {"second heavenial after 1001's last stage", 6, 1002, D::Normal, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dungeon.WorldDungeonLastCompleteIDN = c.last_complete;
    if (c.fill_10th_star) dungeon.SetStageFinish(5, 10, D::Normal, 3, 1, 0);
    // A clear record keeps the stars of the first finish, so the old records are dropped before
    // the improved stage list is fed in again.
    dungeon.UpdateDungeonClearData(5, std::vector<CS_WorldDungeonClearData>{});
    // The parameter is an optional, so the cached vector is copied into a temporary before the
    // call. The update therefore never reads from the list it is replacing.
    dungeon.UpdateWorldDungeonStage(5, *dungeon.GetStageListAll(5));
    if (c.clear_1001) {
      dungeon.UpdateDungeonClearData(1001, std::vector<CS_WorldDungeonClearData>{clear});
    } else {
      dungeon.UpdateDungeonClearData(1001, std::nullopt);
    }
    EXPECT_EQ(dungeon.IsEnableDungoneOnDifficulty(c.dungeon, c.difficulty), c.open);
  }
}

TEST_F(PlayerDungeonDataTest, LimitsAndMaximaFollowTheConfigurations) {
  // Ten stages of 3 stars make 30. Dungeon 99 has no stages in the table, so its maximum is 0.
  EXPECT_EQ(dungeon.GetMaxResultStar(kWorld, 5), 30);
  EXPECT_EQ(dungeon.GetMaxResultStar(kWorld, 99), 0);
  // An impossible starting value, which shows that the call writes the output even when the daily
  // maximum it returns is 0.
  int32_t sweep = -7;
  EXPECT_EQ(dungeon.GetDungeonDifficultyDailyMax(kWorld, 5, D::Max, sweep), 0);
  EXPECT_EQ(sweep, 5);
  EXPECT_FALSE(PlayerDungeonData::IsLimitedEnterCount(
      dungeon.GetDungeonDifficultyDailyMax(kWorld, 5, D::Hard)));
  int32_t ticket_cost = 0;
  EXPECT_EQ(dungeon.GetNormalSweepCount(kHeavenial, 1001, D::Normal, ticket_cost), 5);
  EXPECT_EQ(ticket_cost, 2);
  EXPECT_EQ(dungeon.GetNormalSweepCount(kHeavenial, 1001, D::Hard, ticket_cost),
            0);  // no entry at all
  EXPECT_EQ(dungeon.GetMaxDungeonIDN(kWorld, D::Hard), 10);
  EXPECT_EQ(dungeon.GetMaxDungeonIDN(ePORTAL_CONTENS::Arena, D::Normal), 0);
}

TEST_F(PlayerDungeonDataTest, BonusRecordsAreKeyedAndLogoutForgetsThem) {
  CS_WorldDungeonDifficultyAdditional radill;
  radill.dungeon_idn = 3;
  radill.dungeon_type = eWORLD_DUNGEON_TYPE::Radill;
  radill.bonus_point = 1;
  CS_WorldDungeonDifficultyAdditional heavenial;
  heavenial.dungeon_type = eWORLD_DUNGEON_TYPE::HeavenialHard;
  dungeon.UpdateAddionanl(std::vector<CS_WorldDungeonDifficultyAdditional>{radill, heavenial});
  // The same dungeon and type find the existing record, so this replaces it and the list stays at
  // two.
  radill.bonus_point = 2;
  dungeon.UpdateAddionanl(radill);
  EXPECT_EQ(dungeon.WorldDungeonAdditionalList().size(), 2u);
  dungeon.UpdateBonusData(3, D::VeryHard,
                          9);  // a world dungeon keys on itself, whatever the difficulty
  // Heavenial records are shared by difficulty, not kept per dungeon: points set through 1005 on
  // Hard are read back below through 1002 on Hard.
  dungeon.UpdateBonusData(1005, D::Hard, 7);
  dungeon.UpdateBonusData(1005, D::VeryHard, 8);  // no such record: nothing
  EXPECT_EQ(dungeon.GetAddtionnal(3, D::Normal)->bonus_point, 9);
  EXPECT_EQ(dungeon.GetAddtionnal(1002, D::Hard)->bonus_point, 7);
  EXPECT_EQ(dungeon.GetAddtionnal(1002, D::VeryHard), nullptr);

  dungeon.m_GMSupportTimeoutMin = 30;
  // Support was used this very moment, so none of the 30 minutes has passed. Logout clears both
  // the time and the timeout, which makes it available again.
  dungeon.m_LastGMSupportTime = TolvTime::REAL_TIME();
  EXPECT_FALSE(dungeon.IsGMSupportEnable(TolvTime::REAL_TIME()));
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_TRUE(dungeon.WorldDungeonAdditionalList().empty());
  EXPECT_TRUE(dungeon.IsGMSupportEnable(TolvTime::REAL_TIME()));
}

TEST_F(PlayerDungeonDataTest, RuneCompositionNeverLeavesADebt) {
  // An update without a list still creates the cache entry, and rune counts are stored only for a
  // cached dungeon.
  dungeon.UpdateWorldDungeonStage(2, std::nullopt);
  dungeon.UpdateRune(2, 1, 5);
  dungeon.UpdateRune(2, 2, 12);
  dungeon.UpdateRune(9, 1, 5);  // uncached: nothing
  G2C_RuneCompositionAck ack;
  ack.dungeon_idn = 2;
  // The whole amount is taken from each stage and not shared out between them: 5 - 10 stops at 0
  // and 12 - 10 leaves 2. Sharing would have left 7 on the second stage.
  ack.subtract_rune_count = 10;
  dungeon.Apply(ack);
  EXPECT_EQ(dungeon.GetStageRuneCount(2, 1), 0);
  EXPECT_EQ(dungeon.GetStageRuneCount(2, 2), 2);
  EXPECT_FALSE(dungeon.IsCachedDungeon(9));
}

TEST_F(PlayerDungeonDataTest, OneStageSweepChecks) {
  struct Case {
    const char* what;
    ePORTAL_CONTENS contents;
    int32_t dungeon;
    int32_t tickets;
    int32_t stars;
    int32_t left;
    bool multi;
    int32_t sweeps;
    const char* shown;  // the last thing shown, "" for nothing
  };
  // World sweeps take the smallest limit: 5 tickets, 3 plays left and a maximum of 5 give 3. When
  // several conditions fail, stars are reported before tickets and tickets before plays. A
  // heavenial sweep costs 2 tickets, so 4 plays need 8 and 6 are refused outright, not cut down to
  // 3 sweeps. A single heavenial sweep goes through even with no plays left.
  const Case cases[] = {
      {"world, multi", kWorld, 5, 5, 3, 3, true, 3, ""},
      {"world, single", kWorld, 5, 5, 3, 3, false, 1, ""},
      {"world, no plays left", kWorld, 5, 5, 3, 0, true, 0,
       "POPUP_WorldDungeonStage_NotEnoughPlayCount"},
      {"stars short before tickets", kWorld, 5, 0, 2, 3, true, 0,
       "POPUP_WorldDungeonStage_NotEnoughResultStar"},
      {"no tickets, no plays", kWorld, 5, 0, 3, 0, true, 0,
       "POPUP_WorldDungeonStage_NotEnoughSweepTicket"},
      {"heavenial needs 8 of 6 tickets", kHeavenial, 1001, 6, 3, 4, true, 0,
       "POPUP_WorldDungeonStage_NotEnoughSweepTicket"},
      {"heavenial, multi without plays", kHeavenial, 1001, 6, 3, 0, true, 0, ""},
      {"heavenial, single", kHeavenial, 1001, 6, 3, 0, false, 1, ""},
      {"no stage row", kWorld, 99, 5, 3, 3, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each row, so a popup from an earlier row cannot pass for this one's.
    ui->shown.clear();
    Tickets(c.tickets);
    EXPECT_EQ(
        dungeon.CheckSweepTicket(c.contents, c.dungeon, 2, D::Normal, c.stars, c.left, c.multi),
        c.sweeps);
    EXPECT_EQ(ui->shown.empty() ? "" : ui->shown.back(), c.shown);
  }

  Tickets(5);
  // The count is not lowered to the 2 sweeps that 5 SP would pay for; the request is refused and
  // the purchase popup opens.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, 5);  // 3 sweeps of stage 2 cost 6
  EXPECT_EQ(dungeon.CheckSweepTicket(kWorld, 5, 2, D::Normal, 3, 3, true), 0);
  EXPECT_EQ(ui->shown.back(), "POPUP_PurchaseSP");
  PlayerCardData::Instance().UpdateCardList({CS_CardDeckData{}}, {}, {}, {});
  // SP is raised again so that the empty deck is the one remaining reason to refuse.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, 100);
  EXPECT_EQ(dungeon.CheckSweepTicket(kWorld, 5, 2, D::Normal, 3, 3, true), 0);
  EXPECT_EQ(ui->shown.back(), "POPUP_WorldDungeonStage_NotExistCardInDeck");
}

TEST_F(PlayerDungeonDataTest, WholeDifficultySweepSharesTheTickets) {
  // Limited to 3 a day: full-star stages 1, 2, 4 with 0, 3 and 1 plays; stage 3 lacks stars.
  dungeon.UpdateWorldDungeonStage(5, std::vector<CS_WorldDungeonStageData>{
                                         Stage(1, D::Normal, 3, 0), Stage(2, D::Normal, 3, 3),
                                         Stage(3, D::Normal, 2, 0), Stage(4, D::Normal, 3, 1)});
  // Stage 4 has 3 - 1 = 2 plays left and is served first, taking 2 tickets. Stage 1 could use 3
  // but gets the 2 that remain. Stage 2 has no plays left and stage 3 is not at full stars, so
  // neither is listed.
  Tickets(4);
  int32_t sp = -1;
  auto sweeps = dungeon.CheckWholeSweepTicket(kWorld, 5, D::Normal, sp);
  ASSERT_TRUE(sweeps.has_value());
  ASSERT_EQ(sweeps->size(), 2u);
  EXPECT_EQ((*sweeps)[0].stage_idx, 4);
  EXPECT_EQ((*sweeps)[0].sweep_count, 2);
  EXPECT_EQ((*sweeps)[1].stage_idx, 1);
  EXPECT_EQ((*sweeps)[1].sweep_count, 2);
  EXPECT_EQ(sp, 2 * 4 + 2 * 1);

  // Unlimited (Hard): M = 5 per stage, 7 tickets, cache order.
  dungeon.UpdateWorldDungeonStage(
      6, std::vector<CS_WorldDungeonStageData>{Stage(3, D::Hard, 3), Stage(1, D::Hard, 3)});
  Tickets(7);
  sweeps = dungeon.CheckWholeSweepTicket(kWorld, 6, D::Hard, sp);
  ASSERT_TRUE(sweeps.has_value());
  ASSERT_EQ(sweeps->size(), 2u);
  EXPECT_EQ((*sweeps)[0].stage_idx, 3);
  EXPECT_EQ((*sweeps)[0].sweep_count, 5);
  EXPECT_EQ((*sweeps)[1].stage_idx, 1);
  EXPECT_EQ((*sweeps)[1].sweep_count, 2);

  ui->shown.clear();
  EXPECT_FALSE(
      dungeon.CheckWholeSweepTicket(kWorld, 8, D::Normal, sp).has_value());  // uncached: silent
  EXPECT_TRUE(ui->shown.empty());
  // Dungeon 5 is still cached from above, so this refusal comes from the deck and, unlike the
  // uncached one, is shown.
  PlayerCardData::Instance().UpdateCardList({CS_CardDeckData{}}, {}, {}, {});
  EXPECT_FALSE(dungeon.CheckWholeSweepTicket(kWorld, 5, D::Normal, sp).has_value());
  EXPECT_EQ(ui->shown.back(), "POPUP_WorldDungeonStage_NotExistCardInDeck");
}

TEST_F(PlayerDungeonDataTest, StageCostSumsTheStepsWithTheTotalFlag) {
  // A stage of three steps; the stage's own cost is its first row's.
  LoadTable<DungeonInfoManager>(
      R"(<Row IDN="50" ID="Steps" Stage="1" Step="1" UseSP="4" MobID_1="G"/>)"
      R"(<Row IDN="50" ID="Steps" Stage="1" Step="2" UseSP="7" MobID_1="G"/>)"
      R"(<Row IDN="50" ID="Steps" Stage="1" Step="3" UseSP="9" MobID_1="G"/>)");
  const DungeonStageInfo* stage = DungeonInfoManager::Instance().GetStageInfo(50, 1);
  ASSERT_NE(stage, nullptr);
  const DungeonStageInfo& row = *stage;
  // Without the flag the difficulty makes no difference and the first row's 4 is the cost.
  EXPECT_EQ(dungeon.GetUseSP(row, D::Hard), 4);
  G2C_CheckUpdateDataAck update;
  // The message starts as a copy of the current configuration, so the flag is the one change and
  // the other values, such as the highest dungeon, survive the update.
  update.world_dungeon_config = dungeon.DungeonConfig();
  update.world_dungeon_config->has_flags = eDungeonConfigHasFlag::UseTotalSP;
  dungeon.Apply(update);
  // With the flag, steps are summed up to the difficulty's own step: Hard is step 2 and costs 4 +
  // 7 = 11, VeryHard is step 3 and costs 4 + 7 + 9 = 20.
  EXPECT_EQ(dungeon.GetUseSP(row, D::Hard), 11);
  EXPECT_EQ(dungeon.GetUseSP(row, D::VeryHard), 20);
  EXPECT_EQ(dungeon.DungeonConfig()->max_dungeon_idn, 10);
}

TEST_F(PlayerDungeonDataTest, PortalRequestAndChoice) {
  std::vector<bool> forced;
  std::function<void(const void*)> answer;
  // Stands in for the network: it notes whether the list was forced, keeps the answer callback so
  // the test decides when the reply arrives, and returns true for sent. The packet is untyped, so
  // the cast relies on LoadPortal being the sole sender here.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    forced.push_back(static_cast<const C2G_DungeonPortalListGet*>(request.packet)->forced);
    answer = request.answer;
    return true;
  };
  ASSERT_TRUE(dungeon.LoadPortal());
  EXPECT_EQ(ui->locks, 1);
  G2C_DungeonPortalListGetAck ack;  // no list at all
  // The answer is applied to the data first and then handed to the waiting request, whose handler
  // unlocks the screen and opens the map.
  dungeon.Apply(ack);
  answer(&ack);
  EXPECT_EQ(ui->unlocks, 1);
  EXPECT_EQ(ui->shown.back(), "PAGE_WorldDungeonMap");
  ASSERT_TRUE(dungeon.LoadPortal());
  // The first request is forced because no portal list is held yet. An answer without a list still
  // counts as received, so the second is not.
  EXPECT_EQ(forced, (std::vector<bool>{true, false}));

  PlayerNetwork::Capture = [](const PlayerNetwork::Request&) { return false; };
  EXPECT_FALSE(dungeon.LoadPortal());
  EXPECT_EQ(ui->locks,
            ui->unlocks + 1);  // the second request is still out; the refused one unlocked

  dungeon.WorldDungeonLastCompleteIDN = 5;
  // The requirement is world dungeon 6 and 5 is the last cleared, so the locked popup opens in
  // place of the map.
  dungeon.OnDungeonPortalSelected(kHeavenial, 0, 1, D::Normal);
  EXPECT_EQ(ui->shown.back(), "POPUP_RaidPortal_Locked_Heavenial");
  dungeon.WorldDungeonLastCompleteIDN = 6;
  // Heavenial opens the map under 1000, not the 0 passed in. Each drop is recorded as dungeon,
  // stages and difficulty, so 1001/1,3/1 is stages 1 and 3 of 1001 on Hard.
  dungeon.OnDungeonPortalSelected(kHeavenial, 0, 2, D::Hard,
                                  {DungeonDropItemInfo(1001, {1, 3}, "n", "b", D::Hard),
                                   DungeonDropItemInfo(1004, {2}, "n", "b", D::Normal)});
  EXPECT_EQ(ui->shown.back(),
            "PAGE_WorldDungeonMap 1000 u8:2 eDUNGEON_DIFFICULTY(1) drops[1001/1,3/1 1004/2/0]");
  // A world dungeon keeps its own number, and with no drop list the record has no drops part.
  dungeon.OnDungeonPortalSelected(kWorld, 3, 4, D::Normal);
  EXPECT_EQ(ui->shown.back(), "PAGE_WorldDungeonMap 3 u8:4 eDUNGEON_DIFFICULTY(0)");
}

}  // namespace
