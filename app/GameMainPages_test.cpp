/*
 * Drives page loads through a booted test scene and checks what a load does to the old page, the
 * new page, the input locks, the menu bar and the loading screen. The fixture sets up the scene
 * for each of its tests; a test registers recording pages, asks for a load and lets frames run
 * until that load has ended. Page hooks collect in s_.pages, while the menu and the watched
 * services write to s_.calls, so tests that compare whole lists clear them just before the load
 * they judge. Two groups of tests need no scene: they check the page attribute table and the page
 * history directly.
 */
#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LoadingImageInfoManager.h"
#include "app/LoadingManager.h"
#include "app/ShellScene_test.h"
#include "app/StackPageNames.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WQX_Util.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_PageMainPointMenuData.h"
#include "player/PlayerData.h"
#include "ui/TemplateParts.h"

namespace {

// A one-shot listener of the game server's answers, which a page load drops; the calls show the
// drop before the first call after it.
void WatchTheDropOfOneShotListeners(shell_testing::Calls& calls) {
  // The last argument makes the handler one-shot, which puts it in the count read below. Its body
  // is empty because the tests only care whether it is still registered.
  NetworkHandler::Instance().Add_G2C_Handler<G2C_TimeSyncAck>([](const G2C_TimeSyncAck&) {}, true);
  // The condition is a count of zero for this one packet id. The handler has to be registered
  // before the watch starts, or the count would be zero without any load.
  calls.WatchFor("net.OnceHandlerClear", [] {
    return NetworkHandler::Instance().OnceHandlerCount(
               MessageDirection::G2C, G2C_TimeSyncAck::kvlPacketAttribute.GetPacketIdRaw()) == 0;
  });
}

using shell_testing::Contains;
using shell_testing::Count;
using shell_testing::RecordingPage;
using shell_testing::RegisterRecordingPage;

// The menu bar as the loader drives it.
class RecordingMenu : public UI_MenuBase {
  ENGINE_COMPONENT(RecordingMenu, UI_MenuBase)

 public:
  // Static because the template builds the component, so the fixture has no instance to hand the
  // list to. While it is null, Note drops its text.
  static inline shell_testing::Calls* journal = nullptr;
  void ProcStack(PageBase* current, PageBase* next) override {
    Note("ProcStack:" + current->m_PageName + ">" + next->m_PageName);
  }
  // Records the call without passing it on to the base class, and leaves the wait delegate alone.
  void SetMenuBar(std::string_view page, WaitEventDelegate*,
                  const std::optional<std::vector<ePOINT_TYPE>>& points) override {
    Note("SetMenuBar:" + std::string(page));
    // Kept as an optional, so a page without points stays distinct from a page with an empty list.
    pointMenu = points;
  }
  // Holds the points of the latest SetMenuBar call only; a later page overwrites them.
  std::optional<std::vector<ePOINT_TYPE>> pointMenu;
  void ShowBackgroundImage(bool show) override { Note(show ? "Background:1" : "Background:0"); }

 private:
  // The "menu." prefix keeps the bar's entries apart from those of the other services in the
  // shared list.
  void Note(std::string text) {
    if (journal != nullptr) journal->push_back("menu." + std::move(text));
  }
};

class GameMainPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list and the template are both in place before the game starts, so a menu built at any
    // later moment is the recording one and has somewhere to write.
    RecordingMenu::journal = &s_.calls;
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", [](engine::TemplateBuilder& b) {
      b.Root("UI_Menu").Layer(template_parts::kUILayer).Add<RecordingMenu>();
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-started
    // game.
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    // The message tests compare with these texts. {0} takes the page name: a refused PAGE_Picky
    // reads "PAGE_Picky cannot open so".
    LoadStringTable({{"COMMON_InvalidPageParam", "{0} cannot open so"},
                     {"PAGE_Exit_Confirm", "Leave the room?"}});
  }
  // The list belongs to s_, which dies with the fixture, while the static pointer would live on
  // and dangle.
  void TearDown() override { RecordingMenu::journal = nullptr; }

  // Page instances hang under the holder, so an equal count before and after a load shows that no
  // extra instance was left behind.
  int HolderChildren() const { return s_.objects.holder->childCount(); }

  // Must stay above s_, which is constructed from it; members are destroyed in reverse, so the
  // scene also goes first.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

// Each row enters PAGE_Confirm, tries to leave for PAGE_Other, gives its answer and then returns
// to PAGE_Splash, so that the rows start alike.
TEST_F(GameMainPagesTest, APageAskingToBeConfirmedIsLeftOnlyOnYes) {
  using Exit = PageBase::ePageExitConfirmType;
  const struct {
    const char* name;
    Exit type;
    int answer;  // button pressed, -1 the back key, -2 none (no box)
    bool leaves;
  } cases[] = {
      {"no confirmation", Exit::None, -2, true},
      {"a toast refuses", Exit::Cannot, -2, false},
      {"no", Exit::Confirm, 0, false},
      {"yes", Exit::Confirm, 1, true},
      {"the back key dismisses the box", Exit::Confirm, -1, false},
  };
  RegisterRecordingPage("PAGE_Other");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered anew for each row because the exit type comes from that row. The lambda refers to
    // c, which lives until the row's page has been built and left.
    RegisterRecordingPage("PAGE_Confirm", [&](RecordingPage& page) { page.exitType = c.type; });
    GameMain::AddPageAttribute("PAGE_Confirm", ePAGE_FLAGS::ConfirmPageExit, {});
    s_.main->LoadPage("PAGE_Confirm");
    ASSERT_TRUE(s_.RunUntilPage("PAGE_Confirm"));
    s_.main->LoadPage("PAGE_Other");
    if (c.answer != -2) {
      ASSERT_TRUE(s_.RunUntilPopup());
      EXPECT_EQ(s_.MessageText(), "Leave the room?");
      if (c.answer == -1) {
        h_.Key(engine::KeyCode::Escape);
        // Gives the box time to close and a wrongly accepted exit time to load PAGE_Other, which
        // the name check below would then catch.
        h_.Frames(30);
      } else {
        s_.Answer(2, c.answer);
      }
    } else {
      // No box is awaited here. The frames let the unconfirmed load finish, or show that the
      // refused one does not start late.
      h_.Frames(20);
    }
    EXPECT_EQ(s_.main->CurrentPageName(), c.leaves ? "PAGE_Other" : "PAGE_Confirm");
    // The toast belongs to the refusing type alone: the rows that ask with a box, and the one that
    // asks nothing, must leave the alarm idle.
    EXPECT_EQ(s_.objects.alarms->GetAlarm()->State() != Alarm::eALARAM_STATE::None,
              c.type == Exit::Cannot);
    // A toast left over from the refusing row would make the next row's alarm check fail.
    s_.objects.alarms->CloseAlarm();
    // Forced because after a "no" PAGE_Confirm is still shown, and a plain LoadPage would ask for
    // confirmation again.
    s_.main->LoadPageForce("PAGE_Splash");
    ASSERT_TRUE(s_.RunUntilPage("PAGE_Splash"));
  }
}

TEST_F(GameMainPagesTest, APageWithoutTemplateOnlyTellsTheCompletionCallback) {
  std::vector<std::string> completed;
  s_.main->set_LoadPageAsyncCompleteCallback(
      [&](const std::string& page) { completed.push_back(page); });
  s_.main->LoadPage("PAGE_Missing");
  // Checked before any frame has run: the callback comes from within LoadPage itself.
  EXPECT_EQ(completed, std::vector<std::string>{"PAGE_Missing"});
  // The frames would bring out a late effect, such as a second callback, a page change or an input
  // lock that nobody gives back.
  h_.Frames(10);
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Splash");
  EXPECT_FALSE(s_.main->PageLoadProgress());
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_FALSE(UICamera::LockOnKey);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(GameMainPagesTest, LoadingTheShownPageAgainKeepsItAndGivesBackTheSecondInstance) {
  const int holder = HolderChildren();
  // Held through a Ref and not as a bare address, since the load under test could destroy the
  // page.
  engine::Ref<PageBase> shown(s_.main->CurrentPage());
  // Drops the hooks recorded during boot, so the single entry expected below can only come from
  // the second load.
  s_.pages.clear();
  s_.main->LoadPageByShortcut("PAGE_Splash", "again");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Splash"));
  EXPECT_EQ(s_.main->CurrentPage(), shown.get());
  // Neither hidden nor made again: it only hears BeginFinished once more.
  ASSERT_EQ(s_.pages.size(), 1u);
  // Entries have the form page.hook@frame. Only the part up to the @ is compared, as the frame
  // number depends on timing.
  EXPECT_TRUE(s_.pages[0].starts_with("PAGE_Splash.BeginFinished@")) << s_.pages[0];
  EXPECT_EQ(HolderChildren(), holder);
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_FALSE(UICamera::LockOnKey);
}

TEST_F(GameMainPagesTest, RefusedParametersShowTheMessageAndKeepThePage) {
  RegisterRecordingPage("PAGE_Picky", [](RecordingPage& page) { page.validParams = false; });
  const int holder = HolderChildren();
  s_.main->LoadPage("PAGE_Picky", {int32_t{3}});
  // This wait also ends for a refused load; the page that stays current is still PAGE_Splash, as
  // checked below.
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Picky"));
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "PAGE_Picky cannot open so");
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Splash");
  // Leaves the refused instance time to go from the holder before the children are counted.
  h_.Frames(2);
  EXPECT_EQ(HolderChildren(), holder);
  EXPECT_FALSE(
      Contains(s_.pages, "PAGE_Splash.HidePage@" + std::to_string(engine::Time::frameCount())));
}

// The text "shortcut" and the given list {5} must arrive as one list, with the text at index 0 and
// 5 at index 1.
TEST_F(GameMainPagesTest, AShortcutsConvertedParametersComeBeforeTheGivenOnes) {
  RegisterRecordingPage("PAGE_Params");
  s_.main->LoadPageCheck("PAGE_Params", "shortcut", {int32_t{5}});
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Params"));
  const ValueArray& params = s_.main->CurrentPage()->Params();
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(WQX_Util::SafeCast<std::string>(params, 0, {}), "shortcut");
  EXPECT_EQ(WQX_Util::SafeCast<int32_t>(params, 1, 0), 5);
}

TEST_F(GameMainPagesTest, ALoadGoesFromTheOldPageToTheNewInOrder) {
  RegisterRecordingPage("PAGE_Next");
  s_.pages.clear();
  s_.calls.clear();
  // The watches and the tooltip are set up after the lists are cleared and before the load, so
  // what they show is the load's doing.
  s_.WatchAddictionCheck();
  WatchTheDropOfOneShotListeners(s_.calls);
  s_.ShowHelpTooltip("open before the load");
  s_.main->LoadPage("PAGE_Next");
  // Both locks must already hold when LoadPage returns, before a frame has run, so no input slips
  // in between the request and the load.
  EXPECT_TRUE(UICamera::LockInputNotify);
  EXPECT_TRUE(UICamera::LockOnKey);
  EXPECT_EQ(s_.main->LoadingPageName(), "PAGE_Next");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Next"));
  s_.calls.Settle();
  std::vector<std::string> hooks;
  // Cuts the frame number off, so that "PAGE_Next.Begin@120" becomes "PAGE_Next.Begin" and only
  // the order counts.
  for (const std::string& entry : s_.pages) hooks.push_back(entry.substr(0, entry.find('@')));
  // The new page checks its parameters before the old one is hidden, which is what lets a refusal
  // keep the old page. The old page is then fully gone before the new one runs PostInit.
  EXPECT_EQ(hooks, (std::vector<std::string>{"PAGE_Next.CheckValidParam", "PAGE_Splash.HidePage",
                                             "PAGE_Splash.UnInit", "PAGE_Splash.OnDestroyPage",
                                             "PAGE_Next.PostInit", "PAGE_Next.EndInit",
                                             "PAGE_Next.ShowPage", "PAGE_Next.Begin",
                                             "PAGE_Next.CheckMenu", "PAGE_Next.BeginFinished"}));
  // Only their presence is checked here; the menu bar test below compares the exact order.
  for (const char* call : {"player.StopAddictionCheck", "net.OnceHandlerClear", "chat.Open:0:force",
                           "player.RunAddictionCheck"}) {
    EXPECT_TRUE(Contains(s_.calls, call)) << call;
  }
  EXPECT_EQ(s_.HelpTooltip(), std::vector<std::string>{}) << "a load closes every tooltip";
}

TEST_F(GameMainPagesTest, TheMenuBarComesWithTheMainPageAndFollowsEveryLoad) {
  RegisterRecordingPage("PAGE_Main");
  RegisterRecordingPage("PAGE_Friend");
  s_.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main"));
  ASSERT_NE(s_.main->GetGameMenu(), nullptr);
  // The bar hangs under GameMain and not under a page, so it is not torn down along with the page
  // that brought it.
  EXPECT_EQ(s_.main->GetGameMenu()->transform().parent(), &s_.main->transform());
  EXPECT_TRUE(Contains(s_.calls, "menu.SetMenuBar:PAGE_Main"));
  // Tells where the last load came from, not where it went: false after arriving at PAGE_Main from
  // PAGE_Splash, true after going on to PAGE_Friend.
  EXPECT_FALSE(s_.main->IsFromPageMain);
  s_.calls.clear();
  s_.WatchAddictionCheck();
  WatchTheDropOfOneShotListeners(s_.calls);
  s_.ShowHelpTooltip("open before the load");
  s_.main->LoadPage("PAGE_Friend");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Friend"));
  s_.calls.Settle();
  // A page with a background asks for it before it loads.
  std::erase_if(s_.calls, [](const std::string& c) { return c == "native.Update"; });
  // An exact list, so an extra or a swapped call fails. The addiction check stops before
  // everything else and starts again last, and ProcStack comes before the bar is set for the new
  // page.
  EXPECT_EQ(s_.calls, (shell_testing::Calls{
                          "player.StopAddictionCheck", "net.OnceHandlerClear", "chat.Open:0:force",
                          "menu.ProcStack:PAGE_Main>PAGE_Friend", "menu.Background:1",
                          "menu.SetMenuBar:PAGE_Friend", "player.RunAddictionCheck"}));
  EXPECT_EQ(s_.HelpTooltip(), std::vector<std::string>{});
  EXPECT_TRUE(s_.main->IsFromPageMain);
}

// The bar's point counters are the server's for the page; a page it does not name gets none.
TEST_F(GameMainPagesTest, TheMenuBarShowsTheServersPointsForThePage) {
  RegisterRecordingPage("PAGE_Main");
  RegisterRecordingPage("PAGE_Friend");
  G2C_AccountLoginPostNotify post;
  // Both levels are optional, so each is created by emplace before the single row is added.
  CS_PageMainPointMenuData& friends =
      post.page_main_config.emplace().point_menu_list.emplace().emplace_back();
  // The server's name has no "PAGE_" in front, yet it must match PAGE_Friend.
  friends.page_name = "Friend";
  friends.point_order_list = {ePOINT_TYPE::Gold, ePOINT_TYPE::Gem};
  PlayerData::Instance().SetupFromLoginPost(post);
  s_.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main"));
  auto* menu = dynamic_cast<RecordingMenu*>(s_.main->GetGameMenu());
  ASSERT_NE(menu, nullptr);
  // The list has no row for PAGE_Main, so the bar is told nothing rather than given an empty list.
  EXPECT_EQ(menu->pointMenu, std::nullopt);
  s_.main->LoadPage("PAGE_Friend");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Friend"));
  // Read from the same menu object as before, since the bar is kept from page to page.
  EXPECT_EQ(menu->pointMenu, (std::vector<ePOINT_TYPE>{ePOINT_TYPE::Gold, ePOINT_TYPE::Gem}));
}

TEST(PageAttributeTest, TheTableAnswersEveryPageAndTheRegionChoosesThePoints) {
  GlobalData::set_g_GlobalType(eGlobalType::WL);
  GameMain::SetPageAttribute();
  using P = ePOINT_TYPE;
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Main").m_MenuPoint,
            (std::vector<P>{P::SP, P::Gold, P::BlueGem, P::Gem}));
  // A page without an entry of its own gets the default entry, so callers need not handle a
  // missing one.
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Title").PageName, "PAGE_Default");
  EXPECT_EQ(GameMain::GetAttribute("PAGE_GuildInformation").m_Flags, static_cast<ePAGE_FLAGS>(78));
  GameMain::AddPageAttribute("PAGE_Main", ePAGE_FLAGS::ShowMenu, {});
  // The second call for a name replaces the entry and merges nothing: ShowMenu is gone, and Gem is
  // the only point left.
  GameMain::AddPageAttribute("PAGE_Main", ePAGE_FLAGS::PushStack, {P::Gem});
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Main").m_Flags, ePAGE_FLAGS::PushStack);
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Main").m_MenuPoint, std::vector<P>{P::Gem});

  GlobalData::set_g_GlobalType(eGlobalType::_NOT_USED_KR);
  // The region takes effect when the table is filled, so a change of region needs this call again.
  // It also overwrites the PAGE_Main entry added above.
  GameMain::SetPageAttribute();
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Main").m_MenuPoint,
            (std::vector<P>{P::SP, P::Gold, P::Gem, P::BP}));
  EXPECT_EQ(GameMain::GetAttribute("PAGE_Shop").m_MenuPoint,
            (std::vector<P>{P::SP, P::BP, P::Gold, P::Gem}));
  // Region and table outlive the test, so it ends with WL in both and not with the second region.
  GlobalData::set_g_GlobalType(eGlobalType::WL);
  GameMain::SetPageAttribute();
}

TEST(StackPageNamesTest, TheHistoryKeepsNamesAndParametersTogether) {
  StackPageNames stack;
  // Starts out holding a value, so the check below proves that Pop on an empty history resets it.
  std::optional<ValueArray> params = ValueArray{};
  EXPECT_EQ(stack.Pop(params), std::nullopt);
  EXPECT_FALSE(params.has_value());
  // PAGE_Shop goes in twice to show which one a removal takes. Each page's parameter is its own
  // name, so a mismatched pair would show up.
  for (const char* page : {"PAGE_Main", "PAGE_Shop", "PAGE_Guild", "PAGE_Shop", "PAGE_Arena"})
    stack.Push(page, {std::string(page)});
  // A name that is not in the history removes nothing, so all five entries stay.
  stack.RemoveStackRange2End("PAGE_Absent");
  EXPECT_EQ(stack.PageNames().size(), 5u);
  const std::vector<std::string> remove = {"PAGE_Shop", "PAGE_Main"};
  // Takes one entry per listed name, the earliest: the first PAGE_Shop goes and the one after
  // PAGE_Guild stays.
  stack.RemovePageNames(remove);
  EXPECT_EQ(stack.PageNames(), (std::vector<std::string>{"PAGE_Guild", "PAGE_Shop", "PAGE_Arena"}));
  // Removes the named page as well as what follows it, here PAGE_Shop and PAGE_Arena.
  stack.RemoveStackRange2End("PAGE_Shop");
  EXPECT_EQ(stack.PageNames(), std::vector<std::string>{"PAGE_Guild"});
  EXPECT_EQ(stack.Pop(params), "PAGE_Guild");
  ASSERT_TRUE(params.has_value());
  // PAGE_Guild was pushed third and is now the only entry, so its own parameter shows that the
  // removals kept both lists in step.
  EXPECT_EQ(WQX_Util::SafeCast<std::string>(*params, 0, {}), "PAGE_Guild");
  EXPECT_EQ(stack.PageParams().size(), 0u);
}

// One row of the loading table for a page.
void LoadingRow(std::string_view page, std::string_view extra = "") {
  LoadingImageInfoManager::Instance().ImmediateLoad(
      std::string(R"(<DataList data_id="TBC_LoadingImage"><Row ShowPageName=")") +
      std::string(page) + R"(" ImageName="loading_a" )" + std::string(extra) + "/></DataList>");
}

TEST_F(GameMainPagesTest, TheLoadingScreenCoversTheLoadAndItsGaugeFollowsTheSteps) {
  RegisterRecordingPage("PAGE_Dungeon");
  // Two seconds of minimum time, far longer than the load itself needs, so the gauge's last
  // stretch can be observed.
  LoadingRow("PAGE_Dungeon", R"(LoadingTimeout="2")");
  LoadingManager& loading = *s_.objects.loading;
  std::vector<std::pair<int, float>> steps;  // (step, gauge) whenever they change
  const float begin = engine::Time::unscaledTime();
  s_.main->LoadPage("PAGE_Dungeon");
  // The limit of 300 frames ends the loop if the load hangs; the checks after it then fail instead
  // of the test running forever.
  for (int i = 0; i < 300 && s_.main->PageLoadProgress(); ++i) {
    h_.Frames(1);
    const std::pair<int, float> now{loading.LoadingStep(), loading.LoadingGaugeValue()};
    // Equal neighbours are stored once, so the list holds changes and not frames, and nothing is
    // noted while the screen is hidden.
    if (loading.LoadingShown() && (steps.empty() || steps.back() != now)) steps.push_back(now);
  }
  // The show table's steps, then the minimum time fills the last weight.
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(steps[0], (std::pair<int, float>{0, 0.0f}));
  EXPECT_EQ(steps[1].first, 1);
  EXPECT_FLOAT_EQ(steps[1].second, 0.2f);
  EXPECT_EQ(steps[2].first, 2);
  EXPECT_FLOAT_EQ(steps[2].second, 0.9f);
  EXPECT_EQ(steps[3].first, 3);
  // Step 3 starts at 0.95, plus the share of the minimum time that passed during the load.
  EXPECT_GE(steps[3].second, 0.95f);
  // The last stretch runs from 0.95 to 1.0. If it fills evenly over two seconds, 0.01 of it stands
  // for 0.4 seconds already spent on loading.
  EXPECT_LT(steps[3].second, 0.96f);
  // From here on the gauge may stand still or rise but must not fall back.
  for (size_t i = 4; i < steps.size(); ++i) EXPECT_GE(steps[i].second, steps[i - 1].second);
  EXPECT_FLOAT_EQ(steps.back().second, 1.0f);
  EXPECT_GE(engine::Time::unscaledTime() - begin, 2.0f);
  EXPECT_FALSE(loading.LoadingShown());
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Dungeon");
}

// Becoming the current page normally ends the loading screen; a relay page must leave both the
// screen and its gauge on.
TEST_F(GameMainPagesTest, ARelayPageLeavesTheLoadingScreenUp) {
  RegisterRecordingPage("PAGE_PageRelay", [](RecordingPage& page) { page.relay = true; });
  LoadingRow("PAGE_PageRelay");
  s_.main->LoadPage("PAGE_PageRelay");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_PageRelay"));
  EXPECT_TRUE(s_.objects.loading->LoadingShown());
  EXPECT_TRUE(s_.objects.loading->LoadingGaugeEnable());
}

}  // namespace
