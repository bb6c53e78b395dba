/*
 * Splits the start and end texts into units, each a code point or a whole markup tag, and builds
 * the mixed text for each step from them. The end text is split once in the constructor, the start
 * text in Startup, when the tween begins. Render turns the position into eased progress, Text
 * joins the units for it, and the setter receives the result.
 */
#include "engine/tween/TextTweener.h"

#include <cctype>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// Reads the UTF-8 length from the lead byte's top bits: 0xC3 shifted right by 5 is 6, so two
// bytes.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte stands alone
}

// True for an empty view, so callers check the size themselves.
bool IsHex(std::string_view s) {
  for (char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The toolkit's tags: colours "[rrggbb]" "[rrggbbaa]" "[-]", styles and their ends, links.
bool IsTag(std::string_view inner) {
  if (inner == "-") return true;
  // Any six or eight hex digits count, so a bracketed word such as "[facade]" is taken as a colour
  // too.
  if ((inner.size() == 6 || inner.size() == 8) && IsHex(inner)) return true;
  if (inner.substr(0, 4) == "url=") return true;
  if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
  for (std::string_view style : {"b", "i", "u", "s", "c", "t", "sub", "sup", "url"}) {
    if (inner == style) return true;
  }
  return false;
}

std::vector<std::string> ScrambleSet(ScrambleMode mode, const std::string& custom) {
  std::string chars;
  switch (mode) {
    case ScrambleMode::None:
      break;
    case ScrambleMode::All:
      chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
      break;
    case ScrambleMode::Uppercase:
      chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      break;
    case ScrambleMode::Lowercase:
      chars = "abcdefghijklmnopqrstuvwxyz";
      break;
    case ScrambleMode::Numerals:
      chars = "0123456789";
      break;
    case ScrambleMode::Custom:
      chars = custom;
      break;
  }
  // Split by code point so that custom characters of several bytes stay whole. An empty set, as
  // None gives, turns scrambling off in Text.
  std::vector<std::string> set;
  for (const auto& unit : TextTweener::Split(chars, false)) set.push_back(unit.bytes);
  return set;
}

}  // namespace

TextTweener::TextTweener(Getter getter, Setter setter, std::string end, float duration,
                         bool richText, ScrambleMode scramble, std::string scrambleChars)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(Split(end, richText)),
      duration_(duration > 0.0f ? duration : 0.0f),
      richText_(richText),
      scrambleChars_(ScrambleSet(scramble, scrambleChars)) {
  for (const auto& unit : end_) endCharacters_ += unit.tag ? 0 : 1;
  set_loopDuration(duration_);
}

// Call it before the tween starts: the text is split only in Startup, which runs once.
TextTweener& TextTweener::SetStartValue(std::string start) {
  startText_ = std::move(start);
  fixedStart_ = true;
  return *this;
}

std::vector<TextTweener::Unit> TextTweener::Split(const std::string& text, bool richText) {
  std::vector<Unit> units;
  for (size_t i = 0; i < text.size();) {
    if (richText && text[i] == '[') {
      const size_t close = text.find(']', i + 1);
      if (close != std::string::npos &&
          IsTag(std::string_view(text).substr(i + 1, close - i - 1))) {
        units.push_back({text.substr(i, close - i + 1), true});
        i = close + 1;
        continue;
      }
    }
    // A character cut short at the end of the text becomes a unit of the bytes that are left.
    const size_t n =
        std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
    units.push_back({text.substr(i, n), false});
    i += n;
  }
  return units;
}

void TextTweener::Startup() {
  if (!fixedStart_ && getter_) startText_ = getter_();
  start_ = Split(startText_, richText_);
}

std::string TextTweener::Text(float progress) const {
  // The clamp is needed because Back and Elastic eases take progress outside 0..1.
  const int shown = Mathf::Clamp(Mathf::RoundToInt(progress * static_cast<float>(endCharacters_)),
                                 0, endCharacters_);
  std::string out;
  int count = 0;
  for (const auto& unit : end_) {
    // Stops at the next character rather than at the count, so tags that follow the last shown
    // character are still copied: with "[b]Hi[/b]", two shown characters bring the closing tag
    // along.
    if (!unit.tag && count == shown) break;
    out += unit.bytes;
    count += unit.tag ? 0 : 1;
  }
  if (!scrambleChars_.empty()) {
    // Drawn anew on each call, so the missing characters flicker from step to step.
    for (int i = shown; i < endCharacters_; ++i) {
      out += scrambleChars_[static_cast<size_t>(
          Random::Range(0, static_cast<int>(scrambleChars_.size())))];
    }
    return out;
  }
  int position = 0;
  for (const auto& unit : start_) {
    if (position >= shown) out += unit.bytes;
    position += unit.tag ? 0 : 1;
  }
  return out;
}

void TextTweener::Render(double position, bool backwards, int /*loop*/) {
  float t = duration_ > 0.0f ? static_cast<float>(position / duration_) : 1.0f;
  // Turned round before easing, so the way back retraces the same curve: a quarter into a
  // backwards loop shows what three quarters showed forwards.
  if (backwards) t = 1.0f - t;
  if (setter_) setter_(Text(Eased(t)));
}

}  // namespace engine
