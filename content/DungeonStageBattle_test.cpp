// Stage 1 of dungeon 1 as the game plays it: the account logs in to the sandbox's game server with
// the default scenario, the battle data asks for the stage with the account's deck and the
// scenario's supporter, the answer builds the battle over the pack's design tables, and the
// headless driver plays the same stage to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"
#include "content/ContentStage.h"
#include "content/TableBattleContent.h"
#include "data/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/Format.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

namespace fs = std::filesystem;

class DungeonStageBattleTest : public ::testing::Test {
 protected:
  DungeonStageBattleTest() {
    ResetNetwork();
    engine::Resources::SetRoot(fs::path(QVR_SOURCE_DIR) / "content");
    ShellPort::Install(std::make_unique<ContentStage::PackShellPort>(ContentStage::RegionSuffix()));
    const fs::path stage = fs::path(folder_.path()) / "client-content";
    const std::vector<std::string> problems =
        ContentStage::Write(fs::path(QVR_SOURCE_DIR) / "content", stage);
    EXPECT_TRUE(problems.empty()) << problems.front();
    engine::Resources::SetRoot(stage);
    ConfigManager::Instance().Reload();
  }
  ~DungeonStageBattleTest() override {
    ResetNetwork();
    KVL::DataListManager::ClearInstance();
    ConfigManager::ClearInstance();
    engine::Resources::Reset();
    ShellPort::Reset();
  }
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  using Dress = std::function<void(std::vector<CS_CardData>&)>;

  // Logs the default account in, asks for stage 1 of dungeon 1 with its deck (as `dress` leaves it)
  // and the scenario's supporter, builds the battle from the answer over the pack's tables, and has
  // the headless driver play the same stage from the answer.
  void PlayStageOne(const Dress& dress) {
    std::vector<std::string> problems;
    content_ = TableBattleContent::FromTables(problems);
    ASSERT_TRUE(problems.empty()) << problems.front();

    std::vector<std::string> log;
    Sandbox sandbox(Scenario::Load(fs::path(QVR_SOURCE_DIR) / "sandbox/scenarios/default.json"),
                    sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
    Network& network = Network::Instance();
    network.Load(sandboxtest::NetworkConfig(false), 0);
    const auto until = [&](const std::function<bool()>& done, const char* what) {
      return KVL::testing::PollUntil(
          [&] {
            sandbox.Update();
            network.UpdateNetwork();
          },
          done, what);
    };

    // The account: its configurations, deck and bag come with the login answers.
    bool verified = false;
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(
        [&](KVL::ServerType) { verified = true; });
    std::optional<G2C_AccountLoginAck> login;
    std::optional<G2C_AccountLogin2Ack> login2;
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginAck>(
        [&](const G2C_AccountLoginAck& ack) { login = ack; }, true);
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLogin2Ack>(
        [&](const G2C_AccountLogin2Ack& ack) { login2 = ack; }, true);
    NetworkHandler::Instance().Add_G2C_Handler<G2C_WorldDungeonStageStartAck>(
        [&](const G2C_WorldDungeonStageStartAck& ack) { start_ = ack; }, true);
    ASSERT_TRUE(network.ConnectToGameServer("127.0.0.1", sandbox.Port(SandboxRole::Game), 730145));
    ASSERT_TRUE(until([&] { return verified; }, "the game server's verify"));
    ASSERT_TRUE(network.SendPacket(C2G_AccountLogin{}));
    ASSERT_TRUE(until([&] { return login && login2; }, "the login answers"));
    ASSERT_FALSE(login2->card_deck_list.empty());
    const CS_CardDeckData& deckRecord = login2->card_deck_list.front();
    std::vector<CS_CardData> deck;
    for (const int idn : {deckRecord.card_idn_1, deckRecord.card_idn_2, deckRecord.card_idn_3}) {
      for (const CS_CardData& card : login2->card_data_list) {
        if (card.card_idn == idn) deck.push_back(card);
      }
    }
    ASSERT_EQ(deck.size(), 3u);
    dress(deck);
    std::vector<DeckBuilder::UseItem> bag;
    ASSERT_TRUE(login->useitem_list.has_value());
    for (const CS_UseItemData& item : *login->useitem_list)
      bag.push_back({item.useitem_idn, item.useitem_count});

    // The request goes out through the battle data, and its answer builds the battle.
    data_ = std::make_unique<BattleData>();
    BattleData& data = *data_;
    data.mContent = &content_;
    data.mBattleConfig = login->battle_config;
    data.mCardConfig = login->card_config;
    data.mPorts.SendWorldDungeonStageStart = [&](const C2G_WorldDungeonStageStart& request) {
      return network.SendPacket(C2G_WorldDungeonStageStart(request));
    };
    std::optional<eWorldDungeonStageStartAckResult> result;
    CS_SupportSelectData supporter;
    supporter.supporter_type = eSUPPORTER_TYPE::Mercenary;
    supporter.supporter_idx = 100031;
    KVL::testing::LogCapture battleLog;
    data.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 1, eDUNGEON_DIFFICULTY::Normal,
                                deckRecord.deck_idx, supporter, eREWARD_TYPE::None,
                                [&](eWorldDungeonStageStartAckResult r) { result = r; });
    ASSERT_TRUE(until([&] { return start_.has_value(); }, "the stage's start answer"));
    // Stage 1 ends with no talk scene: none of its monsters is a boss.
    data.OnWorldDungeonStageStartAck(*start_, deck, bag, -1);
    ASSERT_EQ(result, eWorldDungeonStageStartAckResult::Success);
    ASSERT_NE(data.mBattle, nullptr);
    ASSERT_TRUE(start_->ack_data.has_value());

    // The same stage, played by the headless driver from the answer.
    BattleSetup setup;
    setup.content = content_;
    setup.mode = start_->battle_mode;
    setup.battle_config = login->battle_config;
    setup.card_config = login->card_config;
    setup.flags = start_->battle_flags;
    setup.player_idx = login->player_idx;
    setup.start_time = start_->stage_start_time;
    setup.dungeon_idn = start_->dungeon_idn;
    setup.stage_idx = start_->stage_idx;
    setup.difficulty = start_->difficulty;
    setup.deck = deck;
    setup.supporter = start_->ack_data->support_card;
    setup.bag = bag;
    std::map<int, std::vector<CS_MonsterCardData>> steps;
    for (const CS_MonsterCardData& monster : start_->ack_data->monster_card_list)
      steps[monster.stage_step].push_back(monster);
    for (auto& [step, monsters] : steps) setup.enemy_steps.push_back(std::move(monsters));
    ASSERT_EQ(setup.enemy_steps.size(), start_->ack_data->step_max);
    HeadlessDriver::Options options;
    options.fps = 30;
    driver_ = std::make_unique<HeadlessDriver>(setup, options);
    std::string error;
    ASSERT_TRUE(driver_->Run(error)) << error;
    ASSERT_NE(driver_->battle(), nullptr);
    // Every card, skill and use item the battle asked for was in the tables.
    EXPECT_TRUE(battleLog.warnings.empty()) << battleLog.warnings.front();
    EXPECT_TRUE(battleLog.errors.empty()) << battleLog.errors.front();

    network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
    for (int i = 0; i < 20; ++i) sandbox.Update();
  }

  std::vector<std::string> DriverLines(std::string_view prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : driver_->Log().Lines()) {
      if (line.find(prefix) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  engine::testing::Harness h_;
  KVL::testing::TempFolder folder_;
  ContentCatalogue content_;
  std::optional<G2C_WorldDungeonStageStartAck> start_;
  std::unique_ptr<BattleData> data_;
  std::unique_ptr<HeadlessDriver> driver_;
};

TEST_F(DungeonStageBattleTest, StageOneOfDungeonOneStartsAgainstTheSandboxAndIsPlayedToItsEnd) {
  PlayStageOne([](std::vector<CS_CardData>&) {});
  if (HasFatalFailure()) return;
  EXPECT_EQ(start_->dungeon_idn, 1);
  EXPECT_EQ(start_->stage_idx, 1);
  EXPECT_TRUE(driver_->battle()->IsFinished());
  ASSERT_FALSE(driver_->Log().Lines().empty());
  // Three level-5 cards and a supporter against three level-1 monsters: the player's side wins.
  EXPECT_EQ(driver_->Log().Lines().back().rfind("=end winner=0 reason=AllDead", 0), 0u)
      << driver_->Log().Lines().back();
}

// The deck's first card wears the warden's blade, upgraded past its skill slot's need, and the
// warden's mail: both pieces of the set.
TEST_F(DungeonStageBattleTest, ACardInAWeaponAndAFullSetFightsWithTheirAbilitiesAndSkills) {
  constexpr int kBladeExpand = 71, kMailExpand = 72;
  PlayStageOne([](std::vector<CS_CardData>& deck) {
    CS_EquipmentExpandData blade;
    blade.expand_idn = kBladeExpand;
    blade.equipment_idn = 1002;
    blade.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
    blade.upgrade_data.emplace();
    blade.upgrade_data->upgrade_value = 3;
    CS_EquipmentSkillData edge;
    edge.slot_idx = 1;
    edge.skill_idn = 2007;
    CS_SkillAdditionContainer root;
    root.unique_idn = 1;
    root.skill_idn = 2007;
    CS_SkillAdditionValueData value;
    value.value_idx = 1;
    value.value = 12;  // the server's pick within the action's 5-15
    root.action_value_list = std::vector<CS_SkillAdditionValueData>{value};
    edge.skill_addition_data = std::vector<CS_SkillAdditionContainer>{root};
    blade.equip_skill_list = std::vector<CS_EquipmentSkillData>{edge};
    CS_EquipmentExpandData mail;
    mail.expand_idn = kMailExpand;
    mail.equipment_idn = 2002;
    mail.socket_type = eEQUIP_SOCKET_TYPE::Armor;
    deck[0].equipment_list = std::vector<CS_EquipmentExpandData>{blade, mail};
  });
  if (HasFatalFailure()) return;

  // The built card: the items' and the set's stats, the blade's slot skill and the set's skill.
  const Card& card = *data_->mBattle->FindCard(0, 0);
  const Card& bare = *data_->mBattle->FindCard(0, 1);
  EXPECT_FLOAT_EQ(card.GetFunctionValue(eFUNCTION_TYPE::AddAttackPower), 40 + 4 * 3 + 25)
      << "blade at +3 and one set piece";
  EXPECT_FLOAT_EQ(card.GetFunctionValue(eFUNCTION_TYPE::AddDefensePower), 30);
  EXPECT_FLOAT_EQ(bare.GetFunctionValue(eFUNCTION_TYPE::AddAttackPower), 0);
  const SkillBase* slotSkill = nullptr;
  const SkillBase* setSkill = nullptr;
  for (const auto& skill : card.mPassiveSkillList) {
    if (skill->m_SkillFromType == eSkillFromType::Equipment) slotSkill = skill.get();
    if (skill->m_SkillFromType == eSkillFromType::EquipmentSet) setSkill = skill.get();
  }
  ASSERT_NE(slotSkill, nullptr);
  EXPECT_EQ(slotSkill->Idn(), 2007);
  EXPECT_EQ(slotSkill->mEquipmentIdn, 1002);
  EXPECT_EQ(slotSkill->mExpandIdn, kBladeExpand);
  EXPECT_EQ(slotSkill->mSlotIndex, 1);
  ASSERT_TRUE(slotSkill->mAdditionLink.has_value());
  EXPECT_EQ(slotSkill->mAdditionLink->NeedEnchant, 2);
  EXPECT_EQ(slotSkill->mAdditionLink->CurrentEnchant, 3);
  ASSERT_NE(setSkill, nullptr);
  EXPECT_EQ(setSkill->Idn(), 2008);
  EXPECT_EQ(card.mEquipmentSetList, std::vector<std::int32_t>{1});
  EXPECT_TRUE(card.IsActivatedSetSkill(1));
  EXPECT_TRUE(card.IsExistsSetSkill(1));
  EXPECT_FALSE(bare.IsActivatedSetSkill());

  // The fight: both skills' buffs go on the card as the battle begins, the slot skill's at the
  // value its item fixed, and the battle is still won.
  std::vector<std::string> permanent;
  for (const std::string& line : DriverLines("C 0:0 AddBuff")) {
    if (line.find(" fv=-100 ") != std::string::npos) permanent.push_back(line);
  }
  EXPECT_EQ(permanent.size(), 3u) << "its own passive and the two worn skills";
  EXPECT_EQ(DriverLines("fv2=0.12 sk=255 fn=RatioAttackPower").size(), 1u);
  EXPECT_EQ(DriverLines("fv2=0.15 sk=255 fn=DecDamage").size(), 1u);
  EXPECT_EQ(driver_->Log().Lines().back().rfind("=end winner=0 reason=AllDead", 0), 0u)
      << driver_->Log().Lines().back();
}

}  // namespace
