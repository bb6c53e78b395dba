/*
 * Builds battles through BattleData from hand-made start messages and reads the result back from
 * data.mBattle and the records beside it. The fixture supplies a few card designs, an item design
 * and the local player; the build tests fill in a message, call a setup method and check things
 * such as decks, card types, HP and seed. Refused builds are checked against the pointer of the
 * battle installed before. The start requests run in two halves, the request first and the
 * server's answer passed in by hand afterwards. The log hook and the time scale are global, so
 * they have to be restored.
 */
#include "battle/engine/BattleData.h"

#include <gtest/gtest.h>

#include "battle/engine/BattleSeed.h"
#include "battle/engine/BattleTestKit_test.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_ArenaBattleUser.h"
#include "net/messages/CS_PvPBattleUser.h"
#include "net/messages/CS_SoulTowerPlayData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/P_BattleClientConfig.h"
#include "net/messages/P_SoulTowerResumeData.h"
#include "net/messages/SC_RGCB_SYNC_CARD_DATA.h"
#include "net/messages/TowerRankingMessages.h"
#include "net/messages/_P_Duel2BattleStartData.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"

namespace {

using namespace battle_test;

// GoogleTest makes a new fixture for each test, so the tables, ports and battle of one test do not
// reach the next.
class BattleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A pointer, not a copy: designs added later, here or in a test body such as cards 120 and
    // 220, are still found by the builders.
    data.mContent = &kit.content;
    data.mBattleConfig = kit.config;
    data.mCardConfig = kit.card_config;
    // The local player's index; the raid test gives the same 7001 to the card that has to come out
    // as Self.
    data.mPorts.PlayerIdx = [] { return std::int64_t{7001}; };
    kit.AddCard(101);
    kit.AddCard(106);
    kit.AddCard(201);
    kit.AddCard(210);
    kit.AddSkill(1101, eSKILL_TARGET_TYPE::Friend,
                 {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::HealPercent, 30)}, 10);
    UseItemDesign potion;
    potion.idn = 301;
    potion.skill_idn = 1101;
    kit.content.Add(potion);
  }
  void TearDown() override {
    // Both values are process-wide and the time scale test changes them; left as they are, they
    // would carry over into whichever test runs next.
    engine::Time::set_timeScale(1);
    engine::RealTime::g_ignoreTimeScale = true;
  }

  static CS_CardData Own(std::int32_t idn) {
    CS_CardData c;
    // Assigning through the base reference fills only the CS_CardBaseData part; fields that
    // CS_CardData adds keep their defaults.
    static_cast<CS_CardBaseData&>(c) = Stats(idn, 1000, 100, 50, 10);
    return c;
  }
  static CS_MonsterCardData Monster(std::int32_t idn, std::int32_t step) {
    CS_MonsterCardData m;
    static_cast<CS_CardBaseData&>(m) = Stats(idn, 800, 90, 40, 10);
    m.stage_step = step;
    return m;
  }
  // A start that the builder accepts as it stands; the failure tests take it and spoil a single
  // part. The seed test varies start_ticks, which count 10,000,000 to the second.
  G2C_WorldDungeonStageStartAck DungeonAck(std::int64_t start_ticks = 638500000000000000) {
    G2C_WorldDungeonStageStartAck ack;
    ack.battle_mode = eBattleMode::WorldDungeon;
    ack.result = eWorldDungeonStageStartAckResult::Success;
    ack.dungeon_idn = 1;
    ack.stage_idx = 3;
    ack.difficulty = eDUNGEON_DIFFICULTY::VeryHard;
    ack.stage_start_time = KVL::DateTime(start_ticks);
    auto& d = ack.ack_data.emplace();
    d.step_max = 2;
    // Step 2 comes before step 1 and has two monsters, so a builder that kept list order or made a
    // deck per monster would show.
    d.monster_card_list = {Monster(201, 2), Monster(210, 2), Monster(201, 1)};
    CS_SupportCardData support;
    static_cast<CS_CardBaseData&>(support) = Stats(106, 1200, 80, 60, 10);
    support.support_type = eSUPPORTER_TYPE::GuildFriend;
    support.nickname = "Ally";
    d.support_card = support;
    return ack;
  }

  // Declared ahead of data because members are destroyed in reverse order: data points into
  // kit.content and has to go first.
  Kit kit;
  BattleData data;
};

TEST_F(BattleDataTest, TimeScaleFromTheServersList) {
  // Index n picks entry n - 1: 1 gives 1.5 and 2 gives 2. The entries 0 and -1 are replaced by 1
  // and 20 is cut to 8, each with a warning, while the index is still answered as asked. Indexes
  // past the end or below zero answer 0 at scale 1 without a warning.
  data.mBattleConfig.client_config.allow_battle_speed_list = std::vector<float>{1.5f, 2, 0, 20, -1};
  std::vector<std::string> warnings;
  // The hook is global and captures the local list by reference, which is why it is set back to
  // null at the end.
  KVL::Log::_LogWarning = [&](const std::string& s) { warnings.push_back(s); };
  struct Row {
    int index, answer;
    float scale;
    bool warned;
  };
  const Row rows[] = {{0, 0, 1, false}, {1, 1, 1.5f, false}, {2, 2, 2, false}, {3, 3, 1, true},
                      {4, 4, 8, true},  {5, 5, 1, true},     {6, 0, 1, false}, {-3, 0, 1, false}};
  for (const Row& r : rows) {
    warnings.clear();
    // Reset per row; otherwise a row that never touched the flag could pass on what the row before
    // it left.
    engine::RealTime::g_ignoreTimeScale = true;
    EXPECT_EQ(data.UpdateBattleTimeScale(r.index), r.answer) << r.index;
    EXPECT_EQ(engine::Time::timeScale(), r.scale) << r.index;
    EXPECT_EQ(!warnings.empty(), r.warned) << r.index;
    // Answer 0 means normal speed with the scale ignored; a chosen entry switches the ignoring
    // off, even where the scale ends up as 1.
    EXPECT_EQ(engine::RealTime::g_ignoreTimeScale, r.answer == 0) << r.index;
  }
  data.UpdateBattleTimeScale(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  KVL::Log::_LogWarning = nullptr;
}

TEST_F(BattleDataTest, WorldDungeonBuild) {
  G2C_WorldDungeonStageStartAck ack = DungeonAck();
  CS_RewardData required;
  required.reward_type = eREWARD_TYPE::UseItem;
  required.reward_value = 7001;
  required.reward_count = 1;
  ack.selected_require_item = required;
  // Of three bag positions one survives: 301 has a design, 0 marks an empty position and 999 has
  // no design.
  ASSERT_TRUE(data.SetupBattleWorldDungeon(ack, {Own(101)}, {{301, 2}, {0, 0}, {999, 1}}, 1));
  Battle& b = *data.mBattle;
  ASSERT_TRUE(b.DungeonRequireRewardItem) << "the start's chosen item is kept for the finish";
  EXPECT_EQ(b.DungeonRequireRewardItem->reward_value, 7001);
  ASSERT_EQ(b.mEnemyCardDeckList.size(), 2u);
  EXPECT_EQ(b.mEnemyCardDeckList[0]->Step, 1);  // steps in step order, whatever the list's order
  // In step 2 card 201 stays a plain monster and 210 becomes the boss, in the order the list gave
  // them within that step.
  EXPECT_EQ(b.mEnemyCardDeckList[1]->mCardList[1]->m_BattleCardType,
            eBATTLE_CARD_TYPE::MonsterBoss);
  EXPECT_EQ(b.mEnemyCardDeckList[1]->mCardList[0]->m_BattleCardType, eBATTLE_CARD_TYPE::Monster);
  ASSERT_EQ(b.mPlayerCardDeck_1->CardCount(), 2);
  EXPECT_EQ(b.mPlayerCardDeck_1->mCardList[1]->m_BattleCardType,
            eBATTLE_CARD_TYPE::SupportGuildFriend);
  EXPECT_EQ(data.LAST_DUNGEON_SUPPORT_TYPE, eSUPPORTER_TYPE::GuildFriend);
  ASSERT_EQ(b.mPlayerCardDeck_1->GetUseItemSkillCount(),
            1);  // empty and unknown bag positions are skipped
  EXPECT_EQ(b.mPlayerCardDeck_1->mUseItemSkillList[0]->mIndex, 50);
  EXPECT_EQ(b.DungeonStageStepMax, 2);
}

TEST_F(BattleDataTest, SeedsAreDerivedFromThePlay) {
  ASSERT_TRUE(data.SetupBattleWorldDungeon(DungeonAck(), {Own(101)}, {}, -1));
  const std::int64_t first = data.mBattle->Seed();
  ASSERT_TRUE(data.SetupBattleWorldDungeon(DungeonAck(), {Own(101)}, {}, -1));
  EXPECT_EQ(data.mBattle->Seed(), first);
  // The start time is read relative to the client's clock: a reading some milliseconds off is the
  // same play, the next second another one.
  for (const std::int64_t jitter : {-4'000'000, 1, 160'000, 4'999'999}) {
    // With 10,000,000 ticks to a second the offsets run from 0.4 seconds early to just under half
    // a second late. The early one shows that the time is rounded to the nearest second: cutting
    // it off would land in the second before.
    ASSERT_TRUE(
        data.SetupBattleWorldDungeon(DungeonAck(638500000000000000 + jitter), {Own(101)}, {}, -1));
    EXPECT_EQ(data.mBattle->Seed(), first) << jitter;
  }
  ASSERT_TRUE(data.SetupBattleWorldDungeon(DungeonAck(638500000010000000), {Own(101)}, {}, -1));
  EXPECT_NE(data.mBattle->Seed(), first);
  // Pins the known first output of SplitMix64 for state 0; a changed constant or shift would
  // quietly change the seeds built on it.
  EXPECT_EQ(BattleSeed::SplitMix64(0), 0xE220A8397B1DCDAFull);
  EXPECT_NE(BattleSeed::Mix(eBattleMode::Prolog, {}), BattleSeed::Mix(eBattleMode::Simulation, {}));
}

TEST_F(BattleDataTest, AFailedBuildKeepsTheBattle) {
  ASSERT_TRUE(data.SetupBattleWorldDungeon(DungeonAck(), {Own(101)}, {}, -1));
  // Kept only to compare addresses at the end: a refused build must leave this very object in
  // place.
  Battle* kept = data.mBattle.get();
  G2C_WorldDungeonStageStartAck failed = DungeonAck();
  failed.result = eWorldDungeonStageStartAckResult::StageLimitCount;
  G2C_WorldDungeonStageStartAck no_monsters = DungeonAck();
  no_monsters.ack_data->monster_card_list.clear();
  G2C_TrainingCenterBattleStartAck training;
  training.boss_card_data = Monster(210, 1);
  EXPECT_FALSE(data.SetupBattleWorldDungeon(failed, {Own(101)}, {}, -1));
  EXPECT_FALSE(data.SetupBattleWorldDungeon(no_monsters, {Own(101)}, {}, -1));
  EXPECT_FALSE(data.SetupBattleWorldDungeon(DungeonAck(), {}, {}, -1));
  EXPECT_FALSE(data.SetupBattleTrainingCenter({}, training, 4));  // an empty deck
  // Own cards are given in this call and the list after them is empty; the prolog call below lacks
  // its second side in the same way.
  EXPECT_FALSE(data.SetupBattleSoulTower({Own(101)}, {}, 3, 1, eCheckBattleTimeType::PlayTotal,
                                         eBattleFlags::None));
  EXPECT_FALSE(data.SetupBattleProlog("", "", "", {Stats(101, 1, 1, 1, 1)}, {}));
  EXPECT_EQ(data.mBattle.get(), kept);
}

// The training finish names the season the battle was started in, kept as the stage index.
TEST_F(BattleDataTest, ATrainingBattleKeepsTheSeasonItWasStartedIn) {
  G2C_TrainingCenterBattleStartAck ack;
  ack.result = eTrainingBattleStartResult::Success;
  ack.boss_card_data = Monster(210, 1);
  ack.max_turn = 10;
  ASSERT_TRUE(data.SetupBattleTrainingCenter({Own(101)}, ack, 4));
  EXPECT_EQ(data.mBattle->DungeonStageIdx, 4);
}

TEST_F(BattleDataTest, StageStartRequestAndAnswer) {
  std::vector<eWorldDungeonStageStartAckResult> answers;
  // No send port is set yet, so the callback runs inside this very call and no answer is waited
  // for.
  data.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 3, eDUNGEON_DIFFICULTY::VeryHard, 2,
                              std::nullopt, eREWARD_TYPE::None,
                              [&](auto r) { answers.push_back(r); });
  EXPECT_EQ(
      answers,
      std::vector{eWorldDungeonStageStartAckResult::BattleDataError});  // nothing to send it with

  std::optional<C2G_WorldDungeonStageStart> sent;
  std::vector<bool> locks;
  data.mPorts.SendWorldDungeonStageStart = [&](const C2G_WorldDungeonStageStart& m) {
    sent = m;
    return true;
  };
  data.mPorts.LockInput = [&](bool on) { locks.push_back(on); };
  answers.clear();
  data.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 3, eDUNGEON_DIFFICULTY::VeryHard, 2,
                              std::nullopt, eREWARD_TYPE::None,
                              [&](auto r) { answers.push_back(r); });
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->stage_idx, 3);
  EXPECT_EQ(sent->battle_deck_idx, 2);
  // The server says Success, but with no own cards the build fails, and the waiting caller hears
  // BattleDataError rather than the server's result.
  data.OnWorldDungeonStageStartAck(DungeonAck(), {}, {}, -1);  // no own card: the build fails
  EXPECT_EQ(answers, std::vector{eWorldDungeonStageStartAckResult::BattleDataError});
  // Input is locked by the request and released by the answer even though the build failed;
  // without the release the player would be stuck.
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST_F(BattleDataTest, ServerRunSidesTakeTheirRecordsBattleIndexes) {
  CS2C_ArenaEnterAck ack;
  // The own side has index 1 and the enemy 0, so code that took the own side for index 0 would
  // fail the checks below.
  ack.arena_self.battle_index = 1;
  ack.arena_self.user_nickname = "Me";
  CS_AttributeCardBaseData card;
  static_cast<CS_CardBaseData&>(card) = Stats(101, 1000, 100, 50, 10);
  card.attribute = eCARD_ATTRIBUTE_FLAG::NormalAttack;
  ack.arena_self.card_list = {card};
  CS_UseItemData potion;
  potion.useitem_idn = 301;
  potion.useitem_count = 3;
  ack.arena_self.item_list = std::vector<CS_UseItemData>{potion};
  ack.arena_enemy.emplace().battle_index = 0;
  ack.arena_enemy->card_list = {card, card};
  ack.command_waiting_timeout = 15;
  ASSERT_TRUE(data.SetupBattleArena(ack));
  Battle& b = *data.mBattle;
  EXPECT_TRUE(b.WithServerSide());
  EXPECT_EQ(b.MyBattleIndex(), 1);
  EXPECT_EQ(b.EnemyBattleIndex(), 0);
  // Battle index 0 is the enemy here, so card 1 of that side is looked up in mPlayerCardDeck_2.
  EXPECT_EQ(b.FindCard(0, 1), b.mPlayerCardDeck_2->mCardList[1].get());
  EXPECT_EQ(b.mPlayerCardDeck_1->mCardList[0]->mAttribute, eCARD_ATTRIBUTE_FLAG::NormalAttack);
  EXPECT_EQ(b.mPlayerCardDeck_1->GetUseItemSkill(50)->mCount, 3);
  EXPECT_EQ(data.ArenaCommandWaitingTimout, 15);
  ASSERT_TRUE(data.ArenaUserSelf && data.ArenaUserEnemy);  // the result popups name both sides
  EXPECT_EQ(data.ArenaUserSelf->user_nickname, "Me");
  EXPECT_EQ(data.ArenaUserEnemy->battle_index, 0);
  ack.arena_enemy->battle_index = 1;  // both sides the same: refused
  Battle* kept = data.mBattle.get();
  // The ack passed a moment ago with indexes 1 and 0; only the clash is new.
  EXPECT_FALSE(data.SetupBattleArena(ack));
  EXPECT_EQ(data.mBattle.get(), kept);
}

TEST_F(BattleDataTest, SoulTowerResumeAndSoulTower2) {
  P_SoulTowerResumeData resume;
  resume.soultower_key = 55;
  // Floor 4 is cleared, so the battle opens at 4 + 1 = 5, the step the monster is given too.
  resume.last_clear_floor = 4;
  resume.monster_card_list = std::vector<CS_MonsterCardData>{Monster(201, 5)};
  resume.play_data.emplace().max_floor = 20;
  CS_CardBattleSyncClient kept;
  kept.card_idn = 101;
  // Own(101) would come in with 1000 HP; the saved 321 has to win over it.
  kept.hp = 321;
  kept.hp_max = 1000;
  resume.card_stat_sync_list = std::vector<CS_CardBattleSyncClient>{kept};
  resume.clear_time_seconds = 42;
  resume.total_gold_count = 900;
  resume.total_sweepticket_count = 3;
  ASSERT_TRUE(data.SetupResumeBattleSoulTower(resume, {Own(101)}));
  EXPECT_EQ(data.SoultowerResumeTotalGold, 900);
  EXPECT_EQ(data.SoultowerResumeTotalSweepTicket, 3);
  Battle& tower = *data.mBattle;
  EXPECT_EQ(tower.StartSoulTowerStage, 5);
  EXPECT_TRUE(tower.HasResumeData);
  EXPECT_EQ(tower.mPlayerCardDeck_2->Step, 5);
  EXPECT_EQ(tower.mPlayerCardDeck_1->mCardList[0]->HP(), 321);
  EXPECT_EQ(tower.Time_PlayTotal(), 42);
  // The resume's states and totals go with its battle.
  data.Clear();
  EXPECT_TRUE(data.SoultowerResumeCardStateSyncList.empty());
  EXPECT_EQ(data.SoultowerResumeTotalGold, 0);
  EXPECT_EQ(data.SoultowerResumeTotalSweepTicket, 0);

  CS_SupportCardData helper;
  static_cast<CS_CardBaseData&>(helper) = Stats(106, 1200, 80, 60, 10);
  helper.support_type = eSUPPORTER_TYPE::Mercenary;
  // The leading 7 becomes the enemy deck's step, although the monster itself says step 1.
  ASSERT_TRUE(data.SetupBattleSoulTower2(
      7, {Own(101)}, eBattleFlags::None, {Monster(201, 1)}, {helper},
      {CS_DeckBuffFuctionData::Make(eFUNCTION_TYPE::RatioAttackPower, 50)}));
  CardDeck& own = *data.mBattle->mPlayerCardDeck_1;
  EXPECT_EQ(own.mCardList[0]->AttackPower(), 150);  // the defeat buff is the own cards' only
  EXPECT_EQ(own.mCardList[1]->m_BattleCardType, eBATTLE_CARD_TYPE::SupportMercenary);
  EXPECT_EQ(own.mCardList[1]->AttackPower(), 80);
  EXPECT_EQ(data.mBattle->mPlayerCardDeck_2->Step, 7);
}

TEST_F(BattleDataTest, NetworkPlayerStates) {
  data.SetInNetworkPlayerState(5, eNetworkBattlePlayerState::Online);
  data.SetInNetworkPlayerState(6, eNetworkBattlePlayerState::Online);
  // The second state for player 5 replaces the first in its place: two entries remain and the
  // entry for 5 is still at position 0.
  data.SetInNetworkPlayerState(5, eNetworkBattlePlayerState::AppPause);
  ASSERT_EQ(data.mInNetworkBattlePlayerList.size(), 2u);
  EXPECT_EQ(data.mInNetworkBattlePlayerList[0].current_state, eNetworkBattlePlayerState::AppPause);
}

// ---- raids and the event dungeon

CS_RaidPlayerCardData RaidCard(std::int32_t idn, std::int64_t player, std::uint8_t order) {
  CS_RaidPlayerCardData c;
  static_cast<CS_CardBaseData&>(c) = Stats(idn, 1000, 100, 50, 10);
  c.player_idx = player;
  // Sets the place in the own deck; the order in which the cards are passed in does not count.
  c.card_battle_idx = order;
  return c;
}

CS_RaidMonsterCardData RaidMonster(std::int32_t idn, std::int32_t step) {
  CS_RaidMonsterCardData m;
  static_cast<CS_CardBaseData&>(m) = Stats(idn, 800, 90, 40, 10);
  m.stage_step = step;
  return m;
}

TEST_F(BattleDataTest, TheDeckBuffsAPlayerBringsAreItsKeyCardsLeaderBuffs) {
  CardDesign key;
  key.idn = 120;
  key.id = "Card120";
  // The None slot sits between two filled ones, so the second result also shows that collecting
  // goes on past an empty slot.
  key.leader_buffs = {{eFUNCTION_TYPE::RatioAttackPower, 5},
                      {eFUNCTION_TYPE::None, 9},
                      {eFUNCTION_TYPE::AddMaxHP, 12}};
  kit.content.Add(key);
  const std::vector<CS_DeckBuffFuctionData> buffs = data.CollectDeckBuff(120);
  ASSERT_EQ(buffs.size(), 2u) << "an empty slot brings nothing";
  EXPECT_EQ(buffs[0].func_type, eFUNCTION_TYPE::RatioAttackPower);
  EXPECT_FLOAT_EQ(buffs[0].func_value, 5.0f)
      << "as the table writes it: the battle scales percent values";
  EXPECT_EQ(buffs[1].func_type, eFUNCTION_TYPE::AddMaxHP);
  EXPECT_TRUE(data.CollectDeckBuff(0).empty()) << "no key card";
  EXPECT_TRUE(data.CollectDeckBuff(999).empty()) << "a card the tables lack";
}

TEST_F(BattleDataTest, ARaidRoomPutsEveryPlayersCardInOneDeckInBattleOrder) {
  P_RaidRoomEnterData room;
  room.raid_key = 900;
  room.raid_idn = 12;
  // Battle order 2, 0, 1 has to come out as 101, 201, 106. Player 7001 is the local one, 7002
  // another player, and -1 stands for a card without a player, which becomes a RaidSupporter.
  std::vector<CS_RaidPlayerCardData> players = {RaidCard(106, 7002, 2), RaidCard(101, 7001, 0),
                                                RaidCard(201, -1, 1)};
  // Only card 106 brings a buff: its attack goes from 100 to 150, while the local player's card
  // stays at 100.
  players[0].deck_buff_list = std::vector<CS_DeckBuffFuctionData>{
      CS_DeckBuffFuctionData::Make(eFUNCTION_TYPE::RatioAttackPower, 50)};
  CS_BattleContinueCostData cost;
  cost.continue_count = 1;
  ASSERT_TRUE(data.SetupBattleRaid(room, 300, 20, eBattleFlags::None,
                                   {RaidMonster(210, 2), RaidMonster(201, 1), RaidMonster(201, 2)},
                                   players, {cost}));
  Battle& b = *data.mBattle;
  EXPECT_EQ(b.mBattleMode, eBattleMode::Raid);
  const auto& own = b.mPlayerCardDeck_1->mCardList;
  ASSERT_EQ(own.size(), 3u);
  const std::pair<std::int32_t, eBATTLE_CARD_TYPE> expected[] = {
      {101, eBATTLE_CARD_TYPE::Self},
      {201, eBATTLE_CARD_TYPE::RaidSupporter},
      {106, eBATTLE_CARD_TYPE::RaidFriend}};
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(own[i]->m_CardData.card_idn, expected[i].first) << i;
    EXPECT_EQ(own[i]->m_BattleCardType, expected[i].second) << i;
  }
  EXPECT_EQ(own[2]->AttackPower(), 150);  // a player's deck buff is that player's cards' only
  EXPECT_EQ(own[0]->AttackPower(), 100);
  ASSERT_EQ(b.mEnemyCardDeckList.size(), 2u);
  // The boss is listed first within step 2 here and the 201 beside it stays plain, as does the 201
  // of step 1.
  EXPECT_EQ(b.mEnemyCardDeckList[1]->mCardList[0]->m_BattleCardType, eBATTLE_CARD_TYPE::RaidBoss);
  EXPECT_EQ(b.mEnemyCardDeckList[1]->mCardList[1]->m_BattleCardType, eBATTLE_CARD_TYPE::Monster);
  EXPECT_EQ(b.mEnemyCardDeckList[0]->mCardList[0]->m_BattleCardType, eBATTLE_CARD_TYPE::Monster);
  EXPECT_TRUE(b.IsContinueAvailable());
  EXPECT_EQ(b.Timeout_PlayTotal, 300);
  EXPECT_EQ(data.RaidKey, 900);
  EXPECT_EQ(data.RaidCommandTimeout, 20);
  EXPECT_EQ(data.RaidPlayerCardList.size(), 3u);
  ASSERT_TRUE(data.RaidRoomData);

  Battle* kept = data.mBattle.get();
  EXPECT_FALSE(data.SetupBattleRaid(room, 300, 20, eBattleFlags::None, {RaidMonster(201, 1)}, {}));
  EXPECT_FALSE(data.SetupBattleRaid(room, 300, 20, eBattleFlags::None, {}, players));
  EXPECT_EQ(data.mBattle.get(), kept);
}

TEST_F(BattleDataTest, GuildBoss2StartsTheBossAtTheGuildsHpWithTheServersSeed) {
  CS_GuildSupportCardData support;
  static_cast<CS_CardBaseData&>(support) = Stats(106, 1200, 80, 60, 10);
  support.account_idx = 8100;
  // Of the last three numbers 2500 is the boss's current HP, 9000 its maximum and 4242 the seed,
  // which is used as given instead of being mixed from the play.
  ASSERT_TRUE(data.SetupBattleStackDamageRaid(31, 4, 77, {Own(101)}, 180, eBattleFlags::None,
                                              {RaidMonster(210, 1), RaidMonster(201, 1)}, support,
                                              2500, 9000, 4242));
  Battle& b = *data.mBattle;
  EXPECT_EQ(b.mBattleMode, eBattleMode::GuildRaidBoss2);
  EXPECT_EQ(b.Seed(), 4242);
  EXPECT_EQ(b.mBattleKey, 77);
  ASSERT_EQ(b.mPlayerCardDeck_1->CardCount(), 2);
  EXPECT_EQ(b.mPlayerCardDeck_1->mCardList[1]->m_BattleCardType,
            eBATTLE_CARD_TYPE::SupportGuildFriend);
  const Card& boss = *b.mPlayerCardDeck_2->mCardList[0];
  EXPECT_EQ(boss.m_BattleCardType, eBATTLE_CARD_TYPE::RaidBoss);
  EXPECT_EQ(boss.HP(), 2500);
  EXPECT_EQ(boss.HPMax(), 9000);
  // The guild's HP applies to the boss alone: the second monster starts with the 800 of its own
  // stats.
  EXPECT_EQ(b.mPlayerCardDeck_2->mCardList[1]->HP(), 800);

  Battle* kept = data.mBattle.get();
  EXPECT_FALSE(data.SetupBattleStackDamageRaid(31, 4, 77, {}, 180, eBattleFlags::None,
                                               {RaidMonster(210, 1)}, std::nullopt, 2500, 9000,
                                               4242));
  EXPECT_EQ(data.mBattle.get(), kept);
}

TEST_F(BattleDataTest, TheCrackBossTakesTheSyncedMonstersOfItsPhase) {
  kit.AddSkill(
      1201, eSKILL_TARGET_TYPE::Enemy,
      {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 200, eSKILL_TARGET_TYPE::Enemy)});
  kit.AddSkill(
      1202, eSKILL_TARGET_TYPE::Enemy,
      {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 300, eSKILL_TARGET_TYPE::Enemy)});
  kit.AddCard(220, {1201, 1202});
  _P_RaidGuildCrackBossBattleInfoData info;
  info.random_seed = 99;
  info.play_timeout_seconds = 120;
  SC_RGCB_SYNC_BATTLE_DATA sync;
  sync.phase = 3;
  sync.curr_battle_player_count = 4;
  // Gives each synced card hp_max 9000, unlike the 800 in the stage list, so the checks can tell
  // which source was used.
  const auto synced = [](std::uint8_t idx, std::int32_t card, std::int32_t hp,
                         eRGCB_SYNC_FLAG flags) {
    SC_RGCB_SYNC_CARD_DATA c;
    c.idx = idx;
    c.card_idn = card;
    c.hp = hp;
    c.hp_max = 9000;
    c.flags = flags;
    return c;
  };
  // Monster 1 is synced as another card: it stays out.
  sync.card_list = std::vector<SC_RGCB_SYNC_CARD_DATA>{
      synced(0, 220, 4000, eRGCB_SYNC_FLAG::IsBoss), synced(1, 999, 10, eRGCB_SYNC_FLAG::None),
      synced(2, 201, 300, eRGCB_SYNC_FLAG::None)};
  // The idx of a synced card is its position in this list. Idx 0 and 2 match 220 and 201; idx 1
  // names 999 where the list has 210, so that monster is dropped.
  const std::vector<CS_RaidMonsterCardData> stage = {RaidMonster(220, 1), RaidMonster(210, 1),
                                                     RaidMonster(201, 1)};
  CS_SupportCardData helper;
  static_cast<CS_CardBaseData&>(helper) = Stats(106, 1200, 80, 60, 10);
  helper.support_type = eSUPPORTER_TYPE::Friend;
  ASSERT_TRUE(
      data.SetupBattleRaidGuildCrackBoss(500, 41, {Own(101)}, {helper}, info, sync, {1201}, stage));
  Battle& b = *data.mBattle;
  EXPECT_EQ(b.mBattleMode, eBattleMode::RaidGuildCrackBoss);
  EXPECT_EQ(b.Seed(), 99);
  // The phase of the sync sets both the stage index and the deck's step; the stage_step 1 of the
  // monsters is not used for it.
  EXPECT_EQ(b.DungeonStageIdx, 3);
  EXPECT_EQ(b.mPlayerCardDeck_2->Step, 3);
  EXPECT_EQ(b.mPlayerCardDeck_1->mCardList[1]->m_BattleCardType, eBATTLE_CARD_TYPE::SupportFriend);
  const auto& enemy = b.mPlayerCardDeck_2->mCardList;
  ASSERT_EQ(enemy.size(), 2u);
  EXPECT_EQ(enemy[0]->m_BattleCardType, eBATTLE_CARD_TYPE::RaidBoss);
  EXPECT_TRUE(enemy[0]->IsRGCBCard());
  EXPECT_EQ(enemy[0]->HP(), 4000);
  EXPECT_EQ(enemy[0]->HPMax(), 9000);
  ASSERT_EQ(enemy[0]->mActiveSkillList.size(), 1u);  // the ignored skill is gone
  EXPECT_EQ(enemy[0]->mActiveSkillList[0]->Idn(), 1202);
  // The monster synced as idx 2 sits at deck position 1, because the dropped one leaves no gap.
  EXPECT_EQ(enemy[1]->m_BattleCardType, eBATTLE_CARD_TYPE::Monster);
  EXPECT_EQ(enemy[1]->HP(), 300);
  EXPECT_EQ(data.GuildCrackBossPlayerCount, 4);
  EXPECT_EQ(data.RaidKey, 500);

  Battle* kept = data.mBattle.get();
  SC_RGCB_SYNC_BATTLE_DATA no_cards;
  EXPECT_FALSE(
      data.SetupBattleRaidGuildCrackBoss(500, 41, {Own(101)}, {}, info, no_cards, {}, stage));
  EXPECT_FALSE(data.SetupBattleRaidGuildCrackBoss(500, 41, {}, {}, info, sync, {}, stage));
  EXPECT_FALSE(data.SetupBattleRaidGuildCrackBoss(500, 41, {Own(101)}, {}, info, sync, {}, {}));
  EXPECT_EQ(data.mBattle.get(), kept);
}

// Fills in the start data and the support card whatever the result, so what a failing case does
// follows from the result code alone. The monsters come as step 2, then step 1.
G2C_EventDungeonBattleStartAck EventAck(eEventDungeonStartResult result) {
  G2C_EventDungeonBattleStartAck ack;
  ack.result = result;
  ack.dungoen_idn = 61;
  auto& start = ack.start_data.emplace();
  start.bg_image = "bg";
  CS_MonsterCardData m;
  static_cast<CS_CardBaseData&>(m) = Stats(201, 800, 90, 40, 10);
  m.stage_step = 2;
  start.monster_list = {m};
  m.stage_step = 1;
  start.monster_list.push_back(m);
  CS_SupportCardData support;
  static_cast<CS_CardBaseData&>(support) = Stats(106, 1200, 80, 60, 10);
  support.support_type = eSUPPORTER_TYPE::Friend;
  ack.support_card = support;
  return ack;
}

TEST_F(BattleDataTest, TheEventDungeonStartAnswersItsCallerOrLeavesForTheEventPage) {
  // The fake ports that report here share this one list, so it records the order between them and
  // not just that each was called.
  std::vector<std::string> seen;
  std::optional<C2G_EventDungeonBattleStart> sent;
  data.mPorts.LockInput = [&](bool on) { seen.push_back(on ? "lock" : "unlock"); };
  data.mPorts.DisableEventNotices = [&] { seen.push_back("notices off"); };
  data.mPorts.ShowToast = [&](const std::string& key) { seen.push_back(key); };
  data.mPorts.LoadPage = [&](const std::string& page, eEventDungeonStartResult r) {
    seen.push_back(page + " " + std::to_string(static_cast<int>(r)));
  };
  data.mPorts.ClearEventDungeon = [&] { seen.push_back("cleared"); };
  data.mPorts.OwnCards = [](const std::vector<std::int32_t>& idns) {
    std::vector<CS_CardData> cards;
    for (std::int32_t idn : idns) cards.push_back(Own(idn));
    return cards;
  };
  data.mPorts.SendEventDungeonBattleStart = [&](const C2G_EventDungeonBattleStart& request) {
    sent = request;
    return true;
  };
  struct Case {
    eEventDungeonStartResult result;
    std::vector<std::string> after;  // what follows the lock
    // An empty list here means that the callback is never run, which differs from being run with
    // false.
    std::vector<bool> called;
  };
  // Three outcomes: success answers true; a supporter or friend not found shows a toast and
  // answers false; the other failures clear the event dungeon and load its page, and the caller
  // gets no answer. The number after the page name is the result's enum value.
  const Case cases[] = {
      {eEventDungeonStartResult::Success, {"unlock"}, {true}},
      {eEventDungeonStartResult::SupportNotFound,
       {"unlock", "PAGE_Support_SupportNotFound"},
       {false}},
      {eEventDungeonStartResult::FriendNotFound,
       {"unlock", "PAGE_Support_FriendNotFound"},
       {false}},
      {eEventDungeonStartResult::TimeNotAvailable,
       {"unlock", "cleared", "PAGE_EventDungeon 1"},
       {}},
      {eEventDungeonStartResult::GameItemNotEnough,
       {"unlock", "cleared", "PAGE_EventDungeon 4"},
       {}},
  };
  for (const Case& c : cases) {
    seen.clear();
    std::vector<bool> called;
    data.EventDungeonStageStart(61, {101}, std::nullopt, [&](bool ok) { called.push_back(ok); });
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->dungeon_idn, 61);
    EXPECT_FALSE(sent->is_sweep);
    EXPECT_EQ(sent->sweep_count, 1);
    EXPECT_EQ(sent->selected_card_idn_list, std::vector<std::int32_t>{101});
    data.OnEventDungeonBattleStartAck(EventAck(c.result));
    std::vector<std::string> expected = {"notices off", "lock"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(seen, expected) << ToName(c.result);
    EXPECT_EQ(called, c.called) << ToName(c.result);
  }

  data.EventDungeonStageStart(61, {101}, std::nullopt, nullptr);
  data.OnEventDungeonBattleStartAck(EventAck(eEventDungeonStartResult::Success));
  Battle& b = *data.mBattle;
  EXPECT_EQ(b.mBattleMode, eBattleMode::EventDungeon);
  EXPECT_EQ(b.DungeonIDN, 61);
  EXPECT_EQ(b.CustomBackgroundImage, "bg");
  ASSERT_EQ(b.mEnemyCardDeckList.size(), 2u);
  EXPECT_EQ(b.mEnemyCardDeckList[0]->Step, 1);
  EXPECT_EQ(b.mPlayerCardDeck_1->mCardList[1]->m_BattleCardType, eBATTLE_CARD_TYPE::SupportFriend);
  EXPECT_EQ(data.LAST_DUNGEON_SUPPORT_TYPE, eSUPPORTER_TYPE::Friend);

  // A start that cannot be built, or not sent, answers false and unlocks.
  Battle* kept = data.mBattle.get();
  std::vector<bool> called;
  // The port now returns no cards, so even a Success answer cannot be built and the caller gets
  // false.
  data.mPorts.OwnCards = [](const std::vector<std::int32_t>&) {
    return std::vector<CS_CardData>{};
  };
  data.EventDungeonStageStart(61, {101}, std::nullopt, [&](bool ok) { called.push_back(ok); });
  data.OnEventDungeonBattleStartAck(EventAck(eEventDungeonStartResult::Success));
  // Returning false stands for a send that failed; no ack follows, so the request itself has to
  // answer and unlock.
  data.mPorts.SendEventDungeonBattleStart = [](const C2G_EventDungeonBattleStart&) {
    return false;
  };
  seen.clear();
  data.EventDungeonStageStart(61, {101}, std::nullopt, [&](bool ok) { called.push_back(ok); });
  EXPECT_EQ(called, (std::vector<bool>{false, false}));
  EXPECT_EQ(seen, (std::vector<std::string>{"notices off", "lock", "unlock"}));
  EXPECT_EQ(data.mBattle.get(), kept);
}

}  // namespace

namespace {

// The duels keep what their results report: the opponent and ranking, the round and deck group,
// a resume's states; a round's cards carry their runtime HP to the opening. A side without cards
// builds nothing and leaves the records as they were.
TEST_F(BattleDataTest, TheDuelsKeepWhatTheirResultsReport) {
  CS_DuelUser rival;
  rival.duel_user_idx = 91;
  rival.user_nickname = "Rival";
  CS_AttributeCardBaseData card;
  static_cast<CS_CardBaseData&>(card) = Stats(201, 900, 100, 50, 10);
  // The opponent has no cards yet, so the build returns before DuelUser is assigned.
  EXPECT_FALSE(data.SetupBattleDuel("bg", "board", "fx", {Own(101)}, rival, 14, eBattleFlags{}));
  EXPECT_FALSE(data.DuelUser);
  rival.card_list = {card, card};
  ASSERT_TRUE(data.SetupBattleDuel("bg", "board", "fx", {Own(101)}, rival, 14, eBattleFlags{}));
  EXPECT_EQ(data.mBattle->mBattleMode, eBattleMode::Duel);
  EXPECT_FALSE(data.mBattle->WithServerSide());
  EXPECT_EQ(data.mBattle->mPlayerCardDeck_2->CardCount(), 2);
  EXPECT_EQ(data.mBattle->mPlayerCardDeck_2->mVSNickName, "Rival");
  ASSERT_TRUE(data.DuelUser);
  EXPECT_EQ(data.DuelUser->duel_user_idx, 91);
  EXPECT_EQ(data.DuelRanking, 14);

  _P_Duel2BattleStartData start;
  start.round_idx = 6;
  start.deck_group_idx = 2;
  CS_Duel2BattleCardData mine;
  static_cast<CS_CardBaseData&>(mine) = Stats(101, 1000, 100, 50, 10);
  // The card's stats say 1000 HP; 300 is what it has left from earlier rounds.
  mine.runtime_card_data.runtime_card_hp = 300;
  start.mine_card_list = {mine};
  EXPECT_FALSE(data.SetupBattleDuel2(start, nullptr, nullptr));  // no enemy
  // The round index is stored only after both decks are built, so 6 has not arrived yet.
  EXPECT_EQ(data.Duel2RoundIdx, 0);
  start.enemy_card_list = {mine, mine};
  CS_CardBattleSyncClient kept;
  kept.card_idn = 101;
  // The resume says 120 and the runtime data 300; setup only stores the resumed states, so the 300
  // shows up below.
  kept.hp = 120;
  const std::vector<CS_CardBattleSyncClient> resumed{kept};
  ASSERT_TRUE(data.SetupBattleDuel2(start, &resumed, nullptr));
  EXPECT_EQ(data.Duel2RoundIdx, 6);
  EXPECT_EQ(data.EnterDeckGroupIdx, 2);
  EXPECT_TRUE(data.mBattle->HasResumeData);
  EXPECT_EQ(data.Duel2ResumeMineSyncData, resumed);
  EXPECT_TRUE(data.Duel2ResumeEnemySyncData.empty());
  CardDeck& own = *data.mBattle->mPlayerCardDeck_1;
  ASSERT_EQ(own.mDuel2RuntimeData.size(), 1u);
  // Setup only collects the runtime data; the HP reach the cards with this call, which puts 300 in
  // place of the 1000 from the stats.
  own.DoDuel2SyncRuntimeData();
  EXPECT_EQ(own.mCardList[0]->HP(), 300);
  ASSERT_TRUE(data.SetupBattleDuel2(start, nullptr, nullptr));
  EXPECT_FALSE(data.mBattle->HasResumeData);
  EXPECT_TRUE(data.Duel2ResumeMineSyncData.empty()) << "no states of an earlier resume";
  // A card that has not fought yet in the run (-1 in both) starts whole.
  start.mine_card_list[0].runtime_card_data.runtime_card_hp = -1;
  start.mine_card_list[0].runtime_card_data.runtime_card_max_hp = -1;
  ASSERT_TRUE(data.SetupBattleDuel2(start, nullptr, nullptr));
  CardDeck& fresh = *data.mBattle->mPlayerCardDeck_1;
  // Read before the sync, so the comparison shows that the sync leaves HP at the full value; the
  // check for more than 0 rules out a match of two zeros.
  const auto whole = fresh.mCardList[0]->HPMax();
  fresh.DoDuel2SyncRuntimeData();
  EXPECT_EQ(fresh.mCardList[0]->HP(), whole);
  EXPECT_GT(whole, 0);
}

}  // namespace
