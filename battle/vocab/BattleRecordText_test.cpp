#include "battle/vocab/BattleRecordText.h"

#include <gtest/gtest.h>

#include <limits>

#include "net/messages/EnumInfo.h"

namespace {

TEST(BattleRecordTextTest, BattleActionLine) {
  BattleAction a;
  a.action_type = eBattleActionType::FireSkill;
  a.owner_battle_index = 0;
  a.owner_card_index = 2;
  a.target_battle_index = 1;
  a.target_card_index = 255;
  a.target_card_list = {0, 2};
  a.floatValue = 7.5f;
  a.skill_idx = 201;
  a.intValue = 1017;
  EXPECT_EQ(BattleRecordText::Of(a),
            "FireSkill o=0:2 t=1:255 fv=7.5 iv=1017 sk=201 inv=0 list=[0,2]");
}

TEST(BattleRecordTextTest, CardActionLine) {
  CardAction a;
  a.action_type = eCardActionType::Damage;
  a.damage_flag = eCardActionDamageFlag::Critical | eCardActionDamageFlag::Block;
  a.intValue = 412;
  a.skill_index = 255;
  a.function_type = eFUNCTION_TYPE::Attack;
  a.buff_type = eSKILL_BUFF_TYPE::DeBuff;
  a.boolValue = true;
  a.special_state_count = 3;
  EXPECT_EQ(BattleRecordText::Of(a),
            "Damage flag=Critical|Block iv=412 fv=0 fv2=0 sk=255 fn=Attack bt=DeBuff bv=1 n=3");
}

TEST(BattleRecordTextTest, FlagsAndFloats) {
  EXPECT_EQ(BattleRecordText::Flags(eCardActionDamageFlag::None), "None");
  EXPECT_EQ(BattleRecordText::Flags(static_cast<eCardActionDamageFlag>(1 | 4096)), "Evade|4096");
  EXPECT_EQ(BattleRecordText::Flags(static_cast<eCardActionDamageFlag>(1 << 20)), "1048576");
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{1, "1"},
                        {0.1f, "0.1"},
                        {-100, "-100"},
                        {2.5e-5f, "2.5e-05"},
                        {std::numeric_limits<float>::infinity(), "inf"}};
  for (const Case& c : cases) EXPECT_EQ(BattleRecordText::Float(c.value), c.text);
  // Unknown kinds show as numbers rather than vanishing.
  CardAction unknown;
  unknown.action_type = static_cast<eCardActionType>(99);
  EXPECT_EQ(BattleRecordText::Of(unknown).rfind("99 flag=None", 0), 0u);
}

}  // namespace
