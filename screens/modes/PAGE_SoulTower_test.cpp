// The soul tower page against the sandbox's answers: tower 1's entry ladder (free entries, the
// escalating require item, TP), the start into the battle, the quick clear with its climb and
// result, the season's end and start, the floor rows and ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/LiveGame_test.h"
#include "battle/engine/BattleData.h"
#include "data/TableFixture_testing.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/YarrowText.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/POPUP_SeasonFinish.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/SoulTowerScene_test.h"
#include "screens/modes/UISoulTowerFloorItem.h"
#include "screens/modes/UI_SoulTower.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

using soultower_testing::Account;
using soultower_testing::At;
using soultower_testing::GoldItem;
using soultower_testing::kPage;
using soultower_testing::LoadTexts;
using soultower_testing::ModesScene;
using soultower_testing::Play;
using soultower_testing::RecordingSounds;
using soultower_testing::SaveDeck;
using soultower_testing::Scenario;
using soultower_testing::SetTower;

// Each test starts a fresh scene with a scripted server, opens the tower page through Open, then
// drives it with taps and frames and checks labels, popups and the requests the server received.
class SoulTowerTest : public soultower_testing::PageTest {
 protected:
  // Brings up the page in a fixed order: scene, texts, login, tower data, deck, page load. `more`
  // is spliced into the scenario's JSON, so a non-empty one starts with a comma. `post` edits the
  // login's follow-up notice and `before` runs just ahead of the page load. It returns void
  // because the fatal gtest assertions inside need that.
  void Open(const std::string& more, const CS_SoulTowerPlayData& play, const Account& account = {},
            eSoultowerFlag flags = eSoultowerFlag::None,
            const std::function<void(G2C_AccountLoginPostNotify&)>& post = {},
            const std::function<void()>& before = {}) {
    Fresh();
    s_ = std::make_unique<ModesScene>(h(), Scenario(more));
    ASSERT_TRUE(s_->Start());
    LoadTexts();
    ModesScene::Login(account, {}, post);
    SetTower(play, flags);
    // This runs after SetTower so that a test can replace the tower data just set, while the page
    // has still read none of it.
    if (before) before();
    SaveDeck({101, 102, 0});
    ASSERT_TRUE(s_->Load(PAGE_SoulTower::kPageName, {ePORTAL_CONTENS::SoulTower1, false}));
    // Both conditions matter: the request reaching the server shows that the page asked for its
    // floor users, and the released input lock shows that taps will be accepted.
    ASSERT_TRUE(s_->Until(
        [&] {
          return !s_->Received("C2G_SoulTowerFloorUsers").empty() && !ModesScene::InputLocked();
        },
        "the floor users"));
    page_ = h().Find<PAGE_SoulTower>(kPage);
    ASSERT_NE(page_, nullptr);
  }
  // Reads the label of the timed button, the one that carries the entry count. The plain Enter
  // button has no part in it.
  std::string EnterText() { return s_->Label(At("Tower1Info/EnterTime/Btn_Enter/Table/0_Text")); }
};

// Each case builds its own account and scene, checks which button and cost show, taps that button
// and then follows one of three outcomes: an immediate start, a question before a paid start, or a
// toast with no start at all.
TEST_F(SoulTowerTest, TheEntryLadderFreeThenTheRequireItemOfEachPaidEntryThenNothing) {
  struct Case {
    const char* name;
    // An empty optional means that the play data carries no entry counts, which moves the page to
    // the plain button and to TP as the price.
    std::optional<std::pair<int, int>> entries;  // used, maximum
    bool requireItem;
    int32_t tp;
    std::vector<int32_t> deck;
    const char* buttonText;  // of the timed button; null: the plain button shows
    const char* cost;        // the cost label, null when the cost table hides
    const char* outcome;     // "start:<paid type>", "ask", or the toast
  };
  // The label counts what is left: 1 used of 3 gives Enter(2/3). Past the maximum the price
  // follows the number of the paid entry: 3 used of 3 makes the next one the first paid entry at
  // 10, and 5 used of 3 makes it the third at 30. Without counts the price is 2 TP, so an account
  // with 1 TP sees it in red markup and is turned away.
  const Case cases[] = {
      {"entries left start free",
       std::pair{1, 3},
       true,
       10,
       {101, 102},
       "Enter(2/3)",
       nullptr,
       "start:None"},
      {"the first paid entry asks for play count 1",
       std::pair{3, 3},
       true,
       10,
       {101},
       "Paid entry",
       "-10",
       "ask"},
      {"the third paid entry asks for play count 3",
       std::pair{5, 3},
       true,
       10,
       {101},
       "Paid entry",
       "-30",
       "ask"},
      {"no entries and no require item",
       std::pair{3, 3},
       false,
       10,
       {101},
       "Enter(0/3)",
       nullptr,
       "No entries left"},
      {"without counts TP pays", std::nullopt, false, 10, {101}, nullptr, "-2", "start:TP"},
      {"without counts and too little TP",
       std::nullopt,
       false,
       1,
       {101},
       nullptr,
       "[FF0000]-2[-]",
       "No entries left"},
      {"a deck whose cards were sold",
       std::pair{0, 3},
       false,
       10,
       {901, 902},
       "Enter(3/3)",
       nullptr,
       "The deck is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_SoulTowerPlayData play = Play(c.entries);
    // Only set when the case wants it, because with the entries used up this item decides between
    // the paid entry and the refusal.
    if (c.requireItem) play.require_items = std::vector<CS_PriorityRequireItemData>{GoldItem()};
    Account account;
    account.tp = c.tp;
    Open("", play, account);
    // Replaces the deck that Open saved, after the page has loaded. The tap must therefore work
    // from the deck as it is stored now, which is how the case with cards 901 and 902 gets its
    // empty deck toast.
    SaveDeck(c.deck);
    const std::string button = c.buttonText != nullptr ? "EnterTime" : "Enter";
    EXPECT_EQ(h().Find(At("Tower1Info/" + button))->activeSelf(), true);
    if (c.buttonText != nullptr) {
      EXPECT_EQ(EnterText(), c.buttonText);
    }
    // Looked up under the button expected to be visible, since both buttons have a cost label at
    // the same relative path.
    UILabel* cost =
        h().Find<UILabel>(At("Tower1Info/" + button + "/Btn_Enter/Table/1_Cost/1_Count"));
    // The parent of 1_Count is 1_Cost, and that is the object the page shows or hides. The text is
    // compared only when a cost is expected, so a leftover text in a hidden label does not matter.
    EXPECT_EQ(cost->gameObject().transform().parent()->gameObject().activeSelf(),
              c.cost != nullptr);
    if (c.cost != nullptr) {
      EXPECT_EQ(cost->text(), c.cost);
    }
    s_->Tap(At("Tower1Info/" + button + "/Btn_Enter"));
    const std::string outcome = c.outcome;
    if (outcome.starts_with("start:")) {
      ASSERT_TRUE(
          s_->Until([&] { return !s_->Received("C2G_SoulTowerStart").empty(); }, "the start"));
      // The prefix "start:" is six characters long, so substr(6) leaves the expected type:
      // "start:TP" gives "TP".
      EXPECT_EQ(s_->Received("C2G_SoulTowerStart").back()["fields"]["selected_require_item"],
                outcome.substr(6));
    } else if (outcome == "ask") {
      // A paid entry must not start on the tap itself. The popup has to appear first, and only the
      // answer given to it lets the request go out.
      ASSERT_TRUE(s_->shell.RunUntilPopup());
      EXPECT_EQ(s_->PopupName(), "POPUP_Message");
      s_->Frames(10);
      s_->shell.Answer(2, 1);
      ASSERT_TRUE(
          s_->Until([&] { return !s_->Received("C2G_SoulTowerStart").empty(); }, "the paid start"));
      EXPECT_EQ(s_->Received("C2G_SoulTowerStart").back()["fields"]["selected_require_item"],
                "Gold");
    } else {
      EXPECT_EQ(s_->Toast(), outcome);
      // The extra frames give a wrongly sent request time to reach the server. Without them the
      // check for no request could pass too early.
      s_->Frames(10);
      EXPECT_TRUE(s_->Received("C2G_SoulTowerStart").empty());
    }
    // Ends this case's scene before the next pass has Open start afresh, so the requests received
    // are counted per case.
    s_.reset();
  }
}

// Follows a granted start from the request through the stored run key to the battle page.
TEST_F(SoulTowerTest, AStartedRunBuildsTheBattleOfTheAnswersCardsAndLoadsTheBattlePage) {
  Open(R"(, "C2G_SoulTowerStart": {"answer": [{"message": "G2C_SoulTowerStartAck", "fields": {
         "is_success": true, "soultower_key": 7007, "enter_card_idn_list": [101, 102],
         "monster_card_list": [{"card_idn": 201, "level": 3, "max_hp": 500, "attack_power": 50,
                                "defense_power": 20, "active_time": 12.0, "stage_step": 1}]}}]})",
       Play(std::pair{0, 3}));
  // Card 101 is in the deck twice on purpose. The request is to carry [101, 102], and the saved
  // deck is to be reduced to the same two cards, as the last check shows.
  SaveDeck({101, 102, 101});
  s_->Tap(At("Tower1Info/EnterTime/Btn_Enter"));
  ASSERT_TRUE(s_->Until([&] { return s_->CurrentPage() == "PAGE_Battle"; }, "the battle"));
  const Json start = s_->Received("C2G_SoulTowerStart").front()["fields"];
  EXPECT_EQ(start["card_list"], Json::parse("[101, 102]")) << "a card saved twice goes once";
  EXPECT_EQ(start["selected_require_item"], "None");
  EXPECT_EQ(PlayerSoulTowerData::Instance().SoulTowerKey(), 7007);
  // The battle data keeps the name of the page it was entered from.
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_SoulTower");
  EXPECT_EQ(SaveData::Instance().GetSoulTowerDeck(1)->card_idns, (std::vector<int32_t>{101, 102}));
}

// A start the server refuses is told, and the page is left free for another try.
TEST_F(SoulTowerTest, ARefusedStartIsToldAndLeavesThePageFree) {
  Open("", Play(std::pair{0, 3}));  // the scenario refuses the start
  s_->Tap(At("Tower1Info/EnterTime/Btn_Enter"));
  // The request arriving at the server and its answer reaching the page are separate moments. The
  // toast is read only after the second wait, when the lock has been released.
  ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_SoulTowerStart").empty(); }, "the start"));
  ASSERT_TRUE(s_->Until([&] { return !ModesScene::InputLocked(); }, "the answer"));
  EXPECT_EQ(s_->Toast(), "The server did not let you enter the tower. Please try again.");
  EXPECT_EQ(s_->CurrentPage(), PAGE_SoulTower::kPageName);
  EXPECT_EQ(PlayerSoulTowerData::Instance().SoulTowerKey(), 0) << "no run began";
}

// A start the server never answers, on a connection it keeps alive: the page waits locked within
// the network's bound, and then the connection closes as a silent one does (the shell's disconnect
// handling), instead of the page staying locked for good.
TEST_F(SoulTowerTest, AStartThatIsNeverAnsweredEndsInTheDisconnectOnceItsBoundHasPassed) {
  // An empty answer list lets the server receive the request and send nothing back, so only the
  // network's own bound can end the wait.
  Open(R"(, "C2G_SoulTowerStart": {"answer": []})", Play(std::pair{0, 3}));
  s_->Tap(At("Tower1Info/EnterTime/Btn_Enter"));
  ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_SoulTowerStart").empty(); }, "the start"));
  EXPECT_TRUE(ModesScene::InputLocked());
  // The connections' clock from now on, stepped by hand: half a second a frame, so that the
  // keep-alives of both sides keep the connection up meanwhile.
  int64_t ticks = KVL::MonotonicClock::Now().Ticks();
  // The source starts from the current reading, so the connection sees no jump in time. From here
  // the clock moves only when `ticks` is raised.
  KVL::MonotonicClock::SetSource([&] { return ticks; });
  // Puts the normal clock back on every way out of the test, a failed ASSERT included. It is
  // declared after `ticks` and so is destroyed first, which keeps the clock from reading a dead
  // local variable.
  struct Restore {
    ~Restore() { KVL::MonotonicClock::SetSource({}); }
  } restore;
  // Spreads `total` seconds evenly over `frames` frames: 29.5 over 59 and 1.5 over 3 both give
  // half a second a frame. One large step would leave no frames in between for the keep-alives.
  const auto seconds = [&](double total, int frames) {
    for (int k = 0; k < frames; ++k) {
      ticks += static_cast<int64_t>(total / frames * KVL::TimeSpan::TicksPerSecond);
      s_->Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // The two calls bracket the bound: the connection must still stand after 29.5 stepped seconds
  // and must close once 31 have passed.
  seconds(29.5, 59);
  EXPECT_TRUE(Network::Instance().is_Connected()) << "within the bound";
  seconds(1.5, 3);
  // The stepped clock stands still during this wait, so the close has to follow from the 31
  // seconds already passed.
  ASSERT_TRUE(s_->Until([&] { return !Network::Instance().IsGameConnected(); }, "the close"));
  const std::vector<KVL::PacketDisconnect> closed = s_->live->ClientDisconnects("game", 1);
  // Calling back() on an empty vector is undefined, so the test must stop here if no disconnect
  // was recorded.
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.back().error_code,
            static_cast<int32_t>(KVL::DisconnectErrorCode::PingCheckError));
  // The error code alone would also fit a connection that went silent. The request's name in the
  // text ties the close to the unanswered start.
  EXPECT_NE(closed.back().error_string.find("C2G_SoulTowerStart"), std::string::npos)
      << closed.back().error_string;
}

// Adds what the quick clear needs to the page tests: a running membership that grants it, and a
// recorder for the sounds of the climb.
class QuickClearTest : public SoulTowerTest {
 protected:
  // The membership has two halves that must agree. The configuration gives the quick clear buff to
  // Silver with the value 1, and the player's own data holds Silver in the Membership group until
  // a day from now.
  void OpenWithMembership(const std::string& more, const CS_SoulTowerPlayData& play) {
    Open(more, play, {}, eSoultowerFlag::None, [](G2C_AccountLoginPostNotify& post) {
      CS_MembershipConfig& config = post.membership_config.emplace();
      CS_MembershipBuffInfo buff;
      buff.buff_type = eMembershipBuffType::SoulTowerQuickClear;
      CS_MembershipBuffData silver;
      silver.membership_type = eMembershipType::Silver;
      silver.buff_value = 1;
      buff.membership_data_list = {silver};
      config.membership_buff_list = {buff};
      CS_MembershipData data;
      data.membership_group = eMembershipGroup::Membership;
      data.membership_type = eMembershipType::Silver;
      data.expire_time = TolvTime::REAL_TIME().AddDays(1);
      post.membership_player_data.emplace().data_list = {data};
    });
    // Installed after Open, so sounds from loading the page are not recorded. Each call installs a
    // new recorder, which also starts the count at zero for every case of a loop.
    SoundPort::Install(std::make_unique<RecordingSounds>());
  }
  // The sound port outlives a single test, so the recorder is taken out again here.
  void TearDown() override { SoundPort::Reset(); }
  // The cast is unchecked and holds only while the recorder is installed, so this may be called
  // only after OpenWithMembership.
  long Clicks() {
    auto& played = static_cast<RecordingSounds&>(SoundPort::Get()).played;
    return std::count(played.begin(), played.end(), "UI_Button_A");
  }
};

// Runs the same clear at two animation speeds. The climb ends on floor 5 both times and only the
// number of rings differs.
TEST_F(QuickClearTest, TheClimbRingsEachFloorOrOnlyTheEndsThenTheResultShowsAndTheTickGoesOn) {
  struct Case {
    float speed;
    long rings;  // the climb's UI_Button_A, the button's own press apart
  };
  // At 0.3 each of the five floors rings, giving 5. At 0.2 only the first and the last do, giving
  // 2.
  const Case cases[] = {{0.2f, 2}, {0.3f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    CS_SoulTowerPlayData play = Play(std::pair{0, 3});
    play.quick_clear_anim_speed = c.speed;
    // The season started yesterday and ends in six days, so it is running and has a record.
    // Without season data the tap would first bring up the warning about the missing record.
    play.season_data.emplace().season_idx = 4;
    play.season_data->last_clear_floor = 3;
    play.season_data->start_time = TolvTime::REAL_TIME().AddDays(-1);
    play.season_data->finish_time = TolvTime::REAL_TIME().AddDays(6);
    // The answer's play data is a copy that differs only in the last cleared floor, now 5, so a
    // change on the page can be traced to that field.
    CS_SoulTowerPlayData cleared = play;
    cleared.last_clear_floor = 5;
    OpenWithMembership(
        R"(, "C2G_SoulTowerQuickClear": {"answer": [{"message": "G2C_SoulTowerQuickClearAck", "fields": {
         "error_code": "None", "update_play_data": )" +
            MessageJson::ToJson(CS_SoulTowerPlayData::kvlValueInfo, &cleared).dump() + R"(,
         "real_reward_list": [{"reward_type": "Gold", "reward_value": 0, "reward_count": 300}],
         "reward_apply_data": {"update_point_list": [{"point_type": "Gold", "point": 15500}]}}}]})",
        play);
    // With this setting off the tap leads straight to the clear. No popup is answered in this
    // test, so one in between would leave it waiting.
    SaveData::Instance().set_OpenPopupBeforeSoulTowerQuickClear(false);
    EXPECT_TRUE(h().Find(At("Tower1Info/EnterTime/QuickClear"))->activeSelf());
    s_->Tap(At("Tower1Info/EnterTime/QuickClear/Btn_QuickClear"));
    // Taken after the tap, so the button's own press is already in the count and the difference
    // holds the climb alone.
    const long before = Clicks();
    ASSERT_TRUE(
        s_->Until([&] { return s_->PopupName() == "POPUP_BattleResult"; }, "the result", 2000));
    EXPECT_EQ(Clicks() - before, c.rings);
    EXPECT_EQ(page_->Tower()->CurrentClearFloor(), 5);
    auto* result = dynamic_cast<Popup_SoulTowerProperty*>(s_->Popup()->GetProperty());
    ASSERT_NE(result, nullptr);
    // The result shows the floor from the answer and a time of zero.
    EXPECT_EQ(result->m_ClearFloor, 5);
    EXPECT_EQ(result->m_TimeSeconds, 0.0f);
    // The point in the answer is the new balance, not an amount to add. Adding the reward of 300
    // on top would give 15800.
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), 15500);
    EXPECT_EQ(s_->Received("C2G_SoulTowerQuickClear").front()["fields"]["selected_require_item"],
              "None");
    s_.reset();
  }
}

// Covers two things in one run: the warning that must be answered before the request goes out, and
// a server that then refuses the clear.
TEST_F(QuickClearTest, WithoutSeasonDataTheQuickClearWarnsOfTheMissingRecordAndGoesOnOnYes) {
  CS_SoulTowerPlayData play = Play(std::pair{0, 3});
  OpenWithMembership(
      R"(, "C2G_SoulTowerQuickClear": {"answer": [{"message": "G2C_SoulTowerQuickClearAck", "fields": {
       "error_code": "MembershipUseFailed"}}]})",
      play);
  s_->Tap(At("Tower1Info/EnterTime/QuickClear/Btn_QuickClear"));
  ASSERT_TRUE(s_->shell.RunUntilPopup());
  s_->Frames(10);
  EXPECT_EQ(s_->shell.MessageText(), "No season record");
  s_->shell.Answer(2, 1);
  ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_SoulTowerQuickClear").empty(); },
                        "the quick clear"));
  // The wait above ends when the request arrives, so these frames let the refusal come back and be
  // handled.
  s_->Frames(5);
  // A refused clear leaves the play data and gives the tick back.
  EXPECT_EQ(PlayerSoulTowerData::Instance().PlayData()->last_clear_floor, 4);
  EXPECT_FALSE(ModesScene::InputLocked());
}

// The record is floor 2 here, which is too low, while the record of 4 in the test above is enough
// to get as far as the request.
TEST_F(QuickClearTest, TheQuickClearNeedsItsMinimumFloorAndACard) {
  CS_SoulTowerPlayData play = Play(std::pair{0, 3}, 2);
  OpenWithMembership("", play);
  s_->Tap(At("Tower1Info/EnterTime/QuickClear/Btn_QuickClear"));
  EXPECT_EQ(s_->Toast(), "PAGE_SoulTower_NeedToClearMinimumFloor");
}

// Checks that the page notices the end by itself and does not repeat its request in the frames
// that follow.
TEST_F(SoulTowerTest, ASeasonThatEndsWhileThePageIsOpenIsFetchedOnce) {
  CS_SoulTowerPlayData play = Play(std::pair{0, 3});
  play.use_season_ranking = true;
  CS_SoulTowerSeasonData& season = play.season_data.emplace();
  season.season_idx = 2;
  season.start_time = TolvTime::REAL_TIME().AddDays(-6);
  // Two seconds leave time to open the page and read the labels while the season still runs.
  season.finish_time = TolvTime::REAL_TIME().AddSeconds(2);
  season.last_clear_floor = 3;
  season.last_clear_time = 40;
  // The answer has empty fields and so brings no new season. That makes it a real test of asking
  // once, since nothing in the answer gives the page another end time to wait for.
  Open(
      R"(, "C2G_SoulTowerInfoGet": {"answer": [{"message": "G2C_SoulTowerInfoGetAck", "fields": {}}]})",
      play);
  EXPECT_TRUE(page_->IsSeasonView());
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/Floor")), "F3");
  // These 360 frames are to outlast the two seconds and leave many frames after the end in which a
  // repeated request would show up.
  s_->Frames(60 * 6);
  EXPECT_EQ(s_->Received("C2G_SoulTowerInfoGet").size(), 1u);
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/RemainText")), "--:--:--");
  EXPECT_EQ(h().Find<UIProgressBar>(At("Tower1Info/SeasonRecord/RemainBar"))->value(), 1.0f);
}

// The opposite edge of a season: the page shows placeholders until the start time and then asks
// the server for the data.
TEST_F(SoulTowerTest, ASeasonNotYetStartedShowsNoRankingAndIsFetchedWhenItStarts) {
  CS_SoulTowerPlayData play = Play(std::pair{0, 3});
  play.use_season_ranking = true;
  CS_SoulTowerSeasonData& season = play.season_data.emplace();
  season.start_time = TolvTime::REAL_TIME().AddSeconds(2);
  season.finish_time = TolvTime::REAL_TIME().AddDays(7);
  Open(
      R"(, "C2G_SoulTowerInfoGet": {"answer": [{"message": "G2C_SoulTowerInfoGetAck", "fields": {}}]})",
      play);
  // These labels are read right after opening, while the start two seconds ahead is still to come.
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/Ranking")), "- (0)");
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/RemainText")), "--:--:--");
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/Floor")), "-");
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/Time")), "--:--:--");
  s_->Frames(60 * 4);
  // At least one request is enough here. Unlike the test of the season's end, this one sets no
  // upper limit.
  EXPECT_GE(s_->Received("C2G_SoulTowerInfoGet").size(), 1u);
}

// The player's record is floor 4, so the four cases lie on both sides of it: floors 2 and 4 are
// reached, 5 and 6 are not.
TEST_F(SoulTowerTest, FloorRowsShowReachedFloorsRewardsAndThePlayersStoppedThere) {
  Open(
      R"(, "C2G_SoulTowerFloorUsers": {"answer": [{"message": "G2C_SoulTowerFloorUsersAck", "fields": {
         "is_refresh": true, "user_short_list": [{"floor": 4, "top_key_card_idn": 102, "user_count": 2},
                                                 {"floor": 2, "top_key_card_idn": 103, "user_count": 1}]}}]})",
      Play(std::pair{0, 3}));
  struct Case {
    int floor;
    bool reached;
    int frame;        // 1 for the boss floor
    int rewardFrame;  // 0 first-clear reward above the last floor, 1 repeat below
    int dots;
  };
  // The reward frame changes directly above the record: floor 4 still shows the repeat reward and
  // floor 5 the first-clear one. Floor 5 is also the boss floor, floor 6 is an ordinary one again.
  // The dots need not equal the answer's user_count, as floor 4 has a count of 2 and shows 3.
  const Case cases[] = {
      {2, true, 0, 1, 1}, {4, true, 0, 1, 3}, {5, false, 1, 0, 0}, {6, false, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    // Rows are found by floor number in their name, so the list is moved to the floor and given
    // two frames before the lookup.
    page_->Tower()->MoveToFloor(c.floor, true);
    s_->Frames(2);
    auto* row = h().Find<UISoulTowerFloorItem>(At("**/Floor_" + std::to_string(c.floor)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_FloorOpen->gameObject().activeSelf(), c.reached);
    EXPECT_EQ(row->m_FloorFrame->activeIndex(), c.frame);
    EXPECT_EQ(row->m_RewardFrame->activeIndex(), c.rewardFrame);
    EXPECT_EQ(row->VisibleDots(), c.dots);
    EXPECT_EQ(row->m_FloorText->text(), "F" + std::to_string(c.floor));
  }
}

// Goes from the floor's Users button to the ranking popup and compares each row with the scripted
// answer.
TEST_F(SoulTowerTest, AFloorsPlayersListInOrderWithEqualTimesSharingARank) {
  Open(
      R"(, "C2G_SoulTowerFloorUsers": {"answer": [{"message": "G2C_SoulTowerFloorUsersAck", "fields": {
         "is_refresh": true, "user_short_list": [{"floor": 2, "top_key_card_idn": 102, "user_count": 5}]}}]},
         "C2G_SoulTowerFloorDetail": {"answer": [{"message": "G2C_SoulTowerFloorDetailAck", "fields": {
         "floor": 2, "user_detail_list": [
           {"player_idx": 11, "nickname": "Ash", "key_card_idn": 101, "clear_time_seconds": 30},
           {"player_idx": 12, "nickname": "Bo", "key_card_idn": 102, "clear_time_seconds": 30},
           {"player_idx": 13, "nickname": "Cy", "key_card_idn": 103, "clear_time_seconds": 45},
           {"player_idx": 14, "nickname": "Di", "key_card_idn": 101, "clear_time_seconds": 45},
           {"player_idx": 15, "nickname": "Ed", "key_card_idn": 102, "clear_time_seconds": 125}]}}]})",
      Play(std::pair{0, 3}));
  // Loaded before the popup opens, because its title, ranks and times are compared as English
  // text.
  LoadEnglishStringTable();
  page_->Tower()->MoveToFloor(2, true);
  s_->Frames(2);
  auto* users = h().Find<UIButton>(At("**/Floor_2/Users"));
  ASSERT_NE(users, nullptr);
  // The button was found through a wildcard, so its full path is worked out from the object and
  // the tap hits exactly that one.
  s_->Tap(UIPath::PathOf(&users->gameObject()));
  ASSERT_TRUE(
      s_->Until([&] { return s_->PopupName() == "POPUP_SoulTowerFloorRank"; }, "the popup"));
  s_->Frames(3);
  const std::string popup = "UIRoot/**/POPUP_SoulTowerFloorRank/";
  EXPECT_EQ(s_->Label(popup + "Frame/Title"), "Floor 2 ranking");
  struct Row {
    std::string name, rank, time;
    int frame;
  };
  // Times of 30, 30, 45, 45 and 125 seconds give the ranks 1, 1, 2, 2 and 3, and 125 seconds reads
  // as 2m 5s. The frame goes by position and not by rank: Bo shares rank 1 with Ash but has the
  // ordinary frame.
  const Row rows[] = {{"Ash", "1", "0m 30s", 0},
                      {"Bo", "1", "0m 30s", 1},
                      {"Cy", "2", "0m 45s", 1},
                      {"Di", "2", "0m 45s", 1},
                      {"Ed", "3", "2m 5s", 1}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    auto* row = h().Find<UISoulTowerFloorRankItem>(popup + "**/Ranker_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Nickname->text(), rows[i].name);
    // The label's text may contain markup symbols, which are stripped so that only the visible
    // words are compared.
    EXPECT_EQ(YarrowText::StripSymbols(row->m_RankText->text()), "Rank " + rows[i].rank);
    // This number is the plain position in the list, so Bo has 2 here although the rank is 1.
    EXPECT_EQ(row->m_RankNum->text(), std::to_string(i + 1));
    EXPECT_EQ(row->m_ClearTimeText->text(), rows[i].time);
    EXPECT_EQ(row->m_Frame->activeIndex(), rows[i].frame);
    // The rank image stays in place for all rows and is hidden through its alpha, with only the
    // first row showing it.
    EXPECT_EQ(row->m_RankImage->alpha(), i == 0 ? 1.0f : 0.0f);
    for (const auto& star : row->m_ClearStars) EXPECT_FALSE(star->gameObject().activeSelf());
  }
}

TEST_F(SoulTowerTest, TheSeasonRankingAndTheSeasonsEndShowTheTopShareAsAPercentage) {
  Open(
      R"(, "C2G_SoulTowerFloorUsers": {"answer": [{"message": "G2C_SoulTowerFloorUsersAck", "fields": {
         "is_refresh": true, "rank_data": {"my_ranking": 50, "total_ranker": 200, "in_ranker_value": 0}}}]})",
      Play(std::pair{0, 3}), {},
      eSoultowerFlag::SeasonFinished | eSoultowerFlag::UseSeasonFinishedInfo, {}, [] {
        // Everything in this callback must be in place before the page loads: the English texts
        // its labels use, and the finish info, which comes in through an applied server answer.
        LoadEnglishStringTable();
        G2C_SoulTowerInfoGetAck ack;
        ack.play_data = Play(std::pair{0, 3});
        ack.flags = eSoultowerFlag::SeasonFinished | eSoultowerFlag::UseSeasonFinishedInfo;
        CS_SoultowerSeasonFinishInfo& finish = ack.season_finish_info.emplace();
        finish.my_ranking = 150;
        finish.total_ranker = 1100;
        finish.in_ranker_value = 100;
        PlayerSoulTowerData::Instance().Apply(ack);
      });
  EXPECT_EQ(s_->Label(At("Tower1Info/SeasonRecord/Ranking")), "Rank 50 (top 25.00 %)");
  ASSERT_TRUE(
      s_->Until([&] { return s_->PopupName() == "POPUP_SeasonFinish"; }, "the season's end"));
  auto* popup = dynamic_cast<POPUP_SeasonFinish*>(s_->Popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_Soultower.m_RankText->text(), "Rank 150 (top 5.00 %)");
}

// Tests the ranking rule directly on RankRows, without a scene or a server.
TEST(SoulTowerFloorRankTest, EqualClearTimesShareADenseRank) {
  FloorUserPairData pair;
  pair.m_Floor = 3;
  auto& users = pair.m_UserList.emplace();
  for (float seconds : {30.f, 30.f, 45.f, 45.f, 50.f}) {
    P_SoulTowerFloorUserData user;
    user.clear_time_seconds = seconds;
    users.push_back(user);
  }
  std::vector<int64_t> ranks;
  for (const auto& row : POPUP_SoulTowerFloorRank::RankRows(pair)) ranks.push_back(row.rank);
  // The ranks are dense: after two ties the fifth player is third, where a ranking that skips
  // places would say fifth.
  EXPECT_EQ(ranks, (std::vector<int64_t>{1, 1, 2, 2, 3}));
  // With a rank list in place of a user list, the given ranking is kept. A single entry ranked 17
  // stays 17 and is not renumbered to 1.
  FloorUserPairData season;
  P_SoulTowerFloorUserRankData ranked;
  ranked.ranking = 17;
  season.m_RankList = std::vector<P_SoulTowerFloorUserRankData>{ranked};
  ASSERT_EQ(POPUP_SoulTowerFloorRank::RankRows(season).size(), 1u);
  EXPECT_EQ(POPUP_SoulTowerFloorRank::RankRows(season)[0].rank, 17);
}

}  // namespace
