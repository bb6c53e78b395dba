/*
 * Drives the window through its public calls and reads back label texts, sprite indices and bar
 * fills. Make writes the shown types into the shared battle configuration before it builds the
 * window from its registered template; each test then calls InitMeter and Open in that order. The
 * configuration outlives a test, so the fixture sets it back to None at the end. Frames last 0.25
 * s, which makes the growth steps exact fractions of the 1.5 s.
 */
#include "screens/battle_hud/UI_BattleDamageMeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/time/Time.h"

namespace {

// Gives every card both a damage and a heal entry, even at 0, so switching the type finds a value
// on each row. The default group 1 makes a side count as one deck.
C_BattleDamageMeterCardData Card(const char* name, std::int32_t damage, std::int32_t heal = 0,
                                 std::uint8_t group = 1) {
  C_BattleDamageMeterCardData card;
  card.card_name = name;
  card.deck_group_idx = group;
  // Only the first element names std::pair: the list's element type is deduced from it, and the
  // bare braces after it convert to that type.
  for (auto [type, value] :
       {std::pair{eCardMeterTypeFlag::Damage, damage}, {eCardMeterTypeFlag::Heal, heal}}) {
    CS_BattleDamageMeterData m;
    m.meter_type = type;
    m.total_value = value;
    card.meter_list.push_back(m);
  }
  return card;
}

C_BattleDamageMeterDeckData Deck(const char* user, std::vector<C_BattleDamageMeterCardData> cards) {
  C_BattleDamageMeterDeckData deck;
  deck.user_name = user;
  deck.card_list = std::move(cards);
  return deck;
}

class DamageMeterTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, and before the members h_ and ui_ are destroyed.
  ~DamageMeterTest() override {
    BattleData::Instance().mBattleConfig.battle_damage_meter_type = eCardMeterTypeFlag::None;
  }

  // The order matters: the configuration must hold the types before the window reads them, and the
  // template must be registered before Get can find it.
  UI_BattleDamageMeter& Make(eCardMeterTypeFlag shown) {
    BattleData::Instance().mBattleConfig.battle_damage_meter_type = shown;
    RegisterUI_BattleDamageMeterTemplate();
    const engine::GameObject* source =
        engine::TemplateRegistry::Get("Prefabs/UI/UI_BattleDamageMeter");
    UIPanel& panel = ui_.Panel("Popup", 1);
    UI_BattleDamageMeter* meter =
        engine::Instantiate(*source, &panel.transform()).GetComponent<UI_BattleDamageMeter>();
    meter->Init();
    return *meter;
  }
  // Reads the visible rows only, in row order, so an expected list checks the number of shown
  // cards as well as their texts.
  static std::vector<std::string> Texts(UIBattleDamageMeterPlayer& column) {
    std::vector<std::string> texts;
    for (UIBattleDamageMeterCard* row : column.Rows()) {
      if (row->gameObject().activeSelf()) texts.emplace_back(row->m_Meter->text());
    }
    return texts;
  }

  // Declared before ui_, so the harness is built first and torn down last.
  engine::testing::Harness h_{{.dt = 0.25f}};
  engine::testing::UIScene ui_;
};

TEST_F(DamageMeterTest, WithoutAShownTypeBothLayoutsStayInactiveAndTheWindowNeverOpens) {
  UI_BattleDamageMeter& meter = Make(eCardMeterTypeFlag::None);
  meter.InitMeter(Deck("Aster", {Card("Lark", 10)}), std::nullopt);
  meter.Open(true, true, std::nullopt);
  EXPECT_FALSE(meter.IsShow());
  EXPECT_FALSE(meter.m_SingleRoot->gameObject().activeSelf());
  EXPECT_FALSE(meter.m_VSRoot->gameObject().activeSelf());
}

// Both columns measure against 2'500'000: the enemy's 1'250'000 fills 0.5, and 2'500'000 on either
// side counts as top. Opening with `first` false settles the values, so no frames have to pass
// before the checks.
TEST_F(DamageMeterTest, BarsCompareAgainstTheTopValueOfBothSidesAndTiesShareTheTopLook) {
  UI_BattleDamageMeter& meter = Make(eCardMeterTypeFlag::Damage);
  meter.InitMeter(Deck("Aster", {Card("A", 2'500'000), Card("B", 999'999), Card("C", 0)}),
                  Deck("Bryn", {Card("D", 2'500'000), Card("E", 1'250'000)}));
  EXPECT_FALSE(meter.IsShow()) << "starts hidden";
  EXPECT_FALSE(meter.m_SingleRoot->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(meter.m_LeftButton->alpha(), 0.0f) << "one type: no arrows";
  meter.Open(true, false, std::nullopt);
  ASSERT_TRUE(meter.IsShow());
  EXPECT_EQ(meter.m_Title->InternalKey(), "COMMON_BattleDamageMeterTitle_Damage");
  UIBattleDamageMeterPlayer& mine = *meter.m_VSRoot->m_Player;
  UIBattleDamageMeterPlayer& theirs = *meter.m_VSRoot->m_Enemy;
  EXPECT_EQ(Texts(mine), (std::vector<std::string>{"2,500K", "999,999", "0"}));
  EXPECT_EQ(Texts(theirs), (std::vector<std::string>{"2,500K", "1,250K"}));
  const std::vector<UIBattleDamageMeterCard*> a = mine.Rows(), b = theirs.Rows();
  EXPECT_EQ(a[0]->m_GraphSprite->activeIndex(), 1);
  EXPECT_EQ(b[0]->m_GraphSprite->activeIndex(), 1) << "a tie is a top value too";
  EXPECT_EQ(b[1]->m_GraphSprite->activeIndex(), 0);
  EXPECT_FLOAT_EQ(b[1]->m_Graph->value(), 0.5f);
  EXPECT_FLOAT_EQ(a[2]->m_Graph->value(), 0.0f);
  EXPECT_EQ(mine.m_PlayerName->text(), "Aster");
}

// A side that fought with two decks gets a tab per deck: the first deck shows first, the second
// tab shows the second deck's cards; a side with one deck shows no tabs.
TEST_F(DamageMeterTest, ASideOfTwoDecksShowsADeckTabEachAndTheSecondTabItsSecondDeck) {
  // A is in group 1, B and C in group 2, so the first tab lists 300 and the second 200 and 100.
  UI_BattleDamageMeter& meter = Make(eCardMeterTypeFlag::Damage);
  meter.InitMeter(Deck("Aster", {Card("A", 300, 0, 1), Card("B", 200, 0, 2), Card("C", 100, 0, 2)}),
                  Deck("Bryn", {Card("D", 50)}));
  meter.Open(true, false, std::nullopt);
  UIBattleDamageMeterPlayer& mine = *meter.m_VSRoot->m_Player;
  UIBattleDamageMeterPlayer& theirs = *meter.m_VSRoot->m_Enemy;
  // ASSERT and not EXPECT, because the lines below dereference the tab manager and index the
  // buttons.
  ASSERT_NE(mine.m_PlayerDeckTabManager.get(), nullptr) << "the template's tabs";
  ASSERT_EQ(mine.m_PlayerDeckTabButton.size(), 2u);
  EXPECT_TRUE(mine.m_PlayerDeckTabManager->m_Root->gameObject().activeSelf());
  EXPECT_FALSE(theirs.m_PlayerDeckTabManager->m_Root->gameObject().activeSelf()) << "one deck";
  EXPECT_EQ(Texts(mine), (std::vector<std::string>{"300"}));
  // A tab click alone refills the column; the window is not opened again.
  mine.m_PlayerDeckTabButton[1]->OnClick();
  EXPECT_EQ(Texts(mine), (std::vector<std::string>{"200", "100"}));
  mine.m_PlayerDeckTabButton[0]->OnClick();
  EXPECT_EQ(Texts(mine), (std::vector<std::string>{"300"}));
}

TEST_F(DamageMeterTest, ArrowsWrapThroughTheTypesAndTheBarsGrowAgainOnUnscaledTime) {
  UI_BattleDamageMeter& meter = Make(eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal);
  meter.InitMeter(Deck("Aster", {Card("A", 0, 300), Card("B", 0, 0)}), std::nullopt);
  EXPECT_FLOAT_EQ(meter.m_RightButton->alpha(), 1.0f);
  meter.Open(true, false, std::nullopt);
  UIBattleDamageMeterPlayer& mine = *meter.m_SingleRoot->m_Player;
  EXPECT_EQ(Texts(mine), (std::vector<std::string>{"0", "0"}));
  UIBattleDamageMeterCard& top = *mine.Rows()[0];
  // Every value equals the maximum here, so equality alone would give all rows the top look; 0 is
  // the exception.
  EXPECT_EQ(top.m_GraphSprite->activeIndex(), 0) << "all 0: no top look";
  EXPECT_FLOAT_EQ(top.m_Graph->value(), 0.0f);

  meter.OnClickedLeftButton();  // wraps from Damage to Heal
  EXPECT_EQ(meter.CurrentMeterType(), eCardMeterTypeFlag::Heal);
  EXPECT_EQ(meter.m_Title->InternalKey(), "COMMON_BattleDamageMeterTitle_Heal");
  // The arrow starts the growth from 0 even though the window was opened with `first` false.
  EXPECT_TRUE(top.IsAnimating());
  EXPECT_EQ(top.m_Meter->text(), "0");
  engine::Time::set_timeScale(0.0f);  // the growth ignores the battle's time scale
  h_.Frames(3);                       // 0.75 s of 1.5 s
  EXPECT_EQ(top.m_Meter->text(), "150");
  // The bar runs ahead of the count: at half time it stands at sqrt(0.75), about 0.866, while the
  // text shows half of 300.
  EXPECT_NEAR(top.m_Graph->value(), std::sqrt(1 - 0.25f), 1e-4);
  meter.Open(false, false, std::nullopt);
  // Four frames are 1 s, more than the 0.75 s left, so a bar still growing while hidden would have
  // reached 300.
  h_.Frames(4);
  EXPECT_EQ(top.m_Meter->text(), "150") << "a hidden window does not grow";
  // Reopening with `first` false drops the interrupted growth and shows the final value without
  // another frame.
  meter.Open(true, false, std::nullopt);
  EXPECT_EQ(top.m_Meter->text(), "300");
  // The time scale is set through a static call and not on the fixture, so the test puts it back
  // by hand.
  engine::Time::set_timeScale(1.0f);
  meter.OnClickedRightRight();  // wraps to Damage
  EXPECT_EQ(meter.CurrentMeterType(), eCardMeterTypeFlag::Damage);
}

// B and C both belong to player 8: B, the first of them, takes the slot marked 8, A the slot
// marked 7, and C fills the slot marked 0, which gives 2, 3, 1.
TEST_F(DamageMeterTest, OrderListsPutEachPlayersFirstCardInItsSlot) {
  UI_BattleDamageMeter& meter = Make(eCardMeterTypeFlag::Damage);
  C_BattleDamageMeterCardData a = Card("A", 1), b = Card("B", 2), c = Card("C", 3);
  a.player_idx = 7;
  b.player_idx = 8;
  c.player_idx = 8;
  meter.InitMeter(Deck("Raid", {a, b, c}), std::nullopt);
  meter.Open(true, false, std::vector<std::int64_t>{8, 0, 7});
  EXPECT_EQ(Texts(*meter.m_SingleRoot->m_Player), (std::vector<std::string>{"2", "3", "1"}));
}

}  // namespace
