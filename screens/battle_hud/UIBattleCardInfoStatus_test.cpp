/*
 * Checks the bonus arithmetic on its own and then a whole row against a real card. The first test
 * calls the static calculation directly, with no scene. The second wires three labels to a row,
 * changes the card's function values step by step and reads back the text after each update. Its
 * steps share one card and one row, so their order matters.
 */
#include "screens/battle_hud/UIBattleCardInfoStatus.h"

#include <gtest/gtest.h>

#include "battle/engine/Card.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

// With add and ratio, 1000 + 200 = 1200 grows by 120 to 1320, which is 320 over the base. The
// floor applies to the grown sum, not to the bonus: 100 - 500 = -400 is lifted to 1, giving -99.
TEST(CardInfoStatusTest, BonusesGrowTheSumByTheRatioAndMaximumHPKeepsAFloorOfOne) {
  const struct {
    const char* what;
    std::int32_t base;
    double add, ratio;
    std::optional<std::int64_t> floor;
    std::int64_t bonus;
  } cases[] = {
      {"add and ratio", 1000, 200, 0.1, 0, 320},
      {"ratio truncated", 1000, 5, 0.0015, 0, 6},  // 1005 + 1.5075
      {"HP floor", 100, -500, 0, 1, -99},          // never below 1
      {"attack floor", 100, -500, 0, 0, -100},
      {"defence without floor", 100, -500, 0, std::nullopt, -500},
      {"nothing", 50, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UIBattleCardInfoStatus::StatBonus(c.base, c.add, c.ratio, c.floor), c.bonus);
  }
}

TEST(CardInfoStatusTest, RowsShowTheBonusInItsColourAndImmunitiesAddTheGeneralOnes) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIPanel& panel = ui.Panel("Detail", 1);
  engine::GameObject& rowObject = ui.Object("Row", &panel.transform());
  UIBattleCardInfoStatus& row = rowObject.AddComponent<UIBattleCardInfoStatus>();
  row.m_StatName = &ui.Widget<UILabel>("Name", {0, 0}, 100, 20, 1, &rowObject.transform());
  row.m_StatValue = &ui.Widget<UILabel>("Value", {0, 0}, 100, 20, 1, &rowObject.transform());
  row.m_AddedValue = &ui.Widget<UILabel>("Added", {0, 0}, 100, 20, 1, &rowObject.transform());
  row.m_AddValueColor = engine::Color::green;

  CS_CardBaseData data;
  data.defense_power = 100;
  Card card(data, eBATTLE_CARD_TYPE::Self);
  card.AddStaticFunctionValue(eFUNCTION_TYPE::AddDefensePower, 40);
  row.Setup(UIBattleCardInfoStatus::eDetailStatusType::Defense);
  row.UpdateValue(card, false);
  EXPECT_EQ(row.m_AddedValue->text(), "(+40)");
  EXPECT_EQ(row.m_AddedValue->color(), engine::Color::green);

  // Static values of one function accumulate on the card: 40 and then -90 leave -50, so the row
  // must follow the sum and not the latest entry.
  card.AddStaticFunctionValue(eFUNCTION_TYPE::AddDefensePower, -90);  // now -50 in all
  row.UpdateValue(card, false);
  EXPECT_EQ(row.m_AddedValue->text(), "(-50)");
  EXPECT_NE(row.m_AddedValue->color(), engine::Color::green);

  card.AddStaticFunctionValue(eFUNCTION_TYPE::ImmuneAll, 0.2);
  card.AddStaticFunctionValue(eFUNCTION_TYPE::ImmuneCC, 0.5);
  // The stun row adds ImmuneAll and ImmuneCC, 0.2 + 0.5 = 0.7. The damage-over-time row below
  // takes ImmuneAll alone and shows 0.2.
  row.SetupFunction(eFUNCTION_TYPE::ImmuneStun, nullptr, false);
  EXPECT_EQ(row.m_StatName->text().rfind("[url=skilltag@ImmuneStun]", 0), 0u);
  row.UpdateValue(card, true);
  EXPECT_EQ(row.m_StatValue->text(), "0.7") << "stun immunity shows the general immunities too";
  row.SetupFunction(eFUNCTION_TYPE::ImmuneDotDamage, nullptr, false);
  row.UpdateValue(card, true);
  EXPECT_EQ(row.m_StatValue->text(), "0.2");
  // The card holds no value for this function, so the 1.0 is the neutral factor itself.
  row.SetupFunction(eFUNCTION_TYPE::RatioActiveTime, nullptr, false);
  row.UpdateValue(card, true);
  EXPECT_EQ(row.m_StatValue->text(), "1.0") << "a ratio shows as a factor";
  EXPECT_EQ(row.m_AddedValue->text(), "");
}

}  // namespace
