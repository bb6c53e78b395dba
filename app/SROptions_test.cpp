#include "app/SROptions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "engine/imgui/GUI.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerNoticeData.h"
#include "player/SaveData.h"
#include "sandbox/Sandbox.h"

namespace {

using shell_testing::Contains;
using shell_testing::Count;
using shell_testing::RegisterRecordingPage;

class SROptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Boot()); }
  SROptions& options_ = SROptions::Current();
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(SROptionsTest, AnIntroductionBitIsClearedAndSentOnlyWhenItWasSet) {
  s_.RecordModels();
  SaveUserData& save = SaveData::Instance();
  const auto flags = [&] { return static_cast<int>(save.mClientDialogueFlagV2()); };
  const auto set = [&](int bits) {
    save.SetClientDialogueData(save.mClientDialogue(), static_cast<eClientDialogueFlagV2>(bits));
  };
  const char* sent = "request:C2G_UpdateClientDialogue";
  const int enhance = static_cast<int>(eClientDialogueFlagV2::EnhanceCard);
  const int summon = static_cast<int>(eClientDialogueFlagV2::SummonCard);
  set(enhance | summon);
  options_.CT_EnhanceCard();
  EXPECT_EQ(flags(), summon);
  EXPECT_EQ(Count(s_.calls, sent), 1);
  options_.CT_EnhanceCard();
  EXPECT_EQ(Count(s_.calls, sent), 1);
  // The duel introduction has three bits; each set one is cleared and sent.
  set(static_cast<int>(eClientDialogueFlagV2::Duel2Introduce1) |
      static_cast<int>(eClientDialogueFlagV2::Duel2Introduce3));
  options_.CT_Duel2Introduce();
  EXPECT_EQ(flags(), 0);
  EXPECT_EQ(Count(s_.calls, sent), 3);
  options_.CT_BonusBox();
  EXPECT_TRUE(save.ExistClientDialogue(static_cast<eClientDialogueType>(1)));
  EXPECT_EQ(Count(s_.calls, sent), 4);
  options_.CT_BonusBox();
  EXPECT_EQ(Count(s_.calls, sent), 4) << "a dialogue already in the list is neither added nor sent";
  options_.CT_Dungeon_2_Start();
  EXPECT_TRUE(save.ExistClientDialogue(static_cast<eClientDialogueType>(256)));
  EXPECT_EQ(Count(s_.calls, sent), 5);
}

// The effect cache option empties the effect bundle folder and nothing else of the data folder.
TEST_F(SROptionsTest, ClearingTheEffectsEmptiesOnlyTheEffectBundleFolder) {
  const std::filesystem::path data = URLData::GetDataFilePath();
  std::filesystem::create_directories(data / "bundle" / "fx");
  std::filesystem::create_directories(data / "bundle" / "atlas");
  KVL::testing::TempFolder::WriteText((data / "bundle" / "fx" / "e_fx_sample.qbundle").string(),
                                      "x");
  KVL::testing::TempFolder::WriteText((data / "bundle" / "atlas" / "a_skin.qbundle").string(), "y");
  ASSERT_TRUE(options_.Run("EffectClear"));
  EXPECT_FALSE(std::filesystem::exists(data / "bundle" / "fx" / "e_fx_sample.qbundle"));
  EXPECT_TRUE(std::filesystem::exists(data / "bundle" / "atlas" / "a_skin.qbundle"));
}

TEST_F(SROptionsTest, TheNoticeOptionsForgetWhatThePlayerHidForToday) {
  PlayerNoticeData& notices = PlayerNoticeData::Instance();
  notices.SetWebViewTodayNotShow("https://notice.example/1");
  notices.AddDailyAlarmData("Attendance", 0);
  ASSERT_FALSE(notices.EnableWebViewToday("https://notice.example/1"));
  ASSERT_FALSE(notices.IsEnableDailyAlarmData("Attendance", 0));
  options_.ClearWebViewToday();
  EXPECT_TRUE(notices.EnableWebViewToday("https://notice.example/1"));
  EXPECT_FALSE(notices.IsEnableDailyAlarmData("Attendance", 0));
  options_.ClearDailyAlarm();
  EXPECT_TRUE(notices.IsEnableDailyAlarmData("Attendance", 0));
}

TEST_F(SROptionsTest, BattleCheatsWorkOnlyOnTheBattlePageOfAnOrdinaryBattleOutsideLive) {
  RegisterRecordingPage("PAGE_Battle");
  s_.battle->mode = eBattleMode::WorldDungeon;
  options_.BattleEnemyForcedDead();
  EXPECT_FALSE(Contains(s_.calls, "battle.ForcedAllDead:1"));  // off the battle page
  s_.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Battle"));
  const struct {
    eBattleMode mode;
    bool ends;
  } cases[] = {{eBattleMode::WorldDungeon, true}, {eBattleMode::Arena, false},
               {eBattleMode::Raid, false},        {eBattleMode::RaidGuildCrackBoss, false},
               {eBattleMode::PvPBattle, false},   {eBattleMode::ArenaLab, false},
               {eBattleMode::SoulTower, true}};
  for (const auto& c : cases) {
    s_.calls.clear();
    s_.battle->mode = c.mode;
    options_.BattleEnemyForcedDead();
    EXPECT_EQ(Contains(s_.calls, "battle.ForcedAllDead:1"), c.ends) << static_cast<int>(c.mode);
  }
  options_.BattleFriendDead_1();
  EXPECT_TRUE(Contains(s_.calls, "battle.KillFirstFriendCard"));
  // Live builds have none.
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::live_aos);
  s_.calls.clear();
  s_.battle->mode = eBattleMode::WorldDungeon;
  options_.BattleEnemyForcedDead();
  options_.BattleFriendDead_1();
  EXPECT_EQ(s_.calls, shell_testing::Calls{});
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::editor);
}

TEST_F(SROptionsTest, ServerDebugCommandsAndTheExceptionReport) {
  shell_testing::LiveGame live;
  options_.System_Debug_3();
  options_.System_Debug_5();
  std::vector<int> debugs;
  for (const C2G_SystemDebug& debug : live.Received<C2G_SystemDebug>("game", 2))
    debugs.push_back(debug.debug_idn);
  EXPECT_EQ(debugs, (std::vector<int>{3, 5}));
  options_.ClientException();
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_TRUE(s_.MessageText().starts_with("C:NullReferenceException")) << s_.MessageText();
}

TEST_F(SROptionsTest, TheContentServerInfoLogsEachContentConnection) {
  shell_testing::LiveGame live;
  ASSERT_TRUE(live.ConnectRaid());
  options_.ContentServerInfo();
  const std::string raid = "127.0.0.1:" + std::to_string(live.sandbox().Port(SandboxRole::Raid));
  const std::vector<std::string> lines = h_.log().Texts(engine::LogType::Log);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Chat: not connected\nRaid: connected " + raid + "\nArena: not connected"),
            lines.end());
}

TEST_F(SROptionsTest, TheConsoleOpensOnF1AndRunsTheEntryTapped) {
  SRDebugConsole* console = SRDebugConsole::Instance();
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->IsShown());
  EXPECT_FALSE(engine::GUI::enabled());
  h_.Key(engine::KeyCode::F1);
  EXPECT_TRUE(console->IsShown());
  h_.Frames(1);
  ASSERT_NE(engine::GUI::Find("CT_EnhanceCard", engine::GUIControl::Kind::Button), nullptr);
  EXPECT_EQ(engine::GUI::lastPass().size(), SROptions::Entries().size());
  // An entry that leaves the screen closes the console first.
  RegisterRecordingPage("PAGE_Prolog");
  engine::GUI::Click("ShowProlog");
  h_.Frames(1);
  EXPECT_FALSE(console->IsShown());
  EXPECT_TRUE(s_.RunUntilPage("PAGE_Prolog"));
  EXPECT_FALSE(options_.Run("NoSuchEntry"));
}

TEST_F(SROptionsTest, PropertyChangedReachesItsListenersUntilTheyLeave) {
  std::vector<std::string> heard;
  const int id = options_.AddPropertyChanged(
      [&](SROptions&, std::string_view name) { heard.emplace_back(name); });
  options_.OnPropertyChanged("Speed");
  options_.RemovePropertyChanged(id);
  options_.OnPropertyChanged("Speed");
  EXPECT_EQ(heard, std::vector<std::string>{"Speed"});
}

}  // namespace
