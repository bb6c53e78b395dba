#include "screens/modes/ModesTemplates.h"

#include <gtest/gtest.h>

#include "ui/SpriteStates_test.h"

namespace {

// The mode screens' multi-sprites (dispatch digits and take buttons, tower floors and stars,
// ranking frames and covers, the training center's dots) draw a sprite of their own per state.
TEST(ModesTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterModesTemplates);
}

}  // namespace
