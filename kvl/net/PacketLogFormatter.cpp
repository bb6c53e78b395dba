#include "kvl/net/PacketLogFormatter.h"

#include <cstring>
#include <exception>

#include "kvl/data/DateTime.h"
#include "kvl/data/Log.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/Version.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/Decimal.h"
#include "kvl/net/IPAddress.h"

namespace KVL {

namespace {

class Renderer {
 public:
  std::string Render(const ValueInfo& type, const void* packet) {
    out_ = "{";
    RecordValue(type.FullName(), type, packet, false);
    out_ += '}';
    // A line feed becomes "\n", and then every backslash "/": no backslash is left.
    std::string text;
    text.reserve(out_.size());
    for (char ch : out_) {
      if (ch == '\n') {
        text += "/n";
      } else {
        text += ch == '\\' ? '/' : ch;
      }
    }
    return text;
  }

 private:
  void Quoted(std::string_view text) {
    out_ += '"';
    out_ += text;
    out_ += '"';
  }
  void Key(std::string_view name) {
    Quoted(name);
    out_ += ':';
  }

  void RecordValue(const std::string& name, const ValueInfo& type, const void* record,
                   bool nullable) {
    Key(name);
    if (record == nullptr) {
      Quoted(nullable ? "null" : "null(error)");
      return;
    }
    out_ += '{';
    bool first = true;
    Members(type, record, first);
    out_ += '}';
  }

  void Members(const ValueInfo& type, const void* record, bool& first) {
    if (type.base != nullptr) Members(*type.base, type.ToBase(record), first);
    const char* bytes = static_cast<const char*>(record);
    for (const FieldInfo& field : type.Fields()) {
      if (!field.IsMember()) continue;
      if (!first) out_ += ',';
      first = false;
      if (field.redacted) {
        Key(field.name);
        Quoted("(redacted)");
        continue;
      }
      Value(field.name, *field.type, bytes + field.offset, field.keyName);
    }
  }

  void Value(const std::string& name, const ValueInfo& type, const void* value,
             const char* keyName) {
    switch (type.kind) {
      case ValueKind::Nullable:
        if (const void* present = type.nullable->get(value)) {
          Value(name, *type.element, present, keyName);
        } else if (type.element->kind == ValueKind::Record) {
          RecordValue(name, *type.element, nullptr, true);
        } else {
          Key(name);
          Quoted("null");
        }
        return;
      case ValueKind::Record:
        RecordValue(name, type, value, false);
        return;
      case ValueKind::List: {
        const ListOps& ops = *type.list;
        const ListOps::View list = ops.view(value);
        const size_t count = list.size;
        if (count == 0) {
          Key(name);
          Quoted("0");
          return;
        }
        Key(name + "(" + std::to_string(count) + ")");
        out_ += '[';
        const std::string element = keyName != nullptr ? keyName : name + ".Value";
        const auto* data = static_cast<const char*>(list.data);
        for (size_t i = 0; i < count; ++i) {
          if (i > 0) out_ += ',';
          out_ += '{';
          Value(element, *type.element, data + i * ops.stride, nullptr);
          out_ += '}';
        }
        out_ += ']';
        return;
      }
      case ValueKind::Dictionary: {
        const size_t count = type.dictionary->size(value);
        Key(name + "(" + std::to_string(count) + ")");
        out_ += '{';
        Entries entries{this, &type, name + ".Key", name + ".Value", true};
        type.dictionary->forEach(value, &entries, &Entry);
        out_ += '}';
        return;
      }
      case ValueKind::Stream:
        Key(name);
        Quoted("stream_" + std::to_string(static_cast<const ByteStream*>(value)->Length()));
        return;
      default:
        Key(name);
        Quoted(ScalarText(type, value));
        return;
    }
  }

  struct Entries {
    Renderer* renderer;
    const ValueInfo* type;
    std::string keyName;
    std::string valueName;
    bool first;
  };
  static void Entry(void* context, const void* key, const void* value) {
    auto* e = static_cast<Entries*>(context);
    if (!e->first) e->renderer->out_ += ',';
    e->first = false;
    e->renderer->Value(e->keyName, *e->type->key, key, nullptr);
    e->renderer->out_ += ',';
    e->renderer->Value(e->valueName, *e->type->element, value, nullptr);
  }

  template <class T>
  static std::string Integer(const ValueInfo& type, const void* value) {
    T number;
    std::memcpy(&number, value, sizeof(T));
    if (type.enumInfo != nullptr) {
      if (const EnumInfo* info = type.enumInfo()) {
        if (const char* member = info->NameOf(static_cast<int64_t>(number))) return member;
      }
    }
    return std::to_string(number);
  }

  static std::string ScalarText(const ValueInfo& type, const void* value) {
    switch (type.kind) {
      case ValueKind::Boolean:
        return *static_cast<const bool*>(value) ? "True" : "False";
      case ValueKind::Byte:
        return Integer<uint8_t>(type, value);
      case ValueKind::SByte:
        return Integer<int8_t>(type, value);
      case ValueKind::Int16:
        return Integer<int16_t>(type, value);
      case ValueKind::UInt16:
        return Integer<uint16_t>(type, value);
      case ValueKind::Int32:
        return Integer<int32_t>(type, value);
      case ValueKind::UInt32:
        return Integer<uint32_t>(type, value);
      case ValueKind::Int64:
        return Integer<int64_t>(type, value);
      case ValueKind::UInt64:
        return Integer<uint64_t>(type, value);
      case ValueKind::Single:
        return FormatArg(*static_cast<const float*>(value)).ToString();
      case ValueKind::Double:
        return FormatArg(*static_cast<const double*>(value)).ToString();
      case ValueKind::Decimal:
        return static_cast<const Decimal*>(value)->ToString();
      case ValueKind::Char:
        return Utf16::FromUnit(*static_cast<const char16_t*>(value));
      case ValueKind::String:
        return *static_cast<const std::string*>(value);
      case ValueKind::DateTime:
        return static_cast<const DateTime*>(value)->ToString();
      case ValueKind::Version:
        return static_cast<const Version*>(value)->ToString();
      case ValueKind::Ip:
        return static_cast<const IPAddress*>(value)->ToString();
      default:
        return std::string();
    }
  }

  std::string out_;
};

}  // namespace

std::string PacketLogFormatter::Serialize(const ValueInfo& type, const void* packet,
                                          bool /*bIncludeName*/) {
  return Renderer().Render(type, packet);
}

std::string PacketLogFormatter::SerializeDirect(const ValueInfo* type, const void* packet,
                                                bool bIncludeName) {
  if (type == nullptr || packet == nullptr) return std::string();
  try {
    return Serialize(*type, packet, bIncludeName);
  } catch (const std::exception& e) {
    Log::WriteError(std::string("PacketLogFormatter : ") + e.what());
  } catch (...) {
    Log::WriteError("PacketLogFormatter : unknown failure");
  }
  return std::string();
}

PacketLogFormatter::Text::operator FormatArg() const {
  render_ = [this](std::string_view) { return PacketLogFormatter::Serialize(*type_, packet_); };
  return FormatArg::Custom(render_);
}

}  // namespace KVL
