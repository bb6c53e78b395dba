#pragma once
// The text forms that design tables use for rewards, costs and deck buffs: parts split at a
// separator with the empty ones dropped, and each part read by the typed attribute parsers, which
// warn ("XMLUtil.Exception:{0}[{1}]:{2}": text, type, error) and give the default when a part
// does not read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/EnumInfo.h"

namespace record_text {

std::vector<std::string_view> Split(std::string_view text, char separator);

// An enumeration value: a member name in any case or a number, or "|"-joined flag names.
std::int64_t ReadEnum(std::string_view part, const EnumInfo& info);
std::int32_t ReadInt(std::string_view part);
float ReadFloat(std::string_view part);

template <ProtocolEnum E>
E Read(std::string_view part) {
  return static_cast<E>(ReadEnum(part, GetEnumInfo(E{})));
}

}  // namespace record_text
