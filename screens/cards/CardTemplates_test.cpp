// The card screens' templates: every multi-sprite names a sprite of its own for each state.
#include "screens/cards/CardTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/SpriteStates_test.h"

namespace {

TEST(CardTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterCardTemplates);
}

}  // namespace
