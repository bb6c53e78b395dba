/*
 * Decodes hand-written bodies and frames made by PacketWriteFormatter, then compares values,
 * consumed byte counts and failure reasons. Most tests go through a few helpers: ReadBody decodes
 * a body without its frame header, RoundTrip writes a value and reads it back, and ReadOne and
 * ReadOneFails wrap one value in a record with a single member. The date tests depend on the local
 * offset and clock that the fixture sets before a test and clears after it, so tests that touch
 * DateTime belong on that fixture. The later tests cut bodies short or give them oversized counts
 * and check how the reader refuses them.
 */
#include "kvl/net/PacketReadFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kvl/net/ControlPackets.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketTestTypes_test.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace KVL::fixed_test {

// Records of fixed-width members only, a base's first: padding, bools and an enumeration.
struct FixedBase {
  int16_t a = 0;
  bool on = false;
  KVL_RECORD(FixedBase);
};
// The members are ordered so that memory and wire layouts differ: on common platforms u needs
// padding after the bool before it, while on the wire the members follow each other directly. The
// body is 2+1 bytes for the base and 8+1+4+1+4 for this record, 21 in all.
struct Fixed : FixedBase {
  int64_t b = 0;
  test_types::Mood mood = test_types::Mood::Calm;
  float f = 0;
  bool off = false;
  uint32_t u = 0;
  // The 9 is the packet's id and shows up as the bytes 09 00 after the length in the expected
  // frame below.
  KVL_PACKET(Fixed, int16_t{9});
};

}  // namespace KVL::fixed_test

KVL_DESCRIBE(KVL::fixed_test::FixedBase, void, KVL_FIELD(a), KVL_FIELD(on));
// The order of the fields here is the order on the wire, after those of the base named as second
// argument. Moving one changes the expected bytes and the body offsets used in
// SegmentsOfFixedFieldsKeepTheMemberEncoding.
KVL_DESCRIBE(KVL::fixed_test::Fixed, KVL::fixed_test::FixedBase, KVL_FIELD(b), KVL_FIELD(mood),
             KVL_FIELD(f), KVL_FIELD(off), KVL_FIELD(u));

namespace KVL {
namespace {

using Reason = PacketFormatException::Reason;
using test_types::AllKinds;
using test_types::Bytes;
using test_types::Example;

// The body starts after the four header bytes of a frame. `consumed` is written only when reading
// succeeds; after an exception it keeps the caller's value. Leftover bytes are no failure here, so
// a caller that cares has to compare `consumed` with the body's size.
template <class T>
T ReadBody(const std::vector<uint8_t>& body, PacketFormatterConfig config = {},
           size_t* consumed = nullptr) {
  BinaryReader reader(body);
  T value = PacketReadFormatter::Serialize<T>(reader, config);
  if (consumed != nullptr) *consumed = reader.Position();
  return value;
}

// Writes and reads with the same config, since neither the version nor the date encoding is taken
// from the bytes. The first four bytes of the frame, two of length and two of id, are dropped
// before reading. The check on `consumed` catches a reader that stops early even when the values
// happen to match.
template <class T>
T RoundTrip(const T& value, PacketFormatterConfig config) {
  std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(value, config);
  std::vector<uint8_t> body(frame.begin() + 4, frame.end());
  size_t consumed = 0;
  T back = ReadBody<T>(body, config, &consumed);
  EXPECT_EQ(consumed, body.size());
  return back;
}

// Catches only PacketFormatException, so any other exception leaves the helper and fails the
// calling test. The General returned at the end merely satisfies the return type; ADD_FAILURE has
// already marked the test as failed by then.
Reason FailureOf(const std::vector<uint8_t>& body, PacketFormatterConfig config = {}) {
  try {
    ReadBody<AllKinds>(body, config);
  } catch (const PacketFormatException& e) {
    return e.GetReason();
  }
  ADD_FAILURE() << "no failure";
  return Reason::General;
}

// Pins the two inputs that date reading takes from its surroundings. With a fixed clock the writer
// and the reader see the same "now", so a relative date comes back exact instead of shifted by the
// time between the two calls.
class PacketReadFormatterTest : public testing::Test {
 protected:
  void SetUp() override {
    DateTime::SetLocalOffset(TimeSpan(9, 0, 0));
    DateTime::SetClock([] { return DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
  }
  // Both settings are static state of DateTime, so they are cleared here to keep the +09:00 offset
  // and the fixed clock from reaching tests outside this fixture.
  void TearDown() override {
    DateTime::SetLocalOffset(std::nullopt);
    DateTime::SetClock(nullptr);
  }
};

TEST_F(PacketReadFormatterTest, ReadsTheWritersExampleBody) {
  size_t consumed = 0;
  // 01 00 00 00 is the number 1, 02 6F 6B the text "ok" behind its byte length, 01 the flag of a
  // null record, 01 00 a list count of 1 and 07 00 its element: 4+3+1+2+2 = 12 bytes.
  Example e = ReadBody<Example>(Bytes("01 00 00 00 02 6F 6B 01 01 00 07 00"), {}, &consumed);
  EXPECT_EQ(consumed, 12u);
  EXPECT_EQ(e, (Example{1, "ok", std::nullopt, {7}}));
  // A present nullable record: flag 00, then its members.
  e = ReadBody<Example>(Bytes("01 00 00 00 00 00 02 00 00 00 01 7A 00 00"));
  ASSERT_TRUE(e.record);
  EXPECT_EQ(*e.record, (test_types::Inner{2, "z"}));
}

TEST_F(PacketReadFormatterTest, EveryKindRoundTripsAtTwoVersionsAndBothDateEncodings) {
  const AllKinds filled = test_types::FilledAllKinds();
  for (bool relative : {false, true}) {
    // 7 and 8 lie on either side of the version windows in AllKinds: `early` is carried up to 7
    // and `late` from 8 on, so in each pass exactly one of the two is on the wire.
    for (int16_t pv : {int16_t{7}, int16_t{8}}) {
      SCOPED_TRACE(testing::Message() << "relative " << relative << " version " << pv);
      AllKinds back = RoundTrip(filled, {relative, false, pv});
      AllKinds expected = filled;
      // Outside its window a member keeps its initial value; a skipped one always does.
      (pv < 8 ? expected.late : expected.early) = pv < 8 ? -7 : -8;
      expected.skipped = -9;
      EXPECT_EQ(back, expected);
      if (relative) {
        // The relative form is a bare count of milliseconds with no room for a kind, so the reader
        // supplies Local.
        EXPECT_EQ(back.when.Kind(), DateTimeKind::Local);
      }
    }
  }
}

TEST_F(PacketReadFormatterTest, DocumentedAsymmetries) {
  AllKinds v;
  v.version = Version(1, 2);
  v.when = DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  // The version goes out with two parts and comes back as 1.2.0.0. The date survives the relative
  // form because it and the fixed clock are both whole seconds, so rounding to milliseconds loses
  // nothing.
  AllKinds back = RoundTrip(v, {true, false, -1});
  EXPECT_EQ(back.version, Version(1, 2, 0, 0));
  EXPECT_EQ(back.when, v.when);
  // IgnoreTimeZone plays no part in reading: the value comes back unspecified.
  back = RoundTrip(v, {false, true, -1});
  EXPECT_EQ(back.when.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(back.when.Ticks(), v.when.Ticks());
  // An absolute local value is stored as UTC and read back local.
  back = RoundTrip(v, {false, false, -1});
  EXPECT_EQ(back.when.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.when.Ticks(), v.when.Ticks());
}

// OneOf<T> picks a record whose only member is `value`, so the body is just the encoding of a T
// with nothing around it. Since all bytes must be consumed, each use also checks where the value
// ends.
template <class T>
T ReadOne(const std::vector<uint8_t>& body, PacketFormatterConfig config = {}) {
  size_t consumed = 0;
  auto one = ReadBody<typename test_types::OneOf<T>::type>(body, config, &consumed);
  EXPECT_EQ(consumed, body.size());
  return one.value;
}

// The counterpart of ReadOne for bodies that must be refused. It is used as a plain function
// pointer in the table of malformed inputs, so its signature has to match the `read` member there.
template <class T>
Reason ReadOneFails(const std::vector<uint8_t>& body, PacketFormatterConfig config = {}) {
  try {
    ReadBody<typename test_types::OneOf<T>::type>(body, config);
  } catch (const PacketFormatException& e) {
    return e.GetReason();
  }
  ADD_FAILURE() << "no failure";
  return Reason::General;
}

// Copies the double as it lies in memory, which matches the little-endian wire format on a
// little-endian host.
std::vector<uint8_t> DoubleBytes(double value) {
  std::vector<uint8_t> body(8);
  std::memcpy(body.data(), &value, 8);
  return body;
}

TEST_F(PacketReadFormatterTest, RelativeDateTimeRoundsToMillisecondsAgainstTheReadersClock) {
  const PacketFormatterConfig relative{true, false, -1};
  const int64_t now = DateTime::Now().Ticks();
  struct Case {
    double ms;
    int64_t ticksBeforeNow;
  };
  // A positive number of milliseconds lies in the past. 1000.4 rounds to 1000, one second ago;
  // halves round away from zero, so 0.5 becomes 1 ms ago and -1.5 becomes 2 ms ahead of now.
  // Rounding halves to even would turn 0.5 into 0 and fail the second case.
  const Case cases[] = {{1000.4, TimeSpan::TicksPerSecond},
                        {0.5, TimeSpan::TicksPerMillisecond},
                        {-1.5, -2 * TimeSpan::TicksPerMillisecond},
                        {1e3 * 86400, TimeSpan::TicksPerDay}};
  for (const Case& c : cases) {
    DateTime t = ReadOne<DateTime>(DoubleBytes(c.ms), relative);
    EXPECT_EQ(now - t.Ticks(), c.ticksBeforeNow) << c.ms;
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
  }
  // Zero does not mean "now" but stands for DateTime::MinValue(), and negative zero is treated
  // alike although its sign bit makes the bytes differ.
  EXPECT_EQ(ReadOne<DateTime>(DoubleBytes(0.0), relative), DateTime::MinValue());
  EXPECT_EQ(ReadOne<DateTime>(DoubleBytes(-0.0), relative), DateTime::MinValue());
  // NaN, infinity and huge values have to be refused before they become a tick count. The last two
  // values go one millisecond beyond what still fits: more milliseconds back than `now` holds, and
  // more ahead than remain up to MaxTicks.
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
        -1e300,
        // just past the minimum, and just past the maximum
        static_cast<double>(now / TimeSpan::TicksPerMillisecond) + 1,
        -static_cast<double>((DateTime::MaxTicks - now) / TimeSpan::TicksPerMillisecond) - 1}) {
    EXPECT_EQ(ReadOneFails<DateTime>(DoubleBytes(bad), relative), Reason::DateTimeOutOfRange)
        << bad;
  }
}

TEST_F(PacketReadFormatterTest, AbsoluteDateTimeKinds) {
  // The eight bytes hold the ticks in the low 62 bits and the kind in the top two: 0 is
  // unspecified, 1 UTC and 2 local.
  auto body = [](uint64_t data) {
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &data, 8);
    return b;
  };
  const DateTime utc(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  DateTime t = ReadOne<DateTime>(body(static_cast<uint64_t>(utc.Ticks()) | (uint64_t{1} << 62)));
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.Ticks(), utc.Ticks());
  // Local: stored UTC ticks come back at +09:00; a wrapped negative tick count is brought back.
  t = ReadOne<DateTime>(body(static_cast<uint64_t>(utc.Ticks()) | (uint64_t{2} << 62)));
  EXPECT_EQ(t.Kind(), DateTimeKind::Local);
  EXPECT_EQ(t.Ticks(), utc.Ticks() + TimeSpan(9, 0, 0).Ticks());
  // 2^62 minus eight hours is -8 h wrapped into 62 bits. Adding the offset of +9 h gives one hour
  // after the minimum, so a local time whose UTC value lies before the minimum still reads back.
  t = ReadOne<DateTime>(
      body(((uint64_t{1} << 62) - 8 * TimeSpan::TicksPerHour) | (uint64_t{2} << 62)));
  EXPECT_EQ(t.Ticks(), TimeSpan::TicksPerHour);
  // The kind bits are 0 here, so no offset is applied and the tick count itself is one too large.
  EXPECT_EQ(ReadOneFails<DateTime>(body(static_cast<uint64_t>(DateTime::MaxTicks) + 1)),
            Reason::DateTimeOutOfRange);
}

TEST_F(PacketReadFormatterTest, ValueRules) {
  EXPECT_TRUE(ReadOne<bool>(Bytes("02")));
  EXPECT_FALSE(ReadOne<bool>(Bytes("00")));
  // A list count of 0 or below is an empty list and consumes only the count.
  EXPECT_TRUE(ReadOne<std::vector<int32_t>>(Bytes("00 00")).empty());
  EXPECT_TRUE(ReadOne<std::vector<int32_t>>(Bytes("FF FF")).empty());
  using Dictionary = std::map<int16_t, std::string>;
  // 00 80 is -32768, the lowest 16-bit count, and gives an empty dictionary just as a negative
  // count gives an empty list.
  EXPECT_TRUE(ReadOne<Dictionary>(Bytes("00 80")).empty());
  EXPECT_EQ(ReadOne<std::optional<int32_t>>(Bytes("01")), std::nullopt);
  EXPECT_EQ(ReadOne<std::optional<int32_t>>(Bytes("00 05 00 00 00")), 5);
  EXPECT_EQ(ReadOne<std::optional<int32_t>>(Bytes("07")), std::nullopt);  // any non-zero flag
  EXPECT_EQ(ReadOne<Version>(Bytes("05 31 2E 32 2E 33")), Version(1, 2, 3, 0));
  EXPECT_EQ(ReadOne<IPAddress>(Bytes("7F 00 00 01")).ToString(), "127.0.0.1");
  EXPECT_EQ(ReadOne<ByteStream>(Bytes("02 00 00 00 AA BB")).bytes,
            (std::vector<uint8_t>{0xAA, 0xBB}));
  EXPECT_EQ(ReadOne<char16_t>(Bytes("E2 82 AC")), u'\u20ac');
  EXPECT_EQ(ReadOne<char16_t>(Bytes("80")), u'\ufffd');
  // Malformed UTF-8 is repaired byte by byte; a valid text is taken as it is.
  EXPECT_EQ(ReadOne<std::string>(Bytes("04 61 FF C3 A9")), "a\xEF\xBF\xBD\xC3\xA9");
  EXPECT_EQ(ReadOne<std::string>(Bytes("00")), "");
}

// A long stream comes over whole, whichever way its copy goes.
TEST_F(PacketReadFormatterTest, LongStreamsComeOverWhole) {
  for (size_t size : {size_t{1023}, size_t{1024}, size_t{5000}, size_t{60000}}) {
    std::vector<uint8_t> body(4 + size);
    const auto count = static_cast<int32_t>(size);
    std::memcpy(body.data(), &count, 4);
    // Since 7 is odd, 256 neighbouring bytes all differ, so a block that is shifted or left out
    // shows up in the comparison.
    for (size_t i = 0; i < size; ++i) body[4 + i] = static_cast<uint8_t>(i * 7 + size);
    const std::vector<uint8_t> expected(body.begin() + 4, body.end());
    EXPECT_EQ(ReadOne<ByteStream>(body).bytes, expected) << size;
  }
}

TEST_F(PacketReadFormatterTest, MalformedInputFailsWithItsReason) {
  struct Case {
    const char* name;
    // A function pointer carries no default arguments, which is why the loop below passes the
    // config explicitly.
    Reason (*read)(const std::vector<uint8_t>&, PacketFormatterConfig);
    const char* body;
    Reason reason;
  };
  // Text lengths carry seven bits per byte, lowest first: FF FF FF FF 0F is -1 as a 32-bit number
  // and a bad length, while FF FF FF FF 07 is 2,147,483,647, a legal length that the body cannot
  // fill, hence EndOfData. A stream length has four fixed bytes and reports both faults as
  // BadStreamLength.
  const Case cases[] = {
      {"text cut short", &ReadOneFails<std::string>, "05 61 62", Reason::EndOfData},
      {"text length of six bytes", &ReadOneFails<std::string>, "80 80 80 80 80 01",
       Reason::BadTextLength},
      {"negative text length", &ReadOneFails<std::string>, "FF FF FF FF 0F", Reason::BadTextLength},
      {"huge text length", &ReadOneFails<std::string>, "FF FF FF FF 07", Reason::EndOfData},
      {"version text", &ReadOneFails<Version>, "03 31 2E 78", Reason::BadVersion},
      {"one-part version", &ReadOneFails<Version>, "01 31", Reason::BadVersion},
      {"negative stream", &ReadOneFails<ByteStream>, "FF FF FF FF", Reason::BadStreamLength},
      {"stream past the end", &ReadOneFails<ByteStream>, "05 00 00 00 01", Reason::BadStreamLength},
      {"address cut short", &ReadOneFails<IPAddress>, "7F 00 00", Reason::EndOfData},
      {"list past the end", &ReadOneFails<std::vector<int32_t>>, "FF 7F 01 00 00 00",
       Reason::EndOfData},
      {"record list past the end", &ReadOneFails<std::vector<test_types::Inner>>,
       "FF 7F 01 00 00 00 00", Reason::EndOfData},
      {"duplicate key", &ReadOneFails<std::map<int16_t, std::string>>,
       "02 00 01 00 01 61 01 00 01 62", Reason::DuplicateKey},
      {"character of two units", &ReadOneFails<char16_t>, "F0 9F 98 80", Reason::BadCharacter},
      {"character cut short", &ReadOneFails<char16_t>, "E2 82", Reason::EndOfData},
      {"empty body", &ReadOneFails<DateTime>, "", Reason::EndOfData},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(Bytes(c.body), {}), c.reason) << c.name;
}

TEST_F(PacketReadFormatterTest, EveryCutOfAValidBodyFailsCleanly) {
  const AllKinds filled = test_types::FilledAllKinds();
  std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(filled, {});
  std::vector<uint8_t> body(frame.begin() + 4, frame.end());
  // Runs from the empty body to one byte short of the whole, so each prefix has to fail. No cut
  // may yield an object or another reason, such as a bad version from half a text.
  for (size_t cut = 0; cut < body.size(); ++cut) {
    std::vector<uint8_t> part(body.begin(), body.begin() + cut);
    // A cut inside the byte stream leaves it a count larger than the bytes left.
    Reason reason = FailureOf(part);
    EXPECT_TRUE(reason == Reason::EndOfData || reason == Reason::BadStreamLength) << cut;
  }
}

TEST_F(PacketReadFormatterTest, SegmentsOfFixedFieldsKeepTheMemberEncoding) {
  // Each description counts only its own fields, five here and two in the base. These checks come
  // first because the rest of the test is meant for fields that are grouped into a segment.
  ASSERT_EQ(fixed_test::Fixed::kvlValueInfo.segments[0].fields, 5);
  ASSERT_EQ(fixed_test::FixedBase::kvlValueInfo.segments[0].fields, 2);
  fixed_test::Fixed v;
  v.a = 0x0102;
  v.on = true;
  v.b = -5;
  v.mood = test_types::Mood::Angry;
  v.f = 1.5f;
  v.u = 0xA0B0C0D0;
  const std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(v, {});
  // 19 00 is 25, the length of the whole frame with its four header bytes. The enumeration takes
  // one byte, and 0xA0B0C0D0 appears lowest byte first.
  EXPECT_EQ(frame,
            Bytes("19 00 09 00 02 01 01 FB FF FF FF FF FF FF FF 03 00 00 C0 3F 00 D0 C0 B0 A0"));
  std::vector<uint8_t> body(frame.begin() + 4, frame.end());
  // Offset 2 is `on`, behind the two bytes of `a`. Offset 16 is `off`, behind 2+1+8+1+4 bytes; it
  // was written as false, so reading true shows that the changed byte was used.
  body[2] = 0x07;  // any non-zero byte is true
  body[16] = 0x02;
  size_t consumed = 0;
  const fixed_test::Fixed back = ReadBody<fixed_test::Fixed>(body, {}, &consumed);
  EXPECT_EQ(consumed, body.size());
  EXPECT_EQ(back.a, v.a);
  EXPECT_TRUE(back.on);
  EXPECT_EQ(back.b, v.b);
  EXPECT_EQ(back.mood, v.mood);
  EXPECT_EQ(back.f, v.f);
  EXPECT_TRUE(back.off);
  EXPECT_EQ(back.u, v.u);
  for (size_t cut = 0; cut < body.size(); ++cut) {
    try {
      ReadBody<fixed_test::Fixed>(std::vector<uint8_t>(body.begin(), body.begin() + cut));
      ADD_FAILURE() << "no failure at " << cut;
    } catch (const PacketFormatException& e) {
      EXPECT_EQ(e.GetReason(), Reason::EndOfData) << cut;
    }
  }
}

TEST_F(PacketReadFormatterTest, HostileCountsAllocateNothingLarge) {
  // Counts that promise far more than the frame holds.
  const std::vector<std::vector<uint8_t>> bodies = {
      Bytes("FF FF FF FF 07"),  // a text of 2 GB
      Bytes("FF FF FF 7F"),     // a stream of 2 GB
      Bytes("FF 7F"),           // 32,767 records
  };
  // Created after the bodies, so building them is not counted. The limit of 4096 leaves room for
  // small allocations, such as those for an exception, but not for a buffer sized from a count.
  qvr::testing::AllocationCounter allocations;
  EXPECT_THROW(ReadOne<std::string>(bodies[0]), PacketFormatException);
  EXPECT_THROW(ReadOne<ByteStream>(bodies[1]), PacketFormatException);
  EXPECT_THROW(ReadOne<std::vector<test_types::Inner>>(bodies[2]), PacketFormatException);
  EXPECT_LT(allocations.Largest(), 4096u);
}

TEST_F(PacketReadFormatterTest, ListsOfEmptyRecordsCannotMultiplyAFrame) {
  // A list of 32,767 lists of 32,767 empty records: 65 KB of counts for a billion elements.
  std::vector<uint8_t> body = Bytes("FF 7F");
  // Each inner count takes two bytes, so the outer count is truly backed by data and passes the
  // check against the bytes left. Empty records take no bytes at all, so that check cannot stop
  // the inner lists; a limit on the number of elements has to.
  for (int i = 0; i < 32767; ++i) {
    body.push_back(0xFF);
    body.push_back(0x7F);
  }
  try {
    ReadOne<std::vector<std::vector<test_types::Hollow>>>(body);
    ADD_FAILURE() << "no failure";
  } catch (const PacketFormatException& e) {
    EXPECT_EQ(e.GetReason(), Reason::TooManyElements);
  }
  // One full list of empty records is still fine.
  EXPECT_EQ(ReadOne<std::vector<test_types::Hollow>>(Bytes("FF 7F")).size(), 32767u);
}

// Members are set to values that differ from one another within a record, so two fields swapped
// between writing and reading would not compare equal.
TEST_F(PacketReadFormatterTest, ControlRecordsRoundTrip) {
  ContentsVersionKeyPacketVerify verify;
  verify.verify_string = "QVR.PID_C2CS";
  verify.protocol_version = 125;
  verify.version = "1.0.3";
  verify.revision = 77;
  verify.connection_key = 1234567890123;
  verify.account_idx = 42;
  verify.contents_flag = 7;
  verify.localize = "ko";
  EXPECT_EQ(RoundTrip(verify, {}), verify);
  SSConnectorPacketVerify ss;
  ss.BoundHost = IPAddress(10, 1, 2, 3);
  ss.BoundPort = 8080;
  EXPECT_EQ(RoundTrip(ss, {}), ss);
  MasterPacketVerify master;
  master.server_type = ServerType::GameServer;
  EXPECT_EQ(RoundTrip(master, {}), master);
  SSPacketDisconnect disconnect;
  disconnect.error_code = 109;
  disconnect.error_string = "Ping Check Failed";
  disconnect.userIndex = 3;
  EXPECT_EQ(RoundTrip(disconnect, {}), disconnect);
  RelayPacketVerify relay;
  relay.connection_key = 9;
  relay.relay_protocol_version = 2;
  EXPECT_EQ(RoundTrip(relay, {}), relay);
}

}  // namespace
}  // namespace KVL
