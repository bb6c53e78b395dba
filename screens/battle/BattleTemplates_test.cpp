// The battle page's templates: every multi-sprite names a sprite of its own for each state.
#include "screens/battle/BattleTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/SpriteStates_test.h"

namespace {

TEST(BattleTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterBattleTemplates();
  int counted = 0;
  EXPECT_EQ(template_testing::MultiSpritesWithoutStates(&counted), std::vector<std::string>{});
  EXPECT_GT(counted, 0);
  engine::TemplateRegistry::Clear();
}

}  // namespace
