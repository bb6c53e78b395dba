// The card table: defaults, numbered skills and buffs, filter flags and their server changes, and
// the look-ups.
#include "data/CardInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using CardTest = TableTest<CardInfoManager>;
using Strings = std::vector<std::string>;

TEST_F(CardTest, RowsDefaultsAndNumberedFamilies) {
  KVL::testing::LogCapture log;
  // Five rows, of which Ria and Far stay. The others repeat number 101, have number 0 or have an
  // empty ID.
  Load(
      R"(<Row IDN="101" ID="Ria" Grade="5" Type="T_Dealer" Race="Fairy" CPValue="30" )"
      R"(PassiveSkillID_1="p1" PassiveSkillID_3="p3" ActiveSkillID_2="a2" ActiveSkillID_1="" )"
      R"(LeaderBuff_Function_1="Attack" LeaderBuff_Value_1="2.5" LeaderBuff_Value_2="9" EffectID="fx"/>)"
      R"(<Row IDN="101" ID="Again"/><Row IDN="0" ID="x"/><Row IDN="5" ID=""/>)"
      R"(<Row IDN="102" ID="Far" PassiveSkillID_9="lost"/>)");
  ASSERT_EQ(table().Count(), 2);
  const CardInfo& ria = *table().GetInfoByStrKey("Ria");
  // Ria's row has neither CPMake nor UpgradeCost, so both show the INT_MAX default.
  EXPECT_EQ(ria.CPMake, 2147483647);
  EXPECT_EQ(ria.UpgradeCost, 2147483647);
  EXPECT_EQ(ria.RaceType, eCARD_RACE_TYPE::Fairy);
  EXPECT_EQ(ria.CardTypeID, "T_Dealer");
  // Number 2 is missing and 3 is still found, so a gap does not end the probe.
  EXPECT_EQ(ria.PassiveSkillIDList, (Strings{"p1", "p3"}));
  // ActiveSkillID_1 is present but empty and counts as absent, so a2 is the only entry.
  EXPECT_EQ(ria.ActiveSkillIDList, (Strings{"a2"}));
  ASSERT_EQ(ria.LeaderBuffList.size(), 1u);  // a value without its function adds nothing
  EXPECT_EQ(ria.LeaderBuffList[0].FunctionType, eFUNCTION_TYPE::Attack);
  EXPECT_EQ(ria.LeaderBuffList[0].Value, 2.5f);
  EXPECT_EQ(ria.NameKey, "TBL_Card_Name_Ria");
  EXPECT_EQ(ria.DescriptionKey, "TBL_Card_Description_Ria");
  // Three attributes: numbers above 3 are never probed.
  EXPECT_TRUE(table().GetInfoByIntKey(102)->PassiveSkillIDList.empty());
  EXPECT_EQ(log.warnings, (Strings{"CardInfo already exist IDN:101 ID:Again",
                                   "CardInfo invalid IDN:0 ID:x", "CardInfo invalid IDN:5 ID:"}));
}

TEST_F(CardTest, FilterFlagsHoldTheNamedValuesAllOfWhoseBitsAreSet) {
  // A bit without a name is dropped: card filter 64 gives None and 65 keeps just CannotSummon.
  // Manage filter 65534 lacks the lowest bit, so neither Guidebook nor All fits, and the named
  // bits that remain add up to 62.
  const struct {
    int cardFilter, manageFilter;
    eCARD_FILTER_FLAG cardFlag;
    eMANAGE_FILTER_FLAG manageFlag;
  } cases[] = {
      {3, 1, static_cast<eCARD_FILTER_FLAG>(3), eMANAGE_FILTER_FLAG::Guidebook},
      {64, 64, eCARD_FILTER_FLAG::None, eMANAGE_FILTER_FLAG::None},
      {65, 65534, eCARD_FILTER_FLAG::CannotSummon, static_cast<eMANAGE_FILTER_FLAG>(62)},
      {0, 65535, eCARD_FILTER_FLAG::None, eMANAGE_FILTER_FLAG::All},
  };
  for (const auto& c : cases) {
    // A bare card is enough, since the update methods need no table row.
    CardInfo card;
    card.UpdateCardFilter(c.cardFilter);
    card.UpdateManageFilter(c.manageFilter);
    EXPECT_EQ(card.CardFilterFlag, c.cardFlag) << c.cardFilter;
    EXPECT_EQ(card.ManageFilterFlag, c.manageFlag) << c.manageFilter;
    EXPECT_EQ(card.CardFilter, c.cardFilter);
  }
}

TEST_F(CardTest, ServerFilterChangesAreUndoneByTheReset) {
  Load(
      R"(<Row IDN="1" ID="a" CardFilter="1" ManageFilter="2"/><Row IDN="2" ID="b" CardFilter="8" ManageFilter="1"/>)");
  EXPECT_TRUE(table().HasCardFilter(1, eCARD_FILTER_FLAG::CannotSummon));
  EXPECT_FALSE(table().HasCardFilter(99, eCARD_FILTER_FLAG::CannotSummon));
  // Plays the part of a server change: card 1 goes from CannotSummon to CannotCardEnchant, which
  // card 2 has already, so the search finds both.
  table().GetInfoByIntKey(1)->UpdateCardFilter(8);
  ASSERT_EQ(table().GetInfoByCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant).size(), 2u);
  // The manage filter is separate from the card filter, so card 1 is still found by its
  // ManageFilter of 2.
  EXPECT_EQ(table().GetInfoByManaged(eMANAGE_FILTER_FLAG::General).size(), 1u);
  table().ResetCardFilterToOriginal();
  table().ResetManageFilterToOriginal();
  // The raw value is checked here and the flags through the search below, because a reset has to
  // restore both.
  EXPECT_EQ(table().GetInfoByIntKey(1)->CardFilter, 1);
  const auto enchant = table().GetInfoByCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant);
  ASSERT_EQ(enchant.size(), 1u);
  EXPECT_EQ(enchant[0]->IDN, 2);
  // Card 1 has no Grade attribute and card 99 does not exist. Both give 0, so a caller cannot tell
  // the two cases apart.
  EXPECT_EQ(table().GetCardGrade(1), 0);
  EXPECT_EQ(table().GetCardGrade(99), 0);
}

TEST(CardInfoTest, PieceValueText) {
  CardInfo card;
  card.CPValue = 12345;
  // Both marks are replaced, and the text between and after them is kept.
  EXPECT_EQ(card.ParseCPValue("[#v] and [#v]!", ""), "12,345 and 12,345!");
  // The colour tags enclose the number alone; the text before the mark stays outside.
  EXPECT_EQ(card.ParseCPValue("x[#v]", "ffcc00"), "x[ffcc00]12,345[-]");
  EXPECT_EQ(card.ParseCPValue("none", ""), "none");
}

}  // namespace
