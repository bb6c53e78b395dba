/*
 * Drives both HUD widgets on small scenes built by the fixtures, and checks RaidSlotsOnline as a
 * plain function against a table. The loading state changes at once, so its tests look right after
 * each call. The waiting deck moves over time, so its test advances the harness by frames and
 * checks the position and the callback in the middle and at the end of a slide.
 */
#include "screens/battle_hud/UIBattle_LoadingState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/engine/CardDeck.h"
#include "engine/testing/Harness.h"
#include "player/PlayerData.h"
#include "ui/ScreenScene_test.h"
#include "ui/UI_CardSmall.h"

namespace {

// Gives the widget both popups and four complete slots, so that no null check in the code under
// test hides a missing effect.
class LoadingStateTest : public ::testing::Test {
 protected:
  LoadingStateTest() {
    // Registered before any Init, which asks the prefab manager for this template.
    RegisterUI_CardSmallTemplate();
    UIPanel& panel = s_.ui.Panel("Hud", 1);
    engine::GameObject& root = s_.ui.Object("LoadingState", &panel.transform());
    state_ = &root.AddComponent<UIBattle_LoadingState>();
    state_->m_RaidLoadingPopup =
        &s_.ui.Widget<UIWidget>("Raid", {0, 0}, 100, 40, 1, &root.transform());
    state_->m_ArenaLoadingPopup =
        &s_.ui.Widget<UIWidget>("Arena", {0, 0}, 100, 40, 1, &root.transform());
    for (int i = 0; i < UIBattle_LoadingState::kSlotCount; ++i) {
      engine::GameObject& slot = s_.ui.Object("Slot" + std::to_string(i), &root.transform());
      state_->m_PlayerSlot[i] = &slot;
      state_->m_PlayerNames[i] =
          &s_.ui.Widget<UILabel>("Name", {0, 0}, 100, 40, 1, &slot.transform());
      UILabel& stateLabel = s_.ui.Widget<UILabel>("State", {0, 0}, 100, 40, 1, &slot.transform());
      state_->m_States[i] = &stateLabel.gameObject().AddComponent<LocalizeText>();
      TweenAlpha& blink = stateLabel.gameObject().AddComponent<TweenAlpha>();
      // Starts disabled, so that finding it enabled later proves that SetConnected started the
      // blink.
      blink.set_enabled(false);
      state_->m_Alpha[i] = &blink;
    }
    PlayerData::Instance().set_AccountNickName("Aster");
  }
  // PlayerData is shared by the whole process, so the nickname is cleared for the tests that
  // follow.
  ~LoadingStateTest() override { PlayerData::Instance().set_AccountNickName(""); }

  // Declared before the scene, so it is constructed first and destroyed last.
  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  UIBattle_LoadingState* state_ = nullptr;
};

// Two members are set up in a room of four: slots 0 and 1 must show their cards, while 2 and 3
// have a card that stays at alpha 0.
TEST_F(LoadingStateTest, ARaidRoomShowsItsMembersAndLeavesTheOtherSlotsHidden) {
  state_->Init(eBattleMode::Raid);
  CS_RaidPlayer me, other;
  me.user_nickname = "Aster";
  other.user_nickname = "Bryn";
  state_->Setup(0, me);
  state_->Setup(1, other);
  for (int i = 0; i < UIBattle_LoadingState::kSlotCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(state_->Icon(i), nullptr);
    EXPECT_FLOAT_EQ(state_->Icon(i)->m_RootWidget->alpha(), i < 2 ? 1.0f : 0.0f);
  }
  EXPECT_EQ(state_->m_PlayerNames[0]->text(), "Aster");
  EXPECT_EQ(state_->m_PlayerNames[2]->text(), "");
  state_->SetConnected(0, true);
  state_->SetConnected(1, false);
  EXPECT_EQ(state_->m_States[0]->InternalKey(), "Battle_Load_Complete");
  EXPECT_FALSE(state_->m_Alpha[0]->enabled());
  EXPECT_EQ(state_->m_States[1]->InternalKey(), "Battle_Loading");
  EXPECT_TRUE(state_->m_Alpha[1]->enabled()) << "blinks while loading";
  state_->UnInit();
  // UnInit empties the icon list, so even a slot that was filled answers null.
  EXPECT_EQ(state_->Icon(0), nullptr);
}

// All rows reuse one widget. Init puts both popups back to alpha 0, so a row can't pass on what
// the row before it left. WorldDungeon stands for the modes that have no popup.
TEST_F(LoadingStateTest, TheWaitingPopupIsTheModesOwn) {
  const struct {
    eBattleMode mode;
    bool raid, arena;
  } cases[] = {{eBattleMode::Arena, false, true},
               {eBattleMode::PvPBattle, false, true},
               {eBattleMode::ArenaLab, false, true},
               {eBattleMode::Raid, true, false},
               {eBattleMode::WorldDungeon, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    state_->Init(c.mode);
    state_->ShowNetworkStatePopup(true);
    EXPECT_FLOAT_EQ(state_->m_RaidLoadingPopup->alpha(), c.raid ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(state_->m_ArenaLoadingPopup->alpha(), c.arena ? 1.0f : 0.0f);
    EXPECT_EQ(state_->IsShow(), c.raid || c.arena);
    state_->ShowNetworkStatePopup(false);
    EXPECT_FALSE(state_->IsShow());
    state_->UnInit();
  }
}

// Builds a right-hand deck with three grid cells and a target 100 wide, already parked when a test
// begins.
class WaitingDeckTest : public ::testing::Test {
 protected:
  WaitingDeckTest() {
    RegisterUI_CardSmallTemplate();
    UIPanel& panel = s_.ui.Panel("Hud", 1);
    engine::GameObject& root = s_.ui.Object("Waiting", &panel.transform());
    deck_ = &root.AddComponent<UIBattle_WaitingDeck>();
    // Set before Init, because Init closes the deck and Close picks the direction from the side.
    deck_->SidePosition = UIBattle_WaitingDeck::eSidePosition::Right;
    UIWidget& target = s_.ui.Widget<UIWidget>("Target", {0, 0}, 100, 40, 1, &root.transform());
    // The parking distance is twice this width, hence the 200 expected below.
    target.SetDimensions(100, 40);
    deck_->m_Target = &target;
    engine::GameObject& grid = s_.ui.Object("Grid", &target.transform());
    for (int i = 0; i < 3; ++i) s_.ui.Object("Cell" + std::to_string(i), &grid.transform());
    deck_->m_Grid = &grid;
    deck_->m_Number = &s_.ui.Widget<UISprite>("Number", {0, 0}, 100, 40, 1, &target.transform());
    deck_->Init();
    // Five frames of 0.05 s make 0.25 s, enough for the 0.2 s slide that Init starts.
    h_.Frames(5);
  }
  float X() const { return deck_->m_Target->transform().localPosition().x; }

  engine::testing::Harness h_{{.dt = 0.05f}};
  screens_testing::ScreenScene s_;
  UIBattle_WaitingDeck* deck_ = nullptr;
};

TEST_F(WaitingDeckTest, ADeckSlidesInWithItsNumberAndHidesTheSlotsItDoesNotFill) {
  EXPECT_FLOAT_EQ(X(), 200.0f) << "parked two widths to the right";
  // The 3 is the step that must come back as two digits in the sprite name.
  CardDeck deck(1, 3);
  // Two cards for three cells leave the last cell without one, so its widget must be hidden.
  for (int i = 0; i < 2; ++i)
    deck.AddCard(std::make_unique<Card>(CS_CardBaseData{}, eBATTLE_CARD_TYPE::Self));
  deck_->SetupDeck(&deck);
  ASSERT_TRUE(deck_->IsValid());
  EXPECT_EQ(deck_->m_Number->spriteName(), "icon_deckNum_03");
  ASSERT_EQ(deck_->Cards().size(), 3u);
  EXPECT_FLOAT_EQ(deck_->Cards()[1]->m_RootWidget->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(deck_->Cards()[2]->m_RootWidget->alpha(), 0.0f);

  int waited = 0;
  deck_->Open([&] { ++waited; });
  EXPECT_TRUE(deck_->IsOpen());
  // 0.1 s in, half of the slide: the deck counts as open from the call on, but the callback must
  // not have run.
  h_.Frames(2);
  EXPECT_TRUE(deck_->IsAnimating());
  EXPECT_EQ(waited, 0);
  // 0.25 s in total, past the end; the count of exactly 1 also rules out a second call.
  h_.Frames(3);
  EXPECT_FALSE(deck_->IsAnimating());
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(waited, 1);

  deck_->SetupDeck(nullptr);  // no deck: closes and ends hidden
  EXPECT_FALSE(deck_->IsValid());
  EXPECT_FALSE(deck_->IsOpen());
  h_.Frames(5);
  EXPECT_FLOAT_EQ(X(), 200.0f);
  // The alpha drops at the end of the slide out, which is why the frames are run first.
  EXPECT_FLOAT_EQ(deck_->m_Target->alpha(), 0.0f);
  deck_->Open(nullptr);
  EXPECT_FALSE(deck_->IsOpen()) << "nothing to show";
  deck_->UnInit();
}

// Matching goes by player index, not by position in the list.
TEST(RaidSlotsOnline, ASlotIsOnlineOnlyWithAnOnlineNetworkPlayerOfItsIndex) {
  std::vector<CS_RaidPlayer> slots(3);
  slots[0].player_idx = 11;
  slots[1].player_idx = 12;
  slots[2].player_idx = 13;
  using P = BattleData::InNetworkBattlePlayer;
  // In the second row 11 is online, 12 is listed but offline and 13 is not listed, so only the
  // first slot is true. The third row lists the players in reverse order, and the answers must
  // still follow the slots.
  const struct {
    const char* what;
    std::vector<P> network;
    std::vector<bool> online;
  } cases[] = {
      {"nobody listed", {}, {false, false, false}},
      {"one online, one offline, one missing",
       {P{11, eNetworkBattlePlayerState::Online}, P{12, eNetworkBattlePlayerState::Offline}},
       {true, false, false}},
      {"everyone online",
       {P{13, eNetworkBattlePlayerState::Online}, P{12, eNetworkBattlePlayerState::Online},
        P{11, eNetworkBattlePlayerState::Online}},
       {true, true, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaidSlotsOnline(slots, c.network), c.online) << c.what;
  }
}

}  // namespace
