// The content-progress models' popup and battle ports, as start-up installs them: battles built by
// BattleData from the player's own models and the loaded design tables.
#include "player/PlayerContentPorts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "data/CardInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/BattleTables_test.h"
#include "player/PlayerBattles.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

CS_CardData OwnCard(int32_t idn) {
  return BattleTables::Card(idn);
}

// Records toasts and page loads in one list, in the order they happen, so a test can check the
// latest reaction of the interface with shown.back().
struct Toasts : PlayerUiPort {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    shown.push_back(player_testing::PageLine(page, parameters));
  }
};

// Each test starts with small card and raid tables, freshly installed ports, a hand-made battle
// catalogue and one saved deck. The table managers and BattleData are shared by the whole process,
// so the destructor has to undo all of it.
class PlayerContentPortsTest : public ::testing::Test {
 protected:
  PlayerContentPortsTest() {
    // Cleared before loading so that rows from an earlier test cannot mix with these.
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card",
        R"(<Row IDN="31" ID="Golem" Grade="4" Race="Dragon"/><Row IDN="101" ID="Hero" Grade="5"/>)"));
    RaidInfoManager::ClearInstance();
    RaidInfoManager::Instance().UseXMLReader = true;
    // The single stage row names its monster by the string ID Golem, which is card 31 in the card
    // table above.
    RaidInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Raid",
        R"(<Row IDN="6" ID="Crack" ContentType="GuildCrackBoss" StageGroup="1" Stage="2" Step="1" MobID_1="Golem"/>)"));
    auto toasts = std::make_unique<Toasts>();
    // The port takes ownership of the object, so a raw pointer is kept to read its records. It is
    // valid until PlayerUiPort::Reset in the destructor.
    ui = toasts.get();
    PlayerUiPort::Install(std::move(toasts));
    PlayerContentPorts::Install();
    // The content that Install provided is remembered here, before the hand-made catalogue
    // replaces it below. The table test reads the designs through this pointer.
    tables = battle.mContent;
    SkillDesign attack;
    attack.idn = BattleContent::kNormalAttackIdn;
    attack.type = eSKILL_TYPE::Active;
    attack.target = eSKILL_TARGET_TYPE::Enemy;
    content.Add(attack);
    // One design for the monster, 31, and one for each of the player's cards, 101 and 102.
    for (int32_t idn : {31, 101, 102}) {
      CardDesign card;
      card.idn = idn;
      content.Add(card);
    }
    battle.mContent = &content;
    CS_CardDeckData deck;
    deck.deck_idx = 2;
    deck.card_idn_1 = 101;
    // The middle position stays empty on purpose, so the deck holds two cards with a gap between
    // them.
    deck.card_idn_2 = 0;
    deck.card_idn_3 = 102;
    PlayerCardData::Instance().UpdateCardList({deck}, {OwnCard(101), OwnCard(102)}, {}, {});
  }
  // The capture goes first because its function refers to local variables of a finished test. The
  // battle is then cleared while the catalogue still exists, and mContent is set to null before
  // that member is destroyed.
  ~PlayerContentPortsTest() override {
    PlayerNetwork::Capture = nullptr;
    battle.Clear();
    battle.mContent = nullptr;
    DeckBuilder::g_CalcCardAbility = nullptr;
    PlayerContentPorts::Reset();
    PlayerUiPort::Reset();
    RaidInfoManager::ClearInstance();
    CardInfoManager::ClearInstance();
    SkillInfoManager::ClearInstance();
    UseItemInfoManager::ClearInstance();
  }

  PlayerTestKit kit;
  ContentCatalogue content;
  BattleData& battle = BattleData::Instance();
  const BattleContent* tables = nullptr;
  Toasts* ui = nullptr;
};

// Sets up three kinds of raid battle in turn on the same BattleData. Each successful set-up
// replaces mBattle, so the expectations after it look at the newest battle.
TEST_F(PlayerContentPortsTest, TheModelsBattlesAreBuiltFromTheirDeckAndTheTablesStage) {
  CS_RaidMonsterCardData boss;
  boss.card_idn = 31;
  boss.max_hp = 5000;
  boss.attack_power = 10;
  boss.defense_power = 10;
  boss.active_time = 10;
  boss.stage_step = 1;
  ASSERT_TRUE(PlayerBattles::SetupBattleStackDamageRaid(
      6, 2, 70, 2, 60, eBattleFlags::None, std::vector<CS_RaidMonsterCardData>{boss}, std::nullopt,
      std::nullopt, 1200, 5000, 555));
  ASSERT_TRUE(battle.mBattle);
  EXPECT_EQ(battle.mBattle->Seed(), 555);
  // Deck 2's cards in deck order; its empty position is skipped.
  ASSERT_EQ(battle.mBattle->mPlayerCardDeck_1->CardCount(), 2);
  // Index 1 holds card 102 although the deck stores it in position 3, which shows that the gap is
  // closed.
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_1->mCardList[1]->m_CardData.card_idn, 102);
  // The boss starts with the 1200 passed to the set-up, not with the maximum of 5000 on its card.
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 1200);

  // The crack boss takes the raid table's stage of the synchronised phase (its rows carry no
  // stats).
  DeckBuilder::g_CalcCardAbility = [](CS_CardBaseData& card) {
    card.max_hp = 900;
    card.active_time = 10;
    return true;
  };
  _P_RaidGuildCrackBossBattleInfoData info;
  info.random_seed = 8;
  SC_RGCB_SYNC_BATTLE_DATA sync;
  // Phase 2 matches the only stage row in the raid table, which is why phase 3 is refused further
  // down.
  sync.phase = 2;
  SC_RGCB_SYNC_CARD_DATA synced;
  synced.card_idn = 31;
  synced.hp = 700;
  synced.hp_max = 900;
  synced.flags = eRGCB_SYNC_FLAG::IsBoss;
  sync.card_list = std::vector<SC_RGCB_SYNC_CARD_DATA>{synced};
  ASSERT_TRUE(PlayerBattles::SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, info, sync, std::nullopt));
  EXPECT_EQ(battle.mBattle->mBattleMode, eBattleMode::RaidGuildCrackBoss);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 700);
  sync.phase = 3;  // no such stage
  EXPECT_FALSE(
      PlayerBattles::SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, info, sync, std::nullopt));
  EXPECT_FALSE(
      PlayerBattles::SetupBattleRaidGuildCrackBoss(40, 6, 2, {}, std::nullopt, sync, std::nullopt));

  // The return to a raid battle is seeded with the server's seed and marked as a return.
  P_RaidRoomEnterData room;
  room.raid_idn = 6;
  CS_RaidPlayerCardData mine;
  // Assigns only the base part of the raid card from the owned card. Fields that belong to the
  // raid card itself keep their defaults.
  static_cast<CS_CardBaseData&>(mine) = OwnCard(101);
  ASSERT_TRUE(PlayerBattles::SetupBattleRaidReturn(room, 60, 10, eBattleFlags::None, {boss}, {mine},
                                                   4321, 0.5f));
  EXPECT_EQ(battle.mBattle->Seed(), 4321);
  EXPECT_TRUE(battle.mBattle->IsReturnBattle);
  EXPECT_EQ(battle.mBattle->SyncTimePerSeconds, 0.5f);

  PlayerBattles::SetReturnPage("PAGE_RaidLobby");
  EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "PAGE_RaidLobby");
}

// Runs the start request against a captured connection and delivers the server's answers by hand,
// first a success and then a refusal.
TEST_F(PlayerContentPortsTest, TheEventDungeonStartGoesOverTheGameConnection) {
  std::function<void(const void*)> answer;
  std::vector<int32_t> cards;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    // The packet arrives as an untyped pointer, so its type is compared before the cast. Other
    // requests pass through without touching the recorded cards.
    if (request.type == typeid(C2G_EventDungeonBattleStart)) {
      cards =
          static_cast<const C2G_EventDungeonBattleStart*>(request.packet)->selected_card_idn_list;
    }
    // Every request overwrites the stored answer, so it belongs to the latest request. The second
    // start below therefore replaces the first one's callback.
    answer = request.answer;
    return true;
  };
  std::vector<bool> started;
  battle.EventDungeonStageStart(61, {102, 101}, std::nullopt,
                                [&](bool ok) { started.push_back(ok); });
  ASSERT_TRUE(answer);
  // The selected cards are sent in the order given, 102 before 101, and the battle deck checked
  // below begins with 102 as well.
  EXPECT_EQ(cards, (std::vector<int32_t>{102, 101}));
  G2C_EventDungeonBattleStartAck ack;
  ack.dungoen_idn = 61;
  CS_MonsterCardData monster;
  static_cast<CS_CardBaseData&>(monster) = OwnCard(31);
  monster.stage_step = 1;
  // The start data is optional, so emplace creates it before the monster list is filled.
  ack.start_data.emplace().monster_list = {monster};
  answer(&ack);
  EXPECT_EQ(started, std::vector<bool>{true});
  ASSERT_TRUE(battle.mBattle);
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_1->mCardList[0]->m_CardData.card_idn, 102);

  battle.EventDungeonStageStart(61, {101}, std::nullopt, [&](bool ok) { started.push_back(ok); });
  // The same answer object is used again and only its result changes. It still carries the monster
  // list, so the result alone decides that no battle starts.
  ack.result = eEventDungeonStartResult::TimeNotAvailable;
  answer(&ack);
  EXPECT_EQ(started.size(), 1u);  // no call back: the event page is loaded again
  // The refusal reaches the interface as a page load with the result as its parameter, and the
  // recorder writes it as a single line.
  EXPECT_EQ(ui->shown.back(), "PAGE_EventDungeon eEventDungeonStartResult(1)");
}

// Loads new tables after the ports were installed and expects the installed content to find their
// rows, so the lookups must not depend on what was loaded at installation.
TEST_F(PlayerContentPortsTest,
       TheBattleReadsTheSkillCardAndUseItemTablesAndTheLoginsConfigurations) {
  ASSERT_NE(tables, nullptr);
  SkillInfoManager::ClearInstance();
  // In the second action a bar separates conditions and a comma separates values within one. Race
  // therefore pairs with Human,Dragon and HPLow with 30. The value 10,20 of the first action is
  // read as a range.
  SkillInfoManager::Instance().ImmediateLoad(TableXml(
      "TBL_Skill",
      R"(<Row IDN="10" ID="Bash" Type="Active" Target="Enemy" CastingTime="1.5" )"
      R"(Action_Function_1="Attack" Action_Value_1="10,20" Action_Target_1="Enemy" )"
      R"(Action_Function_2="Stun" Action_Value_2="1" Action_Duration_2="3" Action_ConditionProb_2="5000" )"
      R"(Action_ConditionType_2="Race|HPLow" Action_ConditionValue_2="Human,Dragon|30"/>)"
      R"(<Row IDN="11" ID="Mark" Type="Passive" Target="Self" Action_Function_1="MarkerDamage"/>)"));
  UseItemInfoManager::ClearInstance();
  UseItemInfoManager::Instance().ImmediateLoad(
      TableXml("TBL_UseItem", R"(<Row IDN="1" ID="Bomb" Type="Bomb" ActiveSkillID="Bash"/>)"));
  CardInfoManager::ClearInstance();
  // The card names its skills by string ID. Bash and Mark resolve to 10 and 11, while Gone has no
  // row.
  CardInfoManager::Instance().ImmediateLoad(TableXml(
      "TBL_Card",
      R"(<Row IDN="40" ID="Knight" Grade="3" ActiveSkillID_1="Bash" ActiveSkillID_2="Gone" PassiveSkillID_1="Mark"/>)"));

  const CardDesign* knight = tables->FindCard(40);
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(knight->grade, 3);
  EXPECT_EQ(knight->active_skills,
            std::vector<std::int32_t>{10});  // a skill the table lacks is left out
  EXPECT_EQ(knight->passive_skills, std::vector<std::int32_t>{11});
  // A second lookup has to return the same object, not merely an equal one, so a design pointer
  // can be compared and kept between lookups.
  EXPECT_EQ(tables->FindCard(40), knight);
  const SkillDesign* bash = tables->FindSkill(10);
  ASSERT_NE(bash, nullptr);
  EXPECT_EQ(bash->casting_time, 1.5f);
  ASSERT_EQ(bash->actions.size(), 2u);
  EXPECT_TRUE(bash->actions[0].value_range);
  EXPECT_EQ(bash->actions[1].duration, 3);
  ASSERT_TRUE(bash->actions[1].condition);
  EXPECT_EQ(bash->actions[1].condition->probability, 5000);
  EXPECT_EQ(bash->actions[1].condition->target.races,
            (std::vector<eCARD_RACE_TYPE>{eCARD_RACE_TYPE::Human, eCARD_RACE_TYPE::Dragon}));
  EXPECT_EQ(tables->FindUseItem(1)->skill_idn, 10);
  // Unknown idns give null for skills and use items alike.
  EXPECT_EQ(tables->FindSkill(99), nullptr);
  EXPECT_EQ(tables->FindUseItem(2), nullptr);

  // The models are initialised before the login answer is handed out, in the same order as at
  // start-up. The two settings get different values, 7 and 12, so that a mix-up between the
  // configurations would show.
  PlayerContentPorts::InitModels();
  G2C_AccountLoginAck login;
  login.battle_config.battle_useitem_global_cooltime = 7;
  login.card_config.card_active_time_base = 12;
  PlayerDataBaseManager::SetupFromLogin(login);
  EXPECT_EQ(battle.mBattleConfig.battle_useitem_global_cooltime, 7);
  EXPECT_EQ(battle.mCardConfig.card_active_time_base, 12);
}

}  // namespace
