// The emblem widget: which sprites and colours each emblem string draws (never a throw on a bad
// one), showing and hiding its three layers, and the set-up other screens reach by the template
// name.
#include "screens/guild/UI_GuildEmblem.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "screens/guild/GuildTemplates.h"

namespace {

// Each test gets a fresh emblem made from the registered template. The string table holds guild
// colours 1 to 3 only, so any other number is one without a colour.
class GuildEmblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template has to be registered before the registry is asked for it below.
    RegisterGuildTemplates();
    LoadStringTable({{"COLORCODE_GuildColor_1", "FF0000"},
                     {"COLORCODE_GuildColor_2", "00FF00"},
                     {"COLORCODE_GuildColor_3", "0000FF"}});
    engine::GameObject& object =
        engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/UI/UI_GuildEmblem"), nullptr);
    emblem_ = object.GetComponent<UI_GuildEmblem>();
    ASSERT_NE(emblem_, nullptr);
  }
  UISprite& Symbol() { return *emblem_->m_EmblemIMG->IconSprite(); }
  UISprite& Pattern() { return *emblem_->m_PatternIMG->IconSprite(); }
  UISprite& Back() { return *emblem_->m_BackGround; }

  // As a member, the harness is built before SetUp runs and destroyed after the test body, so it
  // is there for the emblem's whole use.
  engine::testing::Harness h_;
  UI_GuildEmblem* emblem_ = nullptr;
};

// The first three are the table's colours 1, 2 and 3 at full alpha; white is what a number without
// a colour gives.
const engine::Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1),
    kBlue(0, 0, 1, 1), kWhite = engine::Color::white;

TEST_F(GuildEmblemTest, EachStringDrawsItsSpritesAndGuildColoursAndABadOneDrawsTheEmptyEmblem) {
  struct Case {
    const char* text;
    const char* symbol;
    const char* pattern;
    engine::Color symbolColor, patternColor, backColor;
  };
  // A bad value and a dangling key are treated differently. "E_3_EC" keeps symbol 3, because only
  // the key without a value is lost, while "E_4_EC_x" loses its valid 4 too and draws the empty
  // emblem. 4294967296 is 2 to the power 32, one step past what 32 bits hold; its case expects a
  // white symbol although EC_1 is a valid colour, so again the whole string is dropped.
  const Case cases[] = {
      {"E_7_EC_1_P_12_PC_2_BC_3", "guild_emblem_07", "guild_sub_12", kRed, kGreen, kBlue},
      {"EC_2_E_3", "guild_emblem_03", "guild_sub_00", kGreen, kWhite, kWhite},  // any order
      {"", "guild_emblem_00", "guild_sub_00", kWhite, kWhite, kWhite},          // no colour 0
      {"E_3_EC", "guild_emblem_03", "guild_sub_00", kWhite, kWhite, kWhite},    // dangling key
      {"X_9_E_100", "guild_emblem_100", "guild_sub_00", kWhite, kWhite,
       kWhite},  // unknown key skipped
      {"E_1_E_10", "guild_emblem_10", "guild_sub_00", kWhite, kWhite,
       kWhite},  // the later pair wins
      {"E_4_EC_x", "guild_emblem_00", "guild_sub_00", kWhite, kWhite, kWhite},  // not a number
      {"E_4294967296_EC_1", "guild_emblem_00", "guild_sub_00", kWhite, kWhite,
       kWhite},  // past 32 bits
      {"E_2_EC_4_PC_99_BC_1", "guild_emblem_02", "guild_sub_00", kWhite, kWhite,
       kRed},  // past the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // These five values differ from what each case expects, so each layer has to change its sprite
    // or colour. A layer that Setup skipped would still show symbol 9, pattern 9, blue or green
    // and fail the checks.
    emblem_->Setup(std::string_view("E_9_EC_3_P_9_PC_3_BC_2"));  // a row reused for another guild
    EXPECT_NO_THROW(emblem_->Setup(std::string_view(c.text)));
    EXPECT_EQ(Symbol().spriteName(), c.symbol);
    EXPECT_EQ(Pattern().spriteName(), c.pattern);
    EXPECT_EQ(Symbol().color(), c.symbolColor);
    EXPECT_EQ(Pattern().color(), c.patternColor);
    EXPECT_EQ(Back().color(), c.backColor);
  }
}

TEST_F(GuildEmblemTest, ShowingAndHidingActsOnAllThreeLayersAndATintKeepsAHiddenLayerHidden) {
  emblem_->SetShow(false);
  EXPECT_EQ(Symbol().alpha(), 0);
  EXPECT_EQ(Pattern().alpha(), 0);
  EXPECT_EQ(Back().alpha(), 0);
  // The layers have no remembered colour yet, so this call really tints them. The background must
  // still have alpha 0 afterwards, though the colour looked up is opaque.
  emblem_->Setup(1, 1, 1, 1, 1);
  EXPECT_EQ(Back().alpha(), 0);
  emblem_->SetShow(true);
  EXPECT_EQ(Symbol().alpha(), 1);
  EXPECT_EQ(Pattern().alpha(), 1);
  EXPECT_EQ(Back().alpha(), 1);
  // The names are set after numbers were drawn, so these checks show that a name replaces a
  // numbered sprite.
  emblem_->SetEmblemName("guild_emblem_05");
  emblem_->SetPatternName("guild_sub_02");
  EXPECT_EQ(Symbol().spriteName(), "guild_emblem_05");
  EXPECT_EQ(Pattern().spriteName(), "guild_sub_02");
}

TEST_F(GuildEmblemTest, TheSharedSetUpDrawsAnEmblemWidgetAndLeavesAnyOtherWidgetAlone) {
  // Symbol 5 and background colour 2, which is green in the table; the keys left out keep their
  // empty values.
  guild_screens::SetupEmblem(*emblem_, "E_5_BC_2");
  EXPECT_EQ(Symbol().spriteName(), "guild_emblem_05");
  EXPECT_EQ(Back().color(), kGreen);
  // This object carries a plain UIBase with no emblem layers, so the call has nothing to draw on
  // and must simply return.
  engine::GameObject& other = engine::GameObject::Create("Other");
  EXPECT_NO_THROW(guild_screens::SetupEmblem(other.AddComponent<UIBase>(), "E_5"));
}

}  // namespace
