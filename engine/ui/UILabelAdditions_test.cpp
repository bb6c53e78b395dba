// The label beyond layout: colour presets, maximum width, shared shrinking, the batch setter and
// font-driven layout.
#include <gtest/gtest.h>

#include "engine/core/Color32.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILabelColorPresetData.h"
#include "engine/ui/UILabelScaleAdjust.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/YarrowTools.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using Overflow = UILabel::Overflow;

namespace {

class UILabelAdditionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // These are process-wide statics, so a value left by one test would reach the next, and the
    // fallback would point to a font local to a finished test.
    YarrowText::g_shrink_scale_adjust = false;
    YarrowText::g_ignore_rf_2_rh = false;
    YarrowText::dynamicFont_when_missing = nullptr;
  }
  UIRoot& Root() {
    UIRoot& root = GameObject::Create("UIRoot").AddComponent<UIRoot>();
    // The asset starts with an empty list, so it is filled before a label looks up a name.
    presets.ResetDefault();
    root.m_LabelColorPresetData = &presets;
    return root;
  }
  // The expected widths follow from font size 20: a character of the default font takes half the
  // size, 10 units, so "short" is 50 wide.
  UILabel& Label(int width, int height, Overflow overflow, engine::Transform* parent = nullptr) {
    UILabel& l = GameObject::Create("Label", parent).AddComponent<UILabel>();
    l.SetDimensions(width, height);
    l.set_fontSize(20);
    l.set_overflowMethod(overflow);
    return l;
  }
  engine::testing::Harness h;
  UILabelColorPresetData presets;
};

TEST_F(UILabelAdditionsTest, PresetsColourLabelsThroughTheRoot) {
  UILabel& orphan = Label(100, 20, Overflow::ClampContent);
  orphan.ApplyColorPreset("GoldGraStrong");
  EXPECT_EQ(orphan.color(), Color::white);
  EXPECT_FALSE(orphan.applyGradient()) << "no root, no change";

  UIRoot& root = Root();
  GameObject& holder = GameObject::Create("Holder", &root.transform());
  // The object is inactive before the label is added, so the wake waits for SetActive(true) and
  // the fields can be set first.
  holder.SetActive(false);
  UILabel& l = holder.AddComponent<UILabel>();
  l.mColorPresetName = "RedGra";
  l.ApplyColorPreset("GoldGraStrong");
  EXPECT_TRUE(l.applyGradient());
  EXPECT_EQ(l.color(), Color::white);
  EXPECT_EQ(Color32(l.gradientTop()), Color32(255, 232, 151, 255));
  EXPECT_EQ(Color32(l.gradientBottom()), Color32(169, 83, 19, 255));
  holder.SetActive(true);  // wakes: its own preset stays unapplied
  // A wake that applied RedGra would have left 152, 50, 24 here.
  EXPECT_EQ(Color32(l.gradientBottom()), Color32(169, 83, 19, 255));

  l.ApplyColorPreset("BeigeStrong");
  EXPECT_FALSE(l.applyGradient());
  EXPECT_EQ(Color32(l.color()), Color32(128, 124, 105, 255));
  l.ApplyColorPreset("NoSuchPreset");
  EXPECT_EQ(Color32(l.color()), Color32(128, 124, 105, 255));

  GameObject& other = GameObject::Create("Other", &root.transform());
  other.SetActive(false);
  UILabel& woke = other.AddComponent<UILabel>();
  woke.mColorPresetName = "White";
  woke.mColorPresetOnEnable = true;
  woke.set_color(Color::red);
  other.SetActive(true);
  EXPECT_EQ(woke.color(), Color::white) << "applied at wake";
  // Red again, so that white after the next enable cannot be left over from the wake.
  woke.set_color(Color::red);
  other.SetActive(false);
  other.SetActive(true);
  EXPECT_EQ(woke.color(), Color::white) << "and again at each enable";
}

TEST_F(UILabelAdditionsTest, PresetListsAddAndReset) {
  UILabelColorPresetData data;
  data.Add();
  ASSERT_EQ(data.m_PresetColorList.size(), 1u);
  EXPECT_EQ(data.m_PresetColorList[0].m_Name, "");
  EXPECT_FALSE(data.m_PresetColorList[0].m_Gradient);
  data.ResetDefault();
  // The reset replaces the list; had it appended, the added entry would make 12.
  EXPECT_EQ(data.m_PresetColorList.size(), 11u);
}

TEST_F(UILabelAdditionsTest, FreelyResizingLabelsStopAtTheirMaximumWidth) {
  const char* longText = "aaaa bbbb cccc dddd eeee ffff gggg";  // 340 wide on one line
  UILabel& grow = Label(10, 20, Overflow::ResizeFreely);
  grow.mMaxWidthWhenResizeFreely = 300;
  // Past the maximum width this flag selects ResizeHeight, unless g_ignore_rf_2_rh is set as
  // further down, where the label shrinks instead.
  grow.mMaxWidthWhenResizeFreelyToResigeHeight = true;
  grow.set_text(longText);
  EXPECT_EQ(grow.overflowMethod(), Overflow::ResizeHeight);
  // The first six words are 29 characters, 290 units, and fit in 300; the seventh would make 340
  // and moves to a second line of 20.
  EXPECT_EQ(grow.width(), 300);
  EXPECT_EQ(grow.height(), 40);
  EXPECT_EQ(grow.processedText(), "aaaa bbbb cccc dddd eeee ffff\ngggg");
  grow.set_text("short");  // measured freely again
  EXPECT_EQ(grow.overflowMethod(), Overflow::ResizeFreely);
  EXPECT_EQ(grow.width(), 50);

  YarrowText::g_ignore_rf_2_rh = true;
  UILabel& shrink = Label(10, 20, Overflow::ResizeFreely);
  shrink.mMaxWidthWhenResizeFreely = 300;
  shrink.mMaxWidthWhenResizeFreelyToResigeHeight = true;
  shrink.set_text(longText);
  EXPECT_EQ(shrink.overflowMethod(), Overflow::ShrinkContent);
  // The width goes to the maximum and the height stays at 20, so the 340 units of text have to
  // shrink.
  EXPECT_EQ(shrink.width(), 300);
  EXPECT_EQ(shrink.height(), 20);
  EXPECT_LT(shrink.scale(), 1.0f);
}

TEST_F(UILabelAdditionsTest, AScaleGroupShrinksItsLabelsToTheSmallestScale) {
  YarrowText::g_shrink_scale_adjust = true;
  for (bool needyFirst : {true, false}) {
    SCOPED_TRACE(needyFirst ? "needy label first" : "fitting label first");
    UILabel& needy = Label(80, 20, Overflow::ShrinkContent);  // ten characters need size 16
    UILabel& fits = Label(80, 20, Overflow::ShrinkContent);
    GameObject& group = GameObject::Create("Group");
    group.SetActive(false);
    UILabelScaleAdjust& adjust = group.AddComponent<UILabelScaleAdjust>();
    // Awake attaches the group only to the labels listed at that moment, and only with the switch
    // on, so both are set before the group is activated.
    adjust.m_LabelList = {&needy, &fits};
    group.SetActive(true);
    ASSERT_EQ(needy.ScaleAdjuster(), &adjust);
    if (needyFirst) {
      needy.set_text("aaaaaaaaaa");
      fits.set_text("bbbb");
    } else {
      // In this order fits is recorded at scale 1; needy then lowers the group to 0.8 and
      // CheckLabel processes fits again.
      fits.set_text("bbbb");
      needy.set_text("aaaaaaaaaa");
    }
    // Ten characters take 100 units at size 20 and 80 at size 16, so the scale is 16 / 20 = 0.8.
    EXPECT_FLOAT_EQ(needy.scale(), 0.8f);
    EXPECT_FLOAT_EQ(fits.scale(), 0.8f);
    EXPECT_FLOAT_EQ(adjust.FixedScale(), 0.8f);
  }
}

TEST_F(UILabelAdditionsTest, AScaleGroupWaitsForItsGridWhenThereIsOne) {
  YarrowText::g_shrink_scale_adjust = true;
  GameObject& grid = GameObject::Create("Grid");
  grid.SetActive(false);
  UIGrid& layout = grid.AddComponent<UIGrid>();
  // It sits on the same object as the UIGrid, where Awake looks for one; with a grid found,
  // CheckLabel only records scales.
  UILabelScaleAdjust& adjust = grid.AddComponent<UILabelScaleAdjust>();
  UILabel& needy = Label(80, 20, Overflow::ShrinkContent, &grid.transform());
  UILabel& fits = Label(80, 20, Overflow::ShrinkContent, &grid.transform());
  adjust.m_LabelList = {&needy, &fits};
  grid.SetActive(true);
  EXPECT_EQ(layout.mLabelScaleAdjuster, &adjust);
  fits.set_text("bbbb");
  needy.set_text("aaaaaaaaaa");
  EXPECT_FLOAT_EQ(fits.scale(), 1.0f) << "nothing fixed before the layout";
  // The smallest of the recorded scales 1 and 0.8 becomes the group's, and fits is processed again
  // because it still has 1.
  layout.Reposition();
  EXPECT_FLOAT_EQ(fits.scale(), 0.8f);
}

TEST_F(UILabelAdditionsTest, ALinkedLabelSharesItsShrinkScale) {
  YarrowText::g_shrink_scale_adjust = true;
  UILabel& leader = Label(50, 20, Overflow::ShrinkContent);
  UILabel& follower = Label(100, 20, Overflow::ShrinkContent);
  follower.mLinkForShrinkScale = &leader;
  leader.mLinkForShrinkScale = &follower;
  leader.set_text("a");  // the follower is empty and shares nothing yet
  EXPECT_FLOAT_EQ(leader.scale(), 1.0f);
  follower.set_text("bbbbbbbbbbbbbbbbbbbb");  // 200 wide at size 20: needs 0.5
  EXPECT_FLOAT_EQ(follower.scale(), 0.5f);
  EXPECT_FLOAT_EQ(leader.scale(), 0.5f) << "the larger linked label is processed again";

  UILabel& alone = Label(50, 20, Overflow::ShrinkContent);
  // This link goes one way; "a" would fit at full size, but the limit comes from the follower's
  // 0.5.
  alone.mLinkForShrinkScale = &follower;
  alone.set_text("a");
  EXPECT_FLOAT_EQ(alone.scale(), 0.5f) << "not larger than the linked label's scale";

  YarrowText::g_shrink_scale_adjust = false;
  alone.ProcessText();
  EXPECT_FLOAT_EQ(alone.scale(), 1.0f) << "without the switch nothing is shared";
}

TEST_F(UILabelAdditionsTest, BatchSetterClampsAndProcessesOnce) {
  UILabel& l = Label(100, 20, Overflow::ResizeFreely);
  int calls = 0;
  l.SetTextChangedCallback([&](UILabel&) { ++calls; });
  // Size 300 is clamped to 256, where a character takes 128 units, so three make the 384 checked
  // below.
  l.ProcessAndRequestBatch("abc", 300, engine::FontStyle::Bold, UILabel::Alignment::Right, {2, 2},
                           {3, 3});
  EXPECT_EQ(l.fontSize(), 256);
  EXPECT_EQ(l.text(), "abc");
  EXPECT_EQ(l.fontStyle(), engine::FontStyle::Bold);
  EXPECT_EQ(l.alignment(), UILabel::Alignment::Right);
  EXPECT_EQ(l.width(), 384) << "processed at the new size";
  EXPECT_EQ(calls, 0) << "the batch setter skips the text callback";
}

// Each character is as wide as the font size, twice the default font's advance, so a glyph taken
// from this font shows in the label's width.
class WideMetrics final : public engine::IFontMetrics {
 public:
  bool HasCharacter(char32_t) const override { return true; }
  float Advance(char32_t, int size, engine::FontStyle) const override {
    return static_cast<float>(size);
  }
  float LineHeight(int size) const override { return static_cast<float>(size); }
};

TEST_F(UILabelAdditionsTest, CharactersTheFontLacksComeFromTheFallbackFont) {
  // This font has only b; the missing a still takes 10 units until a fallback is set.
  engine::Font own("own", std::make_shared<engine::FixedFontMetrics>(U"b"));
  engine::Font fallback("fallback", std::make_shared<WideMetrics>());
  UILabel& l = Label(10, 20, Overflow::ResizeFreely);
  l.set_trueTypeFont(&own);
  l.set_text("ab");
  EXPECT_EQ(l.width(), 20);
  YarrowText::dynamicFont_when_missing = &fallback;
  l.ProcessText();
  // Now a takes 20 units from the fallback and b still 10 from its own font.
  EXPECT_EQ(l.width(), 30);
}

TEST_F(UILabelAdditionsTest, NumbersBecomeBitmapSymbolText) {
  // The prefix goes before a non-empty second argument and before each digit; 0 still gives one
  // digit.
  EXPECT_EQ(YarrowTools::Num2BitmapText("num_", "p", 12), "num_pnum_1num_2");
  EXPECT_EQ(YarrowTools::Num2BitmapText("num_", "", 12), "num_1num_2");
  EXPECT_EQ(YarrowTools::Num2BitmapText("n", "", 0), "n0");
}

TEST_F(UILabelAdditionsTest, BitmapSymbolsPrintAsOneGlyph) {
  UIFont font("digits");
  font.set_defaultSize(20);
  font.AddSymbol("num_1", "digit_1", 30);
  // This name is a prefix of num_1; the width of 60 below shows that the longer symbol is the one
  // printed, twice.
  font.AddSymbol("num_", "unused", 5);
  UILabel& l = Label(10, 20, Overflow::ResizeFreely);
  l.set_bitmapFont(&font);
  l.set_text(YarrowTools::Num2BitmapText("num_", "", 11));
  EXPECT_EQ(l.width(), 60);
  l.set_symbolStyle(YarrowText::SymbolStyle::None);
  // Without symbols, num_1num_1 is ten plain characters of 10 units.
  EXPECT_EQ(l.width(), 100);
}

}  // namespace
