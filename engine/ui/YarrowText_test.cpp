#include "engine/ui/YarrowText.h"

#include <gtest/gtest.h>

using engine::Color;

namespace {

TEST(YarrowTextTest, StripSymbolsRemovesOnlyRecognisedMarkup) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[ff0000]red[-] plain", "red plain"},
      {"[FF000080]half[-]", "half"},
      {"[80]alpha", "alpha"},
      {"[b]bold[/b] [i]it[/i] [u]u[/u] [s]s[/s] [sub]x[/sub][sup]y[/sup] [c]c[/c]", "bold it u s xy c"},
      {"[url=https://a/b]link[/url]", "link"},
      {"[url=unclosed", "[url=unclosed"},
      {"[zz0000]no[12345]no[]", "[zz0000]no[12345]no[]"},
      {"[[-]b]", "[b]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(YarrowText::StripSymbols(c.in), c.out) << c.in;
}

TEST(YarrowTextTest, ParseSymbolDescribesTheToken) {
  size_t i = 0;
  YarrowText::Markup m;
  ASSERT_TRUE(YarrowText::ParseSymbol("[00ff0040]x", i, &m));
  EXPECT_EQ(i, 10u);
  EXPECT_EQ(m.kind, YarrowText::Markup::Kind::Color);
  EXPECT_EQ(m.color, Color(0, 1, 0, 64 / 255.0f));
  i = 2;
  ASSERT_TRUE(YarrowText::ParseSymbol("ab[url=x]", i, &m));
  EXPECT_EQ(m.kind, YarrowText::Markup::Kind::Url);
  EXPECT_EQ(m.url, "x");
  i = 0;
  EXPECT_FALSE(YarrowText::ParseSymbol("plain", i));
  EXPECT_EQ(i, 0u);
}

TEST(YarrowTextTest, ColoursRoundTripThroughHex) {
  EXPECT_EQ(YarrowText::ParseColor24("FF8000"), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(YarrowText::ParseColor32("x00FF0080", 1), Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(YarrowText::EncodeColor24(Color(1, 0.5f, 0, 1)), "FF8000");
  EXPECT_EQ(YarrowText::EncodeColor32(Color(0, 0, 1, 0)), "0000FF00");
  EXPECT_EQ(YarrowText::ParseColor24("GG0000"), Color(0, 0, 0, 1)) << "bad digits read as zero";
}

TEST(YarrowTextTest, VerticalTextPutsEachCharacterOnItsOwnLine) {
  EXPECT_EQ(YarrowText::ConvertVerticalText("ab"), "a\nb");
  EXPECT_EQ(YarrowText::ConvertVerticalText("[ff0000]日本[-]"), "[ff0000]日\n本[-]");
  EXPECT_EQ(YarrowText::ConvertVerticalText("a\nb"), "a\n\nb");
}

}  // namespace
