/*
 * Drives the versus panel and its two player frames through their public calls and checks what the
 * widgets then show. The fixture wires a small widget tree by hand, sets the time limits in the
 * shared BattleData and initialises the panel; the tests then push in clock, HP, chat, deck or
 * connection changes. Effects that take time are reached by stepping the harness clock, so the
 * checks made right after a call cover the immediate part and those after Frames or Seconds cover
 * the animated part. Index 0 is the own side and index 1 the opponent throughout.
 */
#include "screens/battle_hud/UIBattle_VSUser.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIGrid.h"

namespace {

// Builds a fresh panel for each test, while BattleData is a shared instance that has to be put
// back afterwards. References not assigned here, such as m_EffectPanel and m_Flag, stay null,
// which the panel permits because they are listed as optional.
class VersusTest : public ::testing::Test {
 protected:
  VersusTest() {
    UIPanel& panel = ui_.Panel("Hud", 1);
    engine::GameObject& root = ui_.Object("Arena", &panel.transform());
    arena_ = &root.AddComponent<UIBattle_UIArenaMode>();
    arena_->m_TimeGaugeAlert = &ui_.Object("Alert", &root.transform()).AddComponent<UISprite>();
    engine::GameObject& left = ui_.Object("Left", &root.transform());
    left.AddComponent<UISprite>();
    arena_->m_TimeGaugeLeft = &left.AddComponent<UIProgressBar>();
    arena_->m_TimeGaugeRight = &ui_.Object("Right", &root.transform()).AddComponent<UISprite>();
    for (int i = 0; i < 2; ++i) {
      arena_->m_TurnInfoText[i] =
          &ui_.Object("Turn" + std::to_string(i), &root.transform()).AddComponent<UILabel>();
      engine::GameObject& frame = ui_.Object("User" + std::to_string(i), &root.transform());
      UIBattle_VSUser& user = frame.AddComponent<UIBattle_VSUser>();
      user.m_Nickname = &ui_.Object("Name", &frame.transform()).AddComponent<UILabel>();
      user.m_HPGauge = &ui_.Object("HP", &frame.transform()).AddComponent<UISprite>();
      user.m_HPGaugeBack = &ui_.Object("HPBack", &frame.transform()).AddComponent<UISprite>();
      user.m_DeckNumberIcon = &ui_.Object("Deck", &frame.transform()).AddComponent<UISprite>();
      user.m_ChatBalloon = &ui_.Object("Balloon", &frame.transform()).AddComponent<UISprite>();
      user.m_ChatText = &ui_.Object("Chat", &frame.transform()).AddComponent<UILabel>();
      user.m_NetWaitIcon = &ui_.Object("Wait", &frame.transform()).AddComponent<UISprite>();
      user.m_NetWaitTimeText = &ui_.Object("WaitTime", &frame.transform()).AddComponent<UILabel>();
      arena_->m_VSUsers[i] = &user;
      engine::GameObject& box = ui_.Object("TurnInfo" + std::to_string(i), &root.transform());
      arena_->m_TurnInfo[i] = &box.AddComponent<UISprite>();
      UISprite& background = ui_.Object("BG", &box.transform()).AddComponent<UISprite>();
      // This width sets how far off the hidden turn box waits: 200 wide gives a local x of -200.
      background.SetDimensions(200, 60);
      arena_->m_TurnInfoBG[i] = &background;
    }
    // The gauge is split against this limit of 20 seconds, and the warning text starts at 5
    // seconds left. The tests' expected numbers depend on both values.
    BattleData::Instance().ArenaCommandWaitingTimout = 20;
    BattleData::Instance().ArenaCommandWaitingAlertTime = 5;
    arena_->m_TimeGaugeArrow = &ui_.Object("Arrow", &root.transform()).transform();
    arena_->m_TimeGaugeArrow->set_localPosition({0, 20, 5});
    arena_->m_TimeGaugeLRSize = {40, 10};
    arena_->m_TimeGaugeLeft->thumbLockMinValue = 0.2f;
    arena_->m_TimeGaugeLeft->thumbLockMaxValue = 0.8f;
    // Has to come after the wiring, since it places the turn boxes by the width of their
    // backgrounds.
    arena_->UIInit(eBattleMode::Arena);
  }
  ~VersusTest() override {
    // These values would otherwise carry over into whichever test runs next in the same process.
    BattleData::Instance().ArenaCommandWaitingTimout = 0;
    BattleData::Instance().ArenaCommandWaitingAlertTime = 0;
    BattleData::Instance().mInNetworkBattlePlayerList.clear();
  }
  UIBattle_VSUser& User(int i) { return *arena_->m_VSUsers[i]; }

  // Declared before ui_, so it is constructed first and destroyed last, and the scene's objects
  // live entirely within the harness. A frame lasts 0.1 seconds.
  engine::testing::Harness h_{{.dt = 0.1f}};
  engine::testing::UIScene ui_;
  UIBattle_UIArenaMode* arena_ = nullptr;
};

TEST_F(VersusTest, TheCommandClockWarnsFromTheAlertTimeOnAndSplitsTheGauge) {
  // The side on the clock owns half the gauge at full time and loses it as time runs out: 10 of 20
  // seconds gives 10 / 20 / 2 = 0.25 on the left and the remaining 0.75 on the right. For the
  // opponent the halves swap, so 5 seconds gives 0.125 on the right. Seconds are rounded up, so
  // 5.2 reads as 6.
  const struct {
    bool self;
    float remain;
    const char* key;
    int seconds;
    bool alert;
    float left;
    float right;
  } cases[] = {
      {true, 10.0f, "Battle_ArenaCommandWaiting", 10, false, 0.25f, 0.75f},
      {true, 5.2f, "Battle_ArenaCommandWaiting", 6, false, 0.13f, 0.87f},
      {true, 5.0f, "Battle_ArenaCommandWaitingWarning", 5, true, 0.125f,
       0.875f},  // exactly the alert time
      {true, 4.1f, "Battle_ArenaCommandWaitingWarning", 5, true, 0.1025f, 0.8975f},
      {false, 5.0f, "Battle_ArenaCommandWaitingWarning", 5, false, 0.875f,
       0.125f},  // no alert for the opponent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remain);
    // Clears the own side's alert left by the previous case; without it the last case, which
    // expects none, could see the alert raised at 4.1 seconds.
    arena_->HideArenaCommandWaiting(true);
    arena_->ShowArenaCommandWaiting(c.self, c.remain);
    EXPECT_TRUE(arena_->IsTurnShown(c.self));
    EXPECT_EQ(arena_->m_TurnInfoText[c.self ? 0 : 1]->text(),
              GlobalData::GetLocalizeText(c.key, c.seconds));
    EXPECT_EQ(arena_->IsTimeAlert(), c.alert);
    EXPECT_FLOAT_EQ(arena_->m_TimeGaugeAlert->alpha(), c.alert ? 1.0f : 0.0f);
    EXPECT_NEAR(arena_->m_TimeGaugeLeft->value(), c.left, 1e-4);
    EXPECT_NEAR(arena_->m_TimeGaugeRight->fillAmount(), c.right, 1e-4);
  }
  arena_->HideArenaCommandWaiting(true);
  EXPECT_FALSE(arena_->IsTimeAlert());
  EXPECT_FALSE(arena_->IsTurnShown(true));
}

TEST_F(VersusTest, TheGaugeMovingTowardsTheNewShareAnimatesAndTheOtherJumps) {
  UIBattle_VSUser& user = User(0);
  h_.Frames(1);
  user.OnUpdateTotalHP(500, 1000);  // rising: the back jumps, the front follows
  EXPECT_FLOAT_EQ(user.m_HPGaugeBack->fillAmount(), 0.5f);
  // One frame is 0.1 seconds, too short for the front gauge to arrive, which tells an animated
  // change from a jump.
  h_.Frames(1);
  EXPECT_LT(user.m_HPGauge->fillAmount(), 0.5f);
  h_.Seconds(0.7f);
  EXPECT_FLOAT_EQ(user.m_HPGauge->fillAmount(), 0.5f);
  user.OnUpdateTotalHP(250, 1000);  // falling: the front jumps, the back follows
  EXPECT_FLOAT_EQ(user.m_HPGauge->fillAmount(), 0.25f);
  h_.Seconds(0.7f);
  EXPECT_FLOAT_EQ(user.m_HPGaugeBack->fillAmount(), 0.25f);
  // 500 / 2000 equals the 250 / 1000 already shown, so the change is judged by the share and not
  // by the raw totals.
  user.OnUpdateTotalHP(500, 2000);  // the same share moves neither
  h_.Seconds(0.7f);
  EXPECT_FLOAT_EQ(user.m_HPGauge->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(user.m_HPGaugeBack->fillAmount(), 0.25f);
  user.OnUpdateTotalHP(10, 0);  // no maximum: empty, no division by zero
  h_.Seconds(0.7f);
  EXPECT_FLOAT_EQ(user.HPMonitorValue(), 0.0f);
  EXPECT_FLOAT_EQ(user.m_HPGauge->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(user.m_HPGaugeBack->fillAmount(), 0.0f);
}

TEST_F(VersusTest, ChatShowsOnItsSendersFrameAsTypedAndFadesAfterItsIdleTime) {
  User(0).m_Nickname->set_text("Rowan");
  User(1).m_Nickname->set_text("Ash");
  // Carries both colour markup and something shaped like a text key, so it would come out altered
  // if the balloon localised it or the label interpreted the brackets.
  const std::string words = "[ff0000]Battle_Win[-]";
  arena_->OnBattleChat("Ash", words);
  EXPECT_FALSE(User(0).ChatShown()) << "another sender's frame stays as it was";
  EXPECT_EQ(User(0).m_ChatText->text(), "");
  ASSERT_TRUE(User(1).ChatShown());
  EXPECT_EQ(User(1).m_ChatText->text(), words);
  EXPECT_FALSE(User(1).m_ChatText->supportEncoding());
  EXPECT_FLOAT_EQ(User(1).m_ChatBalloon->alpha(), 1.0f);
  EXPECT_GE(User(1).m_ChatBalloon->height(), User(1).m_ChatBalloonMinHeight);
  // Just short of the default idle time of 2 seconds, so the balloon is still fully opaque; the
  // next step reaches 2.6 seconds, by which time the fade has finished.
  h_.Seconds(1.9f);
  EXPECT_FLOAT_EQ(User(1).m_ChatBalloon->alpha(), 1.0f);
  h_.Seconds(0.7f);
  EXPECT_FLOAT_EQ(User(1).m_ChatBalloon->alpha(), 0.0f);
  EXPECT_FALSE(User(1).ChatShown());
  // Sent once the balloon has gone, so a blank sender or blank text that wrongly opened it would
  // be noticed.
  arena_->OnBattleChat("", "hi");
  arena_->OnBattleChat("Ash", "");
  EXPECT_FALSE(User(1).ChatShown());
}

TEST_F(VersusTest, TheDeckNumberNamesItsSpriteWithTwoDigitsAndAnimatesFromTheSecond) {
  const struct {
    int index;
    const char* sprite;
    bool animates;
  } cases[] = {
      {1, "icon_deckNum_01", false}, {2, "icon_deckNum_02", true}, {12, "icon_deckNum_12", true}};
  for (const auto& c : cases) {
    // Deck 1 goes first, before a later case has started the animation that its own expectation
    // rules out.
    User(0).SetupDeckNumber(c.index);
    EXPECT_EQ(User(0).m_DeckNumberIcon->spriteName(), c.sprite);
    EXPECT_TRUE(User(0).m_DeckNumberIcon->gameObject().activeSelf());
    EXPECT_EQ(User(0).FlagAnimationPlaying(), c.animates);
  }
}

TEST_F(VersusTest, TheWaitForADroppedPlayerNeedsAPlayerOffAndATimeoutAndCountsRealSeconds) {
  const struct {
    eNetworkBattlePlayerState opponent;
    float timeout;
    bool waits;
  } cases[] = {
      {eNetworkBattlePlayerState::Offline, 10, true},
      {eNetworkBattlePlayerState::AppPause, 4, true},
      {eNetworkBattlePlayerState::Offline, 0, false},  // no timeout: neither icon nor wait
      {eNetworkBattlePlayerState::Online, 10, false},
  };
  UIBattle_VSUser& user = User(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeout);
    // The wait depends on the states of the listed players, so entries from the previous case are
    // removed first. The third case also follows a running wait, and so checks that a timeout of 0
    // ends it.
    BattleData::Instance().mInNetworkBattlePlayerList.clear();
    BattleData::Instance().SetInNetworkPlayerState(1, eNetworkBattlePlayerState::Online);
    BattleData::Instance().SetInNetworkPlayerState(2, c.opponent);
    arena_->UpdateVersusNetworkState(c.timeout);
    EXPECT_EQ(user.IsNetWait(), c.waits);
    EXPECT_EQ(user.m_NetWaitIcon->gameObject().activeSelf(), c.waits);
    EXPECT_FALSE(User(0).IsNetWait()) << "the own frame never waits";
    if (c.waits) {
      EXPECT_EQ(user.m_NetWaitTimeText->text(), std::to_string(static_cast<int>(c.timeout)));
    }
  }
  BattleData::Instance().SetInNetworkPlayerState(2, eNetworkBattlePlayerState::Offline);
  arena_->UpdateVersusNetworkState(3);
  // Doubled game speed separates the two clocks: 15 frames take 1.5 real seconds but 3 scaled
  // ones, which would have used up the whole timeout. With 1.5 left the label reads 1, as this
  // countdown drops the fraction.
  engine::Time::set_timeScale(2.0f);
  h_.Frames(15);  // 1.5 real seconds
  // The time scale is global, so it is restored before the checks and before further stepping.
  engine::Time::set_timeScale(1.0f);
  EXPECT_NEAR(user.NetWaitTimeout(), 1.5f, 0.01f);
  EXPECT_EQ(user.m_NetWaitTimeText->text(), "1");
  h_.Seconds(2.0f);
  EXPECT_FALSE(user.IsNetWait()) << "the wait ends at zero";
  EXPECT_EQ(user.m_NetWaitTimeText->text(), "0");
  // Starts a new wait, so that BattleFinished has one to end well before its 3 seconds are over.
  arena_->UpdateVersusNetworkState(3);
  arena_->BattleFinished();
  EXPECT_FALSE(user.IsNetWait());
  EXPECT_FALSE(user.m_NetWaitIcon->gameObject().activeSelf());
}

TEST_F(VersusTest, TheArrowLeansPastTheThumbsLockedRangeAndRestsWithinIt) {
  // With the range locked to 0.2 to 0.8 and a size of 40 by 10, a value of 0.1 gives (0.2 - 0.1) /
  // 0.2 = 0.5, so 20 left and 5 up. A value of 0.9 gives 0.9 / 0.8 = 1.125, so 45 right and 11.25
  // up. Offsets count from the resting place (0, 20) and not from the last position, which is why
  // 0.0 after 0.1 lands on -40.
  const struct {
    float value;
    engine::Vector3 at;
  } cases[] = {
      {0.5f, {0, 20, 5}},    // within the range: the arrow stays where it is
      {0.1f, {-20, 25, 5}},  // half of the lower range left: half the size left and up
      {0.0f, {-40, 30, 5}},
      {0.9f, {45, 31.25f, 5}},  // above the upper bound: v / M of the size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    arena_->m_TimeGaugeLeft->set_value(c.value);
    arena_->OnArenaTimeGaugeLeftValueChanged();
    const engine::Vector3 at = arena_->m_TimeGaugeArrow->localPosition();
    EXPECT_NEAR(at.x, c.at.x, 1e-3);
    EXPECT_NEAR(at.y, c.at.y, 1e-3);
    EXPECT_FLOAT_EQ(at.z, 5) << "the arrow keeps its depth";
  }
}

TEST_F(VersusTest, TheOwnTurnBoxSpringsInWithTheButtonGridAndOutWithoutIt) {
  engine::GameObject& buttons = ui_.Object("Buttons");
  UIGrid& grid = buttons.AddComponent<UIGrid>();
  buttons.transform().set_position({-600, -400, 0});
  engine::Transform& box = arena_->m_TurnInfo[0]->transform();
  EXPECT_FLOAT_EQ(box.localPosition().x, -200) << "waits one box width off";
  EXPECT_FALSE(box.gameObject().activeSelf());
  // Taken before the box is shown, as the grid's shift is measured against this starting point.
  // World positions are compared because the buttons sit outside the panel's hierarchy.
  const float boxWorldX = box.position().x;
  arena_->ShowArenaCommandWaiting(true, 10, &grid);
  EXPECT_TRUE(box.gameObject().activeSelf());
  EXPECT_TRUE(arena_->IsGridFollowing());
  h_.Seconds(1.0f);
  EXPECT_NEAR(box.localPosition().x, 0, 0.5f) << "sprang in";
  EXPECT_NEAR(buttons.transform().position().x, -600 + (box.position().x - boxWorldX), 1e-3)
      << "the grid moved with the box";
  EXPECT_GT(buttons.transform().position().x, -600);
  arena_->HideArenaCommandWaiting(true);
  h_.Seconds(1.5f);
  EXPECT_NEAR(box.localPosition().x, -200, 0.5f) << "sprang out";
  EXPECT_FALSE(arena_->IsGridFollowing());
  // The box only has to come within half a unit of its waiting place, but the grid must match its
  // starting x, so no drift builds up over repeated turns.
  EXPECT_FLOAT_EQ(buttons.transform().position().x, -600) << "the grid is back where it was";
}

}  // namespace
