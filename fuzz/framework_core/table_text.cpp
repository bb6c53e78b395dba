// The small parsers of design-table texts, all on the same text: value ranges, protocol
// enumeration values and flag sets, and vectors. A range's single value is its first number (or
// the default when that does not read); an enumeration value fits its width and reads back from
// its own text; vectors read or keep their default.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/FloatValueRange.h"
#include "kvl/data/IntValueRange.h"
#include "kvl/data/Log.h"
#include "net/messages/Enums.h"

namespace {

void CheckEnum(const EnumInfo& info, std::string_view text) {
  if (const auto value = info.ParseValue(text)) {
    if (info.Wrap(*value) != *value || info.ParseValue(info.ToText(*value)) != value)
      __builtin_trap();
  }
  const std::int64_t flags = info.ParseFlags(text);
  if (info.Wrap(flags) != flags) __builtin_trap();
  info.Parse(text);
}

bool SameBits(float a, float b) {
  // NOLINTBEGIN(bugprone-suspicious-memory-comparison): the bits are the point
  return std::memcmp(&a, &b, sizeof a) == 0;
  // NOLINTEND(bugprone-suspicious-memory-comparison)
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  KVL::Log::_LogWarning = [](const std::string&) {};
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  int32_t single = 0;
  if (const auto range = KVL::IntValueRange::Parse(text, single, -7)) {
    if (single != range->Value1 && !(single == -7 && range->Value1 == 0)) __builtin_trap();
  }
  float singleFloat = 0;
  if (const auto range = KVL::FloatValueRange::Parse(text, singleFloat, -7.5f)) {
    if (!SameBits(singleFloat, range->Value1) && !(singleFloat == -7.5f && range->Value1 == 0.0f))
      __builtin_trap();
  }

  CheckEnum(GetEnumInfo(eAdRewardResult{}), text);  // signed, 32 bits
  CheckEnum(GetEnumInfo(eArenaFlag{}), text);       // unsigned flags, 8 bits

  const engine::Vector2 fallback2(-1.0f, -2.0f);
  const engine::Vector3 fallback3(-1.0f, -2.0f, -3.0f);
  WQX_XML::Vector2Parse(text, fallback2);
  WQX_XML::Vector3Parse(text, fallback3);
  return 0;
}
