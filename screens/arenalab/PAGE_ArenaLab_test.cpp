// The arena lab page against the sandbox's game and arena servers over real sockets: the steps
// and countdowns the records give, the entry button, the start checks, the search at the season's
// elapsed times, the entry into the battle, and every way an entry ends short of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "battle/engine/BattleData.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/ArenaLabTabBodies.h"
#include "screens/arenalab/ArenaLabTemplates.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"
#include "screens/pvp/PvpScene_test.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/InventoryTemplates.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/pvp/PvpShell.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UITexture.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/CardScene_test.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "ui/PopupManager.h"

namespace {

using pvp_testing::PvpScene;
using Step = PlayerArenaData::eArenaLabStep;
using Result = PAGE_ArenaLab::eTimeCheckResult;

const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_ArenaLab";

// The records of a running season and round; `customise` changes them before they are applied.
struct LabRecords {
  bool entered = true;         // the play record has an entry time
  bool inBattle = false;       // the run record has a play time
  bool dual = false;           // a two-deck point-card season
  std::vector<uint8_t> groups{1, 1};  // the deck group of each deck card
  std::vector<int32_t> intervals{3, 6, 10};
  int32_t enterCount = 0;
  int32_t maxFreeEnter = 3;
};

void ApplyRecords(const LabRecords& r, const std::function<void(G2C_ArenaLabDataGetAck&)>& customise = {}) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  G2C_ArenaLabDataGetAck ack;
  ack.res_flags = eArenaLabDataResFlag::ResetSeasonData | eArenaLabDataResFlag::ResetRoundData |
                  eArenaLabDataResFlag::ResetPlayData | eArenaLabDataResFlag::ResetPlayRoundData;
  CS_ArenaLabSeasonData season;
  season.season_idx = 4;
  season.title = "Lab Season";
  season.start_time = now.AddDays(-1);
  season.finish_time = now.AddDays(20);
  season.next_season_start_time = KVL::DateTime::MinValue();
  season.searching_timeout_seconds = 30;
  season.searching_interval_list = r.intervals;
  season.deck_save_timeout = 5;
  CS_ArenaLabModeData_PointCard mode;
  mode.max_point = 10;
  mode.deck_type = r.dual ? eARENALAB_DeckType{1} : eARENALAB_DeckType{0};
  season.mode_pointcard_data = mode;
  ack.season_data = season;
  CS_ArenaLabRoundData round;
  round.round_idx = 2;
  round.begin_time = now.AddDays(-1);
  round.end_time = now.AddDays(3);
  round.next_begin_time = now.AddDays(4);
  round.max_win = 7;
  round.max_defeat = 3;
  round.max_free_enter = r.maxFreeEnter;
  ack.round_data = round;
  CS_ArenaLabPlayData play;
  play.season_idx = 4;
  play.round_idx = 2;
  play.mode_point = 6;
  play.enter_count = r.enterCount;
  play.last_enter_time = r.entered ? now.AddHours(-1) : KVL::DateTime::MinValue();
  std::vector<CS_ArenaLabPlayCardData> cards;
  uint8_t position = 1;
  for (uint8_t group : r.groups) {
    CS_ArenaLabPlayCardData card;
    card.card_idn = 100 + position;
    card.deck_group_idx = group;
    card.deck_idx = position++;
    cards.push_back(card);
  }
  if (!cards.empty()) play.card_list = cards;
  ack.play_data = play;
  CS_ArenaLabPlayRoundData run;
  run.season_idx = 4;
  run.round_idx = 2;
  run.play_idx = 9;
  run.win_count = 2;
  run.last_play_time = r.inBattle ? now.AddMinutes(-5) : KVL::DateTime::MinValue();
  ack.play_round_data = run;
  if (customise) customise(ack);
  PlayerArenaData::Instance().UpdateArenaLabData(ack);
}

// The game server's lab: searches answered by `search`, cancels by `cancel`; the arena server by `arena`.
std::string Scenario(const std::string& search, const std::string& cancel, const std::string& arena,
                     const std::string& extra = "") {
  return R"({
  "game": {"requests": {
    "C2G_ArenaLabBattleSearch": )" + search + R"(,
    "C2G_ArenaLabSearchCancel": )" + cancel + R"(,
    "C2G_ArenaLabRoundReward": {"answer": [{"message": "G2C_ArenaLabRoundRewardAck", "fields": {"result": "Success", "win_count": 2}}]},
    "C2G_ArenaLabEnter": {"answer": [{"message": "G2C_ArenaLabEnterAck", "fields": {"result": "Success", "season_idx": 4,
                          "round_idx": 2, "update_enter_count": 1, "update_enter_time": "2026-12-31T00:00:00"}}]})" +
         // The page fetches the lab's missions as it begins.
         (extra.find("C2G_MissionGet") == std::string::npos
              ? R"(, "C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {"server_time": "$server_time"}}]})"
              : "") +
         extra + R"(
  }},
  "arena": {"requests": )" + arena + R"(}
})";
}

const std::string kNoMatch = R"({"answer": []})";
const std::string kCancelled = R"({"answer": [{"message": "G2C_ArenaLabSearchCancelAck", "fields": {"cancel_complete": true}}]})";
const std::string kMatchAtOnce = R"({"cases": [{"when": {"search_step": 1}, "answer": [{"message": "G2C_ArenaLabBattleSearchAck",
    "fields": {"result": "Success", "start_data": {"battle_key": 7001, "host_name": "$arena.host", "port": "$arena.port16"}}}]}],
    "answer": []})";
const std::string kMatchToClosedPort = R"({"cases": [{"when": {"search_step": 1}, "answer": [{"message": "G2C_ArenaLabBattleSearchAck",
    "fields": {"result": "Success", "start_data": {"battle_key": 7001, "host_name": "127.0.0.1", "port": 1}}}]}], "answer": []})";
const std::string kEnterLab = R"({
    "C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 7}}]},
    "C2CS_ArenaLabEnter": {"answer": [{"message": "CS2C_ArenaLabEnterAck", "fields": {"data": {
      "background_image_name": "bg_lab", "random_seed": 5151, "sync_time_per_seconds": 2.0, "pause_timeout_sec": 15,
      "theme_skill_list": [3001],
      "arenalab_self": {"battle_index": 0, "player_idx": 100027, "user_nickname": "Wren",
                        "card_list": [{"card_idn": 101, "level": 10, "max_hp": 2000, "attack_power": 300, "defense_power": 200,
                                       "active_time": 10, "group_deck_idx": 1}]},
      "arenalab_enemy": {"battle_index": 1, "player_idx": 200001, "user_nickname": "Ash",
                         "card_list": [{"card_idn": 102, "level": 10, "max_hp": 1800, "attack_power": 280, "defense_power": 210,
                                        "active_time": 11, "group_deck_idx": 1}]}}}}]}})";

class ArenaLabTest : public ::testing::Test {
 protected:
  ArenaLabTest() {
    RegisterArenaLabTemplates();
    RegisterInventoryTemplates();
  }
  void Open(const std::string& scenario, const LabRecords& records = {},
            const std::function<void(G2C_ArenaLabDataGetAck&)>& customise = {}, const std::function<void()>& prepare = {}) {
    ASSERT_TRUE(s_.Start());
    if (prepare) prepare();  // the tables are loaded, the page is not
    PvpScene::Login();
    s_.Live(scenario);
    ApplyRecords(records, customise);
    ASSERT_TRUE(s_.Load(PAGE_ArenaLab::kPageName));
    page_ = PAGE_ArenaLab::Current();
    ASSERT_NE(page_, nullptr);
    s_.Frames(3);
  }
  std::string Path(const std::string& rest) const { return std::string(kPage) + "/" + rest; }
  // The start button through the hit-test, the random-equipment question and the battle question
  // answered OK, then frames until the first search request is on the wire.
  void StartSearch(bool confirm_battle = true) {
    h_.Tap(Path(page_->CurrentStep() == Step::InBattle ? "Elements/StepInBattle/Btn_Start" : "Elements/StepReady/Btn_Start"));
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_SetRandomEquipConfirm"), std::string::npos);
    s_.shell.Answer(2, 1);
    if (confirm_battle) {
      ASSERT_TRUE(s_.shell.RunUntilPopup());
      EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_BattleConfirm"), std::string::npos);
      s_.shell.Answer(2, 1);
    }
    ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 1; }, "the first search request"));
  }
  std::vector<Json> Searches() const { return s_.Received("game", "C2G_ArenaLabBattleSearch"); }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  PAGE_ArenaLab* page_ = nullptr;
};

TEST_F(ArenaLabTest, TheRecordsChooseTheStepAndTheEntryPanelCountsFreeEntries) {
  LabRecords records;
  records.entered = false;
  records.enterCount = 1;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  EXPECT_EQ(page_->CurrentStep(), Step::Enter);
  EXPECT_EQ(s_.Label(Path("Title")), "Lab Season");
  EXPECT_FLOAT_EQ(page_->m_StepEnter->m_Root->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_Root->alpha(), 0.0f);
  EXPECT_EQ(page_->GetRoundTimeState(), Result::Normal);
  EXPECT_EQ(page_->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::Round);
  const std::string enter = s_.Label(Path("Elements/StepEnter/EnterInformation/Btn_Enter/BigText"));
  EXPECT_NE(enter.find("(2/3)"), std::string::npos) << enter;
  EXPECT_NE(s_.Label(Path("Elements/StepEnter/EnterInformation/RoundTime/Text")).find("PAGE_ArenaLab_LeftRoundTime"),
            std::string::npos);

  // A free entry asks without a cost item and moves to the Ready step.
  h_.Tap(Path("Elements/StepEnter/EnterInformation/Btn_Enter"));
  ASSERT_TRUE(s_.Until([&] { return page_->CurrentStep() == Step::Ready; }, "the Ready step"));
  const auto enters = s_.Received("game", "C2G_ArenaLabEnter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["fields"]["selected_req_item"], "None");
  EXPECT_EQ(enters[0]["fields"]["season_idx"], 4);
  EXPECT_FLOAT_EQ(page_->m_StepEnter->m_Root->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_Root->alpha(), 1.0f);
}

TEST_F(ArenaLabTest, ASearchSendsOneRequestAtEachElapsedTimeOfTheIntervalList) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  ASSERT_EQ(page_->CurrentStep(), Step::Ready);
  StartSearch();
  EXPECT_FALSE(page_->PvPAvailable());
  const Json first = Searches().front()["fields"];
  EXPECT_EQ(first["search_step"], 1);
  EXPECT_EQ(first["season_idx"], 4);
  EXPECT_EQ(first["round_idx"], 2);
  EXPECT_EQ(first["begin_data"]["mode_point"], 6);
  EXPECT_EQ(first["begin_data"]["selected_card_list"].size(), 2u);
  s_.Frames(150);  // 2.5 s: the second waits for 3 s elapsed
  EXPECT_EQ(Searches().size(), 1u);
  ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 2; }, "the second request", 120));
  ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 3; }, "the third request", 240));
  EXPECT_EQ(Searches()[1]["fields"]["search_step"], 2);
  EXPECT_EQ(Searches()[2]["fields"]["search_step"], 3);
  EXPECT_TRUE(Searches()[1]["fields"]["begin_data"].is_null()) << "only the first request carries the deck";
  EXPECT_TRUE(Searches()[2]["fields"]["begin_data"].is_null());
  s_.Frames(360);  // past 10 s: the last entry sends nothing
  EXPECT_EQ(Searches().size(), 3u);
  EXPECT_TRUE(page_->IsSearching());
}

TEST_F(ArenaLabTest, ARoundEndDuringASearchWaitsUntilTheOverlayHasClosed) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  StartSearch();
  page_->ProcessRoundFinished();
  EXPECT_TRUE(page_->IsRoundFinishedReserved());
  s_.Frames(20);
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabRoundReward").empty()) << "no claim while searching";
  h_.Tap(Path("Search/Frame/Btn_Cancel"));
  ASSERT_TRUE(s_.Until([&] { return !s_.Received("game", "C2G_ArenaLabRoundReward").empty(); }, "the reward claim"));
  const Json claim = s_.Received("game", "C2G_ArenaLabRoundReward")[0]["fields"];
  EXPECT_EQ(claim["play_idx"], 9);
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f);
  ASSERT_TRUE(s_.Until([&] { return page_->CurrentStep() == Step::Enter; }, "the Enter step after the reward"));
}

TEST_F(ArenaLabTest, AMatchEntersTheBattleThroughTheArenaServer) {
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kMatchAtOnce, kCancelled, kEnterLab), records);
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  StartSearch(false);  // the InBattle step searches without asking
  ASSERT_TRUE(s_.Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page", 900));
  const auto enters = s_.Received("arena", "C2CS_ArenaLabEnter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["fields"]["battle_key"], 7001);
  EXPECT_EQ(enters[0]["fields"]["player_idx"], 100027);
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
  const char* name;
  std::string search;
  std::string arena;
  const char* toast;
  const char* text;
  bool box;
};

void PrintTo(const EntryFailure& failure, std::ostream* out) { *out << failure.name; }

class ArenaLabEntryFailureTest : public ArenaLabTest, public ::testing::WithParamInterface<EntryFailure> {};

TEST_P(ArenaLabEntryFailureTest, EveryEndOfAnEntryClearsTheEnteringState) {
  const EntryFailure& c = GetParam();
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(c.search, kCancelled, c.arena), records);
  StartSearch(false);
  const auto ended = [&] { return !page_->IsSearching() && !page_->IsEnterBattleProcessing(); };
  ASSERT_TRUE(s_.Until(ended, "the entry's end", 2400));
  s_.Frames(30);
  EXPECT_TRUE(page_->PvPAvailable()) << c.name;
  EXPECT_FALSE(page_->IsEnterBattleTimeEnabled()) << c.name << ": the entry bar stopped";
  EXPECT_FALSE(PvpScene::InputLocked()) << c.name;
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f) << c.name;
  EXPECT_EQ(s_.CurrentPage(), PAGE_ArenaLab::kPageName) << c.name;
  EXPECT_EQ(page_->m_SearchText->text(), c.text) << c.name;
  if (c.box) {
    EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_ArenaLabServerDisconnected"), std::string::npos) << c.name;
  } else {
    EXPECT_EQ(s_.Toast(), c.toast) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabEntryFailureTest,
    ::testing::Values(
        EntryFailure{"connect failure", kMatchToClosedPort, "{}", "", "PAGE_ArenaLab_ArenaLabConnectFailed", false},
        EntryFailure{"closed by the server", kMatchAtOnce,
                     R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 0}}})",
                     "PAGE_ArenaLab_ArenaLabWaitEnemyDisconnectAlarm", "", false},
        EntryFailure{"disconnected with a code", kMatchAtOnce,
                     R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 2001, "text": "full"}}})", "", "",
                     true},
        EntryFailure{"enter answer without data", kMatchAtOnce,
                     R"({"C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck"}]},
                         "C2CS_ArenaLabEnter": {"answer": [{"message": "CS2C_ArenaLabEnterAck"}]}})",
                     "", "PAGE_ArenaLab_SearchingCancel", false},
        EntryFailure{"failed search answer", R"({"answer": [{"message": "G2C_ArenaLabBattleSearchAck", "fields": {"result": "NotExistsCards"}}]})",
                     "{}", "", "PAGE_ArenaLab_SearchingCancel", false}),
    [](const ::testing::TestParamInfo<EntryFailure>& info) {
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The start button's deck checks, before any search.
TEST_F(ArenaLabTest, ASingleDeckSeasonWithTwoGroupsSaysWhyItEmptiesTheDeck) {
  LabRecords records;
  records.groups = {1, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  h_.Tap(Path("Elements/StepReady/Btn_Start"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardEquipOfferInvalid", -1001));
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  EXPECT_TRUE(cards == nullptr || !*cards || (*cards)->empty()) << "the deck is emptied";
  EXPECT_TRUE(Searches().empty());
}

TEST_F(ArenaLabTest, ADualDeckSeasonWithOneGroupTurnsTheViewToTheMissingGroup) {
  LabRecords records;
  records.dual = true;
  records.groups = {2, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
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
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    const KVL::DateTime now = TolvTime::REAL_TIME();
    CS_ArenaLabOpenTimeData window;
    // A one-minute window two hours on: outside it now, whatever the time of day.
    window.begin_time = now.AddHours(2);
    window.end_time = now.AddHours(2).AddMinutes(1);
    ack.round_data->daily_open_time_list = std::vector<CS_ArenaLabOpenTimeData>{window};
  });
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

const std::string kDeckSaved =
    R"(,"C2G_ArenaLabDeckSave": {"answer": [{"message": "G2C_ArenaLabDeckSaveAck", "fields": {"result": "Success"}}]})";

TEST_F(ArenaLabTest, ASecondSaveWithinTheTimeoutSendsNothingAndSaysSo) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kDeckSaved));
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  ASSERT_TRUE(s_.Until([&] { return s_.Toast() == GlobalData::GetLocalizeText("PAGE_ArenaLab_WarringMessageOnSetDeck"); },
                       "the saved toast"));
  const auto saves = s_.Received("game", "C2G_ArenaLabDeckSave");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["fields"]["season_idx"], 4);
  EXPECT_EQ(saves[0]["fields"]["round_idx"], 2);
  EXPECT_EQ(saves[0]["fields"]["mode_point"], 6);
  EXPECT_EQ(saves[0]["fields"]["selected_card_list"].size(), 2u);
  s_.Frames(60);  // 1 s of the 5 s throttle
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_DeckSaveTimeoutAlarm"));
  EXPECT_EQ(s_.Received("game", "C2G_ArenaLabDeckSave").size(), 1u);
}

// The save's checks against the season: the code shown, and whether the deck is emptied.
struct SaveRefusal {
  const char* name;
  bool dual;
  std::vector<uint8_t> groups;
  int32_t firstCard;  // the first card's idn (one the tables lack is refused by the offer check)
  int code;
  bool emptied;
};

void PrintTo(const SaveRefusal& c, std::ostream* out) { *out << c.name; }

class ArenaLabSaveRefusalTest : public ArenaLabTest, public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(ArenaLabSaveRefusalTest, ShowsTheCodeAndEmptiesOnlyForAGroupTheSeasonCannotHold) {
  const SaveRefusal& c = GetParam();
  LabRecords records;
  records.dual = c.dual;
  records.groups = c.groups;
  Open(Scenario(kNoMatch, kCancelled, "{}", kDeckSaved), records,
       [&](G2C_ArenaLabDataGetAck& ack) { ack.play_data->card_list->front().card_idn = c.firstCard; });
  h_.Tap(Path("Elements/StepReady/Deck/Btn_Save"));
  s_.Frames(10);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardEquipOfferInvalid", c.code)) << c.name;
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  const bool empty = cards == nullptr || !*cards || (*cards)->empty();
  EXPECT_EQ(empty, c.emptied) << c.name;
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabDeckSave").empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArenaLabSaveRefusalTest,
                         ::testing::Values(SaveRefusal{"group2_in_single_deck", false, {2, 2}, 101, -1001, true},
                                           SaveRefusal{"group3_in_dual_deck", true, {1, 3}, 101, -1000, true}),
                         [](const ::testing::TestParamInfo<SaveRefusal>& info) { return std::string(info.param.name); });

// The pick rules over one table: bans first, the point budget (reaching it exactly is allowed),
// a card already placed in a point-card season, the duplicate limit across both deck groups.
struct Pick {
  const char* name;
  bool dup;                          // a duplicate-card season (max_duplicate 2), else point-card (max_point 10)
  std::vector<std::pair<int32_t, uint8_t>> deck;  // idn and deck group of each placed card
  int32_t used;                      // the play record's mode_point
  std::vector<int32_t> bans;
  int32_t pick;
  std::string refusal;               // "" when allowed
};

void PrintTo(const Pick& c, std::ostream* out) { *out << c.name; }

class ArenaLabPickTest : public ArenaLabTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(ArenaLabPickTest, FollowsTheSeasonsRules) {
  const Pick& c = GetParam();
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [&](G2C_ArenaLabDataGetAck& ack) {
    if (c.dup) {
      ack.season_data->mode_pointcard_data.reset();
      CS_ArenaLabModeData_DupCard dup;
      dup.max_duplicate = 2;
      ack.season_data->mode_dupcard_data = dup;
    } else {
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
  EXPECT_EQ(UIPageArenaLabCard::PickRefusal(c.pick), c.refusal) << c.name;
}

// Cards 101-103 are grade 3 (3 points), 104-106 grade 2 (2 points), 210 grade 4 (4 points).
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabPickTest,
    ::testing::Values(
        Pick{"points_reach_the_budget_exactly", false, {{101, 1}, {104, 1}, {105, 1}}, 7, {}, 102, ""},
        Pick{"points_over_the_budget", false, {{101, 1}, {104, 1}, {105, 1}}, 7, {}, 210,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_CardSelectPointMax_PointCard", 3)},
        Pick{"already_placed_in_a_point_season", false, {{101, 1}}, 3, {}, 101,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_IsAlreadySelectedAlarm")},
        Pick{"a_ban_is_refused_before_the_budget", false, {{101, 1}, {104, 1}, {105, 1}}, 7, {210}, 210,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm")},
        Pick{"a_second_copy_in_a_duplicate_season", true, {{101, 1}}, 0, {}, 101, ""},
        Pick{"a_third_copy_across_both_groups", true, {{101, 1}, {101, 2}}, 0, {}, 101,
             GlobalData::GetLocalizeText("PAGE_ArenaLab_CardSelectDuplicateMax_DuplCard", 2)},
        Pick{"a_ban_in_a_duplicate_season", true, {}, 0, {102}, 102, GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm")}),
    [](const ::testing::TestParamInfo<Pick>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(ArenaLabTest, ARunAtItsWinLimitBlocksTheStartWhileDoctorGsLineShows) {
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records,
       [](G2C_ArenaLabDataGetAck& ack) { ack.play_round_data->win_count = ack.round_data->max_win; });
  EXPECT_TRUE(page_->BattleStartDisable()) << "the start waits for the reward";
  s_.Frames(30);
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaLabRoundReward").empty()) << "no claim while the talk shows";
  h_.Tap(Path("Elements/StepInBattle/Btn_Start"));
  s_.Frames(10);
  EXPECT_TRUE(Searches().empty());
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ThePointPanelShowsThePointsLeftRedWhenOverTheBudget) {
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    const auto entry = [](eREWARD_TYPE type, int32_t value, int32_t point) {
      CS_ArenaLabMode_PointCard_Data data;
      data.card_type = type;
      data.value = value;
      data.point = point;
      return data;
    };
    ack.season_data->mode_pointcard_data->data_list = {entry(eREWARD_TYPE::CardGrade, 4, 5), entry(eREWARD_TYPE::Gold, 9, 9),
                                                       entry(eREWARD_TYPE::CardGrade, 3, 3)};
  });
  UIPageArenaLabElementPointCard& panel = *page_->m_StepReady->m_PointCard;
  EXPECT_EQ(panel.GradePointRows(), 2u) << "one row per card grade";
  std::vector<UIPageArenaLabGradePoint*> rows;
  panel.m_PointTable->gameObject().GetComponentsInChildren(rows, true);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> texts;
  for (UIPageArenaLabGradePoint* row : rows) texts.push_back(row->m_Grade->text());
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected{
      "[" + UIColor::GetCardGradeColorText(4) + "]" + GlobalData::GetLocalizeText("COMMON_CardGrade_4") + "[-] : 5",
      "[" + UIColor::GetCardGradeColorText(3) + "]" + GlobalData::GetLocalizeText("COMMON_CardGrade_3") + "[-] : 3"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/PointCard/LeftPoint")),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_Desc_PointCard", UIColor::GetColorizePreSetString("4", UIColor::eCOLOR_PRE_SET::White)))
      << "10 of the budget, 6 used";
  EXPECT_EQ(UIPageArenaLabElementPointCard::LeftPointText(10, 12),
            GlobalData::GetLocalizeText(
                "PAGE_ArenaLab_Desc_PointCard",
                UIColor::GetColorizePreSetString(UIColor::GetColorizePreSetString("-2", UIColor::eCOLOR_PRE_SET::RedGra),
                                                 UIColor::eCOLOR_PRE_SET::White)));
}

}  // namespace

namespace {

// A season offering cards 101, 102 and 103 at level 5, the sword 10 (enchant 2) and the ruby 50; the
// first slot holds 101 with the sword, the second 102 bare.
class ArenaLabSlotTest : public ArenaLabTest {
 protected:
  void OpenWithOffer() {
    Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
      CS_CardEquipOfferData offer;
      offer.managed_list.emplace();
      auto& entries = offer.static_list.emplace();
      CS_CardEquipOfferStaticData& cards = entries.emplace_back();
      cards._type = eREWARD_TYPE::CardIDN;
      cards.level = 5;
      cards.values = {101, 102, 103};
      CS_CardEquipOfferStaticData& equipment = entries.emplace_back();
      equipment._type = eREWARD_TYPE::EquipmentIDN;
      equipment.enchant = 2;
      equipment.values = {10, 50};
      ack.season_data->card_equip_offer_data = offer;
      CS_ArenaLabPlayCardData sworded;
      sworded.card_idn = 101;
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
    });
  }
  void SetUp() override {
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2"/>)"
        R"(<Row IDN="20" ID="Helm" SocketType="Armor" Grade="3"/>)"
        R"(<Row IDN="50" ID="Ruby" SocketType="Jewel" Grade="2"/>)");
  }
  UIPageArenaLabCard* Slot(int position) const { return page_->m_StepReady->m_Deck->GetCard(position); }
  const CS_ArenaLabPlayCardData* PlayCard(int32_t idn) const {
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
  EXPECT_FALSE(first->EquipUI(eEQUIP_SOCKET_TYPE::Armor)->IsShow());
  EXPECT_FALSE(first->EquipUI(eEQUIP_SOCKET_TYPE::Accessary)->IsShow());
  UIPageArenaLabCard* empty = Slot(3);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->CardUI()->IsShow());
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot3/Weapon"));
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_CardNotSelectedAlarm"));
}

TEST_F(ArenaLabSlotTest, TheQuickEquipAnswerReplacesTheSocketAndPutsALoneSecondJewelFirst) {
  OpenWithOffer();
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot1/Weapon"));
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() != nullptr; }, "the quick equip popup"));
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup()->gameObject().name(), POPUP_EquipEquipmentFast::kPopupName);
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const EquipmentPairDataInfo* sword = arena.GetArenaLabOfferEquipPairData(10);
  const EquipmentPairDataInfo* ruby = arena.GetArenaLabOfferEquipPairData(50);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(ruby, nullptr);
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
  Slot(1)->OnEquipEquipmentFastClosed(0, {*ruby, AnyValue(), AnyValue()});
  EXPECT_EQ(PlayCard(102)->equipment_list->front().equipment_idn, 10) << "another button changes nothing";
}

TEST_F(ArenaLabSlotTest, AWornPieceOpensTheEquipmentViewOfThatSocket) {
  OpenWithOffer();
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot0/Weapon"));
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() != nullptr; }, "the equipment view"));
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup()->gameObject().name(), "POPUP_Equipment");
}

}  // namespace

namespace {

constexpr const char* kHistory = "**/POPUP_ArenaLabBattleHistory/Frame/";

// Battles `from` down to `to`: Wren (100027) against Ash (200001) with one card each, Ash winning
// the even ones, nobody the ones divisible by 5.
std::string Battles(int from, int to) {
  std::string list;
  for (int idx = from; idx >= to; --idx) {
    const int winner = idx % 5 == 0 ? 0 : (idx % 2 == 0 ? 200001 : 100027);
    if (!list.empty()) list += ",";
    list += R"({"history_idx": )" + std::to_string(idx) + R"(, "win_account_idx": )" + std::to_string(winner) +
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
        "battle_history_server_has_bgein_idx": 1, "battle_history_list": )" + Battles(20, 11) + R"(}}]}],
      "answer": [{"message": "G2C_ArenaLabBattleHistoryGetAck", "fields": {"get_new": false,
        "battle_history_server_has_bgein_idx": 1, "battle_history_list": []}}]})";

class ArenaLabHistoryTest : public ArenaLabTest {
 protected:
  void OpenHistory(bool in_battle = false) {
    LabRecords records;
    records.inBattle = in_battle;
    Open(Scenario(kNoMatch, kCancelled, "{}", kHistoryGame), records, [](G2C_ArenaLabDataGetAck& ack) {
      ack.season_data->enable_battle_history = true;
      ack.season_data->battle_history_auto_refresh_minutes = 10;
      ack.season_data->battle_history_refresh_seconds = 30;
      ack.season_data->system_ban_card_list = std::vector<int32_t>{103};
      // The round was entered before: its bans were announced then.
      SaveData::Instance().IsFirstEnterIntoArenaLabAtNewRound(4, 2);
      CS_CardEquipOfferData offer;
      offer.managed_list.emplace();
      CS_CardEquipOfferStaticData& cards = offer.static_list.emplace().emplace_back();
      cards._type = eREWARD_TYPE::CardIDN;
      cards.level = 5;
      cards.values = {101, 102, 103};
      ack.season_data->card_equip_offer_data = offer;
    });
    const char* step = in_battle ? "Elements/StepInBattle/Deck/Btn_BattleHistory" : "Elements/StepReady/Deck/Btn_BattleHistory";
    h_.Tap(Path(step));
    ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() != nullptr; }, "the history popup"));
    ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 1 && !PvpScene::InputLocked(); }, "the first answer"));
    s_.Frames(2);
  }
  std::vector<Json> Asks() const { return s_.Received("game", "C2G_ArenaLabBattleHistoryGet"); }
  std::string Row(int index, const std::string& rest) const {
    return std::string(kHistory) + "ListSingle/History_" + std::to_string(index) + "/" + rest;
  }
  // Drags the list up until its last battle has been set up, from where the second row first showed.
  void ScrollToTheEnd() {
    if (!dragFrom_) {
      engine::Vector2 at;
      ASSERT_TRUE(h_.ScreenPointOf(std::string(kHistory) + "ListSingle/History_1", at));
      dragFrom_ = at;
    }
    for (int i = 0; i < 8; ++i) h_.Drag(*dragFrom_, {dragFrom_->x, dragFrom_->y + 600}, 6);
    ASSERT_NE(h_.Find(Row(9, "Left/Nickname")), nullptr) << "the list was scrolled to its last battle";
  }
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
  ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 2 && !PvpScene::InputLocked(); }, "the older ask"));
  EXPECT_EQ(Asks()[1]["fields"]["get_new"], false);
  EXPECT_EQ(Asks()[1]["fields"]["begin_idx"], 11);
  s_.Frames(120);
  EXPECT_EQ(Asks().size(), 2u) << "the empty answer's redraw asks nothing";
  ScrollToTheEnd();
  s_.Frames(60);
  EXPECT_EQ(Asks().size(), 2u) << "no ask after an older answer that added nothing";
}

TEST_F(ArenaLabHistoryTest, RowsPutTheWinnerLeftAndACopyLeavesTheBannedCardsOut) {
  OpenHistory();
  // 19: Wren won; 18: Ash won; 20: nobody (both as they came, neither flagged).
  EXPECT_EQ(s_.Label(Row(1, "Left/Nickname")), "Wren");
  EXPECT_EQ(s_.Label(Row(2, "Left/Nickname")), "Ash");
  EXPECT_EQ(s_.Label(Row(2, "Right/Nickname")), "Wren");
  EXPECT_EQ(h_.Find(Row(2, "Left/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 1);
  EXPECT_EQ(h_.Find(Row(2, "Right/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 0);
  EXPECT_EQ(s_.Label(Row(0, "Left/Nickname")), "Wren");
  EXPECT_EQ(h_.Find(Row(0, "Left/Flag"))->GetComponent<UISpriteMulti>()->activeIndex(), 0) << "no winner, no flag";
  EXPECT_EQ(s_.Label(Row(1, "Right/Grid1/Card_1/HPText")), pvp_shell::Percent(0.5, 0));
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_2/Ban"))->GetComponent<UISprite>()->alpha(), 1.0f) << "103 is banned now";
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_1/Ban"))->GetComponent<UISprite>()->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(h_.Find(Row(1, "Right/Grid1/Card_3/HPBack"))->GetComponent<UISprite>()->alpha(), 0.0f) << "an empty cell";

  h_.Tap(Row(1, "Btn_CopyRight"));
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_NE(s_.shell.MessageText().find("POPUP_ArenaLabBattleHistory_CopyToMyDeckMessage"), std::string::npos);
  s_.shell.Answer(2, 1);
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() == nullptr; }, "the popup closed"));
  s_.Frames(2);
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  ASSERT_TRUE(cards != nullptr && *cards);
  ASSERT_EQ((*cards)->size(), 1u) << "Ash's 103 is banned now";
  EXPECT_EQ((*cards)->front().card_idn, 102);
  EXPECT_EQ(page_->m_StepReady->m_Deck->GetCard(0)->CardUI()->CardIDN(), 102) << "the page shows the copied deck";
  EXPECT_EQ(PlayerArenaData::Instance().ArenaLab_play_data()->mode_point, 0) << "recomputed (no grade points here)";
}

TEST_F(ArenaLabHistoryTest, RefreshAndReopeningWaitForTheirIntervalsAndARoundInBattleCannotCopy) {
  OpenHistory(true);
  EXPECT_FALSE(h_.Find(Row(1, "Btn_CopyLeft"))->GetComponent<UIButton>()->isEnabled()) << "copies only in the Ready step";
  h_.Tap(std::string(kHistory) + "Btn_Refresh");
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("POPUP_ArenaLabBattleHistory_RefreshTimeTooFast"));
  engine::Vector2 close;
  ASSERT_TRUE(h_.ScreenPointOf(std::string(kHistory) + "Btn_Close", close));
  h_.TapAt(close);  // the popup goes with the click
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() == nullptr; }, "the popup closed"));
  h_.Tap(Path("Elements/StepInBattle/Deck/Btn_BattleHistory"));
  ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabBattleHistory::Current() != nullptr; }, "the history again"));
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 1u) << "within the auto-refresh minutes the cache is shown";
  EXPECT_EQ(s_.Label(Row(0, "Left/Nickname")), "Wren");
}

}  // namespace

namespace {

TEST_F(ArenaLabSlotTest, AnEmptySlotTakesAPickedCardThroughThePickerAndTheDetail) {
  OpenWithOffer();
  h_.Tap(Path("Elements/StepReady/Deck/**/Group1/Slot2/Card"));
  ASSERT_TRUE(s_.Until([] { return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup()) != nullptr; }, "the card picker"));
  s_.Frames(5);
  UIDraggablePanel2* list = h_.Find("**/POPUP_QuickSelection/Frame/MiddleScroll")->GetComponent<UIDraggablePanel2>();
  ASSERT_NE(list, nullptr);
  engine::GameObject* row = nullptr;
  for (int k = 0; k < list->gameObject().childCount() && row == nullptr; ++k) {
    engine::GameObject& child = list->gameObject().GetChild(k);
    const UI_CardMiddle* card = child.GetComponentInChildren<UI_CardMiddle>(false);
    if (&child != list->TemplatePrefab.get() && child.activeSelf() && card != nullptr && card->CardIDN() == 103) row = &child;
  }
  ASSERT_NE(row, nullptr);
  engine::Vector2 at;
  std::string why;
  ASSERT_TRUE(UIPath::ScreenPointOf(*row, at, &why)) << why;
  h_.TapAt(at);
  ASSERT_TRUE(s_.Until([] { return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()) != nullptr; },
                       "the picked card's detail"));
}

}  // namespace

namespace {

std::string Daily(const std::string& begin, const std::string& end) {
  return GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready_Daily", begin, end);
}

// The opening-time tooltip: two windows a line, the whole day without a list.
TEST_F(ArenaLabTest, TheOpeningTimesTooltipPutsTwoWindowsOnALine) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  const std::string info = "PAGE_ArenaLab_HelpTooltip_Ready_DailyInformation";
  EXPECT_EQ(PAGE_ArenaLab::OpenTimeInformationText(), GlobalData::GetLocalizeText(info, "    - " + Daily("00:00:00", "23:59:59")));
  LabRecords records;
  ApplyRecords(records, [](G2C_ArenaLabDataGetAck& ack) {
    const KVL::DateTime day(2026, 12, 1, 0, 0, 0);
    std::vector<CS_ArenaLabOpenTimeData> windows;
    for (int hour : {8, 12, 20}) {
      CS_ArenaLabOpenTimeData window;
      window.begin_time = day.AddHours(hour);
      window.end_time = day.AddHours(hour + 2);
      windows.push_back(window);
    }
    ack.round_data->daily_open_time_list = windows;
  });
  EXPECT_EQ(PAGE_ArenaLab::OpenTimeInformationText(),
            GlobalData::GetLocalizeText(info, "    - " + Daily("08:00:00", "10:00:00") + " / " + Daily("12:00:00", "14:00:00") +
                                                  "\n    - " + Daily("20:00:00", "22:00:00")));
}

TEST_F(ArenaLabTest, TheHelpTooltipNamesTheRoundsBeforeTheEntryAndTheLimitsAfterIt) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  ASSERT_EQ(page_->CurrentStep(), Step::Ready);
  EXPECT_EQ(page_->HelpTooltipText(), GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready", 7, 3));
  h_.Tap(Path("Btn_Help"));
  LabRecords fresh;
  fresh.entered = false;
  const KVL::DateTime begin(2026, 12, 1, 0, 0, 0);
  ApplyRecords(fresh, [&](G2C_ArenaLabDataGetAck& ack) {
    ack.res_flags = ack.res_flags | eArenaLabDataResFlag::ResetRoundTimes;
    std::vector<CS_ArenaLabRoundDataTime> rounds(2);
    rounds[0].round_idx = 1;
    rounds[0].begin_time = begin;
    rounds[0].end_time = begin.AddDays(7);
    rounds[1].round_idx = 2;
    rounds[1].begin_time = begin.AddDays(7);
    rounds[1].end_time = begin.AddDays(14);
    ack.round_time_list = rounds;
  });
  page_->MoveToStep(Step::Enter, false);
  const std::string lines =
      GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_Round", 1, begin, begin.AddDays(7)) + "\n" +
      GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_Round", 2, begin.AddDays(7), begin.AddDays(14));
  EXPECT_EQ(page_->HelpTooltipText(), GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter", 2, 3, lines));
}

TEST_F(ArenaLabTest, APopupWithInteractionFetchesTheMissionsAgain) {
  Open(Scenario(kNoMatch, kCancelled, "{}",
                R"(, "C2G_QuestDataRefresh": {"answer": [{"message": "G2C_QuestDataRefreshAck"}]})"));
  page_->OnReActive("POPUP_CardDetail", false);
  s_.Frames(10);
  EXPECT_TRUE(s_.Received("game", "C2G_QuestDataRefresh").empty()) << "only after an interaction";
  page_->OnReActive("POPUP_CardDetail", true);
  ASSERT_TRUE(s_.Until([&] { return s_.Received("game", "C2G_QuestDataRefresh").size() == 1 && !PvpScene::InputLocked(); },
                       "the refresh answered"));
}

}  // namespace

namespace {

// The duplicate-card panel over one table: the most copies of one card and the penalty skill of
// that count, only with penalty_once and above one copy.
struct DupCase {
  const char* name;
  bool penalty_once;
  std::vector<int32_t> deck;  // card idns, all in group 1
  int32_t copies;
  bool penalty;  // the description is skill 1001's
};

void PrintTo(const DupCase& c, std::ostream* out) { *out << c.name; }

class ArenaLabDupTest : public ArenaLabTest, public ::testing::WithParamInterface<DupCase> {};

TEST_P(ArenaLabDupTest, ShowsTheMostCopiesAndTheirPenalty) {
  const DupCase& c = GetParam();
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [&](G2C_ArenaLabDataGetAck& ack) {
    ack.season_data->mode_pointcard_data.reset();
    CS_ArenaLabModeData_DupCard dup;
    dup.max_duplicate = 3;
    dup.penalty_once = c.penalty_once;
    for (int32_t count : {2, 3}) {
      CS_ArenaLabMode_DupCard_Data entry;
      entry.card_count = count;
      entry.penalty_skill_idn = count == 2 ? 1001 : 99999;  // 99999 names no skill
      dup.data_list.push_back(entry);
    }
    ack.season_data->mode_dupcard_data = dup;
    std::vector<CS_ArenaLabPlayCardData> cards;
    uint8_t position = 1;
    for (int32_t idn : c.deck) {
      CS_ArenaLabPlayCardData card;
      card.card_idn = idn;
      card.deck_group_idx = 1;
      card.deck_idx = position++;
      cards.push_back(card);
    }
    ack.play_data->card_list = cards.empty() ? std::nullopt : std::optional(cards);
  });
  const std::string info = GlobalData::GetLocalizeText(
      "PAGE_ArenaLab_Desc_DupCard", UIColor::GetColorizePreSetString(std::to_string(c.copies), UIColor::eCOLOR_PRE_SET::Green));
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/DupCard/Info")), info) << c.name;
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(1001);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/DupCard/Description")),
            c.penalty ? skill->GetDescription(true, nullptr) : GlobalData::GetLocalizeText("PAGE_ArenaLab_NoPanelty"))
      << c.name;
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_PointCard->m_Root->alpha(), 0.0f) << "not a point-card season";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArenaLabDupTest,
                         ::testing::Values(DupCase{"an_empty_deck", true, {}, 0, false},
                                           DupCase{"two_copies_with_their_penalty", true, {101, 102, 101}, 2, true},
                                           DupCase{"two_copies_without_penalty_once", false, {101, 101}, 2, false},
                                           DupCase{"a_count_whose_skill_is_unknown", true, {101, 101, 101}, 3, false},
                                           DupCase{"one_copy_each", true, {101, 102}, 1, false}),
                         [](const ::testing::TestParamInfo<DupCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaLabTest, TheRunPanelMarksEachDefeat) {
  LabRecords records;
  records.inBattle = true;
  Open(Scenario(kNoMatch, kCancelled, "{}"), records, [](G2C_ArenaLabDataGetAck& ack) { ack.play_round_data->defeat_count = 2; });
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  const auto& marks = page_->m_StepInBattle->m_InBattle->mDefeats;
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]->activeIndex(), 1);
  EXPECT_EQ(marks[1]->activeIndex(), 1);
  EXPECT_EQ(marks[2]->activeIndex(), 0);
}

}  // namespace

namespace {

// Season bans 101, round votes 102 and an unknown 999: announced once in the card picker under the
// voted title, each marked and refused; a later entry into the same round announces nothing.
TEST_F(ArenaLabTest, TheFirstEntryIntoARoundAnnouncesItsBansOnce) {
  const auto records = [](G2C_ArenaLabDataGetAck& ack) {
    ack.season_data->system_ban_card_list = std::vector<int32_t>{101};
    ack.round_data->voted_ban_card_list = std::vector<int32_t>{102, 999};
    CS_CardEquipOfferData offer;
    offer.managed_list.emplace();
    CS_CardEquipOfferStaticData& cards = offer.static_list.emplace().emplace_back();
    cards._type = eREWARD_TYPE::CardIDN;
    cards.level = 5;
    cards.values = {101, 102, 103};
    ack.season_data->card_equip_offer_data = offer;
  };
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, records);
  ASSERT_TRUE(s_.Until([] { return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup()) != nullptr; },
                       "the ban announcement"));
  s_.Frames(5);
  EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"), GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_AddedBanCardList"));
  UIDraggablePanel2* list = h_.Find("**/POPUP_QuickSelection/Frame/MiddleScroll")->GetComponent<UIDraggablePanel2>();
  std::vector<int> shown;
  engine::GameObject* first = nullptr;
  for (int k = 0; k < list->gameObject().childCount(); ++k) {
    engine::GameObject& child = list->gameObject().GetChild(k);
    if (&child == list->TemplatePrefab.get() || !child.activeSelf()) continue;
    if (const UI_CardMiddle* card = child.GetComponentInChildren<UI_CardMiddle>(false)) {
      shown.push_back(card->CardIDN());
      if (first == nullptr) first = &child;
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{101, 102})) << "the unknown card is skipped";
  ASSERT_NE(first, nullptr);
  engine::Vector2 at;
  ASSERT_TRUE(UIPath::ScreenPointOf(*first, at));
  h_.TapAt(at);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm"));
  EXPECT_EQ(SaveData::Instance().mArenaLabLastShowedBanCardList(), (std::vector<int32_t>{101, 102, 999}));

  PopupManager::Instance()->CurrentPopup()->Close();
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, "the announcement closed"));
  ASSERT_TRUE(s_.Load(PAGE_ArenaLab::kPageName));
  s_.Frames(10);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr) << "the same round announces nothing again";
}

}  // namespace

namespace {

constexpr const char* kNote = "**/POPUP_ArenaLabPlayNote/Frame/";

std::string NoteCards(int from, int to) {
  std::string list;
  for (int row = from; row <= to; ++row) {
    if (!list.empty()) list += ",";
    list += R"({"rank": )" + std::to_string(row) + R"(, "row_num": )" + std::to_string(row) +
            R"(, "card_idn": 101, "enter_count": )" + std::to_string(100 - row) + "}";
  }
  return "[" + list + "]";
}

// The first page of entered cards (rows 1..10, more to come), the second (11..12, the last), and
// a win-deck page of one deck.
const std::string kPlayNoteGame = R"(,
    "C2G_ArenaLabPlayNoteDataGet": {"cases": [
      {"when": {"category_type": "EnterCard", "last_row_num": 0}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": "$request.round_idx", "category_type": "EnterCard", "is_update_end": false,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-11-01T00:00:00", "end_time": "2027-02-01T00:00:00", "max_round": 4},
        "enter_card_list": )" + NoteCards(1, 10) + R"(}}]},
      {"when": {"category_type": "EnterCard", "last_row_num": 10}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "enter_card_list": )" + NoteCards(11, 12) + R"(}}]},
      {"when": {"category_type": "WinDeck"}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": "$request.round_idx", "category_type": "WinDeck", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "win_deck_list": [{"rank": 1, "row_num": 1, "creator_nickname": "Ash", "count": 9, "deck_1": [101, 102, 103]}]}}]}],
      "answer": []})";

class ArenaLabPlayNoteTest : public ArenaLabTest {
 protected:
  void OpenNote() {
    Open(Scenario(kNoMatch, kCancelled, "{}", kPlayNoteGame), {},
         [](G2C_ArenaLabDataGetAck& ack) { ack.season_data->max_show_season = 3; });
    h_.Tap(Path("Elements/StepReady/Deck/Btn_PlayNote"));
    ASSERT_TRUE(s_.Until([] { return POPUP_ArenaLabPlayNote::Current() != nullptr; }, "the play note"));
    ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 1 && !PvpScene::InputLocked(); }, "the first page"));
    s_.Frames(40);  // the bars' growth ends
  }
  std::vector<Json> Asks() const { return s_.Received("game", "C2G_ArenaLabPlayNoteDataGet"); }
  void ScrollToTheEnd(const char* body, int last) {
    if (!dragFrom_) {
      engine::Vector2 at;
      ASSERT_TRUE(h_.ScreenPointOf(std::string(kNote) + body + "/Row_1", at));
      dragFrom_ = at;
    }
    for (int i = 0; i < 10; ++i) h_.Drag(*dragFrom_, {dragFrom_->x, dragFrom_->y + 600}, 6);
    ASSERT_NE(h_.Find(std::string(kNote) + body + "/Row_" + std::to_string(last)), nullptr) << "scrolled to the last row";
  }
  std::optional<engine::Vector2> dragFrom_;
};

TEST_F(ArenaLabPlayNoteTest, RowsComePageByPageOncePerScrollUntilTheServerMarksTheEnd) {
  OpenNote();
  ASSERT_EQ(Asks().size(), 1u);
  EXPECT_EQ(Asks()[0]["fields"]["get_season_info"], true);
  EXPECT_EQ(Asks()[0]["fields"]["season_idx"], 4);
  EXPECT_EQ(Asks()[0]["fields"]["round_idx"], 0);
  EXPECT_EQ(Asks()[0]["fields"]["category_type"], "EnterCard");
  POPUP_ArenaLabPlayNote* note = POPUP_ArenaLabPlayNote::Current();
  EXPECT_EQ(note->m_Season->First(), 2) << "three seasons up to the current";
  EXPECT_EQ(note->m_Season->Last(), 4);
  EXPECT_EQ(note->m_Round->MaxRound(), 4) << "the season's rounds from its info";
  EXPECT_EQ(s_.Label(std::string(kNote) + "Body_EnterCard/Row_0/Count"), GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_Count", 99));
  EXPECT_EQ(h_.Find(std::string(kNote) + "Body_EnterCard/Row_0/BarKind")->GetComponent<UISpriteMulti>()->activeIndex(), 1)
      << "the leading card";
  EXPECT_EQ(h_.Find(std::string(kNote) + "Body_EnterCard/Row_0/RankIcon")->GetComponent<UISpriteMulti>()->activeIndex(), 0);
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 1u) << "showing a page asks for nothing";

  ScrollToTheEnd("Body_EnterCard", 9);
  ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 2 && !PvpScene::InputLocked(); }, "the second page"));
  EXPECT_EQ(Asks()[1]["fields"]["last_row_num"], 10);
  EXPECT_EQ(Asks()[1]["fields"]["get_season_info"], false);
  s_.Frames(30);
  ScrollToTheEnd("Body_EnterCard", 11);
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 2u) << "the server marked the last page: nothing more is asked";

  // A round, then another tab: the tab shows the whole season again.
  h_.Tap(std::string(kNote) + "Rounds/Grid/Round_2");
  ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 3 && !PvpScene::InputLocked(); }, "round 2"));
  EXPECT_EQ(Asks()[2]["fields"]["round_idx"], 2);
  EXPECT_EQ(note->CurrentRoundIDX(), 2);
  h_.Tap(std::string(kNote) + "Tabs/Tab_WinDeck");
  ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 4 && !PvpScene::InputLocked(); }, "the win decks"));
  EXPECT_EQ(Asks()[3]["fields"]["category_type"], "WinDeck");
  EXPECT_EQ(Asks()[3]["fields"]["round_idx"], 0);
  EXPECT_EQ(note->CurrentRoundIDX(), 0);
  EXPECT_EQ(s_.Label(std::string(kNote) + "Body_WinDeck/Row_0/Nickname"), "Ash");
  EXPECT_FLOAT_EQ(h_.Find(std::string(kNote) + "Body_WinDeck/Row_0/OneDeck")->GetComponent<UIWidget>()->alpha(), 1.0f);
}

}  // namespace

namespace {

const std::string kTabsGame = R"(,
    "C2G_ArenaLabGetUserRanking": {"answer": [{"message": "G2C_ArenaLabGetUserRankingAck", "fields": {
      "my_data": {"guild_name": "", "guild_emblem": "", "ranking": 12, "win_count": 3},
      "page_data": {"current_page": "$request.request_page", "user_list": [
        {"row_idx": 1, "ranking": 1, "user_nickname": "Ash", "guild_name": "Embers", "guild_emblem": "", "win_count": 7},
        {"row_idx": 2, "ranking": 2, "user_nickname": "Rook", "guild_name": "", "guild_emblem": "", "win_count": 6}]}}}]},
    "C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {"server_time": "$server_time", "mission_list": [
      {"mission_base_type": "ArenaLab", "mission_idn": 801, "mission_value": 5, "cycle_type": "ArenaLabRound",
       "progress_value": 2, "is_completed": false, "is_taked": false, "reward_info": {"reward_type": "Gold", "reward_count": 100}},
      {"mission_base_type": "ArenaLab", "mission_idn": 802, "mission_value": 1, "cycle_type": "ArenaLabDaily",
       "progress_value": 1, "is_completed": true, "is_taked": true, "reward_info": {"reward_type": "Gold", "reward_count": 50}}]}}]})";

TEST_F(ArenaLabTest, TheRankingTabPagesWithinItsLimitsAndRefusesQuickRequests) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame), {}, [](G2C_ArenaLabDataGetAck& ack) { ack.season_data->total_ranking_page = 3; });
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Ranking"));
  const auto asks = [&] { return s_.Received("game", "C2G_ArenaLabGetUserRanking"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); }, "the first ranking page"));
  EXPECT_EQ(asks()[0]["fields"]["request_page"], 1);
  EXPECT_EQ(page_->CurrentScroll(), static_cast<UIPageArenaLabTabBodyScroll*>(page_->m_ScrollRanking2.get())) << "the small ranking body is shown";
  EXPECT_FALSE(page_->m_ScrollRanking2->IsBig());
  EXPECT_EQ(page_->m_ScrollRanking2->m_Information->transform().localPosition(),
            page_->m_ScrollRanking2->m_InformationPosition.small);
  s_.Frames(2);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/**/Ranking_0/Nickname")), "Ash");
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/**/Ranking_1/GuildName")), "");
  EXPECT_EQ(h_.Find(Path("TabBodies/Ranking/**/Ranking_0/Background"))->GetComponent<UISpriteMulti>()->activeIndex(), 1);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/MyRanking/WinCount")), "3") << "the player's own row";
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/Information/Page")), "1/3");
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Prev"));
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Next"));
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("Common_RefreshTimeTooFast")) << "within 3 s of the last request";
  s_.Frames(10);
  EXPECT_EQ(asks().size(), 1u) << "page 0 does not exist; page 2 waits for the interval";
  s_.Frames(200);  // past the interval
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Next"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); }, "page 2"));
  EXPECT_EQ(asks()[1]["fields"]["request_page"], 2);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/Information/Page")), "2/3");
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Ranking"));
  EXPECT_EQ(page_->CurrentScroll(), nullptr) << "a second touch closes the body";
}

TEST_F(ArenaLabTest, TheMissionTabShowsTheLabsMissionsAndDimsATakenOne) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame));
  ASSERT_TRUE(s_.Until([&] { return s_.Received("game", "C2G_MissionGet").size() == 1 && !PvpScene::InputLocked(); },
                       "the missions fetched as the page begins"));
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Mission"));
  s_.Frames(3);
  EXPECT_EQ(s_.Received("game", "C2G_MissionGet").size(), 1u) << "held missions are shown without a request";
  ASSERT_EQ(page_->m_ScrollMission->ShownCount(), 2u);
  EXPECT_TRUE(page_->m_ScrollMission->CheckMission);
  EXPECT_EQ(s_.Label(Path("TabBodies/Mission/**/Mission_0/ProgressText")), "2 / 5");
  EXPECT_EQ(h_.Find(Path("TabBodies/Mission/**/Mission_0/Tag"))->GetComponent<UISpriteMulti>()->activeIndex(), 1) << "a round mission";
  EXPECT_FLOAT_EQ(h_.Find(Path("TabBodies/Mission/**/Mission_1/Block"))->GetComponent<UISprite>()->alpha(), 0.7f) << "taken";
  EXPECT_EQ(h_.Find(Path("TabBodies/Mission/**/Mission_1/Btn_Take"))->GetComponent<UISpriteMulti>()->activeIndex(), 1);
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, TheSeasonPictureOpensATabBodyLargeOverItself) {
  LabRecords records;
  records.entered = false;
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame), records);
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  UIPageArenaLabElementBigPicture* picture = page_->m_StepEnter->m_BigPcitrue.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->m_RankingDisable->alpha(), 0.0f) << "the season runs";
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Ranking"));
  ASSERT_TRUE(s_.Until([&] { return s_.Received("game", "C2G_ArenaLabGetUserRanking").size() == 1 && !PvpScene::InputLocked(); },
                       "the ranking"));
  EXPECT_EQ(page_->CurrentScroll(), static_cast<UIPageArenaLabTabBodyScroll*>(page_->m_ScrollRanking2.get()));
  EXPECT_TRUE(page_->m_ScrollRanking2->IsBig());
  EXPECT_EQ(page_->m_ScrollRanking2->m_MyRanking->transform().localPosition(), page_->m_ScrollRanking2->m_MyRankingPosition.big);
  EXPECT_FLOAT_EQ(picture->m_BlockPicture->alpha(), 1.0f) << "the picture is covered while a tab is open";
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Ranking"));
  EXPECT_EQ(page_->CurrentScroll(), nullptr);
  EXPECT_FLOAT_EQ(picture->m_BlockPicture->alpha(), 0.0f);
}

}  // namespace

namespace {

// Round rewards for 1 to 7 wins and 9 wins (out of order), then the season's rank tiers.
std::string RoundRewardItems() {
  std::string items;
  for (int wins : {3, 1, 9, 2, 7, 5, 4, 6}) {
    if (!items.empty()) items += ", ";
    items += R"({"rank_type": "Ranker", "rank_value": )" + std::to_string(wins) +
             R"(, "reward_data_list": [{"reward_type": "Gold", "reward_count": )" + std::to_string(100 * wins) + "}]}";
  }
  return items;
}

const std::string kRewardGame = R"(,
    "C2G_RankRewardGet": {"cases": [
      {"nth": 1, "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab",
        "rank_reward_idn": 51, "reward_data": {"kind_type": "ArenaLab", "rank_reward_idn": 51, "item_list": [)" +
                                RoundRewardItems() + R"(]}}}]},
      {"nth": 2, "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab",
        "rank_reward_idn": 52, "reward_data": {"kind_type": "ArenaLab", "rank_reward_idn": 52, "item_list": [
          {"rank_type": "Percentage", "rank_value": 10, "reward_data_list": [{"reward_type": "Gold", "reward_count": 10}]},
          {"rank_type": "Ranker", "rank_value": 3, "reward_data_list": [{"reward_type": "Gold", "reward_count": 300}]},
          {"rank_type": "Ranker", "rank_value": 1, "reward_data_list": [{"reward_type": "Gold", "reward_count": 900}]}]}}}]}],
      "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab", "rank_reward_idn": 99}}]})";

TEST_F(ArenaLabTest, TheSmallRoundRewardsScrollToAndHighlightTheWinsReachedAndEachKindIsFetchedOnce) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kRewardGame), {},
       [](G2C_ArenaLabDataGetAck& ack) { ack.play_round_data->win_count = 7; });
  const auto asks = [&] { return s_.Received("game", "C2G_RankRewardGet"); };
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Reward"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); }, "the round rewards"));
  UIPageArenaLabTabBodyScrollReward* reward = page_->m_ScrollReward.get();
  ASSERT_EQ(page_->CurrentScroll(), static_cast<UIPageArenaLabTabBodyScroll*>(reward));
  EXPECT_EQ(asks()[0]["fields"]["get_type"], "ArenaLab");
  EXPECT_EQ(asks()[0]["fields"]["req_idn_list"], Json::parse("[4, 2]")) << "the play record's season and round";
  EXPECT_EQ(reward->RewardType(), UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::RoundReward);
  EXPECT_EQ(reward->m_ScrollBar->foregroundWidget->height(), 350) << "the small layout's list height";
  s_.Frames(2);
  ASSERT_EQ(reward->Shown().size(), 8u);
  EXPECT_EQ(reward->Shown()[0].rank_value, 9) << "most wins first";
  EXPECT_EQ(reward->Shown()[7].rank_value, 1);
  EXPECT_TRUE(reward->Focus()) << "the small layout follows the run";
  EXPECT_EQ(reward->FocusTarget(), 7);
  EXPECT_EQ(reward->m_List->HeadIDX(), 1) << "the 7-win row at the head";
  EXPECT_EQ(s_.Label(Path("TabBodies/Reward/**/Reward_1/RankText")), pvp_shell::Text("PAGE_ArenaLab_WinCount", 7));
  EXPECT_TRUE(h_.Find(Path("TabBodies/Reward/**/Reward_1/Highlight"))->activeSelf());
  EXPECT_FALSE(h_.Find(Path("TabBodies/Reward/**/Reward_2/Highlight"))->activeSelf());
  EXPECT_EQ(s_.Label(Path("TabBodies/Message")), "");
  h_.Tap(Path("TabBodies/Reward/Tabs/Tab_Season"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); }, "the season rewards"));
  EXPECT_EQ(asks()[1]["fields"]["req_idn_list"], Json::parse("[4]"));
  EXPECT_FALSE(reward->Focus());
  s_.Frames(2);
  ASSERT_EQ(reward->Shown().size(), 3u);
  EXPECT_EQ(reward->Shown()[0].rank_value, 1) << "ranks before percentages, each by value";
  EXPECT_EQ(reward->Shown()[2].rank_type, eRankRewardRankType::Percentage);
  EXPECT_FALSE(h_.Find(Path("TabBodies/Reward/**/Reward_0/Highlight"))->activeSelf());
  h_.Tap(Path("TabBodies/Reward/Tabs/Tab_Round"));
  s_.Frames(3);
  EXPECT_EQ(asks().size(), 2u) << "held rewards are shown without a request";
  EXPECT_EQ(reward->Shown().size(), 8u);
  EXPECT_EQ(asks()[1]["fields"]["cached_rank_reward_idns"].size(), 1u) << "the round table was cached";
}

TEST_F(ArenaLabTest, AfterTheSeasonsEndTheRewardBodyOpensOnTheSeasonTabAndAnUnknownTableShowsNoData) {
  LabRecords records;
  records.entered = false;
  Open(Scenario(kNoMatch, kCancelled, "{}",
                R"(, "C2G_RankRewardGet": {"answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false,
                   "get_type": "ArenaLab", "rank_reward_idn": 99}}]})"),
       records, [](G2C_ArenaLabDataGetAck& ack) {
         ack.season_data->finish_time = TolvTime::REAL_TIME().AddHours(-1);
         ack.season_data->next_season_start_time = TolvTime::REAL_TIME().AddDays(3);
       });
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Reward"));
  const auto asks = [&] { return s_.Received("game", "C2G_RankRewardGet"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); }, "the season rewards"));
  UIPageArenaLabTabBodyScrollReward* reward = page_->m_ScrollReward.get();
  EXPECT_TRUE(reward->IsBig());
  EXPECT_EQ(reward->m_ScrollBar->foregroundWidget->height(), 444) << "the large layout's list height";
  EXPECT_EQ(reward->RewardType(), UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::SeasonReward);
  EXPECT_EQ(asks()[0]["fields"]["req_idn_list"], Json::parse("[4]"));
  EXPECT_FLOAT_EQ(reward->m_RoundRewardDisable->alpha(), 1.0f);
  EXPECT_EQ(s_.Label(Path("TabBodies/Message")), GlobalData::GetLocalizeText("PAGE_ArenaLab_NoData"));
  EXPECT_FALSE(h_.TryTap(Path("TabBodies/Reward/Tabs/Tab_Round")));
  s_.Frames(3);
  EXPECT_EQ(reward->RewardType(), UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::SeasonReward)
      << "the round tab cannot be chosen";
  EXPECT_EQ(asks().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ATapOnALinkInTheThemeTextOpensItsTooltip) {
  LabRecords records;
  records.entered = false;
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), records,
      [](G2C_ArenaLabDataGetAck& ack) { ack.season_data->theme_skill_list = std::vector<int32_t>{1001}; },
      [] {
        TooltipManager::Instance()->Init();  // as the game's start does
        const SkillInfo* theme = SkillInfoManager::Instance().GetInfoByIntKey(1001);
        ASSERT_NE(theme, nullptr);
        card_testing::AddTexts({{theme->DescriptionKey, "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
                                {"TBL_Skill_TagDesc_Stun", "Cannot act"},
                                {"COLORCODE_SkillDescColor", "{0}"},
                                {"PAGE_ArenaLab_EnterThemeDescriptionPrefix", "Theme: {0}. {1}"}});
        theme->ResetDescription();
      });
  UILabel& text = *page_->m_StepEnter->m_EnterInformation->m_DescriptionText;
  ASSERT_NE(text.text().find("[url=skilltag@Stun]"), std::string::npos) << text.text();
  ASSERT_TRUE(card_testing::TapLink(h_, text));
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
}

}  // namespace

namespace {

// Season 4: a two-deck point-card season with a theme; season 3: a duplicate-card season whose
// offer holds cards of grades 3, 2, 4 and 3, and whose theme skill is unknown.
const std::string kRuleGame = R"(,
    "C2G_ArenaLabPlayNoteDataGet": {"cases": [
      {"when": {"season_idx": 4}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-11-01T00:00:00", "end_time": "2027-02-01T00:00:00", "max_round": 2,
          "theme_skill_list": [1001],
          "point_card": {"max_point": 10, "deck_type": "Dual", "data_list": [
            {"card_type": "CardGrade", "value": 4, "point": 5}, {"card_type": "CardGrade", "value": 3, "point": 3}]}},
        "enter_card_list": []}}]},
      {"when": {"season_idx": 3}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 3, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-08-01T00:00:00", "end_time": "2026-11-01T00:00:00", "max_round": 3,
          "theme_skill_list": [999999],
          "offer_card": {"static_list": [{"_type": "CardIDN", "level": 5, "enchant": 0, "enchantplus": 0,
                                          "values": [101, 104, 210, 102]}], "managed_list": []}},
        "enter_card_list": []}}]}],
      "answer": []})";

std::string Grade(int grade) {
  return "[" + UIColor::GetCardGradeColorText(grade) + "]" + GlobalData::GetLocalizeText("COMMON_CardGrade_" + std::to_string(grade)) +
         "[-]";
}

std::string Titled(const std::string& title, const std::string& detail) {
  return "[E1CF87FF]" + title + "[-]\n - " + detail;
}

TEST_F(ArenaLabTest, ThePlayNotesRuleIconsFollowTheSeasonAndTellTheirRules) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kRuleGame));
  TooltipManager::Instance()->Init();
  h_.Tap(Path("Elements/StepReady/Deck/Btn_PlayNote"));
  const auto asks = [&] { return s_.Received("game", "C2G_ArenaLabPlayNoteDataGet"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); }, "season 4"));
  s_.Frames(3);
  const std::string rules = std::string(kNote) + "Rules/";
  const auto shown = [&](const char* icon) { return h_.Find(rules + icon)->activeSelf(); };
  const auto tooltip = [&](const char* icon) -> std::string {
    TooltipManager::Instance()->Close();
    s_.Frames(2);
    h_.Tap(rules + icon);
    s_.Frames(2);
    auto* text = dynamic_cast<TooltipDynamicTextProperty*>(TooltipManager::Instance()->FirstLayer()->CurrentProperty());
    return text != nullptr && !text->mTexts.empty() ? text->mTexts.front() : "";
  };
  EXPECT_FALSE(shown("1_SingleDeck"));
  EXPECT_TRUE(shown("2_DualDeck"));
  EXPECT_FALSE(shown("3_DupCard"));
  EXPECT_TRUE(shown("4_PointCard"));
  EXPECT_TRUE(shown("5_Theme"));
  EXPECT_EQ(tooltip("2_DualDeck"), "[E1CF87FF]" + GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_HelpTooltipDualDeck") + "[-]");
  EXPECT_EQ(tooltip("4_PointCard"),
            Titled(GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_PointCard"),
                   GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_OfferPoint", 10, Grade(4) + ":5," + Grade(3) + ":3")));
  const SkillInfo* theme = SkillInfoManager::Instance().GetInfoByIntKey(1001);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(tooltip("5_Theme"), Titled(GlobalData::GetLocalizeText(theme->NameKey), theme->GetDescription(true, nullptr)));

  TooltipManager::Instance()->Close();
  s_.Frames(2);
  h_.Tap(std::string(kNote) + "Season/Header");
  h_.Tap(std::string(kNote) + "Season/List/Grid/Season_3");
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); }, "season 3"));
  s_.Frames(3);
  EXPECT_TRUE(shown("1_SingleDeck"));
  EXPECT_FALSE(shown("2_DualDeck"));
  EXPECT_TRUE(shown("3_DupCard"));
  EXPECT_FALSE(shown("4_PointCard"));
  EXPECT_FALSE(shown("5_Theme")) << "an unknown theme skill";
  EXPECT_EQ(tooltip("3_DupCard"), Titled(GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_DupCard"),
                                         GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_OfferCard",
                                                                     Grade(4) + "," + Grade(3) + "," + Grade(2))))
      << "each offered grade once, highest first";
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ADualDeckSwipesBetweenItsGroupsWhichTheTabsAndTheChangeButtonTurnToo) {
  LabRecords records;
  records.dual = true;
  records.groups = {1, 1, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  UIPageArenaLabElementDeck& deck = *page_->m_StepReady->m_Deck;
  ASSERT_EQ(deck.CurrentDeckScroll(), deck.m_DeckScrollSmall.get()) << "two decks use the small list";
  EXPECT_FALSE(deck.m_DeckScrollLarge->gameObject().activeSelf());
  EXPECT_TRUE(deck.m_TabButtonRoot->activeSelf());
  ASSERT_NE(deck.GetCard(0, 1), nullptr);
  ASSERT_NE(deck.GetCard(2, 2), nullptr);
  EXPECT_EQ(deck.GetCard(0, 1)->CardUI()->CardIDN(), 101);
  EXPECT_EQ(deck.GetCard(2, 2)->CardUI()->CardIDN(), 103) << "the third slot of the second row";
  EXPECT_TRUE(deck.m_DeckGroupButton_1->IsSelected());

  h_.Tap(Path("Elements/StepReady/Deck/GroupTabs/Tab_Group2"));
  EXPECT_EQ(page_->CurrentDeckGroupIDX(), 2);
  ASSERT_TRUE(s_.Until([&] { return deck.CurrentDeckScroll()->HeadIDX() == 1; }, "the second row centred"));
  h_.Tap(Path("Elements/StepReady/Deck/Btn_DeckChange"));
  EXPECT_EQ(page_->CurrentDeckGroupIDX(), 1) << "after the last group, the first";
  EXPECT_TRUE(deck.m_DeckGroupButton_1->IsSelected()) << "the tab follows without calling back";
  ASSERT_TRUE(s_.Until([&] { return deck.CurrentDeckScroll()->HeadIDX() == 0; }, "the first row centred"));
  s_.Frames(30);
  // Between the cards and their sockets lies the row's own ground.
  engine::Vector2 card;
  engine::Vector2 socket;
  ASSERT_TRUE(h_.ScreenPointOf(Path("Elements/StepReady/Deck/**/Group1/Slot2/Card"), card));
  ASSERT_TRUE(h_.ScreenPointOf(Path("Elements/StepReady/Deck/**/Group1/Slot2/Armor"), socket));
  const engine::Vector2 ground = socket + (card - socket) * 0.3f;
  h_.Drag(ground, ground + engine::Vector2(-200.0f, 0.0f), 6);
  ASSERT_TRUE(s_.Until([&] { return page_->CurrentDeckGroupIDX() == 2; }, "the swipe to the second group"));
  EXPECT_TRUE(deck.m_DeckGroupButton_2->IsSelected());
}

TEST_F(ArenaLabTest, ASingleDeckShowsOneLargeRowOverTheBackgroundDecodedFromItsAsset) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  UIPageArenaLabElementDeck& deck = *page_->m_StepReady->m_Deck;
  EXPECT_EQ(deck.CurrentDeckScroll(), deck.m_DeckScrollLarge.get());
  EXPECT_FALSE(deck.m_DeckScrollSmall->gameObject().activeSelf());
  EXPECT_FALSE(deck.m_TabButtonRoot->activeSelf());
  EXPECT_FALSE(deck.m_DeckChangeBtn->activeSelf());
  EXPECT_EQ(deck.GetCard(0, 2), nullptr) << "no second row";
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  engine::TextAsset asset("ArenaLabDeckBackground", std::string(png.begin(), png.end()));
  deck.UnInit();
  deck.m_AssetBackGround = &asset;
  deck.Init(*page_, true, false);
  s_.Frames(2);
  const engine::Texture* left = deck.m_BackGroundLeft->gameObject().GetComponent<UITexture>()->mainTexture();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->width(), 4);
  EXPECT_EQ(deck.m_BackGroundRight->gameObject().GetComponent<UITexture>()->mainTexture(), left) << "one picture for both halves";
  EXPECT_EQ(deck.GetCard(0)->CardUI()->CardIDN(), 101) << "the row is set up again";
  deck.UnInit();
  deck.m_AssetBackGround = nullptr;
  deck.Init(*page_, true, false);
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ATapOnALinkInTheDuplicatePenaltyOpensItsTooltip) {
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), {},
      [](G2C_ArenaLabDataGetAck& ack) {
        ack.season_data->mode_pointcard_data.reset();
        CS_ArenaLabModeData_DupCard dup;
        dup.max_duplicate = 3;
        dup.penalty_once = true;
        CS_ArenaLabMode_DupCard_Data entry;
        entry.card_count = 2;
        entry.penalty_skill_idn = 1001;
        dup.data_list.push_back(entry);
        ack.season_data->mode_dupcard_data = dup;
        std::vector<CS_ArenaLabPlayCardData> cards(2);
        for (uint8_t i = 0; i < 2; ++i) {
          cards[i].card_idn = 101;
          cards[i].deck_group_idx = 1;
          cards[i].deck_idx = i + 1;
        }
        ack.play_data->card_list = cards;
      },
      [] {
        TooltipManager::Instance()->Init();
        const SkillInfo* penalty = SkillInfoManager::Instance().GetInfoByIntKey(1001);
        ASSERT_NE(penalty, nullptr);
        card_testing::AddTexts({{penalty->DescriptionKey, "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
                                {"TBL_Skill_TagDesc_Stun", "Cannot act"},
                                {"COLORCODE_SkillDescColor", "{0}"}});
        penalty->ResetDescription();
      });
  UILabel& text = *page_->m_StepReady->m_DupCard->m_DupCardDescription;
  ASSERT_NE(text.text().find("[url=skilltag@Stun]"), std::string::npos) << text.text();
  ASSERT_TRUE(card_testing::TapLink(h_, text));
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
}

}  // namespace

namespace {

// With daily windows the countdowns are the opening window's, then the round's; the buttons walk
// them round from either end.
TEST_F(ArenaLabTest, ThePreviousAndNextButtonsWalkTheCountdownsRound) {
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    CS_ArenaLabOpenTimeData window;
    window.begin_time = TolvTime::REAL_TIME().AddHours(2);
    window.end_time = TolvTime::REAL_TIME().AddHours(3);
    ack.round_data->daily_open_time_list = std::vector<CS_ArenaLabOpenTimeData>{window};
  });
  using Type = PAGE_ArenaLab::eTimeCheckType;
  UIPageArenaLabStep& step = *page_->CurrentProcessStep();
  ASSERT_EQ(step.ShowTimeInfoList(), (std::vector<Type>{Type::RoundOpen, Type::Round}));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::RoundOpen);
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Next"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::Round);
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Next"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::RoundOpen) << "after the last, the first";
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Prev"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::Round) << "before the first, the last";
}

}  // namespace
