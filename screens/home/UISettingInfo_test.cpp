/*
 * Checks the settings popup's account tab through its own widgets and handlers: each test prepares
 * server data, opens the tab, taps or calls a handler, and then reads the labels, the saves, the
 * toast, the message box or the lists in which the fakes record requests and logouts. Most server
 * answers are kept as callbacks that the test calls itself, so the state before and after an
 * answer can be checked separately. The game data sits in singletons that outlive a popup, so
 * table-driven tests set or clear what they depend on at the start of a case and close the popup
 * at its end. Server data has to be in place before the tab is opened.
 */
#include "screens/home/UISettingInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Input.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/POPUP_Setting.h"
#include "screens/home/SettingsPopupTest_test.h"
#include "startup/POPUP_AccountWithdrawal.h"
#include "startup/POPUP_Login.h"
#include "startup/POPUP_TermsAndConditions.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"

namespace {

// Treats its two requests differently: a coupon's answer is held until the test delivers it, while
// the notice request is answered before Send returns.
class InfoNetwork : public home_testing::HomeRequests {
 public:
  std::vector<std::string> coupons;
  // Holds one answer, so a second coupon sent before the first is answered replaces it. Tests move
  // it out before calling it; a send made from inside the callback then cannot overwrite the
  // function that is still running.
  CouponInputAnswer couponAnswer;
  bool Send(const C2G_CouponInput& request, CouponInputAnswer answer) override {
    coupons.push_back(request.coupon_code);
    couponAnswer = std::move(answer);
    return true;
  }
  int unoticeGets = 0;
  // The counter goes up before the answer runs, because the answer calls straight back into the
  // tab's code while Send is still on the stack. The ack is default-constructed, so a test that
  // wants a notice must put it in PlayerNoticeData itself.
  bool Send(const C2G_UNoticeGet&, UNoticeAnswer answer) override {
    ++unoticeGets;
    answer(G2C_UNoticeGetAck{});
    return true;
  }
};

class UISettingInfoTest : public home_testing::SettingsPopupTest<InfoNetwork> {
 protected:
  // This code is what the account label must begin with and what the clipboard call must carry.
  void Prepare() override { login.player_idx_code = "AB12CD"; }
  UISettingInfo* Open() { return OpenInformation(); }
  // The policy buttons the server offers, and the coupon's own switch.
  void Offer(eSettingPolicyUI_ButtonFlag policies, bool coupon) {
    // Must be called before Open. The coupon button depends on both values, the server's flag and
    // the player's own switch; the other buttons depend on their flag alone.
    post.setting_policy_ui_button_flags = policies;
    PlayerData::Instance().CouponEnabled = coupon;
  }
  // The close button goes with its popup, so the tap is not checked for its click.
  void Close() {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
    // Asserts that nothing is left on the popup stack, so the next case starts from an empty one.
    // A message box still open would be caught here too. An ASSERT in a helper ends only the
    // helper; the calling test goes on.
    ASSERT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  }
  // Gives an empty string when there is no alarm or it has no label, so a search for a key simply
  // fails instead of dereferencing null. Callers look for the localization key as a substring of
  // the text.
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  bool Shown(const std::string& button) {
    // An absent button and an inactive one both count as not shown, so a misspelled button name
    // would read as hidden. The "all" case guards against that, as there each name has to be found
    // active.
    auto* object = h_.Find<UIPopupSettingButton>(
        "**/POPUP_Setting/Frame/Content_Information/PolicyButtons/" + button);
    return object != nullptr && object->gameObject().activeSelf();
  }
};

TEST_F(UISettingInfoTest, ThePolicyButtonsAreThoseTheServerOffersAndCouponAlsoNeedsItsSwitch) {
  using P = eSettingPolicyUI_ButtonFlag;
  struct Case {
    const char* name;
    P offered;
    bool coupon;
    std::vector<std::string> shown;
  };
  // The coupon needs both conditions, so each is tried without the other: "none" has the switch on
  // without the flag, and "coupon without its switch" has the flag without the switch.
  const Case cases[] = {
      {"none", P::None, true, {}},
      {"guide and notices", P::GameGuide | P::UNotice, false, {"01.GameGuide", "09.UNotice"}},
      {"coupon without its switch", P::Coupon | P::RateNotice, false, {"08.RateNotice"}},
      {"coupon with it", P::Coupon, true, {"03.Coupon"}},
      {"all",
       P::_ALL_,
       true,
       {"01.GameGuide", "02.Community", "03.Coupon", "04.UseAgreement", "05.ManagementPolicy",
        "06.CustomerSupport", "07.NPLUG", "08.RateNotice", "09.UNotice", "10.AccountWithdrawal"}},
  };
  // The last case lists all ten buttons, so its list also serves as the names to probe. The index
  // is fixed: a case inserted before it would shift it and leave the other cases probing the wrong
  // list.
  const std::vector<std::string> all = cases[4].shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offer(c.offered, c.coupon);
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> shown;
    // Probing in list order makes the result comparable with a plain vector equality: GameGuide |
    // UNotice must give exactly "01.GameGuide", "09.UNotice", in that order and with no extra
    // button.
    for (const std::string& button : all)
      if (Shown(button)) shown.push_back(button);
    EXPECT_EQ(shown, c.shown);
    Close();
  }
}

TEST_F(UISettingInfoTest, TheAccountCodeAndWorldShowAndTheCodeIsCopied) {
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  // rfind with position 0 is a "starts with" test: it returns 0 only if the label begins with the
  // code, and leaves room for text after it.
  EXPECT_EQ(info->m_AccountPlatformID->text().rfind("AB12CD", 0), 0u);
  // The button is hidden through its alpha, so the alpha is read here and not the object's active
  // flag.
  EXPECT_FLOAT_EQ(info->m_ServerChangeBtn->alpha(), 0.0f) << "one world: nothing to change to";
  EXPECT_EQ(info->m_ServerGroupText->text(), "");
  h_.Tap("**/POPUP_Setting/Frame/Content_Information/Btn_Copy");
  EXPECT_NE(Toast().find("POPUP_Setting_CopyIDToClipBoard"), std::string::npos) << Toast();
  // The code reaches the device's clipboard through the platform's native system module.
  EXPECT_TRUE(shell_testing::Contains(s_.shell.calls, "platform.SetClipboard:AB12CD"))
      << ::testing::PrintToString(s_.shell.calls);
}

TEST_F(UISettingInfoTest, SeveralWorldsNameTheCurrentOne) {
  login_->worlds.resize(3);
  login_->worlds[1].world_idn = 2;
  login_->worlds[1].name = "World Two";
  // This is a world's world_idn, not an index into worlds. Here idn 2 belongs to worlds[1]; taken
  // as an index it would pick worlds[2], which has no name set, and the label check would fail.
  login_->currentWorld = 2;
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_ServerGroupText->text(), "World Two");
  EXPECT_EQ(info->m_TextForOneServer->text(), "");
}

TEST_F(UISettingInfoTest, ALogoutWaitsForItsConfirmation) {
  struct Case {
    int button;
    std::vector<std::string> logouts;
  };
  // Button 0 declines and button 1 confirms. The logged entry puts the platform to sign in with
  // next before the slash, so "None/Normal" is a plain logout, unlike the "Facebook/Normal" of a
  // platform change.
  for (const Case& c : {Case{0, {}}, Case{1, {"None/Normal"}}}) {
    SCOPED_TRACE(c.button);
    // The log belongs to the fixture and outlives the popup, so it is emptied for each case;
    // otherwise an earlier logout would count in a later comparison.
    login_->logouts.clear();
    ASSERT_NE(Open(), nullptr);
    h_.Tap("**/POPUP_Setting/Frame/Content_Information/Btn_Logout");
    h_.Frames(30);
    ASSERT_NE(s_.shell.Message(), nullptr);
    EXPECT_TRUE(login_->logouts.empty()) << "nothing before the answer";
    s_.shell.Answer(2, c.button);
    EXPECT_EQ(login_->logouts, c.logouts);
    Close();
  }
}

// The world change forgets the world chosen for the account and the device's last one, so that
// the title asks again.
TEST_F(UISettingInfoTest, AWorldChangeForgetsTheChosenWorldsInBothSaves) {
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  // Both saves start at a nonzero world, so the zeros at the end can only come from the confirmed
  // change. They are separate stores, and a handler that cleared just one would fail here.
  SaveData::Instance().set_AutoSelectedWorldIDN(4);
  SaveMainData::Instance().set_LastSelectedWorldIDN(4);
  // The handler is called directly because the login of this test has a single world, for which
  // the button is transparent.
  info->OnServerGroupChangeClicked();
  h_.Frames(30);
  ASSERT_NE(s_.shell.Message(), nullptr);
  s_.shell.Answer(2, 1);
  EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 0);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
}

// The recovery's confirmation releases the loaded bundles and opens the download in its recovery
// mode; the terms open in their settings form.
TEST_F(UISettingInfoTest, RecoveryAndTermsOpenTheStartFlowsPopups) {
  // Registered before anything is clicked, so that the terms popup's template is known by the time
  // the agreement handler asks for it.
  RegisterPOPUP_TermsAndConditionsTemplate();
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  info->OnRecoveryClicked();
  h_.Frames(30);
  ASSERT_NE(s_.shell.Message(), nullptr);
  s_.shell.Answer(2, 1);
  EXPECT_EQ(Count(s_.shell.calls, "screens.Download:recovery"), 1)
      << ::testing::PrintToString(s_.shell.calls);

  info->OnClickedAgreement();
  // The popup is not up when the click handler returns, so frames are run until one appears. The
  // cast afterwards tells which popup it is.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* terms = dynamic_cast<POPUP_TermsAndConditions*>(s_.shell.objects.popups->CurrentPopup());
  ASSERT_NE(terms, nullptr);
}

TEST_F(UISettingInfoTest, TheNoticeButtonAsksTheServerAndOpensTheBoardOrSaysThereIsNothing) {
  Offer(eSettingPolicyUI_ButtonFlag::UNotice, false);
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Content_Information/PolicyButtons/09.UNotice");
  EXPECT_EQ(network_->unoticeGets, 1);
  EXPECT_TRUE(network_->LastSentAwaited("C2G_UNoticeGet")) << "input is locked until the answer";
  EXPECT_NE(Toast().find("POPUP_Setting_UNoticeEmpty"), std::string::npos) << Toast();
  EXPECT_EQ(Count(s_.calls, "screens.UNotice"), 0);
  // A notice that has not ended yet.
  CS_UNoticeData notice;
  notice.notice_image_list.emplace(1);
  // The fake's ack is empty, so the notice goes straight into the player's model. The same tap
  // then takes the other branch and opens the board, and the count of 2 shows that the server is
  // asked again and not just the local data.
  PlayerNoticeData::Instance().UpdateUNoticeData(notice, true);
  h_.Tap("**/POPUP_Setting/Frame/Content_Information/PolicyButtons/09.UNotice");
  EXPECT_EQ(network_->unoticeGets, 2);
  h_.Frames(30);
  EXPECT_EQ(Count(s_.calls, "screens.UNotice"), 1) << ::testing::PrintToString(s_.calls);
}

// SupportLink is static and needs only the player's data, so this test runs without a fixture or a
// popup.
TEST(UISettingInfoLinkTest, TheSupportLinksQueryIsFilledAndEscaped) {
  struct Case {
    const char* link;
    const char* opened;
  };
  // Only what follows the first "?" is touched. The nickname's space becomes %20 while "=" and "&"
  // stay as separators. A second "?" ends the query: "form?a=1?b=2" opens as "form?a=1". A link
  // with nothing after its "?" comes back as it was.
  const Case cases[] = {
      {"https://cs.example.com/form", "https://cs.example.com/form"},
      {"https://cs.example.com/form?", "https://cs.example.com/form?"},
      {"https://cs.example.com/form?name=[#nickname]&v=1",
       "https://cs.example.com/form?name=Kim%20Lee&v=1"},
      {"https://cs.example.com/form?a=1?b=2", "https://cs.example.com/form?a=1"},
  };
  PlayerData::Instance().set_AccountNickName("Kim Lee");
  for (const Case& c : cases) EXPECT_EQ(UISettingInfo::SupportLink(c.link), c.opened) << c.link;
  // The nickname lives in a singleton and no fixture cleans up here, so it is reset by hand to
  // keep it from reaching later tests.
  PlayerDataBaseManager::Reset();
}

}  // namespace

namespace {

// The icon name is derived from localize, for example "flag_Korean". An empty alias leaves the
// name alone on its label; with "KR" the label becomes "Hangul", a line break and "[sub]KR[/sub]".
CS_LocalizeConfig Language(const char* localize, const char* name, const char* alias) {
  CS_LocalizeConfig config;
  config.localize = localize;
  config.localize_name = name;
  config.alias = alias;
  config.icon_name = std::string("flag_") + localize;
  return config;
}

// This request has no answer callback, so keeping a copy of each one is all a test needs to see
// what was sent and how often.
class GameSettingNetwork : public InfoNetwork {
 public:
  std::vector<C2G_GameSetting> sent;
  bool Send(const C2G_GameSetting& request) override {
    sent.push_back(request);
    return true;
  }
};

class UISettingLanguageTest : public home_testing::SettingsPopupTest<GameSettingNetwork> {
 protected:
  void Prepare() override {
    // At least two languages are needed for the language row to show; with one the tab shows its
    // other box. English is the language saved at the start of these tests, Korean the one to
    // change to.
    login.app_config.support_localize = {Language("English", "English", ""),
                                         Language("Korean", "Hangul", "KR")};
  }
  UISettingInfo* Open() { return OpenInformation(); }
  void TapRow(int index) {
    // Row objects are numbered from the second one on, starting at 2: index 0 is "Language" and
    // index 1 is "Language (2)".
    const std::string name =
        index == 0 ? "Language" : "Language (" + std::to_string(index + 1) + ")";
    h_.Tap("**/Content_Information/LanguageList/Panel/Grid/" + name);
    h_.Frames(30);
  }
};

TEST_F(UISettingLanguageTest, TheRowNamesTheSavedLanguageAndTheListMarksIt) {
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->m_LangaugeRoot->gameObject().activeSelf());
  EXPECT_FALSE(info->m_LanguageNoneRoot->gameObject().activeSelf());
  EXPECT_EQ(info->m_LanguageNameText->text(), "English");
  EXPECT_FALSE(info->m_LanguagePopup->IsShown());
  h_.Tap("**/Content_Information/Language/Btn_LanguageChange");
  ASSERT_TRUE(info->m_LanguagePopup->IsShown());
  // The rows follow the order of support_localize, so row 0 is English, the saved language, and
  // row 1 is Korean.
  const auto& rows = info->m_LanguagePopup->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->IsMarked());
  EXPECT_FALSE(rows[1]->IsMarked());
  TapRow(0);
  EXPECT_EQ(s_.shell.Message(), nullptr) << "the saved language asks nothing";
}

TEST_F(UISettingLanguageTest,
       AChangeAfterItsConfirmationLoadsTheLanguageAndTheCloseTellsTheServer) {
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  h_.Tap("**/Content_Information/Language/Btn_LanguageChange");
  TapRow(1);
  ASSERT_NE(s_.shell.Message(), nullptr);
  // The package and event models hold server texts of the language they came in.
  PlayerPackageData::Instance().NeedUpdatePackageNameList = false;
  // The flag starts as false and the event as 7, the opposite of what a change leaves (true and
  // 0). That way the cancelled choice can be seen to leave the event alone and the confirmed one
  // to alter both.
  PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT = 7;
  s_.shell.Answer(2, 0);
  EXPECT_EQ(SaveData::Instance().Localize(), "English") << "cancelled";
  EXPECT_EQ(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT, 7);
  ASSERT_TRUE(info->m_LanguagePopup->IsShown()) << "the list stays for another choice";
  TapRow(1);
  s_.shell.Answer(2, 1);
  EXPECT_EQ(SaveData::Instance().Localize(), "Korean");
  EXPECT_TRUE(PlayerPackageData::Instance().NeedUpdatePackageNameList);
  EXPECT_EQ(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT, 0);
  EXPECT_FALSE(info->m_LanguagePopup->IsShown());
  EXPECT_EQ(info->m_LanguageNameText->text(), "Hangul\n[sub]KR[/sub]");

  engine::Vector2 point;
  std::string why;
  ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point, &why)) << why;
  h_.TapAt(point);
  h_.Frames(30);
  // One request in total for the whole visit: the cancelled choice sent none, and the confirmed
  // one is reported once by the time the popup has closed.
  ASSERT_EQ(network_->sent.size(), 1u);
  EXPECT_EQ(network_->sent[0].selected_localize, "Korean");
}

TEST_F(UISettingLanguageTest, WithOneLanguageTheRowGivesWayToTheNoLanguageBox) {
  // Prepare has already filled in two languages by now. Cutting the list before Open is what makes
  // the tab see only one.
  login.app_config.support_localize.resize(1);
  UISettingInfo* info = Open();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->m_LangaugeRoot->gameObject().activeSelf());
  EXPECT_TRUE(info->m_LanguageNoneRoot->gameObject().activeSelf());
  // The list is still built with its single row, although the row that would open it is hidden.
  EXPECT_EQ(info->m_LanguagePopup->Rows().size(), 1u);
}

}  // namespace

namespace {

TEST_F(UISettingInfoTest, ACouponCodeMustBeLongerThanTheMinimumInCharacters) {
  login.game_config.coupon_min_length = 4;
  // No popup is opened in this test, so the login is done explicitly, and only after the minimum
  // has been set in the data it carries.
  LogIn();
  struct Case {
    const char* code;
    bool sent;
  };
  // The code has to be longer than the minimum, not equal to it: with 4, "ABCD" is refused and
  // "ABCDE" is sent. The last code has five characters in thirteen bytes and is sent, while the
  // one before it has four in twelve and is refused, so counting bytes would fail.
  const Case cases[] = {
      {"", false},
      {"ABCD", false},
      {"ABCDE", true},
      // Four characters in twelve bytes are still four.
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC", false},
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBCX", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    network_->coupons.clear();
    EXPECT_EQ(UISettingInfo::SubmitCoupon(c.code), c.sent);
    EXPECT_EQ(network_->coupons.size(), c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_NE(Toast().find("COUPON_ERROR_InvalidCode"), std::string::npos) << Toast();
    }
    // A sent code leaves its request waiting, so it is answered before the next case. Which result
    // is used does not matter here; the answers' texts have their own test.
    if (network_->couponAnswer) {
      auto answer = std::move(network_->couponAnswer);
      G2C_CouponInputAck ack;
      ack.result = eCouponResult::AlreadyUsed;
      answer(ack);
    }
  }
}

TEST_F(UISettingInfoTest, ACouponTypedInItsInputGoesToTheServerAndItsAnswerIsShown) {
  Offer(eSettingPolicyUI_ButtonFlag::Coupon, true);
  login.game_config.coupon_min_length = 3;
  struct Case {
    eCouponResult result;
    bool box;
    const char* text;
  };
  const Case cases[] = {{eCouponResult::Success, true, "COUPON_ERROR_Success"},
                        {eCouponResult::ExpiredCode, false, "COUPON_ERROR_ExpiredCode"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The check below compares the whole list, so a code left from the previous case would fail
    // it.
    network_->coupons.clear();
    ASSERT_NE(Open(), nullptr);
    h_.Tap("**/POPUP_Setting/Frame/Content_Information/PolicyButtons/03.Coupon");
    h_.Frames(30);
    const std::string input = "UIRoot/PopupRoot/POPUP_InputText/Frame/";
    // The tap selects the text field first, because TypeText names no target of its own.
    h_.Tap(input + "Table/1.TextField");
    engine::Input::TypeText("SPRING24");
    h_.Frames(1);
    engine::Vector2 point;
    // OK is tapped by its screen point, as in Close, because the input popup goes away with the
    // tap.
    ASSERT_TRUE(h_.ScreenPointOf(input + "Btn_OK", point));
    h_.TapAt(point);
    h_.Frames(30);
    ASSERT_EQ(network_->coupons, (std::vector<std::string>{"SPRING24"}));
    EXPECT_TRUE(network_->LastSentAwaited("C2G_CouponInput")) << "input is locked until the answer";
    G2C_CouponInputAck ack;
    ack.result = c.result;
    auto answer = std::move(network_->couponAnswer);
    answer(ack);
    h_.Frames(30);
    // Success is shown in a message box that must be answered, a failure in a toast that needs
    // nothing. The box has to be dismissed before Close, which expects the settings popup to be
    // the last one open.
    if (c.box) {
      ASSERT_NE(s_.shell.Message(), nullptr);
      EXPECT_EQ(s_.shell.Message()->m_Message, c.text);
      s_.shell.Answer(1, 0);
      h_.Frames(30);
    } else {
      EXPECT_NE(Toast().find(c.text), std::string::npos) << Toast();
    }
    Close();
  }
}

}  // namespace

namespace {

// Keeps the link request's answer until the test calls Migrated, which leaves time to check the
// request and to change the current platform in between.
class LinkNetwork : public home_testing::HomeRequests {
 public:
  std::vector<C2G_AccountPlatformMigration> migrations;
  AccountPlatformMigrationAnswer migrationAnswer;
  bool Send(const C2G_AccountPlatformMigration& request,
            AccountPlatformMigrationAnswer answer) override {
    migrations.push_back(request);
    migrationAnswer = std::move(answer);
    return true;
  }
};

class UISettingInfoPlatformTest : public home_testing::SettingsPopupTest<LinkNetwork> {
 protected:
  void SetUp() override {
    // The current platform is global state. It is read before the base SetUp runs and put back in
    // TearDown before the base cleans up, so later tests do not inherit the platform of the last
    // case.
    saved_ = GlobalData::g_LoginPlatform();
    SettingsPopupTest::SetUp();
    // A guest account links a platform only while the game connection is up.
    live_ = shell_testing::ConnectLiveGame();
  }
  void TearDown() override {
    GlobalData::set_g_LoginPlatform(saved_);
    SettingsPopupTest::TearDown();
  }
  // Sets the global platform and the device save together, so that a case never starts with the
  // platform left by the one before. Both must be set before the tab opens, as its platform area
  // is laid out from the current platform.
  UISettingInfo* Open(LoginPlatform current) {
    GlobalData::set_g_LoginPlatform(current);
    // The device save names the platform of the current login, as every sign-in leaves it.
    SaveMainData::Instance().set_LastLoginPlatform(current);
    return OpenInformation();
  }
  // The login post's flag that makes the linked mark itself a button.
  void ConnectedForm(bool on) {
    // Replaces the whole flag value, so passing false clears the other login post flags as well.
    // Call it before Open.
    post.login_post_has_flag =
        on ? eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected : eLOGINPOST_HAS_FLAG::None;
  }
  // The device save marks a platform sign-in that succeeded.
  static bool SignInMarked() {
    // Equality alone is not enough: two None values would match and look like a successful
    // sign-in. The platform that succeeded must be a real one and also the last one used.
    const SaveMainData& device = SaveMainData::Instance();
    return device.LastLoginPlatformSuccess() != LoginPlatform::None &&
           device.LastLoginPlatformSuccess() == device.LastLoginPlatform();
  }
  // The SDK's answer for the last sign-in, handled at the end of a frame.
  void SignedIn(LoginPlatform platform, const std::string& error) {
    // The assertion catches a test that answers a sign-in that was never started. The callback is
    // moved out before the call, so one sign-in gets one answer.
    ASSERT_TRUE(login_->signInAnswer);
    auto answer = std::move(login_->signInAnswer);
    answer(platform, error, "user-1", "token-1", "Kim", StartLoginPort::ePlatformLoginExtra::None,
           "");
    // The tab handles the answer at the end of the frame, not inside the callback, so nothing can
    // be checked until some frames have run.
    h_.Frames(3);
  }
  // Takes the ack's platform separately from the one that was asked for, because the server may
  // name another one, as the relogin test does.
  void Migrated(eAccountPlatformMigrationResult result, LoginPlatform platform) {
    ASSERT_TRUE(network_->migrationAnswer);
    G2C_AccountPlatformMigrationAck ack;
    ack.result = result;
    ack.login_platform = platform;
    auto answer = std::move(network_->migrationAnswer);
    answer(ack);
    h_.Frames(30);
  }
  static bool Active(const engine::Ref<UISprite>& w) { return w->gameObject().activeSelf(); }
  template <class W>
  static bool Active(const engine::Ref<W>& w) {
    return w->gameObject().activeSelf();
  }

  LoginPlatform saved_{};
  // A member, so that the handle lives as long as the fixture and not just until SetUp returns.
  shell_testing::LiveGameHandle live_;
};

TEST_F(UISettingInfoPlatformTest, ThePlatformAreaFollowsTheCurrentPlatform) {
  struct Case {
    LoginPlatform platform;
    bool connectedForm;
    bool link, mark, singleMark;
    const char* sprite;  // the mark's, when one shows
  };
  // ID_PW and Guest both get the link button, as neither is a platform with a mark of its own. A
  // linked platform gets exactly one of the two marks, and the login post's flag decides which.
  // The sprite is "connected_" plus the platform in lower case, such as "connected_line".
  const Case cases[] = {
      {LoginPlatform::ID_PW, false, true, false, false, nullptr},
      {LoginPlatform::Guest, false, true, false, false, nullptr},
      {LoginPlatform::Google, false, false, true, false, "connected_google"},
      {LoginPlatform::Line, true, false, false, true, "connected_line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    ConnectedForm(c.connectedForm);
    UISettingInfo* info = Open(c.platform);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Active(info->m_PlatformLoginButton), c.link);
    EXPECT_EQ(Active(info->m_PlatformConnected), c.mark);
    EXPECT_EQ(Active(info->m_PlatformSingleConnected), c.singleMark);
    if (c.sprite != nullptr) {
      UISpriteMulti* shown =
          c.mark ? info->m_PlatformConnected.get() : info->m_PlatformSingleConnected.get();
      EXPECT_EQ(shown->activeName(), c.sprite);
    }
    if (c.link) {
      EXPECT_EQ(info->m_PlatformLoginBtnText->InternalKey(), "POPUP_Setting_PlatformBtn");
    }
    engine::Vector2 point;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point));
    h_.TapAt(point);
    h_.Frames(30);
  }
}

// The extra platform button of a Google account shows the Play Games achievements; for another
// platform the handler does nothing.
TEST_F(UISettingInfoPlatformTest, TheAddedButtonOfAGoogleAccountShowsThePlayGamesAchievements) {
  struct Screens : ShellPlatformPort {
    // Points to a counter in the test, because the port itself is handed over to Install and
    // cannot be read directly afterwards.
    int* shown = nullptr;
    void ShowGooglePlayAchievements() override { ++*shown; }
  };
  int shown = 0;
  auto port = std::make_unique<Screens>();
  port->shown = &shown;
  ShellPlatformPort::Install(std::move(port));
  // The destructor also runs when an ASSERT leaves the test early. Being declared after shown,
  // this object is destroyed first, so the port is removed before the counter it points to goes
  // out of scope.
  struct Uninstall {
    ~Uninstall() { ShellPlatformPort::Reset(); }
  } uninstall;
  ASSERT_TRUE(GlobalData::g_IsGooglePlaySupport()) << "a build with Google Play";
  const struct {
    LoginPlatform platform;
    int shown;
  } cases[] = {{LoginPlatform::Google, 1}, {LoginPlatform::Guest, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    shown = 0;
    UISettingInfo* info = Open(c.platform);
    ASSERT_NE(info, nullptr);
    // When the button is hidden the handler is called directly, which checks that it refuses by
    // itself and does not rely on the button being out of reach: a Guest must leave the count at
    // 0.
    if (Active(info->m_AddedBtn)) {
      h_.Tap("**/POPUP_Setting/Frame/Content_Information/Btn_Added");
    } else {
      info->OnAddedBtnClicked();
    }
    EXPECT_EQ(shown, c.shown);
    engine::Vector2 point;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point));
    h_.TapAt(point);
    h_.Frames(30);
  }
}

// A build with one sign-in kind offers only the logout, whatever the platform.
TEST_F(UISettingInfoPlatformTest, ABuildWithOneSignInOffersOnlyTheLogout) {
  // Must come before Open, which lays out the logout and platform buttons for the sign-ins the
  // build allows.
  AllowSignIns("Guest");
  UISettingInfo* info = Open(LoginPlatform::Guest);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(Active(info->m_LogoutBtnOnly));
  EXPECT_FALSE(Active(info->m_LogoutBtn));
  EXPECT_FALSE(Active(info->m_PlatformLoginButton));
  EXPECT_FALSE(Active(info->m_PlatformConnected));
  EXPECT_FALSE(Active(info->m_PlatformSingleConnected));
}

TEST_F(UISettingInfoPlatformTest, AGuestLinksInPlaceAndKeepsPlaying) {
  UISettingInfo* info = Open(LoginPlatform::Guest);
  ASSERT_NE(info, nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Content_Information/Btn_PlatformLogin");
  ASSERT_EQ(login_->signIns.size(), 1u) << "the tap starts a sign-in";
  EXPECT_EQ(info->m_PlatformLoginBtnText->InternalKey(), "POPUP_Setting_PlatformLogging");
  EXPECT_TRUE(Active(info->m_PlatformLoadingIcon));
  // The chooser's answer starts the platform's own sign-in.
  info->OnPlatformSelected(1, {AnyValue(LoginPlatform::Google)});
  // The last entry is compared because the tap on the link button has already recorded a sign-in
  // of its own.
  ASSERT_EQ(login_->signIns.back(), LoginPlatform::Google);
  SignedIn(LoginPlatform::Google, "");
  EXPECT_TRUE(SignInMarked());
  ASSERT_EQ(network_->migrations.size(), 1u);
  EXPECT_TRUE(network_->LastSentAwaited("C2G_AccountPlatformMigration"))
      << "input is locked until the answer";
  const C2G_AccountPlatformMigration& sent = network_->migrations.front();
  EXPECT_EQ(sent.login_platform, LoginPlatform::Google);
  EXPECT_EQ(sent.platform_id, "user-1");
  EXPECT_EQ(sent.platform_key, "token-1");
  EXPECT_EQ(sent.platform_name, "Kim");
  // The game connection's handler has made the account a Google one by now.
  GlobalData::set_g_LoginPlatform(LoginPlatform::Google);
  Migrated(eAccountPlatformMigrationResult::MigrationSuccess, LoginPlatform::Google);
  EXPECT_FALSE(Active(info->m_PlatformLoginButton));
  EXPECT_TRUE(Active(info->m_LogoutBtn));
  EXPECT_TRUE(Active(info->m_PlatformConnected));
  EXPECT_EQ(info->m_PlatformConnected->activeName(), "connected_google");
  EXPECT_FALSE(Active(info->m_PlatformLoadingIcon));
  EXPECT_TRUE(login_->logouts.empty()) << "the guest stays in the game";
}

TEST_F(UISettingInfoPlatformTest, AnAccountThatIsNoGuestReturnsToTheTitleToSignInWithThePlatform) {
  UISettingInfo* info = Open(LoginPlatform::ID_PW);
  ASSERT_NE(info, nullptr);
  info->OnPlatformSelected(1, {AnyValue(LoginPlatform::Facebook)});
  SignedIn(LoginPlatform::Facebook, "");
  EXPECT_TRUE(network_->migrations.empty());
  // The logout carries the chosen platform, so the title knows what to sign in with. Nothing is
  // sent to the server from here, as the empty list of migrations shows.
  EXPECT_EQ(login_->logouts, (std::vector<std::string>{"Facebook/Normal"}));
}

TEST_F(UISettingInfoPlatformTest, AFailedSignInIsReportedAndTheAreaReturnsToIdle) {
  UISettingInfo* info = Open(LoginPlatform::Guest);
  ASSERT_NE(info, nullptr);
  // The table gives the message its two placeholders: {0} takes the platform's localized name,
  // looked up as "Platform_Google", and {1} the SDK's error text unchanged.
  LoadStringTable({{"POPUP_Setting_PlatformLoginFailed", "Signing in to {0} failed: {1}"},
                   {"Platform_Google", "Google Play"}});
  info->OnPlatformSelected(1, {AnyValue(LoginPlatform::Google)});
  SignedIn(LoginPlatform::Google, "cancelled by the user");
  h_.Frames(30);
  ASSERT_NE(s_.shell.Message(), nullptr);
  EXPECT_EQ(s_.shell.Message()->m_Message,
            "Signing in to Google Play failed: cancelled by the user");
  EXPECT_EQ(info->m_PlatformLoginBtnText->InternalKey(), "POPUP_Setting_PlatformBtn");
  EXPECT_TRUE(network_->migrations.empty());
  EXPECT_FALSE(SignInMarked());
  // A chooser closed without a choice starts nothing.
  const size_t before = login_->signIns.size();
  // Two ways of making no choice: a button of -1, and button 1 without a platform in the
  // parameters. The second would read past the end of an empty array if the handler did not check
  // it.
  info->OnPlatformSelected(-1, {});
  info->OnPlatformSelected(1, {});
  EXPECT_EQ(login_->signIns.size(), before);
}

TEST_F(UISettingInfoPlatformTest, APlatformThatNeedsARelogin) {
  struct Case {
    int button;
    bool logout;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.button);
    login_->logouts.clear();
    login_->platformLogouts.clear();
    UISettingInfo* info = Open(LoginPlatform::Guest);
    ASSERT_NE(info, nullptr);
    info->OnPlatformSelected(1, {AnyValue(LoginPlatform::Google)});
    SignedIn(LoginPlatform::Google, "");
    // The ack names Line although the sign-in was for Google, so the checks below can tell which
    // one is used: both the logout and the platform sign-out must follow the ack.
    Migrated(eAccountPlatformMigrationResult::NeedRelogin, LoginPlatform::Line);
    ASSERT_NE(s_.shell.Message(), nullptr);
    s_.shell.Answer(2, c.button);
    if (c.logout) {
      EXPECT_EQ(login_->logouts, (std::vector<std::string>{"Line/Normal"}));
      EXPECT_TRUE(login_->platformLogouts.empty());
    } else {
      // Declining keeps the player in the game. Only the platform's own session is signed out, and
      // the link button goes back to its idle text so that linking can be tried again.
      EXPECT_TRUE(login_->logouts.empty());
      EXPECT_EQ(login_->platformLogouts, (std::vector<LoginPlatform>{LoginPlatform::Line}));
      EXPECT_EQ(info->m_PlatformLoginBtnText->InternalKey(), "POPUP_Setting_PlatformBtn");
    }
    engine::Vector2 point;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point));
    h_.TapAt(point);
    h_.Frames(30);
  }
}

// The linked mark opens the platform chooser only in its button form.
TEST_F(UISettingInfoPlatformTest, TheSingleFormMarkOpensTheChooser) {
  RegisterPOPUP_LoginTemplate();
  for (const bool connectedForm : {false, true}) {
    SCOPED_TRACE(connectedForm);
    ConnectedForm(connectedForm);
    UISettingInfo* info = Open(LoginPlatform::Line);
    ASSERT_NE(info, nullptr);
    // Called directly in both forms, so it is the handler's own check that keeps the chooser
    // closed. Without the flag the current popup is still the settings popup and the cast gives
    // null.
    info->OnPlatformSingleLoginClicked();
    h_.Frames(30);
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    EXPECT_EQ(dynamic_cast<POPUP_Login*>(popup) != nullptr, connectedForm);
    if (connectedForm) {
      ASSERT_NE(popup, nullptr);
      // The chooser lies on top of the settings popup and has to go first, or the tap on the close
      // button below would not reach its target.
      popup->Close();
      h_.Frames(30);
    }
    engine::Vector2 point;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point));
    h_.TapAt(point);
    h_.Frames(30);
  }
}

// The withdrawal needs the game configuration's withdrawal settings, refuses an account with a
// membership or a guild, and after its confirmation opens the withdrawal popup.
TEST_F(UISettingInfoTest, TheAccountWithdrawalAsksFirstAndRefusesMembersOfAMembershipOrAGuild) {
  RegisterPOPUP_AccountWithdrawalTemplate();
  LoadStringTable({{"COMMON_AccountWithdrawalConfirm", "Leaving after {0} days?"}});
  struct Case {
    const char* name;
    // Unset and 0 mean different things: without settings the handler opens nothing, while a grace
    // period of 0 days still asks, with the text for a direct withdrawal.
    std::optional<int32_t> grace;
    bool membership;
    bool guild;
    const char* message;  // none: nothing opens
    bool confirm;         // a No/Yes box whose Yes opens the withdrawal
  };
  // The membership case also has a guild and expects the membership message, which fixes the order
  // of the two checks. With a grace period of 3 the {0} in the loaded text becomes "Leaving after
  // 3 days?".
  const Case cases[] = {
      {"no withdrawal settings", std::nullopt, false, false, nullptr, false},
      {"a membership", 3, true, true, "COMMON_AccountWithdrawalFail_Membership", false},
      {"a guild", 3, false, true, "COMMON_AccountWithdrawalFail_Guild", false},
      {"no grace period", 0, false, false, "COMMON_AccountWithdrawalConfirmDirect", true},
      {"a grace period", 3, false, false, "Leaving after 3 days?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login.game_config.withdrawal_config.reset();
    if (c.grace) {
      login.game_config.withdrawal_config.emplace();
      login.game_config.withdrawal_config->grace_period_days = *c.grace;
    }
    PlayerMembershipData& membership = PlayerMembershipData::Instance();
    membership.UpdateMembershipConfig(CS_MembershipConfig{});
    CS_MembershipPlayerData held;
    if (c.membership) {
      CS_MembershipData current;
      current.membership_group = eMembershipGroup::Membership;
      // An expiry one day ahead keeps the membership running throughout the case.
      current.expire_time = TolvTime::REAL_TIME().AddDays(1);
      held.data_list.emplace(1, current);
    }
    // Also called with empty data, which removes the membership that an earlier case left in the
    // singleton.
    membership.set_mPlayerData(held);
    // 0 stands for no guild; the 5 is just some nonzero guild.
    PlayerGuildData::Instance().SetCheckedGuildIdx(c.guild ? 5 : 0);
    UISettingInfo* info = Open();
    ASSERT_NE(info, nullptr);
    info->OnAccountWithdrawalClicked();
    h_.Frames(30);
    if (c.message == nullptr) {
      EXPECT_EQ(s_.shell.Message(), nullptr);
      Close();
      continue;
    }
    ASSERT_NE(s_.shell.Message(), nullptr);
    EXPECT_EQ(s_.shell.Message()->m_Message, c.message);
    // A refusal is a box with one button, which only has to be dismissed. The confirmation has
    // two, and its button 1 opens the withdrawal popup.
    if (!c.confirm) {
      s_.shell.Answer(1, 0);
      h_.Frames(30);
      Close();
      continue;
    }
    s_.shell.Answer(2, 1);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    ASSERT_NE(dynamic_cast<POPUP_AccountWithdrawal*>(popup), nullptr);
    popup->Close();
    h_.Frames(30);
    Close();
  }
}

}  // namespace
