/*
 * Checks the raid HUD at two levels. The rule functions for the cycling gauge, the HP text and the
 * crossed rates are called directly with tables of inputs and need no scene. The panel and the
 * message history are built by hand from scene objects, driven through their public calls and
 * moved on by a harness that steps 0.1 s a frame. Expectations are then read back from the
 * widgets: fill, colour, alpha, text and local position. Because the steps inside a test build on
 * one another, their order matters.
 */
#include "screens/battle_hud/UIBattle_UIRaidMode.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

// The expected index is the number of whole bars already lost, wrapped by the colour count: at
// 0.6, 0.4 / 0.25 = 1.6 gives bar 1. The expected front is what is left of that bar: (0.6 - 0.5) /
// 0.25 = 0.4.
TEST(RaidModeRules, TheCyclingGaugeDrainsBarByBarAndFillsTheBarAtWholeShares) {
  // Four bars of 25 % in three repeating colours.
  const struct {
    double amount;
    int index;
    double front;
    // The colour lying behind the draining bar, or nullopt once no further bar follows.
    std::optional<int> next;
  } cases[] = {
      {1.0, 0, 1.0, 1},  // full: the first bar full over the second colour
      {0.9, 0, 0.6, 1},
      {0.6, 1, 0.4, 2},
      {0.3, 2, 0.2, 0},              // the third bar over colour 0 again
      {0.25, 0, 1.0, std::nullopt},  // exactly one bar: the last, colour 0 behind it
      {0.1, 0, 0.4, std::nullopt},
      {0.0, 1, 0.0, std::nullopt},  // trunc(1 / 0.25) = 4, the fifth colour slot wraps to 1
      {1.5, 0, 1.0, 1},             // HP over its maximum reads as full
      {-0.2, 1, 0.0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Puts the amount into a failure message, since the rows share the same expectations.
    SCOPED_TRACE(c.amount);
    const RaidHPCycle cycle = RaidHPCycleOf(c.amount, 0.25, 3);
    EXPECT_EQ(cycle.index, c.index);
    // Amounts such as 0.9 and 0.6 have no exact binary form, so the share is compared within a
    // tolerance.
    EXPECT_NEAR(cycle.front, c.front, 1e-9);
    EXPECT_EQ(cycle.next, c.next);
  }
}

// With a shield the text becomes shield/HP and the maximum drops out, as in "50/300" for 300 of
// 1000. The percent flag changes the HP part and leaves the shield a plain number.
TEST(RaidModeRules, TheHPTextPutsTheShieldFirstAndThePercentWhereAsked) {
  const struct {
    int hp, hpMax, shield;
    bool percent;
    const char* text;
  } cases[] = {
      {300, 1000, 0, false, "300/1000"}, {300, 1000, 0, true, "30.00 %"},
      {300, 1000, 50, false, "50/300"},  {300, 1000, 50, true, "50/30.00 %"},
      {5, 0, 0, true, "0.00 %"},  // no maximum: no division
  };
  for (const auto& c : cases) EXPECT_EQ(RaidBossHPText(c.hp, c.hpMax, c.shield, c.percent), c.text);
}

// The same list goes through the calls in turn, and each call removes the rates it has used up.
// The later expectations therefore hold only after the earlier steps.
TEST(RaidModeRules, RatesCrossedByOneHitAreAllUsedAndOnlyTheLowestIsShown) {
  std::vector<std::int32_t> rates = {80, 50, 20};
  // 90 is still above the highest rate, so nothing is reported and nothing is removed.
  EXPECT_EQ(TakeCrossedRates(rates, 90.0f), std::nullopt);
  EXPECT_EQ(rates.size(), 3u);
  EXPECT_EQ(TakeCrossedRates(rates, 45.0f), 50) << "80 and 50 crossed at once";
  EXPECT_EQ(rates, std::vector<std::int32_t>{20});
  // 60 lies below 80 and 50, but both are already gone, and 20 is not reached yet.
  EXPECT_EQ(TakeCrossedRates(rates, 60.0f), std::nullopt) << "a crossed rate never comes back";
  EXPECT_EQ(TakeCrossedRates(rates, 20.0f), 20) << "reaching the rate counts";
  EXPECT_TRUE(rates.empty());
}

// Builds one panel holding both kinds of boss gauge, so that a test picks its gauge by the battle
// mode it passes to UIInit.
class RaidPanelTest : public ::testing::Test {
 protected:
  RaidPanelTest() {
    UIPanel& hud = ui_.Panel("Hud", 1);
    engine::GameObject& root = ui_.Object("Raid", &hud.transform());
    panel_ = &root.AddComponent<UIBattle_UIRaidMode>();
    engine::GameObject& single = ui_.Object("Single", &root.transform());
    RaidBossGauge& raid = single.AddComponent<RaidBossGauge>();
    raid.m_BossHPGauge = &ui_.Object("HP", &single.transform()).AddComponent<UISprite>();
    raid.m_BossHPText = &ui_.Object("Text", &single.transform()).AddComponent<UILabel>();
    raid.m_BossShieldGauge = &ui_.Object("Shield", &single.transform()).AddComponent<UISprite>();
    raid.m_BossHPLightEffect = &ui_.Object("Light", &single.transform()).AddComponent<UISprite>();
    engine::GameObject& active = ui_.Object("Active", &single.transform());
    // The fill is later read from this sprite, while the UISpriteMulti on the same object switches
    // the look.
    active.AddComponent<UISprite>();
    UISpriteMulti& looks = active.AddComponent<UISpriteMulti>();
    // The order sets the index the tests expect: 0 while the time runs, 1 while the boss casts.
    looks.m_SpriteDataList = {{"running"}, {"casting"}};
    raid.m_BossActiveTimeGauge = &looks;
    raid.m_BossActiveTimeActive =
        &ui_.Object("ActiveMark", &single.transform()).AddComponent<UISprite>();
    panel_->m_RaidBossGauge = &raid;
    engine::GameObject& cycling = ui_.Object("Cycling", &root.transform());
    GuildCrackBossGauge& crack = cycling.AddComponent<GuildCrackBossGauge>();
    crack.m_BossHPGaugeBack = &ui_.Object("Back", &cycling.transform()).AddComponent<UISprite>();
    crack.m_BossHPGaugeFront = &ui_.Object("Front", &cycling.transform()).AddComponent<UISprite>();
    crack.m_BossShieldGauge = &ui_.Object("Shield", &cycling.transform()).AddComponent<UISprite>();
    crack.m_BossHPText = &ui_.Object("Text", &cycling.transform()).AddComponent<UILabel>();
    panel_->m_GuildCrackBossGauge = &crack;
    panel_->m_StepText = &ui_.Object("Step", &root.transform()).AddComponent<UILabel>();
    engine::GameObject& frame = ui_.Object("UserTimeFrame", &root.transform());
    UISprite& frameLook = frame.AddComponent<UISprite>();
    // The width enters the expected hidden position of the frame, so changing 200 or the x of -500
    // changes the 300 expected further down.
    frameLook.SetDimensions(200, 80);
    frame.transform().set_localPosition({-500, -300, 0});
    panel_->m_UserTimeFrame = &frameLook;
    panel_->m_UserTimeText = &ui_.Object("Time", &frame.transform()).AddComponent<UILabel>();
  }

  // Declared before the scene, so the harness is built first and destroyed last.
  engine::testing::Harness h_{{.dt = 0.1f}};
  engine::testing::UIScene ui_;
  // Points at a component on a scene object and does not own it.
  UIBattle_UIRaidMode* panel_ = nullptr;
};

TEST_F(RaidPanelTest, TheCyclingGaugeColoursTheDrainingBarOverTheNextAndAZeroMaximumEmptiesIt) {
  panel_->UIInit(eBattleMode::RaidGuildCrackBoss);
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  // Bars of a quarter each. The colours are handed out in list order and start again with red
  // after blue.
  panel_->SetHPColorCycle(0.25, {red, green, blue});
  GuildCrackBossGauge& gauge = *panel_->m_GuildCrackBossGauge;
  ASSERT_EQ(panel_->BossGauge(), &gauge);
  // 600 of 1000 is 0.6: one whole bar is gone, so the second colour, green, drains with 0.4 of its
  // bar left and blue lies full behind it.
  panel_->OnUpdateBossHP(600, 1000, 0, false);
  EXPECT_NEAR(gauge.GetFrontAmount(), 0.4f, 1e-6);
  EXPECT_EQ(gauge.m_BossHPGaugeFront->color(), green);
  EXPECT_EQ(gauge.m_BossHPGaugeBack->color(), blue);
  EXPECT_FLOAT_EQ(gauge.m_BossHPGaugeBack->fillAmount(), 1.0f);
  EXPECT_EQ(gauge.m_BossHPText->text(), "600/1000");
  // Three whole bars are gone, which wraps to colour 0. No bar follows, yet the back is still
  // expected to take a colour, red. The shield is measured against the HP maximum: 100 / 1000 =
  // 0.1.
  panel_->OnUpdateBossHP(250, 1000, 100, false);
  EXPECT_FLOAT_EQ(gauge.GetFrontAmount(), 1.0f) << "exactly one bar left: the last bar, full";
  EXPECT_EQ(gauge.m_BossHPGaugeBack->color(), red);
  EXPECT_FLOAT_EQ(gauge.m_BossShieldGauge->fillAmount(), 0.1f);
  EXPECT_EQ(gauge.m_BossHPText->text(), "100/250");
  // The shield share has the same divisor as the HP, so a maximum of zero has to empty both
  // gauges.
  panel_->OnUpdateBossHP(10, 0, 5, false);
  EXPECT_FLOAT_EQ(gauge.GetHPAmount(), 0.0f);
  EXPECT_FLOAT_EQ(gauge.GetFrontAmount(), 0.0f);
  EXPECT_FLOAT_EQ(gauge.m_BossShieldGauge->fillAmount(), 0.0f);
}

TEST_F(RaidPanelTest, TheSingleGaugeFillsByShareAndAStepMaximumOfOneClearsTheStep) {
  panel_->UIInit(eBattleMode::Raid);
  // The text is already filled by UIInit, before an HP update has arrived.
  EXPECT_EQ(panel_->m_RaidBossGauge->m_BossHPText->text(), "0/0");
  // The gauge that does not belong to the mode is switched off as an object.
  EXPECT_FALSE(panel_->m_GuildCrackBossGauge->gameObject().activeSelf());
  panel_->OnUpdateBossHP(300, 1200, 0, false);
  EXPECT_FLOAT_EQ(panel_->BossGauge()->GetHPAmount(), 0.25f);
  panel_->UpdateBattleStep(2, 3);
  // The wording is localized, so the test asks only that there is some.
  EXPECT_FALSE(panel_->m_StepText->text().empty());
  panel_->UpdateBattleStep(1, 1);
  EXPECT_EQ(panel_->m_StepText->text(), "");
}

// Follows two messages on one time line: "b" has replaced "a" after 0.25 s, is still up at 1.15 s
// and is gone at 1.65 s.
TEST(RaidHistory, MessagesFollowAtTheirPaceAndTheLastStaysLonger) {
  engine::testing::Harness h{{.dt = 0.1f}};
  engine::testing::UIScene ui;
  engine::GameObject& line = ui.Object("History");
  UIBattle_UIRaidModeHistory& history = line.AddComponent<UIBattle_UIRaidModeHistory>();
  history.m_Frame = &line.AddComponent<UISprite>();
  history.m_HistoryText = &ui.Object("Text", &line.transform()).AddComponent<UILabel>();
  history.m_PositionYShowHide = {0, 60};  // shown at y 0, hidden 60 above
  history.Init();
  EXPECT_FLOAT_EQ(line.transform().localPosition().y, 60) << "starts hidden, at once";
  history.ShowMessage("a");
  history.ShowMessage("b");
  // The first message shows at once, while the second waits its turn.
  EXPECT_EQ(history.m_HistoryText->text(), "a");
  EXPECT_TRUE(history.IsShow());
  h.Seconds(0.25f);
  EXPECT_EQ(history.m_HistoryText->text(), "b");
  h.Seconds(0.9f);
  EXPECT_TRUE(history.IsShow()) << "the last message stays a second after its turn";
  EXPECT_NEAR(line.transform().localPosition().y, 0, 0.5f) << "slid in";
  h.Seconds(0.5f);
  // IsShow turns false when the hiding begins. The line itself needs more time to slide, so its
  // position is checked later.
  EXPECT_FALSE(history.IsShow());
  h.Seconds(1.5f);
  EXPECT_NEAR(line.transform().localPosition().y, 60, 0.5f) << "slid away";
}

TEST_F(RaidPanelTest, TheBossGaugesLightActiveTimeAndTheOwnCommandFrameFollowTheBoss) {
  panel_->UIInit(eBattleMode::Raid);
  panel_->PostInit();
  RaidBossGauge& gauge = *panel_->m_RaidBossGauge;
  engine::Transform& frame = panel_->m_UserTimeFrame->transform();
  // The frame's authored x is -500. Mirrored that is 500, and less the width of 200 the hidden
  // place is 300.
  EXPECT_FLOAT_EQ(frame.localPosition().x, 500 - 200) << "hidden: mirrored past the frame's width";
  EXPECT_FLOAT_EQ(gauge.m_BossHPLightEffect->alpha(), 0.0f);

  // A hit lights the HP gauge at its fill (the shield's while there is one) and fades over the
  // time.
  panel_->OnUpdateBossHP(600, 1000, 0, false);
  panel_->OnHPEffect(0.5f);
  EXPECT_FLOAT_EQ(gauge.m_BossHPLightEffect->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(gauge.m_BossHPLightEffect->fillAmount(), 0.6f);
  // Runs past the 0.5 s of the fade, so the light must be fully out.
  h_.Seconds(0.6f);
  EXPECT_FLOAT_EQ(gauge.m_BossHPLightEffect->alpha(), 0.0f);
  // The HP stays at 0.6 while the shield becomes 200 / 1000, so a fill of 0.2 proves that the
  // light switched to the shield.
  panel_->OnUpdateBossHP(600, 1000, 200, false);
  panel_->OnHPEffect(0.5f);
  EXPECT_FLOAT_EQ(gauge.m_BossHPLightEffect->fillAmount(), 0.2f);

  const struct {
    float amount;
    bool casting;
    int look;
  } times[] = {{0.3f, false, 0}, {0.8f, true, 1}, {0.1f, false, 0}};
  for (const auto& t : times) {
    panel_->OnUpdateBossActiveTime(t.amount, t.casting);
    EXPECT_EQ(gauge.m_BossActiveTimeGauge->activeIndex(), t.look);
    EXPECT_FLOAT_EQ(
        gauge.m_BossActiveTimeGauge->gameObject().GetComponent<UISprite>()->fillAmount(), t.amount);
  }
  panel_->OnActiveTimeActive(true);
  EXPECT_FLOAT_EQ(gauge.m_BossActiveTimeActive->alpha(), 1.0f);
  panel_->OnActiveTimeActive(false);
  EXPECT_FLOAT_EQ(gauge.m_BossActiveTimeActive->alpha(), 0.0f);

  // The own command: the frame springs in with the seconds left and out when it is given.
  BattleData::Instance().RaidCommandTimeout = 15;
  // Of 15 s, 2.5 s have passed. The 12.5 s left are expected as 13 in the text.
  panel_->ShowRaidCommandWaiting(true, 2.5f, 100);
  EXPECT_TRUE(panel_->IsCommandWaitingActive());
  EXPECT_EQ(panel_->m_UserTimeText->text(),
            GlobalData::GetLocalizeText("Battle_RaidCommandWaiting", 13));
  h_.Seconds(1.0f);
  // The spring closes in on its target gradually, hence the tolerance of half a unit.
  EXPECT_NEAR(frame.localPosition().x, -500, 0.5f);
  // Ending the battle while the command is still awaited must send the frame away as well.
  panel_->BattleFinished();
  EXPECT_FALSE(panel_->IsCommandWaitingActive());
  h_.Seconds(1.0f);
  EXPECT_NEAR(frame.localPosition().x, 300, 0.5f);
  // BattleData is shared by the whole test program, so the timeout is put back for the tests that
  // follow.
  BattleData::Instance().RaidCommandTimeout = 0;
}

}  // namespace
