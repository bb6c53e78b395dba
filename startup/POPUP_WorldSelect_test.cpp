/*
 * Drives the world selection popup inside a booted start scene and checks which world a tap
 * selects and what answer the opener's callback gets. World data goes into the scene's fake login
 * before the popup opens; the tests then tap widgets by scene path and run frames so that the
 * input takes effect. The fixture's callback records the answer in members, which the assertions
 * read once the popup has closed. One test opens the popup through the platform port instead and
 * records the answer in locals.
 */
#include "startup/POPUP_WorldSelect.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "engine/ui/UILabel.h"
#include "platform/PlatformStartPort.h"
#include "platform/StartClientPorts.h"
#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;

// Builds one entry of the login's world list. The maintenance argument sets the state text and the
// flag together, so the two cannot disagree: World(3, "Ashgrove", true) gives "Maintenance" and a
// true flag.
P_LoginV2Data World(int32_t idn, const std::string& name, bool maintenance = false) {
  P_LoginV2Data world;
  world.world_idn = idn;
  world.name = name;
  world.state_text = maintenance ? "Maintenance" : "Smooth";
  world.is_maintenance = maintenance;
  return world;
}

// GoogleTest builds a new fixture for each test, so the scene and the recorded answer never carry
// over from one test to the next.
class WorldSelectTest : public ::testing::Test {
 protected:
  // A tap on a button that closes the popup (whose object is gone when the click has been handled).
  void TapClosing(const std::string& path) {
    // The button is looked up once, and the tap then goes to plain coordinates, so nothing has to
    // reach the button after the click. The frames that follow give the popup time to close and
    // answer.
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h.ScreenPointOf(path, point, &why)) << path << ": " << why;
    h.TapAt(point);
    h.Frames(30);
  }
  // Fill s.login before calling this. A failing ASSERT in here leaves only this function, not the
  // test, which is why the tests check the popup pointer themselves before using it.
  void Open(POPUP_WorldSelect::eOpenType type = POPUP_WorldSelect::eOpenType::ShowAllWorld) {
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    POPUP_WorldSelect::OpenPopup(type, [this](int btnId, const ValueArray& parameters) {
      answered = true;
      answerId = btnId;
      answerParameters = parameters;
    });
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
  }
  engine::testing::Harness h;
  // Must stay declared after h: members are initialised in declaration order, and the scene is
  // built from the harness.
  StartScene s{h};
  bool answered = false;
  // Neither of the ids the tests expect (0 and 1), so an id that was never set cannot pass for an
  // answer.
  int answerId = -2;
  ValueArray answerParameters;
};

TEST_F(WorldSelectTest, ConnectAnswersTheTappedWorldAndNeverAWorldInMaintenance) {
  // Row names count from 0 and the ids here from 1, so Row2 is world 3, the one in maintenance.
  s.login->worlds = {World(1, "Emberfall"), World(2, "Stonereach"), World(3, "Ashgrove", true)};
  s.login->currentWorld = 1;
  Open();
  auto* popup = dynamic_cast<POPUP_WorldSelect*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->RowCount(), 3);
  EXPECT_EQ(popup->SelectedWorldIDN(), 1);
  EXPECT_EQ(popup->RowAt(2)->m_WorldName->text(), "Ashgrove");

  h.Tap("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row2");
  // A world in maintenance can still be selected; it is Connect that refuses it.
  EXPECT_EQ(popup->SelectedWorldIDN(), 3);
  EXPECT_TRUE(popup->RowAt(2)->m_Selected->gameObject().activeSelf());
  EXPECT_FALSE(popup->RowAt(0)->m_Selected->gameObject().activeSelf());
  // The popup has to survive this tap, because the next step picks another row in the same popup.
  h.Tap("**/POPUP_WorldSelect/Frame/Btn_Connect");
  h.Frames(30);
  EXPECT_FALSE(answered) << "a world in maintenance closed the popup";

  h.Tap("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row1");
  TapClosing("**/POPUP_WorldSelect/Frame/Btn_Connect");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answerId, 1);
  ASSERT_EQ(answerParameters.size(), 1u);
  ASSERT_NE(answerParameters[0].As<int32_t>(), nullptr);
  EXPECT_EQ(*answerParameters[0].As<int32_t>(), 2);
}

TEST_F(WorldSelectTest, ALongListScrollsInsideThePopupAndItsLastWorldCanBePicked) {
  for (int32_t idn = 1; idn <= 14; ++idn)
    s.login->worlds.push_back(World(idn, "World" + std::to_string(idn)));
  s.login->currentWorld = 1;
  Open();
  auto* popup = dynamic_cast<POPUP_WorldSelect*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->RowCount(), 14);
  // Only the rows the view shows (and a spare line) exist; the last world has none yet.
  EXPECT_EQ(popup->RowAt(13), nullptr);
  EXPECT_FALSE(h.TryTap("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row13"));

  // Drags upwards from the third row in view, until the last world's row comes.
  for (int k = 0; k < 6 && popup->RowAt(13) == nullptr; ++k) {
    // Looks for the first row that has an object now. If rows 4 to 9 exist, head becomes 4 and the
    // drag starts on Row6.
    int head = 0;
    while (popup->RowAt(head) == nullptr) ++head;
    h.Drag("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row" + std::to_string(head + 2), {0, 280});
    h.Frames(30);
  }
  UIWorldSelectContents* last = popup->RowAt(13);
  ASSERT_NE(last, nullptr) << h.DumpScene();
  EXPECT_EQ(last->m_WorldName->text(), "World14");
  // Row13 holds world 14; it is the row index, 13, that makes it odd.
  EXPECT_FLOAT_EQ(last->m_BackGround->alpha(), 0.0f) << "an odd row hides its background";
  h.Tap("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row13");
  EXPECT_EQ(popup->SelectedWorldIDN(), 14);
  EXPECT_TRUE(last->m_Selected->gameObject().activeSelf());
  TapClosing("**/POPUP_WorldSelect/Frame/Btn_Connect");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answerId, 1);
  ASSERT_EQ(answerParameters.size(), 1u);
  ASSERT_NE(answerParameters[0].As<int32_t>(), nullptr);
  EXPECT_EQ(*answerParameters[0].As<int32_t>(), 14);
}

TEST_F(WorldSelectTest, CancelAnswersNoWorldAndAnEmptyListConnectsNowhere) {
  Open();
  auto* popup = dynamic_cast<POPUP_WorldSelect*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RowCount(), 0);
  // With no rows there is no world to answer, so Connect leaves the popup open and Cancel can
  // still be tapped below.
  h.Tap("**/POPUP_WorldSelect/Frame/Btn_Connect");
  h.Frames(30);
  EXPECT_FALSE(answered);
  TapClosing("**/POPUP_WorldSelect/Frame/Btn_Cancel");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answerId, 0);
  EXPECT_TRUE(answerParameters.empty());
}

TEST_F(WorldSelectTest, ARefreshBeforeTheListsTimeOutIsRefused) {
  s.login->worlds = {World(1, "Emberfall")};
  s.login->refreshTimeout = 0;  // below 1 s: the default of 10 s holds
  Open();
  h.Tap("**/POPUP_WorldSelect/Frame/AllWorld/Btn_Refresh");
  h.Frames(5);
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr) << h.DumpScene();
  // The toast is compared with the message key itself, not with a translated sentence.
  EXPECT_EQ(toast->text(), "COMMON_RefreshTimeTooFast");
}

TEST_F(WorldSelectTest, TheCurrentConnectionPanelShowsTheConnectedWorldAndSwitchesToTheList) {
  s.login->worlds = {World(1, "Emberfall"), World(2, "Stonereach")};
  s.login->currentWorld = 2;
  Open(POPUP_WorldSelect::eOpenType::CurrentConnectedWorldInfo);
  auto* popup = dynamic_cast<POPUP_WorldSelect*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  UIPopupWorldSelectCurrentConnectedInfo* panel = popup->m_CurrentConnectedWorld.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->m_WorldName->text(), "Stonereach");
  EXPECT_EQ(panel->m_WorldState->text(), "Smooth");
  EXPECT_TRUE(panel->m_HasCharacterIcon->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(popup->m_AllWorldRoot->alpha(), 0.0f);
  EXPECT_EQ(popup->RowCount(), 0) << "the list is drawn only when it is shown";

  h.Tap("**/POPUP_WorldSelect/Frame/CurrentConnected/Btn_ShowAll");
  h.Frames(2);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FLOAT_EQ(popup->m_AllWorldRoot->alpha(), 1.0f);
  ASSERT_EQ(popup->RowCount(), 2);
  // Row1 is world 2, the current world: it is already marked when the list is first drawn, without
  // a tap.
  EXPECT_TRUE(popup->RowAt(1)->m_Selected->gameObject().activeSelf());

  // Without a game connection, cancel answers the current world.
  TapClosing("**/POPUP_WorldSelect/Frame/Btn_Cancel");
  ASSERT_TRUE(answered);
  // Cancel gives the same id as Connect here, with world 2 as its parameter, unlike the empty
  // list's cancel, which gives 0 and no parameter.
  EXPECT_EQ(answerId, 1);
  ASSERT_EQ(answerParameters.size(), 1u);
  ASSERT_NE(answerParameters[0].As<int32_t>(), nullptr);
  EXPECT_EQ(*answerParameters[0].As<int32_t>(), 2);
}

TEST_F(WorldSelectTest, TheSignInsWorldChoiceOpensThePopupAndHearsTheChosenWorld) {
  s.login->worlds = {World(1, "Emberfall"), World(2, "Stonereach")};
  s.login->currentWorld = 1;
  StartClientPorts::Install();  // keeps the scene's fake login and account
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(s.shell.InitGame());
  std::optional<int32_t> chosen;
  int button = -2;
  // The lambda writes to locals by reference, so the answer has to arrive before the test returns;
  // TapClosing runs the frames for that.
  PlatformStartPort::Get().OpenWorldSelect([&](int id, std::optional<int32_t> idn) {
    button = id;
    chosen = idn;
  });
  ASSERT_TRUE(s.shell.RunUntilPopup());
  h.Frames(30);
  h.Tap("**/POPUP_WorldSelect/Frame/AllWorld/Scroll/Row1");
  TapClosing("**/POPUP_WorldSelect/Frame/Btn_Connect");
  // EXPECT lets the test go on after a mismatch, so the Reset below still runs. An empty optional
  // is unequal to 2, so an answer without a world fails as well.
  EXPECT_EQ(button, 1);
  EXPECT_EQ(chosen, 2);
  PlatformStartPort::Reset();
}

}  // namespace
