#include <gtest/gtest.h>

#include "net/messages/Records.h"

namespace {

TEST(BattleChatRecordsTest, FightingPowerComparison) {
  CS_BattleConfig config;
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 1000), eFightingPowerCompareLevel::Unknown);
  config.fp_compare_level = {{{eFightingPowerCompareLevel::Easy, 0.8f}, {eFightingPowerCompareLevel::Normal, 1.2f}}};
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 1000), eFightingPowerCompareLevel::Normal);
  EXPECT_EQ(config.GetFightingPowerCompareLevel(2000, 1000), eFightingPowerCompareLevel::Easy);
  EXPECT_EQ(config.GetFightingPowerCompareLevel(500, 1000), eFightingPowerCompareLevel::Hard);
  EXPECT_EQ(config.GetFightingPowerCompareLevel(1000, 0), eFightingPowerCompareLevel::Unknown);
  EXPECT_EQ(config.GetFightingPowerCompareLevel(0, 1000), eFightingPowerCompareLevel::Hard);
}

TEST(BattleChatRecordsTest, ChatFontSizes) {
  CS_ChattingConfig config;
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(80), 100);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(80), 100);
  config.option_font_size_list = std::vector<std::uint8_t>{80, 100, 120};
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(120), 80);
  EXPECT_EQ(config.GetOptionFontPercentSizeNext(90), 100);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(80), 80);
  EXPECT_EQ(config.GetOptionFontPercentSizeExist(90), 100);

  CS_Chatting chat;
  chat.message_type = eCHATTING_MESSAGE_TYPE::Invite;
  EXPECT_FALSE(chat.IsValid());
  chat.raid_invite_data.emplace();
  EXPECT_TRUE(chat.IsValid());
}

TEST(BattleChatRecordsTest, DamageMeters) {
  C_BattleDamageMeterDeckData deck;
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Damage), 0);
  EXPECT_EQ(deck.GetCardData(0), nullptr);
  deck.card_list.resize(2);
  deck.card_list[0].meter_list = {{eCardMeterTypeFlag::Heal, 5}, {eCardMeterTypeFlag::Damage, -3}};
  deck.card_list[1].meter_list = {{eCardMeterTypeFlag::Damage, -1}};
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Damage), -1);
  EXPECT_EQ(deck.GetMaxValue(eCardMeterTypeFlag::Heal), 5);
  EXPECT_EQ(deck.GetCardData(1), &deck.card_list[1]);
  EXPECT_EQ(deck.GetCardData(-1), nullptr);
  EXPECT_EQ(deck.GetCardData(2), nullptr);
}

}  // namespace
