/*
 * Checks the descriptions that the macros build for a small record hierarchy, two packet-id
 * enumerations and one enumeration without names. The tests read the tables through kvlValueInfo:
 * the order of fields, kinds, offsets, version windows and the packet attribute. The last one runs
 * the check for clashing names on definitions that pass and on one that fails.
 */
#include "kvl/net/ValueInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kvl/net/ControlPackets.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"

namespace KVL {
namespace {

// Serves both as a field type and as the enumeration of Derived's packet id. The 7 in its
// description is the protocol version that GetVersion answers.
enum class Color : int16_t { Red = 1, Blue = 2 };
KVL_ENUM(Color);
KVL_DESCRIBE_ENUM(Color, "KVL.Color", 7, KVL_ENUM_MEMBER(Red), KVL_ENUM_MEMBER(Blue));
// Has no KVL_ENUM, so EnumInfoOf gives null for it and its version is 0.
enum class Plain : uint8_t { A };
enum class OtherIds : int16_t { Ping = 3 };
KVL_ENUM(OtherIds);
KVL_DESCRIBE_ENUM(OtherIds, "KVL.OtherIds", 0, KVL_ENUM_MEMBER(Ping));

struct Base {
  int32_t a = 0;
  int32_t b = 0;
  KVL_RECORD(Base);
};
// Each own field brings out one trait: a version window, an enumeration, a list, a nullable and a
// skipped member. The packet id is Blue, 2, with the window 3 to 5.
struct Derived : Base {
  int32_t c = 0;
  Color color = Color::Red;
  std::vector<int32_t> ids;
  std::optional<Base> maybe;
  int32_t hidden = 0;
  KVL_PACKET(Derived, Color::Blue, PacketLogType::NameOnly, 3, 5);
};

}  // namespace
}  // namespace KVL

KVL_DESCRIBE(KVL::Base, void, KVL_FIELD(a), KVL_FIELD(b));
KVL_DESCRIBE(KVL::Derived, KVL::Base, KVL_FIELD(c).Version(3, 5), KVL_FIELD(color),
             KVL_FIELD(ids).KeyName("id"), KVL_FIELD(maybe), KVL_FIELD(hidden).Skip());

namespace KVL {
namespace {

TEST(ValueInfoTest, RecordListsOwnFieldsAfterItsBase) {
  const ValueInfo& info = Derived::kvlValueInfo;
  ASSERT_EQ(info.base, &Base::kvlValueInfo);
  std::vector<std::string> names;
  for (const FieldInfo& f : info.base->Fields()) names.push_back(f.name);
  for (const FieldInfo& f : info.Fields()) names.push_back(f.name);
  // `hidden` is listed too: Skip only marks the field as no member, and the entry stays in the
  // table.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "color", "ids", "maybe", "hidden"}));
  Derived d;
  d.a = 7;
  const auto* base = static_cast<const Base*>(info.ToBase(&d));
  EXPECT_EQ(base->a, 7);
  EXPECT_EQ(info.FullName(), "KVL.Derived");
}

TEST(ValueInfoTest, FieldsCarryKindAttributeAndOffsets) {
  std::span<const FieldInfo> f = Derived::kvlValueInfo.Fields();
  Derived d;
  // Offsets count from the start of the whole Derived object, not from the end of its base.
  EXPECT_EQ(reinterpret_cast<const char*>(&d) + f[0].offset, reinterpret_cast<const char*>(&d.c));
  // A plain field has no annotation: a member in every version.
  const FieldInfo& a = Base::kvlValueInfo.Fields()[0];
  EXPECT_EQ(a.GetAttribute(), nullptr);
  // Even -5 is accepted, because without an annotation the window is not looked at.
  EXPECT_TRUE(a.IsVersion(-5));
  // Windows are inclusive; -1 selects everything.
  for (int16_t pv : {3, 5, -1}) EXPECT_TRUE(f[0].IsVersion(pv)) << pv;
  // One below and one above the window 3 to 5.
  for (int16_t pv : {2, 6}) EXPECT_FALSE(f[0].IsVersion(pv)) << pv;
  // An int16 enumeration is an int16.
  EXPECT_EQ(f[1].kind, ValueKind::Int16);
  // The field's kind says only Int16; the member names are reached through the type's enumInfo.
  EXPECT_EQ(f[1].type->enumInfo()->NameOf(2), std::string("Blue"));
  EXPECT_EQ(f[2].kind, ValueKind::List);
  EXPECT_EQ(f[2].type->element->kind, ValueKind::Int32);
  EXPECT_STREQ(f[2].keyName, "id");
  // std::optional is the nullable annotation.
  EXPECT_EQ(f[3].kind, ValueKind::Nullable);
  EXPECT_TRUE(f[3].GetAttribute()->IsNullable());
  EXPECT_EQ(f[3].type->element, &Base::kvlValueInfo);
  EXPECT_FALSE(f[4].IsMember());
}

TEST(ValueInfoTest, PacketAttributeAndEnumerationVersion) {
  const PacketAttribute* attr = Derived::kvlValueInfo.packet;
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->GetPacketIdRaw(), 2);
  EXPECT_EQ(attr->_LogType, PacketLogType::NameOnly);
  EXPECT_TRUE(attr->IsVersion(4));
  EXPECT_FALSE(attr->IsVersion(6));
  EXPECT_EQ(attr->GetPacketId<Color>(), 2);
  EXPECT_EQ(Base::kvlValueInfo.packet, nullptr);
  try {
    // Enumerations are told apart by the address of their TypeTag, not by value or width: OtherIds
    // is an int16 enumeration as well and is still refused.
    attr->GetPacketId<OtherIds>();
    FAIL();
  } catch (const PacketFormatException& e) {
    // The type name is that of the enumeration asked for, while the member is looked up in the
    // message's own: 2 is Blue in Color.
    EXPECT_STREQ(e.what(), "Packet Type is not matched : KVL.OtherIds.Blue");
  }
  EXPECT_EQ(PacketVersionAttribute::GetVersion<Color>(), 7);
  EXPECT_EQ(PacketVersionAttribute::GetVersion<Plain>(), 0);
}

// Two distinct C++ members whose paths, `_Twin_x` and `_Twin_X`, both become `_TWIN_X` in the
// check.
struct Twin {
  int32_t x = 0;
  int32_t X = 0;
  KVL_RECORD(Twin);
};

}  // namespace
}  // namespace KVL

KVL_DESCRIBE(KVL::Twin, void, KVL_FIELD(x), KVL_FIELD(X));

namespace KVL {
namespace {

TEST(ValueInfoTest, CheckNamesFindsLeafPathsThatDifferOnlyInCase) {
  EXPECT_NO_THROW(ValueInfo::CheckNames(Derived::kvlValueInfo, "Derived"));
  EXPECT_NO_THROW(ValueInfo::CheckNames(ContentsVersionKeyPacketVerify::kvlValueInfo, "C"));
  try {
    ValueInfo::CheckNames(Twin::kvlValueInfo, "Twin");
    FAIL();
  } catch (const PacketFormatException& e) {
    // The second of the clashing fields is reported, with its spelling kept. The leading
    // underscore comes from the empty path at the root.
    EXPECT_STREQ(e.what(), "Same value name! : _Twin_X");
  }
}

}  // namespace
}  // namespace KVL
