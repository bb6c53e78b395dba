// Reads arbitrary bytes as the body of every control record and of a record holding every value
// kind, under the configuration the first byte picks. Whatever reads must write, and what it
// writes must read back and write again to the same bytes. A compact record and its twin that
// only the member walk reads must read the same bytes alike, into texts that already hold what
// the first byte picks, and write the same frame.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvl/net/ControlPackets.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace {

struct FuzzInner {
  int32_t x = 0;
  std::string s;
  KVL_RECORD(FuzzInner);
};

struct FuzzAll {
  bool b = false;
  int8_t i8 = 0;
  char16_t ch = 0;
  uint16_t u16 = 0;
  float f = 0;
  double d = 0;
  KVL::Decimal dec;
  std::string text;
  KVL::DateTime when;
  KVL::Version version;
  KVL::IPAddress ip;
  KVL::ByteStream stream;
  KVL::ServerType server = KVL::ServerType::Unknown;
  std::vector<int32_t> ints;
  std::vector<std::vector<FuzzInner>> nested;
  std::map<int16_t, std::string> dict;
  std::optional<FuzzInner> maybe;
  std::optional<KVL::DateTime> maybeWhen;
  uint64_t late = 0;
  KVL_PACKET(FuzzAll, int16_t{1});
};

// The same members; FuzzWalked's annotated one keeps it from the compact codec.
struct FuzzPlain {
  int32_t a = 0;
  bool b = false;
  std::string s;
  int16_t c = 0;
  std::string t;
  KVL_PACKET(FuzzPlain, int16_t{2});
};
struct FuzzWalked {
  int32_t a = 0;
  bool b = false;
  std::string s;
  int16_t c = 0;
  std::string t;
  KVL_PACKET(FuzzWalked, int16_t{2});
};

}  // namespace

KVL_DESCRIBE(FuzzPlain, void, KVL_FIELD(a), KVL_FIELD(b), KVL_FIELD(s), KVL_FIELD(c), KVL_FIELD(t));
KVL_DESCRIBE(FuzzWalked, void, KVL_FIELD(a), KVL_FIELD(b), KVL_FIELD(s), KVL_FIELD(c).Version(0),
             KVL_FIELD(t));
KVL_DESCRIBE(FuzzInner, void, KVL_FIELD(x), KVL_FIELD(s));
KVL_DESCRIBE(FuzzAll, void, KVL_FIELD(b), KVL_FIELD(i8), KVL_FIELD(ch), KVL_FIELD(u16),
             KVL_FIELD(f), KVL_FIELD(d), KVL_FIELD(dec), KVL_FIELD(text), KVL_FIELD(when),
             KVL_FIELD(version), KVL_FIELD(ip), KVL_FIELD(stream), KVL_FIELD(server),
             KVL_FIELD(ints), KVL_FIELD(nested), KVL_FIELD(dict), KVL_FIELD(maybe),
             KVL_FIELD(maybeWhen), KVL_FIELD(late).Version(8));

namespace {

template <class T>
void RoundTrip(std::span<const uint8_t> body, const KVL::PacketFormatterConfig& config) {
  T value;
  try {
    KVL::BinaryReader reader(body);
    value = KVL::PacketReadFormatter::Serialize<T>(reader, config);
  } catch (const KVL::PacketFormatException&) {
    return;
  }
  const std::vector<uint8_t> frame = KVL::PacketWriteFormatter::Serialize(value, config);
  KVL::BinaryReader again(std::span<const uint8_t>(frame).subspan(4));
  const T back = KVL::PacketReadFormatter::Serialize<T>(again, config);
  if (again.Remaining() != 0) std::abort();
  if (KVL::PacketWriteFormatter::Serialize(back, config) != frame) std::abort();
}

// Reads a T; answers the reason it failed, or General.
template <class T>
KVL::PacketFormatException::Reason ReadInto(std::span<const uint8_t> body,
                                            const KVL::PacketFormatterConfig& config, T& value,
                                            size_t& used) {
  KVL::BinaryReader reader(body);
  try {
    KVL::PacketReadFormatter::Read(T::kvlValueInfo, &value, reader, config);
  } catch (const KVL::PacketFormatException& e) {
    return e.GetReason();
  }
  used = reader.Position();
  return KVL::PacketFormatException::Reason::General;
}

// `held` is what the texts hold before the read, as in a message object that is reused.
void CompactAgainstWalk(std::span<const uint8_t> body, const KVL::PacketFormatterConfig& config,
                        const std::string& held) {
  if (!FuzzPlain::kvlValueInfo.compact || FuzzWalked::kvlValueInfo.compact) std::abort();
  FuzzPlain plain;
  FuzzWalked walked;
  plain.s = plain.t = walked.s = walked.t = held;
  size_t plainUsed = 0, walkedUsed = 0;
  const auto reason = ReadInto(body, config, plain, plainUsed);
  if (reason != ReadInto(body, config, walked, walkedUsed)) std::abort();
  if (reason != KVL::PacketFormatException::Reason::General) return;
  if (plainUsed != walkedUsed || plain.a != walked.a || plain.b != walked.b ||
      plain.s != walked.s || plain.c != walked.c || plain.t != walked.t) {
    std::abort();
  }
  // Written with room to spare, where the compact codec writes it.
  std::vector<uint8_t> frame(1024);
  frame.resize(KVL::PacketWriteFormatter::SerializeFrameAt(FuzzPlain::kvlValueInfo, &plain, config,
                                                           frame, 0));
  if (frame != KVL::PacketWriteFormatter::Serialize(walked, config)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool clock = [] {
    KVL::DateTime::SetLocalOffset(KVL::TimeSpan(9, 0, 0));
    KVL::DateTime::SetClock([] { return KVL::DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
    return true;
  }();
  (void)clock;
  if (size == 0) return 0;
  // The first byte: the configuration, and the length of the texts held before a read.
  const KVL::PacketFormatterConfig config{(data[0] & 1) != 0, (data[0] & 2) != 0,
                                          static_cast<int16_t>((data[0] & 4) != 0 ? 7 : -1)};
  const std::span<const uint8_t> body(data + 1, size - 1);
  CompactAgainstWalk(body, config, std::string(data[0] >> 3, 'h'));
  RoundTrip<FuzzAll>(body, config);
  RoundTrip<KVL::PacketVerify>(body, config);
  RoundTrip<KVL::VersionedPacketVerify>(body, config);
  RoundTrip<KVL::VersionKeyPacketVerify>(body, config);
  RoundTrip<KVL::ContentsVersionKeyPacketVerify>(body, config);
  RoundTrip<KVL::PassedPacketVerify>(body, config);
  RoundTrip<KVL::RelayPacketVerify>(body, config);
  RoundTrip<KVL::MasterPacketVerify>(body, config);
  RoundTrip<KVL::SSConnectorPacketVerify>(body, config);
  RoundTrip<KVL::PacketVerified>(body, config);
  RoundTrip<KVL::PacketHeartbeat>(body, config);
  RoundTrip<KVL::PacketHeartbeatAck>(body, config);
  RoundTrip<KVL::PacketDisconnect>(body, config);
  RoundTrip<KVL::SSPacketDisconnect>(body, config);
  return 0;
}
