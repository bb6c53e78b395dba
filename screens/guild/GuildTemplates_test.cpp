// The guild screens' templates: every multi-sprite names a sprite of its own for each state.
#include "screens/guild/GuildTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/testing/Harness.h"
#include "ui/SpriteStates_test.h"

namespace {

TEST(GuildTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterGuildTemplates);
}

// Every field a template must bind is bound, in the template and in each list row under it.
TEST(GuildTemplatesTest, EveryTemplateBindsEveryRequiredField) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterGuildTemplates();
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    SCOPED_TRACE(path);
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine::UnboundRefs(*tmpl), std::vector<std::string>{});
  }
  engine::TemplateRegistry::Clear();
}

}  // namespace
