// A guild's own texts shown as typed: every literal-text tag in them goes, even one that removing
// another forms, and the whole is wrapped once.
#include "screens/guild/GuildText.h"

#include <gtest/gtest.h>

namespace {

TEST(GuildLiteralTextTest, TagsInsideAreDroppedAndTheTextIsWrappedOnce) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain", "[pre]plain[/pre]"},
      {"", "[pre][/pre]"},
      {"a[pre]b[/pre]c", "[pre]abc[/pre]"},
      {"[pr[/pre]e]x", "[pre]x[/pre]"},
      {"[b]bold[/b]", "[pre][b]bold[/b][/pre]"},
  };
  for (const Case& c : cases) EXPECT_EQ(guild_screens::LiteralText(c.text), c.shown) << c.text;
}

}  // namespace
