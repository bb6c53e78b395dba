// The collection table: collections spread over rows, the entry and bonus rules, the reward-type
// cache and the look-ups.
#include "data/CollectionInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using CollectionTest = TableTest<CollectionInfoManager>;
using eCollectType = CollectionInfo::eCollectType;

// Six rows leave one collection: the first creates it, the next three extend it, and the last two
// are refused. The second row's "ID" and "Sort" must not replace those of the first.
TEST_F(CollectionTest, RowsOfOneNumberAddCardsAndBonusesToTheFirst) {
  KVL::testing::LogCapture log;
  Load(
      R"(<Row IDN="7" ID="Starter" IconID="icon7" Sort="3" Collect_Type="Card" Collect_IDN="101" Collect_Level="30" Collect_Enchant="2"/>)"
      R"(<Row IDN="7" ID="Ignored" Sort="9" Collect_Type="Card" Collect_IDN="102"/>)"
      R"(<Row IDN="7" Collect_Type="Card" Collect_IDN="103" Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="500"/>)"
      R"(<Row IDN="7" Collect_IDN="0" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="2.5"/>)"
      R"(<Row IDN="0" ID="Zero"/>)"
      R"(<Row IDN="8" ID="" Collect_Type="Card" Collect_IDN="101"/>)");
  ASSERT_EQ(table().Count(), 1);
  const CollectionInfo& c = *table().GetInfoByStrKey("Starter");
  EXPECT_EQ(c.Sort, 3);
  EXPECT_EQ(c.TitleKey, "TBL_Collection_Title_Starter");
  EXPECT_EQ(c.DescKey, "TBL_Collection_Description_Starter");
  // Cards 101, 102 and 103; the fourth row has Collect_IDN 0 and brings only its buff.
  ASSERT_EQ(c.CollectDataList.size(), 3u);
  EXPECT_EQ(c.CollectDataList[0].IDN, 101);
  EXPECT_EQ(c.CollectDataList[0].Level, 30);
  EXPECT_EQ(c.CollectDataList[0].Enchant, 2);
  EXPECT_EQ(c.CollectDataList[2].IDN, 103);
  ASSERT_TRUE(c.Complete_RewardList.has_value());
  ASSERT_EQ(c.Complete_RewardList->size(), 1u);
  // The 0 in the middle is the reward's value, as the row gives just a count.
  EXPECT_EQ((*c.Complete_RewardList)[0].ToInfo(), "Reward:Gold:0:500");
  ASSERT_TRUE(c.Complete_CollectionBuffList.has_value());
  EXPECT_EQ((*c.Complete_CollectionBuffList)[0].ToInfo(), "Buff:CB_GoldUp Value:2.5");
  // Lists without an entry must be absent, not merely empty.
  EXPECT_FALSE(c.Complete_SkillList.has_value());
  EXPECT_FALSE(c.Complete_SkillFunctionList.has_value());
  EXPECT_TRUE(c.IsValid());
  // One warning per refused row, in row order. Nothing stands between "ID:" and "-IDN:8" because
  // the ID is empty.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"CollectionInfo invalid IDN:0",
                                                    "CollectionInfo invalid ID:-IDN:8"}));
}

// Each case is one row with a bonus and no card, together with the number of entries expected in
// three of the lists. Zero values, zero counts and None types add nothing, while negative values
// pass. The type may also be written as a number: "1" is read as CB_ExpUp. A result type of "9"
// matches no case of the switch, so its otherwise good Gold reward is ignored.
TEST_F(CollectionTest, BonusesNeedTheirValueOrCount) {
  const struct {
    const char* attributes;
    size_t buffs, rewards, skills;
  } cases[] = {
      {R"(Complete_ResultType="CollectionBuff" Complete_Type="CB_ExpUp" Complete_Value="0")", 0, 0,
       0},
      {R"(Complete_ResultType="CollectionBuff" Complete_Type="None" Complete_Value="3")", 0, 0, 0},
      {R"(Complete_ResultType="CollectionBuff" Complete_Type="1" Complete_Value="-3")", 1, 0, 0},
      {R"(Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="0")", 0, 0, 0},
      {R"(Complete_ResultType="Reward" Complete_Type="CardIDN" Complete_Value="-4" Complete_Count="1")",
       0, 1, 0},
      {R"(Complete_ResultType="Skill" Complete_Value="0")", 0, 0, 0},
      {R"(Complete_ResultType="Skill" Complete_Value="55")", 0, 0, 1},
      {R"(Complete_ResultType="9" Complete_Type="Gold" Complete_Count="5")", 0, 0, 0},
  };
  for (const auto& c : cases) {
    Reset();
    Load(std::string(R"(<Row IDN="1" ID="a" )") + c.attributes + "/>");
    const CollectionInfo& info = *table().GetInfoByIntKey(1);
    // An absent list counts as 0 here, so the sizes can be compared without touching an empty
    // optional.
    EXPECT_EQ(info.Complete_CollectionBuffList ? info.Complete_CollectionBuffList->size() : 0,
              c.buffs)
        << c.attributes;
    EXPECT_EQ(info.Complete_RewardList ? info.Complete_RewardList->size() : 0, c.rewards)
        << c.attributes;
    EXPECT_EQ(info.Complete_SkillList ? info.Complete_SkillList->size() : 0, c.skills)
        << c.attributes;
    // No row names a card, so CollectDataList stays empty and even a collection with a kept bonus
    // is not valid.
    EXPECT_FALSE(info.IsValid()) << "only bonuses";
  }
}

// Collection 1 lists card 101 twice, 2 has no card and 3 lists it once. The result must hold 1 and
// 3, each once and in file order.
TEST_F(CollectionTest, LookUpsFindEveryCollectionOfAThingOnce) {
  Load(R"(<Row IDN="1" ID="a" Collect_Type="Card" Collect_IDN="101"/>)"
       R"(<Row IDN="1" Collect_Type="Card" Collect_IDN="101"/>)"
       R"(<Row IDN="2" ID="b" Complete_ResultType="Skill" Complete_Value="5"/>)"
       R"(<Row IDN="3" ID="c" Collect_Type="Card" Collect_IDN="101"/>)");
  EXPECT_TRUE(table().HasCollection(eCollectType::Card, 101));
  // Entries of type None are never stored by LoadAppend, so the number alone must not match.
  EXPECT_FALSE(table().HasCollection(eCollectType::None, 101));
  const auto list = table().GetCollectionInfoListByCollectData(eCollectType::Card, 101);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->IDN, 1);
  EXPECT_EQ(list[1]->IDN, 3);
  EXPECT_TRUE(table().GetCollectionInfoListByCollectData(eCollectType::Card, 999).empty());
}

// Walks the cache through four states: nothing loaded, a table with a card, a refused file and a
// table without cards.
TEST_F(CollectionTest, TheRewardTypeCacheFollowsTheLastKeptLoad) {
  EXPECT_FALSE(table().HasCollectionByReward(eREWARD_TYPE::CardIDN));
  Load(R"(<Row IDN="1" ID="a" Collect_Type="Card" Collect_IDN="101"/>)");
  EXPECT_TRUE(table().HasCollectionByReward(eREWARD_TYPE::CardIDN));
  // PostLoadData puts no type but CardIDN into the cache, so Gold is not found even while a card
  // is listed.
  EXPECT_FALSE(table().HasCollectionByReward(eREWARD_TYPE::Gold));
  // A file of another table is refused: the rows and the cache stay.
  table().ImmediateLoad(TableXml("TBL_Card", R"(<Row IDN="2" ID="b"/>)"));
  EXPECT_TRUE(table().HasCollectionByReward(eREWARD_TYPE::CardIDN));
  // This load is accepted but lists no card, so rebuilding the cache must remove CardIDN again.
  Load(R"(<Row IDN="2" ID="b" Complete_ResultType="Skill" Complete_Value="5"/>)");
  EXPECT_FALSE(table().HasCollectionByReward(eREWARD_TYPE::CardIDN));
}

// The entry is filled by hand: built without a row, it starts with level and enchant 0.
TEST(CollectionInfoTest, CardChecksAndBuffConversion) {
  CollectionInfo::CollectData entry(eCollectType::Card, 101);
  entry.Level = 30;
  entry.Enchant = 3;
  CS_CardData card;
  card.card_idn = 101;
  card.level = 30;
  // The cases sit on the limits of level 30 and enchant 3: equal values count, and one below
  // either limit does not. 29 with enchant 9 shows that a high enchant does not make up for a
  // missing level, and the last case that another card never counts.
  const struct {
    int idn, level, enchant;
    bool counts;
  } cases[] = {{101, 30, 2, false},
               {101, 30, 3, true},
               {101, 31, 5, true},
               {101, 29, 9, false},
               {102, 30, 3, false}};
  for (const auto& c : cases) {
    card.card_idn = c.idn;
    card.level = static_cast<int16_t>(c.level);
    card.enchant = static_cast<uint8_t>(c.enchant);
    EXPECT_EQ(entry.CheckCard(&card), c.counts) << c.idn << " " << c.level << " " << c.enchant;
  }
  EXPECT_FALSE(entry.CheckCard(nullptr));

  using B = CollectionInfo::eCollectionBuffType;
  EXPECT_EQ(CollectionInfo::Convert(B::CB_ExpUp), eGameBuffType::DungeonExpUp);
  EXPECT_EQ(CollectionInfo::Convert(B::CB_CPDrop), eGameBuffType::DungeonCPDrop);
  EXPECT_EQ(CollectionInfo::Convert(B::None), eGameBuffType::None);
  // 5 is one past CB_CPDrop. The enum has a fixed underlying type, so the cast is well defined and
  // reaches the default case.
  EXPECT_EQ(CollectionInfo::Convert(static_cast<B>(5)), eGameBuffType::None);
}

}  // namespace
