/*
 * Turns typed arguments into culture-invariant text. Format walks a composite string, copies the
 * literal text and hands each item's format to FormatArg::ToString, which picks a path by the
 * argument's kind. Apart from hex, finite numbers take one route: the value becomes a Number
 * (decimal digits plus a scale), is rounded where the format asks for it, and is then laid out by
 * an Append function or by FormatCustom. Rounding has to come before layout, because the layout
 * helpers print the digits they are given and never round. The helpers keep no state between
 * calls, and malformed formats end in a FormatException.
 */
#include "kvl/data/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kvl/data/Utf16.h"

namespace KVL {

namespace {

// ---------------------------------------------------------------------------------------------
// Sections: the decimal digit form of a number; standard numeric formats; custom numeric formats;
// the composite item parser.
// ---------------------------------------------------------------------------------------------

// value = 0.d1d2d3... x 10^scale, digits without trailing zeros; no digits means zero.
struct Number {
  bool negative = false;
  std::string digits;
  // Place of the decimal point relative to the first digit: 1200 is "12" with scale 4, 0.05 is "5"
  // with scale -1. Zero keeps scale 0, which the layout code relies on.
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

// Trailing zeros carry no information, as the scale still holds the magnitude. Dropping them makes
// an empty digit string the one test for zero.
void StripTrailingZeros(Number& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n.scale = 0;
}

Number FromUnsigned(uint64_t magnitude, bool negative) {
  Number n;
  n.negative = negative;
  // A fresh Number drops any sign that was passed along with zero.
  if (magnitude == 0) return Number{};
  n.digits = std::to_string(magnitude);
  // The scale must be taken before the zeros are stripped: 1200 has scale 4 although it keeps two
  // digits.
  n.scale = static_cast<int>(n.digits.size());
  StripTrailingZeros(n);
  return n;
}

Number FromSigned(int64_t value) {
  // Negating as unsigned avoids the overflow that -value would cause for the smallest int64_t,
  // whose magnitude 2^63 has no signed form.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FromUnsigned(magnitude, value < 0);
}

// A finite double with `precision` significant digits, correctly rounded from the binary value.
Number FromDouble(double value, int precision) {
  Number n;
  // -0.0 also compares equal to zero, so it leaves here without a sign and prints as "0".
  if (value == 0) return n;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  const char* p = buffer;
  if (*p == '-') {
    n.negative = true;
    ++p;
  }
  // Collects digits up to the exponent and passes over the decimal separator, whichever one the C
  // locale uses.
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') n.digits.push_back(*p);
  }
  // The exponent snprintf wrote: three digits at the most.
  int exponent = *p == 'e' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
  // %e writes d.ddd while Number means 0.dddd, hence the extra one: 0.25 is written as 2.5...e-01
  // and becomes "25" with scale 0.
  n.scale = exponent + 1;
  StripTrailingZeros(n);
  return n;
}

// Keeps `pos` digits, rounding half away from zero. A number that rounds to zero loses its sign.
void RoundNumber(Number& n, int pos) {
  int count = static_cast<int>(n.digits.size());
  if (pos < 0) pos = 0;
  if (pos >= count) return;
  // The first dropped digit decides alone, since a tail starting with 5 or more is at least half.
  // The sign is stored apart, so both signs round away from zero.
  bool up = n.digits[pos] >= '5';
  n.digits.resize(pos);
  if (up) {
    // Raising a 9 gives 0 and a carry. Those zeros would be trailing ones, so the run of nines is
    // cut off and the digit before it is raised.
    int i = pos;
    while (i > 0 && n.digits[i - 1] == '9') --i;
    // No digit is left to take the carry, so the number grows by one place: 9.96 kept to two
    // digits goes from "996", scale 1, to "1", scale 2, which is 10. With pos 0, 0.5 becomes 1 in
    // the same way.
    if (i == 0) {
      n.digits.assign(1, '1');
      n.scale += 1;
    } else {
      n.digits.resize(i);
      n.digits[i - 1] += 1;
    }
  }
  StripTrailingZeros(n);
  if (n.IsZero()) n.negative = false;
}

// Positions outside the stored digits read as zeros, which gives back the trailing zeros that were
// stripped.
char DigitAt(const Number& n, int index) {
  return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
}

// Integer part with optional groups of three, then `decimals` fraction digits.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  int intDigits = n.scale > 0 ? n.scale : 0;
  // Below 1 there are no integer digits, and a single 0 stands before the point.
  if (intDigits == 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < intDigits; ++i) {
      out.push_back(DigitAt(n, i));
      int remaining = intDigits - i - 1;
      // Groups are counted from the right: 1234567 has six digits left after the first and three
      // after the fourth, which gives 1,234,567.
      if (grouped && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) {
      int index = n.scale + i;  // digit index of the i-th fraction digit
      // A negative scale means zeros right after the point. For 0.05 the scale is -1, so index -1
      // writes 0 and index 0 writes 5.
      out.push_back(index < 0 ? '0' : DigitAt(n, index));
    }
  }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
  out.push_back(letter);
  if (exponent < 0) {
    out.push_back('-');
    exponent = -exponent;
  } else if (plusSign) {
    out.push_back('+');
  }
  std::string digits = std::to_string(exponent);
  // Pads to the minimum but never cuts: an exponent of 4 is 004 with three digits, and 120 stays
  // 120 with two.
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

void AppendScientific(std::string& out, const Number& n, int decimals, char letter) {
  out.push_back(DigitAt(n, 0));
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(n, i));
  }
  // One digit stands before the point, so the exponent is one less than the scale: 12345 has scale
  // 5 and ends in E+004. Zero has scale 0 and would otherwise show -001.
  AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, 3, true);
}

// The general form: fixed unless the exponent is at least `precision` or below -5.
void AppendGeneral(std::string& out, const Number& n, int precision, char letter) {
  int digitPos = n.scale;
  bool scientific = false;
  // The exponent is scale - 1. So 0.0001 (scale -3) stays fixed while 0.00001 (scale -4) turns
  // into 1E-05, and with precision 15 a 16-digit integer part is the first to go scientific.
  if (!n.IsZero() && (digitPos > precision || digitPos < -3)) {
    digitPos = 1;
    scientific = true;
  }
  int count = static_cast<int>(n.digits.size());
  int index = 0;
  if (digitPos > 0) {
    // For 1200 the digits "12" run out first and zeros fill the remaining places. digitPos ends at
    // 0, so the test below then sees just the digits left for the fraction.
    for (; digitPos > 0; --digitPos) out.push_back(index < count ? n.digits[index++] : '0');
  } else {
    out.push_back('0');
  }
  if (index < count || digitPos < 0) {
    out.push_back('.');
    for (; digitPos < 0; ++digitPos) out.push_back('0');
    while (index < count) out.push_back(n.digits[index++]);
  }
  if (scientific) AppendExponent(out, n.scale - 1, letter, 2, true);
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1 when not given
};

// "N2" -> {N, 2}; a letter with up to two digits is a standard format, anything else is custom.
bool ParseStandard(std::string_view format, Standard& standard) {
  // A letter such as Q passes here as well; the formatter that gets it rejects it. On failure
  // `standard` is left as it was.
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  int precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    // Keeps "no precision" apart from zero: "N" stays at -1 and later gets two decimals, while
    // "N0" gives 0 and gets none.
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  standard.letter = c;
  standard.precision = precision;
  return true;
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatException("Format specifier was invalid: " + std::string(format));
}

// ---- Custom numeric formats ----------------------------------------------------------------

// Start of section `section` (0 positive, 1 negative, 2 zero), or of section 0 when that section
// is missing or empty.
size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  size_t i = 0;
  int current = 0;
  while (i < format.size()) {
    char c = format[i++];
    // Quoted and escaped characters are skipped, so a semicolon inside them does not start a
    // section.
    if (c == '\'' || c == '"') {
      while (i < format.size() && format[i] != c) ++i;
      if (i < format.size()) ++i;
    } else if (c == '\\') {
      if (i < format.size()) ++i;
    } else if (c == ';') {
      if (++current == section) {
        // In "+#;-#;zero" section 2 starts at index 6. In "0;;" section 1 is empty, and the caller
        // gets the first section.
        if (i < format.size() && format[i] != ';') return i;
        return 0;
      }
    }
  }
  return 0;
}

// Works in two passes over the chosen section. The first counts placeholders, commas, percent
// signs and exponents, after which the number is scaled and rounded to fit; the second writes the
// text. Both passes must skip quotes, escapes and exponents alike, or digits would land in the
// wrong places.
std::string FormatCustom(Number number, std::string_view format) {
  int section = number.IsZero() ? 2 : (number.negative ? 1 : 0);
  size_t start;
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
  bool thousandSeps, scientific;
  // Runs a second time when rounding turns the number into zero and another section applies. It
  // cannot run a third time, nor scale the number twice, because a zero takes the else branch
  // below.
  for (;;) {
    start = FindSection(format, section);
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandCount = 0;
    thousandSeps = false;
    scaleAdjust = 0;
    for (size_t i = start; i < format.size() && format[i] != ';'; ++i) {
      char c = format[i];
      switch (c) {
        case '#':
          ++digitCount;
          break;
        case '0':
          // Positions are counted in placeholders. Between the first and the last '0' a digit is
          // always written, while '#' outside that range may stay empty.
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          if (digitCount > 0 && decimalPos < 0) {
            // A repeated comma at the same position adds to the run. A comma further right shows
            // that the earlier one stood between placeholders, so it meant grouping.
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (i + 1 < format.size() && format[i + 1] != c) ++i;
          if (i + 1 < format.size()) ++i;
          break;
        case '\\':
          if (i + 1 < format.size()) ++i;
          break;
        case 'E':
        case 'e':
          // E starts an exponent when a 0 follows, directly or after a sign; otherwise it is
          // literal text. Its zeros are stepped over here so that they don't count as digit
          // placeholders.
          if ((i + 1 < format.size() && format[i + 1] == '0') ||
              (i + 2 < format.size() && (format[i + 1] == '+' || format[i + 1] == '-') &&
               format[i + 2] == '0')) {
            while (i + 1 < format.size() &&
                   (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-')) {
              ++i;
            }
            scientific = true;
          }
          break;
        default:
          // The per-mille sign is the UTF-8 sequence E2 80 B0.
          if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < format.size() &&
              static_cast<unsigned char>(format[i + 1]) == 0x80 &&
              static_cast<unsigned char>(format[i + 2]) == 0xB0) {
            scaleAdjust += 3;
            i += 2;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas right before the decimal position each divide by 1000. With "#,##0,K", 1234567
      // drops from scale 7 to 4 and rounds to 1235; the first comma still groups, giving 1,235K.
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (!number.IsZero()) {
      number.scale += scaleAdjust;
      // Digits to keep: one per placeholder in scientific form, else the integer digits plus the
      // fraction placeholders. 3.14159 with "0.00" keeps 1 + 3 - 1 = 3 digits.
      int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
      RoundNumber(number, pos);
      if (number.IsZero()) {
        int zeroSection = static_cast<int>(FindSection(format, 2));
        // The section was chosen before rounding. With "0.0;(0.0)", -0.01 rounds to zero in the
        // second section and is then written by the first one as 0.0.
        if (zeroSection != static_cast<int>(start)) {
          section = 2;
          continue;
        }
      }
    } else {
      number.negative = false;
      number.scale = 0;
    }
    break;
  }

  // From here both are distances from the decimal point: integer places that must be shown, and
  // fraction places as a negative count. "0.00" gives 1 and -2, "0.#" gives 1 and 0.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos counts the places down to 0 at the point. adjust compares integer digits with integer
    // placeholders: 1234 with "0" gives 3 surplus digits, 12 with "0000" gives -2, two places
    // without a digit.
    digPos = number.scale > decimalPos ? number.scale : decimalPos;
    adjust = number.scale - decimalPos;
  }

  std::string out;
  // A negative number shows its sign in the first section only; the others carry their own.
  if (number.negative && section == 0) out.push_back('-');

  size_t dig = 0;
  // Returns '\0' once the digits run out, so the caller can choose between a zero and nothing.
  auto nextDigit = [&]() -> char {
    return dig < number.digits.size() ? number.digits[dig++] : '\0';
  };
  auto separatorAfter = [&](int pos) { return thousandSeps && pos > 1 && (pos - 1) % 3 == 0; };
  bool decimalWritten = false;

  for (size_t i = start; i < format.size() && format[i] != ';'; ++i) {
    char c = format[i];
    // The point triggers this too, since a format may have no integer placeholder: 12.5 with ".00"
    // writes 12 before the point and ends as 12.50.
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // Integer digits beyond the format's placeholders go out before the first one.
      while (adjust > 0) {
        char d = nextDigit();
        out.push_back(d ? d : '0');
        if (separatorAfter(digPos)) out.push_back(',');
        --digPos;
        --adjust;
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char ch;
        // This place lies before the number's first digit. It shows 0 from the first '0'
        // placeholder onwards, and 0.05 gets its zero after the point here.
        if (adjust < 0) {
          ++adjust;
          ch = digPos <= firstDigit ? '0' : '\0';
        } else {
          char d = nextDigit();
          ch = d ? d : (digPos > lastDigit ? '0' : '\0');
        }
        if (ch) {
          out.push_back(ch);
          if (separatorAfter(digPos)) out.push_back(',');
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs something behind it: a required fraction digit or a digit still
        // unwritten. With "0.#", 2.0 has neither and prints as 2.
        if (lastDigit < 0 || (decimalPos < digitCount && dig < number.digits.size())) {
          out.push_back('.');
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (i + 1 < format.size() && format[i + 1] != c) out.push_back(format[++i]);
        if (i + 1 < format.size()) ++i;
        break;
      case '\\':
        if (i + 1 < format.size()) out.push_back(format[++i]);
        break;
      case 'E':
      case 'e': {
        bool plusSign = false;
        size_t j = i + 1;
        if (scientific && j < format.size() &&
            (format[j] == '0' || (j + 1 < format.size() && (format[j] == '+' || format[j] == '-') &&
                                  format[j + 1] == '0'))) {
          if (format[j] == '+') plusSign = true;
          if (format[j] == '+' || format[j] == '-') ++j;
          int zeros = 0;
          while (j < format.size() && format[j] == '0') {
            ++zeros;
            ++j;
          }
          if (zeros > 10) zeros = 10;
          // decimalPos digits stand before the point, so the exponent shrinks by that many: 12345
          // with "0.0E+00" has scale 5 and gives 1.2E+04.
          int exponent = number.IsZero() ? 0 : number.scale - decimalPos;
          AppendExponent(out, exponent, c, zeros, plusSign);
          scientific = false;
          i = j - 1;
        } else {
          out.push_back(c);
        }
        break;
      }
      default:
        out.push_back(c);
        break;
    }
  }
  return out;
}

// ---- Standard numeric formats ------------------------------------------------------------

// `defaultPrecision` is the G precision of the value's type (0 for integers: all digits).
std::string FormatNumberText(Number number, std::string_view format, int defaultPrecision,
                             bool isInteger) {
  Standard standard;
  if (format.empty()) {
    standard.letter = 'G';
  } else if (!ParseStandard(format, standard)) {
    return FormatCustom(std::move(number), format);
  }
  int precision = standard.precision;
  std::string out;
  switch (standard.letter) {
    case 'G':
    case 'g': {
      int digits = precision > 0 ? precision : defaultPrecision;
      if (digits > 0) RoundNumber(number, digits);
      if (number.negative) out.push_back('-');
      // The high limit keeps an integer without a precision out of scientific form, even at 20
      // digits.
      int limit = digits > 0 ? digits : (isInteger ? 1000 : 15);
      AppendGeneral(out, number, limit, standard.letter == 'G' ? 'E' : 'e');
      return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (precision < 0) precision = 2;
      // Keeps the whole integer part plus `precision` fraction digits.
      RoundNumber(number, number.scale + precision);
      if (number.negative) out.push_back('-');
      AppendFixed(out, number, precision, standard.letter == 'N' || standard.letter == 'n');
      return out;
    }
    case 'P':
    case 'p': {
      if (precision < 0) precision = 2;
      // Multiplies by 100 by moving the point. Zero must keep scale 0, or it would print two
      // integer digits.
      if (!number.IsZero()) number.scale += 2;
      RoundNumber(number, number.scale + precision);
      if (number.negative) out.push_back('-');
      AppendFixed(out, number, precision, true);
      out += " %";
      return out;
    }
    case 'C':
    case 'c': {
      if (precision < 0) precision = 2;
      RoundNumber(number, number.scale + precision);
      std::string body = "\xC2\xA4";  // the invariant currency sign
      AppendFixed(body, number, precision, true);
      return number.negative ? "(" + body + ")" : body;
    }
    case 'E':
    case 'e': {
      if (precision < 0) precision = 6;
      // One more than the precision, for the digit before the point.
      RoundNumber(number, precision + 1);
      if (number.negative) out.push_back('-');
      AppendScientific(out, number, precision, standard.letter);
      return out;
    }
    case 'D':
    case 'd': {
      if (!isInteger) BadFormat(format);
      if (number.negative) out.push_back('-');
      // The scale counts the integer's digits including stripped zeros; zero itself needs one. The
      // sign is not part of the padded width, so -7 with D3 is -007.
      int count = number.IsZero() ? 1 : number.scale;
      for (int i = count; i < precision; ++i) out.push_back('0');
      for (int i = 0; i < count; ++i) out.push_back(DigitAt(number, i));
      return out;
    }
    default:
      BadFormat(format);
  }
}

std::string FormatHex(uint64_t bits, int width, std::string_view format, bool upper) {
  Standard standard;
  ParseStandard(format, standard);
  // Negative values arrive sign-extended to 64 bits, so an int of -1 is cut back to FFFFFFFF. A
  // shift by 64 would be undefined, hence the test.
  if (width < 64) bits &= (uint64_t{1} << width) - 1;
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), alphabet[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  // The cast keeps the comparison signed; against a size_t, a precision of -1 would turn into a
  // huge number.
  if (static_cast<int>(digits.size()) < standard.precision) {
    digits.insert(0, standard.precision - digits.size(), '0');
  }
  return digits;
}

std::string FormatInteger(Number number, uint64_t bits, int width, std::string_view format) {
  if (!format.empty() && (format[0] == 'X' || format[0] == 'x')) {
    Standard standard;
    if (ParseStandard(format, standard)) return FormatHex(bits, width, format, format[0] == 'X');
  }
  // "R" on an integer is the default form. "R" with digits passes on and is rejected as an unknown
  // letter.
  if (!format.empty() && (format[0] == 'R' || format[0] == 'r') && format.size() == 1) {
    return FormatNumberText(std::move(number), "", 0, true);
  }
  return FormatNumberText(std::move(number), format, 0, true);
}

std::string FormatFloating(double value, bool single, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  int precision = single ? 7 : 15;
  Standard standard;
  bool isStandard = !format.empty() && ParseStandard(format, standard);
  if (isStandard && (standard.letter == 'R' || standard.letter == 'r')) {
    // Round trip: the short form when it reads back as the same value, else the full digits.
    int full = single ? 9 : 17;
    Number n = FromDouble(value, precision);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    double back = std::strtod(buffer, nullptr);
    bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    // For 0.1 + 0.2 the 15-digit form reads back as 0.3, a different value, so 17 digits are used:
    // 0.30000000000000004.
    if (!same) n = FromDouble(value, full);
    std::string out = n.negative ? "-" : "";
    AppendGeneral(out, n, same ? precision : full, 'E');
    return out;
  }
  if (isStandard && (standard.letter == 'G' || standard.letter == 'g') &&
      standard.precision > precision) {
    precision = standard.precision;  // "G17" asks for more digits than the default form keeps
  }
  // E shows one digit more than its precision: E15 needs 16, beyond the default of 15.
  if (isStandard && (standard.letter == 'E' || standard.letter == 'e') &&
      standard.precision + 1 > precision) {
    precision = standard.precision + 1;
  }
  // A double is first cut to decimal digits, and the format then rounds those. 1.005 lies slightly
  // below its decimal text but becomes "1005" here, so F2 gives 1.01.
  Number n = FromDouble(value, precision);
  return FormatNumberText(std::move(n), format, single ? 7 : 15, false);
}

// ---- Composite items ----------------------------------------------------------------------

[[noreturn]] void BadComposite() {
  throw FormatException("Input string was not in a correct format.");
}

}  // namespace

// Null, Bool, Char and Text ignore the format. Integers pass their digits and their raw bits, as
// hex works on the bits and the type's width.
std::string FormatArg::ToString(std::string_view format) const {
  switch (kind_) {
    case Kind::Null:
      return {};
    case Kind::Bool:
      return int_ ? "True" : "False";
    case Kind::Signed:
      return FormatInteger(FromSigned(int_), static_cast<uint64_t>(int_), bits_, format);
    case Kind::Unsigned:
      return FormatInteger(FromUnsigned(uint_, false), uint_, bits_, format);
    case Kind::Float:
      return FormatFloating(double_, true, format);
    case Kind::Double:
      return FormatFloating(double_, false, format);
    case Kind::Char:
      return Utf16::FromUnit(static_cast<char16_t>(int_));
    case Kind::Text:
      return std::string(text_);
    case Kind::Date:
      return format.empty() ? date_.ToString() : date_.ToString(format);
    case Kind::Span:
      return format.empty() ? span_.ToString() : span_.ToString(format);
    case Kind::Custom:
      return (*custom_)(format);
  }
  return {};
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      // A doubled brace is a literal one; a single closing brace outside an item is an error.
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      BadComposite();
    }
    if (c != '{') {
      // The text up to the next brace in one piece.
      const size_t brace = std::min(format.find_first_of("{}", i), n);
      out.append(format.substr(i, brace - i));
      i = brace;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    if (i >= n || format[i] < '0' || format[i] > '9') BadComposite();
    size_t index = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // The limit stops the number long before it could overflow, however many digits follow.
      if (index >= 1'000'000) BadComposite();
      ++i;
    }
    if (index >= args.size()) {
      throw FormatException(
          "Index (zero based) must be greater than or equal to zero and less "
          "than the size of the argument list.");
    }
    while (i < n && format[i] == ' ') ++i;
    int width = 0;
    bool leftAlign = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      // A minus sign means left alignment; the width itself is kept positive.
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= n || format[i] < '0' || format[i] > '9') BadComposite();
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width >= 1'000'000) BadComposite();
        ++i;
      }
    }
    while (i < n && format[i] == ' ') ++i;
    std::string itemFormat;
    if (i < n && format[i] == ':') {
      ++i;
      for (;;) {
        if (i >= n) BadComposite();
        char f = format[i];
        // Doubled braces are literals inside an item's format too, and are matched before the
        // closing brace. So "{{{0:N0}}}" gives the item the format "N0}", which is a custom
        // format, not N0.
        if (f == '{') {
          if (i + 1 < n && format[i + 1] == '{') {
            itemFormat.push_back('{');
            i += 2;
            continue;
          }
          BadComposite();
        }
        if (f == '}') {
          if (i + 1 < n && format[i + 1] == '}') {
            itemFormat.push_back('}');
            i += 2;
            continue;
          }
          break;
        }
        itemFormat.push_back(f);
        ++i;
      }
    }
    if (i >= n || format[i] != '}') BadComposite();
    ++i;
    const std::string text = args[index].ToString(itemFormat);
    // Most items have no width: their length need not be counted.
    const size_t length = width > 0 ? Utf16::Length(text) : 0;
    // Width is a minimum counted in UTF-16 units, not bytes. Longer text gets no padding and is
    // never cut.
    const size_t pad =
        static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += text;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

}  // namespace KVL
