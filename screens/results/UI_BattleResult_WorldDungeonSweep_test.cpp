// The sweep result against the sandbox's game server: the deck previews and the apply go out on a
// real connection and come back with the scenario's answers.
#include "screens/results/UI_BattleResult_WorldDungeonSweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <thread>
#include "app/AlarmManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"

namespace {

// Answers for the two requests the tests cause. The deck answer echoes the asked deck_idx but its
// cards are fixed to 104 and 105, so it fits deck 3 alone; a test that asks for another deck needs
// its own entry here. Card 104 stands at (700 - 600) / (800 - 600) = 0.5 of its level, while 105
// has equal bounds and so an exp range of zero.
constexpr const char* kScenario = R"({
  "worlds": [],
  "login": {"requests": {}},
  "game": {"requests": {
    "C2G_WorldDungeonSweepDeckChange": {"answer": [{"message": "G2C_WorldDungeonSweepDeckChangeAck", "fields": {
      "deck_idx": "$request.deck_idx",
      "card_exp_level_list": [{"card_idn": 104, "exp": 700, "level": 8, "level_prev_exp": 600, "level_next_exp": 800},
                              {"card_idn": 105, "exp": 60, "level": 6, "level_prev_exp": 60, "level_next_exp": 60}]}}]},
    "C2G_WorldDungeonSweepCardExpApply": {"answer": [{"message": "G2C_WorldDungeonSweepCardExpApplyAck", "fields": {
      "card_exp_data": {"reward_account_exp": 0, "reward_card_exp": 90, "account_exp": 0,
                        "card_exp_list": [{"card_idn": 101, "exp": 1200}]}}}]}
  }},
  "http": {"json": {}}
})";

// Every card starts at a quarter of its level, exp 100 in 0 to 400; what differs between cards is
// the idn and the level, from which the level-up counts follow.
CS_CardData Card(int idn, int level) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = static_cast<std::int16_t>(level);
  card.exp = 100;
  card.level_prev_exp = 0;
  card.level_next_exp = 400;
  return card;
}

// An idn of 0 leaves the slot empty. Deck(3, 104, 105, 0) is thus a deck of two cards and Deck(2,
// 0, 0, 0) an empty one, which the panel leaves out of its cached decks.
CS_CardDeckData Deck(int idx, int a, int b, int c) {
  CS_CardDeckData deck;
  deck.deck_idx = static_cast<std::uint8_t>(idx);
  deck.card_idn_1 = a;
  deck.card_idn_2 = b;
  deck.card_idn_3 = c;
  return deck;
}

// Keeps a sandbox server and the client's network singletons in one process and one thread, so
// nothing moves on the connection unless a test pumps it. The counters record answers that
// arrived, not requests sent; a check that nothing was sent must therefore call Settle first.
class WorldDungeonSweepTest : public ::testing::Test {
 protected:
  // The network singletons outlive a test, so they are dropped before as well as after it; a case
  // then starts without the connection or the handlers of the one before.
  WorldDungeonSweepTest() { ResetNetwork(); }
  ~WorldDungeonSweepTest() override {
    // The handlers capture this, so they are taken out while the fixture still exists. The
    // client's connection goes next, and the server in sandbox_ is destroyed after this body with
    // the other members.
    NetworkHandler::Instance().Remove_G2C_Handler(deckChanges_);
    NetworkHandler::Instance().Remove_G2C_Handler(applies_);
    ResetNetwork();
    PlayerCardData::Instance().ClearFromLogout();
    PlayerData::Instance().ClearFromLogout();
  }
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    G2C_AccountLoginAck login;
    login.level = 12;
    login.game_config.account_level_max = 30;
    login.card_config.card_level_max = 30;
    // The login answer brings the account level and the level limits, the second answer the decks
    // and cards; they are applied in the order of a real login.
    PlayerData::Instance().SetupFromLogin(login);
    PlayerCardData::Instance().SetupFromLogin(login);
    G2C_AccountLogin2Ack decks;
    // Deck 2 is empty, so the cached decks are deck 1 at index 0 and deck 3 at index 1. The tests
    // rely on this gap between a deck's number and its index.
    decks.card_deck_list = {Deck(1, 101, 102, 103), Deck(2, 0, 0, 0), Deck(3, 104, 105, 0)};
    decks.card_data_list = {Card(101, 5), Card(102, 5), Card(103, 5), Card(104, 7), Card(105, 6)};
    PlayerCardData::Instance().SetupFromLogin2(decks);
    sandbox_.emplace(Scenario::Parse(kScenario, std::filesystem::temp_directory_path()),
                     sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_));
    Network& network = Network::Instance();
    network.Load(sandboxtest::NetworkConfig(false), 0);
    bool verified = false;
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(
        [&](KVL::ServerType) { verified = true; });
    ASSERT_TRUE(
        network.ConnectToGameServer("127.0.0.1", sandbox_->Port(SandboxRole::Game), 730145));
    // A successful connect call is not yet a usable connection: the verify arrives over the
    // socket, so both ends are pumped until the handler has run.
    ASSERT_TRUE(Until([&] { return verified; }, "the game server's verify"));
    deckChanges_ = [this](const G2C_WorldDungeonSweepDeckChangeAck&) { ++deckChangeAnswers_; };
    applies_ = [this](const G2C_WorldDungeonSweepCardExpApplyAck&) { ++applyAnswers_; };
    NetworkHandler::Instance().Add_G2C_Handler(deckChanges_, false);
    NetworkHandler::Instance().Add_G2C_Handler(applies_, false);
  }

  // Runs one pump per poll, so the condition is looked at after every frame. It reports failure by
  // returning false, with what naming the wait, and the caller has to assert on it.
  bool Until(const std::function<bool()>& done, const char* what) {
    return KVL::testing::PollUntil([&] { Pump(1); }, done, what);
  }
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The server works through its requests first, then the client dispatches what has come in,
      // and then the frame lets the panel react. An answer can still need several rounds, as it
      // travels over a real socket.
      sandbox_->Update();
      Network::Instance().UpdateNetwork();
      h_.Frames(1);
    }
  }
  // Pumps for a while so that an answer, if one is coming, arrives.
  void Settle() {
    // Thirty rounds of 2 ms give the socket at least 60 ms of real time. Frames alone could pass
    // faster than an answer travels, and a count checked then would prove nothing.
    for (int i = 0; i < 30; ++i) {
      Pump(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Tap(const std::string& name) {
    s_.TapThrough("**/Board/UIRoot/UI_BattleResult_WorldDungeonSweep/" + name);
  }
  // adjust: changes to the sweep's record and the account before it, as a case needs them.
  UI_BattleResult_WorldDungeonSweep* Open(
      bool levelUp, const std::function<void(Popup_WorldDungeonSweepResultProperty&,
                                             BattleData::PrevBattleInfo&)>& adjust = {}) {
    // The default record is a sweep made with deck 1 in which card 101 gained exp. The level-up
    // part is added on request, and adjust runs last, because after it the record is moved into
    // the popup and can no longer be changed.
    auto record =
        std::make_unique<Popup_WorldDungeonSweepResultProperty>(eBattleMode::WorldDungeon);
    record->m_SweepDeckIdx = 1;
    record->m_SweepApplyKey = 555;
    record->m_ExpData.emplace().card_exp_level_list.emplace();
    // Card 101 goes from level 5 to level 8 and ends at (900 - 800) / (1000 - 800) = 0.5 of it.
    // The three levels gained set how long the deck's count takes.
    CS_CardExpData_Level gain;
    gain.card_idn = 101;
    gain.exp = 900;
    gain.level = 8;
    gain.level_prev_exp = 800;
    gain.level_next_exp = 1000;
    record->m_ExpData->card_exp_level_list->push_back(gain);
    // The presence of this optional is what makes the result a level-up, from 12 before the sweep
    // to 13. Without it the panel takes the account's own level and exp.
    if (levelUp) {
      record->m_AccountLevelData.emplace();
      record->m_AccountLevelData->account_level = 13;
    }
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    BattleData::PrevBattleInfo prev;
    prev.m_AccountLevel = 12;
    if (adjust) adjust(*record, prev);
    // The state before the sweep must be in place when the popup opens, since the panel begins its
    // display from it.
    BattleData::Instance().SetPrevBattleInfo(prev);
    POPUP_BattleResult::OpenPopup(std::move(record));
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value. Null is returned if the popup or its panel is of another type, so callers check for
    // it.
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_WorldDungeonSweep*>(popup->CurrentUI())
                            : nullptr;
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  // The sandbox is given this vector's address, so the log is declared first and thereby destroyed
  // after the sandbox.
  std::vector<std::string> log_;
  std::optional<Sandbox> sandbox_;
  // Kept as members because the destructor removes the handlers by passing the same delegates that
  // were added.
  NetworkHandler::delegateOnReceivedPacket<G2C_WorldDungeonSweepDeckChangeAck> deckChanges_;
  NetworkHandler::delegateOnReceivedPacket<G2C_WorldDungeonSweepCardExpApplyAck> applies_;
  int deckChangeAnswers_ = 0;
  int applyAnswers_ = 0;
  int closed_ = 0;
};

TEST_F(WorldDungeonSweepTest, EachNewDeckIsAskedOnceAndTheConfirmedDeckIsAppliedOnce) {
  UI_BattleResult_WorldDungeonSweep* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  // Three decks are owned but two are cached; deck 3 follows deck 1 directly at index 1.
  ASSERT_EQ(panel->CachedDecks().size(), 2u) << "the empty deck is left out";
  EXPECT_TRUE(panel->CachedDecks()[0].m_IsCached) << "the sweep deck came with the answer";
  // The longest gain in the deck is three levels, from 5 to 8, so the count takes 0.2 s for each
  // and half a second for the rest, 1.1 s together.
  EXPECT_FLOAT_EQ(UI_BattleResult_WorldDungeonSweep::CountingTime(panel->CachedDecks()[0]),
                  0.2f * 3 + 0.5f);
  // While the buttons fade in the deck change counts as running: OK is ignored.
  ASSERT_TRUE(Until([&] { return panel->IsDeckChanging(); }, "the buttons fading in"));
  // Called directly instead of tapped, so that the panel's own check is what ignores it, not the
  // state of the button.
  panel->OnOkBtnClick();
  ASSERT_TRUE(Until([&] { return panel->PresentationEnded(); }, "the presentation"));
  Settle();
  EXPECT_EQ(applyAnswers_, 0) << "OK mid-change sent nothing";
  // With two decks the arrows show their pictures.
  EXPECT_FLOAT_EQ(panel->m_LeftBtn->alpha(), 1.0f);
  EXPECT_EQ(panel->m_LeftBtn->spriteName(), "btn_arrow_left");
  EXPECT_FLOAT_EQ(panel->m_RightBtn->alpha(), 1.0f);
  EXPECT_EQ(panel->m_RightBtn->spriteName(), "btn_arrow_right");

  Tap("Cards/Btn_Right");
  ASSERT_TRUE(Until([&] { return !panel->IsDeckChanging(); }, "the move"));
  Settle();
  EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 3);
  EXPECT_EQ(deckChangeAnswers_, 1);
  ASSERT_TRUE(panel->CachedDecks()[1].m_IsCached);
  // Card 104 rises from 7 to 8 and card 105 stays at 6, so the largest gain in the deck is 1.
  EXPECT_EQ(panel->CachedDecks()[1].m_MaxCardLevelUpCount, 1);
  // Card 105 is at a level without an exp range: its gauge shows 0, not a fraction of nothing.
  const std::vector<CS_CardExpData_Level>& kept = *panel->CachedDecks()[1].m_ExpList;
  EXPECT_FLOAT_EQ(UI_BattleResult_WorldDungeonSweep::LevelFraction(kept[0]), 0.5f);
  EXPECT_FLOAT_EQ(UI_BattleResult_WorldDungeonSweep::LevelFraction(kept[1]), 0.0f);
  // From the last deck the right arrow wraps to index 0, and from there the left arrow wraps back
  // to index 1. Both previews are already kept, so the answer count must stay at 1.
  Tap("Cards/Btn_Right");
  ASSERT_TRUE(Until([&] { return !panel->IsDeckChanging(); }, "the move"));
  Settle();
  EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 1) << "the arrows wrap";
  Tap("Cards/Btn_Left");
  ASSERT_TRUE(Until([&] { return !panel->IsDeckChanging(); }, "the move"));
  Settle();
  EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 3);
  EXPECT_EQ(deckChangeAnswers_, 1) << "a deck seen before uses its kept preview";

  Tap("Buttons/Btn_OK");
  // A second OK while the first apply is still waiting for its answer. It must be dropped, or two
  // answers would be counted below.
  panel->OnOkBtnClick();
  ASSERT_TRUE(Until([&] { return closed_ == 1; }, "the apply closed the popup"));
  Settle();
  EXPECT_EQ(applyAnswers_, 1) << "one apply";
  // The apply also remembers the deck that was chosen, deck 3, not deck 1 with which the sweep was
  // made.
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 3);
}

// A drag across the deck row swipes to the next deck: the row that comes in shows that deck, whose
// preview is asked for once the swipe has settled.
TEST_F(WorldDungeonSweepTest, ADragAcrossTheDeckRowSwipesToTheNextDeckAndAsksForItsPreview) {
  UI_BattleResult_WorldDungeonSweep* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Until([&] { return panel->PresentationEnded(); }, "the presentation"));
  ASSERT_TRUE(panel->m_CardScroll);
  EXPECT_TRUE(panel->m_CardScroll->Swipe);
  DP2ListItemBase* shown = panel->m_CardScroll->GetItem(0);
  ASSERT_NE(shown, nullptr);
  engine::Vector2 from;
  // The drag has to start on the row itself, so the start point is taken from where that row is
  // drawn, not from fixed coordinates.
  ASSERT_TRUE(UIPath::ScreenPointOf(*shown->Target, from));
  h_.Drag(from, from + engine::Vector2(-200.0f, 0.0f), 6);
  // Both conditions are needed: the answer comes after the swipe has settled, and the deck change
  // can still be running when it arrives.
  ASSERT_TRUE(Until([&] { return deckChangeAnswers_ == 1 && !panel->IsDeckChanging(); },
                    "the swipe's preview"));
  Settle();
  EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 3);
  // The scroll counts in cached decks, so deck number 3 is row 1.
  EXPECT_EQ(panel->m_CardScroll->SwipeCurrentIndex(), 1);
  DP2ListItemBase* row = panel->m_CardScroll->GetItem(1);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->ItemComponent<UIPWDR_CardResultGroup>(), nullptr);
  EXPECT_EQ(row->ItemComponent<UIPWDR_CardResultGroup>()->DeckIdx(), 3);
  EXPECT_TRUE(panel->CachedDecks()[1].m_IsCached);
  EXPECT_EQ(deckChangeAnswers_, 1);
}

TEST_F(WorldDungeonSweepTest, AnAccountLevelUpOpensThePopupWhoseUnlockPathLeavesForTheMainPage) {
  UI_BattleResult_WorldDungeonSweep* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Until([&] { return panel->PresentationEnded(); }, "the presentation"));
  // No button is tapped here: the back key has to send the apply itself, and the level-up popup
  // follows.
  h_.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(
      Until([&] { return s_.Current<POPUP_AccountLevelUp>() != nullptr; }, "the level-up popup"));
  EXPECT_EQ(applyAnswers_, 1) << "the back key is OK";
  // Plays the closing of an unlock popup by calling the panel's callback directly.
  panel->OnCloseUnlockPopup(0, {});
  Pump(5);
  EXPECT_TRUE(results_testing::Contains(s_.home.shell.actions, "PL:PAGE_Main"))
      << "the unlock path loads the main page";
}

// The buttons' fade runs on the toolkit's clock: a sped-up game clock does not end the deck change
// (and so free OK and the back key) before the buttons have faded in.
TEST_F(WorldDungeonSweepTest, TheDeckChangeEndsWithTheButtonsFadeUnderASpedUpGameClock) {
  UI_BattleResult_WorldDungeonSweep* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  UIWidget& buttons = *panel->m_ButtonWidget;
  ASSERT_TRUE(Until([&] { return panel->IsDeckChanging(); }, "the buttons fading in"));
  // Doubled only once the fade has begun. A deck change timed by the game clock would now end at
  // about half the fade, before the alpha checked below.
  engine::Time::set_timeScale(2.0f);
  const bool midFade = Until([&] { return buttons.alpha() > 0.6f; }, "mid fade");
  const bool changing = panel->IsDeckChanging();
  const bool ended = panel->PresentationEnded();
  const bool faded = Until([&] { return buttons.alpha() >= 1.0f; }, "faded in");
  // The results are stored first and asserted after this line, because a failed ASSERT leaves the
  // test at once and would leave the global clock at double speed for the tests that follow.
  engine::Time::set_timeScale(1.0f);
  ASSERT_TRUE(midFade);
  EXPECT_TRUE(changing) << "the deck change ended mid-fade";
  EXPECT_FALSE(ended);
  ASSERT_TRUE(faded);
  EXPECT_TRUE(Until([&] { return panel->PresentationEnded() && !panel->IsDeckChanging(); },
                    "the fade's end"));
}

// The opening asks for the deck that takes the exp; the account bar counts at the sweep's own pace:
// a second within the level; 0.2 s a level gained, then half a second to the new fraction.
TEST_F(WorldDungeonSweepTest, TheOpeningAsksForADeckAndTheAccountBarCountsAtTheSweepsPace) {
  const ScopedEnglishStringTable english;
  // Now at 37 % of level 12 (1370 of 1000 to 2000).
  G2C_AccountLoginAck login;
  login.level = 12;
  login.level_begin_exp = 1000;
  login.level_next_exp = 2000;
  login.exp = 1370;
  login.game_config.account_level_max = 30;
  PlayerData::Instance().SetupFromLogin(login);
  struct Case {
    const char* name;
    int newLevel;  // 12: none gained
    const char* levelMidway;
    float end;
    const char* percentEnd;
  };
  // Within the level the bar runs for a second from 0.2 to (1370 - 1000) / 1000 = 0.37. Two levels
  // take 0.4 s and the last part 0.5 s, ending at (1250 - 1000) / 1000 = 0.25.
  const Case cases[] = {
      {"within the level", 12, "Lv.12", 0.37f, "37 %"},
      {"two levels", 14, "Lv.14", 0.25f, "25 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    UI_BattleResult_WorldDungeonSweep* panel =
        Open(c.newLevel > 12,
             [&](Popup_WorldDungeonSweepResultProperty& record, BattleData::PrevBattleInfo& prev) {
               prev.m_AccountExpAmount = 0.2f;
               // Counts only together with the level data: the case without a level-up still ends
               // at 0.37, the account's own 1370, and not at 0.25.
               record.m_ExpData->account_exp = 1250;
               if (record.m_AccountLevelData) {
                 record.m_AccountLevelData->account_level = static_cast<std::int16_t>(c.newLevel);
                 record.m_AccountLevelData->account_level_begin_exp = 1000;
                 record.m_AccountLevelData->account_level_next_exp = 2000;
               }
             });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PlayerLevel->text(), "Lv.12");
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          Alarm* alarm = AlarmManager::Instance()->GetAlarm();
          return alarm != nullptr && alarm->m_Text->text() == "Choose the deck that takes the exp.";
        },
        300, "the deck choice's toast"));
    // The sound marks the start of the count, so the times below are measured from here.
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          return results_testing::Contains(s_.calls,
                                           "loop.UI_GaugeUp:UI_WorldDungeonSweepResult_Exp");
        },
        300, "the gauge's sound"));
    // After 0.6 s the first case is within its second, and the second case has reached level 14
    // and is 0.2 s into its last half second. At 1.2 s both counts are over.
    h_.Seconds(0.6f);
    EXPECT_EQ(panel->m_PlayerLevel->text(), c.levelMidway);
    EXPECT_LT(panel->m_ExpProgressBar->value(), c.end - 0.01f) << "still counting";
    h_.Seconds(0.6f);
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), c.end, 0.001f);
    EXPECT_EQ(panel->m_ExpPercent->text(), c.percentEnd);
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

TEST_F(WorldDungeonSweepTest, WithOneDeckThereAreNoArrowsAndOKAppliesAtOnce) {
  G2C_AccountLogin2Ack decks;
  decks.card_deck_list = {Deck(1, 101, 102, 103), Deck(2, 0, 0, 0)};
  decks.card_data_list = {Card(101, 5), Card(102, 5), Card(103, 5)};
  // Replaces the decks from SetUp before the panel opens. Deck 2 is empty, which leaves one deck
  // and nothing for the arrows to move to.
  PlayerCardData::Instance().SetupFromLogin2(decks);
  UI_BattleResult_WorldDungeonSweep* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->CachedDecks().size(), 1u);
  ASSERT_TRUE(Until([&] { return panel->PresentationEnded(); }, "the presentation"));
  EXPECT_FLOAT_EQ(panel->m_LeftBtn->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(panel->m_RightBtn->alpha(), 0.0f);
  ASSERT_NE(panel->m_RewardScoll->horizontalScrollBar.get(), nullptr);
  EXPECT_FLOAT_EQ(panel->m_RewardScoll->horizontalScrollBar->alpha(), 1.0f)
      << "the sweep shows the row's scroll bar even without rewards";
  s_.TapThrough("**/Board/UIRoot/UI_BattleResult_WorldDungeonSweep/Buttons/Btn_OK");
  ASSERT_TRUE(Until([&] { return closed_ == 1; }, "the apply closed the popup"));
  // Deck 1's preview came with the sweep's record, so there was nothing to ask for.
  EXPECT_EQ(deckChangeAnswers_, 0);
  EXPECT_EQ(applyAnswers_, 1);
}

}  // namespace
