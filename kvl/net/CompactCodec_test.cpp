// The compact codec against the member walk. Each compact record here has a twin with the same
// members, one of them annotated so that only the walk writes and reads it; the wire form of the
// two must be the same, and so must every value read and every failure.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvl/net/BinaryReader.h"
#include "kvl/net/BinaryWriter.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketTestTypes_test.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace KVL::compact_test {

struct Plain {
  int32_t value = 0;
  bool on = false;
  std::string first;
  int16_t kind = 0;
  test_types::Mood mood = test_types::Mood::Calm;
  std::string second;
  double ratio = 0;
  bool operator==(const Plain&) const = default;
  KVL_PACKET(Plain, int16_t{21});
};
struct Walked {
  int32_t value = 0;
  bool on = false;
  std::string first;
  int16_t kind = 0;
  test_types::Mood mood = test_types::Mood::Calm;
  std::string second;
  double ratio = 0;
  bool operator==(const Walked&) const = default;
  KVL_PACKET(Walked, int16_t{21});
};

// Compact records in a list, which the walk hands to the compact codec one by one.
struct PlainList {
  std::vector<Plain> items;
  int8_t tail = 0;
  KVL_PACKET(PlainList, int16_t{22});
};
struct WalkedList {
  std::vector<Walked> items;
  int8_t tail = 0;
  KVL_PACKET(WalkedList, int16_t{22});
};

// Records the compact codec must leave to the walk.
struct WithBase : Plain {
  int32_t more = 0;
  KVL_RECORD(WithBase);
};
struct WithChar {
  int32_t a = 0;
  char16_t c = 0;
  KVL_RECORD(WithChar);
};
struct WithNullable {
  std::optional<int32_t> a;
  KVL_RECORD(WithNullable);
};
struct WithDate {
  DateTime when;
  KVL_RECORD(WithDate);
};
struct WithList {
  std::vector<int32_t> a;
  KVL_RECORD(WithList);
};
struct FixedOnly {
  int64_t a = 0;
  uint8_t b = 0;
  float c = 0;
  KVL_RECORD(FixedOnly);
};

}  // namespace KVL::compact_test

KVL_DESCRIBE(KVL::compact_test::Plain, void, KVL_FIELD(value), KVL_FIELD(on), KVL_FIELD(first),
             KVL_FIELD(kind), KVL_FIELD(mood), KVL_FIELD(second), KVL_FIELD(ratio));
KVL_DESCRIBE(KVL::compact_test::Walked, void, KVL_FIELD(value), KVL_FIELD(on), KVL_FIELD(first),
             KVL_FIELD(kind), KVL_FIELD(mood).Version(0), KVL_FIELD(second), KVL_FIELD(ratio));
KVL_DESCRIBE(KVL::compact_test::PlainList, void, KVL_FIELD(items), KVL_FIELD(tail));
KVL_DESCRIBE(KVL::compact_test::WalkedList, void, KVL_FIELD(items), KVL_FIELD(tail));
KVL_DESCRIBE(KVL::compact_test::WithBase, KVL::compact_test::Plain, KVL_FIELD(more));
KVL_DESCRIBE(KVL::compact_test::WithChar, void, KVL_FIELD(a), KVL_FIELD(c));
KVL_DESCRIBE(KVL::compact_test::WithNullable, void, KVL_FIELD(a));
KVL_DESCRIBE(KVL::compact_test::WithDate, void, KVL_FIELD(when));
KVL_DESCRIBE(KVL::compact_test::WithList, void, KVL_FIELD(a));
KVL_DESCRIBE_WHOLE(KVL::compact_test::FixedOnly, void, KVL_FIELD(a), KVL_FIELD(b), KVL_FIELD(c));

namespace KVL {
namespace {

using compact_test::Plain;
using compact_test::Walked;
using Reason = PacketFormatException::Reason;

Walked TwinOf(const Plain& p) {
  return Walked{p.value, p.on, p.first, p.kind, p.mood, p.second, p.ratio};
}
bool Same(const Plain& p, const Walked& w) {
  return TwinOf(p) == w;
}

// The frame, or the reason it was refused (General when it was written). Written into a buffer
// with room to spare, as a session's run buffer has, so that the compact codec gets to write it.
template <class T>
std::pair<std::vector<uint8_t>, Reason> Write(const T& value) {
  try {
    std::vector<uint8_t> frame(1024);
    frame.resize(PacketWriteFormatter::SerializeFrameAt(T::kvlValueInfo, &value, {}, frame, 0));
    return {frame, Reason::General};
  } catch (const PacketFormatException& e) {
    return {{}, e.GetReason()};
  }
}

// Reads a T from `body`: the bytes read, or the reason it failed (General when it was read).
template <class T>
Reason Read(const std::vector<uint8_t>& body, T& out, size_t& consumed) {
  BinaryReader reader(body);
  try {
    PacketReadFormatter::Read(T::kvlValueInfo, &out, reader, {});
  } catch (const PacketFormatException& e) {
    return e.GetReason();
  }
  consumed = reader.Position();
  return Reason::General;
}

// A body of Plain's wire form with the texts' bytes as given, valid or not.
std::vector<uint8_t> PlainBody(const std::string& first, const std::string& second) {
  std::vector<uint8_t> body;
  BinaryWriter out(body);
  out.Write<int32_t>(-7);
  out.Write<uint8_t>(1);
  out.Write7BitEncoded(static_cast<uint32_t>(first.size()));
  out.WriteBytes(first.data(), first.size());
  out.Write<int16_t>(300);
  out.Write<uint8_t>(3);
  out.Write7BitEncoded(static_cast<uint32_t>(second.size()));
  out.WriteBytes(second.data(), second.size());
  out.Write<double>(0.25);
  out.Finish();
  return body;
}

// Texts of every length from 0 to 140 bytes, ASCII but for one sequence of a byte class put at
// the start, the middle or the end: each class of valid UTF-8, and malformed bytes.
std::vector<std::string> Texts() {
  const char* const sequences[] = {
      "",                  // ASCII only
      "\xC3\xA9",          // two bytes
      "\xE2\x82\xAC",      // three bytes
      "\xF0\x9F\x98\x80",  // four bytes
      "\x80",              // a continuation byte alone
      "\xC3",              // a lead byte cut short
      "\xC0\xAF",          // an overlong form
      "\xED\xA0\x80",      // a surrogate
      "\xF5\x80\x80\x80",  // past U+10FFFF
      "\xFF",
  };
  std::vector<std::string> texts;
  for (size_t n = 0; n <= 140; ++n) {
    for (const char* sequence : sequences) {
      const size_t k = std::strlen(sequence);
      if (k > n) continue;
      for (const size_t at : {size_t{0}, (n - k) / 2, n - k}) {
        std::string text(n, 'a');
        text.replace(at, k, sequence);
        texts.push_back(std::move(text));
        if (k == 0) break;
      }
    }
  }
  return texts;
}

// KVL_DESCRIBE_WHOLE's check: an aggregate with a member that no field names is refused, also one
// that fits in the padding between two described ones or whose type does not copy.
namespace whole_check {
struct Hidden {
  int32_t a = 0;
  int16_t b = 0;
  char hidden = 0;  // in the padding before `c`
  std::string c;
};
struct Moving {
  int32_t a = 0;
  std::unique_ptr<int> hidden;
};
struct Holding {
  int32_t a = 0;
  int16_t hidden[2] = {};
};
static_assert(detail::CanBeWhole<Hidden, 4>());
static_assert(!detail::CanBeWhole<Hidden, 3>());
static_assert(!detail::CanBeWhole<Moving, 1>());
static_assert(!detail::CanBeWhole<Holding, 1>());
static_assert(detail::CanBeWhole<Plain, 7>() && !detail::CanBeWhole<Plain, 6>());
}  // namespace whole_check

TEST(CompactCodecTest, OnlyRecordsOfPlainFixedWidthMembersAndTextsAreCompact) {
  struct Case {
    const char* name;
    const ValueInfo& type;
    bool compact;
    bool setsAll = false;  // described whole
  };
  const Case cases[] = {
      {"fixed-width members and texts", Plain::kvlValueInfo, true},
      {"fixed-width members only, described whole", compact_test::FixedOnly::kvlValueInfo, true,
       true},
      {"no members", test_types::Hollow::kvlValueInfo, true},
      {"an annotated member", Walked::kvlValueInfo, false},
      {"a base", compact_test::WithBase::kvlValueInfo, false},
      {"a character", compact_test::WithChar::kvlValueInfo, false},
      {"a nullable", compact_test::WithNullable::kvlValueInfo, false},
      {"a date-time", compact_test::WithDate::kvlValueInfo, false},
      {"a list", compact_test::WithList::kvlValueInfo, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type.compact != nullptr, c.compact) << c.name;
    if (c.type.compact != nullptr) {
      EXPECT_EQ(c.type.compact->setsAll, c.setsAll) << c.name;
    }
  }
}

TEST(CompactCodecTest, TextsOfEveryShortLengthAndByteClassAreWrittenAsTheWalkWritesThem) {
  for (const std::string& text : Texts()) {
    for (const bool inFirst : {true, false}) {
      Plain p{-7,  true, inFirst ? text : "x", 300, test_types::Mood::Angry, inFirst ? "yz" : text,
              0.25};
      const auto [compact, compactReason] = Write(p);
      const auto [walked, walkedReason] = Write(TwinOf(p));
      ASSERT_EQ(compactReason, walkedReason) << text.size() << " " << testing::PrintToString(text);
      ASSERT_EQ(compact, walked) << text.size() << " " << testing::PrintToString(text);
    }
  }
}

TEST(CompactCodecTest, TextsOfEveryShortLengthAndByteClassAreReadAsTheWalkReadsThem) {
  for (const std::string& text : Texts()) {
    for (const bool inFirst : {true, false}) {
      const std::vector<uint8_t> body = PlainBody(inFirst ? text : "x", inFirst ? "yz" : text);
      Plain p;
      Walked w;
      size_t compactUsed = 0, walkedUsed = 0;
      ASSERT_EQ(Read(body, p, compactUsed), Reason::General);
      ASSERT_EQ(Read(body, w, walkedUsed), Reason::General);
      ASSERT_TRUE(Same(p, w)) << text.size() << " " << testing::PrintToString(text);
      ASSERT_EQ(compactUsed, body.size());
      ASSERT_EQ(walkedUsed, body.size());
    }
  }
}

TEST(CompactCodecTest, EveryCutOfABodyFailsAsItDoesForTheWalk) {
  const std::vector<uint8_t> body = PlainBody(std::string(20, 'q'), "\xE2\x82\xAC");
  for (size_t cut = 0; cut < body.size(); ++cut) {
    const std::vector<uint8_t> part(body.begin(), body.begin() + cut);
    Plain p;
    Walked w;
    size_t used = 0;
    EXPECT_EQ(Read(part, p, used), Reason::EndOfData) << cut;
    EXPECT_EQ(Read(part, w, used), Reason::EndOfData) << cut;
  }
}

TEST(CompactCodecTest, AFrameIsWrittenWhereThereIsRoomAndNothingAroundItChanges) {
  const Plain p{0x01020304, true, "abcdefghijklmnopq", 7, test_types::Mood::Angry, "", -1.5};
  const std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(TwinOf(p), {});
  for (size_t room = 0; room <= frame.size() + 2; ++room) {
    uint8_t buffer[96];
    std::memset(buffer, 0xEE, sizeof buffer);
    const size_t written =
        PacketWriteFormatter::WriteCompactFrame(Plain::kvlValueInfo, &p, buffer + 8, room);
    const bool fits = room >= frame.size();
    ASSERT_EQ(written, fits ? frame.size() : CompactCodec::kUseWalk) << room;
    if (fits) {
      EXPECT_EQ(std::vector<uint8_t>(buffer + 8, buffer + 8 + written), frame) << room;
    }
    const size_t end = 8 + (fits ? written : 0);
    for (size_t i = 0; i < sizeof buffer; ++i) {
      if (i < 8 || i >= end) {
        ASSERT_EQ(buffer[i], 0xEE) << room << " " << i;
      }
    }
  }
  // In a vector from any offset, at every size it has: the frame whatever the room, and the
  // bytes before the offset and after the frame as they were.
  for (const size_t at : {size_t{0}, size_t{3}}) {
    for (size_t size = at; size <= at + frame.size() + 2; ++size) {
      std::vector<uint8_t> buffer(size, 0xEE);
      const size_t written =
          PacketWriteFormatter::SerializeFrameAt(Plain::kvlValueInfo, &p, {}, buffer, at);
      ASSERT_EQ(written, frame.size());
      ASSERT_GE(buffer.size(), at + written);
      EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + at, buffer.begin() + at + written), frame);
      for (size_t i = 0; i < buffer.size(); ++i) {
        if (i < at || (i >= at + written && i < size)) {
          ASSERT_EQ(buffer[i], 0xEE) << size << " " << i;
        }
      }
    }
  }
}

TEST(CompactCodecTest, ListsOfCompactRecordsRoundTripAsTheWalksDo) {
  for (size_t count : {0, 1, 2, 5, 9, 40, 300}) {
    compact_test::PlainList plain;
    compact_test::WalkedList walked;
    for (size_t i = 0; i < count; ++i) {
      Plain p{static_cast<int32_t>(i),  i % 2 == 0,
              std::string(i % 30, 'a'), static_cast<int16_t>(i),
              test_types::Mood::Angry,  i % 7 == 0 ? std::string(130, 'b') : "\xC3\xA9",
              static_cast<double>(i)};
      plain.items.push_back(p);
      walked.items.push_back(TwinOf(p));
    }
    plain.tail = walked.tail = -3;
    const std::vector<uint8_t> frame = PacketWriteFormatter::Serialize(plain, {});
    ASSERT_EQ(frame, PacketWriteFormatter::Serialize(walked, {})) << count;
    ASSERT_EQ(Write(plain).first, frame) << count;
    const std::vector<uint8_t> body(frame.begin() + 4, frame.end());
    compact_test::PlainList back;
    size_t used = 0;
    ASSERT_EQ(Read(body, back, used), Reason::General) << count;
    EXPECT_EQ(used, body.size());
    EXPECT_EQ(back.items, plain.items) << count;
    EXPECT_EQ(back.tail, -3);
  }
}

}  // namespace
}  // namespace KVL
