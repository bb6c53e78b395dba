// The second soul tower's table: floors over rows, defaults, limits, the card check with its
// texts, the limit display and the look-ups.
#include "data/SoulTower2InfoManager.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/FakePorts_testing.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/StringTable.h"

namespace {

using Strings = std::vector<std::string>;

// Gives the floors the card data their limits are checked against. Cards 1, 2 and 3 each break one
// limit of floor 12 (grade 4, race Dragon, main type Tanker), and card 4 breaks none.
class SoulTower2Test : public TableTest<SoulTower2InfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The managers are shared instances, so rows left by another test have to go before this
    // test's cards are loaded.
    CardInfoManager::ClearInstance();
    CardTypeInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card",
        R"(<Row IDN="1" ID="G4" Grade="4" Race="Human" Type="TD"/><Row IDN="2" ID="Drake" Grade="2" Race="Dragon" Type="TD"/>)"
        R"(<Row IDN="3" ID="Tank" Grade="2" Race="Human" Type="TT"/><Row IDN="4" ID="Deal" Grade="2" Race="Human" Type="TD"/>)"));
    // CardTypeLimit names a main type while a card row names a type ID, and this table links them:
    // card 3 has type TT, whose main type is Tanker.
    CardTypeInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_CardType",
        R"(<Row IDN="1" ID="TD" MainType="Dealer"/><Row IDN="2" ID="TT" MainType="Tanker"/>)"));
    InstallFake<FakePlayerTablePort>();
    InstallFake<FakeCardGradeTextPort>();
  }
  // Undoes SetUp and also drops the string table, which one test fills, so that neither its texts
  // nor the fakes reach a later test.
  void TearDown() override {
    PlayerTablePort::Reset();
    CardGradeTextPort::Reset();
    KVL::ClientStringData::ClearInstance();
    CardInfoManager::ClearInstance();
    CardTypeInfoManager::ClearInstance();
    TableTest::TearDown();
  }
};

// Floor 12 spans three rows: the first brings the attributes and step 1, the second adds step 2,
// and the third has Step 0, so its monster "Lost" is dropped. Floor 13 has no limits, floor 14 is
// invalid because its Floor is 0, and the last row has no usable IDN.
constexpr const char* kFloors =
    R"(<Row IDN="12" Floor="12" CardGradeLimit="3,5,x,4" CardRaceTypeLimit="Dragon" CardTypeLimit="Tanker" Step="1" )"
    R"(DefeatBuffFuncValue_1="RatioMaxHP;10" DefeatBuffFuncValue_2="nonsense" MobID_1="G4" MobLv_1="30" MobAddASkill1_1="a1"/>)"
    R"(<Row IDN="12" Floor="99" Step="2" MobID_2="Drake" MobCardEffect_2="fx"/>)"
    R"(<Row IDN="12" Step="0" MobID_1="Lost"/>)"
    R"(<Row IDN="13" Floor="13" FirstClearRewardType="Gem" Step="0"/>)"
    R"(<Row IDN="14" Floor="0"/><Row IDN="0"/>)";

TEST_F(SoulTower2Test, FloorsStepsAndDefaults) {
  KVL::testing::LogCapture log;
  Load(kFloors);
  const SoulTower2Info& floor = *table().GetInfoByIntKey(12);
  EXPECT_EQ(floor.Floor, 12);  // later rows' floor attributes are ignored
  EXPECT_EQ(floor.UseTP, 1);
  EXPECT_EQ(floor.UseSweep, 1);
  EXPECT_TRUE(floor.SupportEnable);
  EXPECT_EQ(floor.FloorType, eSOULTOWER2_FLOORTYPE::General);
  // The list "3,5,x,4" loses its unreadable entry and is sorted from high to low.
  EXPECT_EQ(floor.CardGradeLimit, (std::vector<int>{5, 4, 3}));
  ASSERT_TRUE(floor.DefeatBuffFunctionList.has_value());
  // The value "nonsense" is dropped without a warning; the warning count below leaves no room for
  // one.
  ASSERT_EQ(floor.DefeatBuffFunctionList->size(), 1u);
  EXPECT_EQ((*floor.DefeatBuffFunctionList)[0].func_type, eFUNCTION_TYPE::RatioMaxHP);
  ASSERT_EQ(floor.BattleStepList.size(), 2u);
  EXPECT_EQ(floor.FindMobInfo(2, 2, "Drake")->MobCardEffect, "fx");
  EXPECT_EQ(floor.FindMobInfo(1, 1, "G4")->MobAddActiveSkillList, (Strings{"a1"}));
  // Index and id must both match: G4 stands at index 1 of step 1, so asking for it at index 2
  // finds nothing.
  EXPECT_EQ(floor.FindMobInfo(1, 2, "G4"), nullptr);
  // The row names a reward type but no count, and the count then reads as 0.
  EXPECT_EQ(table().GetInfoByIntKey(13)->FirstClearReward.reward_count, 0);
  EXPECT_EQ(table().GetInfoByIntKey(13)->BattleStepList.size(), 1u)
      << "a floor's first row always brings its step";
  // An invalid floor stays in the table and can be looked up, so callers have to ask IsValid
  // themselves.
  EXPECT_FALSE(table().GetInfoByIntKey(14)->IsValid());
  EXPECT_EQ(table().MaxFloor(), 14);
  EXPECT_EQ(log.warnings.size(), 2u);  // the unreadable grade "x", and the floor of IDN 0
  EXPECT_EQ(log.warnings.back(), "SoulTower2Info invalid IDN:0");
  const auto monsters = floor.GetMonsterList();
  // One monster comes from each of the two steps, and stage_step carries the step number rather
  // than the floor.
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[1].stage_step, 2);
}

TEST_F(SoulTower2Test, CardChecksInTheirOrder) {
  Load(kFloors);
  const SoulTower2Info& floor = *table().GetInfoByIntKey(12);
  // Three readable grades, one race and one type make 5.
  EXPECT_EQ(floor.LimitCount(), 5);
  const struct {
    int card;
    bool available;
    const char* type;
    const char* text;
  } cases[] = {
      {1, false, "CardGrade", "COMMON_CardGrade_5,COMMON_CardGrade_4,COMMON_CardGrade_3"},
      {2, false, "CardRace", "race:Dragon"},
      {3, false, "CardType", "type:Tanker"},
      {4, true, "-", "-"},
      {99, false, "-", "-"},  // unknown to the card table
  };
  for (const auto& c : cases) {
    // The dash marks a text nobody wrote: it must survive both for card 4, which may enter, and
    // for card 99, which is refused without any limit to name.
    std::string type = "-", text = "-";
    EXPECT_EQ(floor.IsAvailableCard(c.card, true, type, text), c.available) << c.card;
    EXPECT_EQ(type, c.type) << c.card;
    EXPECT_EQ(text, c.text) << c.card;
    EXPECT_EQ(floor.IsAvailableCard(c.card), c.available);
  }
  std::string type = "-", text = "-";
  // Card 1 is still refused for its grade, but with the alarm off the reason is not written.
  EXPECT_FALSE(floor.IsAvailableCard(1, false, type, text));
  EXPECT_EQ(type, "-") << "texts only with the alarm";
  // Without limits the card table does not matter, so even the unknown card 99 may enter.
  EXPECT_TRUE(table().GetInfoByIntKey(13)->IsAvailableCard(99)) << "no limits: any card";
}

// Icons and tooltips are matched by position, so both must list grades, then races, then types,
// with one tooltip for each icon.
TEST_F(SoulTower2Test, LimitIconsAndTooltipsStayParallel) {
  LoadStringTable({{"PAGE_SoulTower_Tower2_CardLimitTooltip_Grade", "grade {0}"},
                   {"PAGE_SoulTower_Tower2_CardLimitTooltip_Race", "race {0}"},
                   {"PAGE_SoulTower_Tower2_CardLimitTooltip_Type", "type {0}"}});
  Load(kFloors);
  // The entry already in the list shows that tooltips are appended. It also shifts them by one
  // here: icon 0 belongs to tooltip 1.
  Strings tooltips{"kept"};
  const auto icons = table().GetInfoByIntKey(12)->GetLimitInfo(tooltips);
  ASSERT_TRUE(icons.has_value());
  EXPECT_EQ(*icons, (Strings{"icon_cardgrade_5", "icon_cardgrade_4", "icon_cardgrade_3",
                             "icon_racetype_Dragon", "icon_cardtype_Tanker"}));
  EXPECT_EQ(tooltips,
            (Strings{"kept", "grade <5:COMMON_CardGrade_5>", "grade <4:COMMON_CardGrade_4>",
                     "grade <3:COMMON_CardGrade_3>", "race race:Dragon", "type type:Tanker"}));
  Strings untouched{"x"};
  EXPECT_FALSE(table().GetInfoByIntKey(13)->GetLimitInfo(untouched).has_value());
  EXPECT_EQ(untouched, Strings{"x"});
  // With key_only set the result is the key itself, category before IDN, though the string table
  // loaded above has no such entry.
  EXPECT_EQ(SoulTower2Info::GetSoulTower2Info(
                12, SoulTower2Info::eSoulTower2InfoCategory::FailedDescription, true),
            "TBL_SoulTower2_FailedDescription_12");
}

}  // namespace
