/*
 * Checks tooltips from the request to the shown frame, with a fresh scene, tables and input
 * harness for each fixture test. The placement tests call the manager's move methods on bare
 * frames and compare top-left corners in UI-root units. The others open text requests or link
 * targets and read the outcome from the two layers, the recorded sounds and the pool size. Because
 * the pool is shared by all requests, the order in which a test takes and opens records decides
 * the counts it expects.
 */
#include "ui/TooltipManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "kvl/testing/StringTable.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipInstance.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_DynamicText.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/UIUrlClick.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Pivot = TooltipProperty::eTooltipPivot;

// Members are built in declaration order and destroyed in reverse, so the harness exists before
// the scene and outlives it; keep that order when adding members.
class TooltipTest : public ::testing::Test {
 protected:
  // A 200 x 100 frame with its top-left corner at its position, in UI-root space.
  UISprite& Frame(int width = 200, int height = 100) {
    UISprite& frame = s_.screens.ui.Widget<UISprite>("TestFrame", {0, 0}, width, height, 0,
                                                     &s_.screens.ui.root().transform());
    // The placement code treats a frame's local position as its top-left corner, so the pivot must
    // match or every expected corner would be off by part of the frame's size.
    frame.set_pivot(UIPivot::TopLeft);
    return frame;
  }
  // The position is the widget's centre: at {0, 0} with height 50 it reaches from y -25 to 25,
  // which the expected corners rely on.
  UIWidget& Clicked(Vector2 at, int width = 100, int height = 50) {
    return s_.screens.ui.Widget<UIWidget>("Clicked", at, width, height, 0,
                                          &s_.screens.ui.root().transform());
  }
  // Equals UI-root coordinates only for direct children of the root, which is why Frame and
  // Clicked both pass the root as parent.
  static Vector2 At(const engine::Component& c) {
    const Vector3 p = c.transform().localPosition();
    return {p.x, p.y};
  }
  std::unique_ptr<TooltipDynamicTextProperty> Text(std::vector<std::string> texts,
                                                   UIWidget* on = nullptr) {
    // Taken from the shared pool, so this may hand out a record that an earlier tooltip used and
    // lowers PoolSize by one when it does.
    auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
    record->Setup(on, std::move(texts));
    return record;
  }
  Tooltip_DynamicText& TextFrame(int layer = 1) {
    // Dereferences the search result, so the layer must hold a text frame. Any layer number other
    // than 1 means the second layer.
    return *(layer == 1 ? s_.Layer1() : s_.Layer2()).FindTooltip<Tooltip_DynamicText>();
  }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
};

// The middle case: the widget's top is at 25 and the frame is 100 high, so its top-left corner
// goes to y 125, and centring puts x at -100. Near the top edge the widget ends at 455, and 455 +
// 100 would pass 480, so the frame hangs from the widget's bottom at 405. At the left edge,
// centring gives -800, which is shifted to -720; at the right edge, 600 becomes 520 so that the
// frame ends at 720.
TEST_F(TooltipTest, FramesOnAWidgetSitAboveItOrBelowAtTheTopAndStayOnScreen) {
  struct Case {
    const char* what;
    Vector2 widget;
    Vector2 frame;  // top-left corner
  };
  // The screen area is 1440 x 960 around the root's origin; the frame 200 x 100.
  const Case cases[] = {
      {"middle: above the widget", {0, 0}, {-100, 125}},
      {"top edge: below the widget", {0, 430}, {-100, 405}},
      {"left edge: starts at the edge", {-700, 0}, {-720, 125}},
      {"right edge: ends at the edge", {700, 0}, {520, 125}},
  };
  for (const Case& c : cases) {
    UISprite& frame = Frame();
    UIWidget& clicked = Clicked(c.widget);
    s_.tooltips->MoveOnWidget(frame, clicked);
    EXPECT_NEAR(At(frame).x, c.frame.x, 0.01f) << c.what;
    EXPECT_NEAR(At(frame).y, c.frame.y, 0.01f) << c.what;
    // Both objects go before the next case, so that only one frame and one widget with these names
    // exist at a time.
    engine::Destroy(&frame.gameObject());
    engine::Destroy(&clicked.gameObject());
  }
}

// Device pixels count from the bottom-left corner, root units from the centre: touch {720, 480} is
// the root's origin. Touch x 1400 becomes 680, and 680 + 200 would pass 720, so the frame moves
// left by its own width to 480. Touch y 950 becomes 470, where a frame above would reach 570, so
// its top stays at 470.
TEST_F(TooltipTest, FramesAtTheTouchTurnLeftAtTheRightEdgeAndHangBelowAtTheTop) {
  struct Case {
    const char* what;
    Vector2 touch;  // device pixels, 1440 x 960 screen
    Vector2 frame;
  };
  const Case cases[] = {
      {"room above and right", {720, 480}, {0, 100}},
      {"right edge: left of the touch", {1400, 480}, {480, 100}},
      {"top edge: below the touch", {720, 950}, {0, 470}},
  };
  for (const Case& c : cases) {
    UISprite& frame = Frame();
    // MoveOnTouch takes no position argument; it reads the touch from this static, which therefore
    // has to be set before the call.
    UICamera::mPressingTooltipTouchPos = c.touch;
    s_.tooltips->MoveOnTouch(frame);
    EXPECT_NEAR(At(frame).x, c.frame.x, 0.01f) << c.what;
    EXPECT_NEAR(At(frame).y, c.frame.y, 0.01f) << c.what;
    engine::Destroy(&frame.gameObject());
  }
}

TEST_F(TooltipTest, AFrameWiderThanTheScreenGetsBothCorrectionsFromTheSameBounds) {
  UISprite& frame = Frame(1600, 100);
  float x = -850.0f, y = 0.0f;
  s_.tooltips->AdjustInnerPositionOnScreen(frame, x, y);
  // Left by 130 to start at the edge, then back by 30 as its first bounds ended 30 past the right.
  EXPECT_EQ(x, -750.0f);
  // At y 0 the frame covers 0 down to -100, well inside the screen, so the vertical axis gets no
  // shift.
  EXPECT_EQ(y, 0.0f);
}

TEST_F(TooltipTest, ACustomBottomRightPivotPutsThatCornerOnThePointWithoutClamping) {
  // SetCustomPosition takes world coordinates, so the root-space point is converted first and the
  // resulting frame position is converted back below.
  const Vector3 corner = s_.screens.ui.root().transform().TransformPoint({700, 470, 0});
  auto record = Text({"Near the corner"});
  record->SetCustomPosition(corner.x, corner.y, corner.z, Pivot::BottomRight);
  s_.tooltips->Open(std::move(record));
  UISprite& frame = *TextFrame().m_Frame;
  const Vector3 at = frame.transform().position();
  const Vector3 local = s_.screens.ui.root().transform().InverseTransformPoint(at);
  // The position is the top-left corner, so a bottom-right corner on (700, 470) means one width to
  // the left and one height up. With a height of at least 80 the top lies at 550 or more, past the
  // screen's 480.
  EXPECT_NEAR(local.x, 700.0f - static_cast<float>(frame.width()), 0.01f);
  EXPECT_NEAR(local.y, 470.0f + static_cast<float>(frame.height()), 0.01f);
  EXPECT_GT(local.y, 480.0f) << "no clamping follows a custom pivot";
}

TEST_F(TooltipTest, LinkTargetsOpenTheirKind) {
  LoadStringTable({{"TBL_Skill_TagDesc_Burn", "Burns each turn"},
                   {"TBL_Skill_Description_S12", "Skill 12 hits hard"},
                   {"COLORCODE_SkillDescColor", "<{0}>"}});
  tables_.Skills(
      R"(<Row IDN="12" ID="S12" Type="Active" Target="Enemy" CastingTime="1.5" CoolTime="8"/>)");
  tables_.Cards(R"(<Row IDN="5" ID="C5" ImageID="5" Grade="3"/>)");
  tables_.Equipment(
      R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="1"/>)");
  struct Case {
    const char* url;
    bool opened;
    std::function<bool()> shows;
  };
  // The kind is matched by prefix, so "cardXYZ" still counts as a card, and "skilltag" has to be
  // tested before "skill", which it also starts with. The refused targets each fail differently:
  // no "@", an id that is no number, a skill without a row, a tag without text, an empty id and an
  // unknown kind.
  const Case cases[] = {
      {"skilltag@Burn", true,
       [&] {
         auto* t = s_.Shown<TooltipDynamicTextProperty>();
         return t != nullptr && t->mTexts == std::vector<std::string>{"Burns each turn"};
       }},
      {"skill@12", true,
       [&] {
         auto* t = s_.Shown<TooltipDynamicTextProperty>();
         // The description is the middle of three texts, put through the colour format "<{0}>"
         // from the string table.
         return t != nullptr && t->mTexts.size() == 3 && t->mTexts[1] == "<Skill 12 hits hard>" &&
                t->CustomMaxWidth() == 560;
       }},
      {"cardXYZ@5", true,
       [&] { return s_.Shown<Tooltip_Card>() != nullptr && s_.Shown<Tooltip_Card>()->IDN() == 5; }},
      {"equip@7", true, [&] { return s_.Shown<TooltipStaticIconProperty>() != nullptr; }},
      {"skill", false, nullptr},
      {"skill@x", false, nullptr},
      {"skill@99", false, nullptr},
      {"skilltag@Freeze", false, nullptr},
      {"equip@", false, nullptr},
      {"guild@1", false, nullptr},
  };
  for (const Case& c : cases) {
    // Closing first makes a refused case start with nothing showing, and clearing the sounds
    // afterwards leaves only what this link plays.
    s_.tooltips->Close();
    s_.screens.sounds.clear();
    EXPECT_EQ(s_.tooltips->OpenFromText(c.url, nullptr), c.opened) << c.url;
    if (c.opened) {
      EXPECT_TRUE(c.shows()) << c.url;
      EXPECT_EQ(s_.screens.sounds, std::vector<std::string>{"UI_ToolTip"}) << c.url;
    } else {
      EXPECT_FALSE(s_.Layer1().IsShowing()) << c.url;
      EXPECT_TRUE(s_.screens.sounds.empty()) << c.url;
    }
  }
  EXPECT_EQ(TooltipManager::MakeSkillTooltip("Fire", 12), "[url=skill@12][u]Fire[/u][/url]");
  EXPECT_EQ(TooltipManager::MakeSkillTagTooltip("Attack", eFUNCTION_TYPE::Attack),
            "[url=skilltag@Attack]Attack[/url]");
}

TEST_F(TooltipTest, ALinkInsideATooltipOpensTheSecondLayerAndPlainTextClosesBoth) {
  LoadStringTable(
      {{"TBL_Skill_TagDesc_Burn", "Burns each turn"}, {"TBL_Skill_TagDesc_Poison", "Poisons"}});
  s_.tooltips->Open(Text(
      {TooltipManager::MakeSkillTagTooltip("Burn", static_cast<eFUNCTION_TYPE>(0)) + " and more"}));
  ASSERT_TRUE(s_.Layer1().IsShowing());
  UILabel& first = *TextFrame(1).TextList().front();
  // Fetched while the tooltip is open, because the last check looks at the same component's
  // collider after closing.
  UIUrlClick* click = first.GetComponent<UIUrlClick>();
  ASSERT_NE(click, nullptr) << "the frame's link label handles taps";

  // The link handler of the first layer's label opens the second layer over it.
  TextFrame(1).OnTextURLClicked(first, "skilltag@Burn", {0, 0, 0});
  EXPECT_TRUE(s_.Layer1().IsShowing());
  EXPECT_TRUE(s_.Layer2().IsShowing());
  // A link in the second layer while it shows opens nothing more (and replaces nothing).
  TextFrame(2).OnTextURLClicked(first, "skilltag@Poison", {0, 0, 0});
  EXPECT_EQ(s_.Shown<TooltipDynamicTextProperty>(2)->mTexts,
            std::vector<std::string>{"Burns each turn"});
  // Plain text closes both layers.
  TextFrame(2).OnTextNoneURLClicked(first);
  EXPECT_FALSE(s_.Layer1().IsShowing());
  EXPECT_FALSE(s_.Layer2().IsShowing());
  EXPECT_FALSE(click->GetComponent<engine::BoxCollider>()->enabled())
      << "closing detached the link handling";
}

TEST_F(TooltipTest, OpeningClosesTheOtherFirstAndRefusedRequestsGoBackToThePool) {
  int firstClosed = 0, refusedClosed = 0;
  s_.tooltips->Open(Text({"first"}), [&] { ++firstClosed; });
  EXPECT_EQ(TooltipProperty::PoolSize(), 0);
  // The new record is taken before Open runs, while the pool is still empty, so it is a second
  // object; closing the first tooltip then pools one record.
  s_.tooltips->Open(Text({"second"}));
  EXPECT_EQ(firstClosed, 1) << "the first tooltip's close callback ran when the second opened";
  EXPECT_EQ(TooltipProperty::PoolSize(), 1) << "the first record is back in the pool";

  // A request without texts is refused: nothing shows, the callback never runs, the record is
  // pooled.
  s_.tooltips->Open(Text({}), [&] { ++refusedClosed; });
  EXPECT_FALSE(s_.Layer1().IsShowing());
  EXPECT_EQ(refusedClosed, 0);
  // Text({}) took the first record out again, leaving 0; Open then pooled the closed second record
  // and the refused one, which makes 2.
  EXPECT_EQ(TooltipProperty::PoolSize(), 2);
  // Records are reused: taking two text records leaves the pool empty, and one record never comes
  // out twice.
  auto a = TooltipProperty::POP<TooltipDynamicTextProperty>();
  auto b = TooltipProperty::POP<TooltipDynamicTextProperty>();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(TooltipProperty::PoolSize(), 0);
  // The second record was pooled ahead of the refused one, so it comes out first; its text
  // "second" must be gone.
  EXPECT_TRUE(a->mTexts.empty()) << "pooled records were unset";
}

TEST_F(TooltipTest, TextLinesStackByTheirGapsAndTheFrameFitsThem) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    std::vector<int> gaps;
    std::vector<float> belowFirst;  // each label's distance below the first label's place
  };
  // Each line is 36 high. With gaps 3 and 16 the second label sits 36 + 3 = 39 below the first and
  // the third 39 + 36 + 16 = 91; with the default gap it is 39 + 36 + 10 = 85. An empty text has
  // no height, so only the gap of 5 remains.
  const Case cases[] = {
      {"gaps 3 and 16", {"A", "B", "C"}, {3, 16}, {0, 39, 91}},
      {"one gap: the next is 10", {"A", "B", "C"}, {3}, {0, 39, 85}},
      {"empty first: the second keeps its gap", {"", "B"}, {5}, {0, 5}},
  };
  for (const Case& c : cases) {
    auto record = Text(c.texts);
    record->SetSpacePerText(c.gaps);
    s_.tooltips->Open(std::move(record));
    Tooltip_DynamicText& frame = TextFrame();
    const float firstY = frame.TextList()[0]->transform().localPosition().y;
    for (size_t i = 0; i < c.belowFirst.size(); ++i) {
      EXPECT_EQ(firstY - frame.TextList()[i]->transform().localPosition().y, c.belowFirst[i])
          << c.what << " " << i;
    }
  }
  // One short line: the frame's minimum height. "AB" at size 36 is 36 wide: margins 30 + 30.
  s_.tooltips->Open(Text({"AB"}));
  EXPECT_EQ(TextFrame().m_Frame->height(), 80);
  EXPECT_EQ(TextFrame().m_Frame->width(), 96);
}

TEST_F(TooltipTest, LongTextsWrapAtTheWidthLimitAndAtTheScreen) {
  auto record = Text({std::string(60, 'x')});  // 60 x 18 = 1080 wide at size 36
  record->SetMaxDescriptionWidth(560);
  s_.tooltips->Open(std::move(record));
  EXPECT_EQ(TextFrame().TextList()[0]->width(), 560);
  // The limit applies to the label; the frame adds its side margins of 30 each, 560 + 60.
  EXPECT_EQ(TextFrame().m_Frame->width(), 620);

  s_.tooltips->Open(Text({std::string(100, 'x')}));  // 1800 wide: wider than the 1440 root
  // Without a limit of its own, the text is held to the root's width less both margins: 1440 - 60.
  EXPECT_EQ(TextFrame().TextList()[0]->width(), 1380);
  EXPECT_EQ(TextFrame().m_Frame->width(), 1440);
}

TEST_F(TooltipTest, UpdatingTheTextsOfAnOpenTooltipKeepsItsFrame) {
  TooltipDynamicTextProperty* kept = nullptr;
  auto record = Text({"12:00"});
  // The manager owns the record after Open, so the raw pointer is good only until the close; the
  // handler resets it at that moment. It captures a local by reference, so the tooltip must close
  // before the test body ends.
  record->mOnCloseHandler = [&] { kept = nullptr; };
  kept = record.get();
  s_.tooltips->Open(std::move(record));
  const int width = TextFrame().m_Frame->width();
  kept->UpdateText({"a much longer text than before"});
  EXPECT_EQ(TextFrame().TextList()[0]->text(), "a much longer text than before");
  EXPECT_EQ(TextFrame().m_Frame->width(), width);
  // An empty list is ignored and the label keeps its last text.
  kept->UpdateText({});
  EXPECT_EQ(TextFrame().TextList()[0]->text(), "a much longer text than before");
  s_.tooltips->Close();
  EXPECT_EQ(kept, nullptr) << "the close handler told the holder";
}

TEST_F(TooltipTest, AHelpTextWidgetOpensItsTextAtTheTouch) {
  LoadStringTable({{"Help_Arena", "Win three in a row"}});
  UIWidget& widget = s_.screens.ui.Box("Help", {0, 0}, 100, 100);
  widget.gameObject().AddComponent<TooltipInstance>().m_TooltipKey = "Help_Arena";
  h_.Tap("UIRoot/Panel/Help");
  auto* shown = s_.Shown<TooltipDynamicTextProperty>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mTexts, std::vector<std::string>{"Win three in a row"});
  EXPECT_EQ(shown->mFontSizes, std::vector<int>{28});
  // A tap on the background behind the frame closes it.
  h_.Tap("UIRoot/Tooltips/Tooltip/Background");
  EXPECT_FALSE(s_.Layer1().IsShowing());
}

// On a screen wider than the layout, the layers span the whole screen: a help text touched near
// the right edge opens beside the touch (the touch is read in the screen's own units), and a tap
// on the background there closes it.
TEST(TooltipWideScreenTest, TheLayersSpanAWideScreen) {
  // The options must be set before the harness is built, so this test cannot use the fixture,
  // whose harness has the default screen.
  engine::testing::HarnessOptions wide;
  wide.screenWidth = 2160;
  engine::testing::Harness h(wide);
  widgets_testing::WidgetScene s;
  widgets_testing::WidgetTables tables;
  LoadStringTable({{"Help_Arena", "Win three in a row"}});
  UIWidget& widget = s.screens.ui.Box("Help", {900, 0}, 100, 100);
  widget.gameObject().AddComponent<TooltipInstance>().m_TooltipKey = "Help_Arena";
  h.Tap("UIRoot/Panel/Help");
  ASSERT_TRUE(s.Layer1().IsShowing());
  const UISprite& frame = *s.Layer1().FindTooltip<Tooltip_DynamicText>()->m_Frame;
  // The root now reaches x 1080, so a touch at 900 leaves 180 units to its right, too few for this
  // frame.
  const float left = frame.transform().localPosition().x;
  EXPECT_NEAR(left + static_cast<float>(frame.width()), 900.0f, 1.0f)
      << "the frame ends at the touch, to its left, as near the right edge";
  // Pixel 2120 is x 1040 in root units, far outside the 720 where the normal layout ends.
  h.TapAt({2120, 480});
  EXPECT_FALSE(s.Layer1().IsShowing()) << "the background covers the screen's edge too";
}

}  // namespace
