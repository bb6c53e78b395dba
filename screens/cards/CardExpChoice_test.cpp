#include "screens/cards/CardExpChoice.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGameItemData.h"
#include "screens/cards/CardScene_test.h"

namespace {

// Three potions: 501 gives 10, then one more for each further potion; 502 gives 400 flat; 503 is
// no EXP potion. Levels end at 100, 300, 600 and 1000 EXP for every grade; cards stop at level 3.
constexpr const char* kItems = R"(<DataList version="1" data_id="TBL_GameItem">
  <Row IDN="501" ID="SmallPotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="10" OptionValueAdd="1" EnableStack="true"/>
  <Row IDN="502" ID="LargePotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="400" EnableStack="true"/>
  <Row IDN="503" ID="Herb" ItemType="Normal" EnableStack="true"/>
</DataList>)";
constexpr const char* kLevels = R"(<DataList version="1" data_id="TBL_CardLevelExp">
  <Row Level="1" G1_Exp="100" G2_Exp="100" G3_Exp="100" G4_Exp="100" G5_Exp="100"/>
  <Row Level="2" G1_Exp="300" G2_Exp="300" G3_Exp="300" G4_Exp="300" G5_Exp="300"/>
  <Row Level="3" G1_Exp="600" G2_Exp="600" G3_Exp="600" G4_Exp="600" G5_Exp="600"/>
  <Row Level="4" G1_Exp="1000" G2_Exp="1000" G3_Exp="1000" G4_Exp="1000" G5_Exp="1000"/>
</DataList>)";

class CardExpChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    GameItemInfoManager::Instance().ImmediateLoad(kItems);
    CardLevelExpInfoManager::Instance().ImmediateLoad(kLevels);
    G2C_AccountLoginAck login;
    login.level = 30;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    login.card_config.card_level_max = 3;
    PlayerDataBaseManager::SetupFromLogin(login);
    grade = CardInfoManager::Instance().GetCardGrade(101);
    card.card_idn = 101;
  }
  void TearDown() override {
    GameItemInfoManager::ClearInstance();
    CardLevelExpInfoManager::ClearInstance();
  }

  engine::testing::Harness h;
  card_testing::CardScene s{h};
  CS_CardData card;
  int grade = 0;
};

TEST_F(CardExpChoiceTest, PotionsAddUpWithTheirIncrease) {
  struct Case {
    int32_t item;
    int32_t count;
    float exp;
  };
  const Case cases[] = {
      {501, 3, 33.0f}, {501, 1, 10.0f}, {501, 0, 0.0f}, {502, 2, 800.0f}, {999, 2, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CardExpChoice::PotionExp(c.item, c.count), c.exp) << c.item << " x" << c.count;

  CardExpChoice choice;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(choice.Step(card, grade, 501, 1));
  EXPECT_EQ(choice.AddedExp(), 33);
  EXPECT_TRUE(choice.Step(card, grade, 502, 1));
  EXPECT_EQ(choice.AddedExp(), 433);
  EXPECT_TRUE(choice.Step(card, grade, 502, -1));
  const std::vector<_P_CardExpGameItemUseData> used = choice.UsedList();
  ASSERT_EQ(used.size(), 1u) << "an entry back at 0 is not sent";
  EXPECT_EQ(used[0].item_idn, 501);
  EXPECT_EQ(used[0].used_count, 3);
}

TEST_F(CardExpChoiceTest, OvershootingTheCapIsCountedByStepsAndByTheNumberInput) {
  card.exp = 250;  // level 2: one large potion passes the cap of level 3 (600) by 50
  CardExpChoice choice;
  ASSERT_TRUE(choice.MayTakeMore(card, grade));
  EXPECT_FALSE(choice.Step(card, grade, 502, 1)) << "the plus overshot";
  EXPECT_EQ(choice.OverExp(), 50);
  EXPECT_FALSE(choice.MayTakeMore(card, grade)) << "the next plus is refused";
  EXPECT_TRUE(choice.Step(card, grade, 502, -1));
  EXPECT_EQ(choice.OverExp(), 0) << "a minus clears the overshoot";
  // The number input sets the count again: the overshoot follows it, so apply asks first.
  EXPECT_FALSE(choice.Change(card, grade, 502, 1));
  EXPECT_EQ(choice.OverExp(), 50);
  EXPECT_TRUE(choice.Change(card, grade, 502, 0));
  EXPECT_EQ(choice.OverExp(), 0);

  // No room left and nothing chosen on the row: the number input is refused.
  card.exp = 300;
  EXPECT_EQ(choice.NumberInputMax(card, grade, 501, 10.0f, 5), -1);
  card.exp = 0;
  EXPECT_EQ(choice.NumberInputMax(card, grade, 501, 10.0f, 5), 5) << "at most the owned count";
}

TEST_F(CardExpChoiceTest, OwnedPotionsComeByIdnHighestFirst) {
  PlayerGameItemData& items = PlayerGameItemData::Instance();
  items.UpdateItem(501, 4);
  items.UpdateItem(503, 2);
  items.UpdateItem(502, 1);
  const std::vector<CS_GameItemData> owned = CardExpChoice::OwnedPotions();
  ASSERT_EQ(owned.size(), 2u) << "the herb is no EXP potion";
  EXPECT_EQ(owned[0].item_idn, 502);
  EXPECT_EQ(owned[1].item_idn, 501);
}

TEST(CardExpHoldTest, RepeatsSpeedUpOnTheFrameClock) {
  CardExpHold hold;
  hold.Press(true);
  const float dt = 1.0f / 64.0f;  // exact in binary: the counts below are the timing itself
  std::vector<int> steps;         // the frames on which a step is due
  for (int frame = 1; frame <= 120; ++frame) {
    if (hold.Tick(dt)) steps.push_back(frame);
  }
  // 0.5 s, then 0.25, 0.125, 0.0625 s, then every 0.05 s (each waits one frame past the fill).
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(steps[0], 33);
  EXPECT_EQ(steps[1] - steps[0], 17);
  EXPECT_EQ(steps[2] - steps[1], 9);
  EXPECT_EQ(steps[3] - steps[2], 5);
  EXPECT_EQ(steps[4] - steps[3], 5) << "the speed stops at 20";
  EXPECT_EQ(steps[5] - steps[4], 5);
  hold.Release();
  EXPECT_FALSE(hold.Tick(1.0f));
  hold.Press(false);
  EXPECT_FALSE(hold.Tick(0.2f)) << "a new press starts slow again";
}

}  // namespace
