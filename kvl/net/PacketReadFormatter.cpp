#include "kvl/net/PacketReadFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "kvl/data/DateTime.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/Version.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/Decimal.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/IPAddress.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/ShortCopy.h"
#include "kvl/net/Utf8.h"

namespace KVL {

namespace {

using Reason = PacketFormatException::Reason;

// Room reserved ahead for a list is capped, so that a hostile count cannot make one large
// allocation before its elements prove to be there; honest lists rarely pass it.
constexpr size_t kReserveLimitBytes = 1 << 20;

// An element takes at least one byte on the wire unless its record has no members; those cost the
// reader memory but the sender nothing, so nested lists of them could make millions of elements
// from one frame. A message gets one element per byte it holds, plus one full list of empty
// records.
constexpr size_t kFreeElements = 32'767;

struct Context {
  BinaryReader& in;
  const PacketFormatterConfig& config;
  int64_t nowTicks = -1;  // the reader's local clock, read once per message
  size_t elementBudget = in.Remaining() + kFreeElements;

  void TakeElements(size_t count) {
    if (count > elementBudget) {
      throw PacketFormatException(Reason::TooManyElements,
                                  "More list entries than the message can hold.");
    }
    elementBudget -= count;
  }

  int64_t Now() {
    if (nowTicks < 0) nowTicks = DateTime::Now().Ticks();
    return nowTicks;
  }
};

void ReadValue(Context& c, ValueKind kind, const ValueInfo& type, void* value);

// Stores the bytes of a fixed-width value into a field of any type of that width.
template <class T>
void Store(void* field, T bits) {
  std::memcpy(field, &bits, sizeof(T));
}

void ReadText(Context& c, std::string& out) {
  const int32_t length = c.in.Read7BitEncodedInt();
  std::span<const uint8_t> bytes = c.in.ReadBytes(static_cast<size_t>(length));
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (Utf8::IsValid(text)) {
    out.assign(text);
  } else {
    Utf8::AssignRepaired(out, text);
  }
}

char16_t ReadChar(Context& c) {
  const uint8_t lead = c.in.Peek(0);
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  if (length > c.in.Remaining()) BinaryReader::ThrowEndOfData();
  // Decode from a view of the bytes the lead byte asks for; a malformed byte is one U+FFFD.
  uint8_t bytes[4];
  for (size_t i = 0; i < length; ++i) bytes[i] = c.in.Peek(i);
  std::string_view view(reinterpret_cast<const char*>(bytes), length);
  size_t consumed = 0;
  const char32_t cp = Utf16::NextCodePoint(view, consumed);
  if (cp > 0xFFFF) {
    throw PacketFormatException(Reason::BadCharacter,
                                "A character of two UTF-16 units cannot be read as one.");
  }
  c.in.ReadBytes(consumed);
  return static_cast<char16_t>(cp);
}

DateTime ReadDateTime(Context& c) {
  if (c.config.UseConvertDatetime) {
    const double d = c.in.Read<double>();
    if (d == 0.0) return DateTime::MinValue();
    constexpr double kMaxMilliseconds =
        static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    const double ms = std::round(d);             // halves away from zero
    if (!(std::fabs(ms) <= kMaxMilliseconds)) {  // NaN fails here too
      throw PacketFormatException(Reason::DateTimeOutOfRange, "Relative date-time out of range.");
    }
    const int64_t ticks = c.Now() - static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond;
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
      throw PacketFormatException(Reason::DateTimeOutOfRange, "Relative date-time out of range.");
    }
    return DateTime(ticks, DateTimeKind::Local);
  }
  std::optional<DateTime> value = DateTime::TryFromBinary(c.in.Read<int64_t>());
  if (!value) {
    throw PacketFormatException(Reason::DateTimeOutOfRange, "Date-time ticks out of range.");
  }
  return *value;
}

Version ReadVersion(Context& c) {
  std::string text;
  ReadText(c, text);
  std::optional<Version> version = Version::TryParse(text);
  if (!version) throw PacketFormatException(Reason::BadVersion, "Version text does not parse.");
  return Version(version->Major(), version->Minor(), std::max(version->Build(), 0),
                 std::max(version->Revision(), 0));
}

// Fixed-width kinds, inline in the member loop; false for every other kind.
[[gnu::always_inline]] inline bool ReadFixed(Context& c, ValueKind kind, void* value) {
  switch (kind) {
    case ValueKind::Boolean:
      *static_cast<bool*>(value) = c.in.Read<uint8_t>() != 0;
      return true;
    case ValueKind::Byte:
    case ValueKind::SByte:
      Store(value, c.in.Read<uint8_t>());
      return true;
    case ValueKind::Int16:
    case ValueKind::UInt16:
      Store(value, c.in.Read<uint16_t>());
      return true;
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Single:
      Store(value, c.in.Read<uint32_t>());
      return true;
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Double:
      Store(value, c.in.Read<uint64_t>());
      return true;
    default:
      return false;
  }
}

void ReadRecord(Context& c, const ValueInfo& type, void* record) {
  if (type.compact != nullptr) {
    const size_t read = type.compact->read(c.in.Current(), c.in.Remaining(), record);
    if (read != CompactCodec::kUseWalk) {
      c.in.Skip(read);
      return;
    }
  }
  if (type.base != nullptr) ReadRecord(c, *type.base, type.toBase(record));
  char* bytes = static_cast<char*>(record);
  const int16_t pv = c.config.protocol_version;
  const FieldInfo* fields = type.fields;
  for (uint32_t i = 0; i < type.fieldCount;) {
    const FieldInfo& field = fields[i];
    if (type.segments != nullptr && type.segments[i].fields != 0) {
      const FieldSegment& segment = type.segments[i];
      segment.read(c.in.ReadBytes(segment.bytes).data(), record);
      i += segment.fields;
      continue;
    }
    ++i;
    if (!field.IsOnWire(pv)) continue;
    void* value = bytes + field.offset;
    if (ReadFixed(c, field.kind, value)) continue;
    if (field.kind == ValueKind::String) {  // the commonest other kind, without a second dispatch
      ReadText(c, *static_cast<std::string*>(value));
      continue;
    }
    ReadValue(c, field.kind, *field.type, value);
  }
}

void ReadList(Context& c, const ValueInfo& type, void* list) {
  const int16_t count = c.in.Read<int16_t>();
  if (count <= 0) return;
  const ListOps& ops = *type.list;
  const auto n = static_cast<size_t>(count);
  if (ops.bulk) {
    std::span<const uint8_t> bytes = c.in.ReadBytes(n * ops.stride);
    std::memcpy(ops.resize(list, n), bytes.data(), bytes.size());
    return;
  }
  c.TakeElements(n);
  ops.reserve(list, std::min({n, c.in.Remaining(), kReserveLimitBytes / ops.stride}));
  const ValueInfo& element = *type.element;
  for (size_t i = 0; i < n; ++i) {
    void* item = ops.append(list);
    if (!ReadFixed(c, element.kind, item)) ReadValue(c, element.kind, element, item);
  }
}

void ReadEntryValue(void* context, const ValueInfo& type, void* value) {
  ReadValue(*static_cast<Context*>(context), type.kind, type, value);
}

void ReadValue(Context& c, ValueKind kind, const ValueInfo& type, void* value) {
  if (ReadFixed(c, kind, value)) return;
  switch (kind) {
    case ValueKind::Decimal: {
      auto& d = *static_cast<Decimal*>(value);
      std::span<const uint8_t> bytes = c.in.ReadBytes(16);
      std::memcpy(&d.lo, bytes.data(), 4);
      std::memcpy(&d.mid, bytes.data() + 4, 4);
      std::memcpy(&d.hi, bytes.data() + 8, 4);
      std::memcpy(&d.flags, bytes.data() + 12, 4);
      return;
    }
    case ValueKind::Char:
      *static_cast<char16_t*>(value) = ReadChar(c);
      return;
    case ValueKind::String:
      ReadText(c, *static_cast<std::string*>(value));
      return;
    case ValueKind::DateTime:
      *static_cast<DateTime*>(value) = ReadDateTime(c);
      return;
    case ValueKind::Version:
      *static_cast<Version*>(value) = ReadVersion(c);
      return;
    case ValueKind::Ip: {
      std::span<const uint8_t> bytes = c.in.ReadBytes(4);
      *static_cast<IPAddress*>(value) = IPAddress(bytes[0], bytes[1], bytes[2], bytes[3]);
      return;
    }
    case ValueKind::Stream: {
      const int32_t count = c.in.Read<int32_t>();
      if (count < 0 || static_cast<size_t>(count) > c.in.Remaining()) {
        throw PacketFormatException(Reason::BadStreamLength, "Bad byte stream length.");
      }
      std::span<const uint8_t> bytes = c.in.ReadBytes(static_cast<size_t>(count));
      // The room first, so that where it lies decides the way of the copy.
      std::vector<uint8_t>& out = static_cast<ByteStream*>(value)->bytes;
      out.clear();
      out.reserve(bytes.size());
      if (CopyApartWanted(out.data(), bytes.data(), bytes.size())) {
        out.resize(bytes.size());
        CopyApart(out.data(), bytes.data(), bytes.size());
      } else {
        out.assign(bytes.begin(), bytes.end());
      }
      return;
    }
    case ValueKind::List:
      ReadList(c, type, value);
      return;
    case ValueKind::Dictionary: {
      const int16_t count = c.in.Read<int16_t>();
      if (count > 0) c.TakeElements(static_cast<size_t>(count));
      for (int16_t i = 0; i < count; ++i) {
        if (!type.dictionary->readEntry(value, &c, &ReadEntryValue)) {
          throw PacketFormatException(Reason::DuplicateKey,
                                      "An item with the same key has already been added.");
        }
      }
      return;
    }
    case ValueKind::Record:
      ReadRecord(c, type, value);
      return;
    case ValueKind::Nullable:
      if (c.in.Read<uint8_t>() != 0) {
        type.nullable->reset(value);
        return;
      }
      ReadValue(c, type.element->kind, *type.element, type.nullable->emplace(value));
      return;
    default:  // the fixed-width kinds, done by ReadFixed
      return;
  }
}

}  // namespace

namespace {
// ReadCompactText past its common case: a text of more than 16 bytes, one that is not ASCII, or
// one longer than the text it replaces.
[[gnu::noinline]] size_t ReadCheckedText(const char* text, size_t n, size_t next,
                                         std::string& out) {
  if (!Utf8::IsValidSmall({text, n})) return CompactCodec::kUseWalk;
  out.assign(text, n);
  return next;
}
}  // namespace

size_t detail::ReadCompactText(const uint8_t* in, size_t size, size_t at, std::string& out) {
  if (at >= size) return CompactCodec::kUseWalk;
  const size_t n = in[at];
  if (n >= 0x80 || size - at - 1 < n) return CompactCodec::kUseWalk;
  const char* text = reinterpret_cast<const char*>(in + at + 1);
  if (n > 16 || n > out.size() || !Utf8::IsAsciiShort(text, n)) {
    return ReadCheckedText(text, n, at + 1 + n, out);
  }
  // Over the text the member held, which is at least as long: no allocation. Cut first, where
  // the compiler still knows that it only cuts.
  out.resize(n);
  CopyShort(reinterpret_cast<uint8_t*>(out.data()), text, n);
  return at + 1 + n;
}

void PacketReadFormatter::ReadWalk(const ValueInfo& type, void* record, BinaryReader& reader,
                                   const PacketFormatterConfig& config) {
  Context context{reader, config};
  ReadRecord(context, type, record);
}

}  // namespace KVL
