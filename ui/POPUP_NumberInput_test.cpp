/*
 * Drives the number pad through its real template: each case opens it with a value, a minimum and
 * a maximum, taps keys and buttons by path, and compares the label with what the callbacks
 * received. The fixture's Open wires both callbacks to fields, so changes collects the values
 * reported while the pad is open, and answer and reported hold what the close gave back. The last
 * case builds its own harness, because it sets its own screen width.
 */
#include "ui/POPUP_NumberInput.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/Harness.h"
#include "engine/ui/UISprite.h"
#include "ui/ScreenScene_test.h"
#include "ui/UITemplates.h"
#include "ui/WidgetScene_test.h"

namespace {

// Both the digit keys under Pad and the buttons lie below this frame path, so Press takes the rest
// of the path, such as Pad/Key1 or Btn_Max.
const std::string kPad = "UIRoot/PopupRoot/POPUP_NumberInput/Frame/";

class POPUP_NumberInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUITemplates();
    s_.RouteBackKeyToPopups();
  }
  void Open(int value, int min, int max) {
    POPUP_NumberInput::OpenPopup(
        value, min, max, [this](int v) { changes.push_back(v); },
        [this](int id, const ValueArray& parameters) {
          answer = id;
          // -99 stands for an answer that came without parameters, so a missing value can't pass
          // for one of the expected numbers.
          reported = parameters.empty() ? -99 : *parameters[0].As<int>();
        });
    ASSERT_TRUE(h_.RunUntil([&] { return s_.PopupShown(); }, 60, "the pad is open"));
    h_.Frames(1);
  }
  std::string Shown() { return h_.Find<UILabel>(kPad + "Number")->text(); }
  void Press(const std::string& key) { h_.Tap(kPad + key); }
  bool Answered() {
    return h_.RunUntil([&] { return answer.has_value(); }, 60, "the pad answered");
  }

  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  std::vector<int> changes;
  std::optional<int> answer;
  int reported = 0;
};

TEST_F(POPUP_NumberInputTest, KeysEnterDigitsUpToTheMaximumAndEnterReportsTheValue) {
  Open(40, 0, 500);
  EXPECT_EQ(Shown(), "40 / 500");
  std::vector<std::string> shown;
  for (const char* key : {"Pad/Key1", "Pad/Key2", "Pad/Key3", "Pad/Key4"}) {
    Press(key);
    shown.push_back(Shown());
  }
  // Key 1 replaces the opening 40, then each key multiplies by ten and adds itself; 1234 would
  // pass 500, so the fourth key gives 500.
  EXPECT_EQ(shown, (std::vector<std::string>{"1 / 500", "12 / 500", "123 / 500", "500 / 500"}));
  EXPECT_EQ(changes, (std::vector<int>{1, 12, 123, 500}));
  screens_testing::TapClosing(h_, kPad + "Btn_Enter");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(*answer, 1);
  EXPECT_EQ(reported, 500);
}

TEST_F(POPUP_NumberInputTest, BelowTheMinimumTheValueShowsButTheCallbacksGetTheMinimum) {
  Open(20, 10, 100);
  Press("Pad/Key5");
  EXPECT_EQ(Shown(), "5 / 100");
  // The label follows the typed 5, but the callback gets 10, because a half-typed number may still
  // be under the minimum.
  EXPECT_EQ(changes, (std::vector<int>{10}));
  screens_testing::TapClosing(h_, kPad + "Btn_Enter");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(reported, 10);
}

TEST_F(POPUP_NumberInputTest, AKeyWithTwoZerosAppendsBoth) {
  Open(0, 0, 100000);
  Press("Pad/Key7");
  Press("Pad/Key00");
  EXPECT_EQ(Shown(), "700 / 100,000");
}

TEST_F(POPUP_NumberInputTest, DigitsNeverWrapPastTheLargestInt) {
  const int max = std::numeric_limits<int>::max();
  Open(0, 0, max);
  // Nine nines give 999,999,999; the tenth would give 9,999,999,999 and is held at 2,147,483,647.
  // The last two keys change nothing, so twelve taps report ten changes.
  for (int i = 0; i < 12; ++i) Press("Pad/Key9");
  EXPECT_EQ(Shown(), "2,147,483,647 / 2,147,483,647");
  EXPECT_EQ(changes.back(), max);
  EXPECT_EQ(changes.size(), 10u);  // at the largest int further keys take no digits
}

TEST_F(POPUP_NumberInputTest, MaxAndMinSetTheValueWholeSoTheNextKeyStartsAgain) {
  Open(3, 2, 90);
  Press("Btn_Max");
  EXPECT_EQ(Shown(), "90 / 90");
  Press("Pad/Key4");
  EXPECT_EQ(Shown(), "4 / 90");
  Press("Pad/Key4");
  EXPECT_EQ(Shown(), "44 / 90");
  Press("Btn_Min");
  // Btn_Min left 2 as a whole value, so 8 replaces it; appended it would read 28.
  Press("Pad/Key8");
  EXPECT_EQ(Shown(), "8 / 90");
  EXPECT_EQ(changes, (std::vector<int>{90, 4, 44, 2, 8}));
}

TEST_F(POPUP_NumberInputTest, AnyOtherCloseAnswersMinusOneWithTheOpeningValue) {
  struct Case {
    const char* what;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"back key", [&] { h_.Key(engine::KeyCode::Escape); }},
      {"outside tap",
       [&] {
         h_.TapAt({40, 40});
       }},
      {"close button", [&] { screens_testing::TapClosing(h_, kPad + "Btn_Close"); }},
  };
  for (const Case& c : cases) {
    // The answer of the round before must go, or Answered would return at once without waiting for
    // this close.
    answer.reset();
    Open(33, 0, 99);
    // Typing 5 moves the value away from 33, so the 33 reported below is the opening value and not
    // the current one.
    Press("Pad/Key5");
    c.close();
    ASSERT_TRUE(Answered()) << c.what;
    EXPECT_EQ(*answer, -1) << c.what;
    EXPECT_EQ(reported, 33) << c.what;
    h_.Frames(20);
  }
}

// Every key and button of the pad names its picture; Min, Max and Enter carry their captions.
TEST_F(POPUP_NumberInputTest, EveryKeyDrawsItsPicture) {
  Open(3, 0, 99);
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(
                h_.Find<POPUP_NumberInput>("UIRoot/PopupRoot/POPUP_NumberInput")->gameObject()),
            std::vector<std::string>{});
  for (const char* button : {"Btn_Min", "Btn_Max", "Btn_Enter"})
    EXPECT_NE(h_.Find<UILabel>(kPad + button + "/Text"), nullptr) << button;
}

// A popup's dimming block, as every popup template makes it, is a dark shade over the whole
// screen: on a screen wider than the layout a touch beside the frame still lands on it (and so
// closes the pad) instead of reaching the page below.
TEST(PopupBlockTest, TheDimmingBlockShadesAWideScreen) {
  engine::testing::HarnessOptions wide;
  wide.screenWidth = 2160;
  engine::testing::Harness h(wide);
  screens_testing::ScreenScene s;
  RegisterUITemplates();
  std::optional<int> answer;
  POPUP_NumberInput::OpenPopup(
      5, 0, 9, [](int) {}, [&](int id, const ValueArray&) { answer = id; });
  ASSERT_TRUE(h.RunUntil([&] { return s.PopupShown(); }, 60, "the pad is open"));
  h.Frames(1);
  const UISprite* block = h.Find<UISprite>("UIRoot/PopupRoot/POPUP_NumberInput/Block");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->spriteName(), "img_popup_block");
  EXPECT_EQ(block->color().r, 0.0f) << "a dark shade";
  EXPECT_NEAR(block->alpha(), 0.4f, 1e-4f) << "the pad's block alpha";
  EXPECT_GE(block->width(), 2160);
  EXPECT_EQ(h.Find<UISprite>("UIRoot/PopupRoot/POPUP_NumberInput/Frame")->spriteName(),
            "img_popup_bg");
  h.TapAt({40, 480});
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 60, "the pad answered"));
  EXPECT_EQ(*answer, -1);
}

}  // namespace
