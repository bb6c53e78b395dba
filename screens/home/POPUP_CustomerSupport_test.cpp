/*
 * Drives the real popup inside a sandbox whose scripted web service answers by path, and checks
 * toasts, typed text, history and closing. The fixture logs an account in, and each test sets the
 * configuration and history before Open(), because Init copies them. Type() fills the form,
 * SendContent() starts the post, and Idle() runs frames until the post queue is empty, after which
 * the outcome can be read. The time of the last success is static and outlives a popup, so the
 * fixture resets it around each test.
 */
#include "screens/home/POPUP_CustomerSupport.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/HttpPostManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CustomerServiceConfig.h"
#include "player/PlayerData.h"
#include "player/SaveCustomerServiceData.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/home/HomeScene_test.h"
#include "ui/PopupBase.h"

namespace {

using namespace std::chrono_literals;

// The customer-service configuration as the account model holds it; none for a null one.
void Configure(std::optional<CS_CustomerServiceConfig> config) {
  PlayerData::Instance().CustomerServiceConfig = std::move(config);
}
// The inquiries sent before, as the history keeps them.
const std::vector<SaveCustomerServiceData::SavedContentsData>& History() {
  return SaveCustomerServiceData::Instance().mSavedList();
}
// Leaves the category and both times at their defaults; a test that needs a category sets it on
// the result.
SaveCustomerServiceData::SavedContentsData Sent(const std::string& contents) {
  SaveCustomerServiceData::SavedContentsData entry;
  entry.contents = contents;
  entry.email = "old@mail.example";
  return entry;
}

// The customer-service web service: a success, a refusal and an answer of the wrong form.
const char* const kScenario = R"({"http": {"json": {
  "/cs/ok": {"error_code": 0, "error_msg": "", "last_send_time": "2026-12-31T12:00:00Z"},
  "/cs/refuse": {"error_code": 7, "error_msg": "busy"},
  "/cs/bad": {"status": "no error code here"}
}}})";

// The members depend on their order: sandbox_ takes the address of log_ and s_ is built on h_, so
// log_ and h_ have to come first.
class POPUP_CustomerSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wait is shared by the whole process, so a success in an earlier test would otherwise
    // refuse the first send here.
    POPUP_CustomerSupport::ResetLastSendTime();
    ASSERT_TRUE(s_.Start());
    G2C_AccountLoginAck login;
    login.nick_name = "Aster";
    login.app_config.webloading_timeout = 5;
    home_testing::AccountModels::Login(login);
    // The failure's code shows through its text.
    LoadStringTable({{"POPUP_CustomerSupport_Failed", "failed: {0}"}});
  }
  void TearDown() override { POPUP_CustomerSupport::ResetLastSendTime(); }

  // The path picks the scripted answer, and the port is the one the running sandbox listens on.
  // The limits are small so that cases can sit right at them: at least 5 characters, 3 saved
  // inquiries and 60 seconds between sends.
  CS_CustomerServiceConfig Config(const std::string& path) {
    CS_CustomerServiceConfig config;
    config.min_length = 5;
    config.max_length = 300;
    config.max_saved = 3;
    config.send_timeout = 60;
    config.webapi_public_key = "key";
    config.webapi_sendcs_url = "http://127.0.0.1:" + std::to_string(sandbox_.HttpPort()) + path;
    // The list is optional, so it has to be created before a category can be added.
    config.category_list.emplace();
    CS_CustomerServiceCategoryData payment;
    payment.idn = 2;
    payment.category_name = "Payment";
    payment.category_key = "pay";
    config.category_list->push_back(payment);
    return config;
  }
  // Opens through the popup manager as the game does. The callback sets closed_, which a test must
  // clear itself before it opens a second popup. Returns null if the current popup is missing or
  // of another type.
  POPUP_CustomerSupport* Open() {
    POPUP_CustomerSupport::OpenPopup([this](int, const ValueArray&) { closed_ = true; });
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_CustomerSupport*>(popup) : nullptr;
  }
  // Through the drop-down, as the player chooses: its top item opens it, an item picks.
  void ChooseCategory(POPUP_CustomerSupport& popup, int32_t category) {
    // Choosing the current category again would need no tap, so the drop-down is left alone. This
    // also serves the tests without a category list, where only key 0 exists.
    if (popup.SelectedCategory() == category) return;
    UIComboBox& box = *popup.m_CategoryCombo;
    // The taps wait for the slide to finish, both before opening and before picking.
    ASSERT_TRUE(h_.RunUntil([&] { return !box.IsAnimating(); }, 120, "the drop-down at rest"));
    h_.Tap("**/POPUP_CustomerSupport/**/Category/Top");
    ASSERT_TRUE(
        h_.RunUntil([&] { return box.IsOpen() && !box.IsAnimating(); }, 120, "the drop-down open"));
    // The path relies on the names Init gives the items: category 2 is "Item2".
    h_.Tap("**/POPUP_CustomerSupport/**/Category/Items/Item" + std::to_string(category));
    ASSERT_EQ(popup.SelectedCategory(), category);
  }
  void Type(POPUP_CustomerSupport& popup, int32_t category, const std::string& email,
            const std::string& text) {
    ChooseCategory(popup, category);
    popup.m_EmailInput->set_value(email);
    popup.m_Input->set_value(text);
  }
  // Returns the text on screen, or an empty string when no alarm is showing, so a comparison fails
  // cleanly instead of dereferencing null.
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Without this a later check could read the toast of the step before it.
  void ClearToast() {
    if (Alarm* alarm = s_.shell.objects.alarms->GetAlarm()) alarm->Close();
    h_.Frames(2);
  }
  // Frames with real time between them, for the loopback traffic.
  bool Until(const std::function<bool()>& condition, int frames = 400) {
    // Gives the traffic at least a millisecond of real time per frame, so 400 frames allow at
    // least 0.4 seconds. The condition is tested once more after the loop, for a change made by
    // the last frame.
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      h_.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return condition();
  }
  // An empty queue means no post is waiting; a test checks it after a send to wait for the end, or
  // at once to show that nothing was posted.
  bool Idle() {
    return Until([&] { return s_.shell.objects.posts->IsEmptySendingData(); });
  }

  std::vector<std::string> log_;
  Sandbox sandbox_{Scenario::Parse(kScenario, "."),
                   sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_)};
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  bool closed_ = false;
};

TEST_F(POPUP_CustomerSupportTest, TheChecksRefuseInTheirOrderAndKeepWhatWasTyped) {
  Configure(Config("/cs/ok"));
  POPUP_CustomerSupport* popup = Open();
  ASSERT_NE(popup, nullptr);
  struct Case {
    const char* name;
    int32_t category;
    const char* email;
    const char* text;
    const char* toast;
  };
  // Each case passes the checks before its own, so the toast shows which one refused. "hello" has
  // exactly the 5 characters required and "hell" has 4. "m.e@mail" contains both an @ and a dot,
  // so only its length is left to refuse it.
  const Case cases[] = {
      {"the placeholder category, before the e-mail", 0, "", "hello",
       "POPUP_CustomerSupport_Error_SelectCategory"},
      {"no e-mail", 2, "", "hello", "POPUP_CustomerSupport_Error_EMail"},
      {"an @ without a dot", 2, "me@mail", "hello", "POPUP_CustomerSupport_Error_EMail"},
      {"a text one short of the least", 2, "m.e@mail", "hell",
       "POPUP_CustomerSupport_Error_StringLength"},
  };
  // All cases share one popup. The first runs on the placeholder that Open() leaves selected, and
  // from the third on category 2 is already chosen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(*popup, c.category, c.email, c.text);
    popup->SendContent();
    // The fixture loads no text for these keys, so the toast is searched for the key itself.
    EXPECT_NE(Toast().find(c.toast), std::string::npos) << Toast();
    EXPECT_EQ(popup->m_Input->value(), c.text);
    EXPECT_EQ(popup->m_EmailInput->value(), c.email);
    EXPECT_TRUE(s_.shell.objects.posts->IsEmptySendingData()) << "nothing was posted";
    ClearToast();
  }
}

TEST_F(POPUP_CustomerSupportTest, AnswersOfTheWebServiceEndTheSendAsTheirFormSays) {
  struct Case {
    const char* path;
    const char* toast;
    bool success;
  };
  // The last two check only the prefix, since the rest is the error's own wording. "/cs/bad" has
  // no error_code and fails while being read; "/cs/missing" has no entry in the scenario.
  const Case cases[] = {
      {"/cs/ok", "POPUP_CustomerSupport_Complete", true},
      {"/cs/refuse", "failed: 7(busy)", false},
      {"/cs/bad", "failed: ", false},
      {"/cs/missing", "failed: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The first case succeeds and starts a 60 second wait, which would refuse every later case
    // before it was posted.
    POPUP_CustomerSupport::ResetLastSendTime();
    // A full history of max_saved (3) inquiries.
    SaveCustomerServiceData::ClearInstance();
    for (const char* old : {"old 1", "old 2", "old 3"})
      SaveCustomerServiceData::Instance().AddData(Sent(old), 3);
    // Has to come before Open(), as Init takes max_saved from it.
    Configure(Config(c.path));
    closed_ = false;
    POPUP_CustomerSupport* popup = Open();
    ASSERT_NE(popup, nullptr);
    Type(*popup, 2, "me@mail.example", "my cards are gone");
    popup->SendContent();
    ASSERT_TRUE(Idle());
    h_.Frames(2);
    EXPECT_NE(Toast().find(c.toast), std::string::npos) << Toast();
    // The size is 3 either way: a failure adds nothing, and a success drops "old 1" to leave "old
    // 2", "old 3" and the new inquiry.
    ASSERT_EQ(History().size(), 3u) << "the history keeps max_saved";
    EXPECT_EQ(History().back().contents, c.success ? "my cards are gone" : "old 3");
    if (c.success) {
      EXPECT_EQ(History().front().contents, "old 2") << "the oldest made room";
      EXPECT_EQ(History().back().category_idn, 2);
      EXPECT_EQ(History().back().submit_server_time, KVL::DateTime(2026, 12, 31, 12, 0, 0));
      EXPECT_EQ(SaveCustomerServiceData::Instance().mLastSavedEmail, "me@mail.example");
      // The close callback may come some frames after the toast, so it is waited for.
      EXPECT_TRUE(Until([&] { return closed_; }));
    } else {
      EXPECT_FALSE(closed_);
      EXPECT_EQ(popup->m_Input->value(), "my cards are gone") << "what was typed stays";
      // A failed send leaves the popup open, so the case closes it to let the next one open a
      // fresh popup.
      popup->Close();
      ASSERT_TRUE(Until([&] { return closed_; }));
    }
    ClearToast();
  }
}

// Sends twice from one popup, first refused and then accepted, and then once more from a new
// popup. The second send shows that a failure starts no wait, the third that a success does, even
// across popups.
TEST_F(POPUP_CustomerSupportTest, ASecondSendWithinTheWaitIsRefusedButAFailureStartsNoWait) {
  Configure(Config("/cs/refuse"));
  POPUP_CustomerSupport* popup = Open();
  ASSERT_NE(popup, nullptr);
  Type(*popup, 2, "me@mail.example", "first try");
  popup->SendContent();
  ASSERT_TRUE(Idle());
  ClearToast();
  // Takes effect in the open popup, because SendContent reads the configuration at each send. The
  // text typed for the first try is still there and is sent again.
  Configure(Config("/cs/ok"));
  popup->SendContent();
  ASSERT_TRUE(Idle());
  ASSERT_TRUE(Until([&] { return closed_; })) << "the failure before started no wait";
  ClearToast();

  // Cleared so that the flag speaks for the second popup.
  closed_ = false;
  popup = Open();
  ASSERT_NE(popup, nullptr);
  Type(*popup, 2, "me@mail.example", "second try");
  popup->SendContent();
  EXPECT_NE(Toast().find("POPUP_CustomerSupport_Error_Fast"), std::string::npos) << Toast();
  EXPECT_TRUE(s_.shell.objects.posts->IsEmptySendingData());
  // Only the accepted send was stored; neither the refusal by the service nor the one by the wait
  // left an entry.
  EXPECT_EQ(History().size(), 1u);
}

TEST_F(POPUP_CustomerSupportTest,
       WithoutAConfigurationASendIsRefusedWithAClearErrorAndTheCountersUseTheDefaults) {
  POPUP_CustomerSupport* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_StringLength->text(), "(0/2000)");
  popup->m_Input->set_value("hello");
  EXPECT_EQ(popup->m_StringLength->text(), "(5/1000)");
  // Key 0 is accepted here because no category list exists, and the 22 characters pass the default
  // minimum of 10. The send therefore gets as far as the configuration check, which gives code -2.
  Type(*popup, 0, "me@mail.example", "a long enough question");
  popup->SendContent();
  EXPECT_EQ(Toast(), "failed: -2");
  EXPECT_EQ(popup->m_Input->value(), "a long enough question");
  EXPECT_TRUE(s_.shell.objects.posts->IsEmptySendingData());
  EXPECT_FALSE(closed_);
}

// Starts on the new form at -1 and goes back through the three entries, newest first, until the
// index is -1 again.
TEST_F(POPUP_CustomerSupportTest, PagingRunsThroughTheHistoryAndBackToTheNewForm) {
  for (const char* text : {"one", "two", "three"})
    SaveCustomerServiceData::Instance().AddData(Sent(text), 5);
  POPUP_CustomerSupport* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The last counter has no number before the slash, because the new form shows a text there.
  const std::vector<std::pair<int, std::string>> steps = {
      {2, "3 / 3"}, {1, "2 / 3"}, {0, "1 / 3"}, {-1, "/ 3"}};
  for (const auto& [index, counter] : steps) {
    SCOPED_TRACE(counter);
    popup->OnSavedDataPrevClicked();
    EXPECT_EQ(popup->CurrentSavedIdx(), index);
    EXPECT_NE(popup->m_SavedCountText->text().find(counter), std::string::npos)
        << popup->m_SavedCountText->text();
    // The send button is disabled exactly while a history entry is shown.
    EXPECT_EQ(popup->m_OKDisable->IsDisabled(), index >= 0);
  }
  // From the new form, next goes to index 0, the oldest entry, which is "one".
  popup->OnSavedDataNextClicked();
  EXPECT_EQ(popup->m_Input->value(), "one");
  popup->SendContent();
  EXPECT_TRUE(s_.shell.objects.posts->IsEmptySendingData()) << "a history entry is never sent";
}

// Follows the drop-down through both states by tapping: locked on the entry's category, then free
// again on the new form.
TEST_F(POPUP_CustomerSupportTest,
       AHistoryEntryShowsItsCategoryInALockedDropDownAndTheNewFormFreesIt) {
  Configure(Config("/cs/ok"));
  SaveCustomerServiceData::SavedContentsData entry = Sent("where is my card");
  entry.category_idn = 2;
  SaveCustomerServiceData::Instance().AddData(entry, 5);
  LoadStringTable({{"POPUP_CustomerSupport_Failed", "failed: {0}"},
                   {"POPUP_CustomerSupport_CategorySelect", "Choose a category"}});
  POPUP_CustomerSupport* popup = Open();
  ASSERT_NE(popup, nullptr);
  UIComboBox& box = *popup->m_CategoryCombo;
  EXPECT_EQ(box.m_TopItem->m_Label->text(), "Choose a category");
  // The placeholder with key 0 and the one configured category, "Payment".
  ASSERT_EQ(box.ComboBoxItems().size(), 2u) << "one item per title";

  // With one entry, previous goes from -1 to count - 1, which is 0.
  h_.Tap("**/POPUP_CustomerSupport/**/Btn_SavedPrev");
  ASSERT_EQ(popup->CurrentSavedIdx(), 0);
  EXPECT_EQ(popup->SelectedCategory(), 2);
  EXPECT_EQ(box.m_TopItem->m_Label->text(), "Payment");
  EXPECT_FALSE(popup->m_EmailInputCollider->enabled()) << "the e-mail input is untouchable";
  h_.Tap("**/POPUP_CustomerSupport/**/Category/Top");
  h_.Frames(30);
  EXPECT_FALSE(box.IsOpen()) << "a history entry's category cannot be changed";

  // Next moves from 0 to 1, which is past the single entry and so becomes -1, the new form.
  h_.Tap("**/POPUP_CustomerSupport/**/Btn_SavedNext");
  ASSERT_EQ(popup->CurrentSavedIdx(), -1);
  EXPECT_EQ(popup->SelectedCategory(), 0) << "the new form starts on the placeholder";
  EXPECT_TRUE(popup->m_EmailInputCollider->enabled());
  // Picking through the list again shows that the lock was lifted, not merely that the label
  // changed.
  ChooseCategory(*popup, 2);
  EXPECT_EQ(box.m_TopItem->m_Label->text(), "Payment");
}

}  // namespace
