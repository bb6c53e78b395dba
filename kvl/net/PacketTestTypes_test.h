#pragma once
// Records shared by the encoding tests: the message of the writer's byte example, a record with
// every value kind and a version-windowed member, and a byte-text helper.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/data/Version.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/Decimal.h"
#include "kvl/net/IPAddress.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/ValueInfo.h"

namespace KVL::test_types {

// "10 00 05 00" -> {0x10, 0x00, 0x05, 0x00}
std::vector<uint8_t> Bytes(std::string_view hex);

enum class Mood : uint8_t { Calm = 0, Angry = 3 };
KVL_ENUM(Mood);

struct Inner {
  int32_t x = 0;
  std::string label;
  bool operator==(const Inner&) const = default;
  KVL_RECORD(Inner);
};

struct Empty {
  KVL_PACKET(Empty, int16_t{0x0102});
};

// A record without members: its list elements take no bytes on the wire.
struct Hollow {
  KVL_RECORD(Hollow);
};

// Packet id 5: an int32, a text, a nullable record and a list of int16.
struct Example {
  int32_t number = 0;
  std::string text;
  std::optional<Inner> record;
  std::vector<int16_t> shorts;
  bool operator==(const Example&) const = default;
  KVL_PACKET(Example, int16_t{5});
};

struct AllKinds {
  bool flag = false;
  uint8_t u8 = 0;
  int8_t i8 = 0;
  char16_t ch = 0;
  int16_t i16 = 0;
  uint16_t u16 = 0;
  int32_t i32 = 0;
  uint32_t u32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f32 = 0;
  double f64 = 0;
  Decimal dec;
  std::string text;
  DateTime when;
  Version version;
  IPAddress ip;
  ByteStream stream;
  Mood mood = Mood::Calm;
  std::vector<int32_t> ints;
  std::vector<std::string> texts;
  std::vector<Inner> inners;
  std::vector<std::vector<int16_t>> nested;
  std::map<int32_t, std::string> dict;
  Inner inner;
  std::optional<Inner> maybeInner;
  std::optional<int32_t> maybeInt;
  std::optional<std::string> maybeText;
  std::optional<DateTime> maybeWhen;
  int32_t late = -7;   // from protocol version 8
  int32_t early = -8;  // up to protocol version 7
  int32_t skipped = -9;
  bool operator==(const AllKinds&) const = default;
  KVL_PACKET(AllKinds, int16_t{77});
};

// One member of a given type, so a value's encoding is a frame minus its four header bytes.
template <class T>
struct OneOf;
#define KVL_TEST_ONE(Name, ...)   \
  struct Name {                   \
    __VA_ARGS__ value{};          \
    KVL_PACKET(Name, int16_t{1}); \
  };                              \
  template <>                     \
  struct OneOf<__VA_ARGS__> {     \
    using type = Name;            \
  }
KVL_TEST_ONE(OneBool, bool);
KVL_TEST_ONE(OneChar, char16_t);
KVL_TEST_ONE(OneText, std::string);
KVL_TEST_ONE(OneInts, std::vector<int32_t>);
KVL_TEST_ONE(OneMaybe, std::optional<int32_t>);
KVL_TEST_ONE(OneVersion, Version);
KVL_TEST_ONE(OneIp, IPAddress);
KVL_TEST_ONE(OneStream, ByteStream);
KVL_TEST_ONE(OneDecimal, Decimal);
KVL_TEST_ONE(OneDictionary, std::map<int16_t, std::string>);
KVL_TEST_ONE(OneDate, DateTime);
KVL_TEST_ONE(OneInners, std::vector<Inner>);
KVL_TEST_ONE(OneHollows, std::vector<Hollow>);
KVL_TEST_ONE(OneHollowLists, std::vector<std::vector<Hollow>>);
#undef KVL_TEST_ONE

// The body of a OneOf<T> holding `value`.
template <class T>
std::vector<uint8_t> BodyOf(const T& value, const PacketFormatterConfig& config);

// A value of every kind, with a relative-safe date-time (whole milliseconds, local kind).
AllKinds FilledAllKinds();

template <class T>
std::vector<uint8_t> BodyOf(const T& value, const PacketFormatterConfig& config) {
  typename OneOf<T>::type packet{value};
  std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(packet, config);
  return std::vector<uint8_t>(frame.begin() + 4, frame.end());
}

}  // namespace KVL::test_types
