#include "kvl/net/PacketWriteFormatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketTestTypes_test.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace KVL {
namespace {

// Plain fixed-width fields back to back are copied as one run; a bool, an annotated field or a
// gap ends a run.
struct Packed {
  int64_t a = 0;
  int32_t b = 0;
  int16_t c = 0;
  uint8_t d = 0;
  bool e = false;
  int32_t f = 0;
  int32_t g = 0;
  int32_t h = 0;
  KVL_PACKET(Packed, int16_t{3});
};

}  // namespace
}  // namespace KVL

KVL_DESCRIBE(KVL::Packed, void, KVL_FIELD(a), KVL_FIELD(b), KVL_FIELD(c), KVL_FIELD(d),
             KVL_FIELD(e), KVL_FIELD(f).Version(3), KVL_FIELD(g), KVL_FIELD(h));

namespace KVL {
namespace {

using test_types::Bytes;
using test_types::OneInts;
using test_types::OneText;

template <class T>
std::vector<uint8_t> Body(const T& value, PacketFormatterConfig config = {}) {
  return test_types::BodyOf(value, config);
}

class PacketWriteFormatterTest : public testing::Test {
 protected:
  void SetUp() override {
    DateTime::SetLocalOffset(TimeSpan(9, 0, 0));
    DateTime::SetClock([] { return DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
  }
  void TearDown() override {
    DateTime::SetLocalOffset(std::nullopt);
    DateTime::SetClock(nullptr);
  }
};

TEST_F(PacketWriteFormatterTest, FramesOfTheByteExamples) {
  EXPECT_EQ(PacketWriteFormatter::Serialize(test_types::Empty{}, {}), Bytes("04 00 02 01"));
  test_types::Example example{1, "ok", std::nullopt, {7}};
  EXPECT_EQ(PacketWriteFormatter::Serialize(example, {}),
            Bytes("10 00 05 00 01 00 00 00 02 6F 6B 01 01 00 07 00"));
}

TEST_F(PacketWriteFormatterTest, ValueEncodings) {
  EXPECT_EQ(Body(std::string("abc")), Bytes("03 61 62 63"));
  EXPECT_EQ(Body(std::string()), Bytes("00"));
  std::vector<uint8_t> long_text = Body(std::string(128, 'a'));
  ASSERT_EQ(long_text.size(), 130u);
  EXPECT_EQ(long_text[0], 0x80);
  EXPECT_EQ(long_text[1], 0x01);
  EXPECT_EQ(Body(std::vector<int32_t>{1, 2, 3}),
            Bytes("03 00 01 00 00 00 02 00 00 00 03 00 00 00"));
  EXPECT_EQ(Body(std::vector<int32_t>{}), Bytes("00 00"));
  EXPECT_EQ(Body(std::optional<int32_t>()), Bytes("01"));
  EXPECT_EQ(Body(std::optional<int32_t>(5)), Bytes("00 05 00 00 00"));
  EXPECT_EQ(Body(true), Bytes("01"));
  EXPECT_EQ(Body(u'A'), Bytes("41"));
  EXPECT_EQ(Body(u'\u00e9'), Bytes("C3 A9"));
  EXPECT_EQ(Body(u'\u20ac'), Bytes("E2 82 AC"));
  EXPECT_EQ(Body(Version(1, 2)), Bytes("03 31 2E 32"));
  EXPECT_EQ(Body(Version(1, 2, 3, 4)), Bytes("07 31 2E 32 2E 33 2E 34"));
  EXPECT_EQ(Body(Version()), Bytes("03 30 2E 30"));
  EXPECT_EQ(Body(IPAddress(10, 0, 0, 1)), Bytes("0A 00 00 01"));
  EXPECT_EQ(Body(ByteStream{{9, 8}}), Bytes("02 00 00 00 09 08"));
  EXPECT_EQ(Body(Decimal::FromParts(1, 2, 3, true, 28)),
            Bytes("01 00 00 00 02 00 00 00 03 00 00 00 00 00 1C 80"));
  EXPECT_EQ(Body(std::map<int16_t, std::string>{{2, "b"}, {1, "a"}}),
            Bytes("02 00 01 00 01 61 02 00 01 62"));
  std::vector<test_types::Inner> inners{{1, "x"}};
  EXPECT_EQ(Body(inners), Bytes("01 00 01 00 00 00 01 78"));
}

TEST_F(PacketWriteFormatterTest, DateTimeEncodings) {
  const DateTime now = DateTime::Now();
  PacketFormatterConfig relative{true, false, -1};
  EXPECT_EQ(Body(DateTime::MinValue(), relative), Bytes("00 00 00 00 00 00 00 00"));
  EXPECT_EQ(Body(DateTime(0, DateTimeKind::Local), relative), Bytes("00 00 00 00 00 00 00 00"));
  double ms;
  std::vector<uint8_t> second = Body(now.AddSeconds(-1), relative);
  std::memcpy(&ms, second.data(), 8);
  EXPECT_EQ(ms, 1000.0);

  PacketFormatterConfig absolute{false, false, -1};
  PacketFormatterConfig ignoreZone{false, true, -1};
  const DateTime local(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  auto asInt = [](const std::vector<uint8_t>& b) {
    int64_t v;
    std::memcpy(&v, b.data(), 8);
    return v;
  };
  EXPECT_EQ(asInt(Body(local, ignoreZone)), local.Ticks());  // kind bits 00, wall-clock ticks
  const int64_t utcTicks = local.Ticks() - TimeSpan(9, 0, 0).Ticks();
  EXPECT_EQ(asInt(Body(local, absolute)), utcTicks | static_cast<int64_t>(uint64_t{2} << 62));
  const DateTime utc(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(asInt(Body(utc, absolute)), utc.Ticks() | (int64_t{1} << 62));
  // A local value just after the minimum wraps below zero by 2^62.
  const DateTime early(TimeSpan::TicksPerHour, DateTimeKind::Local);
  EXPECT_EQ(asInt(Body(early, absolute)),
            static_cast<int64_t>((uint64_t{1} << 62) - 8 * TimeSpan::TicksPerHour) |
                static_cast<int64_t>(uint64_t{2} << 62));
}

TEST_F(PacketWriteFormatterTest, VersionWindowsSkipAndBaseFirstOrder) {
  test_types::AllKinds v;
  auto size = [&](int16_t pv) {
    return PacketWriteFormatter::Serialize(v, {false, false, pv}).size();
  };
  // `late` (from 8) and `early` (to 7) are 4 bytes each: one of them at 7 and at 8, both at -1.
  EXPECT_EQ(size(-1), size(7) + 4);
  EXPECT_EQ(size(7), size(8));
  // A skipped member never shows: its value changes nothing.
  std::vector<uint8_t> before = PacketWriteFormatter::Serialize(v, {});
  v.skipped = 12345;
  EXPECT_EQ(PacketWriteFormatter::Serialize(v, {}), before);
}

TEST_F(PacketWriteFormatterTest, SegmentsOfPlainFieldsKeepTheirWireOrder) {
  const FieldSegment* segments = Packed::kvlValueInfo.segments;
  EXPECT_EQ(segments[0].fields, 5);  // the bool included
  EXPECT_EQ(segments[0].bytes, 16u);
  EXPECT_EQ(segments[5].fields, 0);  // the annotated field
  EXPECT_EQ(segments[6].fields, 2);
  EXPECT_EQ(segments[6].bytes, 8u);
  Packed p{0x0102030405060708, 0x090A0B0C, 0x0D0E, 0x0F, true, 0x11111111, 0x12, 0x13};
  EXPECT_EQ(
      PacketWriteFormatter::Serialize(p, {false, false, 2}),
      Bytes("1C 00 03 00 08 07 06 05 04 03 02 01 0C 0B 0A 09 0E 0D 0F 01 12 00 00 00 13 00 00 00"));
  EXPECT_EQ(PacketWriteFormatter::Serialize(p, {false, false, 3}).size(), 28u + 4);
}

TEST_F(PacketWriteFormatterTest, RefusesWhatTheWireCannotCarry) {
  EXPECT_EQ(Body(std::vector<int32_t>(32767, 1)).size(), 2u + 4 * 32767);
  struct Case {
    std::function<void()> write;
    PacketFormatException::Reason reason;
  };
  const Case cases[] = {
      {[] { Body(std::vector<int32_t>(32768)); }, PacketFormatException::Reason::CountTooLarge},
      {[] { Body(std::string("\xC3")); }, PacketFormatException::Reason::BadText},
      {[] { Body(std::string("a\xED\xA0\x80")); }, PacketFormatException::Reason::BadText},
      {[] { Body(u'\xD800'); }, PacketFormatException::Reason::BadText},
  };
  for (const Case& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << "no failure";
    } catch (const PacketFormatException& e) {
      EXPECT_EQ(e.GetReason(), c.reason) << e.what();
    }
  }
  // The frame under construction is dropped.
  std::vector<uint8_t> frame{1, 2, 3};
  OneInts big{std::vector<int32_t>(40000)};
  EXPECT_THROW(PacketWriteFormatter::Serialize(big, {}, frame), PacketFormatException);
  EXPECT_TRUE(frame.empty());
}

TEST_F(PacketWriteFormatterTest, OversizedFrameKeepsItsBytesWithTheLengthWrapped) {
  OneText packet{std::string(70000, 'x')};
  std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(packet, {});
  ASSERT_EQ(frame.size(), 4u + 3 + 70000);
  EXPECT_EQ(frame[0] | (frame[1] << 8), static_cast<int>(frame.size() % 65536));
}

TEST_F(PacketWriteFormatterTest, ReusedFrameAllocatesNothing) {
  test_types::Example example{1, "ok", std::nullopt, {7}};
  std::vector<uint8_t> frame;
  PacketWriteFormatter::Serialize(example, {}, frame);
  qvr::testing::AllocationCounter allocations;
  for (int i = 0; i < 10; ++i) PacketWriteFormatter::Serialize(example, {}, frame);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(frame.size(), 16u);
}

// Short texts are copied inline by size class; every length, at any place in a buffer, must land
// whole after its length byte, with nothing written past the frame.
TEST_F(PacketWriteFormatterTest, TextsOfEveryShortLengthAreWrittenWholeAndAlone) {
  for (size_t at : {0u, 1u, 3u, 7u}) {
    for (size_t length = 0; length <= 40; ++length) {
      OneText packet;
      for (size_t i = 0; i < length; ++i) packet.value += static_cast<char>('A' + i);
      const size_t frameBytes = 4 + 1 + length;
      std::vector<uint8_t> out(at + frameBytes + 16, 0xEE);
      const size_t written =
          PacketWriteFormatter::SerializeFrameAt(OneText::kvlValueInfo, &packet, {}, out, at);
      ASSERT_EQ(written, frameBytes);
      std::vector<uint8_t> expected(at, 0xEE);
      expected.push_back(static_cast<uint8_t>(frameBytes));
      expected.push_back(0);
      expected.push_back(1);  // OneText's id
      expected.push_back(0);
      expected.push_back(static_cast<uint8_t>(length));
      expected.insert(expected.end(), packet.value.begin(), packet.value.end());
      expected.resize(at + frameBytes + 16, 0xEE);
      EXPECT_EQ(out, expected) << "length " << length << " at " << at;
    }
  }
}

TEST_F(PacketWriteFormatterTest, FrameWrittenInPlaceKeepsTheBytesAroundIt) {
  // Behind earlier bytes, with room to spare, past the vector's end, and with a long stream
  // listed as a piece: the frame is the one written alone and the pieces count from its start.
  test_types::Example example{1, "ok", std::nullopt, {7}};
  test_types::OneStream streamed{ByteStream{std::vector<uint8_t>(5000, 0xAB)}};
  struct Row {
    const char* what;
    size_t at;
    size_t size;  // of the buffer before writing
  };
  for (const Row& row : {Row{"with room", 3, 64}, Row{"past the end", 5, 8}, Row{"at 0", 0, 0}}) {
    SCOPED_TRACE(row.what);
    std::vector<uint8_t> buffer(row.size, 0xEE);
    const size_t written = PacketWriteFormatter::SerializeFrameAt(test_types::Example::kvlValueInfo,
                                                                  &example, {}, buffer, row.at);
    const std::vector<uint8_t> alone = PacketWriteFormatter::Serialize(example, {});
    ASSERT_EQ(written, alone.size());
    ASSERT_GE(buffer.size(), std::max(row.size, row.at + written));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + row.at, buffer.begin() + row.at + written),
              alone);
    for (size_t i = 0; i < buffer.size(); ++i) {
      if (i < row.at || (i >= row.at + written && i < row.size)) {
        EXPECT_EQ(buffer[i], 0xEE) << i;
      }
    }

    std::vector<PacketWriteFormatter::Piece> pieces, alonePieces;
    std::vector<uint8_t> aloneFrame;
    const size_t part = PacketWriteFormatter::SerializeFrameAt(
        test_types::OneStream::kvlValueInfo, &streamed, {}, buffer, row.at, &pieces);
    PacketWriteFormatter::Serialize(streamed, {}, aloneFrame, &alonePieces);
    ASSERT_EQ(part, aloneFrame.size());
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + row.at, buffer.begin() + row.at + part),
              aloneFrame);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(alonePieces.size(), 1u);
    EXPECT_EQ(pieces[0].at, alonePieces[0].at);
    EXPECT_EQ(pieces[0].bytes.data(), streamed.value.bytes.data());
  }
}

}  // namespace
}  // namespace KVL
