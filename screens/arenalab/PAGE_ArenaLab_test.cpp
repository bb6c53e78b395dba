// The arena lab page against the sandbox's game and arena servers over real sockets: the steps
// and countdowns the records give, the entry button, the start checks, the search at the season's
// elapsed times, the entry into the battle, and every way an entry ends short of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/BattleData.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIProgressBar.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/SaveData.h"
#include "screens/arenalab/ArenaLabScene_test.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/pvp/PvpScene_test.h"
#include "screens/pvp/PvpShell.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using arenalab_testing::ApplyRecords;
using arenalab_testing::ArenaLabTest;
using arenalab_testing::CardOffer;
using arenalab_testing::kCancelled;
using arenalab_testing::kEnterLab;
using arenalab_testing::kMatchAtOnce;
using arenalab_testing::kMatchToClosedPort;
using arenalab_testing::kNoMatch;
using arenalab_testing::kPage;
using arenalab_testing::LabRecords;
using arenalab_testing::PvpScene;
using arenalab_testing::Result;
using arenalab_testing::Scenario;
using arenalab_testing::Step;

// With one entry recorded as used, two of three are left, which is the "(2/3)" looked for in the
// button text. The records are built with entered set to false, and this makes the page open on
// the Enter step instead of Ready.
TEST_F(ArenaLabTest, TheRecordsChooseTheStepAndTheEntryPanelCountsFreeEntries) {
  LabRecords records;
  records.entered = false;
  records.enterCount = 1;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  EXPECT_EQ(page_->CurrentStep(), Step::Enter);
  EXPECT_EQ(s_.Label(Path("Title")), "Lab Season");
  EXPECT_FLOAT_EQ(page_->m_StepEnter->m_Root->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_Root->alpha(), 0.0f);
  // With no daily windows in the records the time check runs on the round itself. The daily-window
  // test further down shows the other check type, RoundOpen.
  EXPECT_EQ(page_->GetRoundTimeState(), Result::Normal);
  EXPECT_EQ(page_->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::Round);
  const std::string enter = s_.Label(Path("Elements/StepEnter/EnterInformation/Btn_Enter/BigText"));
  EXPECT_NE(enter.find("(2/3)"), std::string::npos) << enter;
  EXPECT_NE(s_.Label(Path("Elements/StepEnter/EnterInformation/RoundTime/Text"))
                .find("PAGE_ArenaLab_LeftRoundTime"),
            std::string::npos);

  // A free entry asks without a cost item and moves to the Ready step.
  h_.Tap(Path("Elements/StepEnter/EnterInformation/Btn_Enter"));
  // The step changes some frames after the tap, so the test waits for it before reading the
  // recorded requests. The panel alphas are read last because they swap with the step: Enter goes
  // to 0 and Ready to 1.
  ASSERT_TRUE(s_.Until([&] { return page_->CurrentStep() == Step::Ready; }, "the Ready step"));
  const auto enters = s_.Received("game", "C2G_ArenaLabEnter");
  ASSERT_EQ(enters.size(), 1u);
  // "None" in the cost item field is what marks the entry as free. The season index 4 comes from
  // the fixture's records, as do the round 2 and the 6 points checked in other tests.
  EXPECT_EQ(enters[0]["fields"]["selected_req_item"], "None");
  EXPECT_EQ(enters[0]["fields"]["season_idx"], 4);
  EXPECT_FLOAT_EQ(page_->m_StepEnter->m_Root->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_Root->alpha(), 1.0f);
}

// The script answers without a match, so the search stays open and its timing can be counted in
// frames. 60 frames make one second here, and the requests number themselves in search_step from
// 1.
TEST_F(ArenaLabTest, ASearchSendsOneRequestAtEachElapsedTimeOfTheIntervalList) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  ASSERT_EQ(page_->CurrentStep(), Step::Ready);
  StartSearch();
  // While a search runs the page reports itself as unavailable for PvP. The entry failure cases
  // below check that this is given back once the search and the entry are over.
  EXPECT_FALSE(page_->PvPAvailable());
  // The first request goes out as the search starts and is the one that carries begin_data, with
  // the deck and its points. The later two are checked to hold null there.
  const Json first = Searches().front()["fields"];
  EXPECT_EQ(first["search_step"], 1);
  EXPECT_EQ(first["season_idx"], 4);
  EXPECT_EQ(first["round_idx"], 2);
  EXPECT_EQ(first["begin_data"]["mode_point"], 6);
  EXPECT_EQ(first["begin_data"]["selected_card_list"].size(), 2u);
  s_.Frames(150);  // 2.5 s: the second waits for 3 s elapsed
  EXPECT_EQ(Searches().size(), 1u);
  // After the 150 frames above, at most 120 more bring the clock to 4.5 s, so a second request due
  // at 3 s falls inside the limit. The frame limits are upper bounds: Until returns as soon as the
  // condition holds.
  ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 2; }, "the second request", 120));
  ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 3; }, "the third request", 240));
  EXPECT_EQ(Searches()[1]["fields"]["search_step"], 2);
  EXPECT_EQ(Searches()[2]["fields"]["search_step"], 3);
  EXPECT_TRUE(Searches()[1]["fields"]["begin_data"].is_null())
      << "only the first request carries the deck";
  EXPECT_TRUE(Searches()[2]["fields"]["begin_data"].is_null());
  s_.Frames(360);  // past 10 s: the last entry sends nothing
  EXPECT_EQ(Searches().size(), 3u);
  // Running past the end of the interval list stops the requests but not the search. The page goes
  // on waiting until a match comes or the player cancels.
  EXPECT_TRUE(page_->IsSearching());
}

TEST_F(ArenaLabTest, ARoundEndDuringASearchWaitsUntilTheOverlayHasClosed) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  StartSearch();
  // The round end is called by hand while the search is open. The page must only note it, because
  // claiming the reward at once would change the step beneath a running search;
  // IsRoundFinishedReserved shows that the note was taken.
  page_->ProcessRoundFinished();
  EXPECT_TRUE(page_->IsRoundFinishedReserved());
  s_.Frames(20);
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabRoundReward").empty()) << "no claim while searching";
  // Cancelling the search is what releases the reserved round end. The claim then goes out without
  // another call to ProcessRoundFinished, and its play_idx names the run that the records
  // describe.
  h_.Tap(Path("Search/Frame/Btn_Cancel"));
  ASSERT_TRUE(s_.Until([&] { return !s_.Received("game", "C2G_ArenaLabRoundReward").empty(); },
                       "the reward claim"));
  const Json claim = s_.Received("game", "C2G_ArenaLabRoundReward")[0]["fields"];
  EXPECT_EQ(claim["play_idx"], 9);
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f);
  // The claimed reward ends the run, so the page falls back to Enter, where a new entry can be
  // made. The Ready step of the finished run must not come back.
  ASSERT_TRUE(s_.Until([&] { return page_->CurrentStep() == Step::Enter; },
                       "the Enter step after the reward"));
}

TEST_F(ArenaLabTest, AMatchEntersTheBattleThroughTheArenaServer) {
  // The records start on the InBattle step, as for a run that has already begun, so no deck
  // question stands between the start button and the search.
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kMatchAtOnce, kCancelled, kEnterLab), records);
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  StartSearch(false);  // the InBattle step searches without asking
  // The limit of 900 frames, or 15 s, covers the whole chain: search answer, connection to the
  // arena server, the enter request and the page change.
  ASSERT_TRUE(s_.Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page", 900));
  const auto enters = s_.Received("arena", "C2CS_ArenaLabEnter");
  ASSERT_EQ(enters.size(), 1u);
  // The battle key has to travel unchanged from the search answer to the arena server's enter
  // request and on into the battle data, where 7001 is checked again. A mismatch would mean
  // entering another battle than the one matched.
  EXPECT_EQ(enters[0]["fields"]["battle_key"], 7001);
  EXPECT_EQ(enters[0]["fields"]["player_idx"], 100027);
  // The battle page reads its setup from this shared instance, so mode, key, seed, theme skills
  // and enemy must all be filled in by the time the page is shown. The null check has to come
  // first, since the lines below dereference mBattle.
  const BattleData& data = BattleData::Instance();
  ASSERT_NE(data.mBattle, nullptr);
  EXPECT_EQ(data.mBattle->mBattleMode, eBattleMode::ArenaLab);
  EXPECT_EQ(data.mBattle->mBattleKey, 7001);
  EXPECT_EQ(data.mBattle->Seed(), 5151);
  EXPECT_EQ(data.mBattle->mThemeSkillList, std::vector<int32_t>{3001});
  ASSERT_TRUE(data.ArenaLabUserEnemy.has_value());
  EXPECT_EQ(data.ArenaLabUserEnemy->user_nickname, "Ash");
  EXPECT_TRUE(PlayerArenaData::Instance().EnteredArenaLabBattle);
}

// Each way an entry ends without a battle: the page takes friend battles again, the entry bar
// stops, input is free, the overlay closed.
struct EntryFailure {
  // Serves as the label in failure messages and, with its spaces replaced, as the name of the test
  // case, so two cases must not have names that become equal.
  const char* name;
  // The game server's scripted answer to the search. It decides whether the entry reaches the
  // arena server at all: a failed answer or a closed port ends it before that.
  std::string search;
  // The arena server's script, keyed by request. A fault on C2CS_ContentReconnect cuts the entry
  // at its first message, while a bare acknowledgement there lets it go on to C2CS_ArenaLabEnter.
  std::string arena;
  // Compared only when box is false. A case that expects the message box leaves the toast
  // unchecked.
  const char* toast;
  // The search panel's text key once the entry is over, compared in every case, including the one
  // that shows a message box.
  const char* text;
  // True for a disconnect that carries a code: it is reported in a message box that must mention
  // PAGE_ArenaLab_ArenaLabServerDisconnected, where a disconnect with code 0 gives a toast.
  bool box;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const EntryFailure& failure, std::ostream* out) {
  *out << failure.name;
}

// Joins the page fixture with the parameter interface, so a TEST_P body can use page_, s_ and h_
// together with GetParam().
class ArenaLabEntryFailureTest : public ArenaLabTest,
                                 public ::testing::WithParamInterface<EntryFailure> {};

TEST_P(ArenaLabEntryFailureTest, EveryEndOfAnEntryClearsTheEnteringState) {
  const EntryFailure& c = GetParam();
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(c.search, kCancelled, c.arena), records);
  StartSearch(false);
  // Both flags have to be down. The search may already be over while the entry is still being
  // processed, so one flag alone would let the checks below run too early.
  const auto ended = [&] { return !page_->IsSearching() && !page_->IsEnterBattleProcessing(); };
  ASSERT_TRUE(s_.Until(ended, "the entry's end", 2400));
  // Half a second more before the checks, so they describe the settled page and would also catch a
  // state that is set again just after the end.
  s_.Frames(30);
  EXPECT_TRUE(page_->PvPAvailable()) << c.name;
  EXPECT_FALSE(page_->IsEnterBattleTimeEnabled()) << c.name << ": the entry bar stopped";
  EXPECT_FALSE(PvpScene::InputLocked()) << c.name;
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f) << c.name;
  // The entry must leave the player on the lab page. A case that slipped through into the battle
  // would fail here even if the flags were clear.
  EXPECT_EQ(s_.CurrentPage(), PAGE_ArenaLab::kPageName) << c.name;
  EXPECT_EQ(page_->m_SearchText->text(), c.text) << c.name;
  // The two reports exclude each other in this table: a box case is judged by the shell's message
  // text, every other case by the toast.
  if (c.box) {
    EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_ArenaLabServerDisconnected"),
              std::string::npos)
        << c.name;
  } else {
    EXPECT_EQ(s_.Toast(), c.toast) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabEntryFailureTest,
    ::testing::Values(
        EntryFailure{"connect failure", kMatchToClosedPort, "{}", "",
                     "PAGE_ArenaLab_ArenaLabConnectFailed", false},
        EntryFailure{"closed by the server", kMatchAtOnce,
                     R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 0}}})",
                     "PAGE_ArenaLab_ArenaLabWaitEnemyDisconnectAlarm", "", false},
        EntryFailure{
            "disconnected with a code", kMatchAtOnce,
            R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 2001, "text": "full"}}})",
            "", "", true},
        EntryFailure{
            "enter answer without data", kMatchAtOnce,
            R"({"C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck"}]},
                         "C2CS_ArenaLabEnter": {"answer": [{"message": "CS2C_ArenaLabEnterAck"}]}})",
            "", "PAGE_ArenaLab_SearchingCancel", false},
        EntryFailure{
            "failed search answer",
            R"({"answer": [{"message": "G2C_ArenaLabBattleSearchAck", "fields": {"result": "NotExistsCards"}}]})",
            "{}", "", "PAGE_ArenaLab_SearchingCancel", false}),
    [](const ::testing::TestParamInfo<EntryFailure>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "connect
      // failure" becomes "connect_failure". The cast to unsigned char matters because std::isalnum
      // is undefined for a negative char value.
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The start button's deck checks, before any search.
TEST_F(ArenaLabTest, ASingleDeckSeasonWithTwoGroupsSaysWhyItEmptiesTheDeck) {
  LabRecords records;
  // The second card is put in deck group 2, which a single-deck season cannot hold. This ends in
  // code -1001 within the toast, the same code that the save button gives for that fault.
  records.groups = {1, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  h_.Tap(Path("Elements/StepReady/Btn_Start"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardEquipOfferInvalid", -1001));
  // The play cards come as a pointer to an optional list, so an emptied deck can appear as a null
  // pointer, an unset list or a list of size zero. All three are accepted, and the order of the
  // tests keeps the later ones from dereferencing nothing.
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  EXPECT_TRUE(cards == nullptr || !*cards || (*cards)->empty()) << "the deck is emptied";
  EXPECT_TRUE(Searches().empty());
}

TEST_F(ArenaLabTest, ADualDeckSeasonWithOneGroupTurnsTheViewToTheMissingGroup) {
  LabRecords records;
  records.dual = true;
  // Both cards sit in group 2, which leaves group 1 without a card. Unlike a wrong group number
  // this is something the player can mend, so the deck survives and only the view changes.
  records.groups = {2, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  // The view is moved to group 2 first; otherwise finding group 1 afterwards would prove nothing
  // about the start button having turned it.
  page_->set_CurrentDeckGroupIDX(2);
  h_.Tap(Path("Elements/StepReady/Btn_Start"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_DeckIsEmpty"));
  EXPECT_EQ(page_->CurrentDeckGroupIDX(), 1);
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  ASSERT_TRUE(cards != nullptr && *cards);
  EXPECT_EQ((*cards)->size(), 2u) << "a dual deck is kept";
  EXPECT_TRUE(Searches().empty());
}

// The time watch over the round's daily windows: outside them the state waits for the next one
// and the start button only says so.
TEST_F(ArenaLabTest, OutsideTheDailyWindowsTheStartOnlyToastsTheWait) {
  // The lambda edits the data answer before the page gets it, so the page opens with the window
  // already in force and needs no later update.
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    const KVL::DateTime now = TolvTime::REAL_TIME();
    CS_ArenaLabOpenTimeData window;
    // A one-minute window two hours on: outside it now, whatever the time of day.
    window.begin_time = now.AddHours(2);
    // With now at 14:00 the window runs from 16:00 to 16:01, so the present is before its
    // beginning and the state is a wait for the opening. Both ends are taken from one reading of
    // the clock, which keeps them a minute apart.
    window.end_time = now.AddHours(2).AddMinutes(1);
    ack.round_data->daily_open_time_list = std::vector<CS_ArenaLabOpenTimeData>{window};
  });
  // Having daily windows in the round data switches the check from Round to RoundOpen. The round
  // itself is still running, which is why the Ready step and its start button are there to be
  // tapped.
  EXPECT_EQ(page_->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::RoundOpen);
  EXPECT_EQ(page_->GetRoundTimeState(), Result::RoundOpenWait);
  h_.Tap(Path("Elements/StepReady/Btn_Start"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_TimeCheck_RoundOpenWait"));
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/Btn_Start/Text")),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_TimeCheck_RoundOpenWait"));
  EXPECT_TRUE(Searches().empty());
}

}  // namespace

namespace {

// A piece of JSON to be appended to the scenario's game script. Its leading comma joins it to the
// entries before it, so it is not valid JSON by itself.
const std::string kDeckSaved =
    R"(,"C2G_ArenaLabDeckSave": {"answer": [{"message": "G2C_ArenaLabDeckSaveAck", "fields": {"result": "Success"}}]})";

TEST_F(ArenaLabTest, ASecondSaveWithinTheTimeoutSendsNothingAndSaysSo) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kDeckSaved));
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  // The toast is awaited because it comes with the server's answer. Tapping again before that
  // would test a save still under way and not the throttle between two saves.
  ASSERT_TRUE(s_.Until(
      [&] {
        return s_.Toast() == GlobalData::GetLocalizeText("PAGE_ArenaLab_WarringMessageOnSetDeck");
      },
      "the saved toast"));
  const auto saves = s_.Received("game", "C2G_ArenaLabDeckSave");
  ASSERT_EQ(saves.size(), 1u);
  // A save carries the same season, round, points and card list as the first search request, so
  // the two checks should change together if the fixture's records do.
  EXPECT_EQ(saves[0]["fields"]["season_idx"], 4);
  EXPECT_EQ(saves[0]["fields"]["round_idx"], 2);
  EXPECT_EQ(saves[0]["fields"]["mode_point"], 6);
  EXPECT_EQ(saves[0]["fields"]["selected_card_list"].size(), 2u);
  s_.Frames(60);  // 1 s of the 5 s throttle
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_DeckSaveTimeoutAlarm"));
  // The count is still 1, which shows that the second tap was stopped before sending. Toast and
  // count are checked together because a toast alone would not exclude a second request.
  EXPECT_EQ(s_.Received("game", "C2G_ArenaLabDeckSave").size(), 1u);
}

// The save's checks against the season: the code shown, and whether the deck is emptied.
struct SaveRefusal {
  // Used unchanged as the name of the test case, so it may hold only letters, digits and
  // underscores, unlike the names in EntryFailure, which are converted.
  const char* name;
  bool dual;
  // The deck group of each of the two recorded cards, in order: {1, 3} leaves the first card in a
  // valid group and makes only the second one wrong.
  std::vector<uint8_t> groups;
  int32_t firstCard;  // the first card's idn (one the tables lack is refused by the offer check)
  // The number is formatted into the refusal toast, so comparing the whole localized text checks
  // the code as well. In the table -1001 stands for group 2 in a single deck and -1000 for group 3
  // in a dual one.
  int code;
  bool emptied;
};

void PrintTo(const SaveRefusal& c, std::ostream* out) {
  *out << c.name;
}

class ArenaLabSaveRefusalTest : public ArenaLabTest,
                                public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(ArenaLabSaveRefusalTest, ShowsTheCodeAndEmptiesOnlyForAGroupTheSeasonCannotHold) {
  const SaveRefusal& c = GetParam();
  LabRecords records;
  records.dual = c.dual;
  records.groups = c.groups;
  Open(Scenario(kNoMatch, kCancelled, "{}", kDeckSaved), records, [&](G2C_ArenaLabDataGetAck& ack) {
    // Runs after the groups have been set from the records and changes only the first card's idn,
    // so a case can vary the card and its group independently. It relies on the record holding at
    // least one card.
    ack.play_data->card_list->front().card_idn = c.firstCard;
  });
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardEquipOfferInvalid", c.code))
      << c.name;
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  const bool empty = cards == nullptr || !*cards || (*cards)->empty();
  EXPECT_EQ(empty, c.emptied) << c.name;
  // The script would have answered a save with Success, so the empty list means that the refusal
  // came from the page's own check and that nothing was sent.
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabDeckSave").empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabSaveRefusalTest,
    ::testing::Values(SaveRefusal{"group2_in_single_deck", false, {2, 2}, 101, -1001, true},
                      SaveRefusal{"group3_in_dual_deck", true, {1, 3}, 101, -1000, true}),
    [](const ::testing::TestParamInfo<SaveRefusal>& info) { return std::string(info.param.name); });

// The pick rules over one table: bans first, the point budget (reaching it exactly is allowed),
// a card already placed in a point-card season, the duplicate limit across both deck groups.
struct Pick {
  // Becomes the test case's name as it stands, which is why the words are joined by underscores.
  const char* name;
  bool dup;  // a duplicate-card season (max_duplicate 2), else point-card (max_point 10)
  std::vector<std::pair<int32_t, uint8_t>> deck;  // idn and deck group of each placed card
  // Has to be kept equal to the points of the deck by hand, since the record is taken as given:
  // 101, 104 and 105 cost 3 + 2 + 2 = 7. The duplicate-season cases leave it at 0.
  int32_t used;                                   // the play record's mode_point
  // Goes into the season's system ban list. In the case with 210 the same card would also break
  // the budget, so the message it gives shows which rule is asked first.
  std::vector<int32_t> bans;
  int32_t pick;
  std::string refusal;  // "" when allowed
};

void PrintTo(const Pick& c, std::ostream* out) {
  *out << c.name;
}

class ArenaLabPickTest : public ArenaLabTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(ArenaLabPickTest, FollowsTheSeasonsRules) {
  const Pick& c = GetParam();
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [&](G2C_ArenaLabDataGetAck& ack) {
    if (c.dup) {
      // The fixture's season starts as a point-card one. Its data is cleared before the duplicate
      // data is set, so that only one of the two modes is present when the rules are asked.
      ack.season_data->mode_pointcard_data.reset();
      CS_ArenaLabModeData_DupCard dup;
      dup.max_duplicate = 2;
      ack.season_data->mode_dupcard_data = dup;
    } else {
      // Each grade costs as many points as its number, so a case's sum can be read from the
      // grades: the deck in the budget cases uses 7 of 10.
      for (auto [grade, point] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 4}}) {
        CS_ArenaLabMode_PointCard_Data entry;
        entry.card_type = eREWARD_TYPE::CardGrade;
        entry.value = grade;
        entry.point = point;
        ack.season_data->mode_pointcard_data->data_list.push_back(entry);
      }
    }
    ack.season_data->system_ban_card_list = c.bans;
    std::vector<CS_ArenaLabPlayCardData> cards;
    // Positions count on from 1 over both groups and do not restart for the second: in the
    // third-copy case the group 1 card gets position 1 and the group 2 card position 2.
    uint8_t position = 1;
    for (auto [idn, group] : c.deck) {
      CS_ArenaLabPlayCardData card;
      card.card_idn = idn;
      card.deck_group_idx = group;
      card.deck_idx = position++;
      cards.push_back(card);
    }
    ack.play_data->card_list = cards;
    ack.play_data->mode_point = c.used;
  });
  // Only the idn is passed, so season, bans and deck come from the data that Open has loaded. With
  // 7 of 10 points used, a 3-point card makes exactly 10 and is allowed, while a 4-point card
  // would make 11 and is refused with the 3 points left in the text. In a duplicate season one
  // copy leaves room for a second, and two copies in different groups refuse a third.
  EXPECT_EQ(UIPageArenaLabCard::PickRefusal(c.pick), c.refusal) << c.name;
}

// Cards 101-103 are grade 3 (3 points), 104-106 grade 2 (2 points), 210 grade 4 (4 points).
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabPickTest,
    ::testing::Values(
        Pick{"points_reach_the_budget_exactly",
             false,
             {{101, 1}, {104, 1}, {105, 1}},
             7,
             {},
             102,
             ""},
        Pick{"points_over_the_budget",
             false,
             {{101, 1}, {104, 1}, {105, 1}},
             7,
             {},
             210,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_CardSelectPointMax_PointCard", 3)},
        Pick{"already_placed_in_a_point_season",
             false,
             {{101, 1}},
             3,
             {},
             101,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_IsAlreadySelectedAlarm")},
        Pick{"a_ban_is_refused_before_the_budget",
             false,
             {{101, 1}, {104, 1}, {105, 1}},
             7,
             {210},
             210,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm")},
        Pick{"a_second_copy_in_a_duplicate_season", true, {{101, 1}}, 0, {}, 101, ""},
        Pick{"a_third_copy_across_both_groups",
             true,
             {{101, 1}, {101, 2}},
             0,
             {},
             101,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_CardSelectDuplicateMax_DuplCard", 2)},
        Pick{"a_ban_in_a_duplicate_season",
             true,
             {},
             0,
             {102},
             102,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm")}),
    [](const ::testing::TestParamInfo<Pick>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(ArenaLabTest, ARunAtItsWinLimitBlocksTheStartWhileDoctorGsLineShows) {
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records, [](G2C_ArenaLabDataGetAck& ack) {
    // Copies the limit out of the same answer, so the run is at its last win whatever number the
    // fixture uses.
    ack.play_round_data->win_count = ack.round_data->max_win;
  });
  EXPECT_TRUE(page_->BattleStartDisable()) << "the start waits for the reward";
  s_.Frames(30);
  // A finished run would normally lead on to its reward. The claim has to hold back while the talk
  // is on screen, and for that time the start button must not open another battle either.
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabRoundReward").empty())
      << "no claim while the talk shows";
  h_.Tap(Path("Elements/StepInBattle/Btn_Start"));
  s_.Frames(10);
  EXPECT_TRUE(Searches().empty());
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ThePointPanelShowsThePointsLeftRedWhenOverTheBudget) {
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    // Builds one price entry: what kind of thing it applies to, which value of it, and the points
    // it costs.
    const auto entry = [](eREWARD_TYPE type, int32_t value, int32_t point) {
      CS_ArenaLabMode_PointCard_Data data;
      data.card_type = type;
      data.value = value;
      data.point = point;
      return data;
    };
    // Replaces the whole list. The Gold entry between the two grades must not produce a row, so
    // three entries give two rows, and its 9 points must not turn up in any text.
    ack.season_data->mode_pointcard_data->data_list = {entry(eREWARD_TYPE::CardGrade, 4, 5),
                                                       entry(eREWARD_TYPE::Gold, 9, 9),
                                                       entry(eREWARD_TYPE::CardGrade, 3, 3)};
  });
  UIPageArenaLabElementPointCard& panel = *page_->m_StepReady->m_PointCard;
  EXPECT_EQ(panel.GradePointRows(), 2u) << "one row per card grade";
  std::vector<UIPageArenaLabGradePoint*> rows;
  panel.m_PointTable->gameObject().GetComponentsInChildren(rows, true);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> texts;
  for (UIPageArenaLabGradePoint* row : rows) texts.push_back(row->m_Grade->text());
  // Both lists are sorted before they are compared, so the test fixes the texts of the rows
  // without depending on the order in which the children are found.
  std::sort(texts.begin(), texts.end());
  // Each row wraps the grade's name in that grade's colour and closes the colour with "[-]" before
  // the points, so only the name is coloured.
  std::vector<std::string> expected{
      "[" + UIColor::GetCardGradeColorText(4) + "]" +
          GlobalData::GetLocalizeText("COMMON_CardGrade_4") + "[-] : 5",
      "[" + UIColor::GetCardGradeColorText(3) + "]" +
          GlobalData::GetLocalizeText("COMMON_CardGrade_3") + "[-] : 3"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
  // The label holds the rest and not the sum: 10 - 6 = 4, coloured white.
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/PointCard/LeftPoint")),
            GlobalData::GetLocalizeText(
                "PAGE_ArenaLab_Desc_PointCard",
                UIColor::GetColorizePreSetString("4", UIColor::eCOLOR_PRE_SET::White)))
      << "10 of the budget, 6 used";
  // Calls the text function directly with 12 points used out of 10. The rest is -2, and the red is
  // put inside the usual white, so the order of the two wrappers matters to the comparison.
  EXPECT_EQ(UIPageArenaLabElementPointCard::LeftPointText(10, 12),
            GlobalData::GetLocalizeText(
                "PAGE_ArenaLab_Desc_PointCard",
                UIColor::GetColorizePreSetString(
                    UIColor::GetColorizePreSetString("-2", UIColor::eCOLOR_PRE_SET::RedGra),
                    UIColor::eCOLOR_PRE_SET::White)));
}

}  // namespace

namespace {

// A season offering cards 101, 102 and 103 at level 5, the sword 10 (enchant 2) and the ruby 50;
// the first slot holds 101 with the sword, the second 102 bare.
class ArenaLabSlotTest : public ArenaLabTest {
 protected:
  // `more` changes the records after the offer and the two placed cards are set.
  void OpenWithOffer(const LabRecords& records = {},
                     const std::function<void(G2C_ArenaLabDataGetAck&)>& more = {}) {
    Open(Scenario(kNoMatch, kCancelled, "{}"), records, [&](G2C_ArenaLabDataGetAck& ack) {
      CS_CardEquipOfferData offer = CardOffer({101, 102, 103});
      // Adds a second entry behind the one for the cards. The reference points into static_list
      // and stays good only while nothing more is added to that list.
      CS_CardEquipOfferStaticData& equipment = offer.static_list->emplace_back();
      equipment._type = eREWARD_TYPE::EquipmentIDN;
      // The enchant belongs to the entry as a whole, so the sword and the ruby are both offered at
      // 2. The quick equip test reads this value back from the widget.
      equipment.enchant = 2;
      equipment.values = {10, 50};
      ack.season_data->card_equip_offer_data = offer;
      CS_ArenaLabPlayCardData sworded;
      sworded.card_idn = 101;
      // deck_idx counts from 1 while Slot() counts from 0: the card with deck_idx 1 is found at
      // Slot(0) and under "Group1/Slot0" in the page's paths.
      sworded.deck_idx = 1;
      sworded.deck_group_idx = 1;
      CS_CardBaseOfferData_Equip sword;
      sword.equipment_idn = 10;
      sword.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
      sworded.equipment_list = std::vector<CS_CardBaseOfferData_Equip>{sword};
      CS_ArenaLabPlayCardData bare;
      bare.card_idn = 102;
      bare.deck_idx = 2;
      bare.deck_group_idx = 1;
      ack.play_data->card_list = std::vector<CS_ArenaLabPlayCardData>{sworded, bare};
      // Called last, so a test can take back part of this setup, as the picker test does when it
      // removes the second card with pop_back.
      if (more) more(ack);
    });
  }
  static POPUP_CardDetail* Detail() {
    // Gives null both when no popup is open and when the current one is of another type, since
    // dynamic_cast of a null pointer is null. This lets it serve directly as a wait condition.
    return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup());
  }
  void TapRow(int32_t idn) {
    UICardQuickSelectionItem* row = PickerRow(idn);
    // A failed ASSERT leaves only this helper and not the test that called it, so a missing row is
    // reported here and the test runs on without the tap.
    ASSERT_NE(row, nullptr) << idn;
    engine::Vector2 at;
    ASSERT_TRUE(UIPath::ScreenPointOf(row->gameObject(), at));
    h_.TapAt(at);
  }
  // A tap at a button that closes its popup (the button is gone when the tap would be checked).
  void TapClosing(std::string_view path) {
    engine::Vector2 at;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, at, &why)) << why;
    h_.TapAt(at);
  }
  static std::string TagText(const UICardQuickSelectionItem& row) {
    const auto* label =
        row.m_TagText ? row.m_TagText->gameObject().GetComponent<UILabel>() : nullptr;
    // A row without a tag label gives an empty string and not a crash, so the comparison in the
    // test fails with readable text.
    return label != nullptr ? label->text() : std::string();
  }
  void SetUp() override {
    // These rows have to be in place before a page is opened. The sword's two jewel slots allow
    // the jewel cases below; the helm is in the table but left out of the offer.
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2"/>)"
        R"(<Row IDN="20" ID="Helm" SocketType="Armor" Grade="3"/>)"
        R"(<Row IDN="50" ID="Ruby" SocketType="Jewel" Grade="2"/>)");
  }
  UIPageArenaLabCard* Slot(int position) const {
    return page_->m_StepReady->m_Deck->GetCard(position);
  }
  const CS_ArenaLabPlayCardData* PlayCard(int32_t idn) const {
    // Returns the first placed card with this idn, or null when there is none. The pointer leads
    // into the live deck list, so a change to the deck can invalidate it; fetch it again after
    // each change.
    const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
    if (cards == nullptr || !*cards) return nullptr;
    for (const CS_ArenaLabPlayCardData& card : **cards) {
      if (card.card_idn == idn) return &card;
    }
    return nullptr;
  }
};

TEST_F(ArenaLabSlotTest, APlacedCardShowsTheCardWidgetAndItsEquipmentOnTheirSockets) {
  OpenWithOffer();
  UIPageArenaLabCard* first = Slot(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->CardUI(), nullptr) << "the shared card widget under the card parent";
  EXPECT_TRUE(first->CardUI()->IsShow());
  EXPECT_EQ(first->CardUI()->CardIDN(), 101);
  ASSERT_NE(first->EquipUI(eEQUIP_SOCKET_TYPE::Weapon), nullptr);
  EXPECT_TRUE(first->EquipUI(eEQUIP_SOCKET_TYPE::Weapon)->IsShow());
  EXPECT_EQ(first->EquipUI(eEQUIP_SOCKET_TYPE::Weapon)->EquipmentIDN(), 10);
  // The widgets of the sockets without equipment exist but stay hidden, so they can be asked
  // without a null check. The same holds for the card widget of an empty slot, checked at Slot(3).
  EXPECT_FALSE(first->EquipUI(eEQUIP_SOCKET_TYPE::Armor)->IsShow());
  EXPECT_FALSE(first->EquipUI(eEQUIP_SOCKET_TYPE::Accessary)->IsShow());
  UIPageArenaLabCard* empty = Slot(3);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->CardUI()->IsShow());
  // A socket needs a card to belong to. On an empty slot the tap gives a toast and opens no
  // equipment popup.
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot3/Weapon"));
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardNotSelectedAlarm"));
}

TEST_F(ArenaLabSlotTest, TheQuickEquipAnswerReplacesTheSocketAndPutsALoneSecondJewelFirst) {
  OpenWithOffer();
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot1/Weapon"));
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() != nullptr; },
                       "the quick equip popup"));
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup()->gameObject().name(),
            POPUP_EquipEquipmentFast::kPopupName);
  PlayerArenaData& arena = PlayerArenaData::Instance();
  // The pairs are taken from the season's offer and not from the player's own equipment, which is
  // why the shown piece has the offered enchant of 2.
  const EquipmentPairDataInfo* sword = arena.GetArenaLabOfferEquipPairData(10);
  const EquipmentPairDataInfo* ruby = arena.GetArenaLabOfferEquipPairData(50);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(ruby, nullptr);
  // Hands the popup's answer straight to the slot: the button number, then the piece, the first
  // jewel and the second jewel, with an empty AnyValue for a jewel not chosen. Here only the
  // second jewel is given, and it must move up to position 1.
  Slot(1)->OnEquipEquipmentFastClosed(1, {*sword, AnyValue(), *ruby});
  const CS_ArenaLabPlayCardData* card = PlayCard(102);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->equipment_list);
  ASSERT_EQ(card->equipment_list->size(), 1u);
  const CS_CardBaseOfferData_Equip& worn = card->equipment_list->front();
  EXPECT_EQ(worn.equipment_idn, 10);
  EXPECT_EQ(worn.socket_type, eEQUIP_SOCKET_TYPE::Weapon);
  ASSERT_TRUE(worn.resource_list);
  ASSERT_EQ(worn.resource_list->size(), 1u);
  EXPECT_EQ(worn.resource_list->front().position, 1) << "a second jewel alone takes position 1";
  EXPECT_EQ(worn.resource_list->front().resource_idn, 50);
  UI_Equip* shown = Slot(1)->EquipUI(eEQUIP_SOCKET_TYPE::Weapon);
  EXPECT_TRUE(shown->IsShow()) << "the page shows it again";
  EXPECT_EQ(shown->EquipmentIDN(), 10);
  EXPECT_EQ(shown->UpgradeValue(), 2) << "at the offered enchant";
  // A second answer for the same socket replaces the piece instead of adding one.
  Slot(1)->OnEquipEquipmentFastClosed(1, {*sword, *ruby, AnyValue()});
  ASSERT_EQ(PlayCard(102)->equipment_list->size(), 1u);
  EXPECT_EQ(PlayCard(102)->equipment_list->front().resource_list->front().position, 1);
  // The answer with button 0 carries a ruby where the piece would be. If the slot took it, the
  // weapon's idn would change from 10 to 50.
  Slot(1)->OnEquipEquipmentFastClosed(0, {*ruby, AnyValue(), AnyValue()});
  EXPECT_EQ(PlayCard(102)->equipment_list->front().equipment_idn, 10)
      << "another button changes nothing";
}

TEST_F(ArenaLabSlotTest, AWornPieceOpensTheEquipmentViewOfThatSocket) {
  OpenWithOffer();
  // Slot 0 already wears the sword, so the tap leads to the equipment view. The bare weapon socket
  // of slot 1 leads to the quick equip popup in the test above.
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot0/Weapon"));
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() != nullptr; },
                       "the equipment view"));
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup()->gameObject().name(), "POPUP_Equipment");
}

}  // namespace

namespace {

// The front part of every path into the history popup; Row() and the button taps append to it, so
// it has to end with a slash.
constexpr const char* kHistory = "**/POPUP_ArenaLabBattleHistory/Frame/";

// Battles `from` down to `to`: Wren (100027) against Ash (200001) with one card each, Ash winning
// the even ones, nobody the ones divisible by 5.
std::string Battles(int from, int to) {
  std::string list;
  for (int idx = from; idx >= to; --idx) {
    // Divisibility by 5 is asked first, so 20 has no winner although it is even. 19 goes to Wren,
    // 18 to Ash, and 15 again to nobody, written as account 0.
    const int winner = idx % 5 == 0 ? 0 : (idx % 2 == 0 ? 200001 : 100027);
    if (!list.empty()) list += ",";
    list += R"({"history_idx": )" + std::to_string(idx) + R"(, "win_account_idx": )" +
            std::to_string(winner) +
            R"(, "player_list": [
      {"account_idx": 100027, "nickname": "Wren", "card_list": [{"deck_idx": 1, "card_idn": 101, "deck_group_idx": 1, "card_hp_per": 0.25}]},
      {"account_idx": 200001, "nickname": "Ash", "card_list": [{"deck_idx": 1, "card_idn": 102, "deck_group_idx": 1, "card_hp_per": 0.5},
                                                              {"deck_idx": 2, "card_idn": 103, "deck_group_idx": 1, "card_hp_per": 1.0}]}]})";
  }
  return "[" + list + "]";
}

// Newer battles 20..11 (the server holding battles from 1), older asks answered with nothing.
const std::string kHistoryGame = R"(,
    "C2G_ArenaLabBattleHistoryGet": {"cases": [
      {"when": {"get_new": true}, "answer": [{"message": "G2C_ArenaLabBattleHistoryGetAck", "fields": {"get_new": true,
        "battle_history_server_has_bgein_idx": 1, "battle_history_list": )" +
                                 Battles(20, 11) + R"(}}]}],
      "answer": [{"message": "G2C_ArenaLabBattleHistoryGetAck", "fields": {"get_new": false,
        "battle_history_server_has_bgein_idx": 1, "battle_history_list": []}}]})";

// Opens the history over the scripted battles 20 to 11 and offers the paths and the scrolling that
// its tests share.
class ArenaLabHistoryTest : public ArenaLabTest {
 protected:
  void OpenHistory(bool in_battle = false) {
    LabRecords records;
    records.inBattle = in_battle;
    Open(Scenario(kNoMatch, kCancelled, "{}", kHistoryGame), records,
         [](G2C_ArenaLabDataGetAck& ack) {
           ack.season_data->enable_battle_history = true;
           // The two intervals are separate: 10 minutes before reopening the popup asks again, and
           // 30 seconds before the refresh button does. Both are far longer than a test's few
           // hundred frames.
           ack.season_data->battle_history_auto_refresh_minutes = 10;
           ack.season_data->battle_history_refresh_seconds = 30;
           // Wren's card 101 and Ash's 102 stay allowed, while Ash's second card 103 is banned in
           // the current season. Old battles therefore hold a card that can no longer be copied.
           ack.season_data->system_ban_card_list = std::vector<int32_t>{103};
           // The round was entered before: its bans were announced then.
           SaveData::Instance().IsFirstEnterIntoArenaLabAtNewRound(4, 2);
           ack.season_data->card_equip_offer_data = CardOffer({101, 102, 103});
         });
    const char* step = in_battle ? "Elements/StepInBattle/Deck/Btn_BattleHistory"
                                 : "Elements/StepReady/Deck/Btn_BattleHistory";
    h_.Tap(Path(step));
    ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() != nullptr; },
                         "the history popup"));
    // The request is recorded before its answer arrives, so its presence is not enough. Input
    // being free again shows that the answer has been handled and that taps will be taken.
    ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 1 && !PvpScene::InputLocked(); },
                         "the first answer"));
    s_.Frames(2);
  }
  std::vector<Json> Asks() const { return s_.Received("game", "C2G_ArenaLabBattleHistoryGet"); }
  // Rows count from 0 with the newest battle first, so row 0 is battle 20, row 1 is 19 and row 9
  // is 11, the last of the ten.
  std::string Row(int index, const std::string& rest) const {
    return std::string(kHistory) + "ListSingle/History_" + std::to_string(index) + "/" + rest;
  }
  // Drags the list up until its last battle has been set up, from where the second row first
  // showed.
  void ScrollToTheEnd() {
    // Looked up once and kept, because after the first scroll the second row is no longer at that
    // place. A second call drags from the same point on the screen.
    if (!dragFrom_) {
      engine::Vector2 at;
      ASSERT_TRUE(h_.ScreenPointOf(std::string(kHistory) + "ListSingle/History_1", at));
      dragFrom_ = at;
    }
    for (int i = 0; i < 8; ++i) h_.Drag(*dragFrom_, {dragFrom_->x, dragFrom_->y + 600}, 6);
    // Row 9 can be found only once the list has reached it, so this confirms that the drags went
    // far enough for an older ask to be due.
    ASSERT_NE(h_.Find(Row(9, "Left/Nickname")), nullptr)
        << "the list was scrolled to its last battle";
  }
  // Unset until the first scroll and then kept for the rest of the test.
  std::optional<engine::Vector2> dragFrom_;
};

TEST_F(ArenaLabHistoryTest, AnOlderAskThatAddsNothingIsSentOncePerScrollAndNeverAgain) {
  OpenHistory();
  ASSERT_EQ(Asks().size(), 1u) << "the first opening of the season asks for the newest battles";
  EXPECT_EQ(Asks()[0]["fields"]["get_new"], true);
  EXPECT_EQ(Asks()[0]["fields"]["begin_idx"], 0);
  s_.Frames(60);
  EXPECT_EQ(Asks().size(), 1u) << "showing the answer asks for nothing";
  ScrollToTheEnd();
  ASSERT_TRUE(
      s_.Until([&] { return Asks().size() >= 2 && !PvpScene::InputLocked(); }, "the older ask"));
  EXPECT_EQ(Asks()[1]["fields"]["get_new"], false);
  // The older ask starts from the oldest battle held, 11. The server reports that its battles
  // begin at 1, so older ones seem to exist; only the empty answer tells the popup that asking
  // again is of no use.
  EXPECT_EQ(Asks()[1]["fields"]["begin_idx"], 11);
  s_.Frames(120);
  EXPECT_EQ(Asks().size(), 2u) << "the empty answer's redraw asks nothing";
  // Reaching the end again is the same trigger that sent the second request. The count staying at
  // 2 shows that the empty answer was remembered.
  ScrollToTheEnd();
  s_.Frames(60);
  EXPECT_EQ(Asks().size(), 2u) << "no ask after an older answer that added nothing";
}

TEST_F(ArenaLabHistoryTest, RowsPutTheWinnerLeftAndACopyLeavesTheBannedCardsOut) {
  OpenHistory();
  // 19: Wren won; 18: Ash won; 20: nobody (both as they came, neither flagged).
  EXPECT_EQ(s_.Label(Row(1, "Left/Nickname")), "Wren");
  // In battle 18 the data lists Wren first, so Ash on the left shows that the row was turned round
  // for the winner. The flag index is 1 on the winning side and 0 on the other.
  EXPECT_EQ(s_.Label(Row(2, "Left/Nickname")), "Ash");
  EXPECT_EQ(s_.Label(Row(2, "Right/Nickname")), "Wren");
  EXPECT_EQ(h_.Find(Row(2, "Left/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 1);
  EXPECT_EQ(h_.Find(Row(2, "Right/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 0);
  // Battle 20 has no winner, so the order of the data stays and Wren is on the left. The name
  // alone would look like a win, which is why the flag is checked too.
  EXPECT_EQ(s_.Label(Row(0, "Left/Nickname")), "Wren");
  EXPECT_EQ(h_.Find(Row(0, "Left/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 0)
      << "no winner, no flag";
  // In battle 19 the loser Ash is on the right. His first card is 102 with half its hit points,
  // his second is the banned 103, and the third cell of the grid is empty.
  EXPECT_EQ(s_.Label(Row(1, "Right/Grid1/Card_1/HPText")), pvp_shell::Percent(0.5, 0));
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_2/Ban"))->GetComponent<UISprite>()->alpha(),
                  1.0f)
      << "103 is banned now";
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_1/Ban"))->GetComponent<UISprite>()->alpha(),
                  0.0f);
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_3/HPBack"))->GetComponent<UISprite>()->alpha(),
                  0.0f)
      << "an empty cell";
  // A missing bar, a bar without a foreground and an invisible foreground all count as not shown,
  // so the test does not depend on how an empty cell hides it. The cell itself must exist, as Find
  // is not checked.
  const auto hpShown = [&](const std::string& cell) {
    const UIProgressBar* bar = h_.Find(Row(1, cell))->GetComponentInChildren<UIProgressBar>(true);
    return bar != nullptr && bar->foregroundWidget && bar->foregroundWidget->isVisible();
  };
  EXPECT_TRUE(hpShown("Right/Grid1/Card_1"));
  EXPECT_FALSE(hpShown("Right/Grid1/Card_3")) << "an empty cell shows no hit-point bar";
  // A drag that starts on a card moves the list like one on the row.
  {
    engine::Vector2 on_card;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(Row(1, "Right/Grid1/Card_1/Card/*"), on_card, &why)) << why;
    const engine::Transform& list = h_.Find(std::string(kHistory) + "ListSingle")->transform();
    const float before = list.localPosition().y;
    h_.Drag(on_card, {on_card.x, on_card.y + 200}, 6);
    s_.Frames(30);
    EXPECT_NE(list.localPosition().y, before) << "the list scrolled";
    // Puts the list back to its start, so that the taps on row 1 below meet it at its first place
    // again.
    POPUP_ArenaLabBattleHistory::Current()->m_ScrollSingle->ResetPosition();
    s_.Frames(5);
  }
  // A tap on a card shows its detail, closed to any deck change.
  h_.Tap(Row(1, "Right/Grid1/Card_1/Card/*"));
  ASSERT_TRUE(s_.Until(
      [] {
        return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      "the card's detail"));
  s_.Frames(3);
  EXPECT_EQ(s_.Label("**/POPUP_CardDetail/Frame/Btn_DeckEquip/Label"),
            GlobalData::GetLocalizeText("POPUP_Close"));
  PopupManager::Instance()->CurrentPopup()->Close();
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() != nullptr; },
                       "back on the history"));
  s_.Frames(5);

  // Copies the right side of battle 19, which is Ash's deck of 102 and 103. The deck is changed
  // only after the confirming box has been answered, so the box has to be awaited first.
  h_.Tap(Row(1, "Btn_CopyRight"));
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_NE(s_.shell.MessageText().find("POPUP_ArenaLabBattleHistory_CopyToMyDeckMessage"),
            std::string::npos);
  s_.shell.Answer(2, 1);
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() == nullptr; },
                       "the popup closed"));
  s_.Frames(2);
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  ASSERT_TRUE(cards != nullptr && *cards);
  ASSERT_EQ((*cards)->size(), 1u) << "Ash's 103 is banned now";
  EXPECT_EQ((*cards)->front().card_idn, 102);
  EXPECT_EQ(page_->m_StepReady->m_Deck->GetCard(0)->CardUI()->CardIDN(), 102)
      << "the page shows the copied deck";
  // The deck before the copy was recorded with 6 points. Reading 0 shows that the old sum was not
  // carried over to the copied deck.
  EXPECT_EQ(PlayerArenaData::Instance().ArenaLab_play_data()->mode_point, 0)
      << "recomputed (no grade points here)";
}

TEST_F(ArenaLabHistoryTest, RefreshAndReopeningWaitForTheirIntervalsAndARoundInBattleCannotCopy) {
  OpenHistory(true);
  EXPECT_FALSE(h_.Find(Row(1, "Btn_CopyLeft"))->GetComponent<UIButton>()->isEnabled())
      << "copies only in the Ready step";
  // The first answer has only just arrived, so the refresh falls inside the 30 seconds and is
  // refused with a toast. The request count checked at the end covers this tap as well.
  h_.Tap(std::string(kHistory) + "Btn_Refresh");
  EXPECT_EQ(s_.Toast(),
            GlobalData::GetLocalizeText("POPUP_ArenaLabBattleHistory_RefreshTimeTooFast"));
  engine::Vector2 close;
  ASSERT_TRUE(h_.ScreenPointOf(std::string(kHistory) + "Btn_Close", close));
  h_.TapAt(close);  // the popup goes with the click
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() == nullptr; },
                       "the popup closed"));
  h_.Tap(Path("Elements/StepInBattle/Deck/Btn_BattleHistory"));
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() != nullptr; },
                       "the history again"));
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 1u) << "within the auto-refresh minutes the cache is shown";
  // The row is filled again without a new request, so the battles must have outlived the popup
  // that first showed them.
  EXPECT_EQ(s_.Label(Row(0, "Left/Nickname")), "Wren");
}

}  // namespace

namespace {

// Stands in for the sound output and writes down the names in the order they are played. It does
// not own the list, so the list has to live until the port is reset.
class RecordingSounds : public SoundPort {
 public:
  explicit RecordingSounds(std::vector<std::string>& played) : played_(played) {}
  // Stores a copy as a string, since the string_view need not stay valid after the call.
  void PlayOneShot(std::string_view sound) override { played_.emplace_back(sound); }

 private:
  std::vector<std::string>& played_;
};

// A point-card season with 101 placed and 103 banned: the picker lists the ban first with its
// mark, marks the placed card, refuses the ban; the detail's close button keeps the picker and
// its deck button places the card and closes the picker without a second closing sound.
TEST_F(ArenaLabSlotTest, ThePickerMarksBansAndPlacedCardsAndTheDeckButtonPlacesThePick) {
  OpenWithOffer({}, [](G2C_ArenaLabDataGetAck& ack) {
    ack.season_data->system_ban_card_list = {103};
    // Drops 102 from the deck but leaves it in the offer. The three offered cards then show three
    // states: 103 banned, 101 placed and 102 free to pick.
    ack.play_data->card_list->pop_back();
  });
  // The round's first visit announces its bans in a picker of their own.
  ASSERT_NE(Picker(), nullptr);
  Picker()->Close();
  ASSERT_TRUE(s_.Until(
      [&] {
        // The closed popup may be gone or merely inactive, and either counts as closed. Tapping a
        // slot before that would meet the announcement and not the page.
        const engine::GameObject* shown = h_.Find("UIRoot/PopupRoot/POPUP_QuickSelection");
        return shown == nullptr || !shown->activeInHierarchy();
      },
      "the ban announcement closed"));
  std::vector<std::string> sounds;
  // Installed only after the announcement has closed, so its sounds do not reach the list.
  SoundPort::Install(std::make_unique<RecordingSounds>(sounds));
  // Resets the port on every way out of the test, including a failed ASSERT. Being declared after
  // sounds it is destroyed first, so the port never holds a reference to a list that is already
  // gone.
  struct ResetSounds {
    ~ResetSounds() { SoundPort::Reset(); }
  } reset_sounds;
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot2/Card"));
  ASSERT_TRUE(s_.Until([&] { return Picker() != nullptr; }, "the card picker"));
  s_.Frames(5);
  EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_SelectCardForBattle"));
  std::vector<int32_t> order;
  for (const CardPairDataInfo* pair : Picker()->ShownCards())
    order.push_back(pair->m_Card->card_idn);
  EXPECT_EQ(order, (std::vector<int32_t>{103, 101, 102}))
      << "the ban first, then the offer's order";
  UICardQuickSelectionItem* banned = PickerRow(103);
  ASSERT_NE(banned, nullptr);
  ASSERT_NE(banned->m_BanMark, nullptr);
  EXPECT_TRUE(banned->m_BanMark->enabled());
  EXPECT_EQ(banned->m_TagIcon->spriteName(), "img_tag_red");
  EXPECT_GT(banned->m_TagIcon->alpha(), 0.0f);
  EXPECT_EQ(TagText(*banned), GlobalData::GetLocalizeText("PAGE_ArenaLab_Banned"));
  UICardQuickSelectionItem* placed = PickerRow(101);
  ASSERT_NE(placed, nullptr);
  // A placed card has no ban mark but is blocked in red and tagged in gold, which tells it apart
  // from a ban, where the tag is red. The free card below has neither mark, and its tag icon is
  // fully transparent.
  EXPECT_FALSE(placed->m_BanMark->enabled());
  EXPECT_TRUE(placed->m_RedBlockImg->enabled());
  EXPECT_EQ(placed->m_TagIcon->spriteName(), "img_tag_gold");
  EXPECT_EQ(TagText(*placed), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardMark"));
  UICardQuickSelectionItem* free = PickerRow(102);
  ASSERT_NE(free, nullptr);
  EXPECT_FALSE(free->m_BanMark->enabled());
  EXPECT_FALSE(free->m_RedBlockImg->enabled());
  EXPECT_FLOAT_EQ(free->m_TagIcon->alpha(), 0.0f);

  TapRow(103);
  s_.Frames(2);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm"));
  EXPECT_NE(Picker(), nullptr) << "a refused pick opens nothing";

  TapRow(102);
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the picked card's detail"));
  s_.Frames(3);
  TapClosing("**/POPUP_CardDetail/Frame/Btn_Close");
  ASSERT_TRUE(s_.Until([&] { return Picker() != nullptr; }, "back on the picker"));
  // Opening the detail is only a look at the card. The deck must stay unchanged until the deck
  // button is tapped, and the picker must still be there for another choice.
  EXPECT_EQ(PlayCard(102), nullptr) << "closing the detail places nothing";

  TapRow(102);
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the detail again"));
  s_.Frames(3);
  // Forgets the sounds of the taps and popups so far, so the count below covers just the tap on
  // the deck button and the closing of both popups.
  sounds.clear();
  TapClosing("**/POPUP_CardDetail/Frame/Btn_DeckEquip");
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; },
                       "both popups closed"));
  const CS_ArenaLabPlayCardData* card = PlayCard(102);
  ASSERT_NE(card, nullptr);
  // The picker was opened from Slot2, so the card gets the third position, deck_idx 3, although
  // position 2 is empty. The tapped slot decides, not the next free place.
  EXPECT_EQ(card->deck_idx, 3);
  EXPECT_EQ(card->deck_group_idx, 1);
  EXPECT_EQ(Slot(2)->CardUI()->CardIDN(), 102) << "the page shows the placed card";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_Button_C"), 1)
      << "only the detail's own closing sounds";
}

// During a battle round the slots only show: the detail opens with the close state and every
// change is refused with the same toast.
TEST_F(ArenaLabSlotTest, DuringABattleRoundASlotShowsTheDetailClosedAndRefusesChanges) {
  LabRecords records;
  records.inBattle = true;
  OpenWithOffer(records);
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  const std::string deck = "Elements/StepInBattle/Deck/**/Group1/";
  // Covers the changes a slot could start: picking a card for an empty slot, a socket without a
  // card, and empty sockets on both placed cards.
  for (const char* tap : {"Slot2/Card", "Slot2/Weapon", "Slot1/Armor", "Slot0/Accessory"}) {
    h_.Tap(Path(deck + tap));
    s_.Frames(2);
    EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_IsModifyDisabledAlarm"))
        << tap;
    EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr) << tap;
  }
  // Looking at a placed card stays possible during the round. The deck button then reads as a
  // close button, so nothing can be changed from there.
  h_.Tap(Path(deck + "Slot0/Card"));
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the placed card's detail"));
  s_.Frames(3);
  EXPECT_EQ(s_.Label("**/POPUP_CardDetail/Frame/Btn_DeckEquip/Label"),
            GlobalData::GetLocalizeText("POPUP_Close"));
}

// The run panel's reward buttons answer a tap with their sound and nothing else.
TEST_F(ArenaLabTest, TheRunPanelsRewardButtonsOnlySound) {
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  std::vector<std::string> sounds;
  SoundPort::Install(std::make_unique<RecordingSounds>(sounds));
  struct ResetSounds {
    ~ResetSounds() { SoundPort::Reset(); }
  } reset_sounds;
  for (const char* button : {"Btn_TakeReward", "Btn_RightRewardBox"}) {
    // Emptied for each button, so the comparison demands exactly one sound from each tap and not a
    // sum over both.
    sounds.clear();
    h_.Tap(Path(std::string("Elements/StepInBattle/") + button));
    s_.Frames(3);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_Button_A"}) << button;
    EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr) << button;
    EXPECT_EQ(s_.shell.Message(), nullptr) << button;
  }
}

TEST_F(ArenaLabSlotTest, AnEmptySlotTakesAPickedCardThroughThePickerAndTheDetail) {
  OpenWithOffer();
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot2/Card"));
  ASSERT_TRUE(s_.Until(
      [] {
        return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup()) !=
               nullptr;
      },
      "the card picker"));
  s_.Frames(5);
  UIDraggablePanel2* list =
      h_.Find("**/POPUP_QuickSelection/Frame/MiddleScroll")->GetComponent<UIDraggablePanel2>();
  ASSERT_NE(list, nullptr);
  engine::GameObject* row = nullptr;
  // Rows are found by the card they show, since their order is not fixed here. The template and
  // inactive children are skipped: the template is not a real row, and an inactive one cannot be
  // tapped. The loop stops at the first match.
  for (int k = 0; k < list->gameObject().childCount() && row == nullptr; ++k) {
    engine::GameObject& child = list->gameObject().GetChild(k);
    const UI_CardMiddle* card = child.GetComponentInChildren<UI_CardMiddle>(false);
    if (&child != list->TemplatePrefab.get() && child.activeSelf() && card != nullptr &&
        card->CardIDN() == 103)
      row = &child;
  }
  ASSERT_NE(row, nullptr);
  engine::Vector2 at;
  std::string why;
  // The point is worked out from the row object itself and why carries the reason if that fails.
  // No card is banned in this season, so the tap on 103 has to lead to its detail.
  ASSERT_TRUE(UIPath::ScreenPointOf(*row, at, &why)) << why;
  h_.TapAt(at);
  ASSERT_TRUE(s_.Until(
      [] {
        return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      "the picked card's detail"));
}

}  // namespace
