// The event screens' templates: every multi-sprite names a sprite of its own for each state, and
// every template binds the fields it must.
#include "screens/event/EventTemplates.h"

#include <gtest/gtest.h>

#include "ui/SpriteStates_test.h"

namespace {

TEST(EventTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterEventTemplates);
}

TEST(EventTemplatesTest, EveryTemplateBindsEveryRequiredField) {
  template_testing::ExpectEveryTemplateBindsEveryRequiredField(RegisterEventTemplates);
}

}  // namespace
