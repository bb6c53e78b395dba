// The battle HUD's templates (mode panels, card info window, damage meter): every multi-sprite
// names a sprite of its own for each state.
#include "screens/battle_hud/BattleModePanels.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "screens/battle_hud/UI_BattleDamageMeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/SpriteStates_test.h"

namespace {

TEST(BattleHudTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates([] {
    RegisterBattleModePanelTemplates();
    RegisterBattleCardInfoTemplate();
    RegisterUI_BattleDamageMeterTemplate();
  });
}

}  // namespace
