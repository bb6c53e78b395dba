// The card type table, and a card's main type through it.
#include "data/CardTypeInfoManager.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using CardTypeTest = TableTest<CardTypeInfoManager>;

TEST_F(CardTypeTest, RowsAndLookUps) {
  // Must exist before Load, since the warnings checked below are written while the rows are
  // parsed.
  KVL::testing::LogCapture log;
  Load(
      R"(<Row IDN="1" ID="T_Dealer" MainType="Dealer" SubType="Tactics" MaxHP="90" AttackPower="120" DefensePower="80" ActiveTime="110"/>)"
      R"(<Row IDN="1" ID="Second" MainType="Tanker"/><Row IDN="0" ID="x"/><Row IDN="2" ID=""/>)");
  // Of the four rows only the first is kept: the others repeat IDN 1, have IDN 0 or have an empty
  // ID.
  ASSERT_EQ(table().Count(), 1);
  EXPECT_EQ(table().GetTypeIDNByStringID("T_Dealer"), 1);
  // The skipped row's name was not registered either, so it does not lead to the first row of the
  // same IDN.
  EXPECT_EQ(table().GetTypeIDNByStringID("Second"), 0);
  EXPECT_EQ(table().GetMainTypeByStringID("T_Dealer"), eCARD_TYPE::Dealer);
  EXPECT_EQ(table().GetMainTypeByStringID("nope"), eCARD_TYPE::None);
  EXPECT_EQ(table().GetInfoByIntKey(1)->ActiveTime, 110.0f);
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"CardTypeInfo invalid or already exists IDN:1 ID:Second",
                                      "CardTypeInfo invalid or already exists IDN:0 ID:x",
                                      "CardTypeInfo invalid or already exists IDN:2 ID:"}));
  // This card is built by hand and not loaded from a table; its main type is resolved by name
  // through the type table loaded above.
  CardInfo card;
  card.CardTypeID = "T_Dealer";
  EXPECT_EQ(card.GetMainCardType(), eCARD_TYPE::Dealer);
  card.CardTypeID = "Unknown";
  EXPECT_EQ(card.GetMainCardType(), eCARD_TYPE::None);
}

}  // namespace
