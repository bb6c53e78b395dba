/*
 * These tests check the buff arithmetic on its own first, then through buffs stored in the shared
 * instance. Stored buffs go in through UpdateBuff and are read back as counts, adjusted values,
 * categories and tooltips. The kit's clock decides when a timed buff stops counting.
 */
#include "player/PlayerGameBuffData.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/PlayerTestKit_test.h"

namespace {

// By default the buff comes from an event and has no end, so a test names a source or an end time
// only where it matters.
CS_GameBuffData Buff(eGameBuffType type, float value,
                     eGameBuffFromType from = eGameBuffFromType::Event,
                     KVL::DateTime end = KVL::DateTime::MinValue()) {
  CS_GameBuffData buff;
  buff.buff_type = type;
  buff.buff_value = value;
  buff.from_type = from;
  buff.end_time = end;
  buff.update_type = eGameBuffUpdateType::Add;
  return buff;
}

class PlayerGameBuffDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
};

TEST_F(PlayerGameBuffDataTest, CalcBuffValueRoundsHalfToEvenAndNeverGoesBelowZero) {
  struct Row {
    int32_t value;
    double percent;
    bool discount;
    int32_t result;
  };
  // The ties show the rounding direction: 2.5 goes down to 2 but 3.5 goes up to 4, and for a
  // discount it is the amount taken off that is rounded, not the result. A discount of 150 percent
  // on 10 would take off 15, so the result stops at 0.
  const Row rows[] = {
      {10, 25, true, 8},                        // 2.5 off rounds to 2
      {5, 50, true, 3},                         // 2.5 off rounds to 2
      {7, 50, true, 3},                         // 3.5 off rounds to 4
      {15, 10, false, 16},                      // 16.5 rounds to 16
      {25, 10, false, 28},                      // 27.5 rounds to 28
      {10, 0, true, 10},                        // no percent: unchanged
      {10, -5, false, 10}, {10, 150, true, 0},  // never below 0
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlayerGameBuffData::CalcBuffValue(row.value, row.percent, row.discount), row.result)
        << row.value << " " << row.percent << " " << row.discount;
  }
}

TEST_F(PlayerGameBuffDataTest, UpdatesReplaceTheSameSourceAndTypeAndExpiredBuffsDoNotCount) {
  const KVL::DateTime later = PlayerTestKit::kNow.AddMinutes(10);
  buffs.UpdateBuff(std::vector<CS_GameBuffData>{
      Buff(eGameBuffType::NicknameChangeDiscount, 20, eGameBuffFromType::Event, later),
      Buff(eGameBuffType::NicknameChangeDiscount, 10, eGameBuffFromType::Membership),
      Buff(eGameBuffType::DungeonGoldUp, 5)});
  EXPECT_EQ(buffs.GetBuff(eGameBuffType::NicknameChangeDiscount).size(), 2u);
  // The event's 20 and the membership's 10 add up to 30 percent off 100.
  EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::NicknameChangeDiscount, 100), 70);
  EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::NicknameChangeDiscount, 0), 0);
  EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 105);

  // The same source and type replaced; a removal and a value of 0 leave none.
  CS_GameBuffData remove = Buff(eGameBuffType::DungeonGoldUp, 5);
  remove.update_type = eGameBuffUpdateType::Remove;
  // The membership entry of value 0 clears only the membership buff; the event buff of the same
  // type has another source and stays. That leaves 20 percent off, so 100 becomes 80 below.
  buffs.UpdateBuff(std::vector<CS_GameBuffData>{
      Buff(eGameBuffType::NicknameChangeDiscount, 0, eGameBuffFromType::Membership), remove});
  EXPECT_FALSE(buffs.HasBuff(eGameBuffType::DungeonGoldUp));
  EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::NicknameChangeDiscount, 100), 80);

  // The event buff ends 600 seconds after kNow, so one second later no discount is left and 100
  // stays 100. The gold buff was removed above, which makes the list empty.
  kit.Advance(601);
  EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::NicknameChangeDiscount, 100), 100);
  EXPECT_TRUE(buffs.IsEmpty());
}

TEST_F(PlayerGameBuffDataTest, CategoriesByTypeThenBySource) {
  // The first row sets a type with its own icon against a source that also has one, to show that
  // the type wins. The ArenaBPUp rows keep the type fixed and vary the source; the guild has no
  // category of its own and falls back to the event one.
  struct Row {
    CS_GameBuffData buff;
    eGameBuffIconCategory category;
  };
  const Row rows[] = {
      {Buff(eGameBuffType::DungeonExpUp, 1, eGameBuffFromType::GameItem),
       eGameBuffIconCategory::gamebuff_expup},
      {Buff(eGameBuffType::CardExpUp, 1), eGameBuffIconCategory::gamebuff_cardexpup},
      {Buff(eGameBuffType::ArenaBPUp, 1, eGameBuffFromType::GameItem),
       eGameBuffIconCategory::gamebuff_gameitem},
      {Buff(eGameBuffType::ArenaBPUp, 1, eGameBuffFromType::Collection),
       eGameBuffIconCategory::gamebuff_collection},
      {Buff(eGameBuffType::ArenaBPUp, 1, eGameBuffFromType::Membership),
       eGameBuffIconCategory::gamebuff_membership},
      {Buff(eGameBuffType::ArenaBPUp, 1, eGameBuffFromType::Guild),
       eGameBuffIconCategory::gamebuff_event},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlayerGameBuffData::GetBuffCategory(row.buff), row.category);
  buffs.UpdateBuff(std::vector<CS_GameBuffData>{Buff(eGameBuffType::DungeonExpUp, 3),
                                                Buff(eGameBuffType::ArenaBPUp, 2)});
  EXPECT_EQ(buffs.GetGameBuff(eGameBuffIconCategory::gamebuff_expup, false)->size(), 1u);
  // The same buff that was found above disappears once dungeon categories are excluded.
  EXPECT_FALSE(buffs.GetGameBuff(eGameBuffIconCategory::gamebuff_expup, true));
  EXPECT_FALSE(buffs.GetGameBuff(eGameBuffIconCategory::gamebuff_goldup, false));
  const eGameBuffType types[] = {eGameBuffType::DungeonExpUp, eGameBuffType::ArenaBPUp};
  // 3 and 2 percent are summed to 5 and applied once to 100.
  EXPECT_EQ(buffs.CalcBuffValueMulti(100, false, types), 105);
  std::string lines;
  EXPECT_FALSE(PlayerGameBuffData::GameBuffTooltip(
                   eGameBuffIconCategory::gamebuff_expup,
                   *buffs.GetGameBuff(eGameBuffIconCategory::gamebuff_expup, false), lines)
                   .empty());
  EXPECT_FALSE(lines.empty());
  // With no buffs the sum is 0, so the title is empty.
  EXPECT_TRUE(PlayerGameBuffData::GameBuffTooltip(eGameBuffIconCategory::gamebuff_expup, {}, lines)
                  .empty());
}

}  // namespace
