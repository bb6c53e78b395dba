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
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterBattleModePanelTemplates();
  RegisterBattleCardInfoTemplate();
  RegisterUI_BattleDamageMeterTemplate();
  int counted = 0;
  EXPECT_EQ(template_testing::MultiSpritesWithoutStates(&counted), std::vector<std::string>{});
  EXPECT_GT(counted, 0);
  engine::TemplateRegistry::Clear();
}

}  // namespace
