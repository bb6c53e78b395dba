#pragma once
// eGlobalType: the build's region, chosen by the build information's application identifier. The
// formulas and tables that differ by region test for CN and WL; the other values are the base
// build.
#include <cstdint>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"

enum class eGlobalType : int32_t { _NOT_USED_KR = 0, CN = 1, _NOT_USED_JP = 2, WL = 3 };

template <>
struct KVL::EnumNames<eGlobalType> {
  static constexpr std::string_view TypeName = "eGlobalType";
  static constexpr std::pair<std::string_view, eGlobalType> Entries[] = {
      {"_NOT_USED_KR", eGlobalType::_NOT_USED_KR},
      {"CN", eGlobalType::CN},
      {"_NOT_USED_JP", eGlobalType::_NOT_USED_JP},
      {"WL", eGlobalType::WL}};
};
