/*
 * Drives GameMain's input code through a simulated shell scene, with the dialogue, chat and
 * platform ports replaced by recorders whose state and calls the tests can set and read. The
 * fixture registers a counting menu, boots the scene to the splash page and offers helpers to load
 * a page and press the back key. The tests then check which receiver takes the key, when it is
 * refused, how the locks behave, and that web notices open nothing. UICamera's lock flags are
 * static, so a test reads them directly.
 */
#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "app/UI_MenuBase.h"
#include "engine/app/Application.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_WebViewConditionData.h"
#include "net/messages/CS_WebViewData.h"
#include "player/PlayerNoticeData.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Contains;
using shell_testing::RecordingPage;
using shell_testing::RegisterRecordingPage;

// Stands in for the menu and counts the back requests that reach it. The count is static because
// the prefab system creates the instance and the tests never hold it; SetUp and the table loop
// reset it.
class BackMenu : public UI_MenuBase {
  ENGINE_COMPONENT(BackMenu, UI_MenuBase)

 public:
  static inline int backs = 0;
  void OnClickBackPage() override { ++backs; }
};

class GameMainInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BackMenu::backs = 0;
    // ProcMenu asks for UI_Menu when PAGE_Main is entered, so the template has to be registered by
    // then.
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", [](engine::TemplateBuilder& b) {
      b.Root("UI_Menu").Layer(template_parts::kUILayer).Add<BackMenu>();
    });
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
  }
  void Go(const char* page) {
    s_.main->LoadPage(page);
    ASSERT_TRUE(s_.RunUntilPage(page));
  }
  // The back key, and the frames it takes to act.
  void Back() {
    h_.Key(engine::KeyCode::Escape);
    h_.Frames(30);
  }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(GameMainInputTest, TheBackKeyGoesToTheFirstOfDialoguePopupChatPageExitAndMenu) {
  RegisterRecordingPage("PAGE_Main");
  RegisterRecordingPage("PAGE_Shop");
  RegisterRecordingPage("PAGE_Handles", [](RecordingPage& p) { p.handlesBack = true; });
  const struct {
    const char* name;
    const char* page;
    bool dialogue, talk, popup, chat;
    // What the key did.
    bool talked, popupClosed, chatClosed, exitBox;
    int menuBacks;
  } cases[] = {
      {"dialogue with its talk", "PAGE_Shop", true, true, true, true, true, false, false, false, 0},
      {"dialogue without a talk: nothing, even with a popup", "PAGE_Shop", true, false, true, false,
       false, false, false, false, 0},
      {"a popup before the chat", "PAGE_Shop", false, false, true, true, false, true, false, false,
       0},
      {"the chat before the page", "PAGE_Shop", false, false, false, true, false, false, true,
       false, 0},
      {"a page that handles it", "PAGE_Handles", false, false, false, false, false, false, false,
       false, 0},
      {"the main page asks to quit", "PAGE_Main", false, false, false, false, false, false, false,
       true, 0},
      {"any other page goes back a page", "PAGE_Shop", false, false, false, false, false, false,
       false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Consecutive PAGE_Shop rows ask for the page already shown, which CheckPage reports as Equal.
    // ProcMenu makes the menu on the way into PAGE_Main, so that row comes before the last one,
    // which needs a menu to count its step back.
    Go(c.page);
    BackMenu::backs = 0;
    if (c.popup) {
      POPUP_Message::OpenNoYesPopup(true, "a box", nullptr);
      ASSERT_TRUE(s_.RunUntilPopup());
    }
    s_.dialogue->show = c.dialogue;
    s_.dialogue->talk = c.talk;
    s_.chat->shown = c.chat;
    // Loading a page calls ChattingOpen itself. Clearing the record after the setup leaves only
    // what the key causes.
    s_.calls.clear();
    Back();
    EXPECT_EQ(Contains(s_.calls, "dialogue.TalkClicked"), c.talked);
    // The test of c.popup keeps rows without a popup from counting a null CurrentPopup as one that
    // was closed.
    EXPECT_EQ(c.popup && s_.objects.popups->CurrentPopup() == nullptr, c.popupClosed);
    EXPECT_EQ(Contains(s_.calls, "chat.Open:0"), c.chatClosed);
    const bool exitBox =
        s_.Message() != nullptr && s_.Message()->m_Message == "UI_MENU_ExitConfirm";
    EXPECT_EQ(exitBox, c.exitBox);
    EXPECT_EQ(BackMenu::backs, c.menuBacks);
    // The dialogue is hidden and the popups closed so that the next row's page load and key press
    // start without them; the chat flag is set anew by each row.
    s_.dialogue->show = false;
    s_.objects.popups->CloseAll(true);
    h_.Frames(2);
  }
}

TEST_F(GameMainInputTest, TheBackKeyIsIgnoredWhileLockedLoadingOrOnTheSplash) {
  RegisterRecordingPage("PAGE_Main");
  // On the splash page.
  Back();
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  Go("PAGE_Main");
  // While touches are locked.
  s_.main->LockInput(false, false);
  Back();
  // On PAGE_Main an accepted key would bring up the exit box, so the absence of a popup shows that
  // the key was refused.
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  s_.main->UnlockInput();
  // While a page loads, even when a popup that opened meanwhile freed the keys.
  RegisterRecordingPage("PAGE_Slow");
  s_.main->LoadPage("PAGE_Slow");
  h_.Frames(1);
  // One frame in, the load has passed step 2 and not reached step 12. Clearing both camera flags
  // leaves mPageLoadProgress as the one thing that can refuse the key.
  UICamera::LockOnKey = false;
  UICamera::LockInputNotify = false;
  s_.main->OnKeyClicked(nullptr, engine::KeyCode::Escape);
  // A popup may still be loading while CurrentPopup is null, so both are checked.
  EXPECT_FALSE(s_.objects.popups->PopupLoadProgress());
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Slow"));
  // Other keys do nothing.
  s_.main->OnKeyClicked(nullptr, engine::KeyCode::Return);
  h_.Frames(10);
  EXPECT_EQ(BackMenu::backs, 0);
}

TEST_F(GameMainInputTest, LocksAreNotCounted) {
  s_.main->LockInput(false, false);
  s_.main->LockInput(false, false);
  EXPECT_TRUE(UICamera::LockInputNotify);
  // One unlock undoes both locks above, because the lock is a plain flag.
  s_.main->UnlockInput();
  EXPECT_FALSE(UICamera::LockInputNotify);
  // With the network check nothing locks while the game connection is down.
  s_.main->LockInput();
  EXPECT_FALSE(UICamera::LockInputNotify);
  // From here the connection check passes, so the same call that did nothing above now locks.
  shell_testing::LiveGame live;
  s_.main->LockInput();
  EXPECT_TRUE(UICamera::LockInputNotify);
  s_.main->UnlockInput();

  engine::GameObject& guide = engine::GameObject::Create("Guide");
  s_.main->LockInputExcept(&guide, &guide);
  EXPECT_EQ(UICamera::LockInputExceptObject.get(), &guide);
  s_.main->UnLockInputExcept();
  EXPECT_EQ(UICamera::LockInputExceptObject.get(), nullptr);
  EXPECT_EQ(UICamera::LockInputExceptCallback.get(), nullptr);
}

TEST_F(GameMainInputTest, WebNoticesAreCollectedAndNeverShown) {
  // A notice the server wants shown when the main page opens.
  CS_WebViewData notice;
  notice.url = "https://notice.example/1";
  CS_WebViewConditionData& when = notice.condition_list.emplace().emplace_back();
  when.condition = eWebViewCondition::PageOpen;
  when.condition_value = "PAGE_Main";
  PlayerNoticeData::Instance().UpdateWebViewConfig(1, std::vector<CS_WebViewData>{notice});
  // The count is taken before the calls and compared afterwards, so addresses opened during the
  // boot do not matter.
  const size_t opened = engine::Application::openedURLs().size();
  // Without a tutorial CheckWebView gathers the addresses; with one pending it skips that step.
  // Both runs must give false and open nothing.
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "a basic tutorial is pending" : "no tutorial");
    shell_testing::SetBasicGuidePending(tutorial);
    EXPECT_FALSE(s_.main->CheckWebView(eWebViewCondition::PageOpen, "PAGE_Main", false, nullptr));
    h_.Frames(2);
    EXPECT_EQ(engine::Application::openedURLs().size(), opened);
    EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  }
}

TEST_F(GameMainInputTest, TheIndicatorAndTheDevelopToast) {
  s_.main->ShowIndicator(true);
  s_.main->ShowIndicator(false);
  EXPECT_EQ(s_.platform->indicator, (std::vector<bool>{true, false}));
  // DevelopAlarm passes a key and not a text, so the label can read "Coming soon" only if the key
  // was looked up in this table.
  LoadStringTable({{"COMMON_Develop", "Coming soon"}});
  s_.main->DevelopAlarm();
  EXPECT_EQ(h_.Find<UILabel>("**/Alarm/Frame/Text")->text(), "Coming soon");
}

}  // namespace
