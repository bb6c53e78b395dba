/*
 * Reads the bracket markup of label texts and lays the texts out: wrapping, measuring and placing
 * a box for each character. Tokenize cuts a text into units with their advances, BreakLines groups
 * the units into lines, and the public methods turn those lines into a wrapped string, a size or
 * boxes. A plain ASCII text that fits on one line takes a shortcut through MeasurePlainLine, which
 * has to reach the same widths as the long way. All layout reads the static settings, so they must
 * be filled in before a call. Working buffers are kept per thread and overwritten by the next
 * call.
 */
#include "engine/ui/YarrowText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Vector4.h"
#include "engine/ui/UIFont.h"
#include "kvl/data/Utf16.h"

YarrowText::Settings YarrowText::settings;

using engine::Color;
using engine::Vector2;

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; AllHex and Byte both rely on the
// negative value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool AllHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return HexDigit(c) >= 0; });
}

// Never fails: a digit that is missing or not hex counts as 0. "ff" gives 1, and a lone "8" at the
// end of the text gives 128 / 255, about 0.5.
float Byte(std::string_view text, size_t at) {
  int hi = at < text.size() ? HexDigit(text[at]) : -1;
  int lo = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
  return static_cast<float>(std::max(hi, 0) * 16 + std::max(lo, 0)) / 255.0f;
}

struct Tag {
  std::string_view text;
  YarrowText::Markup::Kind kind;
};

// Compared as prefixes, case-sensitively. Each entry includes its closing bracket, so "[s]" cannot
// match the start of "[sub]" and the order of the rows does not matter.
constexpr Tag kTags[] = {
    {"[-]", YarrowText::Markup::Kind::PopColor},
    {"[b]", YarrowText::Markup::Kind::Bold},
    {"[/b]", YarrowText::Markup::Kind::EndBold},
    {"[i]", YarrowText::Markup::Kind::Italic},
    {"[/i]", YarrowText::Markup::Kind::EndItalic},
    {"[u]", YarrowText::Markup::Kind::Underline},
    {"[/u]", YarrowText::Markup::Kind::EndUnderline},
    {"[s]", YarrowText::Markup::Kind::Strike},
    {"[/s]", YarrowText::Markup::Kind::EndStrike},
    {"[sub]", YarrowText::Markup::Kind::Sub},
    {"[/sub]", YarrowText::Markup::Kind::EndSub},
    {"[sup]", YarrowText::Markup::Kind::Sup},
    {"[/sup]", YarrowText::Markup::Kind::EndSup},
    {"[c]", YarrowText::Markup::Kind::IgnoreColor},
    {"[/c]", YarrowText::Markup::Kind::EndIgnoreColor},
    {"[/url]", YarrowText::Markup::Kind::EndUrl},
    {"[pre]", YarrowText::Markup::Kind::Pre},
    {"[/pre]", YarrowText::Markup::Kind::EndPre},
};

}  // namespace

// On success index moves just past the tag; on failure it stays put and the caller treats the
// bracket as ordinary text. Fields of out that do not belong to the tag found are left as they
// were.
bool YarrowText::ParseSymbol(std::string_view text, size_t& index, Markup* out) {
  if (index >= text.size() || text[index] != '[') return false;
  std::string_view rest = text.substr(index);
  for (const Tag& tag : kTags) {
    if (rest.substr(0, tag.text.size()) == tag.text) {
      if (out != nullptr) out->kind = tag.kind;
      index += tag.text.size();
      return true;
    }
  }
  if (rest.substr(0, 5) == "[url=") {
    // The address ends at the first closing bracket: "[url=a]" has it at 6, so the url is "a" and
    // index moves by 7. Without a closing bracket the whole thing is plain text.
    size_t close = rest.find(']', 5);
    if (close == std::string_view::npos) return false;
    if (out != nullptr) {
      out->kind = Markup::Kind::Url;
      out->url = rest.substr(5, close - 5);
    }
    index += close + 1;
    return true;
  }
  for (size_t digits : {2u, 6u, 8u}) {
    // The length is tested first, which keeps the look at the closing bracket in range. "[ff0000]"
    // has 8 characters and its bracket at 7, so it matches with 6 digits.
    if (rest.size() >= digits + 2 && rest[digits + 1] == ']' && AllHex(rest.substr(1, digits))) {
      if (out != nullptr) {
        if (digits == 2) {
          out->kind = Markup::Kind::Alpha;
          out->color = Color(1, 1, 1, Byte(rest, 1));
        } else {
          out->kind = Markup::Kind::Color;
          out->color = digits == 6 ? ParseColor24(rest, 1) : ParseColor32(rest, 1);
        }
      }
      index += digits + 2;
      return true;
    }
  }
  return false;
}

// Adds the state of a [pre] block, which the caller keeps between calls and starts as false.
// Inside the block only "[/pre]" is a tag, so "[b]" there stays visible text. index must not
// exceed the text's length, as substr throws beyond it.
bool YarrowText::ParseSymbol(std::string_view text, size_t& index, Markup* out,
                             bool& preformatted) {
  constexpr std::string_view kEnd = "[/pre]";
  if (preformatted) {
    if (text.substr(index, kEnd.size()) != kEnd) return false;
    if (out != nullptr) out->kind = Markup::Kind::EndPre;
    index += kEnd.size();
    preformatted = false;
    return true;
  }
  // Read into a local because the kind is needed to open the block even when the caller passes no
  // out.
  Markup read;
  if (!ParseSymbol(text, index, &read)) return false;
  if (read.kind == Markup::Kind::Pre) preformatted = true;
  if (out != nullptr) *out = read;
  return true;
}

// "[b]Hi[/b]" gives "Hi", while "[pre][b][/pre]" gives "[b]".
std::string YarrowText::StripSymbols(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pre = false;
  for (size_t i = 0; i < text.size();) {
    if (ParseSymbol(text, i, nullptr, pre)) continue;
    out += text[i++];
  }
  return out;
}

// Takes six digits from offset, without a bracket, and makes the colour opaque. Bad or missing
// digits read as 0, so callers that care must check them first.
Color YarrowText::ParseColor24(std::string_view text, size_t offset) {
  return {Byte(text, offset), Byte(text, offset + 2), Byte(text, offset + 4), 1.0f};
}

Color YarrowText::ParseColor32(std::string_view text, size_t offset) {
  return {Byte(text, offset), Byte(text, offset + 2), Byte(text, offset + 4),
          Byte(text, offset + 6)};
}

namespace {

void AppendHexByte(std::string& out, float component) {
  static const char* const kDigits = "0123456789ABCDEF";
  // Clamping keeps the value within 0 to 255 and so both table lookups in range. Rounding makes a
  // parsed byte come back unchanged; 0.5 becomes 127.5, then 128, written "80".
  int v = static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
  out += kDigits[v >> 4];
  out += kDigits[v & 15];
}

}  // namespace

std::string YarrowText::EncodeColor24(const Color& c) {
  std::string out;
  AppendHexByte(out, c.r);
  AppendHexByte(out, c.g);
  AppendHexByte(out, c.b);
  return out;
}

std::string YarrowText::EncodeColor32(const Color& c) {
  std::string out = EncodeColor24(c);
  AppendHexByte(out, c.a);
  return out;
}

// Puts each character on a line of its own: "ab" becomes "a\nb". A line break in the source after
// a character leaves an empty line, so "a\nb" becomes "a\n\nb". Markup is copied through and takes
// no line, and nothing is added after the last character.
std::string YarrowText::ConvertVerticalText(std::string_view text) {
  std::string out;
  bool pending = false;  // a character was written and waits for its line break
  bool pre = false;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    if (ParseSymbol(text, i, nullptr, pre)) {
      out.append(text.substr(start, i - start));
      continue;
    }
    char32_t cp = KVL::Utf16::NextCodePoint(text, i);
    if (cp == '\n') {
      out += '\n';
      if (pending) out += '\n';
      pending = false;
      continue;
    }
    if (pending) out += '\n';
    out.append(text.substr(start, i - start));
    pending = true;
  }
  return out;
}

// ---- layout ----

namespace {

using Settings = YarrowText::Settings;

// begin and end are byte offsets into the text. advance already includes the spacing after the
// character and is 0 for markup and line breaks. wide marks a character that lines may break
// before or after.
struct Unit {
  enum class Kind : uint8_t { Char, Space, Newline, Markup };
  size_t begin, end;
  float advance;
  Kind kind;
  bool wide;
};

// A bitmap font wins over a dynamic one. The fallback is static, so the returned reference stays
// valid when no font is set.
const engine::IFontMetrics& Primary(const Settings& s) {
  static const engine::FixedFontMetrics fallback;
  if (s.bitmapFont != nullptr) return s.bitmapFont->metrics();
  if (s.dynamicFont != nullptr) return s.dynamicFont->metrics();
  return fallback;
}

float GlyphAdvance(const Settings& s, const engine::IFontMetrics& m, char32_t cp) {
  const engine::IFontMetrics* use = &m;
  if (!m.HasCharacter(cp)) {
    if (engine::Font* missing = YarrowText::dynamicFont_when_missing.get())
      use = &missing->metrics();
  }
  // The scale applies to the glyph alone, not to the spacing: an advance of 10 with scale 0.5 and
  // spacing 2 gives 7.
  return use->Advance(cp, s.fontSize, s.fontStyle) * s.charWidthScale + s.spacingX;
}

// The advances of ASCII characters (before the label's scale and spacing) for the last font, size
// and style laid out, filled as characters are met: most texts are ASCII in one font, and each
// advance would otherwise cost a metrics call or two per character.
struct AsciiAdvances {
  // The uids of the metrics the table was filled from; missing is 0 when there is no fallback
  // font.
  uint64_t metrics = 0, missing = 0;
  int size = 0;
  engine::FontStyle style = engine::FontStyle::Normal;
  std::array<float, 128> raw{};
  std::array<bool, 128> known{};
  // Known and plain (printable, not the markup bracket), by any byte: the one-line measure tests a
  // character with one load.
  std::array<bool, 256> plain{};

  // Must run before the table is read, since a change of font, fallback, size or style makes every
  // stored advance stale. raw need not be cleared because known guards it. Scale and spacing are
  // not part of the key, as they are applied on each read.
  void Use(const engine::IFontMetrics& m, const engine::IFontMetrics* fallback, int fontSize,
           engine::FontStyle fontStyle) {
    const uint64_t fallbackUid = fallback != nullptr ? fallback->uid() : 0;
    if (metrics == m.uid() && missing == fallbackUid && size == fontSize && style == fontStyle)
      return;
    metrics = m.uid();
    missing = fallbackUid;
    size = fontSize;
    style = fontStyle;
    known.fill(false);
    plain.fill(false);
  }
  void Learn(unsigned char lead, float advance) {
    raw[lead] = advance;
    known[lead] = true;
    // The bracket is stored but never plain, because whether it may open a tag depends on the
    // encoding setting of each call.
    plain[lead] = lead != '[';
  }
};
thread_local AsciiAdvances t_ascii;

bool UsesSymbols(const Settings& s) {
  return s.bitmapFont != nullptr && s.symbolStyle != YarrowText::SymbolStyle::None &&
         !s.bitmapFont->symbols().empty();
}

// The order of the tests matters: markup comes first, then font symbols, then characters, so that
// a sequence of ordinary letters can still become a symbol. A bracket that opens no valid tag
// falls through and is measured like any character.
void Tokenize(const Settings& s, std::string_view text, std::vector<Unit>& out) {
  out.clear();
  const engine::IFontMetrics& m = Primary(s);
  const bool symbols = UsesSymbols(s);
  engine::Font* missing = YarrowText::dynamicFont_when_missing.get();
  AsciiAdvances& ascii = t_ascii;
  ascii.Use(m, missing != nullptr ? &missing->metrics() : nullptr, s.fontSize, s.fontStyle);
  bool pre = false;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    if (s.encoding && text[i] == '[' && YarrowText::ParseSymbol(text, i, nullptr, pre)) {
      out.push_back({start, i, 0.0f, Unit::Kind::Markup, false});
      continue;
    }
    if (symbols) {
      if (const UIFont::Symbol* sym = s.bitmapFont->MatchSymbol(text, i)) {
        // Symbol advances are given at the font's default size: 24 at size 20 becomes 36 at size
        // 30. The lower bound of 1 prevents a division by zero.
        float scale = static_cast<float>(s.fontSize) /
                      static_cast<float>(std::max(s.bitmapFont->defaultSize(), 1));
        i += sym->sequence.size();
        out.push_back({start, i, sym->advance * scale * s.charWidthScale + s.spacingX,
                       Unit::Kind::Char, false});
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead < 0x80) {  // printable ASCII: never wide, never a break
      ++i;
      if (!ascii.known[lead]) {
        const engine::IFontMetrics* use = &m;
        if (!m.HasCharacter(lead) && missing != nullptr) use = &missing->metrics();
        ascii.Learn(lead, use->Advance(lead, s.fontSize, s.fontStyle));
      }
      out.push_back({start, i, ascii.raw[lead] * s.charWidthScale + s.spacingX,
                     lead == ' ' ? Unit::Kind::Space : Unit::Kind::Char, false});
      continue;
    }
    char32_t cp = KVL::Utf16::NextCodePoint(text, i);
    if (cp == '\n') {
      out.push_back({start, i, 0.0f, Unit::Kind::Newline, false});
    } else if (cp == '\r') {
      out.push_back({start, i, 0.0f, Unit::Kind::Markup, false});  // zero width, kept
    } else {
      bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
      out.push_back({start, i, GlyphAdvance(s, m, cp), space ? Unit::Kind::Space : Unit::Kind::Char,
                     engine::IsWideCharacter(cp)});
    }
  }
}

struct LineSpan {
  size_t first, last;  // units [first, last)
  float width;
};

// Each advance carries the spacing that follows it, and the last one on a line does not count.
// Three advances of 12 with spacing 2 give 34. A line with nothing visible is 0 wide, not
// negative.
float TrimmedWidth(const Settings& s, float width, int visible) {
  return visible > 0 ? width - s.spacingX : 0.0f;
}

// Greedy line filling; see the file comment of YarrowText.h.
void BreakLines(const Settings& s, const std::vector<Unit>& units, bool wrap, float limit,
                std::vector<LineSpan>& lines) {
  lines.clear();
  size_t lineStart = 0;
  float width = 0.0f;
  int visible = 0;
  // For a space the two differ by one, which drops the space; after a wide character they are
  // equal and nothing is lost.
  size_t breakEnd = SIZE_MAX, breakNext = SIZE_MAX;  // last break opportunity on the line
  // A line that ends where filling stopped has its width summed already; one that ends at an
  // earlier break opportunity is summed again up to there.
  auto push = [&](size_t end, size_t next, bool filled = true) {
    float w = width;
    int v = visible;
    if (!filled) {
      w = 0.0f;
      v = 0;
      for (size_t k = lineStart; k < end; ++k) {
        if (units[k].kind == Unit::Kind::Char || units[k].kind == Unit::Kind::Space) {
          w += units[k].advance;
          ++v;
        }
      }
    }
    lines.push_back({lineStart, end, TrimmedWidth(s, w, v)});
    lineStart = next;
    width = 0.0f;
    visible = 0;
    // A break opportunity belongs to the line just closed; keeping it would send the next break
    // back before the new line's start.
    breakEnd = breakNext = SIZE_MAX;
  };
  const float epsilon = 1e-3f;
  for (size_t i = 0; i < units.size();) {
    const Unit& u = units[i];
    // Markup has no width and is not visible, but stays within the range of its line and so in the
    // copied text.
    if (u.kind == Unit::Kind::Markup) {
      ++i;
      continue;
    }
    if (u.kind == Unit::Kind::Newline) {
      push(i, i + 1);
      ++i;
      continue;
    }
    // Requiring a visible unit gives each wrapped line at least one, so even a limit of 0 cannot
    // loop forever. The trailing spacing is left out: with advances of 12 and spacing 2, a third
    // character still fits a limit of 34, since 24 + 12 - 2 = 34.
    if (wrap && visible > 0 && width + u.advance - s.spacingX > limit + epsilon) {
      if (u.kind == Unit::Kind::Space) {  // the space that overflows ends the line and is dropped
        push(i, i + 1);
        ++i;
        continue;
      }
      if (u.wide) {  // a line may always break before a wide character
        // i is not advanced, so the same unit is looked at again as the first of the new line,
        // where it is accepted.
        push(i, i);
        continue;
      }
      // Goes back to the last opportunity and fills again from there. With advances of 10, no
      // spacing and a limit of 50, "aaa bbb" overflows at the second b, closes "aaa" with a width
      // of 30 and restarts at the first b. With forced wrapping the word is cut where it
      // overflows.
      if (!s.wordWrapForced && breakEnd != SIZE_MAX) {
        size_t next = breakNext;
        push(breakEnd, next, false);
        i = next;
        continue;
      }
      // No earlier place to break, as in a word longer than the line, so it is cut here.
      push(i, i);
      continue;
    }
    width += u.advance;
    ++visible;
    if (u.kind == Unit::Kind::Space) {
      breakEnd = i;
      breakNext = i + 1;
    } else if (u.wide) {
      breakEnd = i + 1;
      breakNext = i + 1;
    }
    ++i;
  }
  // Closes the last line. A text ending in a line break gets one more, empty line, but a dropped
  // space at the very end does not. Testing lines.empty() first keeps back() from being called on
  // an empty list.
  if (lineStart < units.size() || lines.empty() || units.back().kind == Unit::Kind::Newline) {
    push(units.size(), units.size());
  }
  if (units.empty()) lines.clear();
}

std::vector<LineSpan> BreakLines(const Settings& s, const std::vector<Unit>& units, bool wrap,
                                 float limit) {
  std::vector<LineSpan> lines;
  BreakLines(s, units, wrap, limit, lines);
  return lines;
}

float LineHeightOf(const Settings& s) {
  return Primary(s).LineHeight(s.fontSize);
}

// Spacing lies only between lines: three lines of 20 with spacing 4 are 68 high.
float TotalHeight(const Settings& s, const engine::IFontMetrics& m, size_t lines) {
  if (lines == 0) return 0.0f;
  return static_cast<float>(lines) * m.LineHeight(s.fontSize) +
         static_cast<float>(lines - 1) * s.spacingY;
}

float TotalHeight(const Settings& s, size_t lines) {
  return TotalHeight(s, Primary(s), lines);
}

// Kept between calls so that laying out a label allocates nothing once they have grown.
thread_local std::vector<Unit> t_units;
thread_local std::vector<LineSpan> t_wrapLines;
// Separate from t_wrapLines because WrapTextByUnits calls CalculatePrintedSize while it still
// holds its own lines.
thread_local std::vector<LineSpan> t_measureLines;

// A text of printable ASCII without markup or symbols that fits on one line needs no units: this
// sums the advances as Tokenize makes them and tests each one as BreakLines would. Gives false (and
// the general path decides) when a character is anything else or the line would break.
bool MeasurePlainLine(const Settings& s, const engine::IFontMetrics& m, std::string_view text,
                      float& lineWidth) {
  // A symbol's sequence may consist of plain ASCII, so the characters alone cannot rule one out.
  if (UsesSymbols(s)) return false;
  engine::Font* missing = YarrowText::dynamicFont_when_missing.get();
  AsciiAdvances& ascii = t_ascii;
  ascii.Use(m, missing != nullptr ? &missing->metrics() : nullptr, s.fontSize, s.fontStyle);
  const bool wrap = s.wordWrap;
  const float limit = s.regionWidth + 1e-3f, scale = s.charWidthScale, spacing = s.spacingX;
  const float* raw = ascii.raw.data();
  const bool* plain = ascii.plain.data();
  const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  // Most texts are made of characters measured before: one pass tests and sums them, the tests
  // filling the time the additions wait for each other. The first character is always visible.
  if (n > 0 && plain[chars[0]]) {
    // Same formula as in Tokenize; a change to one must be made in the other, or short texts would
    // wrap differently from long ones.
    float width = raw[chars[0]] * scale + spacing;
    size_t i = 1;
    for (; i < n && plain[chars[i]]; ++i) {
      const float advance = raw[chars[i]] * scale + spacing;
      if (wrap && width + advance - spacing > limit) return false;
      width += advance;
    }
    // Stopping early means a character not yet measured or not plain. The partial sum is thrown
    // away and the code below starts over.
    if (i == n) {
      lineWidth = TrimmedWidth(s, width, 1);
      return true;
    }
  }
  // Otherwise every character is checked and its advance looked up first, then the sum runs over
  // the table alone: no call inside it, so the line's width stays in a register.
  for (size_t i = 0; i < n; ++i) {
    const unsigned char lead = chars[i];
    // With encoding off a bracket is an ordinary character and is measured here.
    if (lead < 0x20 || lead >= 0x80 || (lead == '[' && s.encoding)) return false;
    if (!ascii.known[lead]) {
      const engine::IFontMetrics* use = &m;
      if (!m.HasCharacter(lead) && missing != nullptr) use = &missing->metrics();
      ascii.Learn(lead, use->Advance(lead, s.fontSize, s.fontStyle));
    }
  }
  float width = 0.0f;
  if (n > 0) width += raw[chars[0]] * scale + spacing;  // always visible
  for (size_t i = 1; i < n; ++i) {
    // Like BreakLines, the first character is taken without a test and the later ones are tested
    // before they are added.
    const float advance = raw[chars[i]] * scale + spacing;
    if (wrap && width + advance - spacing > limit) return false;
    width += advance;
  }
  lineWidth = TrimmedWidth(s, width, 1);
  return true;
}

}  // namespace

float YarrowText::LineHeight() {
  return LineHeightOf(settings);
}

// Returns whether the whole text fits; when it does not, finalText holds the part that was kept.
// text must not be a view into finalText, which is cleared before text is read. An empty text
// fits, with size zero.
bool YarrowText::WrapText(std::string_view text, std::string& finalText, Vector2* printedSize) {
  const Settings& s = settings;
  finalText.clear();
  if (printedSize != nullptr) *printedSize = Vector2::zero;
  if (text.empty()) return true;
  float plainWidth = 0.0f;
  const engine::IFontMetrics& m = Primary(s);
  if (MeasurePlainLine(s, m, text, plainWidth)) {
    // The one line's fate, as WrapTextByUnits decides it for any number of lines.
    const float height = TotalHeight(s, m, 1);
    // maxLines plays no part, since a positive limit always admits one line.
    const bool kept = !(height > s.regionHeight + 1e-3f);
    if (kept) {
      finalText.assign(text.data(), text.size());
      if (printedSize != nullptr)
        *printedSize = {std::max(0.0f, plainWidth), height};  // as the widest of lines
    }
    // With wrapping on, a line that got this far needs no break, so only its height decides.
    // Without wrapping, a line that is too wide is still written out, but the result is false.
    return kept && (s.wordWrap || plainWidth <= s.regionWidth + 1e-3f);
  }
  return WrapTextByUnits(text, finalText, printedSize);
}

bool YarrowText::WrapTextByUnits(std::string_view text, std::string& finalText,
                                 Vector2* printedSize) {
  const Settings& s = settings;
  finalText.clear();
  if (printedSize != nullptr) *printedSize = Vector2::zero;
  if (text.empty()) return true;
  Tokenize(s, text, t_units);
  const std::vector<Unit>& units = t_units;
  std::vector<LineSpan>& lines = t_wrapLines;
  BreakLines(s, units, s.wordWrap, s.regionWidth, lines);

  size_t allowed = lines.size();
  if (s.maxLines > 0) allowed = std::min(allowed, static_cast<size_t>(s.maxLines));
  while (allowed > 0 && TotalHeight(s, allowed) > s.regionHeight + 1e-3f) --allowed;
  bool fits = allowed == lines.size();
  if (!s.wordWrap) {
    for (const LineSpan& l : lines) fits = fits && l.width <= s.regionWidth + 1e-3f;
  }
  for (size_t k = 0; k < allowed; ++k) {
    if (k > 0) finalText += '\n';
    const LineSpan& l = lines[k];
    // Copying from the first unit's start to the last one's end keeps the markup in between. An
    // empty line has no last unit to look up, hence the test.
    if (l.first < l.last)
      finalText.append(
          text.substr(units[l.first].begin, units[l.last - 1].end - units[l.first].begin));
  }
  if (printedSize != nullptr && !finalText.empty()) {
    if (UsesSymbols(s)) {
      // A symbol's sequence may span a line break of the result, so only measuring it tells.
      *printedSize = CalculatePrintedSize(finalText);
    } else {
      // The kept lines are exactly the lines of finalText, made of the same units: a line never
      // holds a line break, and joining lines with "\n" (where a space may have been dropped)
      // cannot start or end a markup token or a character.
      float w = 0.0f;
      for (size_t k = 0; k < allowed; ++k) w = std::max(w, lines[k].width);
      *printedSize = {w, TotalHeight(s, allowed)};
    }
  }
  return fits;
}

// Breaks lines only where the text does and ignores the region and maxLines, so a text should be
// wrapped first if its wrapped size is wanted. Overwrites t_units.
Vector2 YarrowText::CalculatePrintedSize(std::string_view text) {
  const Settings& s = settings;
  if (text.empty()) return Vector2::zero;
  Tokenize(s, text, t_units);
  std::vector<LineSpan>& lines = t_measureLines;
  BreakLines(s, t_units, false, 0.0f, lines);
  float w = 0.0f;
  for (const LineSpan& l : lines) w = std::max(w, l.width);
  return {w, TotalHeight(s, lines.size())};
}

// Gives one box for each character, space or symbol, tagged with its byte offset in text; markup
// and line breaks get none. It does not wrap, so it expects text that already holds its line
// breaks.
std::vector<YarrowText::CharBox> YarrowText::PrintCharacterBoxes(std::string_view text,
                                                                 const engine::Vector4& rect,
                                                                 UIPivot pivot) {
  const Settings& s = settings;
  std::vector<CharBox> boxes;
  if (text.empty()) return boxes;
  Tokenize(s, text, t_units);
  const std::vector<Unit> units = t_units;
  std::vector<LineSpan> lines = BreakLines(s, units, false, 0.0f);
  float lineH = LineHeightOf(s);
  float total = TotalHeight(s, lines.size());
  Vector2 po = UIMath::GetPivotOffset(pivot);
  // y grows upwards and top is the upper edge of the first line. For a middle pivot in a rect from
  // 0 to 100 with 40 of text, top is 50 + 20 = 70.
  float top = po.y >= 0.99f
                  ? rect.w
                  : (po.y <= 0.01f ? rect.y + total : (rect.y + rect.w) * 0.5f + total * 0.5f);
  Alignment align = s.alignment;
  // Automatic follows the horizontal pivot. Justified is placed as Left whatever the pivot, so no
  // spaces are stretched here.
  if (align == Alignment::Automatic || align == Alignment::Justified) {
    align =
        po.x <= 0.01f ? Alignment::Left : (po.x >= 0.99f ? Alignment::Right : Alignment::Center);
    if (s.alignment == Alignment::Justified) align = Alignment::Left;
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    const LineSpan& l = lines[k];
    float x = rect.x;
    if (align == Alignment::Center) x = (rect.x + rect.z) * 0.5f - l.width * 0.5f;
    if (align == Alignment::Right) x = rect.z - l.width;
    float y1 = top - static_cast<float>(k) * (lineH + s.spacingY);
    float y0 = y1 - lineH;
    for (size_t u = l.first; u < l.last; ++u) {
      const Unit& unit = units[u];
      if (unit.kind != Unit::Kind::Char && unit.kind != Unit::Kind::Space) continue;
      // The box leaves out the spacing while x moves on by the full advance, so the spacing shows
      // up as a gap between boxes.
      float w = unit.advance - s.spacingX;
      boxes.push_back({unit.begin, x, y0, x + w, y1});
      x += unit.advance;
    }
  }
  return boxes;
}
