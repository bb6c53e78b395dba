#pragma once
// The description of message and record types: one constant table per type, built at compile
// time and walked by the packet writer, the packet reader, the packet log renderer and the field
// copy. Nothing is discovered at run time and nothing is built per message.
//
// How a type declares itself (hand-written or generated, the form is the same):
//
//   // Header: a plain struct; fields in wire order, the macro last. Nullable members are
//   // std::optional; lists std::vector; dictionaries std::map; enumerations take their width
//   // from their underlying type.
//   struct CS_CardData {
//     int64_t card_idx = 0;
//     std::string name;
//     std::vector<int32_t> skills;
//     std::optional<CS_EquipData> equip;         // one null-flag byte on the wire
//     eCardGrade grade = eCardGrade::None;        // enum class eCardGrade : uint8_t
//     KVL_RECORD(CS_CardData);
//   };
//   struct C2G_CardLock : C2G_Base {              // base fields go first on the wire
//     int64_t card_idx = 0;
//     KVL_PACKET(C2G_CardLock, eC2G::CardLock);   // + optional log type, Version, MaxVersion
//   };
//
//   // One .cpp per group (include "kvl/net/DescribeRecord.h"): own fields only, in order.
//   KVL_DESCRIBE(CS_CardData, void,
//                KVL_FIELD(card_idx),
//                KVL_FIELD(name),
//                KVL_FIELD(skills).Version(26),   // member from protocol version 26 on
//                KVL_FIELD(equip),
//                KVL_FIELD(grade));
//   KVL_DESCRIBE(C2G_CardLock, C2G_Base, KVL_FIELD(card_idx));
//
//   // Enumerations that the log shows by name, and packet-id enumerations with their protocol
//   // version: declare beside the enum, define in the group's .cpp.
//   KVL_ENUM(eCardGrade);                                            // header, enum's namespace
//   KVL_DESCRIBE_ENUM(eCardGrade, "eCardGrade", 0,
//                     KVL_ENUM_MEMBER(None), KVL_ENUM_MEMBER(Rare)); // .cpp, enum's namespace
//
// Field modifiers: .Version(v), .Version(v, max), .MaxVersion(max) (inclusive window), .Skip()
// (declared but no member: never written, read or logged), .KeyName("x") (list element name in
// logs), .NonCopy() / .NonCopy("identifier") (field copy), .Redact() (a secret: the log shows
// "(redacted)" instead of the value). KVL_FIELD_AS(member, "name") names a field whose C++ member
// name must differ. KVL_DESCRIBE takes the type as it is named at file scope (KVL::PacketVerify);
// the log shows "::" as ".". KVL_ENUM must follow its enumeration before any use of it.
// KVL_DESCRIBE_WHOLE, in place of KVL_DESCRIBE, says that the fields are every data member of the
// type (checked where the type is an aggregate): the session then reads a message of a compact
// class into the object of the one before without making it anew.
// Value types: bool, char16_t (one UTF-16 unit), the fixed-width integers, float, double,
// KVL::Decimal, std::string (UTF-8), KVL::DateTime, KVL::Version, KVL::IPAddress, KVL::ByteStream,
// std::vector<T>, std::map<K, V>, std::optional<T> (members only) and described records; anything
// else fails to compile with "Not supported type".
//
// Using a described message: PacketWriteFormatter::Serialize(msg, config) gives the frame;
// PacketReadFormatter::Serialize<T>(reader, config) reads a body; PacketLogFormatter::Serialize
// renders it. Code that holds messages by type erasure uses T::kvlValueInfo and the formatters'
// ValueInfo overloads; T::kvlValueInfo.packet is the message's PacketAttribute.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "kvl/data/EnumNames.h"

namespace KVL {

struct FieldInfo;
struct ValueInfo;

// The kind of a value, which decides its encoding. Enumerations are their underlying integer.
enum class ValueKind : uint8_t {
  Boolean,
  Byte,
  SByte,
  Char,  // one UTF-16 unit (char16_t)
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Single,
  Double,
  Decimal,
  String,
  DateTime,
  Version,
  Ip,
  Stream,
  List,
  Dictionary,
  Record,
  Nullable,  // a std::optional member: a null-flag byte, then the value when present
};

enum class PacketValueType : int32_t { None = 0, Serialize = 1, SerializeNullable = 2 };

enum class PacketLogType : int32_t {
  None = 0,
  NameOnly = 1,
  Detail = 2,
  Always = 3,
  Important = 4
};

// The annotation of a field: whether it is a member, whether it carries a null flag, and the
// protocol versions (inclusive) at which it is on the wire.
struct PacketValueAttribute {
  PacketValueType Type = PacketValueType::Serialize;
  int16_t Version = 0;
  int16_t MaxVersion = 32767;

  constexpr bool IsSerializable() const {
    return Type == PacketValueType::Serialize || Type == PacketValueType::SerializeNullable;
  }
  constexpr bool IsNullable() const { return Type == PacketValueType::SerializeNullable; }
  // -1 selects every member.
  constexpr bool IsVersion(int16_t protocol_version) const {
    return protocol_version == -1 ||
           (Version <= protocol_version && protocol_version <= MaxVersion);
  }
};

// One field of a record. Built by KVL_FIELD and its modifiers.
struct FieldInfo {
  const char* name = nullptr;
  const ValueInfo* type = nullptr;
  uint32_t offset = 0;
  ValueKind kind = ValueKind::Record;  // type->kind, kept here for the walk
  bool hasValueAttribute = false;      // a field without one is always a member, in every version
  PacketValueAttribute valueAttribute;
  const char* keyName = nullptr;            // list element name; null: the field name + ".Value"
  const char* nonCopyIdentifier = nullptr;  // "-ALL-" or an identifier type's name; null: copied
  bool redacted = false;                    // a secret: the log shows no value

  constexpr bool IsMember() const { return !hasValueAttribute || valueAttribute.IsSerializable(); }
  constexpr bool IsVersion(int16_t protocol_version) const {
    return !hasValueAttribute || valueAttribute.IsVersion(protocol_version);
  }
  // A member at that protocol version (-1: every member).
  constexpr bool IsOnWire(int16_t protocol_version) const {
    return !hasValueAttribute ||
           (valueAttribute.IsSerializable() && valueAttribute.IsVersion(protocol_version));
  }
  constexpr bool IsNullable() const { return kind == ValueKind::Nullable; }
  // The annotation, or null for a plain field.
  constexpr const PacketValueAttribute* GetAttribute() const {
    return hasValueAttribute ? &valueAttribute : nullptr;
  }

  constexpr FieldInfo Version(int16_t version) const {
    FieldInfo f = Annotated();
    f.valueAttribute.Version = version;
    return f;
  }
  constexpr FieldInfo Version(int16_t version, int16_t maxVersion) const {
    return Version(version).MaxVersion(maxVersion);
  }
  constexpr FieldInfo MaxVersion(int16_t maxVersion) const {
    FieldInfo f = Annotated();
    f.valueAttribute.MaxVersion = maxVersion;
    return f;
  }
  constexpr FieldInfo Skip() const {
    FieldInfo f = Annotated();
    f.valueAttribute.Type = PacketValueType::None;
    return f;
  }
  constexpr FieldInfo KeyName(const char* key) const {
    FieldInfo f = *this;
    f.keyName = key;
    return f;
  }
  constexpr FieldInfo NonCopy(const char* identifier = "-ALL-") const {
    FieldInfo f = *this;
    f.nonCopyIdentifier = identifier;
    return f;
  }
  constexpr FieldInfo Redact() const {
    FieldInfo f = *this;
    f.redacted = true;
    return f;
  }

 private:
  constexpr FieldInfo Annotated() const {
    FieldInfo f = *this;
    f.hasValueAttribute = true;
    return f;
  }
};

// A message's annotation: its packet id (a value of its direction's int16 packet-id enumeration,
// or a plain number for the session's own packets), log type and version window.
struct PacketAttribute {
  int16_t _packetId = 0;
  PacketLogType _LogType = PacketLogType::Detail;
  int16_t Version = 0;
  int16_t MaxVersion = 32767;
  const void* idType = nullptr;           // identity of the id's enumeration; null: a number
  const EnumInfo* (*idEnum)() = nullptr;  // its names, when it has them

  constexpr PacketAttribute(int16_t packetId, PacketLogType logType = PacketLogType::Detail,
                            int16_t version = 0, int16_t maxVersion = 32767)
      : _packetId(packetId), _LogType(logType), Version(version), MaxVersion(maxVersion) {}
  template <class E>
  requires std::is_enum_v<E>
  constexpr PacketAttribute(E packetId, PacketLogType logType = PacketLogType::Detail,
                            int16_t version = 0, int16_t maxVersion = 32767);

  constexpr int16_t GetPacketIdRaw() const { return _packetId; }
  constexpr bool IsVersion(int16_t protocol_version) const {
    return protocol_version == -1 ||
           (Version <= protocol_version && protocol_version <= MaxVersion);
  }
  // The id as a value of E; fails with "Packet Type is not matched : E.name" when the message's
  // id belongs to another enumeration.
  template <class E>
  int16_t GetPacketId() const {
    return static_cast<int16_t>(GetPacketDirect<E>());
  }
  template <class E>
  E GetPacketDirect() const;
};

struct ListOps {
  struct View {
    const void* data;  // contiguous elements, `stride` bytes apart
    size_t size;
  };
  View (*view)(const void* list);
  void* (*resize)(void* list, size_t count);  // answers the data
  void (*reserve)(void* list, size_t count);
  void* (*append)(void* list);  // a default element at the end; answers it
  uint32_t stride;
  bool bulk;  // the elements' bytes are their wire bytes (fixed-width numbers)
};

struct NullableOps {
  const void* (*get)(const void* value);  // null when absent
  void* (*emplace)(void* value);          // a default value; answers it
  void (*reset)(void* value);
};

struct DictionaryOps {
  using Visit = void (*)(void* context, const void* key, const void* value);
  using ReadValue = void (*)(void* context, const ValueInfo& type, void* value);
  size_t (*size)(const void* map);
  void (*forEach)(const void* map, void* context, Visit visit);
  // Reads a key and a value with `read` and adds them; false when the key was there already.
  bool (*readEntry)(void* map, void* context, ReadValue read);
};

// A segment of two or more consecutive plain fixed-width fields (bool included, none annotated):
// its wire size and straight-line code for it, made at compile time, which the writer and the
// reader run in place of the member walk. Entry i of a record's segments starts at field i;
// `fields` is 0 where no segment starts.
struct FieldSegment {
  uint16_t fields = 0;
  uint32_t bytes = 0;                                         // wire bytes
  void (*write)(const void* record, uint8_t* out) = nullptr;  // writes `bytes` bytes
  void (*read)(const uint8_t* in, void* record) = nullptr;    // reads `bytes` bytes
};

// The straight-line codec of a compact record: no base, and every member a plain fixed-width value
// (bool included) or a plain text, none annotated. Made at compile time per record, it writes and
// reads the members in one pass (one room check for the record on writing, one bounds check per
// run of fixed-width members and per text on reading), and the same bytes as the member walk. Both
// answer the bytes written or read, or kUseWalk when the member walk must do it: the record would
// not fit in `room` (write) or the bytes end first (read), or a text is 128 bytes or more or no
// valid UTF-8 (the walk writes long texts, and fails invalid ones on writing and repairs them on
// reading). A record that does not fit leaves the room as it was; after any other refusal what the
// call wrote is undefined, and the walk writes or reads every member again.
struct CompactCodec {
  static constexpr size_t kUseWalk = SIZE_MAX;
  size_t (*write)(const void* record, uint8_t* out, size_t room) = nullptr;
  size_t (*read)(const uint8_t* in, size_t size, void* record) = nullptr;
  // The members it reads are every data member of the record (KVL_DESCRIBE_WHOLE): a read that
  // succeeds leaves an object read before as a new one would be.
  bool setsAll = false;
};

// How to make and end an object of a message class in raw memory, so that code that holds
// messages by their description (the packet reader, the dispatch) needs nothing made per class.
struct ObjectOps {
  uint32_t size = 0;
  uint32_t align = 0;
  void (*construct)(void* at) = nullptr;             // a value-initialised object
  void (*destroy)(void* object) noexcept = nullptr;  // null: nothing to do
};

// The description of one value type: its kind and, by kind, its fields (a record: own fields,
// after those of `base`), element (list, nullable; dictionary value), key (dictionary) and the
// operations that the walkers need on it.
struct ValueInfo {
  ValueKind kind = ValueKind::Record;
  const char* name = nullptr;  // records: the type's qualified name
  const EnumInfo* (*enumInfo)() = nullptr;
  const ValueInfo* element = nullptr;
  const ValueInfo* key = nullptr;
  const ValueInfo* base = nullptr;
  void* (*toBase)(void* record) = nullptr;
  const FieldInfo* fields = nullptr;
  uint32_t fieldCount = 0;
  const FieldSegment* segments = nullptr;   // records: one entry per field
  const PacketAttribute* packet = nullptr;  // messages only
  const ObjectOps* object = nullptr;        // messages only
  const CompactCodec* compact = nullptr;    // compact records only
  const ListOps* list = nullptr;
  const NullableOps* nullable = nullptr;
  const DictionaryOps* dictionary = nullptr;
  // Copy assignment of one value; null for lists and nullables, which Assign copies element by
  // element through their element's description instead of by code made per type.
  void (*assign)(void* target, const void* source) = nullptr;

  constexpr std::span<const FieldInfo> Fields() const { return {fields, fieldCount}; }
  // Copies the value at `source` onto the one at `target` (both of this type): a deep copy.
  void Assign(void* target, const void* source) const;
  const void* ToBase(const void* record) const { return toBase(const_cast<void*>(record)); }

  // The name as the logs show it: "::" becomes ".".
  std::string FullName() const;

  // Checks that the leaf paths below `type`, named `name`, are unique ignoring case; fails with
  // "Same value name! : {path}". A consistency check for message definitions.
  static void CheckNames(const ValueInfo& type, std::string_view name);
};

namespace detail {
template <class T>
struct TypeTag {
  static constexpr char value = 0;
};
template <class E>
const EnumInfo* EnumInfoOf();
[[noreturn]] void ThrowPacketIdMismatch(const PacketAttribute& attr, const EnumInfo* expected);
}  // namespace detail

template <class E>
requires std::is_enum_v<E>
constexpr PacketAttribute::PacketAttribute(E packetId, PacketLogType logType, int16_t version,
                                           int16_t maxVersion)
    : _packetId(static_cast<int16_t>(packetId)),
      _LogType(logType),
      Version(version),
      MaxVersion(maxVersion),
      idType(&detail::TypeTag<E>::value),
      idEnum(&detail::EnumInfoOf<E>) {}

template <class E>
E PacketAttribute::GetPacketDirect() const {
  if (idType != &detail::TypeTag<E>::value)
    detail::ThrowPacketIdMismatch(*this, detail::EnumInfoOf<E>());
  return static_cast<E>(_packetId);
}

// The protocol version declared on a packet-id enumeration; 0 when it declares none.
struct PacketVersionAttribute {
  template <class E>
  static int16_t GetVersion() {
    static_assert(std::is_enum_v<E>, "type should be enum");
    const EnumInfo* info = detail::EnumInfoOf<E>();
    return info ? info->version : 0;
  }
};

namespace detail {
// Declare KVL_ENUM right after its enumeration: this is decided once per translation unit.
template <class E>
const EnumInfo* EnumInfoOf() {
  if constexpr (DescribedEnum<E>) {
    return &KvlEnumInfo(E{});
  } else {
    return nullptr;
  }
}
}  // namespace detail

}  // namespace KVL

// Inside a record struct, last: declares its description (defined by KVL_DESCRIBE).
#define KVL_RECORD(T)                        \
  using KvlSelf = T;                         \
  static const ::KVL::FieldInfo kvlFields[]; \
  static const ::KVL::ValueInfo kvlValueInfo

// Inside a message struct, last: KVL_PACKET(T, id[, logType[, version[, maxVersion]]]).
#define KVL_PACKET(T, ...)                                     \
  KVL_RECORD(T);                                               \
  static constexpr ::KVL::PacketAttribute kvlPacketAttribute { \
    __VA_ARGS__                                                \
  }

// The same with the attribute defined out of the class, in one file, by
// KVL_PACKET_ATTRIBUTE(T, id[, logType[, version[, maxVersion]]]). A class without constexpr data
// members keeps the debug information of the units that merely see it small (the generated
// catalogue, shared through a precompiled header).
#define KVL_PACKET_DECLARED(T) \
  KVL_RECORD(T);               \
  static const ::KVL::PacketAttribute kvlPacketAttribute
#define KVL_PACKET_ATTRIBUTE(T, ...)                             \
  constinit const ::KVL::PacketAttribute T::kvlPacketAttribute { \
    __VA_ARGS__                                                  \
  }

// Beside an enumeration, in its namespace: declares its member names (KVL_DESCRIBE_ENUM).
#define KVL_ENUM(E) const ::KVL::EnumInfo& KvlEnumInfo(E)
