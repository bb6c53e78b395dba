#pragma once
// The pooled card and buff widgets of the battle page's template, and the look-switching gauge the
// card and the page share (PAGE_BattleWidgetTemplate.cpp).
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Ref.h"

class FlitterMiniAnimData;
class PAGE_Battle;
class UIProgressBar;
class UISpriteMulti;

namespace battle_template {

// A gauge whose bar and thumb switch looks by index (sprite 0 the normal look, 1 the other).
UIProgressBar& LookGauge(const engine::TemplateNode& node, int width, int height, int depth,
                         engine::Ref<UISpriteMulti>& sprite, engine::Ref<UISpriteMulti>& thumb,
                         const char* look0, const char* look1);
// A card's flight to or from the front: its "MoveTo" tween takes the target when it plays.
FlitterMiniAnimData CardMove(const char* name);
void BuildCard(const engine::TemplateNode& node, PAGE_Battle& page);
void BuildBuff(const engine::TemplateNode& node, PAGE_Battle& page);

}  // namespace battle_template
