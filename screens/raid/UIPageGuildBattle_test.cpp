// The guild battle tab in the shell: the list the server sends, the row chosen and its details,
// the enter button's requests and where their answers lead, the automatic refresh of guild boss 2
// and the battle alarm.
#include "screens/raid/UIPageGuildBattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerTestKit_test.h"
#include "screens/raid/UIGuildBattleAlarm.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Contains;
using shell_testing::Count;

// The trailing slash lets a test append a child's name, as in kTab + "Value"; Open() cuts it off
// again to find the tab's own object.
constexpr const char* kTab = "**/PAGE_GuildTabTest/GuildBattle/";
constexpr const char* kRows = "**/PAGE_GuildTabTest/GuildBattle/List/";

// The guild page as the tab sees it, recording what the tab asks of it.
struct Host : UIPageGuildBattleHost {
  // Kept in call order, with an argument written into the text, so a test matches a whole entry
  // such as "LastTab:4". Tests that care about one step clear it first.
  std::vector<std::string> calls;
  // Open() fills this before Init(), because the tab can reach the widget only through
  // GuildInfoWidget().
  UIWidget* info = nullptr;
  void GetForceGuildInfo() override { calls.push_back("GetForceGuildInfo"); }
  void GotoMainPage() override { calls.push_back("GotoMainPage"); }
  UIWidget* GuildInfoWidget() override { return info; }
  void SetLastTabType(eGuildUITab tab) override {
    // The enumerator's number is recorded, so an expected "LastTab:4" has to change if eGuildUITab
    // is renumbered.
    calls.push_back("LastTab:" + std::to_string(static_cast<int>(tab)));
  }
  void SetReturnTab(eGuildUITab tab) override {
    calls.push_back("ReturnTab:" + std::to_string(static_cast<int>(tab)));
  }
};

// The server time each fixture test starts at. Battle times are written relative to it, so
// AddHours(2) means 14:00 on 10 March 2026.
KVL::DateTime Noon() {
  return KVL::DateTime(2026, 3, 10, 12, 0, 0);
}

// Fills only the data block that belongs to its battle type. The two numbers surface in different
// places: Boss(3, 7) gives the row "3 opens" and the details "7 runes".
CS_GuildBattleData Boss(int open_count, int runes) {
  CS_GuildBattleData battle;
  battle.battle_type = eGuildBattleType::GuildBossRaid;
  battle.open_count = open_count;
  battle.banner_image = "guild_boss";
  CS_GuildBattle_BossData boss;
  boss.raid_rune_count = runes;
  battle.boss_data = boss;
  return battle;
}

// Unlike guild boss 2's daily hours, begin and end are full moments, compared with the server
// time. The detail text travels in the battle itself here, while the guild boss takes its text
// from the string table.
CS_GuildBattleData Crack(int open_count, KVL::DateTime begin, KVL::DateTime end) {
  CS_GuildBattleData battle;
  battle.battle_type = eGuildBattleType::GuildCrackBossRaid;
  battle.open_count = open_count;
  battle.banner_image = "crack_boss";
  CS_GuildBattle_CrackBossData crack;
  crack.begin_time = begin;
  crack.end_time = end;
  crack.description_text = "Crack the boss";
  battle.crack_boss_data = crack;
  return battle;
}

// Guild boss 2 open daily between the two hours (any date: only the time of day counts).
CS_GuildBattleData Boss2(int open_count, int open_hour, int close_hour) {
  CS_GuildBattleData battle;
  battle.battle_type = eGuildBattleType::GuildBossRaid2;
  battle.open_count = open_count;
  battle.banner_image = "guild_boss2";
  CS_GuildBattle_GuildBoss2Data data;
  // The date differs from the test day on purpose: if code used it instead of only the hours, a 10
  // to 14 window would lie years in the past and the noon checks would fail.
  data.open_time = KVL::DateTime(2020, 1, 1, open_hour, 0, 0);
  data.close_time = KVL::DateTime(2020, 1, 1, close_hour, 0, 0);
  battle.guild_boss2_data = data;
  return battle;
}

// Runs the tab inside a stand-alone guild page with a recording host. A test normally calls
// Open(), which leaves a list request waiting, then AnswerList(), which plays the server and lets
// the rows appear.
class GuildBattleTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs on a
    // half-started shell.
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    // Expected label texts in the tests are these patterns filled in: "{0:HH}-{1:HH}" with 10:00
    // and 14:00 reads "10-14". Changing a pattern means changing the expectations that quote it.
    LoadStringTable({{"PAGE_Guild_GuildMemberCount", "{0}/{1}"},
                     {"PAGE_Guild_BattleTitle_GuildBossRaid", "Guild boss"},
                     {"PAGE_Guild_BattleTitle_GuildCrackBossRaid", "Crack boss"},
                     {"PAGE_Guild_BattleTitle_GuildBossRaid2", "Guild boss II"},
                     {"PAGE_Guild_BattleDesc_GuildBossRaid", "{0} opens"},
                     {"PAGE_Guild_BattleDesc_GuildBossRaid2", "{0} today"},
                     {"PAGE_Guild_BattleDesc_GuildCrackBossRaid_Open", "ends in {0}"},
                     {"PAGE_Guild_BattleDesc_GuildCrackBossRaid_Closed", "watching"},
                     {"PAGE_Guild_BattleValue_GuildBossRaid", "{0} runes"},
                     {"PAGE_Guild_BattleDetail_GuildBossRaid", "Beat the guild boss"},
                     {"PAGE_Guild_GuildBoss2_Description", "daily {0:HH}-{1:HH}"},
                     {"GUILD_ERROR_RequestTooFast", "too fast"},
                     {"GUILD_ERROR_IsNotMember", "not a member"},
                     {"GUILD_ERROR_Invalid", "invalid"}});
    // Set before any list arrives, since a row's open or closed state depends on the server time
    // when it is built.
    TolvTime::set_SERVER_TIME(Noon());
    engine::TemplateRegistry::Register(
        "Prefabs/PAGE/PAGE_GuildTabTest", [](engine::TemplateBuilder& b) {
          engine::TemplateNode root = b.Root("PAGE_GuildTabTest").Layer(template_parts::kUILayer);
          root.Add<shell_testing::RecordingPage>().m_PageName = "PAGE_GuildTabTest";
          // Starts invisible, so finding it at alpha 1 after Open() proves that the tab showed it.
          template_parts::Widget<UIWidget>(template_parts::Child(root, "GuildInfo"), 300, 100, 1)
              .set_alpha(0.0f);
          BuildGuildBattleTab(root);
        });
    // The lobby is a recording page as well: the enter tests only need to arrive there and read
    // the parameters it was opened with.
    shell_testing::RegisterRecordingPage("PAGE_RaidLobby");
    s.RecordModels();
    // PlayerGuildData is shared by the whole process, so a choice made in an earlier test would
    // otherwise carry over into this one.
    PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE = eGuildBattleType::None;
  }

  // Loads the page, sets the tab up as the guild page does and shows it.
  UIPageGuildBattle& Open() {
    s.main->LoadPage("PAGE_GuildTabTest");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a reference.
    EXPECT_TRUE(s.RunUntilPage("PAGE_GuildTabTest"));
    tab = h.Find<UIPageGuildBattle>(std::string(kTab).substr(0, std::string(kTab).size() - 1));
    EXPECT_NE(tab, nullptr);
    host.info = h.Find<UIWidget>("**/PAGE_GuildTabTest/GuildInfo");
    // The host goes in first, as the tab calls it while being shown. Once these three calls are
    // done, AnswerList() expects the list request to be the latest one sent.
    tab->Init(&host);
    tab->Begin();
    tab->Show();
    return *tab;
  }

  void AnswerList(std::vector<CS_GuildBattleData> list,
                  eGuildResult result = eGuildResult::Success) {
    // Guards against answering some other request. A failure here leaves only this helper, and the
    // calling test carries on without its answer.
    ASSERT_EQ(LastRequest(), "request:C2G_GuildBattleListGet");
    G2C_GuildBattleListGetAck ack;
    ack.result = result;
    ack.battle_info_list = std::move(list);
    // A successful answer is stored before the tab receives it, so the player data and the answer
    // already agree when the tab builds its rows. A failed one leaves the stored data untouched.
    if (result == eGuildResult::Success) PlayerGuildData::Instance().Apply(ack);
    s.AnswerModel(ack);
    h.Frames(2);
  }

  std::string LastRequest() const {
    // Searches from the newest entry back and skips other records such as toasts. rfind with
    // position 0 matches only at the start of the text, so this is a prefix test. The result is
    // empty when nothing was requested since the last clear.
    for (auto it = s.calls.rbegin(); it != s.calls.rend(); ++it) {
      if (it->rfind("request:", 0) == 0) return *it;
    }
    return {};
  }
  std::string Label(const std::string& path) const {
    const UILabel* label = h.Find<UILabel>(path);
    // A missing label yields its path as text, so the failed comparison names what was not found
    // instead of crashing.
    return label != nullptr ? label->text() : "<missing " + path + ">";
  }
  // The selection frame is shown by alpha: 1 for the chosen row, 0 for the others. The index is
  // the battle's place in the answered list, and that row has to exist.
  float RowFrame(int index) const {
    return h.Find<UIWidget>(std::string(kRows) + "Battle_" + std::to_string(index) + "/Selected")
        ->alpha();
  }

  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
  Host host;
  UIPageGuildBattle* tab = nullptr;
};

TEST_F(GuildBattleTabTest,
       TheListFillsItsRowsChoosesTheFirstAndARowTapMovesTheChoiceAndItsDetails) {
  Open();
  EXPECT_EQ(host.info->alpha(), 1.0f) << "the guild information shows beside the tab";
  EXPECT_TRUE(Contains(host.calls, "LastTab:4"));
  // The order here fixes the row names: the guild boss is Battle_0, the crack boss Battle_1, guild
  // boss 2 Battle_2. At noon all three are open.
  AnswerList({Boss(3, 7), Crack(1, Noon().AddDays(-1), Noon().AddHours(2)), Boss2(2, 10, 14)});

  EXPECT_EQ(Label(std::string(kRows) + "Battle_0/Title"), "Guild boss");
  EXPECT_EQ(Label(std::string(kRows) + "Battle_0/Description"), "3 opens");
  EXPECT_EQ(Label(std::string(kRows) + "Battle_1/Title"), "Crack boss");
  // The crack boss ends at 14:00, two hours after noon. The expected text goes through the same
  // parser, so the test does not depend on how a time span is written.
  EXPECT_EQ(Label(std::string(kRows) + "Battle_1/Description"),
            "ends in " + TolvTime::Parser(KVL::TimeSpan::FromHours(2), false));
  EXPECT_FALSE(h.Find(std::string(kRows) + "Battle_1/Watching")->activeSelf());
  EXPECT_EQ(Label(std::string(kRows) + "Battle_2/Description"), "2 today")
      << "guild boss 2 is open at noon";
  EXPECT_EQ(RowFrame(0), 1.0f);
  EXPECT_EQ(RowFrame(1), 0.0f);
  // The automatic choice of the first row is remembered just like a tapped one.
  EXPECT_EQ(PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE,
            eGuildBattleType::GuildBossRaid);
  EXPECT_EQ(Label(std::string(kTab) + "Value"), "7 runes");
  EXPECT_EQ(Label(std::string(kTab) + "Detail"), "Beat the guild boss");
  EXPECT_FALSE(h.Find(std::string(kTab) + "CrackBoss")->activeSelf());
  EXPECT_EQ(h.Find<UIWidget>(std::string(kTab) + "NoBattle")->alpha(), 0.0f);

  h.Tap(std::string(kRows) + "Battle_1");
  h.Frames(1);
  EXPECT_EQ(RowFrame(0), 0.0f);
  EXPECT_EQ(RowFrame(1), 1.0f);
  EXPECT_EQ(tab->SelectedBattleType(), eGuildBattleType::GuildCrackBossRaid);
  EXPECT_EQ(PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE,
            eGuildBattleType::GuildCrackBossRaid);
  EXPECT_EQ(Label(std::string(kTab) + "Detail"), "Crack the boss");
  // The crack boss has no value text, so the "7 runes" of the row chosen before must be cleared,
  // not left standing.
  EXPECT_EQ(Label(std::string(kTab) + "Value"), "");
  EXPECT_TRUE(h.Find(std::string(kTab) + "CrackBoss")->activeSelf());
  EXPECT_EQ(tab->SelectedRankType(), eGameRankingType::GuildCrackBossGuild);

  h.Tap(std::string(kRows) + "Battle_2");
  h.Frames(1);
  EXPECT_EQ(Label(std::string(kTab) + "Detail"), "daily 10-14");
  EXPECT_FALSE(h.Find(std::string(kTab) + "CrackBoss")->activeSelf());
}

TEST_F(GuildBattleTabTest, AnEmptyListShowsTheMessageDisablesEnterAndLeavesTheDetailsEmpty) {
  Open();
  AnswerList({});
  EXPECT_EQ(h.Find<UIWidget>(std::string(kTab) + "NoBattle")->alpha(), 1.0f);
  EXPECT_TRUE(h.Find<UIDisable>(std::string(kTab) + "Btn_Enter")->IsDisabled());
  EXPECT_EQ(Label(std::string(kTab) + "Detail"), "");
  EXPECT_EQ(Label(std::string(kTab) + "Value"), "");
  // Drops the records of opening the tab and fetching the list, so the check below sees only what
  // the tap caused.
  s.calls.clear();
  EXPECT_FALSE(h.TryTap(std::string(kTab) + "Btn_Enter")) << "the greyed button takes no tap";
  EXPECT_TRUE(s.calls.empty());
}

TEST_F(GuildBattleTabTest, AFailedListShowsTheErrorAndFetchesTheGuildAgain) {
  Open();
  AnswerList({}, eGuildResult::Invalid);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:invalid"));
  EXPECT_TRUE(Contains(host.calls, "GetForceGuildInfo"));
}

TEST_F(GuildBattleTabTest,
       EachBattleAsksForItsRaidAndItsAnswerLeadsToTheLobbyTheMainPageOrTheGuildAgain) {
  struct Case {
    const char* name;
    // Index of the battle in the list answered below; it also decides which answer type the loop
    // sends.
    int row;
    const char* request;
    eGuildResult result;
    const char* lobbyParams;  // empty: no lobby
    const char* hostCall;
    // Null means that toasts are not checked for this case.
    const char* toast;
  };
  const Case cases[] = {
      {"guild boss", 0, "request:C2G_GuildBossRaidInfoGet", eGuildResult::Success,
       "eRAID_CONTENT_TYPE(2) false", "ReturnTab:4", nullptr},
      {"crack boss", 1, "request:C2G_GuildCrackBossRaidInfoGet", eGuildResult::Success,
       "eRAID_CONTENT_TYPE(5) false", "ReturnTab:4", nullptr},
      {"guild boss 2", 2, "request:C2G_GuildBossRaid2InfoGet", eGuildResult::Success,
       "eRAID_CONTENT_TYPE(20) false", "ReturnTab:4", nullptr},
      {"not a member", 1, "request:C2G_GuildCrackBossRaidInfoGet", eGuildResult::IsNotMember, "",
       "GotoMainPage", "model.Toast:not a member"},
      {"other failure", 0, "request:C2G_GuildBossRaidInfoGet", eGuildResult::Invalid, "",
       "GetForceGuildInfo", "model.Toast:invalid"},
  };
  Open();
  AnswerList({Boss(3, 7), Crack(1, Noon().AddDays(-1), Noon().AddHours(2)), Boss2(2, 10, 14)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chosen anew for each case, since the selected battle decides which information request the
    // enter button sends.
    h.Tap(std::string(kRows) + "Battle_" + std::to_string(c.row));
    h.Frames(1);
    // The wait matters most for the last case: a failed answer opens no lobby, so it presses the
    // same tab that the not-a-member case pressed, and would get the too-fast toast instead of a
    // request.
    h.Seconds(6.0f);  // past the last press's five seconds
    host.calls.clear();
    s.calls.clear();
    h.Tap(std::string(kTab) + "Btn_Enter");
    h.Frames(1);
    EXPECT_EQ(LastRequest(), c.request);
    // Each raid has its own answer type, so the answer must be of the type that belongs to the
    // request just sent.
    if (c.row == 2) {
      G2C_GuildBossRaid2InfoGetAck ack;
      ack.result = c.result;
      s.AnswerModel(ack);
    } else if (c.row == 1) {
      G2C_GuildCrackBossRaidInfoGetAck ack;
      ack.result = c.result;
      s.AnswerModel(ack);
    } else {
      G2C_GuildBossRaidInfoGetAck ack;
      ack.result = c.result;
      s.AnswerModel(ack);
    }
    EXPECT_TRUE(Contains(host.calls, c.hostCall));
    if (c.toast != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.toast));
    }
    if (*c.lobbyParams != '\0') {
      ASSERT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
      EXPECT_EQ(player_testing::PageLine("PAGE_RaidLobby", s.main->CurrentPage()->Params()),
                std::string("PAGE_RaidLobby ") + c.lobbyParams);
      // Success replaced the guild page with the lobby, so the next case needs the page, the tab
      // and its list again. Open() also points `tab` at the new instance.
      s.main->LoadPage("PAGE_GuildTabTest");
      ASSERT_TRUE(s.RunUntilPage("PAGE_GuildTabTest"));
      Open();
      AnswerList({Boss(3, 7), Crack(1, Noon().AddDays(-1), Noon().AddHours(2)), Boss2(2, 10, 14)});
    }
  }
}

TEST_F(GuildBattleTabTest, ASecondEnterWithinFiveSecondsSendsNothingAndShowsRequestTooFast) {
  Open();
  AnswerList({Boss(3, 7)});
  h.Seconds(6.0f);
  h.Tap(std::string(kTab) + "Btn_Enter");
  h.Frames(1);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildBossRaidInfoGet");
  // A failure keeps the tab on screen, so the button can be pressed again. It also shows that a
  // failed answer does not lift the five-second wait.
  G2C_GuildBossRaidInfoGetAck failed;
  failed.result = eGuildResult::Invalid;
  s.AnswerModel(failed);
  s.calls.clear();
  h.Seconds(4.0f);
  h.Tap(std::string(kTab) + "Btn_Enter");
  h.Frames(1);
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBossRaidInfoGet"), 0);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:too fast"));
  // Now six seconds after the accepted press but only two after the refused one. The request going
  // out shows that a refused press does not restart the wait.
  h.Seconds(2.0f);
  h.Tap(std::string(kTab) + "Btn_Enter");
  h.Frames(1);
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBossRaidInfoGet"), 1)
      << "five seconds on, it asks again";
}

TEST_F(GuildBattleTabTest, GuildBoss2RefreshesTheListAtItsNextBoundary) {
  struct Case {
    const char* name;
    int open_hour;
    int close_hour;
    KVL::DateTime next;
  };
  const Case cases[] = {
      {"open now: today's closing", 10, 14, KVL::DateTime(2026, 3, 10, 14, 0, 0)},
      {"before today's opening: the next day's opening", 15, 18,
       KVL::DateTime(2026, 3, 11, 15, 0, 0)},
      {"after today's closing: the next day's opening", 8, 11, KVL::DateTime(2026, 3, 11, 8, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tests the calculation alone, without a tab. With hours 10 to 14, noon lies inside the window
    // and gives 14:00 the same day; with 8 to 11 it is past closing and gives 8:00 on 11 March.
    EXPECT_EQ(UIPageGuildBattle::NextRefreshTime(
                  *Boss2(1, c.open_hour, c.close_hour).guild_boss2_data, Noon()),
              c.next);
  }

  Open();
  AnswerList({Boss(1, 0)});
  EXPECT_TRUE(tab->TimePaused()) << "only a list with guild boss 2 starts the timer";
  // Showing the tab again fetches a new list, this time one with guild boss 2, which must start
  // the timer that the first list left paused.
  tab->Show();
  AnswerList({Boss2(1, 10, 14)});
  EXPECT_FALSE(tab->TimePaused());
  EXPECT_EQ(tab->NextRefresh(), KVL::DateTime(2026, 3, 10, 14, 0, 0));
  s.calls.clear();
  // The server time is still well short of 14:00, so waiting alone must not cause a request.
  h.Seconds(3.0f);
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBattleListGet"), 0);
  // One second past the closing time, so the boundary has clearly been crossed when the tab next
  // checks.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 3, 10, 14, 0, 1));
  h.Seconds(1.5f);
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBattleListGet"), 1);
  EXPECT_TRUE(tab->TimePaused()) << "the request pauses the timer until its answer";
  // The request is left unanswered on purpose. The time stays past the boundary, so without the
  // pause the tab would keep asking.
  h.Seconds(3.0f);
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBattleListGet"), 1);
}

TEST_F(GuildBattleTabTest, ACrackBossRowShowsOpenOnlyWithEntriesLeftAndTurnsOverAtItsTimes) {
  Open();
  // Neither battle has entries left. The first is inside its time window, the second begins two
  // seconds after noon, so the two reasons for being closed can be told apart.
  AnswerList({Crack(0, Noon().AddDays(-1), Noon().AddHours(2)),
              Crack(0, Noon().AddSeconds(2), Noon().AddHours(3))});
  const std::string closed = std::string(kRows) + "Battle_0/";
  EXPECT_EQ(Label(closed + "Description"), "") << "no entries left: closed even before its end";
  EXPECT_TRUE(h.Find(closed + "Watching")->activeSelf());
  EXPECT_EQ(Label(closed + "Watching"), "watching");
  auto* pulse = h.Find<FlitterMiniContainer>(closed + "Watching");
  ASSERT_NE(pulse->GetAnim(UIPageGuildBattleListContent::kWatchingAnim), nullptr);
  EXPECT_TRUE(pulse->IsAnimRunning(*pulse->GetAnim(UIPageGuildBattleListContent::kWatchingAnim)));

  // Not begun yet: closed and waiting for its begin, which rebuilds the row once.
  auto* later = h.Find<UIPageGuildBattleListContent>(std::string(kRows) + "Battle_1");
  EXPECT_TRUE(later->BeginCheckArmed());
  EXPECT_FALSE(later->EndCheckArmed());
  // Eight seconds past the second battle's begin but long before its end three hours after noon.
  TolvTime::set_SERVER_TIME(Noon().AddSeconds(10));
  h.Seconds(1.2f);
  EXPECT_FALSE(later->BeginCheckArmed());
  // Its begin has passed, yet with no entries left the rebuilt row still reads as closed.
  EXPECT_EQ(Label(std::string(kRows) + "Battle_1/Watching"), "watching");
}

TEST_F(GuildBattleTabTest, AnOpenCrackBossCountsDownAndClosesAtItsEnd) {
  Open();
  // Two entries are left and the end is three seconds away, so only the end time can close this
  // row.
  AnswerList({Crack(2, Noon().AddDays(-1), Noon().AddSeconds(3))});
  const std::string row = std::string(kRows) + "Battle_0/";
  EXPECT_EQ(Label(row + "Description"),
            "ends in " + TolvTime::Parser(KVL::TimeSpan::FromSeconds(3), false));
  TolvTime::set_SERVER_TIME(Noon().AddSeconds(1));
  h.Seconds(1.1f);
  EXPECT_NE(Label(row + "Description").find(TolvTime::Parser(KVL::TimeSpan::FromSeconds(2), false)),
            std::string::npos)
      << Label(row + "Description");
  // One second past the end: the row swaps its countdown for the watching mark although entries
  // remain.
  TolvTime::set_SERVER_TIME(Noon().AddSeconds(4));
  h.Seconds(1.1f);
  EXPECT_EQ(Label(row + "Description"), "");
  EXPECT_TRUE(h.Find(row + "Watching")->activeSelf());
}

TEST_F(GuildBattleTabTest, HidingTheTabHidesItsRoot) {
  // The alpha is checked before hiding too, so the 0 afterwards can only come from Hide().
  UIPageGuildBattle& shown = Open();
  EXPECT_EQ(shown.m_Root->alpha(), 1.0f);
  shown.Hide();
  EXPECT_EQ(shown.m_Root->alpha(), 0.0f);
}

// Uses a harness and shell of its own instead of the fixture, as the alarm needs neither the guild
// page nor the tab.
TEST(GuildBattleAlarmTest, TheMarkShowsWithABattleCountOrTheBattleFlagsAndPulsesWhileShown) {
  struct Case {
    const char* name;
    int open_count;
    eGuildHasFlag flags;
    bool shown;
  };
  // Each source is tried alone: a battle count, either battle flag, and an unrelated flag that
  // must not raise the mark.
  const Case cases[] = {
      {"nothing", 0, eGuildHasFlag::None, false},
      {"a battle count left", 1, eGuildHasFlag::None, true},
      {"the battle flag", 0, eGuildHasFlag::HasBattle, true},
      {"the guild boss 2 flag", 0, eGuildHasFlag::HasGuildBossRaid2, true},
      {"another flag only", 0, eGuildHasFlag::HasEvent, false},
  };
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  engine::TemplateRegistry::Register("Prefabs/Test/Alarm", [](engine::TemplateBuilder& b) {
    BuildGuildBattleAlarm(b.Root("Alarm").Layer(template_parts::kUILayer));
  });
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  engine::GameObject* original = engine::TemplateRegistry::Get("Prefabs/Test/Alarm");
  ASSERT_NE(original, nullptr);
  // The test works on an instance, leaving the registered original unchanged.
  auto* alarm = engine::Instantiate(*original).GetComponentInChildren<UIGuildBattleAlarm>();
  ASSERT_NE(alarm, nullptr);
  // One alarm goes through all cases in order, so the step from the guild boss 2 flag to the
  // unrelated flag also checks that a shown mark hides and its pulse stops.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G2C_GuildBattleListGetAck list;
    list.battle_info_list = std::vector<CS_GuildBattleData>{Boss(c.open_count, 0)};
    PlayerGuildData::Instance().Apply(list);
    PlayerGuildData::Instance().GuildHasFlag = c.flags;
    // Called after both the list and the flags are in PlayerGuildData, since the mark is worked
    // out from them at this moment.
    alarm->StateUpdate();
    EXPECT_EQ(alarm->m_Icon->alpha(), c.shown ? 1.0f : 0.0f);
    const auto pulse = alarm->m_NewLabelAnim->GetAnim(UIGuildBattleAlarm::kAnimName);
    // A missing animation counts as not pulsing, so the hidden cases hold whether or not it has
    // been created yet.
    EXPECT_EQ(pulse != nullptr && alarm->m_NewLabelAnim->IsAnimRunning(*pulse), c.shown);
  }
}

}  // namespace
