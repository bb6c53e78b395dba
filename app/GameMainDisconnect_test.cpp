/*
 * Checks GameMain's reactions to disconnect codes, its relogin and its bundle recovery, from the
 * call through the box and the player's answer to the effect. The scene's substitute ports record
 * what they are asked to do and keep the handlers they are given, and the tests call those
 * handlers to play the outcome of a login or a download. Where a server must receive something, a
 * LiveGame supplies the connections and the packets that arrived. Popups open some frames later,
 * so a test runs the scene until one is there before it reads or answers it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_Util.h"
#include "kvl/net/ValueInfo.h"
#include "kvl/testing/StringTable.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "ui/POPUP_Message.h"

namespace {

using shell_testing::Contains;
using shell_testing::RecordingPage;
using shell_testing::RegisterRecordingPage;
using Progress = eLoginProgress;

// Starts each test on a recording PAGE_Main with a small string table. The page matters, because
// the reaction to a finished relogin depends on the current page's name.
class GameMainDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    // Registered before the load, so that the name leads to the recording page.
    RegisterRecordingPage("PAGE_Main");
    s_.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s_.RunUntilPage("PAGE_Main"));
    // The texts are short and keep their placeholders apart, so a comparison shows which argument
    // went where. The tests compare button names by key, so those need no entry.
    LoadStringTable(
        {{"Main_NetworkDisconnectedGoTitle", "Back to the title: {0} ({1})"},
         {"Main_ClientException", "Something broke: {0} ({1})"},
         {"Main_NetworkDisconnected", "Reconnect? {0} ({1})"},
         {"Main_InvalidConnectionKey", "The key is no longer valid"},
         {"COMMON_FastLoginFaild", "The quick login failed"},
         {"POPUP_Download_ResourceRecoveryConfirm", "Download {0} again?"},
         {"Main_DocumentsFolderGone",
          "The documents folder {0} is gone or is no longer a folder, so {1} cannot be loaded and "
          "the game cannot go on."}});
    // Drops what the boot and the page load recorded, so a later search finds calls of the test
    // itself.
    s_.calls.clear();
  }
  // The shown box's button texts, in order; empty without a box.
  std::vector<std::string> Buttons() const {
    std::vector<std::string> names;
    // Message() is null when no message box is up, and the list then stays empty.
    if (PopupMessageProperty* box = s_.Message()) {
      for (const PopupMessageButton& button : box->m_Btns) names.push_back(button.buttonName);
    }
    return names;
  }
  // Enters the table directly with OnRelogin as the handler, as OnServerDisconnected does, but
  // without its log entry, clock stop and indicator.
  void Check(int32_t code, const std::string& message) {
    s_.main->CheckDisconnectedReason(code, message,
                                     [this](bool ok, Progress p, int32_t c, const std::string& m) {
                                       s_.main->OnRelogin(ok, p, c, m);
                                     });
  }

  // The scene refers to the harness, so the harness has to be built first and destroyed last.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(GameMainDisconnectTest, EveryDisconnectCodeHasItsReaction) {
  enum class Kind { Nothing, Relogin, Box };
  // One message serves all rows: it has text, link and flag, and at under a hundred characters it
  // is not cut. A box that splits it shows the first part, one that does not shows the bars too,
  // so the text tells which way was taken.
  const std::string message = "Down for a while|https://notice.example|true";
  const std::string goTitle = "Back to the title: " + message + " ({0})";
  const std::vector<std::string> ok = {"POPUP_OK"};
  struct Row {
    int32_t code;
    Kind kind;
    std::string text;  // "{0}" stands for the code
    std::vector<std::string> buttons;
  };
  const std::vector<Row> rows = {
      {0, Kind::Nothing, "", {}},
      {12, Kind::Nothing, "", {}},
      {-102, Kind::Nothing, "", {}},
      {-103, Kind::Nothing, "", {}},
      {-7, Kind::Relogin, "", {}},
      {100, Kind::Relogin, "", {}},
      {109, Kind::Relogin, "", {}},
      {114, Kind::Relogin, "", {}},
      {-101, Kind::Box, "Reconnect? " + message + " (-101)", {"POPUP_Exit", "POPUP_Reconnect"}},
      {-100, Kind::Box, "Something broke: " + message + " (-100)", ok},
      {105, Kind::Box, "Down for a while", {"POPUP_Update"}},
      {106, Kind::Box, message, ok},
      {112, Kind::Box, message, ok},
      {113, Kind::Box, message, ok},
      {20, Kind::Box, message, ok},
      {107, Kind::Box, "Down for a while", {"POPUP_GoTitle", "POPUP_GoNotice"}},
      {-1001, Kind::Box, "Down for a while", {"POPUP_GoTitle", "POPUP_GoNotice"}},
      {108, Kind::Box, "The key is no longer valid", ok},
      {110, Kind::Box, goTitle, ok},
      {14, Kind::Box, goTitle, ok},
      {19, Kind::Box, "Down for a while", {"POPUP_OK", "POPUP_GoCS"}},
      {117, Kind::Box, message, ok},
      {118, Kind::Box, "The quick login failed", ok},
      // Every other code returns to the title.
      {-1, Kind::Box, goTitle, ok},
      {-2, Kind::Box, goTitle, ok},
      {-3, Kind::Box, goTitle, ok},
      {-4, Kind::Box, goTitle, ok},
      {-5, Kind::Box, goTitle, ok},
      {-6, Kind::Box, goTitle, ok},
      {-8, Kind::Box, goTitle, ok},
      {-9, Kind::Box, goTitle, ok},
      {-10, Kind::Box, goTitle, ok},
      {-11, Kind::Box, goTitle, ok},
      {11, Kind::Box, goTitle, ok},
      {13, Kind::Box, goTitle, ok},
      {15, Kind::Box, goTitle, ok},
      {16, Kind::Box, goTitle, ok},
      {17, Kind::Box, goTitle, ok},
      {18, Kind::Box, goTitle, ok},
      {-1000, Kind::Box, goTitle, ok},
      {-1002, Kind::Box, goTitle, ok},
      {101, Kind::Box, goTitle, ok},
      {102, Kind::Box, goTitle, ok},
      {103, Kind::Box, goTitle, ok},
      {104, Kind::Box, goTitle, ok},
      {111, Kind::Box, goTitle, ok},
      {1001, Kind::Box, goTitle, ok},
      {2000, Kind::Box, goTitle, ok},
      {119, Kind::Box, goTitle, ok},
  };
  // The table names every code the runtime library knows.
  std::set<int32_t> listed;
  // Collected for the check below: an enum member added without a row fails under its own name.
  for (const Row& row : rows) listed.insert(row.code);
  for (const KVL::EnumMember& member : KvlEnumInfo(KVL::DisconnectErrorCode{}).members) {
    EXPECT_TRUE(listed.count(static_cast<int32_t>(member.value))) << member.name;
  }

  // A custom login host, a raid connection and a remembered login platform, for the codes that
  // drop them.
  Network::Instance().SetCustomLoginHost("login.example", 9000);
  SaveMainData::Instance().set_LastLoginPlatform(LoginPlatform::Google);
  shell_testing::LiveGame live;
  // The raid connection must be open before the loop, or its closing by the kick and the
  // duplicated login could not be seen.
  ASSERT_TRUE(live.ConnectRaid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    // The list grows over the rows, so each row compares with the count it found.
    const size_t relogins = s_.platform->relogins.size();
    Check(row.code, message);
    // Gives an unwanted box time to open; checked at once, the rows that expect none would pass
    // too early.
    h_.Frames(10);
    EXPECT_EQ(s_.platform->relogins.size(), relogins + (row.kind == Kind::Relogin ? 1 : 0));
    if (row.kind == Kind::Box) {
      ASSERT_TRUE(s_.RunUntilPopup());
      std::string text = row.text;
      // The title rows share one text, and the code is filled in here. The other rows have no
      // placeholder and stay as written.
      if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(row.code));
      EXPECT_EQ(s_.MessageText(), text);
      EXPECT_EQ(Buttons(), row.buttons);
    } else {
      EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
    }
    // Closed without an answer, so that the next row does not read this box.
    s_.objects.popups->CloseAll(true);
    h_.Frames(1);
  }
  // The traces left by the whole run: VersionToLive cleared the host, the kick or the duplicated
  // login closed the raid connection with Normal, and the duplicated login reset the platform.
  EXPECT_EQ(Network::Instance().GetCustomLoginHost(), "");
  EXPECT_FALSE(NetworkContent::Instance().IsConnected(eContentServerFlags::Raid));
  const std::vector<KVL::PacketDisconnect> raidCloses = live.ClientDisconnects("raid", 1);
  ASSERT_FALSE(raidCloses.empty());
  EXPECT_EQ(raidCloses[0].error_code, 0);
  EXPECT_EQ(SaveMainData::Instance().LastLoginPlatform(), LoginPlatform::None);
}

TEST_F(GameMainDisconnectTest, AServerMessageIsCutToAHundredCharactersForTheTitleBox) {
  const std::string longText(150, 'x');
  // Code 101 has no case of its own, so it takes the default branch, which uses the cut text: 150
  // characters become 100 and the dots.
  Check(101, longText);
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "Back to the title: " + std::string(100, 'x') + "... (101)");
  s_.objects.popups->CloseAll(true);
  // A duplicated login shows the whole of it.
  Check(14, longText);
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "Back to the title: " + longText + " (14)");
}

// The player reads the server's reason and the code in the boxes, in the game's English texts.
TEST_F(GameMainDisconnectTest, TheBoxesShowTheServersReasonAndTheCodeInEnglish) {
  // Replaces the fixture's short texts with the game's own for this test.
  ScopedEnglishStringTable english;
  // Here the message comes in through the network handler, so the path over OnServerDisconnected
  // is covered as well.
  s_.main->SetServerDisconnectedHandler();
  const struct {
    int32_t code;
    const char* shown;
  } cases[] = {
      {110,
       "The connection to the server was lost (error 110). Returning to the title. Kicked by "
       "an operator"},
      {-100,
       "An unexpected error occurred (error -100). Returning to the title. Kicked by an "
       "operator"},
      {-101, "The connection to the server was lost (error -101). Kicked by an operator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    NetworkHandler::Instance().ServerDisconnected(KVL::ServerType::GameServer, c.code,
                                                  "Kicked by an operator", "");
    ASSERT_TRUE(s_.RunUntilPopup());
    EXPECT_EQ(s_.MessageText(), c.shown);
    // The box has to go before the next code, or its text would be read again.
    s_.objects.popups->CloseAll(true);
    h_.Frames(1);
  }
}

// Answers that quit end the engine's run, and with it the scene: each case gets its own.
struct Booted {
  // A constructor cannot use the ASSERT macros, since they return from the function, so the setup
  // reports through EXPECT.
  Booted() {
    EXPECT_TRUE(s.InitGame());
    EXPECT_TRUE(s.Boot());
  }
  void Check(int32_t code, const std::string& message) {
    // The handler does nothing, as these boxes lead to quitting and not to a relogin.
    s.main->CheckDisconnectedReason(code, message,
                                    [](bool, Progress, int32_t, const std::string&) {});
    EXPECT_TRUE(s.RunUntilPopup());
  }
  // Must stay above the scene, which is built from it.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
};

TEST(GameMainQuittingBoxesTest, TheUpdateBoxOpensItsLinkOnlyWhenThereIsOneAndQuits) {
  // The second message has blanks around its link, which must be gone from the address that is
  // opened.
  for (const std::string message : {"Please update", "Please update| https://store.example/app "}) {
    Booted b;
    b.Check(105, message);
    EXPECT_EQ(b.s.MessageText(), "Please update");
    b.s.Answer(1, 0);
    EXPECT_TRUE(engine::Application::quitRequested());
    const std::vector<std::string> none, link = {"https://store.example/app"};
    // Without a bar there is no link, and the box quits without opening anything.
    EXPECT_EQ(engine::Application::openedURLs(),
              message.find('|') == std::string::npos ? none : link);
  }
}

TEST(GameMainQuittingBoxesTest, TheBlockedBoxOffersSupportWithThePlayersLinkAndQuits) {
  {
    Booted b;
    // The blank in the name shows that the placeholder is filled in before the escaping.
    PlayerData::Instance().set_AccountNickName("Ast er");
    b.Check(19, "You are blocked|https://cs.example/ask?user=[#nickname]&x=1");
    b.s.Answer(2, 1);
    // The query "user=Ast er&x=1" is escaped as one piece: "=" becomes %3D, the blank %20 and "&"
    // %26. The part up to the question mark stays as it was.
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"https://cs.example/ask?user%3DAst%20er%26x%3D1"});
    EXPECT_TRUE(engine::Application::quitRequested());
  }
  {
    // The first scene ended with its block, so this one starts with no quit request and no opened
    // links.
    Booted b;
    b.Check(19, "You are blocked");
    b.s.Answer(1, 0);
    EXPECT_TRUE(engine::Application::quitRequested());
    // Without a link the box has just the OK button, which quits and opens nothing.
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{});
  }
}

TEST(GameMainQuittingBoxesTest, TheAddictionBoxQuitsOnAnyAnswer) {
  Booted b;
  b.Check(117, "You have played long enough today");
  EXPECT_EQ(b.s.MessageText(), "You have played long enough today");
  // The callback does not look at the button, so this one answer covers its whole behaviour.
  b.s.Answer(1, 0);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GameMainDisconnectTest, TheMaintenanceBoxRetriesGoesToTheTitleOrShowsTheNotice) {
  RegisterRecordingPage("PAGE_Title");
  // Supplies the game connection whose closing is checked further down.
  shell_testing::LiveGame live;
  // Without the go-title part the first button retries the login.
  Check(107, "Maintenance until noon|https://notice.example");
  ASSERT_TRUE(s_.RunUntilPopup());
  // Two parts and no flag: the button reads Retry, and the box has no way to the title.
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"POPUP_Retry", "POPUP_GoNotice"}));
  // The notice button opens the link and the box stays.
  s_.Answer(2, 1);
  EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{"https://notice.example"});
  ASSERT_NE(s_.Message(), nullptr);
  s_.Answer(2, 0);
  // The retry shows up as a direct LoginToServer call, not among the recorded relogins.
  EXPECT_TRUE(Contains(s_.calls, "login.LoginToServer"));

  // The flag is read without regard to letter case, so "TRUE" selects the way to the title.
  Check(-1001, "Closed|https://notice.example|TRUE");
  ASSERT_TRUE(s_.RunUntilPopup());
  s_.Answer(2, 0);
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Title");
  const std::vector<KVL::PacketDisconnect> closes = live.ClientDisconnects("game", 1);
  ASSERT_FALSE(closes.empty());
  // Going to the title closes the game connection with ClientDisconnect, one of the codes the
  // table answers with nothing.
  EXPECT_EQ(closes.back().error_code, -103);

  // A malformed answer goes back to the splash page.
  s_.main->OnPopupMaintenance(0, {});
  // The callback was called directly, because a box opened by ShowMaintenance passes all three
  // parameters.
  EXPECT_TRUE(s_.RunUntilPage("PAGE_Splash"));
}

TEST_F(GameMainDisconnectTest, TheReconnectBoxReloginsWithInputLockedOrQuits) {
  // A visible dialogue makes the reconnect box hide it and remember that it has to come back.
  s_.dialogue->show = true;
  Check(-101, "lost");
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_TRUE(Contains(s_.calls, "dialogue.Hide"));
  s_.Answer(2, 1);
  ASSERT_EQ(s_.platform->relogins.size(), 1u);
  // The lock belongs to the relogin that the player asks for in the box; the relogins the table
  // starts itself pass false.
  EXPECT_TRUE(s_.platform->reloginInputLocks.back());
  // The relogin's quick finish shows the hidden dialogue again.
  s_.calls.clear();
  // A page without a branch of its own in ReloginCheckPage is needed, since the hidden dialogue is
  // shown again only in the last branch.
  RegisterRecordingPage("PAGE_Shop");
  s_.main->LoadPage("PAGE_Shop");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Shop"));
  s_.platform->relogins.back()(true, Progress::FastFinished, 0, "");
  // The two digits are the arguments of the call, both false after a quick login.
  EXPECT_TRUE(Contains(s_.calls, "dialogue.ReShow:00"));

  Check(-101, "lost");
  ASSERT_TRUE(s_.RunUntilPopup());
  s_.Answer(2, 0);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GameMainDisconnectTest, FailedReloginsGoThroughTheTableAgainAndOtherSuccessesDoNothing) {
  // Code 100 starts a relogin without a box, so the first handler is there at once.
  Check(100, "");
  ASSERT_EQ(s_.platform->relogins.size(), 1u);
  // Each failure starts the next relogin, the handlers taking turns.
  for (size_t i = 1; i <= 3; ++i) {
    // The code -7 leads to a relogin as well. Three failures in a row pass through OnRelogin,
    // OnRelogin2 and OnRelogin again, so both directions of the exchange are covered.
    s_.platform->relogins.back()(false, Progress::Login, -7, "");
    EXPECT_EQ(s_.platform->relogins.size(), i + 1);
  }
  // Locked on purpose: if one of the steps below were taken for a finished login, the lock would
  // be gone.
  s_.main->LockInput(false, false);
  for (Progress progress : {Progress::Login, Progress::AccountSelect, Progress::Connect}) {
    s_.platform->relogins.back()(true, progress, 0, "");
  }
  EXPECT_TRUE(UICamera::LockInputNotify);
  h_.Frames(5);
  // The current page is PAGE_Main, where a finished login would have loaded the relay page.
  EXPECT_FALSE(Contains(s_.actions, "PL:PAGE_PageRelay"));
}

TEST_F(GameMainDisconnectTest, AFinishedReloginPutsThePageRight) {
  LoadStringTable({{"COMMON_FastLoginFaild", "The quick login failed"}});
  RegisterRecordingPage("PAGE_PageRelay");
  RegisterRecordingPage("PAGE_Battle");
  RegisterRecordingPage("PAGE_Arena");
  // The main page reloads through the relay page.
  s_.main->OnRelogin(true, Progress::Finished, 0, "");
  EXPECT_TRUE(s_.RunUntilPage("PAGE_PageRelay"));
  // The relay page's first parameter names the page to go on to.
  EXPECT_EQ(WQX_Util::SafeCast<std::string>(s_.main->CurrentPage()->Params(), 0, {}), "PAGE_Main");

  // A battle pauses and asks to go to the main page.
  s_.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Battle"));
  s_.main->OnRelogin(true, Progress::Finished, 0, "");
  EXPECT_TRUE(Contains(s_.calls, "battle.Pause"));
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "The quick login failed");
  // The battle page stays until the box is answered; the answer is what loads the main page.
  s_.Answer(1, 0);
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Main");

  // A quick relogin during a battle tells the battle's own model, or the raid server.
  s_.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Battle"));
  const struct {
    eBattleMode mode;
    bool dungeon;  // the model told: the dungeons' or the soul tower's
    bool tower;
  } modes[] = {{eBattleMode::WorldDungeon, true, false},
               {eBattleMode::HeavenialDungeon, true, false},
               {eBattleMode::SoulTower, false, true}};
  for (const auto& m : modes) {
    SCOPED_TRACE(static_cast<int>(m.mode));
    // Both flags start as false in each round, so a value left by the round before cannot pass for
    // a new one, and the model that is not meant is seen to stay untouched.
    PlayerDungeonData::Instance().IsRelogin = false;
    PlayerSoulTowerData::Instance().IsRelogin = false;
    s_.battle->mode = m.mode;
    s_.main->OnRelogin(true, Progress::FastFinished, 0, "");
    EXPECT_EQ(PlayerDungeonData::Instance().IsRelogin, m.dungeon);
    EXPECT_EQ(PlayerSoulTowerData::Instance().IsRelogin, m.tower);
  }
  shell_testing::LiveGame live;
  // The raid packet goes over the raid connection, so that must be open before the relogin
  // reports.
  ASSERT_TRUE(live.ConnectRaid());
  s_.battle->mode = eBattleMode::RaidGuildCrackBoss;
  s_.main->OnRelogin(true, Progress::FastFinished, 0, "");
  // Lets the packet reach the server before its list is read.
  live.Settle();
  const auto raidLogins = live.Received<C2CS_BattleGameServerFastLogin>("raid", 1);
  ASSERT_EQ(raidLogins.size(), 1u);
  EXPECT_EQ(raidLogins[0].battle_mode, eBattleMode::RaidGuildCrackBoss);
  // The key and the GUID below must be the values that the battle and platform ports return, not
  // fields left at their defaults.
  EXPECT_EQ(raidLogins[0].battle_key, 4242);
  EXPECT_EQ(raidLogins[0].gameserver_guid, 77);

  // The arena ends its search on a quick relogin and leaves on a full one.
  s_.main->LoadPage("PAGE_Arena");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Arena"));
  // Without a search under way a quick login leaves the arena alone, and there would be no call to
  // find.
  s_.screens->arenaSearching = true;
  s_.main->OnRelogin(true, Progress::FastFinished, 0, "");
  EXPECT_TRUE(Contains(s_.calls, "screens.ArenaEndSearching"));
  s_.main->OnRelogin(true, Progress::Finished, 0, "");
  EXPECT_TRUE(s_.RunUntilPage("PAGE_Main"));
}

TEST_F(GameMainDisconnectTest, AFinishedReloginOnAStartPageUnlocksAndClosesEveryPopup) {
  // The splash page is one of the three pages on which a full login clears away what is open.
  s_.main->LoadPage("PAGE_Splash");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Splash"));
  POPUP_Message::OpenPopup("a box", nullptr);
  ASSERT_TRUE(s_.RunUntilPopup());
  s_.ShowHelpTooltip("open before the relogin");
  // Popup, tooltip and lock are all in place before the relogin, so each check below sees a real
  // change.
  s_.main->LockInput(false, false);
  s_.main->OnRelogin(true, Progress::Finished, 0, "");
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  EXPECT_EQ(s_.HelpTooltip(), std::vector<std::string>{});
}

TEST_F(GameMainDisconnectTest, ALostConnectionIsLoggedStopsTheClockSyncAndTheIndicator) {
  s_.main->SetServerDisconnectedHandler();
  // Switched on first, so that the false below must come from the handler.
  TolvTime::set_time_sync_enable(true);
  // Emptied so that the last entry stems from the lost connection and not from the boot.
  s_.platform->indicator.clear();
  // As the dispatch reports a lost game connection to its listeners.
  NetworkHandler::Instance().ServerDisconnected(KVL::ServerType::GameServer, 100, "", "");
  ASSERT_FALSE(s_.platform->indicator.empty()) << "the shell's handler heard nothing";
  EXPECT_FALSE(TolvTime::time_sync_enable());
  EXPECT_EQ(s_.platform->indicator.back(), false);
  // Code 100 is answered with a relogin and no box, which shows that the handler went on to the
  // table.
  EXPECT_EQ(s_.platform->relogins.size(), 1u);
  // Head and tail are compared apart, because the time between them changes from run to run.
  EXPECT_TRUE(s_.main->GameActionQueue().back().starts_with("[ND]["))
      << s_.main->GameActionQueue().back();
  EXPECT_TRUE(s_.main->GameActionQueue().back().ends_with("]:100"));
}

TEST_F(GameMainDisconnectTest, ABundleThatFailedToLoadCanBeDownloadedAgainOnceAtATime) {
  // The offer depends on this setting, so the test makes sure of it before it relies on an offer.
  ASSERT_TRUE(SaveData::Instance().RecoveryResourceDirect())
      << "an account's save allows it until told otherwise";
  RegisterRecordingPage("PAGE_PageRelay");
  // Without the recovery offer switched on only the failure is recorded.
  s_.main->OnAssetbundleLoadFailed("bundle/fx/fire_01.bundle");
  h_.Frames(10);
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList(),
            std::vector<std::string>{"bundle/fx/fire_01.bundle"});

  s_.main->set_RecoveryResourceEnabled(true);
  s_.dialogue->show = true;
  s_.main->OnAssetbundleLoadFailed("bundle/fx/fire_01.bundle");
  // Fails while the first offer is still open: it is recorded, but the box goes on asking about
  // fire_01.
  s_.main->OnAssetbundleLoadFailed("bundle/fx/ice_02.bundle");
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "Download fire_01 again?");
  s_.Answer(2, 1);
  EXPECT_TRUE(Contains(s_.calls, "screens.Download:recovery"));
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  s_.calls.clear();
  // Plays the end of the download by calling the callback that the popup was given. The button
  // number does not matter, since the callback ignores it.
  s_.screens->downloadAnswer(-1, {});
  // The first digit says that the main page will be reloaded, the second argument is false on this
  // path.
  EXPECT_TRUE(Contains(s_.calls, "dialogue.ReShow:10"));
  EXPECT_TRUE(s_.RunUntilPage("PAGE_PageRelay"));
  // fire_01 failed twice but is listed once, and ice_02 is listed although it was not offered.
  EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList(),
            (std::vector<std::string>{"bundle/fx/fire_01.bundle", "bundle/fx/ice_02.bundle"}));

  // An account that turned direct recovery off is not asked.
  SaveData::Instance().set_RecoveryResourceDirect(false);
  // The earlier offer has ended and the feature is still on, so it is the account's setting that
  // holds this one back.
  s_.main->OnAssetbundleLoadFailed("bundle/fx/wind_03.bundle");
  h_.Frames(10);
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
}

// A documents folder that vanished mid-run, or that a file now stands in place of, makes every
// bundle in it fail: that is said as what it is, once, with no download offer and nothing
// recorded, and the answer ends the game.
class DocumentsFolderLostTest : public GameMainDisconnectTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(DocumentsFolderLostTest, ABundleOfTheLostFolderSaysTheFolderIsGone) {
  // The two runs cover both ways to lose the folder: removed altogether, or removed with a file
  // written under the same path.
  const bool replacedByAFile = GetParam();
  s_.main->set_RecoveryResourceEnabled(true);
  // Emptied so that the comparison at the end can name the exact content.
  SaveMainData::Instance().ClearAssetbundleFailedlist();
  const std::string documents = WQX_Path::GetDocumentsFilePath();
  // Lies below the documents folder, which is what separates this failure from that of an ordinary
  // relative path.
  const std::string bundle = documents + "/data/bundle/fx/fire_01.qbundle";
  // A bundle outside the folder is offered as before.
  s_.main->OnAssetbundleLoadFailed("bundle/fx/ice_02.bundle");
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "Download ice_02 again?");
  // Declines the offer and then answers the box that follows, which closes the recovery. With an
  // offer still open, the missing offer later on would prove nothing.
  s_.Answer(2, 0);
  ASSERT_TRUE(s_.RunUntilPopup());
  s_.Answer(1, 0);
  h_.Frames(10);
  s_.calls.clear();

  std::filesystem::remove_all(documents);
  if (replacedByAFile) KVL::testing::TempFolder::WriteText(documents, "not a folder");
  // Taken just before the failures, so that errors logged earlier do not count.
  const int errorsBefore = h_.log().Count(engine::LogType::Error);
  s_.main->OnAssetbundleLoadFailed(bundle);
  // A second bundle of the same folder must add neither an error nor a box; the text below still
  // names the first one.
  s_.main->OnAssetbundleLoadFailed(documents + "/data/bundle/ui/skin_a.qbundle");
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(h_.log().Count(engine::LogType::Error), errorsBefore + 1) << "said once";
  EXPECT_EQ(s_.MessageText(), "The documents folder " + documents +
                                  " is gone or is no longer a folder, so " + bundle +
                                  " cannot be loaded and the game cannot go on.");
  EXPECT_EQ(Buttons(), std::vector<std::string>{"POPUP_OK"});
  // The list holds just the bundle from outside the folder, as a lost folder is dealt with before
  // anything is recorded.
  EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList(),
            std::vector<std::string>{"bundle/fx/ice_02.bundle"});
  // The box alone does not end the game; that waits for the player's answer.
  EXPECT_FALSE(engine::Application::quitRequested());
  // The answer ends the game (the scene goes with it).
  s_.Answer(1, 0);
  EXPECT_FALSE(Contains(s_.calls, "screens.Download:recovery"));
  EXPECT_TRUE(engine::Application::quitRequested());
  // The file is taken away again so that its path is free for a folder in later tests.
  if (replacedByAFile) std::filesystem::remove(documents);
}

// Gives the two runs readable names in place of numbers, so a failure shows which kind of loss it
// concerns.
INSTANTIATE_TEST_SUITE_P(Lost, DocumentsFolderLostTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("AFileStandsInItsPlace")
                                             : std::string("Removed");
                         });

}  // namespace
