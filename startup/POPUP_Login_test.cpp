/*
 * Checks the login popup from its static helpers up to whole taps. The helper tests run tables of
 * input through AllowedPlatforms, IsValidHostPort and SplitHostPort without opening anything. The
 * others boot a start scene, open the popup, type into its fields, tap by node path and read back
 * labels, heights and saved data. The login port only records the call and hands its handler to
 * the fixture, so a test plays the server's answers itself. Save data, app properties and the
 * application identifier are shared by the whole process, so tests that change them set them
 * before the popup opens and clear or restore them afterwards.
 */
#include "startup/POPUP_Login.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GlobalBuildSettings.h"
#include "base/GlobalData.h"
#include "engine/ui/UILabel.h"
#include "framework/core/WQX_Text.h"
#include "kvl/testing/StringTable.h"
#include "player/SaveMainData.h"
#include "startup/StartScene_test.h"
#include "ui/POPUP_Message.h"

namespace {

using start_testing::StartScene;
using P = LoginPlatform;

// Flags without a platform button give an empty list, and YSDK alone gives three platforms.
// "Line|Google|X7" comes back as X7, Google, Line, which shows that the order written in the data
// doesn't count.
TEST(LoginPlatformListTest, TheAllowedFlagsGiveTheirPlatformsInTheFlagsOrder) {
  struct Case {
    const char* flags;
    std::vector<P> platforms;
  };
  const Case cases[] = {
      {"Guest|IDPW", {}},
      {"YSDK", {P::YSDK_QQ, P::YSDK_WX, P::YSDK_Guest}},
      {"Line|Google|X7", {P::X7, P::Google, P::Line}},
      // Apple's sign-ins are no flags off Apple's devices.
      {"PlatformAll",
       {P::X7, P::Facebook, P::Google, P::Line, P::QuickSDK, P::HMS, P::YSDK_QQ, P::YSDK_WX,
        P::YSDK_Guest}},
  };
  for (const Case& c : cases) {
    // Both are cleared for each case, so the flags of the case before can't add to this one.
    GlobalData::Reset();
    AppPropertyInfoManager::ClearInstance();
    AppPropertyInfoManager::Instance().ImmediateLoad(
        std::string(
            R"(<DataList version="3" data_id="TBC_AppProperty"><Row AppIdentifier="0" LoginAllowFlag=")") +
        c.flags + R"("/></DataList>)");
    EXPECT_EQ(POPUP_Login::AllowedPlatforms(), c.platforms) << c.flags;
  }
  AppPropertyInfoManager::ClearInstance();
  GlobalData::Reset();
}

// Validity and splitting are checked on the same text because they differ on purpose: a refused
// text still splits into something usable. "dev.example:65536" is one past the highest port, so it
// is invalid and splits to port 9000, while ":27010" is invalid for its missing host but keeps its
// port. "27a" shows that leading digits are not enough, and " dev.example : 1 " that both halves
// are trimmed.
TEST(LoginServerTest, ATypedServerNeedsAHostAndAPortAndASavedOneFallsBackToTheConfiguredPort) {
  struct Case {
    const char* text;
    bool valid;
    const char* host;
    int32_t port;
  };
  const Case cases[] = {
      {"10.0.0.7:27010", true, "10.0.0.7", 27010},
      {" dev.example : 1 ", true, "dev.example", 1},
      {"dev.example:65535", true, "dev.example", 65535},
      {"dev.example:65536", false, "dev.example", 9000},
      {"dev.example:0", false, "dev.example", 9000},
      {"dev.example", false, "dev.example", 9000},
      {"dev.example:", false, "dev.example", 9000},
      {":27010", false, "", 27010},
      {"dev.example:27a", false, "dev.example", 9000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(POPUP_Login::IsValidHostPort(c.text), c.valid) << c.text;
    EXPECT_EQ(POPUP_Login::SplitHostPort(c.text, 9000), std::make_pair(std::string(c.host), c.port))
        << c.text;
  }
}

class LoginPopupTest : public ::testing::Test {
 protected:
  // Brings the shell to the open id-and-password form and fills popup and toast, which the tests
  // use without checking again. It returns void because gtest's ASSERT macros leave the function
  // they stand in with a plain return.
  void OpenIDPW() {
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    LoadEnglishStringTable();  // the shown texts are the player's (the start emptied the table)
    // Keeps the handler and answers nothing, so a login stays under way until the test calls
    // handler_.
    s.login->answer = [this](const StartLoginPort::delegateLoginProcess& handler) {
      handler_ = handler;
    };
    POPUP_Login::OpenPopupIDPW([this](int btnId, const ValueArray&) { answers.push_back(btnId); },
                               true);
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    // The cast gives null if some other popup is on top, which the next line turns into a failure.
    popup = dynamic_cast<POPUP_Login*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    ASSERT_NE(toast, nullptr);
  }
  // The taps go through the node paths, so they also cover the template's colliders and its
  // bindings by name. Right submits the current form; Left switches between logging in and
  // registering.
  void Right() { h.Tap("**/POPUP_Login/Frame/IDPW/Btn_Right"); }
  void Left() { h.Tap("**/POPUP_Login/Frame/IDPW/Btn_Left"); }
  // Until the form's height tween has ended and clicks count again.
  bool Settled() {
    return h.RunUntil([&] { return popup->ClickEnabled(); }, 120, "the form's new height");
  }

  // Declared before the scene, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  engine::testing::Harness h;
  StartScene s{h};
  POPUP_Login* popup = nullptr;
  UILabel* toast = nullptr;
  std::vector<int> answers;
  StartLoginPort::delegateLoginProcess handler_;
};

// Each step mends the fault reported before, so every toast has one possible cause: first the id,
// then the password, then the repeated password. The empty call list at the end shows that none of
// the refused presses reached the login port.
TEST_F(LoginPopupTest, TheFormRefusesMissingFieldsAndAMismatchedCheck) {
  OpenIDPW();
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::LOGIN_ID_PW);
  popup->m_IDField->set_value("");
  Right();
  EXPECT_EQ(toast->text(), "Please enter your ID.");
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("");
  Right();
  EXPECT_EQ(toast->text(), "Please enter your password.");
  Left();
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::REGIST);
  // The switch to the registering form is animated, and a press before it ends would be ignored,
  // leaving the old toast.
  ASSERT_TRUE(Settled());
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("secret-1");
  popup->m_PWCheckField->set_value("secret-2");
  Right();
  EXPECT_EQ(toast->text(), "The passwords do not match.");
  EXPECT_TRUE(s.login->calls.empty());
}

TEST_F(LoginPopupTest, ALoginSendsTheEncipheredPasswordShowsOnlyStarsAndAnswersOneWhenFinished) {
  OpenIDPW();
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("secret-1");
  h.Frames(2);
  auto* mask = h.Find<UILabel>("**/POPUP_Login/Frame/IDPW/PW/Field/Mask");
  ASSERT_NE(mask, nullptr);
  // Eight stars for the eight characters of "secret-1".
  EXPECT_EQ(mask->text(), "********");
  Right();
  ASSERT_EQ(s.login->calls, (std::vector<std::string>{"PlatformLogin:" +
                                                      std::to_string(static_cast<int>(P::ID_PW))}));
  // The expected text is enciphered here under the same key and compared whole; the check against
  // the plain password then guards against a cipher step that passes its input through.
  std::string enciphered;
  ASSERT_TRUE(WQX_Text::DESEncrypt("secret-1", GlobalBuildSettings::Current().LoginPasswordKey,
                                   enciphered));
  EXPECT_EQ(s.login->lastLoginKey, enciphered);
  EXPECT_NE(s.login->lastLoginKey, "secret-1");
  // The buttons stay locked while the login is under way, and the id is already saved before any
  // answer has come.
  EXPECT_FALSE(popup->ClickEnabled());
  EXPECT_EQ(SaveMainData::Instance().LastLoginID(), "tester");
  ASSERT_TRUE(handler_);
  // A failed connect gives the buttons back with the reason.
  handler_(false, eLoginProgress::Connect, -101, "");
  EXPECT_TRUE(popup->ClickEnabled());
  EXPECT_EQ(popup->m_InfoText->text(), "Could not connect to the server. Please try again later.");
  // A message that comes with the error is shown as it is; the failure before it had none, so the
  // popup used its own text.
  handler_(false, eLoginProgress::Connect, 17, "the key is wrong");
  EXPECT_EQ(popup->m_InfoText->text(), "the key is wrong");
  handler_(true, eLoginProgress::Finished, 0, "");
  h.Frames(30);
  // One answer in all: the two failures left the popup open without calling back.
  EXPECT_EQ(answers, (std::vector<int>{1}));
}

// In the height pairs x is the frame's height and y that of the contents. Going from ID_PW_HEIGHT
// to ID_PW_PWC_HEIGHT moves the frame from 500 to 600 and the contents from 300 to 400. Halfway
// through the 0.5 seconds the frame must be strictly between its two values, which a jump at
// either end would fail.
TEST_F(LoginPopupTest, SwitchingFormsTweensTheHeightsAndIgnoresClicksUntilTheFrameHasItsHeight) {
  OpenIDPW();
  EXPECT_EQ(popup->m_Frame->height(), static_cast<int>(popup->ID_PW_HEIGHT.x))
      << "opening sets the height at once";
  EXPECT_FALSE(popup->m_PWCheck->gameObject().activeSelf());
  Left();
  ASSERT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::REGIST);
  h.Seconds(popup->SmoothTime() / 2.0f);
  const int frame = popup->m_Frame->height();
  EXPECT_GT(frame, static_cast<int>(popup->ID_PW_HEIGHT.x));
  EXPECT_LT(frame, static_cast<int>(popup->ID_PW_PWC_HEIGHT.x));
  EXPECT_TRUE(popup->m_PWCheck->gameObject().activeSelf());
  EXPECT_GT(popup->m_PWCheck->alpha(), 0.0f);
  EXPECT_LT(popup->m_PWCheck->alpha(), 1.0f);
  // A press while the frame moves is ignored: no toast, no login, no form change.
  popup->m_IDField->set_value("");
  // With the id empty, a press that counted would show: Right would raise the toast for a missing
  // id, and Left would go back to the login form.
  Right();
  Left();
  EXPECT_EQ(toast->text(), "");
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::REGIST);

  ASSERT_TRUE(Settled());
  EXPECT_EQ(popup->m_Frame->height(), static_cast<int>(popup->ID_PW_PWC_HEIGHT.x));
  EXPECT_EQ(popup->m_ContentsFrame->height(), static_cast<int>(popup->ID_PW_PWC_HEIGHT.y));
  EXPECT_EQ(popup->m_PWCheck->alpha(), 1.0f);
  Left();
  ASSERT_TRUE(Settled());
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::LOGIN_ID_PW);
  EXPECT_EQ(popup->m_ContentsFrame->height(), static_cast<int>(popup->ID_PW_HEIGHT.y));
  // The row is switched off only after its fade, which may end some frames after clicks count
  // again, so the test allows ten more.
  EXPECT_TRUE(h.RunUntil([&] { return !popup->m_PWCheck->gameObject().activeSelf(); }, 10,
                         "the check row faded out"));
  // Both forms use the first password row, so it has to survive the switch back.
  EXPECT_TRUE(popup->m_PW->gameObject().activeSelf());
}

class ServerPickerTest : public LoginPopupTest {
 protected:
  // Starts from empty save data, so the hosts a test adds get the keys 0 and 1.
  ServerPickerTest() { SaveMainData::ClearInstance(); }
  // The picker shows on development builds only; later tests expect the identifier they started
  // with.
  ~ServerPickerTest() override {
    SaveMainData::ClearInstance();
    GlobalData::set_g_ApplicationIdentifier(identifier_);
  }
  void OpenWithHosts() {
    SaveMainData& save = SaveMainData::Instance();
    save.set_LastLoginHostPort("10.0.0.7:27010");
    save.UpdateLastLoginByHost("10.0.0.7:27010", "first", "pw-1");
    save.set_LastLoginHostPort("10.0.0.8:27010");
    save.UpdateLastLoginByHost("10.0.0.8:27010", "second", "pw-2");
    GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_win);
    OpenIDPW();
    box = popup->m_LocalComboBox.get();
    ASSERT_TRUE(popup->m_LocalComboPanel->gameObject().activeInHierarchy());
  }
  void OpenBox() {
    // A closing picker ignores touches until its entries are back.
    ASSERT_TRUE(h.RunUntil([&] { return !box->IsAnimating(); }, 120, "the picker closed"));
    h.Tap("**/POPUP_Login/Frame/ServerPicker/Combo/Top");
    ASSERT_TRUE(
        h.RunUntil([&] { return box->IsOpen() && !box->IsAnimating(); }, 120, "the picker open"));
  }
  // The picker's entry of that key.
  static std::string EntryPath(int key) {
    // An entry's node is named "Item" followed by its key, so key 98 is found at Items/Item98.
    return "**/POPUP_Login/Frame/ServerPicker/Combo/Items/Item" + std::to_string(key);
  }
  UIComboBox* box = nullptr;

 private:
  // Read while the fixture is constructed, before OpenWithHosts changes the identifier, so the
  // destructor can put the old one back.
  const ApplicationIdentifier identifier_ = GlobalData::g_ApplicationIdentifier();
};

TEST_F(ServerPickerTest, TheSavedServerIsChosenAndChoosingAnotherFillsItsLogin) {
  OpenWithHosts();
  EXPECT_EQ(box->NowKey(), 1);
  EXPECT_EQ(box->m_TopItem->m_Label->text(), "10.0.0.8:27010");
  EXPECT_EQ(popup->m_IDField->value(), "second");
  EXPECT_EQ(popup->m_PWField->value(), "pw-2");
  EXPECT_EQ(popup->m_InfoText->text(), "Connect to 10.0.0.8:27010");

  OpenBox();
  std::vector<int> keys;
  for (const auto& item : box->ViewComboBoxItems()) keys.push_back(item->Key);
  // The chosen server stands on top and is left out of the list: key 1 is missing, and the two
  // fixed keys come before the saved servers.
  EXPECT_EQ(keys, (std::vector<int>{POPUP_Login::kServerDefault, POPUP_Login::kServerInputNew, 0}));
  h.Tap(EntryPath(0));
  EXPECT_EQ(SaveMainData::Instance().LastLoginHostPort(), "10.0.0.7:27010");
  EXPECT_EQ(popup->m_IDField->value(), "first");
  EXPECT_EQ(popup->m_InfoText->text(), "Connect to 10.0.0.7:27010");

  OpenBox();
  h.Tap(EntryPath(POPUP_Login::kServerDefault));
  EXPECT_EQ(SaveMainData::Instance().LastLoginHostPort(), "");
  EXPECT_EQ(popup->m_InfoText->text(), "Connect to DEFAULT SERVER");
}

TEST_F(ServerPickerTest, OnlySavedServersCanBeDeletedAndADeletionRebuildsThePicker) {
  OpenWithHosts();
  OpenBox();
  EXPECT_FALSE(h.Find<engine::Transform>(EntryPath(POPUP_Login::kServerDefault) + "/Delete")
                   ->gameObject()
                   .activeSelf());
  EXPECT_FALSE(h.Find<engine::Transform>(EntryPath(POPUP_Login::kServerInputNew) + "/Delete")
                   ->gameObject()
                   .activeSelf());
  h.Tap(EntryPath(0) + "/Delete");
  ASSERT_EQ(SaveMainData::Instance().mLoginHostPortList().size(), 1u);
  EXPECT_EQ(SaveMainData::Instance().mLoginHostPortList()[0].host_port, "10.0.0.8:27010");
  EXPECT_FALSE(box->IsOpen());
  h.Frames(2);
  EXPECT_EQ(box->NowKey(), 0) << "the saved server is the first entry now";
  EXPECT_EQ(box->m_TopItem->m_Label->text(), "10.0.0.8:27010");
  OpenBox();
  std::vector<int> keys;
  for (const auto& item : box->ViewComboBoxItems()) keys.push_back(item->Key);
  // The one server left is on top, so only the fixed entries remain below.
  EXPECT_EQ(keys, (std::vector<int>{POPUP_Login::kServerDefault, POPUP_Login::kServerInputNew}));
}

TEST_F(LoginPopupTest, APlatformButtonAnswersATapOnce) {
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(s.shell.InitGame());
  // Loaded after InitGame, so that this row is in force when the popup opens. With Google as the
  // only flag the grid has one platform, and LoginBtn0 is its button.
  GlobalData::Reset();
  AppPropertyInfoManager::ClearInstance();
  AppPropertyInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="3" data_id="TBC_AppProperty"><Row AppIdentifier="0" LoginAllowFlag="Google"/></DataList>)");
  // A logged-in account connecting a platform: each answer of the button opens a question.
  s.account->postFlags.insert(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
  POPUP_Login::OpenPopupPlatform(nullptr, false);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  h.Frames(30);
  // Counted before the tap and subtracted afterwards, so a message opened earlier doesn't matter.
  // A touch handled both by the button and by a trigger on it would give 2.
  const long before = shell_testing::Count(s.shell.actions, "PO:POPUP_Message");
  h.Tap("**/POPUP_Login/Frame/Platform/Grid/LoginBtn0");
  h.Frames(30);
  EXPECT_EQ(shell_testing::Count(s.shell.actions, "PO:POPUP_Message") - before, 1)
      << "one question per tap";
  AppPropertyInfoManager::ClearInstance();
  GlobalData::Reset();
}

}  // namespace
