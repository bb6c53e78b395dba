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
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterBattleTemplates);
}

}  // namespace
