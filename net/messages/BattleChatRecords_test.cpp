/*
 * Checks the power comparison, chat font sizes, chat message validity and damage meters against
 * small hand-made records. Compare and Meter each fill one list entry, so a test can spell out its
 * table in place. Each test starts with an unset or empty record to pin down the fallback values,
 * then adds a list and asks again.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_BattleConfig.h"
#include "net/messages/CS_BattleDamageMeterData.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/CS_ChattingConfig.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "net/messages/P_BattleFightingPowerCompareData.h"

namespace {

P_BattleFightingPowerCompareData Compare(eFightingPowerCompareLevel level, float min) {
  P_BattleFightingPowerCompareData entry;
  entry.level = level;
  entry.min_value = min;
  return entry;
}

CS_BattleDamageMeterData Meter(eCardMeterTypeFlag type, std::int32_t value) {
  CS_BattleDamageMeterData meter;
  meter.meter_type = type;
  meter.total_value = value;
  return meter;
}

TEST(BattleChatRecordsTest, FightingPowerComparison) {
  CS_BattleConfig config;
  // No comparison table is set yet, so even equal powers give Unknown.
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 1000), eFightingPowerCompareLevel::Unknown);
  config.fp_compare_level = {{Compare(eFightingPowerCompareLevel::Easy, 0.8f),
                              Compare(eFightingPowerCompareLevel::Normal, 1.2f)}};
  // The ratio is 1.0, above 0.8 but within 1.2.
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 1000), eFightingPowerCompareLevel::Normal);
  // The ratio is 0.5, so the first entry already fits.
  EXPECT_EQ(config.GetFightingPowerCompareLevel(2000, 1000), eFightingPowerCompareLevel::Easy);
  // The ratio is 2.0, which exceeds both limits.
  EXPECT_EQ(config.GetFightingPowerCompareLevel(500, 1000), eFightingPowerCompareLevel::Hard);
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 0), eFightingPowerCompareLevel::Unknown);
  // This case is settled before the division, which would otherwise have 0 as its divisor.
  EXPECT_EQ(config.GetFightingPowerCompareLevel(0, 1000), eFightingPowerCompareLevel::Hard);
}

TEST(BattleChatRecordsTest, ChatFontSizes) {
  CS_ChattingConfig config;
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(80), 100);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(80), 100);
  config.option_font_size_list = std::vector<std::uint8_t>{80, 100, 120};
  // 120 is the last size, so the choice wraps to the first.
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(120), 80);
  // The current size need not be in the list; the next larger one is taken.
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(90), 100);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(80), 80);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(90), 100);

  CS_Chatting chat;
  chat.message_type = eCHATTING_MESSAGE_TYPE::Invite;
  // An invite message needs its invite data to be valid, and none is attached yet.
  EXPECT_FALSE(chat.IsValid());
  chat.raid_invite_data.emplace();
  EXPECT_TRUE(chat.IsValid());
}

TEST(BattleChatRecordsTest, DamageMeters) {
  C_BattleDamageMeterDeckData deck;
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Damage), 0);
  EXPECT_EQ(deck.GetCardData(0), nullptr);
  deck.card_list.resize(2);
  // The damage totals are negative on both cards, so a maximum that started from 0 would show up
  // as a wrong result.
  deck.card_list[0].meter_list = {Meter(eCardMeterTypeFlag::Heal, 5),
                                  Meter(eCardMeterTypeFlag::Damage, -3)};
  deck.card_list[1].meter_list = {Meter(eCardMeterTypeFlag::Damage, -1)};
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Damage), -1);
  // The second card has no heal meter and counts as 0, so 5 wins.
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Heal), 5);
  EXPECT_EQ(deck.GetCardData(1), &deck.card_list[1]);
  EXPECT_EQ(deck.GetCardData(-1), nullptr);
  // Index 2 is one past the last card.
  EXPECT_EQ(deck.GetCardData(2), nullptr);
}

}  // namespace
