// Every preview opens its popup with its mode's panel for a logged-in account, and the raid
// result's reveal reaches the open raid panel.
#include "screens/results/ResultPreviews.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UIRaid_RewardCard.h"
#include "screens/results/UI_BattleResult_Raid.h"

namespace {

// Fixture for the previews: a running results scene and a logged-in account whose figures the
// panels show. A test opens a preview by calling its function pointer, runs the scene until the
// popup is up, reads the panel, and closes it again before opening the next one.
class ResultPreviewsTest : public ::testing::Test {
 protected:
  // The scene starts first. If it does not, the ASSERT leaves SetUp at once and GoogleTest skips
  // the test body, while TearDown still runs. The account then arrives in two messages, as the
  // player classes take it: the login with profile and level caps, then the second login with deck
  // and cards.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Aster";
    login.level = 12;
    // Account level 12 and card level 5 both stay under their caps of 30, so neither the account
    // nor the cards count as being at the maximum.
    login.game_config.account_level_max = 30;
    login.card_config.card_level_max = 30;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerCardData::Instance().SetupFromLogin(login);
    G2C_AccountLogin2Ack decks;
    // The deck names its cards by idn, so each of 101, 102 and 103 also needs an entry in
    // card_data_list, which the loop below adds.
    CS_CardDeckData deck;
    deck.deck_idx = 1;
    deck.card_idn_1 = 101;
    deck.card_idn_2 = 102;
    deck.card_idn_3 = 103;
    decks.card_deck_list = {deck};
    for (int idn : {101, 102, 103}) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = 5;
      card.max_hp = 1000;
      // 100 of the 400 exp to the next level, so each card stands a quarter of the way through
      // level 5.
      card.exp = 100;
      card.level_next_exp = 400;
      decks.card_data_list.push_back(card);
    }
    PlayerCardData::Instance().SetupFromLogin2(decks);
  }
  // Both player objects are singletons that outlive the test, so their account data is cleared
  // here; otherwise it would reach the next test.
  void TearDown() override {
    PlayerCardData::Instance().ClearFromLogout();
    PlayerData::Instance().ClearFromLogout();
  }
  // Looks for the result popup first, then the defeat popup, and returns the mode panel inside the
  // one found. Null means that neither is current, which the back key test reads as "closed".
  UIBase* Panel() const {
    if (auto* result = s_.Current<POPUP_BattleResult>()) return result->CurrentUI();
    if (auto* defeat = s_.Current<POPUP_BattleDefeat>()) return defeat->CurrentUI();
    return nullptr;
  }

  // The harness is declared before the scene because s_ is built from h_; members are built in
  // declaration order and destroyed in reverse, so the scene goes first.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
};

TEST_F(ResultPreviewsTest, EachPreviewOpensItsPanel) {
  for (const result_previews::Preview& preview : result_previews::All()) {
    // A null templateName marks a step on an open panel, which brings up no popup of its own to
    // wait for.
    if (preview.templateName == nullptr) continue;
    SCOPED_TRACE(preview.name);
    preview.open();
    ASSERT_TRUE(s_.RunUntilPopup());
    // A second is longer than the board's 0.25 s and the panel's 0.3 s opening clips together, so
    // the log check at the end also covers the start of each presentation.
    h_.Seconds(1.0f);
    UIBase* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // rfind with position 0 can match at the very start and nowhere else, so this tests for a
    // prefix: the object's name may go on after the template's name.
    EXPECT_EQ(panel->gameObject().name().rfind(preview.templateName, 0), 0u)
        << panel->gameObject().name();
    // The popup must be gone before the next round, or Panel() could return the previous preview's
    // panel.
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(h_.log().errors().empty()) << h_.log().errors().front();
}

// The event dungeon, soul tower and training centre panels' buttons and captions read their English
// texts.
TEST_F(ResultPreviewsTest, TheTowerAndEventDungeonPanelsButtonsAndCaptionsReadTheirTexts) {
  // Set up before a preview opens, so that the labels take their captions from the English table;
  // it stays in place until the test ends.
  ScopedEnglishStringTable english;
  struct Case {
    const char* preview;
    std::vector<std::pair<const char*, const char*>> captions;  // path in the panel, text
  };
  const Case cases[] = {
      {"Result_EventDungeon",
       {{"Buttons/Btn_Retry/Text", "Retry"},
        {"Buttons/Btn_EventDungeon/Text", "Event dungeon"},
        {"Buttons/Btn_MainLobby/Text", "Home"}}},
      {"Result_EventDungeonSweep", {{"Buttons/Btn_OK/Text", "OK"}}},
      {"Defeat_EventDungeon",
       {{"Buttons/Btn_Retry/Text", "Retry"},
        {"Buttons/Btn_EventDungeon/Text", "Event dungeon"},
        {"Buttons/Btn_MainLobby/Text", "Home"}}},
      {"Result_SoulTower", {{"Buttons/Btn_OK/Text", "OK"}, {"Buttons/Btn_MainLobby/Text", "Home"}}},
      {"Result_SoulTower2", {{"Buttons/Btn_OK/Text", "OK"}}},
      {"Defeat_SoulTower2", {{"Buttons/Btn_OK/Text", "OK"}}},
      {"Result_TrainingCenter",
       {{"Buttons/Btn_OK/Text", "OK"},
        {"Buttons/Btn_MainLobby/Text", "Home"},
        {"Damage/Title", "Damage"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    // Finds the preview by name. A name missing from All() leaves the pointer null, and the ASSERT
    // below then stops the test before it is dereferenced.
    const result_previews::Preview* preview = nullptr;
    for (const result_previews::Preview& p : result_previews::All()) {
      if (std::string(p.name) == c.preview) preview = &p;
    }
    ASSERT_NE(preview, nullptr);
    preview->open();
    ASSERT_TRUE(s_.RunUntilPopup());
    // Captions do not depend on the presentation having played, so two frames are enough here.
    h_.Frames(2);
    for (const auto& [part, caption] : c.captions) {
      // For "Result_SoulTower2" the path is the UIRoot prefix, that preview's templateName, then
      // "/Buttons/Btn_OK/Text". A case must name a preview with a panel, since a null templateName
      // cannot be appended to a string.
      const std::string path = std::string("**/Board/UIRoot/") + preview->templateName + "/" + part;
      UILabel* label = h_.Find<UILabel>(path);
      // A missing label ends the test because the next line reads it; a wrong caption is merely
      // recorded, so the remaining captions are still compared.
      ASSERT_NE(label, nullptr) << path;
      EXPECT_EQ(label->text(), caption) << part;
    }
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// The other result and defeat panels' buttons read their English captions (path under the panel).
TEST_F(ResultPreviewsTest, TheOtherResultAndDefeatPanelsButtonsCarryTheirCaptions) {
  ScopedEnglishStringTable english;
  struct Case {
    const char* preview;
    std::vector<std::pair<const char*, const char*>> captions;  // button path, caption
  };
  const Case cases[] = {
      {"Result_WorldDungeon",
       {{"Buttons/Btn_WorldMap", "World map"},
        {"Buttons/Btn_MainLobby", "Home"},
        {"Buttons/Btn_Retry", "Retry"},
        {"Buttons/Btn_NextStage", "Next stage"}}},
      {"Result_WorldDungeonSweep", {{"Buttons/Btn_OK", "OK"}}},
      {"Defeat_WorldDungeon",
       {{"Buttons/Btn_WorldMap", "World map"},
        {"Buttons/Btn_MainLobby", "Home"},
        {"Buttons/Btn_Retry", "Retry"}}},
      {"Result_Arena", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Defeat_Arena", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Result_ArenaLab", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Defeat_ArenaLab", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Result_Duel", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Defeat_Duel", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Result_Duel2", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Defeat_Duel2", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Result_PvP", {{"Buttons/Btn_OK", "OK"}}},
      {"Defeat_PvP", {{"Buttons/Btn_OK", "OK"}}},
      {"Result_Raid",
       {{"Buttons/Btn_Lobby", "Raid lobby"},
        {"Buttons/Btn_Room", "Raid room"},
        {"Buttons/Btn_MainLobby", "Home"},
        {"NextBattle/Btn_Next", "Next battle"},
        {"InstanceBoss/Btn_Room", "Raid room"},
        {"InstanceBoss/Btn_Lobby", "Raid lobby"}}},
      {"Defeat_Raid",
       {{"Buttons/Btn_Lobby", "Raid lobby"},
        {"Buttons/Btn_Room", "Raid room"},
        {"Buttons/Btn_MainLobby", "Home"},
        {"Buttons/Btn_Chat", "Chat"},
        {"InstanceBoss/Buttons/Btn_Continue", "Continue"},
        {"InstanceBoss/Buttons/Btn_Lobby", "Raid lobby"}}},
      {"Result_GuildCrackBoss", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
      {"Result_StackDamageRaid", {{"Buttons/Btn_OK", "OK"}, {"Buttons/Btn_MainLobby", "Home"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    const result_previews::Preview* preview = nullptr;
    for (const result_previews::Preview& p : result_previews::All()) {
      if (std::string(p.name) == c.preview) preview = &p;
    }
    ASSERT_NE(preview, nullptr);
    preview->open();
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(2);
    for (const auto& [button, caption] : c.captions) {
      // The table lists the button and "/Text" is added here, so "Buttons/Btn_OK" leads to the
      // label "Buttons/Btn_OK/Text". The raid panels have a Btn_Lobby under both Buttons and
      // InstanceBoss, which is why the table gives the button's whole path and not its name alone.
      const std::string path =
          std::string("**/Board/UIRoot/") + preview->templateName + "/" + button + "/Text";
      UILabel* label = h_.Find<UILabel>(path);
      ASSERT_NE(label, nullptr) << path;
      EXPECT_EQ(label->text(), caption) << button;
    }
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// The back key waits for the end of the buttons' fade, which runs on the toolkit's clock: a game
// clock sped up (a battle left at double speed) does not bring it on early.
TEST_F(ResultPreviewsTest, TheBackKeyWaitsForTheButtonsFadeUnderASpedUpGameClock) {
  const char* const previews[] = {"Result_EventDungeon",   "Result_EventDungeonSweep",
                                  "Result_SoulTower",      "Result_TrainingCenter",
                                  "Result_GuildCrackBoss", "Result_StackDamageRaid"};
  for (const char* name : previews) {
    SCOPED_TRACE(name);
    const result_previews::Preview* preview = nullptr;
    for (const result_previews::Preview& p : result_previews::All()) {
      if (std::string(p.name) == name) preview = &p;
    }
    ASSERT_NE(preview, nullptr);
    preview->open();
    ASSERT_TRUE(s_.RunUntilPopup());
    // The alpha of this widget is the fade that the test watches.
    UIWidget* buttons =
        h_.Find<UIWidget>(std::string("**/Board/UIRoot/") + preview->templateName + "/Buttons");
    ASSERT_NE(buttons, nullptr);
    // The game clock is doubled before the fade is awaited, so a wait that ran on game time would
    // end ahead of the fade and let the first key press through.
    engine::Time::set_timeScale(2.0f);
    // Past 0.6 the fade has begun but is not over. The outcome is kept in a variable and asserted
    // further down, because an ASSERT here would leave the test with the clock still doubled.
    const bool midFade = h_.RunUntil([&] { return buttons->alpha() > 0.6f; }, 1200, "mid fade");
    if (midFade) {
      h_.Key(engine::KeyCode::Escape);
      h_.Frames(3);
    }
    // The three frames above gave the key time to act; a null panel now means that it closed the
    // popup too early.
    const bool stillOpen = Panel() != nullptr;
    // stillOpen is tested first, so the buttons widget is not read once its panel has gone.
    const bool faded =
        stillOpen && h_.RunUntil([&] { return buttons->alpha() >= 1.0f; }, 120, "faded in");
    // The time scale is global, so it goes back to 1 before the first ASSERT that could return
    // from the test.
    engine::Time::set_timeScale(1.0f);
    ASSERT_TRUE(midFade);
    EXPECT_TRUE(stillOpen) << "the back key acted before the buttons had faded in";
    if (faded) {
      // Two more frames let the panel notice the end of the fade before the second press, which
      // has to close it.
      h_.Frames(2);
      h_.Key(engine::KeyCode::Escape);
      EXPECT_TRUE(s_.RunUntilClosed()) << "the back key closes once the fade has ended";
    }
    // Also covers the paths on which the popup is still up, so the next preview starts with none
    // open.
    s_.CloseAll();
    s_.RunUntilClosed();
  }
}

// The panels' own marks, gauges and bars show their pictures (path under the panel).
TEST_F(ResultPreviewsTest, ThePanelsMarksGaugesAndBarsShowTheirPictures) {
  struct Case {
    const char* preview;
    std::vector<std::pair<const char*, const char*>> sprites;  // path, sprite
  };
  const Case cases[] = {
      {"Result_EventDungeon",
       {{"PlusExpIcon", "icon_exp"},
        {"Player/ExpBar", "img_result_gauge_bg"},
        {"Player/ExpBar/Fill", "img_result_gauge_fill"},
        {"RewardScrollBar", "img_scrollbar_bg"},
        {"RewardScrollBar/Thumb", "img_scrollbar_thumb"}}},
      {"Result_WorldDungeon",
       {{"Player/ExpBar", "img_result_gauge_bg"}, {"Player/ExpBar/Fill", "img_result_gauge_fill"}}},
      {"Result_Raid",
       {{"Cards/Grid/Card1/SelectMark", "img_raid_reward_select_mark"},
        {"Cards/Grid/Card1/SelectLight", "img_raid_reward_select_light"},
        {"Cards/Grid/Card1/ExpIcon", "icon_exp"},
        {"Cards/Grid/Card1/LeaderBonus", "icon_raid_leader_bonus"}}},
      {"Defeat_Raid", {{"Players/Slot0/Leader", "icon_raid_leader"}}},
      {"Defeat_PvP", {{"Leaf0", "leaf_defeat"}, {"Leaf1", "leaf_defeat"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    const result_previews::Preview* preview = nullptr;
    for (const result_previews::Preview& p : result_previews::All()) {
      if (std::string(p.name) == c.preview) preview = &p;
    }
    ASSERT_NE(preview, nullptr);
    preview->open();
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(2);
    for (const auto& [path, sprite] : c.sprites) {
      const std::string full = std::string("**/Board/UIRoot/") + preview->templateName + "/" + path;
      UISprite* found = h_.Find<UISprite>(full);
      ASSERT_NE(found, nullptr) << full;
      // Sprite names are compared, not visibility: RowScrollBar, for example, builds its bar at
      // alpha 0, yet its back and thumb already carry their names.
      EXPECT_EQ(found->spriteName(), sprite) << path;
    }
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// Plays the raid result in its two steps: the first preview opens the panel, which waits, and the
// second hands it the reveal, after which the own card has to flip and the end buttons have to
// appear.
TEST_F(ResultPreviewsTest, TheRaidRevealTurnsTheOwnCard) {
  const auto find = [](const char* name) {
    for (const result_previews::Preview& preview : result_previews::All()) {
      if (std::string(preview.name) == name) return preview.open;
    }
    // The cast gives both return statements the same type, which a lambda without a declared
    // return type requires; a bare nullptr would not match the function pointer.
    return static_cast<void (*)()>(nullptr);
  };
  // Both steps are looked up before either runs, because calling a null function pointer is
  // undefined.
  ASSERT_NE(find("Result_Raid"), nullptr);
  ASSERT_NE(find("Result_RaidReveal"), nullptr);
  find("Result_Raid")();
  ASSERT_TRUE(s_.RunUntilPopup());
  h_.Seconds(1.0f);
  // dynamic_cast of a null pointer is null as well, so the check below covers both a missing popup
  // and a panel of another kind.
  auto* panel = dynamic_cast<UI_BattleResult_Raid*>(Panel());
  ASSERT_NE(panel, nullptr);
  find("Result_RaidReveal")();
  // The list counts from 0, so this is card 1, the one the sample reveal gives to the own account.
  UIRaid_RewardCard& own = *panel->m_CardList[0];
  ASSERT_TRUE(h_.RunUntil([&] { return own.IsOpenFinished(); }, 600, "the own card's flip"));
  EXPECT_TRUE(own.IsMine());
  // Compares with exactly 1.0, so the fade must end on that value and not just near it.
  ASSERT_TRUE(
      h_.RunUntil([&] { return panel->m_Button->alpha() == 1.0f; }, 600, "the end buttons"));
  s_.CloseAll();
}

}  // namespace
