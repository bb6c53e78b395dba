/*
 * These tests fill config records in code and check the answers of their lookup methods, with no
 * server or file involved. Each one builds its own record on the stack, usually queries it while
 * its optional lists are still absent, then adds entries and queries again. Most lookups take
 * const-like queries and leave the record alone, but the ad reward lookup also writes to the
 * player record handed to it, so the order of the steps in that test matters.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_AdRewardRewardData.h"
#include "net/messages/CS_AdRewardUserData.h"
#include "net/messages/CS_EquipmentConfig.h"
#include "net/messages/CS_GameConfig.h"
#include "net/messages/CS_HeavenialDungeonConfig.h"
#include "net/messages/CS_HeavenialEachDungeonConfig.h"
#include "net/messages/CS_PageMainConfig.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "net/messages/CS_WorldDungeonConfig.h"

namespace {

using KVL::DateTime;

TEST(ConfigRecordsTest, ForcedDialogueSteps) {
  // With no list the complete step is 0, so step 0 already counts as completed (0 reaches 0),
  // while skipping is refused.
  CS_GameConfig config;
  const auto type = static_cast<eFORCED_DIALOGUE_TYPE>(1);
  EXPECT_EQ(config.GetForcedDialogueCompleteStep(type), 0);
  EXPECT_TRUE(config.IsForcedDialogueCompleted(type, 0));
  EXPECT_FALSE(config.EnableSkipButton(type, 1));
  auto& entry = config.forced_dialogue_complete_list.emplace().emplace_back();
  entry.dialogue_type = type;
  entry.complete_step = 5;
  entry.enable_skip_button = true;
  // Skipping is allowed per step: step 1 is not listed and may be skipped, step 3 is listed and
  // may not.
  entry.dont_skip_step_list = std::vector<std::uint8_t>{2, 3};
  // The second argument is the step reached, measured against complete_step: 4 falls short of 5,
  // and 5 meets it.
  EXPECT_FALSE(config.IsForcedDialogueCompleted(type, 4));
  EXPECT_TRUE(config.IsForcedDialogueCompleted(type, 5));
  EXPECT_TRUE(config.EnableSkipButton(type, 1));
  EXPECT_FALSE(config.EnableSkipButton(type, 3));
  config.forced_dialogue_complete_list->front().dont_skip_step_list.emplace();  // present but empty
  EXPECT_TRUE(config.EnableSkipButton(type, 3));
  // The flag outranks the step list: once it is off, even a step that is not listed cannot be
  // skipped.
  config.forced_dialogue_complete_list->front().enable_skip_button = false;
  EXPECT_FALSE(config.EnableSkipButton(type, 1));
}

TEST(ConfigRecordsTest, PointMenuByPageName) {
  CS_PageMainConfig config;
  EXPECT_EQ(config.GetPointMenu("PAGE_Main"), nullptr);
  config.point_menu_list.emplace(2);
  (*config.point_menu_list)[0].page_name = "Main";
  (*config.point_menu_list)[1].page_name = "Shop";
  // A leading "PAGE_" is ignored in the lookup, so "PAGE_Main" finds the entry named "Main";
  // "Shop" shows that the prefix is optional.
  ASSERT_NE(config.GetPointMenu("PAGE_Main"), nullptr);
  EXPECT_EQ(config.GetPointMenu("PAGE_Main")->page_name, "Main");
  EXPECT_EQ(config.GetPointMenu("Shop")->page_name, "Shop");
  EXPECT_EQ(config.GetPointMenu("PAGE_main"), nullptr);  // with case
}

TEST(ConfigRecordsTest, DungeonLookups) {
  CS_HeavenialDungeonConfig config;
  EXPECT_EQ(config.GetEachConfig(5, eDUNGEON_DIFFICULTY::Hard), nullptr);
  CS_HeavenialEachDungeonConfig hardDefault, normal5;
  hardDefault.difficulty = eDUNGEON_DIFFICULTY::Hard;
  normal5.dungeon_idn = 5;
  // The first entry is specific to dungeon 5, the second keeps dungeon_idn 0 and serves as the
  // fallback for its difficulty.
  config.each_dungeon_config_list = {{normal5, hardDefault}};
  EXPECT_EQ(config.GetEachConfig(5, eDUNGEON_DIFFICULTY::Normal)->dungeon_idn, 5);
  // No Hard entry names dungeon 5, so the Hard entry with number 0 is returned; VeryHard has
  // neither kind and yields null.
  EXPECT_EQ(config.GetEachConfig(5, eDUNGEON_DIFFICULTY::Hard)->dungeon_idn, 0);
  EXPECT_EQ(config.GetEachConfig(5, eDUNGEON_DIFFICULTY::VeryHard), nullptr);
  config.hard_max_dungeon_idn = 40;
  EXPECT_EQ(config.GetMaxDungeonIDN(eDUNGEON_DIFFICULTY::Hard), 40);
  // A difficulty without a maximum of its own gives 0, even though the Hard maximum is set to 40.
  EXPECT_EQ(config.GetMaxDungeonIDN(eDUNGEON_DIFFICULTY::Max), 0);

  CS_WorldDungeonConfig world;
  world.default_dungeon_config.dungeon_max_sweep_count = 3;
  auto& each = world.each_dungeon_configs.emplace().emplace_back();
  each.dungeon_idn = 7;
  each.dungeon_max_sweep_count = 9;
  // Here a miss is not null: dungeon 7 has its own entry with 9 sweeps, and dungeon 8 falls back
  // to the default config with 3.
  EXPECT_EQ(world.GetEachConfig(7).dungeon_max_sweep_count, 9);
  EXPECT_EQ(world.GetEachConfig(8).dungeon_max_sweep_count, 3);
}

TEST(ConfigRecordsTest, EquipmentUpgradeLimits) {
  CS_EquipmentConfig config;
  // Two adjoining grade ranges, 1 to 3 with limit 10 and 4 to 6 with limit 15; grades 3 and 4
  // below test both sides of the border.
  for (auto [min, max, upgrade] : {std::tuple{1, 3, 10}, std::tuple{4, 6, 15}}) {
    auto& range = config.upgrade_config.emplace_back();
    range.min_grade = static_cast<std::uint8_t>(min);
    range.max_grade = static_cast<std::uint8_t>(max);
    range.max_upgrade = static_cast<std::uint8_t>(upgrade);
  }
  config.unequip_configs.emplace_back().grade = 2;
  EXPECT_EQ(config.GetMaxUpgrade(3), 10);
  EXPECT_EQ(config.GetMaxUpgrade(4), 15);
  EXPECT_EQ(config.GetMaxUpgrade(7), 0);
  // Grade 7 lies in no range. Its limit reads as 0, yet no upgrade level counts as the maximum,
  // not even 99.
  EXPECT_FALSE(config.IsMaxUpgrade(7, 99));
  EXPECT_TRUE(config.IsMaxUpgrade(5, 15));
  // 258 is 256 + 2, so it matches the entry of grade 2.
  EXPECT_NE(config.FindUnEquipConfig(258), nullptr);  // the low eight bits
  EXPECT_EQ(config.FindUnEquipConfig(3), nullptr);
}

TEST(ConfigRecordsTest, PointCharges) {
  CS_PointChargeConfig config;
  EXPECT_EQ(config.GetChargePriceData(0), nullptr);
  config.charge_price_list = {{CS_PointChargePriceData{}, CS_PointChargePriceData{}}};
  (*config.charge_price_list)[1].point_type = ePOINT_TYPE::Gold;
  (*config.charge_price_list)[1].price = 30;
  (*config.charge_price_list)[1].charge_count_per = 100;
  // The argument is a zero-based index into the list; with two entries, 1 is the last valid one,
  // and 2 and -1 give null.
  EXPECT_EQ(config.GetChargePriceData(1)->price, 30);
  EXPECT_EQ(config.GetChargePriceData(2), nullptr);
  EXPECT_EQ(config.GetChargePriceData(-1), nullptr);
  EXPECT_EQ(config.GetChargePointPrice(ePOINT_TYPE::Gold), 30);
  EXPECT_EQ(config.GetChargeCountPer(ePOINT_TYPE::Gold), 100);
  EXPECT_EQ(config.GetChargeCountPer(ePOINT_TYPE::Gem), 0);
  // Auto charge needs both the time and the count; the time alone leaves it off.
  config.auto_charge_time = 1;
  EXPECT_FALSE(config.IsAutoCharge());
  config.auto_charge_count = 2;
  EXPECT_TRUE(config.IsAutoCharge());
}

// Builds one reward; range holds the first and last view number it covers, and nullopt leaves the
// reward open to any view.
CS_AdRewardRewardData AdReward(int value, std::optional<std::vector<std::uint8_t>> range) {
  CS_AdRewardRewardData reward;
  reward.reward_value = value;
  reward.view_count_min_max = std::move(range);
  return reward;
}

TEST(ConfigRecordsTest, AdRewardOfTheNextView) {
  CS_AdRewardConfigData config;
  EXPECT_EQ(config.GetCurrReward(nullptr, DateTime(2024, 5, 1)), nullptr);
  // The third range, 6 to 5, contains no view, but its upper bound ties with that of the second,
  // which the tie check below relies on.
  config.reward_list = {{AdReward(1, std::vector<std::uint8_t>{1, 2}),
                         AdReward(2, std::vector<std::uint8_t>{3, 5}),
                         AdReward(3, std::vector<std::uint8_t>{6, 5})}};
  config.condition_list.emplace().emplace_back().condtion_type = eAdRewardConditionType::DailyCount;
  CS_AdRewardUserData user;
  user.view_count = 5;
  user.last_view_time = DateTime(2024, 4, 30, 23, 0, 0);
  // Yesterday's count is reset in the player's record, then view 1 is chosen.
  EXPECT_EQ(config.GetCurrReward(&user, DateTime(2024, 5, 1, 0, 10, 0))->reward_value, 1);
  EXPECT_EQ(user.view_count, 0);
  // The last view is on the same day, so the count stays 3 and the next view is number 4, inside
  // the range 3 to 5.
  user.view_count = 3;
  user.last_view_time = DateTime(2024, 5, 1);
  EXPECT_EQ(config.GetCurrReward(&user, DateTime(2024, 5, 1, 8, 0, 0))->reward_value, 2);
  // Beyond every range: the highest upper bound, the earliest of equal ones.
  user.view_count = 9;
  EXPECT_EQ(config.GetCurrReward(&user, DateTime(2024, 5, 1, 8, 0, 0))->reward_value, 2);
  // Without a player record: view 1, nothing changed.
  EXPECT_EQ(config.GetCurrReward(nullptr, DateTime(2024, 5, 1))->reward_value, 1);
  // An open range wins at once; a short range holds nothing.
  config.reward_list = {{AdReward(4, std::vector<std::uint8_t>{7}), AdReward(5, std::nullopt)}};
  EXPECT_EQ(config.GetCurrReward(nullptr, DateTime(2024, 5, 1))->reward_value, 5);
}

}  // namespace
