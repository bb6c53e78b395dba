// The guild screens' templates: every multi-sprite names a sprite of its own for each state, and
// every template binds the fields it must.
#include "screens/guild/GuildTemplates.h"

#include <gtest/gtest.h>

#include "ui/SpriteStates_test.h"

namespace {

TEST(GuildTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterGuildTemplates);
}

TEST(GuildTemplatesTest, EveryTemplateBindsEveryRequiredField) {
  template_testing::ExpectEveryTemplateBindsEveryRequiredField(RegisterGuildTemplates);
}

}  // namespace
