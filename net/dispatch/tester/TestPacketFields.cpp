// The packet tester's requests: listing a request's fields from its description, filling a request
// from the typed texts, and sending it on its connection.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/Version.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/tester/TestPacket.h"

namespace {

// The value a field holds: a nullable's value type, else the field's own.
const KVL::ValueInfo& HeldType(const KVL::FieldInfo& field) {
  return field.kind == KVL::ValueKind::Nullable ? *field.type->element : *field.type;
}

bool IsContainer(KVL::ValueKind kind) {
  return kind == KVL::ValueKind::Record || kind == KVL::ValueKind::List ||
         kind == KVL::ValueKind::Dictionary;
}

template <class T>
bool ParseInteger(std::string_view text, void* out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  std::memcpy(out, &value, sizeof value);
  return true;
}

template <class T>
bool ParseFloating(std::string_view text, void* out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return false;
  std::memcpy(out, &value, sizeof value);
  return true;
}

// "yyyy-MM-dd", optionally with " HH:mm:ss" or "THH:mm:ss" and a final "Z" (UTC).
bool ParseDateTime(std::string_view text, KVL::DateTime& out) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const std::string copy(text);
  char separator = 0;
  char zone[2] = {};
  // NOLINTNEXTLINE(cert-err34-c): the count read is checked, and every field against its range
  const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%1s", &year, &month, &day,
                               &separator, &hour, &minute, &second, zone);
  const bool dateOnly = read == 3 && copy.size() == 10;
  const bool full =
      (read == 7 || (read == 8 && zone[0] == 'Z')) && (separator == 'T' || separator == ' ');
  if ((!dateOnly && !full) || !KVL::DateTime::IsValidDate(year, month, day) || hour > 23 ||
      minute > 59 || second > 59) {
    return false;
  }
  out = KVL::DateTime(year, month, day, hour, minute, second, 0,
                      read == 8 ? KVL::DateTimeKind::Utc : KVL::DateTimeKind::Unspecified);
  return true;
}

// A plain value from its text; false when the text is no value of the type.
bool SetPlain(const KVL::ValueInfo& type, void* value, std::string_view text) {
  if (type.enumInfo != nullptr) {
    if (const KVL::EnumInfo* info = type.enumInfo()) {
      for (const KVL::EnumMember& member : info->members) {
        if (KVL::Ascii::EqualsIgnoreCase(member.name, text)) {
          // Enumerations are their underlying integer, little-endian.
          const int64_t v = member.value;
          switch (type.kind) {
            case KVL::ValueKind::Byte:
            case KVL::ValueKind::SByte:
              std::memcpy(value, &v, 1);
              return true;
            case KVL::ValueKind::Int16:
            case KVL::ValueKind::UInt16:
              std::memcpy(value, &v, 2);
              return true;
            case KVL::ValueKind::Int32:
            case KVL::ValueKind::UInt32:
              std::memcpy(value, &v, 4);
              return true;
            default:
              std::memcpy(value, &v, 8);
              return true;
          }
        }
      }
    }
  }
  switch (type.kind) {
    case KVL::ValueKind::Boolean: {
      bool flag = false;
      if (KVL::Ascii::EqualsIgnoreCase(text, "true")) {
        flag = true;
      } else if (!KVL::Ascii::EqualsIgnoreCase(text, "false")) {
        return false;
      }
      *static_cast<bool*>(value) = flag;
      return true;
    }
    case KVL::ValueKind::Byte:
      return ParseInteger<uint8_t>(text, value);
    case KVL::ValueKind::SByte:
      return ParseInteger<int8_t>(text, value);
    case KVL::ValueKind::Int16:
      return ParseInteger<int16_t>(text, value);
    case KVL::ValueKind::UInt16:
      return ParseInteger<uint16_t>(text, value);
    case KVL::ValueKind::Int32:
      return ParseInteger<int32_t>(text, value);
    case KVL::ValueKind::UInt32:
      return ParseInteger<uint32_t>(text, value);
    case KVL::ValueKind::Int64:
      return ParseInteger<int64_t>(text, value);
    case KVL::ValueKind::UInt64:
      return ParseInteger<uint64_t>(text, value);
    case KVL::ValueKind::Single:
      return ParseFloating<float>(text, value);
    case KVL::ValueKind::Double:
      return ParseFloating<double>(text, value);
    case KVL::ValueKind::Char: {
      const std::u16string units = KVL::Utf16::FromUtf8(text);
      if (units.size() != 1) return false;
      *static_cast<char16_t*>(value) = units[0];
      return true;
    }
    case KVL::ValueKind::String:
      *static_cast<std::string*>(value) = std::string(text);
      return true;
    case KVL::ValueKind::DateTime:
      return ParseDateTime(text, *static_cast<KVL::DateTime*>(value));
    case KVL::ValueKind::Version:
      if (const auto version = KVL::Version::TryParse(text)) {
        *static_cast<KVL::Version*>(value) = *version;
        return true;
      }
      return false;
    default:
      return false;  // decimals, addresses and byte streams are not typed in
  }
}

// The field of that name on the record or one of its bases, and the address of the part of the
// record that declares it.
std::pair<const KVL::FieldInfo*, void*> FindField(const KVL::ValueInfo& type, void* record,
                                                  std::string_view name) {
  const KVL::ValueInfo* at = &type;
  void* part = record;
  while (at != nullptr) {
    for (const KVL::FieldInfo& field : at->Fields()) {
      if (field.IsMember() && name == field.name) return {&field, part};
    }
    if (at->base == nullptr) break;
    part = at->toBase(part);
    at = at->base;
  }
  return {nullptr, nullptr};
}

void ListInto(const KVL::ValueInfo& type, int& visits, std::vector<TestPacket::PacketField>& out) {
  if (type.base != nullptr) ListInto(*type.base, visits, out);
  for (const KVL::FieldInfo& field : type.Fields()) {
    if (!field.IsMember()) continue;
    if (++visits > TestPacket::kMaxVisits) throw std::runtime_error(TestPacket::kInfinityLoop);
    TestPacket::PacketField listed;
    listed.m_FieldName = field.name;
    listed.m_FieldType = &HeldType(field);
    if (IsContainer(listed.m_FieldType->kind)) {
      listed.m_SubFieldList.emplace();
      if (listed.m_FieldType->kind == KVL::ValueKind::Record)
        ListInto(*listed.m_FieldType, visits, *listed.m_SubFieldList);
    }
    out.push_back(std::move(listed));
  }
}

}  // namespace

// ---- Fields.

bool TestPacket::PacketField::IsEnum() const {
  return m_FieldType != nullptr && m_FieldType->enumInfo != nullptr &&
         m_FieldType->enumInfo() != nullptr;
}

std::string TestPacket::PacketField::TypeName() const {
  if (m_FieldType == nullptr) return {};
  std::string name;
  if (IsEnum()) {
    name = m_FieldType->enumInfo()->name;
  } else if (m_FieldType->kind == KVL::ValueKind::Record) {
    name = m_FieldType->FullName();
  } else {
    static constexpr const char* kNames[] = {
        "Boolean", "Byte",       "SByte",    "Char",    "Int16",     "UInt16",
        "Int32",   "UInt32",     "Int64",    "UInt64",  "Single",    "Double",
        "Decimal", "String",     "DateTime", "Version", "IPAddress", "ByteStream",
        "List",    "Dictionary", "Record",   "Nullable"};
    name = kNames[static_cast<size_t>(m_FieldType->kind)];
  }
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::vector<TestPacket::PacketField> TestPacket::ListFields(const KVL::ValueInfo& type,
                                                            int& visits) {
  std::vector<PacketField> fields;
  try {
    ListInto(type, visits, fields);
  } catch (const std::runtime_error& e) {
    engine::Log::Warning(e.what());
  }
  return fields;
}

std::string TestPacket::FillFields(void* record, const KVL::ValueInfo& type,
                                   const std::vector<PacketField>& fields, int& visits) {
  for (const PacketField& field : fields) {
    if (++visits > kMaxVisits) return kInfinityLoop;
    if (!field.IsClassType() && field.m_StringFieldValue.empty())
      return "Invalid Field Value : " + field.m_FieldName;
    const auto [info, part] = FindField(type, record, field.m_FieldName);
    if (info == nullptr) return "Invalid Field : " + field.m_FieldName;
    void* value = static_cast<char*>(part) + info->offset;
    if (info->kind == KVL::ValueKind::Nullable) value = info->type->nullable->emplace(value);
    const KVL::ValueInfo& held = HeldType(*info);
    if (!IsContainer(held.kind)) {
      if (!SetPlain(held, value, field.m_StringFieldValue))
        return "Invalid Field Value : " + field.m_FieldName;
      continue;
    }
    if (!field.m_SubFieldList) return "Invalid SubField List " + field.m_FieldName;
    // The request's record is a new instance; a list stays empty.
    if (held.kind == KVL::ValueKind::Record) {
      std::string error = FillFields(value, held, *field.m_SubFieldList, visits);
      if (!error.empty()) return error;
    }
  }
  return {};
}

bool TestPacket::SetFieldText(std::vector<PacketField>& fields, std::string_view path,
                              std::string value) {
  const size_t dot = path.find('.');
  const std::string_view head = path.substr(0, dot);
  for (PacketField& field : fields) {
    if (field.m_FieldName != head) continue;
    if (dot == std::string_view::npos) {
      if (field.IsClassType()) return false;
      field.m_StringFieldValue = std::move(value);
      return true;
    }
    return field.m_SubFieldList &&
           SetFieldText(*field.m_SubFieldList, path.substr(dot + 1), std::move(value));
  }
  return false;
}

// ---- Senders.

TestPacket::PacketSenderBase::PacketSenderBase(const MessageInfo& info, MakePacketHandler maker)
    : m_MakePacketHandler(std::move(maker)),
      m_PacketType(&info),
      m_Direction(MessageDirection::C2G) {
  for (MessageDirection direction : {MessageDirection::C2L, MessageDirection::C2G}) {
    if (MessageCatalogue::Find(direction, info.id) == &info) m_Direction = direction;
  }
  if (!m_MakePacketHandler) {
    m_VisitCount = 0;
    m_FieldList = ListFields(*info.entry->type, m_VisitCount);
  }
}

CatalogueObject TestPacket::PacketSenderBase::MakePacket(std::string& error) {
  error.clear();
  if (m_MakePacketHandler) {
    CatalogueObject made = m_MakePacketHandler();
    if (!made) error = "Packet is NULL";
    return made;
  }
  CatalogueObject packet = m_PacketType->entry->make();
  m_VisitCount = 0;
  error = FillFields(packet.get(), *m_PacketType->entry->type, m_FieldList, m_VisitCount);
  if (!error.empty()) return CatalogueObject(nullptr, [](void*) {});
  return packet;
}

std::string TestPacket::Send(const MessageInfo& info, const void* packet) {
  Network& network = Network::Instance();
  const bool login = MessageCatalogue::Find(MessageDirection::C2L, info.id) == &info;
  KVL::Connector* connection = login ? static_cast<KVL::Connector*>(network.GetLoginServer())
                                     : static_cast<KVL::Connector*>(network.GetGameServer());
  if (connection == nullptr) return "the network is not loaded";
  if (!connection->Connected() || !connection->Verified()) {
    return login ? "the login connection is not verified" : "the game connection is not verified";
  }
  const KVL::ValueInfo& type = *info.entry->type;
  try {
    std::vector<uint8_t> frame;
    KVL::PacketWriteFormatter::SerializeFrame(type, packet, connection->GetPacketFormatterConfig(),
                                              frame);
    connection->LogSentPacket(type, packet, info.logType,
                              "[{0}] Send to {1} : {2}, sendIndex : {3}");
    if (!connection->SendStream(std::move(frame))) return "the connection is down";
  } catch (const std::exception& e) {
    return e.what();
  }
  network.UpdateNetwork();
  return {};
}
