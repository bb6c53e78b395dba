/*
 * Converts text between encodings, encrypts and hashes it, formats values for display, and tests
 * or edits strings. Strings are taken as UTF-8, while the lengths given to or checked by these
 * methods count UTF-16 units, so a character beyond the basic plane counts as two. The encoders
 * and digests that take text first run it through WellFormed, which replaces malformed bytes. The
 * cipher and digest methods return a bool and use output for either the result or the error
 * message, so the bool must be checked before output is used. No state is kept between calls.
 */
#include "framework/core/WQX_Text.h"

#include <cstring>
#include <stdexcept>

#include "framework/core/Base64.h"
#include "framework/core/Regex.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/Format.h"
#include "kvl/data/MD5String.h"
#include "kvl/data/Utf16.h"

namespace {

constexpr const char* kKeyLength = "Key length must be 8 character!";
constexpr const char* kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
    "padding characters, or an illegal character among the padding characters.";

// Length of the well-formed UTF-8 prefix of text (all of it for well-formed text).
size_t WellFormedPrefix(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    // Runs of ASCII go eight bytes at a time.
    while (i + 8 <= n) {
      uint64_t chunk;
      std::memcpy(&chunk, text.data() + i, 8);
      // A set top bit in one of the eight bytes means non-ASCII text; the code below then steps
      // byte by byte up to it. The memcpy avoids a misaligned read.
      if (chunk & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t next = i;
    const char32_t cp = KVL::Utf16::NextCodePoint(text, next);
    // NextCodePoint gives U+FFFD for a malformed byte, but the text may also hold a genuine
    // U+FFFD. Only the genuine one is spelled EF BF BD, so comparing the bytes tells them apart.
    if (cp == 0xFFFD && text.substr(i, next - i) != "\xEF\xBF\xBD") return i;
    i = next;
  }
  return n;
}

// The text with every malformed UTF-8 sequence replaced by U+FFFD.
std::string WellFormed(std::string_view text) {
  size_t good = WellFormedPrefix(text);
  if (good == text.size()) return std::string(text);
  std::string out(text.substr(0, good));
  // Each round replaces one malformed byte and then copies the well-formed run after it. For the
  // bytes 61 FF 62 the prefix is 1, FF becomes U+FFFD, and the run "b" finishes the text. Two
  // malformed bytes in a row give two replacements.
  while (good < text.size()) {
    size_t offset = good;
    KVL::Utf16::NextCodePoint(text, offset);  // a malformed byte: offset moves by one
    KVL::Utf16::AppendCodePoint(out, 0xFFFD);
    const std::string_view rest = text.substr(offset);
    const size_t run = WellFormedPrefix(rest);
    out.append(rest.substr(0, run));
    good = offset + run;
  }
  return out;
}

// This and AsBytes only reinterpret the memory and copy nothing, so the source must outlive the
// result.
std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// 61230 ms gives 1 minute, 1 second and 23 hundredths, "1:01.23". Hundredths are cut, not rounded,
// and minutes wrap at 60, so a full hour reads "0:00.00". Zero and negative times give the dashes.
std::string Record(int64_t milliseconds) {
  if (milliseconds < 1) return "-:--.--";
  return KVL::Format("{0}:{1:D2}.{2:D2}", milliseconds / 60000 % 60, milliseconds / 1000 % 60,
                     milliseconds % 1000 / 10);
}

std::string LowerHex(const KVL::MD5String::Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : digest) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace

// --- encodings

std::vector<uint8_t> WQX_Text::ConvertStringToUTF8Bytes(std::string_view text) {
  const std::string utf8 = WellFormed(text);
  return {utf8.begin(), utf8.end()};
}

std::string WQX_Text::ConvertUTF8BytesToString(std::span<const uint8_t> bytes) {
  return WellFormed(AsText(bytes));
}

std::vector<uint8_t> WQX_Text::ConvertStringToUnicodeBytes(std::string_view text) {
  std::vector<uint8_t> out;
  for (char16_t unit : KVL::Utf16::FromUtf8(text)) {
    // Low byte first, so "A" becomes 41 00. A character beyond the basic plane arrives as two
    // units and takes four bytes.
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return out;
}

std::string WQX_Text::ConvertUnicodeBytesToString(std::span<const uint8_t> bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  // The loop reads whole pairs only; a single byte left at the end becomes one U+FFFD instead of
  // being lost.
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return KVL::Utf16::ToUtf8(units);
}

std::vector<uint8_t> WQX_Text::ConvertStringToAsciiBytes(std::string_view text) {
  std::vector<uint8_t> out;
  size_t offset = 0;
  while (offset < text.size()) {
    const char32_t cp = KVL::Utf16::NextCodePoint(text, offset);
    // One "?" per code point, not per byte: a two-byte "é" gives a single "?". The reverse
    // conversion works on bytes and gives one "?" for each byte of 0x80 or more.
    out.push_back(cp < 0x80 ? static_cast<uint8_t>(cp) : static_cast<uint8_t>('?'));
  }
  return out;
}

std::string WQX_Text::ConvertAsciiBytesToString(std::span<const uint8_t> bytes) {
  std::string out;
  for (uint8_t b : bytes) out += b < 0x80 ? static_cast<char>(b) : '?';
  return out;
}

std::optional<std::vector<uint8_t>> WQX_Text::ConvertStringToBase64Bytes(std::string_view base64) {
  return Base64::Decode(base64);
}

std::string WQX_Text::ConvertBase64BytesToString(std::span<const uint8_t> bytes) {
  return Base64::Encode(bytes);
}

// --- cipher and digests

bool WQX_Text::DESEncrypt(std::string_view input, std::string_view key, std::string& output) {
  // The output is cleared before input and key are read, so neither may be a view into it.
  output.clear();
  // The key is measured in UTF-16 units, so eight characters outside ASCII pass this check
  // although they take more than eight bytes.
  if (KVL::Utf16::Length(key) != 8) {
    output = kKeyLength;
    return false;
  }
  KVL::DesCbc::Result result =
      KVL::DesCbc::EncryptWithTextKey(ConvertStringToUTF8Bytes(input), key);
  if (!result.Ok()) {
    output = result.error;
    return false;
  }
  output = Base64::Encode(result.bytes);
  return true;
}

// Reverses DESEncrypt step by step: Base64 first, then the cipher, then UTF-8. Each step can fail
// with its own message in output, and a wrong key length is reported before the input is looked
// at.
bool WQX_Text::DESDecrypt(std::string_view input, std::string_view key, std::string& output) {
  output.clear();
  if (KVL::Utf16::Length(key) != 8) {
    output = kKeyLength;
    return false;
  }
  const std::optional<std::vector<uint8_t>> cipher = Base64::Decode(input);
  if (!cipher) {
    output = kBadBase64;
    return false;
  }
  KVL::DesCbc::Result result = KVL::DesCbc::DecryptWithTextKey(*cipher, key);
  if (!result.Ok()) {
    output = result.error;
    return false;
  }
  // Decrypted bytes that are not well-formed UTF-8 are replaced by U+FFFD, so this suits text and
  // does not return arbitrary binary data unchanged.
  output = ConvertUTF8BytesToString(result.bytes);
  return true;
}

// Hashes the bytes that the Base64 text stands for, not its characters. This decoding is the only
// step that can fail; the overload for bytes always returns true.
bool WQX_Text::MD5HashCryptToBase64(std::string_view base64, std::string& output) {
  const std::optional<std::vector<uint8_t>> bytes = Base64::Decode(base64);
  if (!bytes) {
    output = kBadBase64;
    return false;
  }
  return MD5HashCryptToBase64(*bytes, output);
}

bool WQX_Text::MD5HashCryptToBase64(std::span<const uint8_t> bytes, std::string& output) {
  output = Base64::Encode(KVL::MD5String::Compute(bytes));
  return true;
}

bool WQX_Text::Md5Sum(std::string_view text, std::string& output) {
  // The string made by WellFormed lives until the end of this full expression, so the view into it
  // stays valid during the call. For malformed text the digest is that of the repaired text, not
  // of the original bytes.
  return Md5Sum(AsBytes(WellFormed(text)), output);
}

bool WQX_Text::Md5Sum(std::span<const uint8_t> bytes, std::string& output) {
  output = LowerHex(KVL::MD5String::Compute(bytes));
  return true;
}

// --- formatting

std::string WQX_Text::ConvertMillisecondsToRecord(int32_t milliseconds) {
  return Record(milliseconds);
}

std::string WQX_Text::ConvertMillisecondsToRecord(KVL::TimeSpan span) {
  // The division drops parts of a millisecond, so a span shorter than one gives the dashes.
  return Record(span.Ticks() / KVL::TimeSpan::TicksPerMillisecond);
}

std::string WQX_Text::DateTimeNow() {
  return KVL::DateTime::Now().ToString("yyyy-MM-dd hh:mm:ss");
}

// A run of "/" and NUL characters becomes a single "_": "a//b" gives "a_b". An underscore already
// in the text does not join the run, so "a/_b" gives "a__b".
std::string WQX_Text::NormalizeFileName(std::string_view text) {
  std::string out;
  bool inRun = false;
  for (char c : text) {
    const bool forbidden = c == '\0' || c == '/';
    if (forbidden && !inRun) out += '_';
    if (!forbidden) out += c;
    inRun = forbidden;
  }
  return out;
}

std::string WQX_Text::PercentDetailString(float amount, int32_t point) {
  const bool nearOne = amount > 0.99f && amount < 1.0f;
  // With two decimals the whole range near one gives this fixed text; "P2" would round 0.99999 up
  // to 100 percent.
  if (point == 2 && nearOne) return "99.99%";
  // Decimals are used only close to the ends, where whole percents would show 0 or 100. With point
  // 1, 0.005 is formatted with "P1" and 0.5 with "P0"; exactly 0 and 1 also take "P0".
  const bool detailed = (amount > 0.0f && amount < 0.01f) || nearOne;
  std::string format(1, 'P');
  format += detailed ? std::to_string(point) : std::string("0");
  return KVL::FormatNumber(amount, format);
}

std::string WQX_Text::ConvertNumberTo3DigitComma(uint8_t value) {
  return KVL::FormatNumber(value, "N0");
}
std::string WQX_Text::ConvertNumberTo3DigitComma(int32_t value) {
  return KVL::FormatNumber(value, "N0");
}
std::string WQX_Text::ConvertNumberTo3DigitComma(int64_t value) {
  return KVL::FormatNumber(value, "N");
}
std::string WQX_Text::ConvertNumberTo3DigitComma(float value) {
  return KVL::FormatNumber(value, "N");
}
std::string WQX_Text::ConvertCurrency(float value) {
  return KVL::FormatNumber(value, "C");
}

// The unit changes exactly at its power of 1024: 1023 stays in bytes, 1536 gives "1.50 KB" and
// 1048576 gives "1.00 MB". Negative sizes fall into the byte branch. MB comes last as what the
// other tests leave over.
std::string WQX_Text::GetByteSize(int64_t size) {
  const float value = static_cast<float>(size);
  if (size <= 1023) return KVL::Format("{0} byte", size);
  if (size <= 1048575) return KVL::Format("{0:F2} KB", value / 1024.0f);
  if (size > 1073741823) return KVL::Format("{0:F2} GB", value / 1073741824.0f);
  return KVL::Format("{0:F2} MB", value / 1048576.0f);
}

std::string WQX_Text::Bound2String(const engine::Bounds& bounds) {
  const auto text = [](const engine::Vector3& v) {
    return KVL::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
  };
  return KVL::Format("center:{0} extents:{1} min:{2} max:{3} size:{4}", text(bounds.center),
                     text(bounds.extents), text(bounds.min()), text(bounds.max()),
                     text(bounds.size()));
}

std::string WQX_Text::IntToRoman(int32_t num) {
  static constexpr const char* kThousands[] = {"", "M", "MM", "MMM"};
  static constexpr const char* kHundreds[] = {"",  "C",  "CC",  "CCC",  "CD",
                                              "D", "DC", "DCC", "DCCC", "CM"};
  static constexpr const char* kTens[] = {"",  "X",  "XX",  "XXX",  "XL",
                                          "L", "LX", "LXX", "LXXX", "XC"};
  static constexpr const char* kUnits[] = {"",  "I",  "II",  "III",  "IV",
                                           "V", "VI", "VII", "VIII", "IX"};
  // The thousands table ends at 3, so this check also keeps the index below in range. Other
  // numbers come back as plain digits.
  if (num < 1 || num > 3999) return std::to_string(num);
  // Each decimal digit picks its own piece: 1994 gives "M", "CM", "XC" and "IV", joined to
  // "MCMXCIV". A zero digit picks the empty string.
  return std::string(kThousands[num / 1000]) + kHundreds[num / 100 % 10] + kTens[num / 10 % 10] +
         kUnits[num % 10];
}

// The dots come on top of length: "abcdef" with 3 gives "abc...", six units. A negative length
// counts as 0, which turns a non-empty text into "..." alone.
std::string WQX_Text::EllipsisText(std::string_view text, int32_t length) {
  const size_t units = static_cast<size_t>(length < 0 ? 0 : length);
  if (KVL::Utf16::Length(text) <= units) return std::string(text);
  return KVL::Format("{0}...", KVL::Utf16::Prefix(text, units));
}

// Keeps empty pieces: "a,,b" gives three, and an empty text gives one empty piece. The pieces are
// views into text and must not outlive it.
std::vector<std::string_view> WQX_Text::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::string WQX_Text::EscapeDataString(std::string_view text, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Works on bytes, so each byte of a non-ASCII character gets its own escape: "é" becomes
  // "%C3%A9". The unsigned type keeps c >> 4 between 0 and 15 as an index. With "/" in alsoKept,
  // "a/b c" becomes "a/b%20c".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                            c == '~' ||
                            alsoKept.find(static_cast<char>(c)) != std::string_view::npos;
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// --- tests and edits

std::string WQX_Text::GetHTTPUriHost(std::string_view url) {
  const auto invalid = [&] { return std::invalid_argument(KVL::Format("Invalid URI: {0}", url)); };
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) throw invalid();
  std::string scheme(url.substr(0, schemeEnd));
  for (size_t i = 0; i < scheme.size(); ++i) {
    char& c = scheme[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // The scheme must begin with a letter; digits, "+", "-" and "." are accepted only after it.
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      throw invalid();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string_view authority = url.substr(schemeEnd + 3);
  // The authority has to be cut off before "@" and ":" are searched for, since a path or query may
  // contain both.
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // Drops user information up to the last "@", so for the authority "me@Host:80" the search goes
  // on with "Host:80" and ends with "host".
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // A bracketed IPv6 address contains colons itself, so it is taken up to its "]" before a colon
  // can be read as the start of a port.
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) throw invalid();
    host = host.substr(0, close + 1);
  } else if (size_t colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  if (host.empty()) throw invalid();
  std::string lower(host);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scheme + "://" + lower;
}

bool WQX_Text::IsKoreanUnicodeHasFinalConsonant(std::string_view text) {
  if (text.empty()) return false;
  // The last UTF-16 unit: a code point beyond the basic plane ends in its low surrogate.
  size_t offset = 0;
  char32_t last = 0;
  while (offset < text.size()) last = KVL::Utf16::NextCodePoint(text, offset);
  // For U+1F600 this gives 0xDC00 + 0x200 = 0xDE00, its low surrogate.
  const int32_t c = last > 0xFFFF ? 0xDC00 + static_cast<int32_t>((last - 0x10000) & 0x3FF)
                                  : static_cast<int32_t>(last);
  // Hangul syllables start at U+AC00 in groups of 28 that share initial and vowel, the first of
  // each having no final consonant: U+AC00 gives 0 and U+AC01 gives 1. Lower units give a
  // remainder of zero or less and so false. Units above the syllables go through the same
  // arithmetic, so the answer has meaning only for text that ends in a syllable.
  return (c - 0xAC00) % 588 % 28 > 0;
}

// Removes the characters themselves, ordinary quotes and backslashes included, and puts nothing in
// their place: a tab between "a" and "b" leaves "ab". They are all ASCII, so dropping single bytes
// cannot break a UTF-8 sequence.
std::string WQX_Text::RemoveEscapeSequence(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\a':
      case '\b':
      case '\f':
      case '\n':
      case '\r':
      case '\t':
      case '\v':
      case '\'':
      case '"':
      case '\\':
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool WQX_Text::OnlyHexInString(std::string_view text) {
  // At least one digit is required, so an empty text fails, and so does a "0x" prefix because x is
  // not in the class.
  return Regex::IsMatch(text, "\\A\\b[0-9a-fA-F]+\\b\\Z");
}

std::string WQX_Text::RegExReplace(std::string_view input, std::string_view pattern,
                                   std::string_view replacement) {
  // An empty pattern matches at every position and would insert the replacement throughout, so the
  // input is returned unchanged. RegExMatched likewise treats an empty pattern as no match.
  if (pattern.empty()) return std::string(input);
  return Regex::Replace(input, pattern, replacement);
}

bool WQX_Text::RegExMatched(std::string_view input, std::string_view pattern) {
  return !pattern.empty() && Regex::IsMatch(input, pattern);
}

std::vector<std::string> WQX_Text::StringSplit(std::string_view text, int32_t len) {
  // A length below 1 gives the whole text as one piece and keeps the division below from dividing
  // by zero.
  if (len < 1) return {std::string(text)};
  const size_t size = static_cast<size_t>(len);
  const size_t n = KVL::Utf16::Length(text);
  // The count is fixed in advance: 5 units in pieces of 3 give 5 / 3 + 1 = 2. An exact multiple
  // ends with an empty piece, so "abcdef" with 3 gives "abc", "def" and "".
  const size_t count = n < size ? 1 : n / size + 1;
  std::vector<std::string> pieces;
  pieces.reserve(count);
  size_t offset = 0;
  // A piece may run one unit over when a pair falls on its end. The text is then used up sooner,
  // and the remaining rounds add empty pieces to reach count.
  for (size_t k = 0; k < count; ++k) {
    const size_t start = offset;
    size_t units = 0;
    // A pair of units that would be cut goes whole into this piece, so no piece holds half a
    // character.
    while (offset < text.size() && units < size)
      units += KVL::Utf16::NextCodePoint(text, offset) > 0xFFFF ? 2 : 1;
    pieces.emplace_back(text.substr(start, offset - start));
  }
  return pieces;
}
