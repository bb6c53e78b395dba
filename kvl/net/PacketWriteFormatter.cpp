#include "kvl/net/PacketWriteFormatter.h"

#include <cstring>
#include <string>

#include "kvl/data/DateTime.h"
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

struct Context {
  BinaryWriter& out;
  const PacketFormatterConfig& config;
  std::vector<PacketWriteFormatter::Piece>* pieces = nullptr;
  size_t pieceBytes = 0;  // the bytes of the pieces listed
  int64_t nowTicks = -1;  // the sender's local clock, read once per frame

  int64_t Now() {
    if (nowTicks < 0) nowTicks = DateTime::Now().Ticks();
    return nowTicks;
  }
};

// The bytes of a fixed-width value of any type of that width (an enumeration, a float).
template <class T>
T Load(const void* value) {
  T bits;
  std::memcpy(&bits, value, sizeof(T));
  return bits;
}

void WriteText(Context& c, std::string_view text, const char* name) {
  if (!Utf8::IsValid(text)) {
    throw PacketFormatException(Reason::BadText, std::string("Invalid UTF-8 text : ") + name);
  }
  const size_t n = text.size();
  if (n <= 16) {  // the length in one byte, then the bytes
    uint8_t* at = c.out.Claim(1 + n);
    at[0] = static_cast<uint8_t>(n);
    CopyShort(at + 1, text.data(), n);
    return;
  }
  c.out.Write7BitEncoded(static_cast<uint32_t>(n));
  c.out.WriteBytes(text.data(), n);
}

void WriteChar(Context& c, char16_t unit, const char* name) {
  if (unit >= 0xD800 && unit <= 0xDFFF) {
    throw PacketFormatException(Reason::BadText, std::string("Invalid character : ") + name);
  }
  uint8_t bytes[3];
  size_t n;
  if (unit < 0x80) {
    bytes[0] = static_cast<uint8_t>(unit);
    n = 1;
  } else if (unit < 0x800) {
    bytes[0] = static_cast<uint8_t>(0xC0 | (unit >> 6));
    bytes[1] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    n = 2;
  } else {
    bytes[0] = static_cast<uint8_t>(0xE0 | (unit >> 12));
    bytes[1] = static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F));
    bytes[2] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    n = 3;
  }
  c.out.WriteBytes(bytes, n);
}

void WriteDateTime(Context& c, const DateTime& value) {
  if (c.config.UseConvertDatetime) {
    // Milliseconds before the sender's clock; the minimum date-time is 0.
    double ms = value.Ticks() == 0 ? 0.0 : static_cast<double>(c.Now() - value.Ticks()) * 0.0001;
    c.out.Write(ms);
    return;
  }
  const DateTime written =
      c.config.IgnoreTimeZone ? DateTime::SpecifyKind(value, DateTimeKind::Unspecified) : value;
  c.out.Write(written.ToBinary());
}

[[noreturn]] void ThrowCountTooLarge(size_t count, const char* name) {
  throw PacketFormatException(Reason::CountTooLarge,
                              "Too many entries (" + std::to_string(count) + ") : " + name);
}

inline void WriteCount(Context& c, size_t count, const char* name) {
  if (count > PacketWriteFormatter::MaxCount) ThrowCountTooLarge(count, name);
  c.out.Write(static_cast<int16_t>(count));
}

void WriteRecord(Context& c, const ValueInfo& type, const void* record);
void WriteList(Context& c, const ValueInfo& type, const void* list, const char* name);
void WriteDictionary(Context& c, const ValueInfo& type, const void* map, const char* name);
void WriteNullable(Context& c, const ValueInfo& type, const void* value, const char* name);
void WriteStream(Context& c, const ByteStream& stream, const char* name);

// One value of any kind: a single dispatch, with fixed-width kinds written in place and the rest
// handed to their routines.
[[gnu::always_inline]] inline void WriteValue(Context& c, ValueKind kind, const ValueInfo& type,
                                              const void* value, const char* name) {
  switch (kind) {
    case ValueKind::Boolean:
      c.out.Write<uint8_t>(*static_cast<const bool*>(value) ? 1 : 0);
      return;
    case ValueKind::Byte:
    case ValueKind::SByte:
      c.out.Write(Load<uint8_t>(value));
      return;
    case ValueKind::Int16:
    case ValueKind::UInt16:
      c.out.Write(Load<uint16_t>(value));
      return;
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Single:
      c.out.Write(Load<uint32_t>(value));
      return;
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Double:
      c.out.Write(Load<uint64_t>(value));
      return;
    case ValueKind::Decimal: {
      // lo, mid, hi, flags: the struct's own layout.
      static_assert(sizeof(Decimal) == 16);
      c.out.WriteBytes(value, 16);
      return;
    }
    case ValueKind::Char:
      WriteChar(c, *static_cast<const char16_t*>(value), name);
      return;
    case ValueKind::String:
      WriteText(c, *static_cast<const std::string*>(value), name);
      return;
    case ValueKind::DateTime:
      WriteDateTime(c, *static_cast<const DateTime*>(value));
      return;
    case ValueKind::Version:
      WriteText(c, static_cast<const Version*>(value)->ToString(), name);
      return;
    case ValueKind::Ip:
      c.out.Write(static_cast<const IPAddress*>(value)->GetAddressBytes());
      return;
    case ValueKind::Stream:
      WriteStream(c, *static_cast<const ByteStream*>(value), name);
      return;
    case ValueKind::List:
      WriteList(c, type, value, name);
      return;
    case ValueKind::Dictionary:
      WriteDictionary(c, type, value, name);
      return;
    case ValueKind::Record:
      WriteRecord(c, type, value);
      return;
    case ValueKind::Nullable:
      WriteNullable(c, type, value, name);
      return;
  }
}

void WriteRecord(Context& c, const ValueInfo& type, const void* record) {
  if (type.compact != nullptr) {
    const size_t written = type.compact->write(record, c.out.Cursor(), c.out.Room());
    if (written != CompactCodec::kUseWalk) {
      c.out.Advance(written);
      return;
    }
  }
  if (type.base != nullptr) WriteRecord(c, *type.base, type.ToBase(record));
  const char* bytes = static_cast<const char*>(record);
  const int16_t pv = c.config.protocol_version;
  const FieldInfo* fields = type.fields;
  for (uint32_t i = 0; i < type.fieldCount;) {
    const FieldInfo& field = fields[i];
    if (type.segments != nullptr && type.segments[i].fields != 0) {
      const FieldSegment& segment = type.segments[i];
      segment.write(record, c.out.Claim(segment.bytes));
      i += segment.fields;
      continue;
    }
    ++i;
    if (!field.IsOnWire(pv)) continue;
    WriteValue(c, field.kind, *field.type, bytes + field.offset, field.name);
  }
}

void WriteList(Context& c, const ValueInfo& type, const void* value, const char* name) {
  const ListOps& ops = *type.list;
  const ListOps::View list = ops.view(value);
  WriteCount(c, list.size, name);
  const auto* data = static_cast<const char*>(list.data);
  if (ops.bulk) {
    c.out.WriteBytes(data, list.size * ops.stride);
    return;
  }
  const ValueInfo& element = *type.element;
  for (size_t i = 0; i < list.size; ++i) {
    WriteValue(c, element.kind, element, data + i * ops.stride, name);
  }
}

struct EntryContext {
  Context* context;
  const ValueInfo* type;
  const char* name;
};

void WriteEntry(void* context, const void* key, const void* value) {
  auto* e = static_cast<EntryContext*>(context);
  WriteValue(*e->context, e->type->key->kind, *e->type->key, key, e->name);
  WriteValue(*e->context, e->type->element->kind, *e->type->element, value, e->name);
}

void WriteDictionary(Context& c, const ValueInfo& type, const void* map, const char* name) {
  WriteCount(c, type.dictionary->size(map), name);
  EntryContext entry{&c, &type, name};
  type.dictionary->forEach(map, &entry, &WriteEntry);
}

void WriteNullable(Context& c, const ValueInfo& type, const void* value, const char* name) {
  if (const void* present = type.nullable->get(value)) {
    c.out.Write<uint8_t>(0);
    WriteValue(c, type.element->kind, *type.element, present, name);
  } else {
    c.out.Write<uint8_t>(1);
  }
}

void WriteStream(Context& c, const ByteStream& stream, const char* name) {
  if (stream.bytes.size() > INT32_MAX) {
    throw PacketFormatException(Reason::CountTooLarge, std::string("Stream too long : ") + name);
  }
  c.out.Write(static_cast<int32_t>(stream.bytes.size()));
  if (c.pieces != nullptr && stream.bytes.size() >= PacketWriteFormatter::PieceBytes) {
    c.pieces->push_back({c.out.Position(), stream.bytes});
    c.pieceBytes += stream.bytes.size();
    return;
  }
  c.out.WriteBytes(stream.bytes.data(), stream.bytes.size());
}

}  // namespace

namespace {
// PutCompactText past its common case: a text of more than 16 bytes, or one that is not ASCII.
[[gnu::noinline]] uint8_t* PutCheckedText(uint8_t* out, const uint8_t* end,
                                          const std::string& text) {
  const size_t n = text.size();
  if (n >= 0x80 || static_cast<size_t>(end - out) <= n || !Utf8::IsValidOutOfLine(text)) {
    return nullptr;
  }
  out[0] = static_cast<uint8_t>(n);
  // NOLINTBEGIN(bugprone-not-null-terminated-result): length-prefixed
  std::memcpy(out + 1, text.data(), n);
  // NOLINTEND(bugprone-not-null-terminated-result)
  return out + 1 + n;
}
}  // namespace

// Short ASCII texts take no call here, so that this needs no registers saved.
uint8_t* detail::PutCompactText(uint8_t* out, const uint8_t* end, const std::string& text) {
  const size_t n = text.size();
  const char* p = text.data();
  if (n > 16 || static_cast<size_t>(end - out) <= n || !Utf8::IsAsciiShort(p, n)) {
    return PutCheckedText(out, end, text);
  }
  out[0] = static_cast<uint8_t>(n);
  CopyShort(out + 1, p, n);
  return out + 1 + n;
}

void PacketWriteFormatter::WriteBody(const ValueInfo& type, const void* record,
                                     const PacketFormatterConfig& config, BinaryWriter& writer) {
  Context context{writer, config};
  WriteRecord(context, type, record);
}

void PacketWriteFormatter::SerializeFrame(const ValueInfo& type, const void* packet,
                                          const PacketFormatterConfig& config,
                                          std::vector<uint8_t>& frame, std::vector<Piece>* pieces) {
  try {
    // Written over the vector from its start, then cut: a reused vector keeps its room.
    frame.resize(SerializeFrameAt(type, packet, config, frame, 0, pieces));
  } catch (...) {
    frame.clear();
    throw;
  }
}

size_t PacketWriteFormatter::SerializeFrameAt(const ValueInfo& type, const void* packet,
                                              const PacketFormatterConfig& config,
                                              std::vector<uint8_t>& buffer, size_t at,
                                              std::vector<Piece>* pieces) {
  if (type.packet == nullptr) throw PacketFormatException(Reason::General, "packet type is wrong");
  if (pieces != nullptr) pieces->clear();
  // A compact message straight into the room the buffer has; the walk below grows it.
  if (at <= buffer.size()) {
    const size_t written = WriteCompactFrame(type, packet, buffer.data() + at, buffer.size() - at);
    if (written != CompactCodec::kUseWalk) return written;
  }
  try {
    // The length (filled in below) and the id in one store: two would make the compiler read
    // the writer's fields back from memory between them, just after it wrote them.
    const auto id = static_cast<uint16_t>(type.packet->GetPacketIdRaw());
    BinaryWriter writer(buffer, at, BinaryWriter::InPlace{});
    writer.Write<uint32_t>(uint32_t{id} << 16);
    Context context{writer, config, pieces};
    WriteRecord(context, type, packet);
    const size_t written = writer.Position() - at;
    writer.WriteAt(at, static_cast<uint16_t>(written + context.pieceBytes));
    if (pieces != nullptr) {
      for (Piece& piece : *pieces) piece.at -= at;  // from the frame's start, as for a frame alone
    }
    return written;
  } catch (...) {
    if (pieces != nullptr) pieces->clear();
    throw;
  }
}

}  // namespace KVL
