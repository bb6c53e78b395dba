/*
 * Checks on a booted shell scene what GameMain makes of shortcut names, their parameters and link
 * texts. Models are recorded, so a jump shows up as a request or call line in the scene's list, as
 * a toast, as a page or popup, or as an address in the engine's list of opened URLs. Table tests
 * compare that trace with one expected line per row, and the other tests follow single jumps
 * through to the loaded page or the closed popup. The recorded lists grow with each step, so they
 * are cleared or measured before the step that is checked.
 */
#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "engine/app/Application.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UILabel.h"
#include "framework/core/WQX_Util.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_ShortcutContentsData.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerTestKit_test.h"
#include "ui/PopupBase.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Contains;
using shell_testing::RegisterRecordingPage;

class GameMainShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    // Toasts are compared by their finished text, so the keys used here need an entry; {0} takes
    // the unlock level.
    LoadStringTable({{"COMMON_LevelLockedContent", "Opens at level {0}"},
                     {"POPUP_Guide_NotDungeonClear", "Clear the world first"}});
    s_.RecordModels();
    // Booting records calls of its own, which would break the exact comparisons in the tests.
    s_.calls.clear();
  }
  std::string Toast() const {
    const Alarm* alarm = s_.objects.alarms->GetAlarm();
    // No alarm and an idle alarm both read as an empty text, which the table uses for "no toast".
    return alarm != nullptr && alarm->State() != Alarm::eALARAM_STATE::None ? alarm->m_Text->text()
                                                                            : std::string();
  }

  engine::testing::Harness h_;
  // Built from the harness, which therefore has to stand above it.
  shell_testing::ShellScene s_{h_};
};

// Covers the three results, 0, 1 and 2, along with the trace each name leaves. Several rows expect
// a handled result with an empty trace, since an unreadable or unsupported parameter still counts
// as handled.
TEST_F(GameMainShortcutTest, AShortcutBecomesAnEntryCheckAPopupOrNothing) {
  // The lock makes both ways into the tower stop at a message: the page shortcut through the
  // shell's toast, the portal popup through the model's.
  shell_testing::LockContent("SoulTower", 30);
  G2C_AccountLoginPostNotify post;
  post.heavenial_dungeon_config.require_worlddungeon_clear = 40;
  PlayerDungeonData::Instance().SetupFromLoginPost(post);
  // 5 is below the 40 required above, so the row with dungeon 1000 must be turned away.
  PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN = 5;
  const struct {
    const char* name;
    const char* param;
    int result;
    const char* call;   // what the entry check, the model or the popup did; empty: nothing recorded
    const char* toast;  // the shell's toast; empty: none
  } cases[] = {
      {"", "", 0, "", ""},
      {"SHOP", "", 0, "", ""},
      {"PAGE_SoulTower", "2", 1, "", "Opens at level 30"},
      {"PAGE_InAppPackage", "77", 1, "request:C2G_InAppPackagePageInfoListGet", ""},
      {"PAGE_Membership", "", 1, "request:C2G_MembershipPackageInfoGet", ""},
      {"PAGE_Duel2", "", 1, "request:C2G_Duel2InfoGet", ""},
      {"PAGE_TrainingCenter", "", 1, "request:C2G_TrainingCenterInfoGet", ""},
      {"PAGE_Guild", "Donation", 1, "request:C2G_GuildInfoGet", ""},
      {"PAGE_RaidLobby", "GuildBoss|12", 1, "request:C2G_GuildBossRaidInfoGet", ""},
      {"PAGE_RaidLobby", "PrisonBoss", 1,
       "model.LoadPage:PAGE_RaidLobby eRAID_CONTENT_TYPE(1) false 0", ""},
      {"PAGE_RaidLobby", "PrisonBoss|7", 1,
       "model.LoadPage:PAGE_RaidLobby eRAID_CONTENT_TYPE(1) false 7", ""},
      {"PAGE_RaidLobby", "nonsense|3", 1, "", ""},
      {"PAGE_WorldDungeonMap", "1000|2|1", 1, "", "Clear the world first"},
      {"PAGE_EventDungeon", "310", 1,
       "model.LoadPage:PAGE_EventDungeon eEventDungeonStartResult(0) 310", ""},
      {"PAGE_Arena", "", 1, "model.LoadPage:PAGE_Arena", ""},
      {"PAGE_CardPieceManagement", "", 1, "request:C2G_CardPieceExtractionGuarantee", ""},
      {"PAGE_ArenaLab", "", 1, "request:C2G_ArenaLabDataGet", ""},
      {"PAGE_Duel", "", 1, "model.LoadPage:PAGE_Duel", ""},
      {"POPUP_RaidPortal", "Raid", 2, "request:C2G_RaidPortalListGet", ""},
      {"POPUP_RaidPortal", "SoulTower", 2, "model.Toast:Opens at level 30", ""},
      {"POPUP_RaidPortal", "3", 2, "request:C2G_DungeonPortalListGet", ""},
      {"POPUP_RaidPortal", "4", 2, "request:C2G_ArenaPortalListGet", ""},
      {"POPUP_RaidPortal", "5", 2, "request:C2G_Duel2PortalListGet", ""},
      {"POPUP_RaidPortal", "Castle", 2, "", ""},
      {"POPUP_GemStore", "Gold", 2, "screens.GemStore:Gold", ""},
      {"POPUP_GemStore", "Gem", 2, "screens.GemStore", ""},
      {"POPUP_GemStore", "BP", 2, "", ""},
      {"POPUP_QuickSelection", "ArenaLabVoteBanCard", 2,
       "model.Toast:PAGE_ArenaLab_RoundFinishedVoteBanCard", ""},
      {"POPUP_IAPPackage", "4", 2, "request:C2G_InAppPackagePageInfoListGet", ""},
      {"POPUP_IAPPackage", "0", 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.param);
    s_.calls.clear();
    // Takes down the toast of the row before, which would otherwise be read as this row's.
    s_.objects.alarms->CloseAlarm();
    EXPECT_EQ(s_.main->ShortcutJump(c.name, c.param, nullptr), c.result);
    // Drops the native update entries, which do not come from the jump, so the rest can be
    // compared as a whole list.
    std::erase_if(s_.calls, [](const std::string& call) { return call == "native.Update"; });
    // An empty expectation has to become an empty list; a list holding one empty string would not
    // match it.
    if (*c.call != '\0') {
      EXPECT_EQ(s_.calls, shell_testing::Calls{c.call});
    } else {
      EXPECT_EQ(s_.calls, shell_testing::Calls{});
    }
    EXPECT_EQ(Toast(), c.toast);
    // The names in this table are handled by a branch of their own or refused, so GameMain itself
    // must not have begun a page load.
    EXPECT_FALSE(s_.main->PageLoadProgress());
  }
  EXPECT_EQ(s_.main->ShortcutJump(nullptr), 0);
}

TEST_F(GameMainShortcutTest, AnEntrysParameterIsReadAsItsTypeWithAFallback) {
  // The package page focuses the package of the parameter, 0 when it is no number.
  for (const auto& [param, focus] : {std::pair{"77", 77}, std::pair{"seven", 0}}) {
    s_.main->ShortcutJump("PAGE_InAppPackage", param, nullptr);
    // The focus is set by the jump itself, so it can be read without answering the model's
    // request.
    EXPECT_EQ(PlayerPackageData::Instance().FocusPackageIdn(), focus) << param;
  }
  // The guild page opens at the tab of the parameter, the lobby when it names none.
  for (const auto& [param, tab] :
       {std::pair{"Donation", eGuildUITab::Donation}, std::pair{"nonsense", eGuildUITab::Lobby}}) {
    SCOPED_TRACE(param);
    s_.main->ShortcutJump("PAGE_Guild", param, nullptr);
    // Drops the guild request just recorded, so the list after the answer holds the page load
    // alone.
    s_.calls.clear();
    G2C_GuildInfoGetAck ack;
    ack.result = eGuildResult::Success;
    // The page loads when the answer arrives, so the tab read from the parameter has to survive
    // from the jump until then.
    s_.AnswerModel(ack);
    // The expected line carries the tab as its last value, which shows that "nonsense" arrived as
    // Lobby.
    EXPECT_EQ(s_.calls, shell_testing::Calls{
                            "model.LoadPage:" +
                            player_testing::PageLine(
                                "PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, tab})});
  }
  // The arena lab is entered as a portal of its own.
  s_.main->ShortcutJump("PAGE_ArenaLab", "", nullptr);
  // The shortcut passes false as the second argument of the portal selection, and this reads the
  // outcome back from the model.
  EXPECT_FALSE(PlayerArenaData::Instance().FromArenaLab());
}

TEST_F(GameMainShortcutTest, APlainPageShortcutLoadsThePageWithItsParameter) {
  // A page name without a branch of its own is loaded directly, so the scene needs a page
  // registered under it.
  RegisterRecordingPage("PAGE_Inventory");
  CS_ShortcutContentsData shortcut;
  shortcut.contents_name = "PAGE_Inventory";
  shortcut.contents_param = "Equip";
  EXPECT_EQ(s_.main->ShortcutJump(&shortcut), 1);
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Inventory"));
  // The parameter arrives as the page's first value, still as the text it was in the shortcut.
  EXPECT_EQ(WQX_Util::SafeCast<std::string>(s_.main->CurrentPage()->Params(), 0, {}), "Equip");
  // An open soul tower and a cleared world go on.
  s_.main->ShortcutJump("PAGE_SoulTower", "2", nullptr);
  // The parameter "2" leads to the second tower's request, which the locked case above cannot
  // show.
  EXPECT_TRUE(Contains(s_.calls, "request:C2G_SoulTower_2_InfoGet"));
  RegisterRecordingPage("PAGE_WorldDungeonMap");
  // "12|3" reads as dungeon 12. That is below 1000, so the clear requirement is not looked at and
  // the page loads.
  s_.main->ShortcutJump("PAGE_WorldDungeonMap", "12|3", nullptr);
  EXPECT_TRUE(s_.RunUntilPage("PAGE_WorldDungeonMap"));
}

TEST_F(GameMainShortcutTest, AnyOtherPopupOpensAsAGenericPopupOnce) {
  // Popups are created from a template at a path ending in their name; without it the jump would
  // have nothing to build.
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_Notice", [](engine::TemplateBuilder& b) {
    template_parts::PopupRoot<PopupBase>(b, "POPUP_Notice", 400, 300);
  });
  int closed = 0;
  EXPECT_EQ(
      s_.main->ShortcutJump("POPUP_Notice", "page=3", [&](int, const ValueArray&) { ++closed; }),
      2);
  ASSERT_TRUE(s_.RunUntilPopup());
  // The parameter reaches the popup unparsed, for the popup to interpret.
  EXPECT_EQ(s_.objects.popups->CurrentPopup()->GetProperty()->m_CustomParams, "page=3");
  // Already open: handled, nothing more.
  EXPECT_EQ(s_.main->ShortcutJump("POPUP_Notice", "", nullptr), 2);
  h_.Frames(10);
  s_.objects.popups->CurrentPopup()->Close();
  h_.Frames(30);
  // A single Close empties the screen, so the second jump neither opened nor queued another copy.
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  // Counts the first jump's callback: it runs once, on closing, although the same name was
  // requested twice.
  EXPECT_EQ(closed, 1);
}

TEST_F(GameMainShortcutTest, LinkTexts) {
  RegisterRecordingPage("PAGE_Shop");
  // The result and the opened address are listed apart because they can differ: a tagged link
  // answers true even when the platform refuses its scheme and nothing opens.
  const struct {
    const char* text;
    bool hiddenToday;  // the player hid the page for today
    bool result;
    const char* opened;  // empty: no browser
  } cases[] = {
      {"[plug]anything", false, false, ""},
      {"[qvrweb]https://web.example/a", false, true, "https://web.example/a"},
      {"[QVRWEB]https://web.example/b", false, true, "https://web.example/b"},
      {"[qvrwebht]https://web.example/c", false, true, "https://web.example/c"},
      {"HTTPS://web.example/d", false, true, "HTTPS://web.example/d"},
      {"https://web.example/e", true, false, ""},
      // Server texts open web pages only.
      {"[qvrweb]file:///etc/passwd", false, true, ""},
      {"[qvrweb]javascript:alert(1)", false, true, ""},
      {"mailto:a@example", false, false, ""},
  };
  // The player hid that one page for today.
  PlayerNoticeData::Instance().SetWebViewTodayNotShow("https://web.example/e");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The engine's list keeps the addresses of earlier rows, so a row is judged by its growth of
    // one or none.
    const size_t before = engine::Application::openedURLs().size();
    EXPECT_EQ(s_.main->OpenURLText(c.text, true, nullptr), c.result);
    const std::vector<std::string>& opened = engine::Application::openedURLs();
    ASSERT_EQ(opened.size(), before + (*c.opened ? 1 : 0));
    if (*c.opened) {
      EXPECT_EQ(opened.back(), c.opened);
    }
  }
  // Without the check a hidden page opens.
  EXPECT_TRUE(s_.main->OpenURLText("https://web.example/e", false, nullptr));
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://web.example/e");
  // "[game]" jumps: everything after the first "|" is the parameter, and the answer is false.
  EXPECT_FALSE(s_.main->OpenURLText("[game]PAGE_Shop|a|b|c", nullptr));
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Shop"));
  // The shop was not the current page, so the jump loaded it and the parameter came in with the
  // load, later bars and all.
  EXPECT_EQ(WQX_Util::SafeCast<std::string>(s_.main->CurrentPage()->Params(), 0, {}), "a|b|c");
}

}  // namespace
