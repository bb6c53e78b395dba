/*
 * Opens the raid boss panels through the real result popup and checks their texts, reward reveal
 * and ways of closing. Each test builds a property record, hands it to Open and inspects the panel
 * that comes back. The tests loop over their cases within one scene, so every pass ends with
 * CloseAll, and the next one also shows whether anything was carried over. Waiting for
 * BackKeyPossible() is how a test knows that the whole reveal has finished.
 */
#include "screens/results/UI_BattleResult_RaidBoss.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerGuildData.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"

namespace {

using results_testing::Count;
using results_testing::Reward;

// Supplies the texts and the one raid row the panels look up, and counts popup callbacks in
// callbacks_.
class RaidBossPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    LoadStringTable({{"TBL_Raid_Name_Titan_1", "Titan"},
                     {"POPUP_BattleResult_StackDamageRaid_BossDefeat", "Defeated"},
                     {"POPUP_BattleResult_StackDamageRaid_BossLive", "Alive"},
                     {"POPUP_BattleResult_StackDamageRaid_Damage", "Damage {0}"},
                     {"POPUP_BattleResult_GuildCrackBoss_BossDefeat", "Cracked"},
                     {"POPUP_BattleResult_GuildCrackBoss_Damage", "Dealt {0}"},
                     {"PAGE_RaidLobby_Content_StackDamageRaid_Reserve_2", "Stack raid"}});
    // The row's IDN matches m_RaidIDN in StackRecord. Its ID leads to the name key
    // TBL_Raid_Name_Titan_1, and its ContentType to the icon and subtitle.
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="31" ID="Titan" ContentType="StackDamageRaid_Reserve_2" Stage="1" Step="1"/>)");
  }
  // The raid table and the guild data are singletons that outlive the fixture, so both are reset
  // to keep one test's data out of the next.
  void TearDown() override {
    RaidInfoManager::ClearInstance();
    PlayerGuildData::Instance().UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset,
                                                         std::nullopt, std::nullopt);
  }

  // Returns null when the popup on top is not a POPUP_BattleResult or shows another kind of panel,
  // so callers assert on the result before using it. The callback is set first because OpenPopup
  // takes the record over.
  RaidBossResultPanel* Open(std::unique_ptr<PopupBattleResultProperty> record) {
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<RaidBossResultPanel*>(popup->CurrentUI()) : nullptr;
  }
  std::unique_ptr<PopupBattleResultProperty> StackRecord(bool killed,
                                                         std::vector<CS_RewardData> rewards = {}) {
    auto record = std::make_unique<Popup_StackDamageRaidProperty>();
    record->m_RaidIDN = 31;
    record->m_IsBossKill = killed;
    record->m_Damage = 4200;
    record->m_RewardList = std::move(rewards);
    return record;
  }

  // h_ must stay declared before s_: the scene is built from the harness, and members are
  // destroyed in reverse order, so the harness outlives it.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int callbacks_ = 0;
};

// Just the right-hand text depends on the kill flag; icon, subtitle, name and damage must be the
// same in both passes.
TEST_F(RaidBossPanelTest, TheStackDamagePanelNamesTheContentByItsEnumeratorAndTheBossByItsTable) {
  for (bool killed : {true, false}) {
    SCOPED_TRACE(killed);
    auto* panel = dynamic_cast<UI_BattleResult_StackDamageRaid*>(Open(StackRecord(killed)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Icon->spriteName(), "icon_result_StackDamageRaid_Reserve_2");
    EXPECT_EQ(panel->m_SubTitle->text(), "Stack raid");
    EXPECT_EQ(panel->m_TextLeft->text(), "Titan");
    EXPECT_EQ(panel->m_TextRight->text(), killed ? "Defeated" : "Alive");
    EXPECT_EQ(panel->m_DamageMeter->text(), "Damage 4200");
    s_.CloseAll();
  }
}

TEST_F(RaidBossPanelTest, TheCrackBossPanelShowsTheServersNameOnlyWithTheGuildsConfig) {
  struct Case {
    bool config;
    const char* name;
    const char* state;
  };
  // The pass with a config runs first, so a name left over from it would fail the second.
  // m_IsDefeat is true in both, which shows that the empty state text comes from the missing
  // config and not from the outcome.
  for (const Case& c : {Case{true, "Stone Maw", "Cracked"}, Case{false, "", ""}}) {
    SCOPED_TRACE(c.config);
    if (c.config) {
      CS_GuildCrackBossConfig config;
      CS_GuildCrackBossRaidConfig raid;
      raid.raid_idn = 51;
      raid.boss_name = "Stone Maw";
      config.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>{raid};
      PlayerGuildData::Instance().UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset,
                                                           config, std::nullopt);
    }
    auto record = std::make_unique<Popup_GuildCrackBossProperty>();
    record->m_RaidIdn = 51;
    record->m_IsDefeat = true;
    record->m_Damage = 77;
    auto* panel = dynamic_cast<UI_BattleResult_GuildCrackBoss*>(Open(std::move(record)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_TextLeft->text(), c.name);
    EXPECT_EQ(panel->m_TextRight->text(), c.state);
    EXPECT_EQ(panel->m_DamageMeter->text(), "Dealt 77");
    s_.CloseAll();
    // Removes the config again, since the second pass relies on the guild having none.
    PlayerGuildData::Instance().UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset,
                                                         std::nullopt, std::nullopt);
  }
}

TEST_F(RaidBossPanelTest, TheRewardsAppearOneByOneAndAReusedPanelStartsEmpty) {
  // Three rewards come before none on purpose: if closing did not release the rows, the second
  // pass would find 3 entries instead of 0.
  for (size_t count : {3u, 0u}) {
    SCOPED_TRACE(count);
    std::vector<CS_RewardData> rewards;
    for (size_t i = 0; i < count; ++i)
      rewards.push_back(Reward(eREWARD_TYPE::GameItem, static_cast<int>(i) + 1, 1));
    RaidBossResultPanel* panel = Open(StackRecord(true, rewards));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->RewardEntries().size(), count);
    // Right after opening, the rows already exist but are still transparent; PlayAnimation has yet
    // to reveal them.
    for (const engine::Ref<UIPWDR_RewardResult>& entry : panel->RewardEntries()) {
      EXPECT_FLOAT_EQ(entry->m_RewardRoot->alpha(), 0.0f);
    }
    // The back key unlocks at the very end of the sequence, so by then every row must be fully
    // visible.
    ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the buttons faded in"));
    for (const engine::Ref<UIPWDR_RewardResult>& entry : panel->RewardEntries()) {
      EXPECT_FLOAT_EQ(entry->m_RewardRoot->alpha(), 1.0f);
    }
    EXPECT_FLOAT_EQ(panel->m_RewardScollPanel->alpha(), count > 0 ? 1.0f : 0.0f);
    // A row that fits still shows its scroll bar once it has entries.
    ASSERT_NE(panel->m_RewardScoll->horizontalScrollBar.get(), nullptr);
    EXPECT_FLOAT_EQ(panel->m_RewardScoll->horizontalScrollBar->alpha(), count > 0 ? 1.0f : 0.0f);
    // Nothing presets the tips, so they stay hidden.
    ASSERT_EQ(panel->m_GameBuffTips.size(), 3u);
    for (const engine::Ref<UIGameBuffTip>& tip : panel->m_GameBuffTips)
      EXPECT_FALSE(tip->gameObject().activeSelf());
    s_.CloseAll();
  }
}

// Main lobby empties LAST_PAGE_ENTER_BATTLE, while OK and the back key leave it alone. Presetting
// it to "unset" tells an untouched value from an emptied one.
TEST_F(RaidBossPanelTest, OkKeepsTheBattlesReturnPageAndMainLobbyEmptiesIt) {
  struct Case {
    const char* button;  // null: the back key
    bool ready;
    const char* marker;
    bool closed;
  };
  // The last case presses the back key before the buttons have faded in: the panel must stay open,
  // with no callback and the marker unchanged.
  const Case cases[] = {
      {"Btn_OK", true, "unset", true},
      {"Btn_MainLobby", true, "", true},
      {nullptr, true, "unset", true},
      {nullptr, false, "unset", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.ready ? "" : " early"));
    // The sound log and the callback count start afresh in each pass, because the checks below
    // expect exact counts.
    s_.calls.clear();
    callbacks_ = 0;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    RaidBossResultPanel* panel = Open(StackRecord(false, {Reward(eREWARD_TYPE::Gold, 0, 10)}));
    ASSERT_NE(panel, nullptr);
    if (c.ready) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the buttons faded in"));
    } else {
      h_.Frames(3);
    }
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleResult_StackDamageRaid/Buttons/") +
                    c.button);
      EXPECT_EQ(Count(s_.calls, "sound.UI_Button_B"), 1);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    // Gives an accepted press time to close the popup, and a refused one time to show that nothing
    // happens.
    h_.Frames(30);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
    EXPECT_EQ(callbacks_, c.closed ? 1 : 0);
    // The early back key case leaves its panel open, so it has to be closed here.
    s_.CloseAll();
  }
}

}  // namespace
