// The training centre against the sandbox's answers: the page opened through the model's fetch,
// the day's free and paid entries in the button and on a tap, the start's answers, the refresh's
// throttle, the season's countdown and ranking texts, the training decks and the tutorial steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/modes/Dialogue_TrainingCenter.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_TrainingCenter.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/modes/UIPageTrainingCenterElementDeck.h"
#include "screens/modes/UITrainingCenterDeck.h"

namespace {

using modes_testing::Account;
using modes_testing::ModesScene;

constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_TrainingCenter";
// Joins a path inside the page to the page's own with one slash, so At("Btn_Start") gives
// UIRoot/GameMain/PageRoot/PAGE_TrainingCenter/Btn_Start.
std::string At(const std::string& rest) {
  return std::string(kPage) + "/" + rest;
}

// Loads short texts so the tests can compare whole labels. A text without a placeholder, such as
// the ranking percent, shows no number, and a key left out here comes back as the key itself.
void LoadTexts() {
  LoadStringTable({{"PAGE_TrainingCenter_Boss_EnterText", "Challenge"},
                   {"PAGE_TrainingCenter_Boss_EnterNotText", "Closed"},
                   {"PAGE_TrainingCenter_Boss_EnterTextFree", "Free x{0}"},
                   {"PAGE_TrainingCenter_NotEnoughEnterAlarm", "No entry left today"},
                   {"PAGE_TrainingCenter_RefreshTimeTooFast", "Too fast"},
                   {"PAGE_TrainingCenter_DeckCountLess", "Needs {0} cards"},
                   {"PAGE_TrainingCenter_CurrentRankingValue", "#{0}"},
                   {"PAGE_TrainingCenter_CurrentRankingPercent", " top"},
                   {"PAGE_TrainingCenter_RemainEndTimeFinish", "Season over"},
                   {"PAGE_TrainingCenter_RemainEndTimeFinishNextTime", "Next season soon"},
                   {"Battle_Error_BattleData", "Cannot start"},
                   {"COMMON_Ranking_UserName", "Lv.{0} {1}"},
                   {"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
}

// The season and ranking the info answer carries: `free` free entries a day, then Gold 100 for
// the first two paid entries of the day; the season ends in `end_hours`. Built once the scene's
// clock runs, since the times are relative to it.
std::function<Json()> Season(int free, double end_hours, std::optional<double> next_hours,
                             int64_t ranking, int64_t rankers) {
  // Captures the arguments by value, since the returned function runs later, inside Open, when
  // Season's own parameters are gone.
  return [=]() -> Json {
    const auto at = [](double hours) {
      return MessageJson::DateTimeText(TolvTime::REAL_TIME().AddHours(hours));
    };
    // With no next season the next start is the minimum date rather than a missing field. Begin at
    // -48 and end at 24 make a season of 72 hours with 48 of them gone, which the progress bar
    // test relies on.
    Json season = {
        {"season_idx", 3},
        {"begin_time", at(-48)},
        {"end_time", at(end_hours)},
        {"next_begin_time", next_hours ? Json(at(*next_hours)) : Json("0001-01-01T00:00:00Z")},
        {"rank_reward_idn", 11},
        {"boss_data",
         {{"idn", 1},
          {"boss_bgi_image", "golem"},
          {"boss_card_idn", 250},
          {"buff_skill_idns", Json::array()}}},
        {"enter_data",
         {{"daily_free_count", free},
          {"require_items",
           {{{"reward_type", "Gold"},
             {"reward_value", 0},
             {"reward_count", 100},
             {"order_idx", 1},
             {"max_play_count", 2}}}}}}};
    Json own = {{"ranking_type", "TrainingCenter"},
                {"ranking", ranking},
                {"account_level", 30},
                {"key_card_idn", 101},
                {"nick_name", "Ashe"},
                {"max_damage", 123456}};
    Json rank = {{"total_ranker", rankers},
                 {"in_ranker_value", 0},
                 {"rank_list", Json::array({own})},
                 {"my_rank_data", own}};
    // The tests lean on these limits: three decks of three slots, at least two cards to enter, and
    // 30 seconds between ranking refreshes.
    return {{"flags", "ResConfig|ResSeason"},
            {"config_data",
             {{"card_deck_count", 3},
              {"card_count", 3},
              {"rank_refresh_timeout", 30},
              {"page_open_req_timeout", 60},
              {"card_count_min", 2}}},
            {"season_data", season},
            {"rank_data", rank}};
  };
}

// Fixture whose Open builds a new harness and scene each time, so one test can run several seasons
// in a loop. Player and save data are filled between the scene's start and the page's opening.
class TrainingCenterTest : public ::testing::Test {
 protected:
  // Brings the page up in a given state. `more` is spliced in behind the info answer among the
  // sandbox's requests, so it has to start with a comma when it isn't empty. `played_today` is the
  // number of entries already used. A 0 in `deck` is an empty slot, so the default deck of two
  // cards just meets the minimum of two.
  void Open(const std::function<Json()>& info, const std::string& more = "", int played_today = 0,
            std::vector<int32_t> deck = {101, 102, 0}, const Account& account = {}) {
    // The old scene was built on the old harness, so it goes first.
    s_.reset();
    harness_ = std::make_unique<engine::testing::Harness>();
    s_ = std::make_unique<ModesScene>(
        h(), R"({"game": {"requests": {"C2G_TrainingCenterInfoGet": {"answer": [
        {"message": "G2C_TrainingCenterInfoGetAck", "fields": )" +
                 info().dump() + R"(}]})" + more + "}}}");
    ASSERT_TRUE(s_->Start());
    LoadTexts();
    ModesScene::Login(account);
    // The count is dated now so that it belongs to today; with 0 no record is written at all.
    if (played_today > 0) {
      CS_DailyCountCheckData count;
      count.check_type = eDailyCountCheckType::TrainingCenter;
      count.check_time = TolvTime::REAL_TIME();
      count.count = played_today;
      PlayerData::Instance().UpdateDailyCountCheckData(count);
    }
    SaveUserData& save = SaveData::Instance();
    save.set_TrainingCenterLastSelectedDeckIdx(1);
    PlayerTrainingCenterData::Instance().LoadTrainingCenter(nullptr);
    // The page can be current while it is still loading, so both are waited for.
    ASSERT_TRUE(s_->Until(
        [&] {
          return s_->CurrentPage() == PAGE_TrainingCenter::kPageName &&
                 !s_->shell.main->PageLoadProgress();
        },
        "the training centre"));
    s_->Frames(3);
    // The cards go straight into the save data after the page has opened, so the Refresh below is
    // what brings them onto the page.
    save.GetTrainingCenterDeck(1)->card_idns = std::move(deck);
    page_ = h().Find<PAGE_TrainingCenter>(kPage);
    ASSERT_NE(page_, nullptr);
    page_->m_Deck->Refresh();
  }
  void TearDown() override { s_.reset(); }
  engine::testing::Harness& h() { return *harness_; }
  std::string ButtonText() { return s_->Label(At("Btn_Start/Table/0_Text")); }
  std::string CostText() { return s_->Label(At("Btn_Start/Table/2_Cost")); }

  // Declared before the scene so that members, destroyed in reverse order, take the scene down
  // first.
  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<ModesScene> s_;
  // Not owned; each Open looks it up again, because the page of the last scene is gone.
  PAGE_TrainingCenter* page_ = nullptr;
};

TEST_F(TrainingCenterTest, TheDaysFreeEntriesThenItsPaidOrdinalsThenNone) {
  struct Case {
    const char* name;
    int free, played;
    const char* button;
    const char* cost;
    const char* outcome;  // "start", "ask" or the toast
  };
  // An entry is free while fewer than `free` were played: 2 free and 1 played leaves 1. After that
  // the paid count starts from zero, so 2 free and 2 played is the first paid entry at 100 Gold,
  // while 0 free and 2 played has used both paid entries and closes the button.
  const Case cases[] = {
      {"two free, none played", 2, 0, "Challenge", "Free x2", "start"},
      {"two free, one played", 2, 1, "Challenge", "Free x1", "start"},
      {"the first paid entry", 2, 2, "Challenge", "-100", "ask"},
      {"every entry paid, the first of the day", 0, 0, "Challenge", "-100", "ask"},
      {"past the last paid ordinal", 0, 2, "Closed", "", "No entry left today"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start is refused on purpose: the free cases can then read the request and the toast with
    // the page still open.
    Open(
        Season(c.free, 24, std::nullopt, 5, 100),
        R"(, "C2G_TrainingCenterBattleStart": {"answer": [{"message": "G2C_TrainingCenterBattleStartAck", "fields": {"result": "DataInvalid"}}]})",
        c.played);
    EXPECT_EQ(ButtonText(), c.button);
    EXPECT_EQ(CostText(), c.cost);
    s_->Tap(At("Btn_Start"));
    const std::string outcome = c.outcome;
    if (outcome == "start") {
      ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_TrainingCenterBattleStart").empty(); },
                            "the start"));
      const Json start = s_->Received("C2G_TrainingCenterBattleStart").front()["fields"];
      EXPECT_EQ(start["season_idx"], 3);
      // The empty slot is sent too, as 0 in its place.
      EXPECT_EQ(start["deck_card_idns"], Json::parse("[101, 102, 0]"));
      ASSERT_TRUE(s_->Until([&] { return !s_->Toast().empty(); }, "the refusal"));
      EXPECT_EQ(s_->Toast(), "Cannot start(2)");
    } else if (outcome == "ask") {
      // A paid entry asks first; the start goes out after the popup is answered.
      ASSERT_TRUE(s_->shell.RunUntilPopup());
      s_->Frames(10);
      s_->shell.Answer(2, 1);
      ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_TrainingCenterBattleStart").empty(); },
                            "the paid start"));
    } else {
      EXPECT_EQ(s_->Toast(), outcome);
      // A few frames give a wrongly sent start time to show up before its absence is checked.
      s_->Frames(5);
      EXPECT_TRUE(s_->Received("C2G_TrainingCenterBattleStart").empty());
    }
  }
}

TEST_F(TrainingCenterTest, TooFewCardsOrAnEndedSeasonStopTheEntry) {
  // One card against a minimum of two; the toast names the minimum, not the number missing.
  Open(Season(2, 24, std::nullopt, 5, 100), "", 0, {101, 0, 0});
  s_->Tap(At("Btn_Start"));
  EXPECT_EQ(s_->Toast(), "Needs 2 cards");
  // Ended an hour ago: both free entries are left, yet the button is closed and a tap opens a
  // message instead of a toast.
  Open(Season(2, -1, std::nullopt, 5, 100));
  EXPECT_EQ(ButtonText(), "Closed");
  s_->Tap(At("Btn_Start"));
  ASSERT_TRUE(s_->shell.RunUntilPopup());
  // LoadTexts has no text for this key, so the message shows the key itself.
  EXPECT_EQ(s_->shell.MessageText(), "PAGE_TrainingCenter_SeasonFinished");
  EXPECT_TRUE(s_->Received("C2G_TrainingCenterBattleStart").empty());
}

TEST_F(TrainingCenterTest, AStartedBattleLoadsTheBattlePage) {
  Open(
      Season(2, 24, std::nullopt, 5, 100),
      R"(, "C2G_TrainingCenterBattleStart": {"answer": [{"message": "G2C_TrainingCenterBattleStartAck", "fields": {
      "result": "Success", "battle_key": 88, "max_turn": 30, "play_timeout_minutes": 5,
      "daily_count_data": {"check_type": "TrainingCenter", "check_time": "$server_time", "count": 1},
      "boss_card_data": {"card_idn": 250, "level": 30, "max_hp": 90000, "attack_power": 300, "defense_power": 100,
                         "active_time": 10.0, "stage_step": 1}}}]})");
  s_->Tap(At("Btn_Start"));
  ASSERT_TRUE(s_->Until([&] { return s_->CurrentPage() == "PAGE_Battle"; }, "the battle"));
  // Open recorded no entries for today, so this 1 comes from the daily_count_data of the start's
  // answer.
  EXPECT_EQ(PAGE_TrainingCenter::PlayedToday(), 1);
}

TEST_F(TrainingCenterTest, TheRankingRefreshWaitsItsTimeOut) {
  Open(Season(2, 24, std::nullopt, 5, 100));
  const size_t fetched = s_->Received("C2G_TrainingCenterInfoGet").size();
  // The opening's fetch is only moments old, well inside the 30 seconds of rank_refresh_timeout.
  s_->Tap(At("Btn_RankingRefresh"));
  EXPECT_EQ(s_->Toast(), "Too fast");
  // Exactly the time-out after the last fetch the refresh goes out.
  PlayerTrainingCenterData::Instance().set_LastInfoGetTime(TolvTime::REAL_TIME().AddSeconds(-30));
  s_->Tap(At("Btn_RankingRefresh"));
  ASSERT_TRUE(s_->Until([&] { return s_->Received("C2G_TrainingCenterInfoGet").size() > fetched; },
                        "the refresh"));
  // back() is the refresh; front() would be the fetch that opened the page.
  EXPECT_EQ(s_->Received("C2G_TrainingCenterInfoGet").back()["fields"]["req_flags"], "None");
}

TEST_F(TrainingCenterTest, TheBossPanelShowsTheRankingTheRecordAndTheSeasonsEnd) {
  struct Case {
    const char* name;
    double end_hours;
    std::optional<double> next_hours;
    int64_t ranking, rankers;
    const char* rankingText;
    const char* remain;  // null: the running countdown
    float bar;
  };
  // A running season is 48 of 72 hours in, 48 / 72 = 0.666. An ended one fills the bar when no
  // next season is known and empties it when one is. Place 5 of 100 gets the percent text behind
  // it, while place 1 stands alone; since the loaded percent text holds no placeholder, the share
  // itself is not compared.
  const Case cases[] = {
      {"ranked within the rankers", 24, std::nullopt, 5, 100, "#5 top", nullptr, 0.666f},
      {"first place has no share", 24, std::nullopt, 1, 100, "#1", nullptr, 0.666f},
      {"ended without a next season", -1, std::nullopt, 7, 100, "#7 top", "Season over", 1.0f},
      {"ended with the next season known", -1, 24, 7, 100, "#7 top", "Next season soon", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Season(2, c.end_hours, c.next_hours, c.ranking, c.rankers));
    EXPECT_EQ(page_->m_bossInfo->m_lblRankingPercent->text(), c.rankingText);
    EXPECT_EQ(page_->m_bossInfo->m_lblRecord->text(), "123,456");
    // The running countdown changes with the clock, so its text isn't compared; TimePlaying tells
    // below that it runs.
    if (c.remain != nullptr) {
      EXPECT_EQ(page_->m_bossInfo->m_lblRemainTime->text(), c.remain);
    }
    // The frames since the season was built move the bar a little, hence the tolerance.
    EXPECT_NEAR(page_->m_bossInfo->m_progressRemainTime->value(), c.bar, 0.01f);
    EXPECT_EQ(page_->m_bossInfo->TimePlaying(), c.remain == nullptr);
    EXPECT_EQ(page_->m_rankingList->MyRankItem()->m_RankNum->text(), std::to_string(c.ranking));
  }
}

// Every part of a ranking row lies inside the list's clipped area, a guild member's emblem, guild
// name and damage as well as a player's without a guild.
TEST_F(TrainingCenterTest, TheRankingRowsShowTheGuildAndTheDamageInsideTheList) {
  const std::function<Json()> base = Season(2, 24, std::nullopt, 5, 100);
  Open([&] {
    Json info = base();
    // A copy, so the player's own entry stays as it was; the copy keeps account_level 30, which
    // gives "Lv.30 Bram".
    Json member = info["rank_data"]["my_rank_data"];
    member["ranking"] = 1;
    member["nick_name"] = "Bram";
    member["guild_idx"] = 5001;
    member["guild_level"] = 3;
    member["guild_name"] = "Lanterns";
    member["max_damage"] = 1250000;
    info["rank_data"]["rank_list"] = Json::array({member, info["rank_data"]["my_rank_data"]});
    return info;
  });
  std::vector<std::vector<std::string>> rows;
  // A std::function rather than auto, since the lambda calls itself by name. It walks a row depth
  // first and notes what is visible.
  std::function<void(engine::Transform&, std::vector<std::string>&)> shown =
      [&](engine::Transform& at, std::vector<std::string>& texts) {
        for (int i = 0; i < at.childCount(); ++i) {
          engine::Transform& child = *at.GetChild(i);
          if (!child.gameObject().activeInHierarchy()) continue;
          // What a player sees of it: shown, and not clipped away by the list's panel.
          if (UIPath::IsShown(child.gameObject())) {
            if (auto* label = child.gameObject().GetComponent<UILabel>();
                label != nullptr && !label->text().empty()) {
              texts.push_back(label->text());
            }
            if (child.gameObject().name() == "1_Icon") texts.push_back("icon");
          }
          // Goes deeper even when the child itself isn't shown: a plain holder may have visible
          // labels under it.
          shown(child, texts);
        }
      };
  engine::GameObject* scroll = h().Find(At("Ranking/Scroll"));
  ASSERT_NE(scroll, nullptr);
  // Finds the rows at whatever depth the list keeps them, and doesn't look for further rows inside
  // one it has found.
  std::function<void(engine::Transform&)> findRows = [&](engine::Transform& at) {
    for (int i = 0; i < at.childCount(); ++i) {
      engine::Transform& child = *at.GetChild(i);
      if (!child.gameObject().activeInHierarchy()) continue;
      if (child.gameObject().GetComponent<UIGameRankingListItem>() != nullptr) {
        // emplace_back hands back a reference into `rows`; it stays valid because `shown` adds to
        // that row alone and not to `rows`.
        shown(child, rows.emplace_back());
      } else {
        findRows(child);
      }
    }
  };
  findRows(scroll->transform());
  // The list's parked row template shows nothing.
  std::erase_if(rows, [](const std::vector<std::string>& texts) { return texts.empty(); });
  ASSERT_EQ(rows.size(), 2u);
  using ::testing::IsSupersetOf;
  EXPECT_THAT(rows[0], IsSupersetOf({"1", "Lv.30 Bram", "Lanterns", "icon", "1,250,000"}));
  EXPECT_THAT(rows[1], IsSupersetOf({"5", "Lv.30 Ashe", "icon", "123,456"}));
}

TEST_F(TrainingCenterTest, TheDeckKeepsItsLastCardsFallsBackToDeckOneAndCentresFewSlots) {
  Open(Season(2, 24, std::nullopt, 5, 100));
  UITrainingCenterDeck& deck = *page_->m_Deck->m_TrainingCenterDeck;
  SaveUserData& save = SaveData::Instance();
  // Five saved cards against three slots: the first two are dropped and 103, 104 and 105 stay, in
  // the save data as well as in the deck's cache.
  save.GetTrainingCenterDeck(2)->card_idns = {101, 102, 103, 104, 105};
  deck.OnRefresh(2);
  EXPECT_EQ(save.GetTrainingCenterDeck(2)->card_idns, (std::vector<int32_t>{103, 104, 105}));
  EXPECT_EQ(deck.CardIDNCached(), (std::vector<int32_t>{103, 104, 105}));
  EXPECT_EQ(deck.SlotAlignment(), UIPivot::Center);
  // Deck 9 lies beyond the three configured decks.
  deck.OnRefresh(9);
  EXPECT_EQ(deck.NowSelectDeck(), 1);
  s_->Frames(2);
  EXPECT_EQ(s_->Label(At("Deck/CardDeck/Indicators/Deck_1/Text")), "1");
  EXPECT_EQ(h().Find<UISpriteMulti>(At("Deck/CardDeck/Indicators/Deck_1/BG"))->activeIndex(), 1);
  EXPECT_EQ(h().Find<UISpriteMulti>(At("Deck/CardDeck/Indicators/Deck_2/BG"))->activeIndex(), 0);
}

// The login's configuration held one training deck; the page's fetch brings three. The next-deck
// button reaches the new decks, which are made on first use like the first one.
TEST_F(TrainingCenterTest, DecksAddedByTheFetchedConfigurationAreReachedAndMade) {
  Account account;
  account.trainingDecks = 1;
  Open(Season(2, 24, std::nullopt, 5, 100), "", 0, {101, 102, 0}, account);
  const auto lit = [&](int deck) {
    return h().Find<UISpriteMulti>(
                  At("Deck/CardDeck/Indicators/Deck_" + std::to_string(deck) + "/BG"))
               ->activeIndex() == 1;
  };
  h().Tap(At("Deck/CardDeck/Btn_NextDeck"));
  s_->Frames(2);
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(lit(1));
  EXPECT_EQ(SaveData::Instance().TrainingCenterLastSelectedDeckIdx(), 2);
  ASSERT_NE(SaveData::Instance().GetTrainingCenterSelected(), nullptr);
  EXPECT_EQ(SaveData::Instance().GetTrainingCenterSelected()->deck_idx, 2);
}

// Drives the tutorial script by hand, with no training centre page open: the recording context
// says which page is current and which dialogue is due, and notes the calls the script makes.
TEST(Dialogue_TrainingCenterTest,
     TheTutorialTalksThenGuidesRankingRewardsRecordAndStartThenCompletes) {
  engine::testing::Harness h;
  ModesScene s(h);
  ASSERT_TRUE(s.Start());
  engine::GameObject& host = engine::GameObject::Create("Script");
  auto& script = host.AddComponent<Dialogue_TrainingCenter>();
  for (const char* name : {"Ranking", "Reward", "Record", "Start"}) {
    engine::GameObject& anchor = engine::GameObject::Create(name, &host.transform());
    if (std::string(name) == "Ranking") script.m_Guide_Ranking = &anchor;
    if (std::string(name) == "Reward") script.m_Guide_RankingReward = &anchor;
    if (std::string(name) == "Record") script.m_Guide_Record = &anchor;
    if (std::string(name) == "Start") script.m_Guide_BattleStart = &anchor;
  }
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_TrainingCenter";
  script.set_Context(&context);
  script.CustomEvent("Begin", nullptr);
  EXPECT_TRUE(context.calls.empty()) << "nothing runs before the tutorial is due";
  // From here on the tutorial counts as due; the same event as before now starts the talk.
  context.due.insert(eFORCED_DIALOGUE_TYPE::TrainingCenter);
  EXPECT_TRUE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::TrainingCenter));
  script.CustomEvent("Begin", nullptr);
  script.OnDialogueTalkFinished(Dialogue_TrainingCenter::kScene);
  // Each finished step brings on the next: the talk's end opens guide 3, ending 3 opens 4, then 5
  // and 6, and ending 6 completes the tutorial.
  for (int step = 3; step <= 6; ++step)
    script.OnGuideFinished(Dialogue_TrainingCenter::kScene, step);
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{
                               "talk 20015", "guide-at 20015/3", "guide-at 20015/4",
                               "guide-at 20015/5", "guide-at 20015/6", "complete TrainingCenter"}));
  context.calls.clear();
  // Finishing step 3 led to guide 4 above; on another page the same call does nothing.
  context.page = "PAGE_Main";
  script.OnGuideFinished(Dialogue_TrainingCenter::kScene, 3);
  EXPECT_TRUE(context.calls.empty()) << "guides run only on the training centre page";
  // The context is a local that is destroyed before the scene and harness, so the script lets go
  // of it first.
  script.set_Context(nullptr);
}

}  // namespace
