/*
 * Pins how a label turns text into processed lines, a printed size, a scale and final dimensions,
 * when it reports text changes, and how it maps a point to a link. The tests make their labels
 * through one fixture helper, which fixes size, font size and overflow before any text is set. The
 * expected numbers are worked out by hand from the metric font's widths, so a change to that font
 * or to the wrapping rules shows up here as plain arithmetic.
 */
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Overflow = UILabel::Overflow;

namespace {

// Labels lay out on the metric font: at size 20 a Latin character is 10 wide, a wide one 20, and
// a line 20 tall.
class UILabelTest : public ::testing::Test {
 protected:
  // Leaves the line break mode, pivot and line limit at the label's defaults; a test that depends
  // on another value sets it itself, before the text.
  UILabel& Label(int width, int height, Overflow overflow, int fontSize = 20) {
    UILabel& l = GameObject::Create("Label").AddComponent<UILabel>();
    l.SetDimensions(width, height);
    l.set_fontSize(fontSize);
    l.set_overflowMethod(overflow);
    return l;
  }
  // gtest builds a new fixture for each test, so the harness is up before the first GameObject is
  // created and goes down after the test body.
  engine::testing::Harness h;
};

TEST_F(UILabelTest, TextSetterCallsBackOnlyForDifferingValues) {
  UILabel& l = Label(100, 20, Overflow::ClampContent);
  std::vector<std::string> calls;
  l.SetTextChangedCallback([&](UILabel& label) { calls.push_back(label.text()); });
  l.set_text("");            // equal to the empty text: ignored
  l.set_text(std::nullopt);  // missing differs from empty: called, text stays empty
  l.set_text("abc");
  l.set_text("abc");
  l.set_text("");
  // Five assignments give three calls: the missing text reports "", then "abc", then "" again. The
  // first "" and the repeated "abc" add nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"", "abc", ""}));
  EXPECT_EQ(l.text(), "");
}

// A one-shot hook removes itself while it runs: what it captured is still there to use.
TEST_F(UILabelTest, AHookThatRemovesItselfRunsOnceAndKeepsItsCapturesForTheCall) {
  UILabel& l = Label(100, 20, Overflow::ClampContent);
  auto seen = std::make_shared<std::vector<std::string>>();
  // Setting the callback to null replaces the stored callable while its body is still running. The
  // push_back after it reads `seen` out of that same callable, so the label has to keep the
  // callable alive until the call returns.
  l.SetTextChangedCallback([&l, seen](UILabel& label) {
    l.SetTextChangedCallback(nullptr);
    seen->push_back(label.text());  // the capture outlives the removal
  });
  l.set_text("first");
  l.set_text("second");
  EXPECT_EQ(*seen, (std::vector<std::string>{"first"}));
}

TEST_F(UILabelTest, OverflowModesWrapShrinkClampAndResize) {
  struct Case {
    const char* what;
    Overflow overflow;
    int width, height;
    UILabel::LineBreakMode mode;
    const char* text;
    const char* processed;
    Vector2 printed;
    float scale;
    int finalWidth, finalHeight;
  };
  using LB = UILabel::LineBreakMode;
  // The text "aaaa bbbb cccc" has 14 characters, 140 wide at scale 1. Wrapped at 100 it breaks
  // after nine characters, giving 90 wide and two lines of 20. Shrunk to one line it needs 100 /
  // 140, about 0.71; the expected 0.7 is size 14, where 14 characters of 7 make 98. Forced
  // wrapping fills the line with ten characters, 100 wide, and splits the word. Two wide
  // characters take 40 of 50, and a third would need 60.
  const Case cases[] = {
      {"grows in height",
       Overflow::ResizeHeight,
       100,
       20,
       LB::WordWrap,
       "aaaa bbbb cccc",
       "aaaa bbbb\ncccc",
       {90, 40},
       1,
       100,
       40},
      {"shrinks to one line",
       Overflow::ShrinkContent,
       100,
       20,
       LB::WordWrap,
       "aaaa bbbb cccc",
       "aaaa bbbb cccc",
       {98, 14},
       0.7f,
       100,
       20},
      {"clamps to the lines that fit",
       Overflow::ClampContent,
       100,
       20,
       LB::WordWrap,
       "aaaa bbbb cccc",
       "aaaa bbbb",
       {90, 20},
       1,
       100,
       20},
      {"resizes freely",
       Overflow::ResizeFreely,
       100,
       20,
       LB::WordWrap,
       "aaaa bbbb cccc",
       "aaaa bbbb cccc",
       {140, 20},
       1,
       140,
       20},
      {"keeps long words whole",
       Overflow::ResizeHeight,
       100,
       20,
       LB::WordWrap,
       "aaaaaa bbbbbb",
       "aaaaaa\nbbbbbb",
       {60, 40},
       1,
       100,
       40},
      {"breaks anywhere when forced",
       Overflow::ResizeHeight,
       100,
       20,
       LB::WordWrapForced,
       "aaaaaa bbbbbb",
       "aaaaaa bbb\nbbb",
       {100, 40},
       1,
       100,
       40},
      {"breaks a word longer than the line",
       Overflow::ResizeHeight,
       50,
       20,
       LB::WordWrap,
       "abcdefgh",
       "abcde\nfgh",
       {50, 40},
       1,
       50,
       40},
      {"breaks between wide characters",
       Overflow::ResizeHeight,
       50,
       20,
       LB::WordWrap,
       "日本語テキ",
       "日本\n語テ\nキ",
       {40, 60},
       1,
       50,
       60},
      {"does not wrap without a break mode",
       Overflow::ClampContent,
       50,
       40,
       LB::None,
       "abcdefgh",
       "abcdefgh",
       {80, 20},
       1,
       50,
       40},
      {"keeps explicit line breaks",
       Overflow::ResizeFreely,
       10,
       10,
       LB::WordWrap,
       "ab\nc",
       "ab\nc",
       {20, 40},
       1,
       20,
       40},
      {"markup takes no room",
       Overflow::ResizeFreely,
       10,
       10,
       LB::WordWrap,
       "[ff0000]ab[-]",
       "[ff0000]ab[-]",
       {20, 20},
       1,
       20,
       20},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure message, since the expectations below are shared by the
    // whole table.
    SCOPED_TRACE(c.what);
    UILabel& l = Label(c.width, c.height, c.overflow);
    // Set before the text, so that the processing of the new text already uses this mode.
    l.mLineBreakMode = c.mode;
    l.set_text(c.text);
    EXPECT_EQ(l.processedText(), c.processed);
    EXPECT_EQ(l.printedSize(), c.printed) << l.printedSize().x << "x" << l.printedSize().y;
    EXPECT_FLOAT_EQ(l.scale(), c.scale);
    EXPECT_EQ(l.width(), c.finalWidth);
    EXPECT_EQ(l.height(), c.finalHeight);
  }
}

TEST_F(UILabelTest, MaxLinesLimitTheTextAndShrinkingHonoursThem) {
  // A height of 200 would hold ten lines of 20, so only the line limit can cut the text. "aa bb
  // cc" is 80 wide and another " dd" would make 110, which is why each line ends after three
  // pairs.
  UILabel& clamp = Label(100, 200, Overflow::ClampContent);
  clamp.set_maxLineCount(2);
  clamp.set_text("aa bb cc dd ee ff gg hh ii jj kk ll mm");
  EXPECT_EQ(clamp.processedText(), "aa bb cc\ndd ee ff");

  UILabel& shrink = Label(100, 200, Overflow::ShrinkContent);
  shrink.set_maxLineCount(2);
  shrink.set_text("aa bb cc dd ee ff gg hh ii jj kk ll mm");  // 38 characters
  // One line break means two lines. At full size two lines hold at most 200 of the 380 the text
  // needs, so the scale must drop; its exact value is left open.
  EXPECT_EQ(std::count(shrink.processedText().begin(), shrink.processedText().end(), '\n'), 1);
  EXPECT_LT(shrink.scale(), 1.0f);
}

TEST_F(UILabelTest, SpacingAndTheFontsWidthScaleChangeTheMeasure) {
  UILabel& l = Label(100, 20, Overflow::ResizeFreely);
  l.set_spacingX(2);
  l.set_text("abc");
  // Three characters of 10 and two gaps of 2 make 34; a gap after the last would give 36.
  EXPECT_EQ(l.printedSize(), Vector2(34, 20)) << "spacing between characters, not after the last";

  engine::Font font("font");
  UIFont bitmap("bitmap");
  bitmap.set_dynamicFont(&font);
  font.charWidthScale = 2.0f;
  font.spacingX = 0.0f;
  l.set_spacingX(0);
  l.set_bitmapFont(&bitmap);
  // The width scale of 2 doubles the three characters of 10 to 60.
  EXPECT_EQ(l.printedSize(), Vector2(60, 20)) << "the font's character-width scale";
  l.mUseFontCharWidthScale = false;
  l.mCharWidthScale = 1.5f;
  // The two values above are plain fields, so the text is processed by hand before measuring
  // again: 3 × 10 × 1.5 = 45.
  l.ProcessText();
  EXPECT_EQ(l.printedSize(), Vector2(45, 20));
  font.spacingX = 4.0f;
  l.set_spacingX(1.0f);
  // Two gaps of the font's 4 on top of 45 give 53. The label's own spacing of 1 would give 47, the
  // value expected further down once the font's spacing is switched off.
  EXPECT_EQ(l.printedSize(), Vector2(53, 20)) << "the font's spacing replaces the label's";
  l.mUseFontSpacingX = false;
  l.ProcessText();
  EXPECT_EQ(l.printedSize(), Vector2(47, 20));
}

TEST_F(UILabelTest, UrlAtPositionFindsTheLinkUnderThePoint) {
  UILabel& l = Label(200, 20, Overflow::ResizeFreely);
  // With the pivot at the top left, x runs from 0 to the right and the text lies below y = 0, so y
  // = -10 is the middle of the line.
  l.set_rawPivot(UIPivot::TopLeft);
  l.set_text("[url=first]ab[/url] [url=second]cd[/url] ef");
  EXPECT_TRUE(l.HasURLSymbol());
  struct Case {
    float x;
    const char* url;
  };
  // The visible text is "ab cd ef": the first link covers 0 to 20, the second 30 to 50. So 25 is
  // the space between them, 65 is plain text and 200 is past the end.
  const Case cases[] = {{5, "first"}, {19, "first"}, {25, ""}, {35, "second"}, {65, ""}, {200, ""}};
  for (const Case& c : cases) EXPECT_EQ(l.GetUrlAtPosition(Vector3(c.x, -10, 0)), c.url) << c.x;
  EXPECT_EQ(l.GetUrlAtPosition(Vector3(5, 10, 0)), "") << "above the text";
}

TEST_F(UILabelTest, APreformattedRunShowsItsMarkupAsWritten) {
  UILabel& l = Label(400, 20, Overflow::ResizeFreely);
  l.set_rawPivot(UIPivot::TopLeft);
  // A typed link inside the run is text of the outer link.
  l.set_text("[url=outer][pre][url=inner]x[/url][/pre][/url]");
  // The run prints "[url=inner]x[/url]": 11 characters for the opening tag, one for x and six for
  // the closing tag, 18 in all. The outer link and the pre tags take no room.
  EXPECT_EQ(l.printedSize().x, 10.0f * 18) << "every typed character is printed";
  // The points fall in the first, the tenth and the last of the 18 characters, so the outer link
  // is checked over the typed tags at both ends of the run.
  for (float x : {5.0f, 95.0f, 175.0f})
    EXPECT_EQ(l.GetUrlAtPosition(Vector3(x, -10, 0)), "outer") << x;
}

}  // namespace
