/*
 * Splits design table text into parts and turns each part into a number or an enumeration value. A
 * part that does not read is logged as a warning and becomes 0, so callers get no error result and
 * must reject unwanted zeros themselves.
 */
#include "net/messages/RecordText.h"

#include <charconv>

#include "kvl/data/AsciiText.h"
#include "kvl/data/Log.h"

namespace record_text {

namespace {

using KVL::Ascii::Trim;

void Warn(std::string_view text, std::string_view type) {
  KVL::Log::WriteWarning("XMLUtil.Exception:{0}[{1}]:{2}", std::string(text), std::string(type),
                         std::string("the text is not a value of the type"));
}

template <class T>
bool ReadNumber(std::string_view part, T& out) {
  std::string_view s = Trim(part);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole part must be consumed: "12x" fails, as does a number out of range.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(separator);
    // Without a further separator, at is npos and substr takes all remaining text.
    const std::string_view part = text.substr(0, at);
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

std::int64_t ReadEnum(std::string_view part, const EnumInfo& info) {
  if (part.find('|') != std::string_view::npos) {
    std::vector<std::string> rejected;
    // Unknown names in a joined list each warn, while the value parsed from the list is still
    // returned.
    const std::int64_t value = info.ParseFlags(part, &rejected);
    for (const std::string& piece : rejected) Warn(piece, info.names.name);
    return value;
  }
  if (auto value = info.ParseValue(part)) return *value;
  Warn(part, info.names.name);
  return 0;
}

std::int32_t ReadInt(std::string_view part) {
  std::int32_t value = 0;
  if (ReadNumber(part, value)) return value;
  Warn(part, "System.Int32");
  return 0;
}

float ReadFloat(std::string_view part) {
  float value = 0;
  if (ReadNumber(part, value)) return value;
  Warn(part, "System.Single");
  return 0;
}

}  // namespace record_text
