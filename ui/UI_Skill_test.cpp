/*
 * Runs the skill icon from its registered template inside a widget scene, with taps and holds sent
 * through the harness to its path. The fixture pairs a hand-made skill with a table row of the
 * same IDN, because Setup reads the former and the tooltip reads the latter. The tests cover the
 * icon and level text, the tooltip's conditions, the link's override of a value, and the click
 * switch. Tests that read tooltip texts load their strings first.
 */
#include "ui/UI_Skill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_SkillAdditionContainer.h"
#include "net/messages/CS_SkillAdditionValueData.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

// Must match the place where SetUp puts the icon, under the object "Slot", since holds and taps
// find it by this path.
constexpr const char* kPath = "UIRoot/Panel/Slot/UI_Skill";

class SkillIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fireball_.IDN = 12;
    fireball_.ID = "SK_FIRE";
    // The string tables loaded below have no such key, so a tooltip reading "Skill: Fireball"
    // shows that its name came from the table row.
    fireball_.NameKey = "TBL_Skill_12";
    fireball_.SkillType = eSKILL_TYPE::Active;
    fireball_.IconID = "fireball";
    tables_.Skills(R"(<Row IDN="12" ID="SK_FIRE" Type="Active" Target="Enemy" CoolTime="8"/>)");
    icon_ =
        s_.screens.prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, &s_.screens.ui.Object("Slot"));
    ASSERT_NE(icon_, nullptr) << "the template is registered with the common widgets";
  }

  // Order matters: the scene must be made after the harness, and members are destroyed in reverse,
  // so the tables are emptied first and the harness goes last.
  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  SkillInfo fireball_;
  UI_Skill* icon_ = nullptr;
};

TEST_F(SkillIconTest, ShowsTheSkillsIconOrTheQuestionMarkAndTheLevelFromOneUp) {
  struct Case {
    const char* what;
    const SkillInfo* skill;
    int level;
    const char* icon;
    const char* level_text;
  };
  const Case cases[] = {
      {"a skill at level 1", &fireball_, 1, "icon_skill_fireball", "1"},
      {"a skill at level 0", &fireball_, 0, "icon_skill_fireball", ""},
      {"no skill", nullptr, 3, "icon_skill_QuestionMark", "3"},
  };
  for (const Case& c : cases) {
    // Hidden before each case, so the IsShow check below can pass only if Setup made the icon
    // visible again.
    icon_->SetShow(false);
    icon_->Setup(c.skill, c.level, eSKILL_TYPE::Passive);
    EXPECT_EQ(icon_->m_Icon->IconName(), c.icon) << c.what;
    EXPECT_EQ(icon_->m_Frame->IconName(), "icon_skill_uiframe") << c.what;
    EXPECT_EQ(icon_->m_Level->text(), c.level_text) << c.what;
    EXPECT_TRUE(icon_->IsShow()) << c.what << ": a set-up shows the icon";
    EXPECT_EQ(icon_->Skill(), c.skill) << c.what;
  }
}

TEST_F(SkillIconTest, ALongPressOpensTheSkillTooltipOnlyWhenEnabledAndWithASkill) {
  LoadStringTable(
      {{"TOOLTIP_SkillName", "Skill: {0}"},
       {"TBL_Skill_Name_SK_FIRE", "Fireball"},
       {"TBL_Skill_Description_SK_FIRE", "Burns what it hits"},
       {"COLORCODE_SkillDescColor", "<{0}>"}});  // the coloured form wraps the whole text
  icon_->Setup(&fireball_, 1, eSKILL_TYPE::Passive);
  // Turns the collider on for the hold; the tooltip needs no click callback.
  icon_->ClickEnable(true, nullptr);
  h_.Hold(kPath, 0.5f);
  EXPECT_FALSE(s_.Layer1().IsShowing()) << "the tooltip is off until enabled";
  icon_->TooltipEnable = true;
  h_.Hold(kPath, 0.5f);
  // Shown casts to the asked type, so this is null both when nothing is open and when another kind
  // of tooltip is.
  auto* shown = s_.Shown<TooltipDynamicTextProperty>();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->mTexts.size(), 3u);
  EXPECT_EQ(shown->mTexts[0], "Skill: Fireball");
  EXPECT_EQ(shown->mTexts[1], "<Burns what it hits>");
  // Closed here so that the last check starts from an empty layer; TooltipEnable stays true, which
  // leaves the null skill as the reason no tooltip opens.
  s_.tooltips->Close();
  icon_->Setup(nullptr, 1, eSKILL_TYPE::Passive);
  h_.Hold(kPath, 0.5f);
  EXPECT_FALSE(s_.Layer1().IsShowing()) << "the question mark has no tooltip";
}

TEST_F(SkillIconTest, AnEquipmentSkillsAdditionLinkSetsTheValuesItsTooltipShows) {
  // Replaces the fixture's row with one that has an action value of 40. The link gives 55 for
  // value index 1, the one "[#v1%]" names, so the number in the description tells which source was
  // used.
  tables_.Skills(
      R"(<Row IDN="12" ID="SK_FIRE" Type="Active" Target="Enemy" CoolTime="8" )"
      R"(Action_Type_1="Direct" Action_Target_1="Enemy" Action_Function_1="Attack" Action_Value_1="40"/>)");
  LoadStringTable({{"TOOLTIP_SkillName", "Skill: {0}"},
                   {"TBL_Skill_Name_SK_FIRE", "Fireball"},
                   {"TBL_Skill_Description_SK_FIRE", "Deals [#v1%] damage"},
                   {"COLORCODE_SkillDescColor", "{0}"},
                   {"COLORCODE_SkillDescValue", "FFFFFF"}});
  CS_SkillAdditionContainer root;
  root.unique_idn = 1;
  root.skill_idn = 12;
  CS_SkillAdditionValueData value;
  value.value_idx = 1;
  value.value = 55;
  root.action_value_list = std::vector<CS_SkillAdditionValueData>{value};
  const SkillAdditionLinkData link(root, {root});
  // Closes the previous tooltip before holding, so each call reads a newly opened one. The
  // fallback text contains neither 55 nor 40, so a tooltip that fails to open fails the checks
  // too.
  const auto description = [&] {
    icon_->TooltipEnable = true;
    s_.tooltips->Close();
    h_.Hold(kPath, 0.5f);
    auto* shown = s_.Shown<TooltipDynamicTextProperty>();
    return shown != nullptr && shown->mTexts.size() == 3 ? shown->mTexts[1]
                                                         : std::string("<no tooltip>");
  };
  icon_->Setup(&fireball_, 1, eSKILL_TYPE::Passive, &link);
  EXPECT_NE(description().find("55"), std::string::npos) << "the link's value";
  icon_->Setup(&fireball_, 1, eSKILL_TYPE::Passive);
  EXPECT_NE(description().find("40"), std::string::npos)
      << "a set-up without a link drops the last one";
}

TEST_F(SkillIconTest, ClicksReachTheCallbackOnlyWhileEnabled) {
  icon_->Setup(&fireball_, 1, eSKILL_TYPE::Passive);
  int clicks = 0;
  icon_->ClickEnable(true, [&](UIBase&) { ++clicks; });
  h_.Tap(kPath);
  EXPECT_EQ(clicks, 1);
  // This callback would also raise the count, so a total still at 1 shows that neither the old nor
  // the new one ran.
  icon_->ClickEnable(false, [&](UIBase&) { ++clicks; });
  EXPECT_FALSE(h_.TryTap(kPath));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
