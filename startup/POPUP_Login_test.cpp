#include "startup/POPUP_Login.h"

#include <gtest/gtest.h>

#include "app/AppPropertyInfoManager.h"
#include "app/GlobalBuildSettings.h"
#include "app/GlobalData.h"
#include "framework/core/WQX_Text.h"
#include "player/SaveMainData.h"
#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;
using P = LoginPlatform;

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
       {P::X7, P::Facebook, P::Google, P::Line, P::QuickSDK, P::HMS, P::YSDK_QQ, P::YSDK_WX, P::YSDK_Guest}},
  };
  for (const Case& c : cases) {
    GlobalData::Reset();
    AppPropertyInfoManager::ClearInstance();
    AppPropertyInfoManager::Instance().ImmediateLoad(
        std::string(R"(<DataList version="3" data_id="TBC_AppProperty"><Row AppIdentifier="0" LoginAllowFlag=")") +
        c.flags + R"("/></DataList>)");
    EXPECT_EQ(POPUP_Login::AllowedPlatforms(), c.platforms) << c.flags;
  }
  AppPropertyInfoManager::ClearInstance();
  GlobalData::Reset();
}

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
    EXPECT_EQ(POPUP_Login::SplitHostPort(c.text, 9000), std::make_pair(std::string(c.host), c.port)) << c.text;
  }
}

class LoginPopupTest : public ::testing::Test {
 protected:
  void OpenIDPW() {
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    s.login->answer = [this](const StartLoginPort::delegateLoginProcess& handler) { handler_ = handler; };
    POPUP_Login::OpenPopupIDPW([this](int btnId, const ValueArray&) { answers.push_back(btnId); }, true);
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    popup = dynamic_cast<POPUP_Login*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    ASSERT_NE(toast, nullptr);
  }
  void Right() { h.Tap("**/POPUP_Login/Frame/IDPW/Btn_Right"); }

  engine::testing::Harness h;
  StartScene s{h};
  POPUP_Login* popup = nullptr;
  UILabel* toast = nullptr;
  std::vector<int> answers;
  StartLoginPort::delegateLoginProcess handler_;
};

TEST_F(LoginPopupTest, TheFormRefusesMissingFieldsAndAMismatchedCheck) {
  OpenIDPW();
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::LOGIN_ID_PW);
  popup->m_IDField->set_value("");
  Right();
  EXPECT_EQ(toast->text(), "POPUP_Login_Alarm_EmptyID");
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("");
  Right();
  EXPECT_EQ(toast->text(), "POPUP_Login_Alarm_EmptyPW");
  h.Tap("**/POPUP_Login/Frame/IDPW/Btn_Left");
  EXPECT_EQ(popup->ContentType(), POPUP_Login::eLoginIDPWContentType::REGIST);
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("secret-1");
  popup->m_PWCheckField->set_value("secret-2");
  Right();
  EXPECT_EQ(toast->text(), "POPUP_Login_Alarm_PWCheckFailed");
  EXPECT_TRUE(s.login->calls.empty());
}

TEST_F(LoginPopupTest, ALoginSendsTheEncipheredPasswordShowsOnlyStarsAndAnswersOneWhenFinished) {
  OpenIDPW();
  popup->m_IDField->set_value("tester");
  popup->m_PWField->set_value("secret-1");
  h.Frames(2);
  auto* mask = h.Find<UILabel>("**/POPUP_Login/Frame/IDPW/PW/Field/Mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->text(), "********");
  Right();
  ASSERT_EQ(s.login->calls, (std::vector<std::string>{"PlatformLogin:" + std::to_string(static_cast<int>(P::ID_PW))}));
  std::string enciphered;
  ASSERT_TRUE(WQX_Text::DESEncrypt("secret-1", GlobalBuildSettings::Current().LoginPasswordKey, enciphered));
  EXPECT_EQ(s.login->lastLoginKey, enciphered);
  EXPECT_NE(s.login->lastLoginKey, "secret-1");
  EXPECT_FALSE(popup->ClickEnabled());
  EXPECT_EQ(SaveMainData::Instance().LastLoginID(), "tester");
  ASSERT_TRUE(handler_);
  // A failed connect gives the buttons back with the reason.
  handler_(false, eLoginProgress::Connect, -101, "");
  EXPECT_TRUE(popup->ClickEnabled());
  EXPECT_EQ(popup->m_InfoText->text(), "COMMON_ServerConnectFailed");
  handler_(false, eLoginProgress::Connect, 17, "the key is wrong");
  EXPECT_EQ(popup->m_InfoText->text(), "the key is wrong");
  handler_(true, eLoginProgress::Finished, 0, "");
  h.Frames(30);
  EXPECT_EQ(answers, (std::vector<int>{1}));
}

}  // namespace
