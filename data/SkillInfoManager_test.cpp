// The skill table: actions and their conditions, derived types, linked skills followed through one
// visited list, the description marks, and the tag texts.
#include "data/SkillInfoManager.h"

#include <gtest/gtest.h>

#include "battle/vocab/SkillAdditionLinkData.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/StringTable.h"

namespace {

using F = eFUNCTION_TYPE;
using S = eCARD_STATE_TYPE;
using SkillTest = TableTest<SkillInfoManager>;

// Bash has no action 3, so its list holds three actions numbered 1, 2 and 4. Rows 11 and 12 link
// to each other, and 11 also to itself. Of the three rows before the last, one repeats IDN 12, one
// has IDN 0 and one an empty ID, so none of them enters the table.
constexpr const char* kSkills =
    // 10: a stun that lasts, with a condition on both sides and a ranged value.
    R"(<Row IDN="10" ID="Bash" Type="Active" Target="Enemy" IconID="i10" CastingTime="1.5" )"
    R"(Action_Function_1="Attack" Action_Value_1="10,20" Action_Target_1="Enemy" )"
    R"(Action_Function_2="Stun" Action_Value_2="1" Action_Duration_2="3" Action_ConditionProb_2="5000" )"
    R"(Action_ConditionType_2="Race|HPLow" Action_ConditionValue_2="Human,Nobody,Dragon|30" Action_ConditionMaxCount_2="2" )"
    R"(Action_Function_4="Resurrection" Action_Priority_4="7"/>)"
    // 11: a marker, triggered by stun, linking to 12 and to itself.
    R"(<Row IDN="11" ID="Mark" Type="Passive" Target="Self" Action_Function_1="MarkerDamage" )"
    R"(Action_Function_2="HitActSkill" Action_Value_2="12" Action_Function_3="HitActSkill" Action_Value_3="11" )"
    R"(Action_Function_4="Heal" Action_ConditionType_4="State" Action_ConditionValue_4="Stun,MarkerState,Sleep"/>)"
    // 12: links back to 11; a sleep condition only.
    R"(<Row IDN="12" ID="Back" Type="Passive" Target="Self" Action_Function_1="HitActSkill" Action_Value_1="11" )"
    R"(Action_Function_2="Attack" Action_ConditionType_2="State" Action_ConditionValue_2="Sleep"/>)"
    R"(<Row IDN="12" ID="Twice"/><Row IDN="0" ID="Zero"/><Row IDN="13" ID=""/>)"
    R"(<Row IDN="14" ID="Empty" Type="Active" Target="Self"/>)";

TEST_F(SkillTest, ActionsAndTheirDerivedValues) {
  KVL::testing::LogCapture log;
  Load(kSkills);
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"SkillInfo already exist IDN:12 ID:Twice",
                                                    "SkillInfo invalid IDN:0 ID:Zero",
                                                    "SkillInfo invalid IDN:13 ID:"}));
  const SkillInfo& bash = *table().GetInfoByStrKey("Bash");
  EXPECT_EQ(bash.NameKey, "TBL_Skill_Name_Bash");
  EXPECT_EQ(bash.AI_HP, 100.0f);
  ASSERT_EQ(bash.ActionList.size(), 3u);
  const SkillActionInfo& attack = bash.ActionList[0];
  EXPECT_EQ(attack.Value, 10.0f);
  ASSERT_TRUE(attack.ValueRange.has_value());
  EXPECT_EQ(attack.ValueRange->Value2, 20.0f);
  // The row names no type for either action: having no duration makes the attack Direct, and the
  // duration of 3 makes the stun Continue.
  EXPECT_EQ(attack.ActionType, eSKILL_ACTION_TYPE::Direct);
  EXPECT_EQ(attack.ValueType, eFUNCTION_VALUE_TYPE::Percent);
  EXPECT_FALSE(attack.ActionCondition.has_value());
  const SkillActionInfo& stun = bash.ActionList[1];
  EXPECT_EQ(stun.ActionType, eSKILL_ACTION_TYPE::Continue);
  EXPECT_EQ(stun.ValueType, eFUNCTION_VALUE_TYPE::Value);
  ASSERT_TRUE(stun.ActionCondition.has_value());
  EXPECT_EQ(stun.ActionCondition->Probability, 5000);
  // In "Race|HPLow" the part before the bar belongs to the target and the part after it to the
  // owner, and "Human,Nobody,Dragon|30" splits the same way. Nobody is no race and drops out
  // without spoiling the names around it.
  EXPECT_EQ(stun.ActionCondition->TargetCondtion.RaceTypeList,
            (std::vector<eCARD_RACE_TYPE>{eCARD_RACE_TYPE::Human, eCARD_RACE_TYPE::Dragon}));
  EXPECT_EQ(stun.ActionCondition->OwnerCondition.ConditionType, eSKILL_CONDITION_TYPE::HPLow);
  EXPECT_EQ(stun.ActionCondition->OwnerCondition.FloatValue, 30.0f);
  EXPECT_EQ(stun.ActionCondition->OwnerCondition.MaxCount, 2);
  // The third entry keeps its number 4, so a place in the list is not an action's number. Its row
  // asks for priority 7 but -10 is expected: for Resurrection the row's number does not count.
  EXPECT_EQ(bash.ActionList[2].ActionIndex, 4);
  EXPECT_EQ(bash.ActionList[2].Priority, -10);
  EXPECT_TRUE(bash.IsValid());
  EXPECT_FALSE(table().GetInfoByIntKey(14)->IsValid());  // no action
  // A skill is valid only when each of its actions is: a lasting action needs its duration.
  Reset();
  // Regen's tick has a duration of -100, which still counts as a duration. Leak's first action is
  // fine, but its second ticks without one, and that single action makes the whole skill invalid.
  Load(R"(<Row IDN="20" ID="Regen" Type="Passive" Target="Self" Action_Function_1="Heal" )"
       R"(Action_Type_1="Tick" Action_Duration_1="-100" Action_Function_2="Attack"/>)"
       R"(<Row IDN="21" ID="Leak" Type="Passive" Target="Self" Action_Function_1="Attack" )"
       R"(Action_Function_2="Heal" Action_Type_2="Tick"/>)");
  EXPECT_TRUE(table().GetInfoByIntKey(20)->IsValid());
  EXPECT_FALSE(table().GetInfoByIntKey(21)->IsValid()) << "a tick without a duration";
  Reset();
  Load(kSkills);
  const auto& states = table().GetInfoByIntKey(11)->ActionList[3].ActionCondition->TargetCondtion;
  EXPECT_EQ(states.StateTypeList,
            (std::vector<S>{S::Stun, S::MarkerState}));  // ends after the marker
  EXPECT_EQ(states.StateType, S::Stun);
}

TEST_F(SkillTest, FunctionAndTargetQuestions) {
  Load(kSkills);
  const SkillInfo& bash = *table().GetInfoByIntKey(10);
  EXPECT_TRUE(bash.TargetIsEnemy());
  EXPECT_FALSE(bash.TargetIsAll());
  EXPECT_TRUE(bash.HasFunction(F::Stun));
  // The answer follows the order asked, not that of the actions, which is Attack then Stun: Heal
  // is missing, Stun and Attack are kept, and the second Stun is dropped.
  EXPECT_EQ(bash.HasFunctionList({F::Heal, F::Stun, F::Attack, F::Stun}),
            (std::vector<F>{F::Stun, F::Attack}));
  EXPECT_FALSE(bash.HasFunctionList({F::Heal}).has_value());
  EXPECT_TRUE(bash.ContainDurationFunction({F::Stun}));
  EXPECT_FALSE(bash.ContainDurationFunction({F::Attack}));
  EXPECT_FALSE(bash.HasConditionState());
  EXPECT_TRUE(table().GetInfoByIntKey(11)->HasConditionState());
  EXPECT_FALSE(SkillInfo::IsBattleTextSkillNameAllow(""));
  EXPECT_FALSE(SkillInfo::IsBattleTextSkillNameAllow("$$hidden"));
  EXPECT_TRUE(SkillInfo::IsBattleTextSkillNameAllow("Bash"));
}

TEST_F(SkillTest, LinkedSkillsEndAtTheirFirstVisit) {
  Load(kSkills);
  const SkillInfo& mark = *table().GetInfoByIntKey(11);
  EXPECT_TRUE(mark.ContainStateFunction(S::MarkerDamage, false));
  // The first unvisited linked skill (12) answers for the rest; 12 links back to 11, already
  // visited.
  EXPECT_FALSE(mark.ContainStateFunction(S::Stun, true));
  // Sleep is found although 11's own state list ended before it: action 2 hands the question to
  // 12, whose condition lists Sleep. For the same reason the Stun in 11's action 4 was not found
  // above.
  EXPECT_TRUE(mark.ContainStateFunction(S::Sleep, true));
  EXPECT_TRUE(table().GetInfoByIntKey(10)->ContainStateFunction(S::Stun, false));
  // 12 asks 11 first, whose links are all visited and whose own condition has no sleep.
  const auto sleepers = table().GetHasStateSkills(S::Sleep, true);
  ASSERT_EQ(sleepers.size(), 1u);
  EXPECT_EQ(sleepers[0]->IDN, 11);

  std::vector<F> functions;
  EXPECT_TRUE(mark.FindInvokeStateFunctions(functions, false));
  EXPECT_EQ(functions, std::vector<F>{F::MarkerDamage});
  std::vector<S> states;
  EXPECT_TRUE(mark.FindTriggerStateFunctions(states, false));
  // Unlike ContainStateFunction, this walk goes on after a link returns. Action 2 of 11 leads to
  // 12, which adds Sleep; action 3 links to 11, already visited; then action 4 adds Stun and
  // MarkerState.
  EXPECT_EQ(states, (std::vector<S>{S::Sleep, S::Stun, S::MarkerState}));
  EXPECT_TRUE(SkillInfoManager::ExistChain(&mark));
  EXPECT_FALSE(SkillInfoManager::ExistChain(table().GetInfoByIntKey(14)));
  EXPECT_FALSE(SkillInfoManager::ExistChain(nullptr));
}

class SkillDescriptionTest : public SkillTest {
 protected:
  // The string table is one shared instance, so it is cleared here lest a text loaded by one test
  // reach the next.
  void TearDown() override {
    KVL::ClientStringData::ClearInstance();
    SkillTest::TearDown();
  }
};

TEST_F(SkillDescriptionTest, MarksAreFilledFromTheActions) {
  LoadStringTable(
      {{"TBL_Skill_Description_Bash",
        "Deals [#v1%] damage, [#v1%] again; stuns [#d2s] ([#p2%]) when [#c2] and [#co2], x[#cc2]"},
       {"TBL_ActCondition_Race", "race {0}"},
       {"TBL_ActCondition_Owner_HPLow", "HP below {0}%"},
       {"COMMON_CardRace_Human", "human"},
       {"COMMON_CardRace_Dragon", "dragon"},
       {"COLORCODE_SkillDescValue", "ff0000"},
       {"COLORCODE_SkillDescDuration", "00ff00"},
       {"COLORCODE_SkillDescCondition", "0000ff"},
       {"COLORCODE_SkillDescConditionCount", "ffff00"},
       {"COLORCODE_SkillDescColor", "[ffffff]{0}[-]"}});
  Load(kSkills);
  const SkillInfo& bash = *table().GetInfoByIntKey(10);
  // The range puts the suffix on both ends, and the chance of 5000 shows as 50%, so it counts in
  // ten-thousandths.
  EXPECT_EQ(bash.GetDescription(false, nullptr),
            "Deals (10%~20%) damage, (10%~20%) again; stuns 3s (50%) when race human,dragon and HP "
            "below 30%, x2");
  // The chance takes the same colour as the condition count, ffff00.
  EXPECT_EQ(bash.GetDescription(true, nullptr),
            "[ffffff]Deals [ff0000](10%~20%)[-] damage, [ff0000](10%~20%)[-] again; stuns "
            "[00ff00]3s[-] ([ffff00]50%[-]) "
            "when [0000ff]race human,dragon[-] and [0000ff]HP below 30%[-], x[ffff00]2[-][-]");
  const SkillInfo::CardStats card{250, 100, 500, 900};
  // With a card the value is coloured even though with_color is false, and the card's own number
  // follows: 10% of its AttackPower of 250 is 25, taken from the low end of the range. The
  // compared piece is exactly 31 characters long and ends with the space after "(25)".
  EXPECT_EQ(bash.GetDescription(false, &card).substr(0, 31), "Deals [ff0000](10%~20%)[-](25) ");
}

TEST_F(SkillDescriptionTest, DescriptionsAreCachedUntilTheReset) {
  LoadStringTable({{"TBL_Skill_Description_Bash", "old [#v2]"}});
  Load(kSkills);
  const SkillInfo& bash = *table().GetInfoByIntKey(10);
  EXPECT_EQ(bash.GetDescription(false, nullptr), "old 1");
  LoadStringTable({{"TBL_Skill_Description_Bash", "new [#v2]"}});
  // The new string table alone changes nothing, since the plain text is still cached; the reset
  // makes it be built again.
  EXPECT_EQ(bash.GetDescription(false, nullptr), "old 1");
  table().ResetDescriptions();
  EXPECT_EQ(bash.GetDescription(false, nullptr), "new 1");

  CS_SkillAdditionContainer root;
  root.unique_idn = 1;
  root.skill_idn = 10;
  CS_SkillAdditionValueData value;
  // value_idx is matched with the action's number, so 4.5 takes the place of the stun's value 1 in
  // [#v2].
  value.value_idx = 2;
  value.value = 4.5f;
  root.action_value_list.emplace({value});
  const SkillAdditionLinkData link(root, {root});
  EXPECT_EQ(bash.GetDescription(false, nullptr, &link), "new 4.5");
  EXPECT_EQ(bash.GetDescription(false, nullptr), "new 1") << "a link is never cached";
}

TEST_F(SkillDescriptionTest, ASkillLinkingToItselfDescribesItselfOnce) {
  LoadStringTable({{"TBL_Skill_Description_Mark", "mark<[#v2]><[#v3]>"},
                   {"TBL_Skill_Description_Back", "back<[#v1]>"}});
  Load(kSkills);
  // Starting at 11, [#v2] shows 12's text, whose own [#v1] leads back to the visited 11 and comes
  // out empty. [#v3] links 11 to itself and is empty too.
  EXPECT_EQ(table().GetInfoByIntKey(11)->GetDescription(false, nullptr), "mark<back<>><>");
}

TEST_F(SkillDescriptionTest, TagTexts) {
  LoadStringTable({{"TBL_Skill_TagDesc_Burn", "Burns over time"}});
  EXPECT_EQ(SkillInfoManager::GetTagDescription("Burn"), "Burns over time");
  EXPECT_TRUE(SkillInfoManager::HasTagDescription("Burn"));
  EXPECT_EQ(SkillInfoManager::GetTagDescription("Freeze"), "");
  EXPECT_FALSE(SkillInfoManager::HasTagDescription("Freeze"));
}

// A card that meets conditions of the listed types.
struct FakeCard : SkillActionInfo::ConditionSubject {
  std::vector<eSKILL_CONDITION_TYPE> meets;
  bool IsConditionMatch(const SkillActionConditionInfo::ConditionData& condition) const override {
    return std::find(meets.begin(), meets.end(), condition.ConditionType) != meets.end();
  }
};

TEST_F(SkillTest, ActionsFireWhenBothSidesPassAndTheDrawAllows) {
  Load(kSkills);
  const SkillActionInfo& stun = table().GetInfoByIntKey(10)->ActionList[1];
  FakeCard owner, target;
  KVL::Random random(7);
  // The stun wants a Race target and an HPLow owner. First neither side passes, then only the
  // target, and both calls fail even with 10000 as the fourth argument.
  EXPECT_FALSE(stun.CanAction(owner, target, 0, 10000, random));
  target.meets = {eSKILL_CONDITION_TYPE::Race};
  EXPECT_FALSE(stun.CanAction(owner, target, 0, 10000, random));
  owner.meets = {eSKILL_CONDITION_TYPE::HPLow};
  EXPECT_TRUE(stun.CanAction(owner, target, 0, 10000, random));
  // Both sides still pass; the 0 in place of 10000 is enough to stop the action.
  EXPECT_FALSE(stun.CanAction(owner, target, 0, 0, random));
  FakeCard nobody;
  EXPECT_TRUE(table().GetInfoByIntKey(10)->ActionList[0].CanAction(nobody, nobody, 0, 0, random))
      << "no condition";
  EXPECT_TRUE(table().GetInfoByIntKey(11)->ActionList[1].CanAction(nobody, nobody, 0, 0, random))
      << "a linked skill";
  // The count starts at -1 to show that a call that finds nothing leaves it untouched.
  int count = -1;
  EXPECT_EQ(table().GetInfoByIntKey(11)->ActionList[3].HasSpecialStateCondition(count),
            S::None);  // Stun is no special state
  EXPECT_EQ(count, -1);
}

}  // namespace
