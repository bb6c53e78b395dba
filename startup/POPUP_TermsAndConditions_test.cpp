/*
 * Plays the terms popup and the real-name popup in a booted start scene and checks what the player
 * sees, what the game server receives and whether the popup's callback runs. The document lookup
 * is tested apart from the scene, as a table of cases over a temporary folder. The popup tests
 * share a fixture: a test first plants the account flags, terms rows or files it needs, then opens
 * the popup, then taps or drags by node path. The closed counter is the common measure, as it
 * rises only when the popup's callback runs.
 */
#include "startup/POPUP_TermsAndConditions.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "startup/POPUP_RealNameCert.h"
#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;
using start_testing::TempFolder;
using Type = POPUP_TermsAndConditions::POPUP_TYPE;

// Four files cover all the cases. For example, the default row Terms_English with agreement 0 has
// its language part swapped for the current language, Korean, and reads Terms_Korean.bytes, while
// the same row not marked default stays with Terms_English.bytes. With agreement 3 the name with
// "_3" wins over the plain one, and with agreement 4 the lookup falls back to the plain one.
TEST(TermsDocumentTest, TheAgreementSuffixIsReadFirstAndTheLanguageOfADefaultRowIsTheCurrentOne) {
  TempFolder data;
  const std::string& folder = data.path();
  TempFolder::WriteText(folder + "/config/Terms_English_3.bytes", "english three");
  TempFolder::WriteText(folder + "/config/Terms_English.bytes", "english plain");
  TempFolder::WriteText(folder + "/config/Terms_Korean.bytes", "korean plain");
  TempFolder::WriteText(folder + "/config/Privacy_Korean_3.bytes", "privacy korean three");
  struct Case {
    const char* fileName;
    bool isDefault;
    const char* rowLanguage;
    int agreement;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"Terms_English", false, "English", 3, "english three"},
      {"Terms_English", false, "English", 0, "english plain"},
      {"Terms_English", false, "English", 4, "english plain"},  // no "_4": without the suffix
      // A default row of another language reads the current language's file.
      {"Terms_English", true, "English", 0, "korean plain"},
      // Not the default row: its own file.
      {"Privacy_English", false, "English", 3, std::nullopt},
      {"Privacy_English", true, "English", 3, "privacy korean three"},
      {"../Terms_English", false, "English", 0, std::nullopt},
      {"Missing", false, "Korean", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    StartupPorts::TermsRow row;
    row.order = 1;
    row.isDefault = c.isDefault;
    row.localize = c.rowLanguage;
    row.fileName = c.fileName;
    // Korean is the current language in each case, and no text is expected from the resource path,
    // so what is found comes from the data folder. A document found nowhere must give no value
    // rather than an empty text.
    EXPECT_EQ(POPUP_TermsAndConditions::ReadDocument(row, "Korean", c.agreement, folder,
                                                     "NoSuchResources"),
              c.text)
        << c.fileName << " default " << c.isDefault << " agreement " << c.agreement;
  }
}

// Holds one harness, one start scene and the opened popup for each test. What the popup reads
// while opening, such as the terms rows and their files, must be in place before Open is called.
class TermsPopupTest : public ::testing::Test {
 protected:
  // With `english` the popup's texts are the player's (the game's start empties the table).
  void Open(Type type, bool english = false) {
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    if (english) LoadEnglishStringTable();
    // The callback only counts and ignores the button id, so a test can tell no close, one close
    // and a repeated close apart.
    POPUP_TermsAndConditions::OpenPopup(type, [this](int, const ValueArray&) { ++closed; });
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    popup = dynamic_cast<POPUP_TermsAndConditions*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
  }
  // A tap that may close the popup: the close locks input before the harness sees the click.
  void TapAt(const std::string& path) {
    // The path is first resolved to a screen point and the tap goes to that point. The 30 frames
    // afterwards let a close run to its end before the test looks at the counter or the current
    // popup.
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h.ScreenPointOf(path, point, &why)) << why;
    h.TapAt(point);
    h.Frames(30);
  }
  // The side is the node name "Left" or "Right", so "Left" taps Frame/Left/Check. A tap toggles
  // the box: calling this twice for one side leaves it unticked.
  void Tick(const char* side) {
    TapAt(std::string("**/POPUP_TermsAndConditions/Frame/") + side + "/Check");
  }
  // The terms table's first document is "Left_Korean", in that text size (0: the label's own).
  static void LeftKoreanTerms(int textSize = 0) {
    // Replaces the terms lookup: order 1 gives the row and any other order gives none, which
    // leaves the right side without a document. The language argument is ignored, so the row is
    // found in any language.
    StartupPorts::Data().findTerms =
        [textSize](int order, const std::string&) -> std::optional<StartupPorts::TermsRow> {
      if (order != 1) return std::nullopt;
      StartupPorts::TermsRow row;
      row.order = 1;
      row.localize = "Korean";
      row.fileName = "Left_Korean";
      row.textSize = textSize;
      return row;
    };
  }

  // The scene is built from the harness, so the harness must stay declared before it; members are
  // constructed in this order and destroyed in reverse.
  engine::testing::Harness h;
  StartScene s{h};
  POPUP_TermsAndConditions* popup = nullptr;
  int closed = 0;
};

// Both account flags are planted before opening so that their removal can be seen. The ticks run
// left on, left off, right on, which leaves one box ticked and must change nothing; the last left
// tick makes it two, clears both flags and closes.
TEST_F(TermsPopupTest, AtAccountCreationTheSecondTickRecordsTheAgreementAndCloses) {
  s.account->flags.insert(eLOGIN_HAS_FLAG::NeedAgree);
  s.account->postFlags.insert(eLOGINPOST_HAS_FLAG::NeedAgreeForce);
  Open(Type::ACCOUNT_CREATE);
  EXPECT_TRUE(popup->m_bottomAccount->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_bottomAgreeDenied->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_bottomSetting->gameObject().activeSelf());
  // Ticking one box and unticking it again, then the other: not both at once.
  Tick("Left");
  EXPECT_TRUE(popup->m_LeftCheck->gameObject().activeSelf());
  Tick("Left");
  Tick("Right");
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(s.account->flags.contains(eLOGIN_HAS_FLAG::NeedAgree));
  Tick("Left");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(s.account->flags.contains(eLOGIN_HAS_FLAG::NeedAgree));
  EXPECT_FALSE(s.account->postFlags.contains(eLOGINPOST_HAS_FLAG::NeedAgreeForce));
  EXPECT_EQ(s.shell.objects.popups->CurrentPopup(), nullptr);
}

// Right on, right off, left on makes three taps but only one ticked box, so nothing may be sent
// yet. The fourth tap completes the pair and sends the one agreement.
TEST_F(TermsPopupTest, TheAgreementReachesTheGameServerOnceWhateverTheTicksBefore) {
  Open(Type::ACCOUNT_CREATE);
  start_testing::GameServer game(h, "");
  Tick("Right");
  Tick("Right");
  Tick("Left");
  // These frames give a message sent too early time to arrive; without them the empty check could
  // pass before it got here.
  h.Frames(10);
  EXPECT_TRUE(game.Received("C2G_AccountAgree").empty());
  Tick("Right");
  EXPECT_TRUE(
      game.Until([&] { return game.Received("C2G_AccountAgree").size() == 1; }, "the agreement"));
  EXPECT_EQ(closed, 1);
  // The closed popup sends nothing more.
  h.Frames(30);
  EXPECT_EQ(game.Received("C2G_AccountAgree").size(), 1u);
}

// The same two ticks as at account creation close the popup here too, but the planted flag must
// survive, which shows that this type does not record the agreement.
TEST_F(TermsPopupTest, OnAFirstInstallBothTicksCloseWithoutTouchingTheAccount) {
  s.account->flags.insert(eLOGIN_HAS_FLAG::NeedAgree);
  Open(Type::Installed);
  Tick("Left");
  Tick("Right");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(s.account->flags.contains(eLOGIN_HAS_FLAG::NeedAgree));
}

// Two ticked boxes would close the other tick-driven types; here the count must stay 0 until the
// bottom button is tapped.
TEST_F(TermsPopupTest, FromTheSettingsTheTicksOnlyShowAndTheButtonCloses) {
  Open(Type::SETTING);
  Tick("Left");
  Tick("Right");
  EXPECT_EQ(closed, 0);
  TapAt("**/POPUP_TermsAndConditions/Frame/BottomSetting/Btn_Agree");
  EXPECT_EQ(closed, 1);
}

// A first install whose agreement was refused offers quit or agree, each button with its words.
TEST_F(TermsPopupTest, WithTheAgreementRefusedAtInstallOkGoesOn) {
  // The English table is needed because the test compares the words on the buttons, not their
  // keys.
  Open(Type::InstalledAgreeDenied, true);
  const std::string row = "**/POPUP_TermsAndConditions/Frame/BottomAgreeDenied/";
  auto* deny = h.Find<UILabel>(row + "Btn_Deny/Label");
  auto* agree = h.Find<UILabel>(row + "Btn_Agree/Label");
  ASSERT_TRUE(deny != nullptr && agree != nullptr);
  EXPECT_EQ(deny->text(), "Quit");
  EXPECT_EQ(agree->text(), "OK");
  EXPECT_FALSE(h.Find<UIWidget>("**/POPUP_TermsAndConditions/Frame/BottomAccount")
                   ->gameObject()
                   .activeSelf());
  TapAt(row + "Btn_Agree");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

// Quit does not go through the popup's callback: the application is asked to end and the counter
// stays 0, so the caller is never told to go on.
TEST_F(TermsPopupTest, WithTheAgreementRefusedAtInstallQuitEndsTheGame) {
  Open(Type::InstalledAgreeDenied);
  TapAt("**/POPUP_TermsAndConditions/Frame/BottomAgreeDenied/Btn_Deny");
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(closed, 0);
}

// The file mixes line endings on purpose of the check: "\r\n" becomes "\n" and the newline at the
// end is dropped. The row's text size 18 replaces the label's own, and the right side, which has
// no row, shows an empty text.
TEST_F(TermsPopupTest, TheDocumentsOfBothSidesComeFromTheTermsTable) {
  TempFolder::WriteText(URLData::GetDataFilePath("config/Left_Korean.bytes"),
                        "first line\r\nsecond line\n");
  LeftKoreanTerms(18);
  Open(Type::SETTING);
  EXPECT_EQ(popup->m_LeftOSTextList->text(), "first line\nsecond line");
  EXPECT_EQ(popup->m_LeftOSTextList->fontSize(), 18);
  EXPECT_EQ(popup->m_RightOSTextList->text(), "");
}

// The text has 80 lines, so a height above 300 needs less than 4 units a line; a label cut down to
// fewer lines would fall short. The empty right side is the counter-check that scrolling depends
// on the content.
TEST_F(TermsPopupTest, ALongDocumentScrollsInsideItsViewWhenItsSideIsDragged) {
  std::string text;
  for (int k = 1; k <= 80; ++k) text += "article " + std::to_string(k) + "\n";
  TempFolder::WriteText(URLData::GetDataFilePath("config/Left_Korean.bytes"), text);
  LeftKoreanTerms();
  Open(Type::SETTING);
  UILabel& left = *popup->m_LeftOSTextList;
  ASSERT_NE(popup->m_LeftOSScroll.get(), nullptr);
  EXPECT_GT(left.height(), 300) << "the text keeps all its lines";
  EXPECT_TRUE(popup->m_LeftOSScroll->shouldMoveVertically());
  EXPECT_FALSE(popup->m_RightOSScroll->shouldMoveVertically())
      << "an empty side has nothing to scroll";

  // The content is the scroll view's own object: a drag upwards moves it up, in the popup's pixels.
  const engine::Transform& content = popup->m_LeftOSScroll->transform();
  // The start position is kept because only the movement counts. The drag is 200 long and more
  // than 100 of movement passes, so the exact scale between screen and popup does not matter.
  const float before = content.localPosition().y;
  h.Drag("**/POPUP_TermsAndConditions/Frame/Left/DragArea", {0, 200});
  h.Frames(60);
  EXPECT_GT(content.localPosition().y, before + 100.0f) << "the drag did not move the text";
}

// Only the name is filled in, so the empty ID number alone must stop the request. No English table
// is loaded, which is why the toast and the box are compared with string keys. Both the cancel
// button and a direct Close lead to the same question, and the callback must not run in either
// case.
TEST(RealNameCertPopupTest, EmptyInputIsRefusedAndEveryCloseBeforeCertificationAsksToQuit) {
  engine::testing::Harness h;
  StartScene s(h);
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(s.shell.InitGame());
  int closed = 0;
  POPUP_RealNameCert::OpenPopup([&](int, const ValueArray&) { ++closed; });
  ASSERT_TRUE(s.shell.RunUntilPopup());
  h.Frames(30);
  auto* popup = dynamic_cast<POPUP_RealNameCert*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr);
  popup->m_NameInput->set_value("Hong Gildong");
  h.Tap("**/POPUP_RealNameCert/Frame/Btn_Apply");
  EXPECT_EQ(toast->text(), "POPUP_RealNameCert_ErrorInputEmpty");
  h.Tap("**/POPUP_RealNameCert/Frame/Btn_Cancel");
  h.Frames(30);
  EXPECT_EQ(s.shell.MessageText(), "POPUP_RealNameCert_RationalConfirm");
  // "Yes" keeps the real-name popup; the game goes on only after a certification.
  s.shell.Answer(2, 1);
  EXPECT_EQ(s.shell.objects.popups->CurrentPopup(), popup);
  popup->Close();
  h.Frames(30);
  EXPECT_EQ(s.shell.MessageText(), "POPUP_RealNameCert_RationalConfirm");
  s.shell.Answer(2, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(popup->CertSuccess());
}

// The game server decides the certification: its yes is toasted in its words and closes the popup
// (the title goes on); its no is shown in a box and the popup stays for another try.
TEST(RealNameCertPopupTest, TheServersYesClosesThePopupAndItsNoKeepsItOpenInItsWords) {
  struct Case {
    bool success;
    const char* message;
  };
  // Each case builds its own harness, scene and server, so nothing of the accepted certification
  // reaches the refused one.
  for (const Case& c : {Case{true, "Your identity has been verified."},
                        Case{false, "The ID number does not match the name."}}) {
    SCOPED_TRACE(c.message);
    engine::testing::Harness h;
    StartScene s(h);
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    LoadEnglishStringTable();
    // The server is scripted to answer the request with the case's result and message. The message
    // is pasted into the JSON as it stands, so a case text must not contain a quote or a
    // backslash.
    start_testing::GameServer game(
        h,
        std::string(R"("C2G_RealNameCertCheck": {"answer": [{"message": "G2C_RealNameCertCheckAck",
             "fields": {"cert_success": )") +
            (c.success ? "true" : "false") + R"(, "error_message": ")" + c.message + R"("}}]})");
    int closed = 0;
    POPUP_RealNameCert::OpenPopup([&](int, const ValueArray&) { ++closed; });
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    auto* popup = dynamic_cast<POPUP_RealNameCert*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    auto* apply = h.Find<UILabel>("**/POPUP_RealNameCert/Frame/Btn_Apply/Label");
    auto* cancel = h.Find<UILabel>("**/POPUP_RealNameCert/Frame/Btn_Cancel/Label");
    ASSERT_TRUE(apply != nullptr && cancel != nullptr);
    EXPECT_EQ(apply->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    popup->m_NameInput->set_value("Hong Gildong");
    popup->m_IDInput->set_value("110101199003077777");
    // The send locks input before the harness sees the click: tapped by its screen point.
    engine::Vector2 point;
    ASSERT_TRUE(h.ScreenPointOf("**/POPUP_RealNameCert/Frame/Btn_Apply", point));
    h.TapAt(point);
    ASSERT_TRUE(game.Until([&] { return game.Received("C2G_RealNameCertCheck").size() == 1; },
                           "the request"));
    const Json sent = game.Received("C2G_RealNameCertCheck")[0];
    EXPECT_EQ(sent["field_name"], "Hong Gildong");
    EXPECT_EQ(sent["field_id"], "110101199003077777");
    // After a yes the test waits for the callback and then reads only the toast, not the popup.
    // After a no it answers the box first, since the box is the current popup until then, and
    // expects the same popup object beneath it.
    if (c.success) {
      ASSERT_TRUE(game.Until([&] { return closed == 1; }, "the close"));
      auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
      ASSERT_NE(toast, nullptr);
      EXPECT_EQ(toast->text(), c.message);  // the popup is gone with its close
    } else {
      ASSERT_TRUE(game.Until([&] { return s.shell.MessageText() == c.message; }, "the box"));
      h.Frames(30);
      s.shell.Answer(1, 0);
      EXPECT_EQ(s.shell.objects.popups->CurrentPopup(), popup);
      EXPECT_EQ(closed, 0);
      EXPECT_FALSE(popup->CertSuccess());
    }
  }
}

}  // namespace
