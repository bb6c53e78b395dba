#pragma once
// The three colours of the battle's skill gauges (casting, cooling, cannot fire), from the colour
// table: the command buttons and the card info window's skill rows paint them alike.
#include "base/UIColor.h"
#include "engine/core/Color.h"

struct BattleGaugeColors {
  engine::Color casting = engine::Color::black;
  engine::Color cooltime = engine::Color::black;
  engine::Color cannotFire = engine::Color::black;

  static BattleGaugeColors FromColorTable() {
    return {UIColor::GetColorCode("BattleGaugeSkillCasting"),
            UIColor::GetColorCode("BattleGaugeSkillCooltime"),
            UIColor::GetColorCode("BattleGaugeSkillCannotFire")};
  }
};
