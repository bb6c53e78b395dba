#pragma once
// The HUD root's controls in the battle page's template (PAGE_BattleHudTemplate.cpp).
#include "engine/assets/TemplateBuilder.h"

class UIBattle_UI;

void BuildBattleHudControls(const engine::TemplateNode& hudNode, UIBattle_UI& hud);
