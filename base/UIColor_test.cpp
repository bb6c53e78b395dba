/*
 * Checks UIColor's colour lookups, text markup and label styling against a small string table. The
 * fixture loads that table before each test and clears it afterwards, so no row outlives its test.
 * Many expectations rest on which keys exist: a present row gives its colour, while an absent one
 * brings out the fallback, which is white, bare text or the key itself depending on the method.
 * Colours are mostly compared as Color32, that is as bytes, which keeps float rounding out of the
 * results.
 */
#include "base/UIColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/core/Color32.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabelColorPresetData.h"
#include "engine/ui/UIRoot.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/Enums.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using Preset = UIColor::eCOLOR_PRE_SET;

// The harness member is built before the constructor body runs and destroyed after the destructor
// body, so the string table is loaded and cleared while the harness is alive.
class UIColorTest : public ::testing::Test {
 protected:
  UIColorTest() {
    // A TEXTCOLORCODE_ row holds up to four codes split by commas: colour or gradient top,
    // gradient bottom, outline, shadow. An empty place skips that part. Tests also depend on rows
    // that are absent, such as CardGrade_4, Card_Star_2 and GuildColor_3, so adding one of these
    // changes their results.
    LoadStringTable({
        {"COLORCODE_Red", "FF0000"},
        {"COLORCODE_Half", "00FF0080"},
        {"COLORCODE_CardGrade_5", "FFAA00"},
        {"COLORCODE_EquipGrade_3", "112233"},
        {"TEXTCOLORCODE_CardGrade_5", "FFAA00,AA5500"},
        {"TEXTCOLORCODE_EquipGrade_3", "112233,445566"},
        {"TEXTCOLORCODE_PreSet_GoldGraStrong", "FFE897,A95313"},
        {"TEXTCOLORCODE_PreSet_Green", "3BBA4F"},
        {"TEXTCOLORCODE_Solid", "FF0000"},
        {"TEXTCOLORCODE_Gradient", "FF0000,0000FF"},
        {"TEXTCOLORCODE_Outlined", "FF0000,,00FF00"},
        {"TEXTCOLORCODE_Shadowed", "FF0000,,,0000FF"},
        {"COLORCODE_Card_Star_1", "010101"},
        {"COLORCODE_Card_Star_3", "030303"},
        {"COLORCODE_Equip_Star_0", "000001"},
        {"COLORCODE_GuildColor_2", "ABCDEF"},
        {"COLORCODE_FPCompareLevel_Hard", "CC0000"},
        {"COLORCODE_Chatting_Guild", "00CC00"},
        {"COLORCODE_DispatchMissionGrade_2", "0000CC"},
        {"COMMON_DispatchMissionGrade_2", "Rare"},
        {"TBL_Card_Name_5", "Dragon"},
        {"COLORCODE_Bad", "GG0000"},
    });
  }
  ~UIColorTest() override { KVL::ClientStringData::ClearInstance(); }

  // Makes a new object with its own label on each call, so a style set in one case cannot show up
  // in the next.
  UILabel& Label() { return GameObject::Create("Label").AddComponent<UILabel>(); }

  engine::testing::Harness h;
};

// Six digits get alpha 255; with eight, the last pair is the alpha, so 40 gives 64. Seven or nine
// digits are not cut down to a shorter code. GG0000 has a valid length but G is no hex digit.
TEST_F(UIColorTest, CodesOfSixOrEightDigitsAndWhiteForAnythingElse) {
  const struct {
    const char* code;
    Color32 expected;
  } cases[] = {
      {"FF8000", Color32(255, 128, 0, 255)},
      {"ff800040", Color32(255, 128, 0, 64)},
      {"", Color32(255, 255, 255, 255)},
      {"FFF", Color32(255, 255, 255, 255)},
      {"FF80001", Color32(255, 255, 255, 255)},
      {"FF800040F", Color32(255, 255, 255, 255)},
      {"FF0000,0000FF", Color32(255, 255, 255, 255)},  // a gradient pair is no colour
      {"GG0000", Color32(255, 255, 255, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(Color32(UIColor::GetColor(c.code)), c.expected) << c.code;

  // The capture starts after the loop, which has already parsed GG0000, so the warning found below
  // belongs to the GetColorCode call.
  engine::testing::LogCapture log;
  EXPECT_EQ(UIColor::GetColorCode("Bad"), Color::white);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "GG0000"));
}

TEST_F(UIColorTest, ColoursAndMarkupByKey) {
  EXPECT_EQ(Color32(UIColor::GetColorCode("Red")), Color32(255, 0, 0, 255));
  EXPECT_EQ(Color32(UIColor::GetColorCode("Half")), Color32(0, 255, 0, 128));
  EXPECT_EQ(UIColor::GetColorCode("Missing"), Color::white);
  EXPECT_EQ(UIColor::GetTextWithColorCode("hi", "Red"), "[FF0000]hi[-]");
  // Without a colour the text comes back bare, with no tags around it.
  EXPECT_EQ(UIColor::GetTextWithColorCode("hi", "Missing"), "hi");
  // 0.5 * 255 = 127.5 rounds to 128, hex 80. The alpha of 0.2 does not appear in the markup.
  EXPECT_EQ(UIColor::GetColorizeString("x", Color(1, 0.5f, 0, 0.2f)), "[FF8000]x[-]");
  // Two colours need a closing tag of two parts. The false in the call after this one drops the
  // second colour and returns to the single form.
  EXPECT_EQ(UIColor::GetColorizeString("x", Color(1, 0, 0), Color(0, 0, 1)),
            "[FF0000,0000FF]x[-,-]");
  EXPECT_EQ(UIColor::GetColorizeString("x", Color(1, 0, 0), Color(0, 0, 1), false), "[FF0000]x[-]");
  EXPECT_EQ(UIColor::GetColorizeChattingString("hey", eCHATTING_MESSAGE_TYPE::Guild),
            "[00CC00]hey[-]");
  EXPECT_EQ(UIColor::GetChattingColor(eCHATTING_MESSAGE_TYPE::Whisper), "FFFFFF");
}

TEST_F(UIColorTest, PresetsColourTextsAndAMissingPresetIsWhite) {
  EXPECT_EQ(UIColor::GetColorizePreSetString("Gold", Preset::GoldGraStrong),
            "[FFE897,A95313]Gold[-,-]");
  EXPECT_EQ(UIColor::GetColorizePreSetString("Go", Preset::Green), "[3BBA4F]Go[-]");
  EXPECT_EQ(UIColor::GetColorizePreSetString("Go", "Green"), "[3BBA4F]Go[-]");
  // TabOff has no row, yet the text is still wrapped, in white. GetTextWithColorCode differs: it
  // leaves a text without a colour untagged.
  EXPECT_EQ(UIColor::GetColorizePreSetString("Plain", Preset::TabOff), "[FFFFFF]Plain[-]");
  // COLORCODE_Red does not help here: presets use the TEXTCOLORCODE_PreSet_ keys, and the table
  // has none for Red.
  EXPECT_EQ(UIColor::GetPresetColorString(Preset::Red), "FFFFFF");
  EXPECT_EQ(UIColor::GetPresetColor(Preset::GoldGraStrong), Color::white);  // a gradient preset
  EXPECT_EQ(Color32(UIColor::GetPresetColor(Preset::Green)), Color32(59, 186, 79, 255));
}

// A text style of one code, two codes, a code with an outline and a code with a shadow.
TEST_F(UIColorTest, TextStylesSetColourGradientAndEffects) {
  struct Case {
    const char* id;
    bool gradient;
    Color32 color, top, bottom;
    UILabel::Effect effect;
    Color32 effectColor;
  };
  const Color32 white(255, 255, 255, 255), red(255, 0, 0, 255), blue(0, 0, 255, 255),
      green(0, 255, 0, 255);
  // Expected wherever a style leaves a field alone: a gradient from white to 0.7 grey and a black
  // effect colour.
  const Color32 top0(Color::white), bottom0(Color(0.7f, 0.7f, 0.7f, 1.0f)), black(Color::black);
  // Outlined is FF0000,,00FF00: the empty second place leaves the gradient off and the third gives
  // a green outline. Gradient keeps the label colour white and puts its two codes in top and
  // bottom.
  const Case cases[] = {
      {"Solid", false, red, top0, bottom0, UILabel::Effect::None, black},
      {"Gradient", true, white, red, blue, UILabel::Effect::None, black},
      {"Outlined", false, red, top0, bottom0, UILabel::Effect::Outline, green},
      {"Shadowed", false, red, top0, bottom0, UILabel::Effect::Shadow, blue},
      {"Missing", false, white, top0, bottom0, UILabel::Effect::None, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    UILabel& label = Label();
    UIColor::SetLabelTextColorCode(label, c.id);
    EXPECT_EQ(label.applyGradient(), c.gradient);
    EXPECT_EQ(Color32(label.color()), c.color);
    EXPECT_EQ(Color32(label.gradientTop()), c.top);
    EXPECT_EQ(Color32(label.gradientBottom()), c.bottom);
    EXPECT_EQ(label.effectStyle(), c.effect);
    EXPECT_EQ(Color32(label.effectColor()), c.effectColor);
    EXPECT_EQ(Color32(label.effectColor2()), c.effectColor);
  }
  UILabel& label = Label();
  // Outline8 is not taken over by this call: the fresh label stays without an effect.
  UIColor::SetLabelEffectColor(label, Color::red, UILabel::Effect::Outline8);
  EXPECT_EQ(label.effectStyle(), UILabel::Effect::None);
}

TEST_F(UIColorTest, TabLabelsTakeThePresetWhenOnAndTheFixedGradientWhenOff) {
  UILabelColorPresetData presets;
  presets.ResetDefault();
  // UIRoot holds only the address of the local presets, so they must be filled and alive when
  // SetTabLabelColor reads them.
  GameObject::Create("UIRoot").AddComponent<UIRoot>().m_LabelColorPresetData = &presets;
  UILabel& label = Label();
  UIColor::SetTabLabelColor(label, false);
  EXPECT_TRUE(label.applyGradient());
  EXPECT_EQ(label.gradientTop(), Color(0.6f, 0.53f, 0.38f, 1.0f));
  EXPECT_EQ(label.gradientBottom(), Color(0.38f, 0.34f, 0.25f, 1.0f));
  UIColor::SetTabLabelColor(label, true);
  EXPECT_EQ(Color32(label.gradientTop()), Color32(255, 255, 255, 255));
  EXPECT_EQ(Color32(label.gradientBottom()), Color32(185, 185, 185, 255));
}

TEST_F(UIColorTest, GradesStarsAndRanks) {
  EXPECT_EQ(UIColor::GetCardGradeColorText(5), "FFAA00");
  EXPECT_EQ(UIColor::GetCardGradeColorText(4), "COLORCODE_CardGrade_4");  // the key itself
  EXPECT_EQ(UIColor::GetCardGradeColor(4), Color::white);
  EXPECT_EQ(Color32(UIColor::GetEquipGradeColor(3)), Color32(0x11, 0x22, 0x33, 255));
  // This method answers with the key, not the code behind it; the flag picks the prefix.
  EXPECT_EQ(UIColor::GetGradeColorText(5, true), "TEXTCOLORCODE_CardGrade_5");
  EXPECT_EQ(UIColor::GetGradeColorText(5, false), "COLORCODE_CardGrade_5");
  // Keys only for 1 and 3: five stars take the colour of 3.
  EXPECT_EQ(Color32(UIColor::GetCardStarColor(5, false)), Color32(3, 3, 3, 255));
  // There is no row for 2, so the search goes down to 1 and not up to 3.
  EXPECT_EQ(Color32(UIColor::GetCardStarColor(2, false)), Color32(1, 1, 1, 255));
  // With true there is no search downwards: five stars have no row of their own, so the result is
  // white.
  EXPECT_EQ(UIColor::GetCardStarColor(5, true), Color::white);
  EXPECT_EQ(Color32(UIColor::GetEquipUpgradeColor(0)), Color32(0, 0, 1, 255));
  // Starting from false shows that a found colour sets the flag; the second call shows that a
  // missing one resets it.
  bool exists = false;
  EXPECT_EQ(Color32(UIColor::GetGuildColor(2, exists)), Color32(0xAB, 0xCD, 0xEF, 255));
  EXPECT_TRUE(exists);
  EXPECT_EQ(UIColor::GetGuildColor(3, exists), Color::white);
  EXPECT_FALSE(exists);
  EXPECT_EQ(Color32(UIColor::GetFightPowerComapreLevelColor(eFightingPowerCompareLevel::Hard)),
            Color32(0xCC, 0, 0, 255));
  // Each pair sits on both sides of a limit: 5000 and 2000 themselves belong to the higher band.
  const struct {
    int rate;
    const char* code;
  } rates[] = {{5000, "3BBA4F"}, {4999, "F57700"}, {2000, "F57700"}, {1999, "CB1222"}};
  for (const auto& r : rates)
    EXPECT_EQ(UIColor::GetEquipmentProductCriticalRateColor(r.rate), UIColor::GetColor(r.code))
        << r.rate;
}

// A name that is a table key is replaced by its text, and any other name is shown as it stands. An
// upgrade of 0 adds no suffix. A grade without a row, such as equipment grade 9, loses the markup
// but keeps the +1.
TEST_F(UIColorTest, ColouredNames) {
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {UIColor::GetColorizeCardString("TBL_Card_Name_5", 5, false), "[FFAA00]Dragon[-]"},
      {UIColor::GetColorizeCardString("TBL_Card_Name_5", 5, true), "[FFAA00,AA5500]Dragon[-,-]"},
      {UIColor::GetColorizeCardString("Plain name", 4, false), "Plain name"},
      {UIColor::GetColorizeEquipString("Sword", 3, 2, false), "[112233]Sword +2[-]"},
      {UIColor::GetColorizeEquipString("Sword", 3, 0, true), "[112233,445566]Sword[-,-]"},
      {UIColor::GetColorizeEquipString("Sword", 9, 1, false), "Sword +1"},
      {UIColor::GetColorizeDispatchMissionGradeString(2, false), "[0000CC]Rare[-]"},
      {UIColor::GetColorizeDispatchMissionGradeString(2, true), "Rare"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
