/*
 * Turns route text into checked steps, or throws Route::Error at the first thing it cannot accept.
 * Load reads the file and hands its bytes to Parse, which takes one line at a time: trim, size and
 * character checks, then either a setting or a lookup in the Steps table, whose argument count
 * decides how the rest is split. Checks by step kind follow, and fill in the numbers the player
 * uses. The helpers return views into the caller's text, so whatever goes into the Route is copied
 * into strings.
 */
#include "app/main/Route.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "kvl/data/Utf16.h"
#include "kvl/data/WholeFile.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kExcerptBytes = 40;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The carriage return is taken off the end only, which lets files with CRLF line ends parse like
  // the others.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The first word and the rest, trimmed.
std::pair<std::string_view, std::string_view> Word(std::string_view text) {
  text = Trim(text);
  const size_t space = text.find_first_of(" \t");
  // A single word leaves the rest empty, which callers read as a missing argument. "drag A  B"
  // gives "drag" and "A  B", with the inner spacing kept.
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), Trim(text.substr(space))};
}

// A finite number from 0 up.
bool ParseNumber(std::string_view text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use and also reads "inf" and "nan", so the
  // end and finiteness tests are both needed: "1.5s" is refused here. `out` may have been written
  // even when the result is false.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// The code point at `offset`, moving past it; false for a malformed sequence (one byte skipped).
bool NextCodePoint(std::string_view text, size_t& offset, char32_t& point) {
  const size_t start = offset;
  point = KVL::Utf16::NextCodePoint(text, offset);
  // U+FFFD is what the decoder gives for bad input, but it is also a character a text may hold.
  // The real one takes three bytes (EF BF BD), while a malformed sequence moves the offset by one,
  // so the distance tells them apart.
  return point != 0xFFFD || offset - start == 3;
}

// At most the first few characters of a text, control characters and bytes that are not UTF-8
// written as \xNN, for an error line that quotes what it refuses.
std::string Excerpt(std::string_view text) {
  std::string out;
  size_t offset = 0;
  while (offset < text.size()) {
    // The limit is tested before a character is added and characters are not split, so the result
    // can pass it a little: at 39 bytes a four-byte character still goes in, making 43 before the
    // dots.
    if (out.size() >= kExcerptBytes) return out + "...";
    const size_t start = offset;
    char32_t point = 0;
    if (NextCodePoint(text, offset, point) && point >= 0x20 && point != 0x7F) {
      out.append(text.substr(start, offset - start));
      continue;
    }
    for (size_t k = start; k < offset; ++k) {
      char hex[8];
      // The cast keeps a byte such as 0xFF from being sign-extended, which would print eight hex
      // digits instead of two.
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[k]));
      out += hex;
    }
  }
  return out;
}

// Why a line cannot be route text, or empty: every line is UTF-8 without control characters (a
// tab apart), so that what a step prints is what the route's author wrote.
std::string BadText(std::string_view line) {
  size_t offset = 0;
  while (offset < line.size()) {
    const size_t start = offset;
    char32_t point = 0;
    const bool utf8 = NextCodePoint(line, offset, point);
    if (!utf8 || (point < 0x20 && point != '\t') || point == 0x7F) {
      // The column counts bytes from 1, not characters, and starts after the indentation that
      // Parse has already trimmed.
      return std::string(utf8 ? "a control character" : "a byte that is not UTF-8") +
             " at column " + std::to_string(start + 1) + ": '" + Excerpt(line) + "'";
    }
  }
  return {};
}

// One row of the step table; `takes` completes the error "WORD takes ...".
struct Grammar {
  RouteStep::Kind kind;
  int arguments;  // words; expect's second is the rest of the line
  const char* takes;
};

const std::map<std::string_view, Grammar>& Steps() {
  using K = RouteStep::Kind;
  // Keys are views of string literals, so they stay valid for as long as the static map does.
  static const std::map<std::string_view, Grammar> steps = {
      {"page", {K::Page, 1, "a page name"}},
      {"popup", {K::Popup, 1, "a popup name"}},
      {"tap", {K::Tap, 1, "a path"}},
      {"answer", {K::Answer, 1, "yes or no"}},
      {"pick", {K::Pick, 1, "a row number from 1"}},
      {"drag", {K::Drag, 2, "two paths"}},
      {"hold", {K::Hold, 2, "two paths"}},
      {"wait", {K::Wait, 1, "seconds"}},
      {"expect", {K::Expect, 2, "a path and a text"}},
      {"battle", {K::Battle, 0, "nothing"}},
      {"request", {K::Request, 1, "a request name"}},
      {"talk", {K::Talk, 1, "a talk number"}},
      {"guide", {K::Guide, 1, "a scene/step"}},
      {"chat", {K::Chat, 1, "a channel number from 1"}},
      {"option", {K::Option, 1, "a developer option's name"}},
      {"back", {K::Back, 0, "nothing"}},
      {"video", {K::Video, 1, "a video's file name"}},
  };
  return steps;
}

// What an expect step can see besides a label's text, as --show prints it, and what each takes.
const std::map<std::string_view, const char*>& ShownKinds() {
  static const std::map<std::string_view, const char*> kinds = {
      {"sprite", "ATLAS/SPRITE"},      {"picture", "a picture name or none"},
      {"card", "IDN grade G level L"}, {"item", "IDN xCOUNT"},
      {"equip", "IDN +UPGRADE"},       {"skill", "IDN"},
      {"effect", "TEMPLATE/EMITTER"},  {"gauge", "a value from 0 to 1"},
  };
  return kinds;
}

// The words of a text with single spaces between them.
std::string Words(std::string_view text) {
  // An expected thing is compared as a whole string, so spacing must not matter: "101   grade 3"
  // becomes "101 grade 3".
  std::string out;
  for (auto [word, rest] = Word(text); !word.empty(); std::tie(word, rest) = Word(rest)) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

}  // namespace

Route Route::Parse(std::string_view text, const std::string& file) {
  Route route;
  route.file = file;
  int lineNumber = 0;
  // Captures lineNumber by reference, so each call names the line being read at that moment. It
  // always throws, and the code after a call relies on not being reached.
  const auto fail = [&](const std::string& reason) {
    throw Error(file + ":" + std::to_string(lineNumber) + ": " + reason);
  };
  if (text.size() > kMaxBytes)
    throw Error(file + ": larger than " + std::to_string(kMaxBytes) + " bytes");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline consumes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.size() > kMaxLineBytes)
      fail("a line longer than " + std::to_string(kMaxLineBytes) + " bytes: '" + Excerpt(line) +
           "'");
    if (const std::string bad = BadText(line); !bad.empty()) fail(bad);
    if (line.empty() || line.front() == '#') continue;
    auto [word, rest] = Word(line);
    // A setting given twice keeps its last value, and settings may stand before, between or after
    // the steps.
    if (word == "scenario" || word == "device") {
      if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos)
        fail(std::string(word) + " takes one name");
      (word == "scenario" ? route.scenario : route.device) = std::string(rest);
      continue;
    }
    if (word == "platform") {
      if (rest != "android" && rest != "desktop") fail("platform takes android or desktop");
      route.platform = std::string(rest);
      continue;
    }
    if (word == "timeout") {
      // ParseNumber lets 0 through, so it is excluded here; a wait of 0 seconds, by contrast, is
      // accepted.
      if (!ParseNumber(rest, route.timeout) || route.timeout <= 0 || route.timeout > kMaxSeconds) {
        fail("timeout takes seconds above 0, up to " +
             std::to_string(static_cast<int>(kMaxSeconds)));
      }
      continue;
    }
    const auto grammar = Steps().find(word);
    if (grammar == Steps().end()) fail("unknown step '" + Excerpt(word) + "'");
    const Grammar& g = grammar->second;
    RouteStep step;
    step.kind = g.kind;
    step.text = std::string(line);
    step.line = lineNumber;
    const std::string takes = std::string(word) + " takes " + g.takes;
    if (g.arguments == 0) {
      if (!rest.empty()) fail(takes);
    } else {
      auto [first, more] = Word(rest);
      if (first.empty()) fail(takes);
      step.first = std::string(first);
      if (g.arguments == 1 && !more.empty()) fail(takes);
      if (g.arguments == 2) {
        if (more.empty()) fail(takes);
        if (step.kind == RouteStep::Kind::Expect) {
          // Quotes force a label text: "card 5" in quotes is looked for as written, while a bare
          // card 5 means a shown card. Only the outer pair comes off, and the length test keeps a
          // lone quote from being taken for both ends.
          if (more.size() >= 2 && more.front() == '"' && more.back() == '"') {
            more = more.substr(1, more.size() - 2);
          } else if (const auto [kind, what] = Word(more); ShownKinds().contains(kind)) {
            step.thing = true;
            if (what.empty()) fail(std::string(kind) + " takes " + ShownKinds().at(kind));
            step.second = std::string(kind) + " " + Words(what);
            if (kind == "gauge") {
              double value = 0;
              if (!ParseNumber(what, value) || value > 1) fail("gauge takes a value from 0 to 1");
              char text[32];
              // Rewrites the value with two decimals, so that 0.5 and 0.500 both become "gauge
              // 0.50" and can match by string comparison.
              std::snprintf(text, sizeof text, "gauge %.2f", value);
              step.second = text;
            }
          }
          if (!step.thing) step.second = std::string(more);
          if (step.second.empty()) fail(takes);  // no label shows an empty text
        } else {
          // Drag and hold take exactly two words; a third is an error rather than part of the
          // second path.
          auto [second, extra] = Word(more);
          if (!extra.empty()) fail(takes);
          step.second = std::string(second);
        }
      }
    }
    if (step.kind == RouteStep::Kind::Answer && step.first != "yes" && step.first != "no")
      fail(takes);
    if (step.kind == RouteStep::Kind::Pick || step.kind == RouteStep::Kind::Chat) {
      const auto [end, error] =
          std::from_chars(step.first.data(), step.first.data() + step.first.size(), step.number);
      // Refuses "2a" by the end position, a value too large for int by the error code, and 0 by
      // the range test.
      if (error != std::errc() || end != step.first.data() + step.first.size() || step.number < 1)
        fail(takes);
    }
    if (step.kind == RouteStep::Kind::Wait &&
        (!ParseNumber(step.first, step.seconds) || step.seconds > kMaxSeconds)) {
      fail(takes + " up to " + std::to_string(static_cast<int>(kMaxSeconds)));
    }
    // Stored only after every check has passed, so no half-read step gets into the route.
    route.steps.push_back(std::move(step));
  }
  lineNumber = 0;
  if (route.scenario.empty()) throw Error(file + ": the route names no scenario (scenario FILE)");
  if (route.steps.empty()) throw Error(file + ": the route has no step");
  return route;
}

Route Route::Load(const std::string& file) {
  std::string error;
  // The bytes need to live only until Parse returns, as the Route keeps copies and no views.
  const std::optional<std::vector<uint8_t>> bytes = KVL::WholeFile::TryRead(file, error, kMaxBytes);
  if (!bytes) throw Error(file + ": cannot be read (" + error + ")");
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);
}
