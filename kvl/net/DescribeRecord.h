#pragma once
// KVL_DESCRIBE, KVL_FIELD and KVL_DESCRIBE_ENUM: the definitions of the descriptions that
// ValueInfo.h declares (see the usage there). Include this only in the translation units that
// define descriptions; users of the types need ValueInfo.h alone.
//
// Every table is constant-initialised: a type's description costs nothing at start-up and
// needs no lock. The templates below are instantiated once per distinct field type (one small
// set of functions per list, optional or map type), never per formatter; a record adds a write
// and a read function per segment of fixed-width fields.
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/data/Version.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/Decimal.h"
#include "kvl/net/IPAddress.h"
#include "kvl/net/ValueInfo.h"

namespace KVL::detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
  using Key = K;
  using Value = V;
};

template <class T>
concept DescribedRecord = requires {
  typename T::KvlSelf;
  T::kvlValueInfo;
};

template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_enum_v<T>) {
    return KindOf<std::underlying_type_t<T>>();
  } else if constexpr (std::is_same_v<T, bool>) {
    return ValueKind::Boolean;
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return ValueKind::Char;
  } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                       std::is_same_v<T, char8_t> || std::is_same_v<T, char32_t>) {
    static_assert(kAlwaysFalse<T>, "Not supported type : the wire character is char16_t");
  } else if constexpr (std::is_integral_v<T>) {
    constexpr bool s = std::is_signed_v<T>;
    static_assert(sizeof(T) <= 8, "Not supported type");
    return sizeof(T) == 1   ? (s ? ValueKind::SByte : ValueKind::Byte)
           : sizeof(T) == 2 ? (s ? ValueKind::Int16 : ValueKind::UInt16)
           : sizeof(T) == 4 ? (s ? ValueKind::Int32 : ValueKind::UInt32)
                            : (s ? ValueKind::Int64 : ValueKind::UInt64);
  } else if constexpr (std::is_same_v<T, float>) {
    return ValueKind::Single;
  } else if constexpr (std::is_same_v<T, double>) {
    return ValueKind::Double;
  } else if constexpr (std::is_same_v<T, Decimal>) {
    return ValueKind::Decimal;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ValueKind::String;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ValueKind::DateTime;
  } else if constexpr (std::is_same_v<T, Version>) {
    return ValueKind::Version;
  } else if constexpr (std::is_same_v<T, IPAddress>) {
    return ValueKind::Ip;
  } else if constexpr (std::is_same_v<T, ByteStream>) {
    return ValueKind::Stream;
  } else if constexpr (IsVector<T>::value) {
    return ValueKind::List;
  } else if constexpr (IsMap<T>::value) {
    return ValueKind::Dictionary;
  } else if constexpr (IsOptional<T>::value) {
    return ValueKind::Nullable;
  } else if constexpr (DescribedRecord<T>) {
    return ValueKind::Record;
  } else {
    static_assert(kAlwaysFalse<T>, "Not supported type : declare KVL_RECORD in the record");
  }
}

template <class T>
constexpr const ValueInfo* InfoOf();

template <class T>
struct Ops {
  static void Assign(void* target, const void* source) {
    *static_cast<T*>(target) = *static_cast<const T*>(source);
  }
};

template <class T>
struct ObjectOf {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned message");
  static void Construct(void* at) { ::new (at) T(); }
  static void Destroy(void* object) noexcept { static_cast<T*>(object)->~T(); }
  static constexpr ObjectOps ops{sizeof(T), alignof(T), &Construct,
                                 std::is_trivially_destructible_v<T> ? nullptr : &Destroy};
};

template <class T>
constexpr bool IsBulk() {
  constexpr ValueKind k = KindOf<T>();
  return std::is_trivially_copyable_v<T> &&
         ((k >= ValueKind::Byte && k <= ValueKind::Double && k != ValueKind::Char) ||
          (k == ValueKind::Decimal && sizeof(T) == 16));
}

template <class T>
struct VectorOps {
  static_assert(!std::is_same_v<T, bool>, "Not supported type : a list of bool");
  static_assert(!IsOptional<T>::value, "Not supported type : list elements carry no null flag");
  using V = std::vector<T>;
  static ListOps::View View(const void* v) {
    const V& list = *static_cast<const V*>(v);
    return {list.data(), list.size()};
  }
  static void* Resize(void* v, size_t count) {
    static_cast<V*>(v)->resize(count);
    return static_cast<V*>(v)->data();
  }
  static void Reserve(void* v, size_t count) { static_cast<V*>(v)->reserve(count); }
  static void* Append(void* v) { return &static_cast<V*>(v)->emplace_back(); }
  static constexpr ListOps ops{
      &View, &Resize, &Reserve, &Append, static_cast<uint32_t>(sizeof(T)), IsBulk<T>()};
};

template <class T>
struct OptionalOps {
  static_assert(!IsOptional<T>::value, "Not supported type : a nullable nullable");
  using O = std::optional<T>;
  static const void* Get(const void* o) {
    const O& value = *static_cast<const O*>(o);
    return value ? &*value : nullptr;
  }
  static void* Emplace(void* o) { return &static_cast<O*>(o)->emplace(); }
  static void Reset(void* o) { static_cast<O*>(o)->reset(); }
  static constexpr NullableOps ops{&Get, &Emplace, &Reset};
};

template <class M>
struct MapOps {
  using K = typename IsMap<M>::Key;
  using V = typename IsMap<M>::Value;
  static_assert(!IsOptional<K>::value && !IsOptional<V>::value,
                "Not supported type : dictionary entries carry no null flag");
  static size_t Size(const void* m) { return static_cast<const M*>(m)->size(); }
  static void ForEach(const void* m, void* context, DictionaryOps::Visit visit) {
    for (const auto& [key, value] : *static_cast<const M*>(m)) visit(context, &key, &value);
  }
  static bool ReadEntry(void* m, void* context, DictionaryOps::ReadValue read) {
    K key{};
    read(context, *InfoOf<K>(), &key);
    V value{};
    read(context, *InfoOf<V>(), &value);
    return static_cast<M*>(m)->emplace(std::move(key), std::move(value)).second;
  }
  static constexpr DictionaryOps ops{&Size, &ForEach, &ReadEntry};
};

template <class T>
constexpr ValueInfo MakeInfo() {
  ValueInfo info;
  info.kind = KindOf<T>();
  if constexpr (!IsVector<T>::value && !IsOptional<T>::value) info.assign = &Ops<T>::Assign;
  if constexpr (std::is_enum_v<T>) {
    info.enumInfo = &EnumInfoOf<T>;
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    info.element = InfoOf<E>();
    info.list = &VectorOps<E>::ops;
  } else if constexpr (IsOptional<T>::value) {
    using E = typename IsOptional<T>::Element;
    info.element = InfoOf<E>();
    info.nullable = &OptionalOps<E>::ops;
  } else if constexpr (IsMap<T>::value) {
    info.key = InfoOf<typename IsMap<T>::Key>();
    info.element = InfoOf<typename IsMap<T>::Value>();
    info.dictionary = &MapOps<T>::ops;
  }
  return info;
}

template <class T>
inline constexpr ValueInfo kInfo = MakeInfo<T>();

template <class T>
constexpr const ValueInfo* InfoOf() {
  if constexpr (KindOf<T>() == ValueKind::Record) {
    static_assert(std::is_same_v<typename T::KvlSelf, T>,
                  "a described record declares KVL_RECORD itself (its base's does not count)");
    return &T::kvlValueInfo;
  } else {
    return &kInfo<T>;
  }
}

template <class T, class Base>
void* ToBase(void* record) {
  return static_cast<Base*>(static_cast<T*>(record));
}

template <class M>
constexpr FieldInfo MakeField(const char* name, size_t offset) {
  FieldInfo field;
  field.name = name;
  field.type = InfoOf<M>();
  field.offset = static_cast<uint32_t>(offset);
  field.kind = KindOf<M>();
  if constexpr (IsOptional<M>::value) {
    field.hasValueAttribute = true;
    field.valueAttribute.Type = PacketValueType::SerializeNullable;
  }
  return field;
}

// The wire bytes of a field that a segment may hold; 0 for any other.
constexpr uint16_t SegmentWireSize(const FieldInfo& field) {
  if (field.hasValueAttribute) return 0;
  switch (field.kind) {
    case ValueKind::Boolean:
    case ValueKind::Byte:
    case ValueKind::SByte:
      return 1;
    case ValueKind::Int16:
    case ValueKind::UInt16:
      return 2;
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Single:
      return 4;
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Double:
      return 8;
    case ValueKind::Decimal:
      return 16;
    default:
      return 0;
  }
}

struct SegmentShape {
  uint16_t fields = 0;
  uint32_t bytes = 0;
};

// The segments of T's fields by their first field (the closing entry never joins one).
template <class T>
constexpr auto ComputeSegmentShapes() {
  constexpr size_t n = std::size(T::kvlFields);
  std::array<SegmentShape, n> shapes{};
  for (size_t i = 0; i < n;) {
    size_t j = i;
    uint32_t bytes = 0;
    while (j < n && SegmentWireSize(T::kvlFields[j]) != 0)
      bytes += SegmentWireSize(T::kvlFields[j++]);
    if (j - i >= 2) {
      shapes[i] = SegmentShape{static_cast<uint16_t>(j - i), bytes};
      i = j;
    } else {
      ++i;
    }
  }
  return shapes;
}
template <class T>
inline constexpr auto kSegmentShapes = ComputeSegmentShapes<T>();

// The code of the segment of Count fields from field First.
template <class T, size_t First, size_t Count>
struct Segment {
  // Where field First + I starts on the wire, from the segment's start.
  template <size_t I>
  static constexpr uint32_t WireOffset() {
    uint32_t at = 0;
    for (size_t i = 0; i < I; ++i) at += SegmentWireSize(T::kvlFields[First + i]);
    return at;
  }
  template <size_t I>
  static void Put(const char* record, uint8_t* out) {
    constexpr FieldInfo field = T::kvlFields[First + I];
    constexpr uint32_t at = WireOffset<I>();
    if constexpr (field.kind == ValueKind::Boolean) {
      out[at] = *reinterpret_cast<const bool*>(record + field.offset) ? 1 : 0;
    } else {
      std::memcpy(out + at, record + field.offset, SegmentWireSize(field));
    }
  }
  template <size_t I>
  static void Get(const uint8_t* in, char* record) {
    constexpr FieldInfo field = T::kvlFields[First + I];
    constexpr uint32_t at = WireOffset<I>();
    if constexpr (field.kind == ValueKind::Boolean) {
      *reinterpret_cast<bool*>(record + field.offset) = in[at] != 0;
    } else {
      std::memcpy(record + field.offset, in + at, SegmentWireSize(field));
    }
  }
  template <size_t... I>
  static void WriteAll(const void* record, uint8_t* out, std::index_sequence<I...>) {
    (Put<I>(static_cast<const char*>(record), out), ...);
  }
  template <size_t... I>
  static void ReadAll(const uint8_t* in, void* record, std::index_sequence<I...>) {
    (Get<I>(in, static_cast<char*>(record)), ...);
  }
  static void Write(const void* record, uint8_t* out) {
    WriteAll(record, out, std::make_index_sequence<Count>{});
  }
  static void Read(const uint8_t* in, void* record) {
    ReadAll(in, record, std::make_index_sequence<Count>{});
  }
};

template <class T, size_t I>
constexpr FieldSegment SegmentAt() {
  constexpr SegmentShape shape = kSegmentShapes<T>[I];
  if constexpr (shape.fields == 0) {
    return FieldSegment{};
  } else {
    using S = Segment<T, I, shape.fields>;
    return FieldSegment{shape.fields, shape.bytes, &S::Write, &S::Read};
  }
}
template <class T, size_t... I>
constexpr std::array<FieldSegment, sizeof...(I)> MakeSegments(std::index_sequence<I...>) {
  return {SegmentAt<T, I>()...};
}
template <class T>
inline constexpr auto kSegments =
    MakeSegments<T>(std::make_index_sequence<std::size(T::kvlFields)>{});

// A member that the compact codec writes and reads: plain, and fixed-width or a text.
constexpr bool IsCompactField(const FieldInfo& field) {
  return !field.hasValueAttribute &&
         (SegmentWireSize(field) != 0 || field.kind == ValueKind::String);
}

template <class T>
constexpr bool IsCompactRecord() {
  for (size_t i = 0; i + 1 < std::size(T::kvlFields); ++i) {
    if (!IsCompactField(T::kvlFields[i])) return false;
  }
  return true;
}

// The texts of the compact codec, out of line: their code is too large to repeat in every record.
// PutCompactText writes `text` at `out` (before `end`) and answers the byte after it;
// ReadCompactText reads the text at `at` of the `size` bytes at `in` into `out` and answers the
// offset after it. Each answers null, or CompactCodec::kUseWalk, when the walk must do it: no
// room, a text of 128 bytes or more, or one that is no valid UTF-8.
uint8_t* PutCompactText(uint8_t* out, const uint8_t* end, const std::string& text);
size_t ReadCompactText(const uint8_t* in, size_t size, size_t at, std::string& out);

// The compact codec of T (CompactCodec): the members in order, unrolled at compile time, with one
// room check for the whole record on writing and one bounds check per run of fixed-width members
// on reading.
template <class T>
struct Compact {
  static constexpr size_t kFields = std::size(T::kvlFields) - 1;
  static constexpr bool IsText(size_t i) { return T::kvlFields[i].kind == ValueKind::String; }
  // The bytes of the run of fixed-width members that starts at member I (0 inside a run).
  template <size_t I>
  static constexpr size_t RunBytes() {
    if (IsText(I) || (I > 0 && !IsText(I - 1))) return 0;
    size_t bytes = 0;
    for (size_t i = I; i < kFields && !IsText(i); ++i) bytes += SegmentWireSize(T::kvlFields[i]);
    return bytes;
  }

  template <size_t I>
  [[gnu::always_inline]] static bool Put(const char* record, uint8_t*& out, const uint8_t* end) {
    constexpr FieldInfo field = T::kvlFields[I];
    if constexpr (IsText(I)) {
      out = PutCompactText(out, end, *reinterpret_cast<const std::string*>(record + field.offset));
      return out != nullptr;
    } else {
      // WriteAll checked the room for the whole record first.
      constexpr size_t width = SegmentWireSize(field);
      if constexpr (field.kind == ValueKind::Boolean) {
        *out = *reinterpret_cast<const bool*>(record + field.offset) ? 1 : 0;
      } else {
        std::memcpy(out, record + field.offset, width);
      }
      out += width;
      return true;
    }
  }
  template <size_t I>
  [[gnu::always_inline]] static bool Get(const uint8_t* in, size_t size, size_t& at, char* record) {
    constexpr FieldInfo field = T::kvlFields[I];
    if constexpr (IsText(I)) {
      at = ReadCompactText(in, size, at, *reinterpret_cast<std::string*>(record + field.offset));
      return at != CompactCodec::kUseWalk;
    } else {
      if constexpr (RunBytes<I>() != 0) {
        if (size - at < RunBytes<I>()) return false;
      }
      constexpr size_t width = SegmentWireSize(field);
      if constexpr (field.kind == ValueKind::Boolean) {
        *reinterpret_cast<bool*>(record + field.offset) = in[at] != 0;
      } else {
        std::memcpy(record + field.offset, in + at, width);
      }
      at += width;
      return true;
    }
  }

  // The bytes of the record in the compact form, texts of any length counted so.
  template <size_t... I>
  static size_t Bytes([[maybe_unused]] const char* record, std::index_sequence<I...>) {
    return (size_t{0} + ... +
            (IsText(I)
                 ? 1 + reinterpret_cast<const std::string*>(record + T::kvlFields[I].offset)->size()
                 : SegmentWireSize(T::kvlFields[I])));
  }
  template <size_t... I>
  static size_t WriteAll(const void* record, uint8_t* out, size_t room,
                         std::index_sequence<I...> fields) {
    // A record that does not fit leaves the room as it was.
    if (Bytes(static_cast<const char*>(record), fields) > room) return CompactCodec::kUseWalk;
    uint8_t* at = out;
    [[maybe_unused]] const uint8_t* end = out + room;
    if (!(Put<I>(static_cast<const char*>(record), at, end) && ...)) return CompactCodec::kUseWalk;
    return static_cast<size_t>(at - out);
  }
  template <size_t... I>
  static size_t ReadAll([[maybe_unused]] const uint8_t* in, [[maybe_unused]] size_t size,
                        [[maybe_unused]] void* record, std::index_sequence<I...>) {
    size_t at = 0;
    if (!(Get<I>(in, size, at, static_cast<char*>(record)) && ...)) return CompactCodec::kUseWalk;
    return at;
  }
  static size_t Write(const void* record, uint8_t* out, size_t room) {
    return WriteAll(record, out, room, std::make_index_sequence<kFields>{});
  }
  static size_t Read(const uint8_t* in, size_t size, void* record) {
    return ReadAll(in, size, record, std::make_index_sequence<kFields>{});
  }
  static constexpr CompactCodec codec{&Write, &Read};
  static constexpr CompactCodec wholeCodec{&Write, &Read, true};
};

// For KVL_DESCRIBE_WHOLE's check: converts to any member type, so that an aggregate takes as many
// of it in braces as it has members (brace elision aside, which only adds).
struct AnyMember {
  template <class U>
  operator U&() const;
};
template <class T, size_t... I>
constexpr bool TakesMembers(std::index_sequence<I...>) {
  return requires {
    T{(static_cast<void>(I), AnyMember{})...};
  };
}
// Whether the `fields` described members can be all of T's: for an aggregate, one more
// initializer than that is too many (each member copies from one, since the type copies);
// other classes are taken at their word.
template <class T, size_t fields>
constexpr bool CanBeWhole() {
  if constexpr (std::is_aggregate_v<T>) {
    return std::is_copy_constructible_v<T> &&
           !TakesMembers<T>(std::make_index_sequence<fields + 1>{});
  } else {
    return true;
  }
}

// `countWithEnd` counts the closing empty entry that lets a record have no fields.
// `whole`: the fields are every data member of T (KVL_DESCRIBE_WHOLE).
template <class T, class Base, bool whole = false>
constexpr ValueInfo RecordInfo(const char* name, const FieldInfo* fields, size_t countWithEnd) {
  static_assert(std::is_same_v<typename T::KvlSelf, T>, "KVL_RECORD is missing in the type");
  if constexpr (whole) {
    static_assert(CanBeWhole<T, std::size(T::kvlFields) - 1>(),
                  "KVL_DESCRIBE_WHOLE leaves out a member of the type");
  }
  ValueInfo info;
  info.kind = ValueKind::Record;
  info.name = name;
  info.fields = fields;
  info.fieldCount = static_cast<uint32_t>(countWithEnd - 1);
  info.assign = &Ops<T>::Assign;
  info.segments = kSegments<T>.data();
  if constexpr (std::is_void_v<Base> && IsCompactRecord<T>()) {
    info.compact = whole ? &Compact<T>::wholeCodec : &Compact<T>::codec;
  }
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base named in KVL_DESCRIBE is no base");
    info.base = InfoOf<Base>();
    info.toBase = &ToBase<T, Base>;
  }
  if constexpr (requires { T::kvlPacketAttribute; }) {
    info.packet = &T::kvlPacketAttribute;
    info.object = &ObjectOf<T>::ops;
  }
  return info;
}

}  // namespace KVL::detail

// At file scope of the group's .cpp: KVL_DESCRIBE(T, Base or void, KVL_FIELD(a), ...);
// Offsets of records with a base are taken with offsetof, which GCC and Clang support for every
// type without virtual bases; the warning about it is off for these lines only.
#define KVL_DESCRIBE(T, Base, ...) KVL_DESCRIBE_AS(T, Base, false, __VA_ARGS__)
// The same for fields that are every data member of T.
#define KVL_DESCRIBE_WHOLE(T, Base, ...) KVL_DESCRIBE_AS(T, Base, true, __VA_ARGS__)
#define KVL_DESCRIBE_AS(T, Base, whole, ...)                                              \
  _Pragma("GCC diagnostic push")                                                          \
      _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") constexpr ::KVL::FieldInfo \
          T::kvlFields[] = {__VA_ARGS__ __VA_OPT__(, )::KVL::FieldInfo{}};                \
  _Pragma("GCC diagnostic pop") constinit const ::KVL::ValueInfo T::kvlValueInfo =        \
      ::KVL::detail::RecordInfo<T, Base, whole>(#T, T::kvlFields, std::size(T::kvlFields))

#define KVL_FIELD(name) KVL_FIELD_AS(name, #name)
#define KVL_FIELD_AS(member, name) \
  ::KVL::detail::MakeField<decltype(KvlSelf::member)>(name, offsetof(KvlSelf, member))

// In the enumeration's namespace: KVL_DESCRIBE_ENUM(E, "Full.Name", version, KVL_ENUM_MEMBER(A),
// ...)
#define KVL_DESCRIBE_ENUM(E, fullName, version, ...)                     \
  const ::KVL::EnumInfo& KvlEnumInfo(E) {                                \
    using KvlEnum = E;                                                   \
    static constexpr ::KVL::EnumMember kMembers[] = {__VA_ARGS__};       \
    static constexpr ::KVL::EnumInfo kInfo{fullName, kMembers, version}; \
    return kInfo;                                                        \
  }                                                                      \
  static_assert(true)

#define KVL_ENUM_MEMBER(m)               \
  ::KVL::EnumMember {                    \
    static_cast<int64_t>(KvlEnum::m), #m \
  }
