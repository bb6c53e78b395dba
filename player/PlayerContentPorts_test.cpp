// The content-progress models' table, popup and battle ports, as start-up installs them: answers
// from the loaded design tables and battles built by BattleData from the player's own models.
#include "player/PlayerContentPorts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "data/CardInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerBattlePort.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCardTablePort.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidTablePort.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

CS_CardData OwnCard(int32_t idn) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = 1;
  card.max_hp = 1000;
  card.attack_power = 100;
  card.defense_power = 50;
  card.active_time = 10;
  return card;
}

struct Toasts : PlayerUiPort {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
  void LoadPage(std::string_view page, const std::vector<std::string>& parameters) override {
    shown.push_back(std::string(page) + (parameters.empty() ? "" : " " + parameters.front()));
  }
};

class PlayerContentPortsTest : public ::testing::Test {
 protected:
  PlayerContentPortsTest() {
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Card", R"(<Row IDN="31" ID="Golem" Grade="4" Race="Dragon"/><Row IDN="101" ID="Hero" Grade="5"/>)"));
    RaidInfoManager::ClearInstance();
    RaidInfoManager::Instance().UseXMLReader = true;
    RaidInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Raid", R"(<Row IDN="6" ID="Crack" ContentType="GuildCrackBoss" StageGroup="1" Stage="2" Step="1" MobID_1="Golem"/>)"));
    auto toasts = std::make_unique<Toasts>();
    ui = toasts.get();
    PlayerUiPort::Install(std::move(toasts));
    PlayerContentPorts::Install();
    SkillSpec attack;
    attack.idn = BattleContent::kNormalAttackIdn;
    attack.type = eSKILL_TYPE::Active;
    attack.target = eSKILL_TARGET_TYPE::Enemy;
    content.Add(attack);
    for (int32_t idn : {31, 101, 102}) {
      CardSpec card;
      card.idn = idn;
      content.Add(card);
    }
    battle.mContent = &content;
    CS_CardDeckData deck;
    deck.deck_idx = 2;
    deck.card_idn_1 = 101;
    deck.card_idn_2 = 0;
    deck.card_idn_3 = 102;
    PlayerCardData::Instance().UpdateCardList({deck}, {OwnCard(101), OwnCard(102)}, {}, {});
  }
  ~PlayerContentPortsTest() override {
    PlayerNetwork::Capture = nullptr;
    battle.Clear();
    battle.mContent = nullptr;
    DeckBuilder::g_CalcCardAbility = nullptr;
    PlayerContentPorts::Reset();
    PlayerUiPort::Reset();
    RaidInfoManager::ClearInstance();
    CardInfoManager::ClearInstance();
  }

  PlayerTestKit kit;
  ContentCatalogue content;
  BattleData& battle = BattleData::Instance();
  Toasts* ui = nullptr;
};

TEST_F(PlayerContentPortsTest, TheCardAndRaidQuestionsReadTheLoadedTables) {
  const auto golem = PlayerCardTablePort::Get().GetCardInfo(31);
  ASSERT_TRUE(golem);
  EXPECT_EQ(golem->Grade, 4);
  EXPECT_EQ(golem->RaceType, static_cast<int32_t>(eCARD_RACE_TYPE::Dragon));
  EXPECT_FALSE(PlayerCardTablePort::Get().GetCardInfo(99));
  EXPECT_NE(PlayerCardTablePort::Get().ColoredCardName(31).find("Golem"), std::string::npos);

  const auto raid = PlayerRaidTablePort::Get().FindRaid(6);
  ASSERT_TRUE(raid);
  EXPECT_EQ(raid->ID, "Crack");
  EXPECT_EQ(raid->ContentType, eRAID_CONTENT_TYPE::GuildCrackBoss);
  EXPECT_FALSE(PlayerRaidTablePort::Get().FindRaid(7));
  const KVL::DateTime base(2026, 3, 2, 0, 0, 0);
  EXPECT_EQ(PlayerRaidTablePort::Get().GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE::Daily, base,
                                                                base.AddDays(2), 1),
            3);
  EXPECT_FALSE(PlayerRaidTablePort::Get().GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE::Daily, base, base, 7));

  PlayerContentPorts::Reset();
  EXPECT_FALSE(PlayerCardTablePort::Get().GetCardInfo(31));
  EXPECT_FALSE(PlayerRaidTablePort::Get().FindRaid(6));
}

TEST_F(PlayerContentPortsTest, TheModelsBattlesAreBuiltFromTheirDeckAndTheTablesStage) {
  PlayerBattlePort& port = PlayerBattlePort::Get();
  CS_RaidMonsterCardData boss;
  boss.card_idn = 31;
  boss.max_hp = 5000;
  boss.attack_power = 10;
  boss.defense_power = 10;
  boss.active_time = 10;
  boss.stage_step = 1;
  ASSERT_TRUE(port.SetupBattleStackDamageRaid(6, 2, 70, 2, 60, eBattleFlags::None,
                                              std::vector<CS_RaidMonsterCardData>{boss}, std::nullopt, std::nullopt, 1200,
                                              5000, 555));
  ASSERT_TRUE(battle.mBattle);
  EXPECT_EQ(battle.mBattle->Seed(), 555);
  // Deck 2's cards in deck order; its empty position is skipped.
  ASSERT_EQ(battle.mBattle->mPlayerCardDeck_1->CardCount(), 2);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_1->mCardList[1]->m_CardData.card_idn, 102);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 1200);

  // The crack boss takes the raid table's stage of the synchronised phase (its rows carry no stats).
  DeckBuilder::g_CalcCardAbility = [](CS_CardBaseData& card) {
    card.max_hp = 900;
    card.active_time = 10;
    return true;
  };
  _P_RaidGuildCrackBossBattleInfoData info;
  info.random_seed = 8;
  SC_RGCB_SYNC_BATTLE_DATA sync;
  sync.phase = 2;
  SC_RGCB_SYNC_CARD_DATA synced;
  synced.card_idn = 31;
  synced.hp = 700;
  synced.hp_max = 900;
  synced.flags = eRGCB_SYNC_FLAG::IsBoss;
  sync.card_list = std::vector<SC_RGCB_SYNC_CARD_DATA>{synced};
  ASSERT_TRUE(port.SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, info, sync, std::nullopt));
  EXPECT_EQ(battle.mBattle->mBattleMode, eBattleMode::RaidGuildCrackBoss);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 700);
  sync.phase = 3;  // no such stage
  EXPECT_FALSE(port.SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, info, sync, std::nullopt));
  EXPECT_FALSE(port.SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, std::nullopt, sync, std::nullopt));

  // The return to a raid battle is seeded with the server's seed and marked as a return.
  P_RaidRoomEnterData room;
  room.raid_idn = 6;
  CS_RaidPlayerCardData mine;
  static_cast<CS_CardBaseData&>(mine) = OwnCard(101);
  ASSERT_TRUE(port.SetupBattleRaidReturn(room, 60, 10, eBattleFlags::None, {boss}, {mine}, 4321, 0.5f));
  EXPECT_EQ(battle.mBattle->Seed(), 4321);
  EXPECT_TRUE(battle.mBattle->IsReturnBattle);
  EXPECT_EQ(battle.mBattle->SyncTimePerSeconds, 0.5f);

  port.SetReturnPage("PAGE_RaidLobby");
  EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "PAGE_RaidLobby");
}

TEST_F(PlayerContentPortsTest, TheEventDungeonStartGoesOverTheGameConnection) {
  std::function<void(const void*)> answer;
  std::vector<int32_t> cards;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_EventDungeonBattleStart)) {
      cards = static_cast<const C2G_EventDungeonBattleStart*>(request.packet)->selected_card_idn_list;
    }
    answer = request.answer;
    return true;
  };
  std::vector<bool> started;
  battle.EventDungeonStageStart(61, {102, 101}, std::nullopt, [&](bool ok) { started.push_back(ok); });
  ASSERT_TRUE(answer);
  EXPECT_EQ(cards, (std::vector<int32_t>{102, 101}));
  G2C_EventDungeonBattleStartAck ack;
  ack.dungoen_idn = 61;
  CS_MonsterCardData monster;
  static_cast<CS_CardBaseData&>(monster) = OwnCard(31);
  monster.stage_step = 1;
  ack.start_data.emplace().monster_list = {monster};
  answer(&ack);
  EXPECT_EQ(started, std::vector<bool>{true});
  ASSERT_TRUE(battle.mBattle);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_1->mCardList[0]->m_CardData.card_idn, 102);

  battle.EventDungeonStageStart(61, {101}, std::nullopt, [&](bool ok) { started.push_back(ok); });
  ack.result = eEventDungeonStartResult::TimeNotAvailable;
  answer(&ack);
  EXPECT_EQ(started.size(), 1u);  // no call back: the event page is loaded again
  EXPECT_EQ(ui->shown.back(), "PAGE_EventDungeon 1");
}

}  // namespace
