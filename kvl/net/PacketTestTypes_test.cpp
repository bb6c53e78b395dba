/*
 * Supplies the data that the formatter tests share: a parser for hex text, a fully filled record
 * and the descriptions through which the formatters walk the test records. The descriptions decide
 * which members go on the wire and in what order, so changing one also changes the bytes that
 * tests spell out by hand. The filled record and the description of AllKinds belong together: a
 * member added to one needs its counterpart in the other to be covered by the round trips.
 */
#include "kvl/net/PacketTestTypes_test.h"

#include <cstdlib>

#include "kvl/net/DescribeRecord.h"

namespace KVL::test_types {

KVL_DESCRIBE_ENUM(Mood, "KVL.test_types.Mood", 0, KVL_ENUM_MEMBER(Calm), KVL_ENUM_MEMBER(Angry));

// Two digits make one byte and blanks are skipped wherever they stand, so "02 6F" and "026F" give
// the same result. A single digit left at the end is dropped, and an empty text gives an empty
// body.
std::vector<uint8_t> Bytes(std::string_view hex) {
  std::vector<uint8_t> bytes;
  std::string digits;
  for (char c : hex) {
    if (c == ' ') continue;
    digits += c;
    if (digits.size() == 2) {
      bytes.push_back(static_cast<uint8_t>(std::strtoul(digits.c_str(), nullptr, 16)));
      // Without this the string would grow past two digits and no further byte would be added.
      digits.clear();
    }
  }
  return bytes;
}

// The unsigned values lie above the signed maximum of their width, such as 250 for eight bits, so
// a mix-up of signs shows. The empty text and the empty inner list stand in the middle, where a
// wrong length would spoil what follows.
AllKinds FilledAllKinds() {
  AllKinds v;
  v.flag = true;
  v.u8 = 250;
  v.i8 = -100;
  v.ch = u'\u00e9';
  v.i16 = -12345;
  v.u16 = 54321;
  v.i32 = -123456789;
  v.u32 = 3'000'000'000u;
  v.i64 = -1'234'567'890'123LL;
  v.u64 = 18'000'000'000'000'000'000ull;
  v.f32 = 1.5f;
  v.f64 = -2.25;
  v.dec = Decimal::FromParts(150, 0, 0, true, 2);
  v.text = "h\xC3\xA9llo";
  // Whole milliseconds only, because the relative encoding rounds to them and would lose anything
  // finer.
  v.when = DateTime(2021, 3, 4, 5, 6, 7, 890, DateTimeKind::Local);
  v.version = Version(1, 2, 3, 4);
  v.ip = IPAddress(192, 168, 0, 1);
  v.stream.bytes = {1, 2, 3};
  v.mood = Mood::Angry;
  v.ints = {1, -2, 3};
  v.texts = {"a", "", "ccc"};
  v.inners = {{1, "one"}, {2, "two"}};
  v.nested = {{1, 2}, {}, {3}};
  v.dict = {{1, "x"}, {-5, "y"}};
  v.inner = {42, "inner"};
  v.maybeInner = Inner{7, "seven"};
  v.maybeInt = 5;
  v.maybeText = std::nullopt;
  v.maybeWhen = DateTime::MinValue();
  // These three differ from the initial values -7, -8 and -9, so a test can tell a member that was
  // carried from one that was left out.
  v.late = 8;
  v.early = 7;
  v.skipped = 99;
  return v;
}

}  // namespace KVL::test_types

KVL_DESCRIBE(KVL::test_types::Inner, void, KVL_FIELD(x), KVL_FIELD(label));
KVL_DESCRIBE(KVL::test_types::Empty, void);
KVL_DESCRIBE(KVL::test_types::Hollow, void);
KVL_DESCRIBE(KVL::test_types::Example, void, KVL_FIELD(number), KVL_FIELD(text), KVL_FIELD(record),
             KVL_FIELD(shorts));
// The windows of `late` and `early` meet without overlapping, at 8 and 7; the round-trip test
// relies on these two numbers.
KVL_DESCRIBE(KVL::test_types::AllKinds, void, KVL_FIELD(flag), KVL_FIELD(u8), KVL_FIELD(i8),
             KVL_FIELD(ch), KVL_FIELD(i16), KVL_FIELD(u16), KVL_FIELD(i32), KVL_FIELD(u32),
             KVL_FIELD(i64), KVL_FIELD(u64), KVL_FIELD(f32), KVL_FIELD(f64), KVL_FIELD(dec),
             KVL_FIELD(text), KVL_FIELD(when), KVL_FIELD(version), KVL_FIELD(ip), KVL_FIELD(stream),
             KVL_FIELD(mood), KVL_FIELD(ints), KVL_FIELD(texts), KVL_FIELD(inners),
             KVL_FIELD(nested), KVL_FIELD(dict), KVL_FIELD(inner), KVL_FIELD(maybeInner),
             KVL_FIELD(maybeInt), KVL_FIELD(maybeText), KVL_FIELD(maybeWhen),
             KVL_FIELD(late).Version(8), KVL_FIELD(early).MaxVersion(7), KVL_FIELD(skipped).Skip());
// Each record from here on has the single member `value`, the name that ReadOne returns. Reading
// another type that way needs such a record and an OneOf entry for it.
KVL_DESCRIBE(KVL::test_types::OneBool, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneHollows, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneHollowLists, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneChar, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneText, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneInts, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneMaybe, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneVersion, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneIp, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneStream, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneDecimal, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneDictionary, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneDate, void, KVL_FIELD(value));
KVL_DESCRIBE(KVL::test_types::OneInners, void, KVL_FIELD(value));
