/*
 * Drives the popup through the real template with simulated taps, typing and keys, and checks both
 * what the submit callback received and what the popup answered. The fixture opens a record, notes
 * each submission as one joined string and keeps the last answer, so a test can tell a refused
 * submit from a closed popup. The cases cover text cleaning, refusal, number stepping with the
 * pad, a language switch, show-only mode and the pictures.
 */
#include "ui/POPUP_InputText.h"

#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/physics/Collider.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIRoot.h"
#include "kvl/testing/StringTable.h"
#include "ui/ScreenScene_test.h"
#include "ui/UITemplates.h"
#include "ui/WidgetScene_test.h"

namespace {

// Every control path hangs below this node, so the names must match those given in the template.
const std::string kInput = "UIRoot/PopupRoot/POPUP_InputText/Frame/";

class POPUP_InputTextTest : public ::testing::Test {
 protected:
  // Templates are registered before any popup opens, and the back key is routed because the
  // refusal test closes its popup with Escape.
  void SetUp() override {
    RegisterUITemplates();
    s_.RouteBackKeyToPopups();
  }
  void Open(std::unique_ptr<PopupInputTextProperty> record) {
    // Replaces any callback the record already has. The answer stays empty until the popup closes,
    // which is what Answered waits for.
    record->m_Callback = [this](int id, const ValueArray& parameters) {
      answer = id;
      answerText = parameters.empty() ? "" : *parameters[0].As<std::string>();
    };
    POPUP_InputText::OpenPopup(std::move(record));
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(h_.RunUntil([&] { return s_.PopupShown(); }, 60, "the popup is open"));
    h_.Frames(1);
  }
  // A text record whose submit callback notes what it got and answers `accept`.
  std::unique_ptr<PopupInputTextProperty> TextRecord(bool accept) {
    auto record = std::make_unique<PopupInputTextProperty>();
    record->m_PopupType = POPUP_InputText::ePopupTypeFlag::InputField;
    record->m_Text = "Guest";
    record->m_SubmitCallback = [this, accept](const std::string& text,
                                              const std::string& defaultText, int number, bool yes,
                                              bool checked) {
      // The parts are text, default text, number, yes/no and check mark, as in
      // "Nick|Guest|0|no|unchecked".
      submitted.push_back(text + "|" + defaultText + "|" + std::to_string(number) + "|" +
                          (yes ? "yes" : "no") + "|" + (checked ? "checked" : "unchecked"));
      return accept;
    };
    return record;
  }
  void Type(const std::string& text) {
    // The tap comes first so that the field has the input focus when the text arrives.
    h_.Tap(kInput + "Table/1.TextField");
    engine::Input::TypeText(text);
    h_.Frames(1);
  }
  POPUP_InputText* Popup() { return h_.Find<POPUP_InputText>("UIRoot/PopupRoot/POPUP_InputText"); }
  bool Answered() {
    return h_.RunUntil([&] { return answer.has_value(); }, 60, "answered");
  }

  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  std::optional<int> answer;
  std::string answerText;
  std::vector<std::string> submitted;
};

TEST_F(POPUP_InputTextTest, TheTypedTextLessItsMarkersIsSubmittedOrTheDefaultWhenNothingIsLeft) {
  struct Case {
    const char* typed;
    const char* submitted;
  };
  // In the last case the markers go first, leaving Ni"ck, and the escape cleaning then drops the
  // quote. The third case is empty once its markers are gone and so gives the default.
  const Case cases[] = {
      {"Nick", "Nick"}, {"", "Guest"}, {"[pre][/pre]", "Guest"}, {"[pre]Ni\"ck[/pre]", "Nick"}};
  for (const Case& c : cases) {
    // Without the reset, Answered would return at once with the previous round's answer.
    answer.reset();
    Open(TextRecord(true));
    if (*c.typed != '\0') Type(c.typed);
    screens_testing::TapClosing(h_, kInput + "Btn_OK");
    ASSERT_TRUE(Answered()) << c.typed;
    EXPECT_EQ(*answer, 1) << c.typed;
    EXPECT_EQ(answerText, c.submitted) << c.typed;
    // Gives the closed popup time to go before the next round opens another under the same name.
    h_.Frames(20);
  }
  // The record has no number, yes/no or check row, so those values arrive as 0, no and unchecked.
  EXPECT_EQ(submitted.front(), "Nick|Guest|0|no|unchecked");
  // An accepted submit closes without the close sound.
  EXPECT_EQ(std::count(s_.sounds.begin(), s_.sounds.end(), "UI_Button_C"), 0);
}

TEST_F(POPUP_InputTextTest, ARefusedSubmitKeepsThePopupOpenAndItsCallbackUncalled) {
  Open(TextRecord(false));
  Type("Taken");
  h_.Tap(kInput + "Btn_OK");
  h_.Frames(5);
  EXPECT_NE(Popup(), nullptr);
  // The submit callback did run, but the popup's own callback must wait for a real close.
  EXPECT_FALSE(answer.has_value());
  // Closing by the back key answers -1, even after an earlier attempt to submit.
  h_.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(*answer, -1);
}

TEST_F(POPUP_InputTextTest, TheNumberFieldStepsWithinItsLimitsAndTakesThePadsAnswer) {
  auto record = TextRecord(true);
  // This replaces the InputField flag from TextRecord, so the text row is hidden and the submitted
  // text is the default.
  record->m_PopupType =
      POPUP_InputText::ePopupTypeFlag::NumField | POPUP_InputText::ePopupTypeFlag::CheckField;
  record->m_Radio_num = {1, 10};
  record->m_RadioBtnString = "+{0}";
  record->m_Min = 1;
  record->m_Max = 25;
  record->m_DefaultNum = 5;
  Open(std::move(record));
  const std::string field = kInput + "Table/2.NumField/";
  UILabel* number = h_.Find<UILabel>(field + "Btn_Number/Label");
  EXPECT_EQ(number->text(), "5");
  EXPECT_EQ(h_.Find<UILabel>(field + "Steps/Radio1/Label")->text(), "+10");
  // Two steps were given for three buttons, so the third is switched off.
  EXPECT_FALSE(h_.Find(field + "Steps/Radio2")->activeSelf());
  EXPECT_FALSE(h_.Find(kInput + "Table/1.TextField")->activeSelf());
  h_.Tap(field + "Btn_Add");
  // Nothing was tapped to choose a step, so this also shows that the first one, 1, is selected
  // from the start.
  EXPECT_EQ(number->text(), "6");
  h_.Tap(field + "Steps/Radio1");
  h_.Tap(field + "Btn_Add");
  h_.Tap(field + "Btn_Add");
  // With step 10 the number goes from 6 to 16, and the next 26 is cut to the limit of 25.
  EXPECT_EQ(number->text(), "25");
  h_.Tap(field + "Btn_Sub");
  h_.Tap(field + "Btn_Sub");
  h_.Tap(field + "Btn_Sub");
  // From 25 it goes to 15, then 5, and the next -5 is raised to the limit of 1.
  EXPECT_EQ(number->text(), "1");

  h_.Tap(field + "Btn_Number");
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        // A popup is already shown at this point, so the name has to be tested as well to know
        // that the pad is the current one.
        return s_.PopupShown() && s_.popups->CurrentPopup()->PopupName() == "POPUP_NumberInput";
      },
      60, "the pad opened above"));
  h_.Frames(1);
  // The keys 2 and 0 enter 20, within the limits of 1 and 25, which replaces the 1 shown before.
  h_.Tap("UIRoot/PopupRoot/POPUP_NumberInput/Frame/Pad/Key2");
  h_.Tap("UIRoot/PopupRoot/POPUP_NumberInput/Frame/Pad/Key0");
  screens_testing::TapClosing(h_, "UIRoot/PopupRoot/POPUP_NumberInput/Frame/Btn_Enter");
  ASSERT_TRUE(h_.RunUntil([&] { return number->text() == "20"; }, 30, "the pad's answer shown"));

  h_.Tap(kInput + "Table/4.CheckField/Btn_Check");
  screens_testing::TapClosing(h_, kInput + "Btn_OK");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(submitted, (std::vector<std::string>{"Guest|Guest|20|no|checked"}));
}

// The field titles keep their keys: a language switch while the popup is open shows them anew.
TEST_F(POPUP_InputTextTest, TheFieldTitlesShowAgainInTheNewLanguage) {
  // The record carries keys and not texts, so both titles can be looked up again later.
  LoadStringTable({{"POPUP_Count", "How many"}, {"POPUP_Remember", "Remember"}});
  auto record = TextRecord(true);
  record->m_PopupType =
      POPUP_InputText::ePopupTypeFlag::NumField | POPUP_InputText::ePopupTypeFlag::CheckField;
  record->m_Radio_num = {1};
  record->m_NumFieldString = "POPUP_Count";
  record->m_CheckFieldString = "POPUP_Remember";
  Open(std::move(record));
  UILabel* count = h_.Find<UILabel>(kInput + "Table/2.NumField/Title");
  UILabel* remember = h_.Find<UILabel>(kInput + "Table/4.CheckField/Title");
  ASSERT_NE(count, nullptr);
  ASSERT_NE(remember, nullptr);
  EXPECT_EQ(count->text(), "How many");
  EXPECT_EQ(remember->text(), "Remember");
  // The same keys get new texts, but the labels change only once the broadcast reaches them. The
  // label pointers taken earlier are reused, which shows that the open popup is updated and not
  // rebuilt.
  AddToStringTable({{"POPUP_Count", "Wie viele"}, {"POPUP_Remember", "Merken"}});
  UIRoot::Broadcast("OnLocalizeUpdate");
  EXPECT_EQ(count->text(), "Wie viele");
  EXPECT_EQ(remember->text(), "Merken");
  // Drops the string table so that its texts do not carry over into other tests.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(POPUP_InputTextTest, ShowOnlyIgnoresEveryControl) {
  auto record = TextRecord(true);
  record->m_PopupType = POPUP_InputText::ePopupTypeFlag::InputField |
                        POPUP_InputText::ePopupTypeFlag::CheckField |
                        POPUP_InputText::ePopupTypeFlag::BoolField;
  record->m_DisableInteraction = true;
  record->m_DefaultBool = true;
  record->m_BoolField_RaidoBtnString = {"POPUP_YES", "POPUP_NO"};
  Open(std::move(record));
  EXPECT_FALSE(h_.Find<engine::Collider>(kInput + "Table/1.TextField")->enabled());
  POPUP_InputText* popup = Popup();
  // Called directly, without a tap, so that the handler's own guard is what gets tested.
  popup->OnCheckedClicked();
  EXPECT_FALSE(popup->Checked());
  h_.Tap(kInput + "Table/3.BoolField/Choice/Radio1");
  // The default of yes is key 0, and the tap on the other button must not move it.
  EXPECT_EQ(popup->m_BoolField_RadioBtnMgr->GetCurrentKey(), 0);
  screens_testing::TapClosing(h_, kInput + "Btn_OK");
  ASSERT_TRUE(Answered());
  // OK still works in show-only mode and hands over the defaults, with yes taken from
  // m_DefaultBool.
  EXPECT_EQ(submitted, (std::vector<std::string>{"Guest|Guest|0|yes|unchecked"}));
}

// With every field shown, each sprite the player sees names its picture: the frame, the text
// field, the number and step buttons, the yes/no buttons with the one that is on, the check box
// with its mark, the help and OK buttons.
TEST_F(POPUP_InputTextTest, EveryFieldDrawsItsPictures) {
  using F = POPUP_InputText::ePopupTypeFlag;
  auto record = TextRecord(true);
  record->m_PopupType =
      static_cast<F>(static_cast<int>(F::InputField) | static_cast<int>(F::NumField) |
                     static_cast<int>(F::BoolField) | static_cast<int>(F::CheckField));
  // Three steps keep all three step buttons on, so none escapes the picture check by being hidden.
  record->m_Radio_num = {1, 10, 100};
  record->m_RadioBtnString = "+{0}";
  record->m_Max = 500;
  record->m_BoolField_RaidoBtnString = {"Yes", "No"};
  // Starts with the mark at full alpha, so its sprite counts among those shown.
  record->m_DefaultChecked = true;
  record->m_CheckHelpTooltip = "Help_Arena";
  Open(std::move(record));
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(Popup()->gameObject()),
            std::vector<std::string>{});
}

}  // namespace
