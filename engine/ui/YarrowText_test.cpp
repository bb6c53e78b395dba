/*
 * Checks YarrowText's markup, colours, vertical text, wrapping and measuring, partly against
 * written answers and partly by comparing two routes to the same result, so that a disagreement
 * shows even where no answer is spelled out. The larger tests walk a table of cases and print the
 * text or label of the one that failed. Layout takes its input from the static
 * YarrowText::settings and dynamicFont_when_missing, so the layout tests fill what they use before
 * each call and restore the defaults at the end, because tests in one process share these statics.
 */
#include "engine/ui/YarrowText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "engine/ui/Font.h"

using engine::Color;

namespace {

TEST(YarrowTextTest, StripSymbolsRemovesOnlyRecognisedMarkup) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Stripping is a single pass: in "[[-]b]" the first bracket starts no markup and stays, "[-]"
  // goes, and the "[b]" that this leaves is not read again. "[12345]" stays because five digits
  // are neither an alpha nor a colour. In the nested "[pre]" case the inner "[pre]" is text, the
  // first "[/pre]" ends the run, and the second is ordinary markup and vanishes.
  const Case cases[] = {
      {"[ff0000]red[-] plain", "red plain"},
      {"[FF000080]half[-]", "half"},
      {"[80]alpha", "alpha"},
      {"[b]bold[/b] [i]it[/i] [u]u[/u] [s]s[/s] [sub]x[/sub][sup]y[/sup] [c]c[/c]",
       "bold it u s xy c"},
      {"[url=https://a/b]link[/url]", "link"},
      {"[url=unclosed", "[url=unclosed"},
      {"[zz0000]no[12345]no[]", "[zz0000]no[12345]no[]"},
      {"[[-]b]", "[b]"},
      {"[pre][ff0000]as [url=x]typed[/url][-][/pre][b]", "[ff0000]as [url=x]typed[/url][-]"},
      {"[pre][pre][b][/pre][/pre]", "[pre][b]"},
      {"[pre]unclosed [b]", "unclosed [b]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(YarrowText::StripSymbols(c.in), c.out) << c.in;
}

TEST(YarrowTextTest, ParseSymbolDescribesTheToken) {
  size_t i = 0;
  YarrowText::Markup m;
  // The token is ten characters long, brackets included, so the index ends at 10, on the "x". The
  // hexadecimal alpha 40 is 64, hence 64 / 255.
  ASSERT_TRUE(YarrowText::ParseSymbol("[00ff0040]x", i, &m));
  EXPECT_EQ(i, 10u);
  EXPECT_EQ(m.kind, YarrowText::Markup::Kind::Color);
  EXPECT_EQ(m.color, Color(0, 1, 0, 64 / 255.0f));
  // The index need not start at 0: parsing begins at the bracket in position 2, and the url comes
  // back without "url=" or the brackets.
  i = 2;
  ASSERT_TRUE(YarrowText::ParseSymbol("ab[url=x]", i, &m));
  EXPECT_EQ(m.kind, YarrowText::Markup::Kind::Url);
  EXPECT_EQ(m.url, "x");
  // A failed parse must leave the index alone, so that a caller can go on to read the same
  // character as text. This call also covers leaving out the description.
  i = 0;
  EXPECT_FALSE(YarrowText::ParseSymbol("plain", i));
  EXPECT_EQ(i, 0u);
}

TEST(YarrowTextTest, ColoursRoundTripThroughHex) {
  EXPECT_EQ(YarrowText::ParseColor24("FF8000"), Color(1, 128 / 255.0f, 0, 1));
  // The offset skips the "x", which lets a colour be read from the middle of a longer text.
  EXPECT_EQ(YarrowText::ParseColor32("x00FF0080", 1), Color(0, 1, 0, 128 / 255.0f));
  // 0.5 * 255 is 127.5 and must come out as 80 (128), so encoding rounds where cutting off the
  // fraction would give 7F. Parsing "80" then yields 128 / 255, not exactly 0.5.
  EXPECT_EQ(YarrowText::EncodeColor24(Color(1, 0.5f, 0, 1)), "FF8000");
  EXPECT_EQ(YarrowText::EncodeColor32(Color(0, 0, 1, 0)), "0000FF00");
  EXPECT_EQ(YarrowText::ParseColor24("GG0000"), Color(0, 0, 0, 1)) << "bad digits read as zero";
}

TEST(YarrowTextTest, VerticalTextPutsEachCharacterOnItsOwnLine) {
  EXPECT_EQ(YarrowText::ConvertVerticalText("ab"), "a\nb");
  // Markup takes no line of its own: the break comes only between the two characters, and the
  // closing "[-]" stays on the last line with no break before it. The multi-byte characters must
  // remain whole.
  EXPECT_EQ(YarrowText::ConvertVerticalText("[ff0000]日本[-]"), "[ff0000]日\n本[-]");
  EXPECT_EQ(YarrowText::ConvertVerticalText("a\nb"), "a\n\nb");
}

TEST(YarrowTextTest, WrapMeasuresWhatItKeptAsCalculatePrintedSizeWould) {
  // Fallback metrics at size 16: narrow characters 8 wide, wide ones 16, lines 16 high.
  struct Case {
    const char* text;
    float width;
    float height;
    int maxLines;
    bool forced;
    float spacingX;
    float spacingY;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  // At width 60 "one two" takes 7 * 8 = 56 and fits, but "three four" needs 80, so that text makes
  // four lines; a height of 40 keeps two of them (32), as a third would need 48. With spacingX 1
  // even "one two" is too wide, at 7 * 8 + 6 = 62. At width 50 a line holds six narrow characters
  // or three wide ones, 48 either way.
  const Case cases[] = {
      {"Item 123", inf, inf, 0, false, 0, 0},
      {"one two three four five", 60, inf, 0, false, 0, 0},      // spaces dropped at the breaks
      {"one two three four five", 60, 40, 0, false, 0, 0},       // lines cut by the height
      {"one two three four five", 60, inf, 2, false, 1, 3},      // line limit, spacing
      {"abcdefghijklmnopqrstuvwxyz", 50, inf, 0, true, 0, 0},    // forced breaks inside a word
      {"abcdefghij klmnopqrstuvwxyz", 50, inf, 0, false, 0, 0},  // an overlong word breaks anyway
      {"日本語のテキストです", 50, inf, 0, false, 0, 0},         // breaks beside wide characters
      {"[ff0000]red [b]bold[/b][-] and [url=a b c]link[/url] x", 70, inf, 0, false, 0, 0},
      {"[url=a\nb]x y z[/url] w", 20, inf, 0, false, 0, 0},  // a link target holding a line break
      {"\nafter an empty line\n", 80, inf, 0, false, 0, 0},
      {"\nfirst line empty", 80, inf, 1, false, 0, 0},
      {"\n\n", inf, inf, 0, false, 0, 0},
      {"[b][/b]", inf, inf, 0, false, 0, 0},  // markup only
      {"a\rb c\r d", 20, inf, 0, false, 0, 0},
      {"\xE0\x80 \xE0 \xFF\x80x y", 20, inf, 0, false, 0, 0},  // broken UTF-8 near the breaks
      {"a b", 1, 1, 0, false, 0, 0},                           // nothing fits
  };
  for (const Case& c : cases) {
    // Starting from the defaults keeps one case's limits out of the next and leaves both font
    // pointers null, which is what selects the fallback metrics.
    YarrowText::settings = YarrowText::Settings{};
    YarrowText::settings.regionWidth = c.width;
    YarrowText::settings.regionHeight = c.height;
    YarrowText::settings.maxLines = c.maxLines;
    YarrowText::settings.wordWrapForced = c.forced;
    YarrowText::settings.spacingX = c.spacingX;
    YarrowText::settings.spacingY = c.spacingY;
    std::string plain, measured;
    const bool plainFits = YarrowText::WrapText(c.text, plain);
    // No text here measures -1 by -1, so a WrapText that left the size unwritten would fail the
    // comparison below.
    engine::Vector2 size(-1.0f, -1.0f);
    EXPECT_EQ(YarrowText::WrapText(c.text, measured, &size), plainFits) << c.text;
    EXPECT_EQ(measured, plain) << c.text;
    // This has to run while the case's settings are still in place, because CalculatePrintedSize
    // reads the same font size and spacing. It measures the wrapped output, not the input, so
    // dropped spaces and cut lines must not count.
    EXPECT_EQ(size, YarrowText::CalculatePrintedSize(measured)) << c.text << " -> " << measured;
  }
  YarrowText::settings = YarrowText::Settings{};
}

// A metrics object whose bold characters are twice as wide.
class StyledMetrics final : public engine::IFontMetrics {
 public:
  bool HasCharacter(char32_t) const override { return true; }
  float Advance(char32_t, int size, engine::FontStyle style) const override {
    // At size 16 a bold character is 16 wide and one in any other style 8, the same as the
    // fallback metrics; only bold can therefore tell this object apart by width.
    return static_cast<float>(size) * (style == engine::FontStyle::Bold ? 1.0f : 0.5f);
  }
  float LineHeight(int size) const override { return static_cast<float>(size); }
};

TEST(YarrowTextTest, WidthsFollowTheFontSizeStyleAndFallbackOfEachCall) {
  engine::Font fixed("fixed");
  engine::Font lacksB("lacksB", std::make_shared<engine::FixedFontMetrics>(U"b"));
  engine::Font styled("styled", std::make_shared<StyledMetrics>());
  engine::Font styledToo("styledToo",
                         std::make_shared<StyledMetrics>());  // a second object of one class
  engine::Font fallback("fallback", std::make_shared<engine::FixedFontMetrics>());
  // The expected width is that of four characters on one line, normally 4 * 8 = 32 at size 16.
  // Scaled and spaced at size 10, each takes 5 * 2 + 1 = 11, and 44 less the last spacing is 43.
  // With a bold fallback only the "b" doubles: 8 + 16 + 8 + 8 = 40. Without a fallback the missing
  // "b" still takes 8.
  struct Case {
    const char* what;
    const engine::Font* font;
    int size;
    engine::FontStyle style;
    float charWidthScale;
    float spacingX;
    const engine::Font* missing;
    float width;  // of "ab c"
  };
  using FS = engine::FontStyle;
  const Case cases[] = {
      {"no font", nullptr, 16, FS::Normal, 1, 0, nullptr, 32},
      {"fixed font", &fixed, 16, FS::Normal, 1, 0, nullptr, 32},
      {"other size", &fixed, 10, FS::Normal, 1, 0, nullptr, 20},
      {"scaled and spaced", &fixed, 10, FS::Normal, 2, 1, nullptr,
       43},  // the last spacing is trimmed
      {"normal style", &styled, 16, FS::Normal, 1, 0, nullptr, 32},
      {"bold style", &styled, 16, FS::Bold, 1, 0, nullptr, 64},
      {"another metrics object", &styledToo, 16, FS::Bold, 1, 0, nullptr, 64},
      {"fixed font, bold", &fixed, 16, FS::Bold, 1, 0, nullptr, 32},  // as wide: it has no bold
      {"lacking b, no fallback", &lacksB, 16, FS::Normal, 1, 0, nullptr, 32},
      {"lacking b, bold fallback", &lacksB, 16, FS::Bold, 1, 0, &styled, 40},
      {"lacking b, other fallback", &lacksB, 16, FS::Bold, 1, 0, &fallback, 32},
  };
  // Every case right after every other, so that none leans on what the previous call laid out.
  for (const Case& first : cases) {
    for (const Case& second : cases) {
      // The eleven cases make 121 ordered pairs, each case also following itself, and both members
      // of a pair are checked. A width remembered under too few of the inputs would show up as a
      // wrong answer for the second.
      for (const Case& c : {first, second}) {
        YarrowText::settings = YarrowText::Settings{};
        YarrowText::settings.dynamicFont = c.font;
        YarrowText::settings.fontSize = c.size;
        YarrowText::settings.fontStyle = c.style;
        YarrowText::settings.charWidthScale = c.charWidthScale;
        YarrowText::settings.spacingX = c.spacingX;
        // The Ref is built from a non-const pointer while the table holds const ones, hence the
        // cast. It is set for every case, null included, so that no fallback lingers from the case
        // before.
        YarrowText::dynamicFont_when_missing = const_cast<engine::Font*>(c.missing);
        EXPECT_EQ(YarrowText::CalculatePrintedSize("ab c").x, c.width) << c.what;
      }
    }
  }
  // The fonts are locals of this test, so neither static may go on pointing at them once it
  // returns.
  YarrowText::dynamicFont_when_missing = nullptr;
  YarrowText::settings = YarrowText::Settings{};
}

TEST(YarrowTextTest, PlainOneLineShortcutAnswersAsTheUnitPath) {
  engine::Font fixed("fixed");
  engine::Font styled("styled", std::make_shared<StyledMetrics>());
  engine::Font lacksI("lacksI", std::make_shared<engine::FixedFontMetrics>(U"I"));
  constexpr float inf = std::numeric_limits<float>::infinity();
  using FS = engine::FontStyle;
  // Each case changes one input of "Item 300" in a 100 by 100 rectangle at size 16, wrapping, with
  // the fallback metrics (64 wide, 16 high); the overflow methods show as their settings.
  struct Case {
    const char* what;
    const char* text;
    // The defaults describe the base case, so a row spells out only the fields up to the one it
    // changes. Rows are positional: a new field belongs at the end, or the existing rows shift
    // their meaning.
    const engine::Font* font = nullptr;
    int size = 16;
    FS style = FS::Normal;
    float width = 100, height = 100;
    bool wrap = true, forced = false, encoding = true;
    int maxLines = 0;
    float spacingX = 0, spacingY = 0, charWidthScale = 1;
    const engine::Font* missing = nullptr;
  };
  // The rows sit around the shortcut's limits. Thirteen characters fill a width of 104 exactly; a
  // spacing of 4 gives 8 * 12 - 4 = 92, which fits in 100, while a scale of 1.7 gives 108.8, which
  // does not. "[b]It[/b]" would take 72 as nine plain characters, so fitting by raw length must
  // not be mistaken for plain text.
  const Case cases[] = {
      {"as it is", "Item 300"},
      {"other text", "Item 301"},
      {"longer than the line", "Item 300 and more"},
      {"a word longer than the line", "Item300andmoreandmore"},
      {"exactly as wide", "abcdefghijklm", nullptr, 16, FS::Normal, 104},
      {"fixed font", "Item 300", &fixed},
      {"styled font, bold", "Item 300", &styled, 16, FS::Bold},
      {"styled font, bold, too wide", "Item 30000", &styled, 16, FS::Bold},
      {"lacking a character, with a fallback", "Item 300", &lacksI, 16, FS::Bold, 100, 100, true,
       false, true, 0, 0, 0, 1, &styled},
      {"other size", "Item 300", nullptr, 30},
      {"shrunk size", "Item 300", nullptr, 5},
      {"size 0", "Item 300", nullptr, 0},
      {"narrow", "Item 300", nullptr, 16, FS::Normal, 40},
      {"zero width", "Item 300", nullptr, 16, FS::Normal, 0},
      {"too low", "Item 300", nullptr, 16, FS::Normal, 100, 10},
      {"zero height", "Item 300", nullptr, 16, FS::Normal, 100, 0},
      {"resizing freely", "Item 300 and more", nullptr, 16, FS::Normal, inf, inf, false},
      {"not wrapping, too wide", "Item 300 and more", nullptr, 16, FS::Normal, 100, 100, false},
      {"resizing the height", "Item 300 and more", nullptr, 16, FS::Normal, 100, inf},
      {"forced wrapping", "Item 300", nullptr, 16, FS::Normal, 40, 100, true, true},
      {"one line at most", "Item 300 and more", nullptr, 16, FS::Normal, 100, 100, true, false,
       true, 1},
      {"spaced", "Item 300", nullptr, 16, FS::Normal, 100, 100, true, false, true, 0, 4, 2},
      {"negative spacing", "Item 300 and more", nullptr, 16, FS::Normal, 100, 100, true, false,
       true, 0, -9},
      {"scaled characters", "Item 300", nullptr, 16, FS::Normal, 100, 100, true, false, true, 0, 0,
       0, 1.7f},
      {"markup", "[b]Item[/b] 300"},
      {"markup that would fit as plain text", "[b]It[/b]"},
      {"characters of no width in no width", "Item", nullptr, 16, FS::Normal, 0, 100, true, false,
       true, 0, -8},
      {"a bracket that is no markup", "Item [300]"},
      {"brackets without encoding", "[b]Item[/b] 300", nullptr, 16, FS::Normal, 200, 100, true,
       false, false},
      {"a line break", "Item\n300"},
      {"a tab", "Item\t300"},
      {"a wide character", "Item 日本"},
      {"spaces only", "   "},
      {"one character", "I"},
  };
  // Rebuilds both statics completely from one row, so that a row's result depends on nothing an
  // earlier row set.
  auto apply = [](const Case& c) {
    YarrowText::Settings& s = YarrowText::settings;
    s = YarrowText::Settings{};
    s.dynamicFont = c.font;
    s.fontSize = c.size;
    s.fontStyle = c.style;
    s.regionWidth = c.width;
    s.regionHeight = c.height;
    s.wordWrap = c.wrap;
    s.wordWrapForced = c.forced;
    s.encoding = c.encoding;
    s.maxLines = c.maxLines;
    s.spacingX = c.spacingX;
    s.spacingY = c.spacingY;
    s.charWidthScale = c.charWidthScale;
    YarrowText::dynamicFont_when_missing = const_cast<engine::Font*>(c.missing);
  };
  // Forwards and backwards, so that each case also follows another font, size and style.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t k = 0; k < std::size(cases); ++k) {
      // The second pass counts down from the last row, which gives each inner row a different
      // predecessor than in the first pass.
      const Case& c = cases[pass == 0 ? k : std::size(cases) - 1 - k];
      apply(c);
      // The old contents must be replaced, not added to, even when nothing fits. The two sizes
      // start at different values, so the comparison also fails if neither function writes its
      // size.
      std::string shortcut = "stale", units = "stale";
      engine::Vector2 shortcutSize(-1, -1), unitsSize(-2, -2);
      const bool shortcutFits = YarrowText::WrapText(c.text, shortcut, &shortcutSize);
      const bool unitsFits = YarrowText::WrapTextByUnits(c.text, units, &unitsSize);
      EXPECT_EQ(shortcutFits, unitsFits) << c.what;
      EXPECT_EQ(shortcut, units) << c.what;
      EXPECT_EQ(shortcutSize, unitsSize) << c.what;
      std::string unmeasured = "stale";
      // Asking for no size must change neither the answer nor the text, so the unmeasured call is
      // held to the same unit result.
      EXPECT_EQ(YarrowText::WrapText(c.text, unmeasured), unitsFits) << c.what;
      EXPECT_EQ(unmeasured, units) << c.what;
    }
  }
  YarrowText::dynamicFont_when_missing = nullptr;
  YarrowText::settings = YarrowText::Settings{};
}

}  // namespace
