#pragma once
// WQX_Text: the framework's text operations: typed parsing with a fallback, encodings, the string
// form of the data cipher, MD5 texts, value formats for screens, and small tests and edits.
//
// Texts are UTF-8; where the game counts characters (lengths, cuts, the last character) it counts
// UTF-16 units, the unit that the servers and the design tables count in (KVL::Utf16).
//
// Sections: parsing, encodings, cipher and digests, formatting, tests and edits, clipboard.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "framework/core/SafeParser.h"
#include "kvl/data/TimeSpan.h"

class WQX_Text {
 public:
  // --- parsing: T is bool, a byte, int, float, an enumeration or KVL::Version. A failure logs
  // its description as a warning and gives the default.
  template <class T>
  static T SafeParse(std::string_view text, T defaultValue) {
    return SafeParser::Parse(text, defaultValue, "");
  }
  template <KVL::NamedEnum T>
  static T ParseEnumFlag(std::string_view text) {
    return SafeParser::ParseEnumFlag<T>(text);
  }

  // --- encodings (no byte-order marks)
  static std::vector<uint8_t> ConvertStringToUTF8Bytes(std::string_view text);
  // Invalid UTF-8 decodes as U+FFFD.
  static std::string ConvertUTF8BytesToString(std::span<const uint8_t> bytes);
  // UTF-16 little-endian.
  static std::vector<uint8_t> ConvertStringToUnicodeBytes(std::string_view text);
  static std::string ConvertUnicodeBytesToString(std::span<const uint8_t> bytes);
  // A character above U+007F encodes as "?", a byte above 0x7F decodes as "?".
  static std::vector<uint8_t> ConvertStringToAsciiBytes(std::string_view text);
  static std::string ConvertAsciiBytesToString(std::span<const uint8_t> bytes);
  // The bytes a Base64 text encodes; none for malformed text.
  static std::optional<std::vector<uint8_t>> ConvertStringToBase64Bytes(std::string_view base64);
  static std::string ConvertBase64BytesToString(std::span<const uint8_t> bytes);

  // --- cipher and digests: true with the result in output, or false with the failure's
  // description in output. Nothing is logged.
  // Base64 of the data cipher over the UTF-8 bytes of input, and back.
  static bool DESEncrypt(std::string_view input, std::string_view key, std::string& output);
  static bool DESDecrypt(std::string_view input, std::string_view key, std::string& output);
  // Base64 of the MD5 digest of the bytes (the first form: of the bytes a Base64 text encodes).
  static bool MD5HashCryptToBase64(std::string_view base64, std::string& output);
  static bool MD5HashCryptToBase64(std::span<const uint8_t> bytes, std::string& output);
  // The MD5 digest as 32 lower-case hexadecimal digits (a text is hashed as UTF-8).
  static bool Md5Sum(std::string_view text, std::string& output);
  static bool Md5Sum(std::span<const uint8_t> bytes, std::string& output);

  // --- formatting
  // "-:--.--" below 1 ms, else minutes (without hours), seconds and hundredths: 83456 -> "1:23.45".
  static std::string ConvertMillisecondsToRecord(int32_t milliseconds);
  static std::string ConvertMillisecondsToRecord(KVL::TimeSpan span);
  template <class Rep, class Period>  // a stopwatch's elapsed time
  static std::string ConvertMillisecondsToRecord(std::chrono::duration<Rep, Period> elapsed) {
    return ConvertMillisecondsToRecord(static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  }
  // Local time as "yyyy-MM-dd hh:mm:ss" (12-hour clock, no AM/PM marker).
  static std::string DateTimeNow();
  // Every run of characters forbidden in file names becomes one "_".
  static std::string NormalizeFileName(std::string_view text);
  // amount 1.0 is 100 %; see the definition for the bands that show decimals.
  static std::string PercentDetailString(float amount, int32_t point);
  static std::string ConvertNumberTo3DigitComma(uint8_t value);  // "N0"
  static std::string ConvertNumberTo3DigitComma(int32_t value);  // "N0"
  static std::string ConvertNumberTo3DigitComma(int64_t value);  // "N"
  static std::string ConvertNumberTo3DigitComma(float value);    // "N"
  static std::string ConvertCurrency(float value);               // "C"
  // "{0} byte", "{0:F2} KB", "{0:F2} MB" or "{0:F2} GB".
  static std::string GetByteSize(int64_t size);
  // "center:{0} extents:{1} min:{2} max:{3} size:{4}", each vector in its default text form "(x, y,
  // z)" with one decimal.
  static std::string Bound2String(const engine::Bounds& bounds);
  // 1 to 3999 in Roman numerals; other numbers as their decimal text.
  static std::string IntToRoman(int32_t num);
  // The first length UTF-16 units and "..." when the text is longer, else the text.
  static std::string EllipsisText(std::string_view text, int32_t length);
  // The pieces between the separators, empty ones included (one piece for a text without one).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
  // Every byte percent-encoded ("%2F", upper-case hexadecimal) but the unreserved characters of
  // RFC 3986 and those in alsoKept.
  static std::string EscapeDataString(std::string_view text, std::string_view alsoKept = {});

  // --- tests and edits
  // Scheme, "://" and host of an absolute URL; throws std::invalid_argument for anything else.
  static std::string GetHTTPUriHost(std::string_view url);
  // Whether the last character is a Hangul syllable with a final consonant (by the syllable
  // arithmetic, also applied to the units above the syllable block).
  static bool IsKoreanUnicodeHasFinalConsonant(std::string_view text);
  // Removes BEL, BS, FF, LF, CR, TAB, VT, "'", '"' and "\".
  static std::string RemoveEscapeSequence(std::string_view text);
  static bool OnlyHexInString(std::string_view text);
  // The regular-expression forms throw Regex::Error for a malformed pattern or a runaway match.
  static std::string RegExReplace(std::string_view input, std::string_view pattern,
                                  std::string_view replacement);
  static bool RegExMatched(std::string_view input, std::string_view pattern);
  // Pieces of at most len UTF-16 units whose concatenation is the text; see the definition.
  static std::vector<std::string> StringSplit(std::string_view text, int32_t len);

  // --- clipboard: the headless engine offers no system clipboard, so reading gives the empty
  // text and writing does nothing.
  struct ClipboardHelper {
    static std::string ClipBoard() { return {}; }
    static void ClipBoard(std::string_view /*text*/) {}
  };
};
