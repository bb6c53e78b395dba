/*
 * Converts message records to JSON and back, driven by the ValueInfo and FieldInfo descriptions of
 * their types rather than by code for each message. Writing goes from ToJson into Value, which
 * calls itself and Members for nested values. Reading goes from FromJson into Reader, where Record
 * finds each named field and Assign checks and stores its value. Strings in the input may hold
 * placeholders, which a caller's resolver replaces; Substitute does the same for a whole JSON
 * tree. Bad input ends in a MessageJson::Error, in the Reader prefixed with the path of the field.
 */
#include "sandbox/MessageJson.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "kvl/data/Utf16.h"
#include "kvl/data/Version.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/Decimal.h"
#include "kvl/net/IPAddress.h"

namespace {

using KVL::FieldInfo;
using KVL::ValueInfo;
using KVL::ValueKind;

// The path grows as the Reader descends, by ".name" in Record and "[i]" in the list case, so a
// message can read "msg.items[2].id: expected an integer". Being noreturn, it lets callers go on
// as if the check had passed.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw MessageJson::Error(where + ": " + what);
}

// ---- Writing.

template <class T>
Json Integer(const ValueInfo& type, const void* value) {
  T number;
  // Enum fields come through here too, so the bytes are copied into an integer of the same width
  // instead of being read through a pointer of another type.
  std::memcpy(&number, value, sizeof(T));
  // An enum value with a known name is written as that name, and one without as its number.
  // SetInteger accepts both forms.
  if (type.enumInfo != nullptr) {
    if (const KVL::EnumInfo* info = type.enumInfo()) {
      if (const char* name = info->NameOf(static_cast<int64_t>(number))) return name;
    }
  }
  return number;
}

// Declared early because Members and Value call each other.
Json Value(const ValueInfo& type, const void* value, int16_t version);

void Members(const ValueInfo& type, const void* record, int16_t version, Json& out) {
  // Base fields go first, so a derived field of the same name overwrites the base's entry. The
  // record pointer is converted as well, because field offsets count from the start of the type
  // that declares them.
  if (type.base != nullptr) Members(*type.base, type.ToBase(record), version, out);
  const char* bytes = static_cast<const char*>(record);
  for (const FieldInfo& field : type.Fields()) {
    // Fields that the given protocol version does not have are left out of the object altogether,
    // not written as null.
    if (!field.IsMember() || !field.IsVersion(version)) continue;
    // The redaction test comes before the conversion, so the content of a redacted field is not
    // even turned into JSON. Keep this order when changing the line.
    out[field.name] =
        field.redacted ? Json("(redacted)") : Value(*field.type, bytes + field.offset, version);
  }
}

Json Value(const ValueInfo& type, const void* value, int16_t version) {
  switch (type.kind) {
    case ValueKind::Boolean:
      return *static_cast<const bool*>(value);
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
      return *static_cast<const float*>(value);
    case ValueKind::Double:
      return *static_cast<const double*>(value);
    case ValueKind::Decimal:
      return static_cast<const KVL::Decimal*>(value)->ToString();
    case ValueKind::Char:
      return KVL::Utf16::FromUnit(*static_cast<const char16_t*>(value));
    case ValueKind::String:
      return *static_cast<const std::string*>(value);
    case ValueKind::DateTime:
      return MessageJson::DateTimeText(*static_cast<const KVL::DateTime*>(value));
    case ValueKind::Version:
      return static_cast<const KVL::Version*>(value)->ToString();
    case ValueKind::Ip:
      return static_cast<const KVL::IPAddress*>(value)->ToString();
    case ValueKind::Stream:
      return static_cast<const KVL::ByteStream*>(value)->bytes;
    // An empty nullable becomes JSON null, which Assign turns back into an empty one.
    case ValueKind::Nullable: {
      const void* present = type.nullable->get(value);
      return present != nullptr ? Value(*type.element, present, version) : Json(nullptr);
    }
    case ValueKind::Record: {
      Json out = Json::object();
      Members(type, value, version, out);
      return out;
    }
    case ValueKind::List: {
      const KVL::ListOps::View view = type.list->view(value);
      Json out = Json::array();
      const char* data = static_cast<const char*>(view.data);
      // The element type is known only at run time, so the address is computed in bytes: with a
      // stride of 8, element 3 starts 24 bytes in.
      for (size_t i = 0; i < view.size; ++i) {
        out.push_back(Value(*type.element, data + i * type.list->stride, version));
      }
      return out;
    }
    // JSON object keys must be strings, but these keys can be of another kind, so a dictionary
    // becomes an array of pairs: 1 mapped to "a" gives [[1,"a"]]. The callback captures nothing
    // and gets its state through the context pointer.
    case ValueKind::Dictionary: {
      struct Context {
        const ValueInfo* type;
        int16_t version;
        Json out = Json::array();
      } context{&type, version};
      type.dictionary->forEach(value, &context, [](void* c, const void* key, const void* entry) {
        auto& ctx = *static_cast<Context*>(c);
        ctx.out.push_back(Json::array({Value(*ctx.type->key, key, ctx.version),
                                       Value(*ctx.type->element, entry, ctx.version)}));
      });
      return context.out;
    }
  }
  // A kind outside the cases above is written as null.
  return nullptr;
}

// ---- Reading.

struct Reader {
  // Only a reference is kept, so the resolver must outlive the Reader. FromJson uses a temporary
  // Reader within a single call.
  const MessageJson::Resolver& resolve;

  // A whole-string placeholder ("$name"), or the literal "$$..." form.
  static bool IsWholePlaceholder(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // "$id" counts as whole, while "${id}" does not, since it is the embedded form that Text
    // expands. A lone "$" is ordinary text.
    return text.size() >= 2 && text[0] == '$' && text[1] != '{';
  }

  // The value behind a whole-string placeholder; none when it resolved to null (the field keeps
  // its value).
  std::optional<Json> Resolved(const Json& value, const std::string& where) const {
    const std::string& text = value.get_ref<const std::string&>();
    // A doubled dollar escapes the first one: "$$id" gives the text "$id" and the resolver is not
    // asked.
    if (text[1] == '$') return Json(text.substr(1));
    Json resolved;
    try {
      resolved = resolve(std::string_view(text).substr(1));
    } catch (const MessageJson::Error& e) {
      // The resolver does not know which field it serves, so its error is thrown again with the
      // path in front.
      Fail(where, e.what());
    }
    if (resolved.is_null()) return std::nullopt;
    return resolved;
  }

  // Fields absent from the JSON keep the value they have in the record. Assignment goes field by
  // field, so when an error is thrown, fields handled before it are already changed.
  void Record(const ValueInfo& type, void* record, const Json& fields, bool placeholders,
              const std::string& where) const {
    if (!fields.is_object()) Fail(where, "expected an object of fields");
    for (const auto& [name, value] : fields.items()) {
      void* target = nullptr;
      const FieldInfo* field = Find(type, record, name, target);
      if (field == nullptr) Fail(where, "no field \"" + name + "\" in " + type.FullName());
      Assign(*field->type, target, value, placeholders, where + "." + name);
    }
  }

  // The field named `name` of the record or one of its bases, and where it lives.
  static const FieldInfo* Find(const ValueInfo& type, void* record, const std::string& name,
                               void*& target) {
    // The type's own fields are searched before those of its base, so a derived field hides a base
    // field of the same name, matching what Members writes. Protocol versions are not considered
    // here.
    for (const FieldInfo& field : type.Fields()) {
      if (field.IsMember() && name == field.name) {
        target = static_cast<char*>(record) + field.offset;
        return &field;
      }
    }
    if (type.base == nullptr) return nullptr;
    // The pointer moves to the base part together with the type; otherwise the base's offsets
    // would be applied to the wrong address.
    return Find(*type.base, type.toBase(record), name, target);
  }

  void Assign(const ValueInfo& type, void* target, const Json& raw, bool placeholders,
              const std::string& where) const {
    // This comes before the switch on the kind, so a placeholder can stand for a number, a list or
    // a whole record. The resolved value still passes the same type checks as one written
    // directly.
    if (placeholders && IsWholePlaceholder(raw)) {
      const std::optional<Json> resolved = Resolved(raw, where);
      // A resolved value is taken literally: text that came from a client never names a
      // placeholder.
      if (resolved) Assign(type, target, *resolved, false, where);
      return;
    }
    const Json& value = raw;
    switch (type.kind) {
      case ValueKind::Boolean:
        if (!value.is_boolean()) Fail(where, "expected true or false");
        *static_cast<bool*>(target) = value.get<bool>();
        return;
      case ValueKind::Byte:
        return SetInteger<uint8_t>(type, target, value, where);
      case ValueKind::SByte:
        return SetInteger<int8_t>(type, target, value, where);
      case ValueKind::Int16:
        return SetInteger<int16_t>(type, target, value, where);
      case ValueKind::UInt16:
        return SetInteger<uint16_t>(type, target, value, where);
      case ValueKind::Int32:
        return SetInteger<int32_t>(type, target, value, where);
      case ValueKind::UInt32:
        return SetInteger<uint32_t>(type, target, value, where);
      case ValueKind::Int64:
        return SetInteger<int64_t>(type, target, value, where);
      case ValueKind::UInt64:
        return SetInteger<uint64_t>(type, target, value, where);
      case ValueKind::Single:
        if (!value.is_number()) Fail(where, "expected a number");
        *static_cast<float*>(target) = value.get<float>();
        return;
      case ValueKind::Double:
        if (!value.is_number()) Fail(where, "expected a number");
        *static_cast<double*>(target) = value.get<double>();
        return;
      case ValueKind::Char: {
        // The length is counted in UTF-16 units, so a character that needs a surrogate pair, such
        // as an emoji, is refused along with empty and longer text.
        const std::u16string units = KVL::Utf16::FromUtf8(Text(value, placeholders, where));
        if (units.size() != 1) Fail(where, "expected one character");
        *static_cast<char16_t*>(target) = units[0];
        return;
      }
      case ValueKind::String:
        *static_cast<std::string*>(target) = Text(value, placeholders, where);
        return;
      case ValueKind::DateTime:
        try {
          *static_cast<KVL::DateTime*>(target) =
              MessageJson::ParseDateTime(Text(value, placeholders, where));
        } catch (const MessageJson::Error& e) {
          Fail(where, e.what());
        }
        return;
      case ValueKind::Version: {
        const std::optional<KVL::Version> version =
            KVL::Version::TryParse(Text(value, placeholders, where));
        if (!version) Fail(where, "expected a version such as \"1.2.3.4\"");
        *static_cast<KVL::Version*>(target) = *version;
        return;
      }
      case ValueKind::Ip:
        *static_cast<KVL::IPAddress*>(target) = Address(value, where);
        return;
      case ValueKind::Stream: {
        auto& bytes = static_cast<KVL::ByteStream*>(target)->bytes;
        bytes.clear();
        if (!value.is_array()) Fail(where, "expected an array of bytes");
        for (const Json& byte : value) {
          // The range is checked on the wide integer before narrowing; 256 would otherwise be
          // stored as 0.
          if (!byte.is_number_integer() || byte.get<int64_t>() < 0 || byte.get<int64_t>() > 255)
            Fail(where, "expected an array of bytes");
          bytes.push_back(byte.get<uint8_t>());
        }
        return;
      }
      case ValueKind::Nullable:
        // Only a literal null, or one nested in a resolved value, empties the field. A whole
        // placeholder that resolves to null has already returned above and leaves the field
        // untouched.
        if (value.is_null()) {
          type.nullable->reset(target);
          return;
        }
        Assign(*type.element, type.nullable->emplace(target), value, placeholders, where);
        return;
      case ValueKind::Record:
        Record(type, target, value, placeholders, where);
        return;
      case ValueKind::List: {
        if (!value.is_array()) Fail(where, "expected an array");
        // The list is emptied first, so the JSON array replaces the old elements instead of adding
        // to them.
        type.list->resize(target, 0);
        for (size_t i = 0; i < value.size(); ++i) {
          Assign(*type.element, type.list->append(target), value[i], placeholders,
                 where + "[" + std::to_string(i) + "]");
        }
        return;
      }
      // Value can write these two kinds, but the conversion back is not supported, so output
      // holding them cannot be fed in unchanged.
      case ValueKind::Decimal:
      case ValueKind::Dictionary:
        Fail(where, "this kind of value cannot be given in JSON");
    }
  }

  // The text of a string, with its embedded placeholders replaced.
  std::string Text(const Json& value, bool placeholders, const std::string& where) const {
    if (!value.is_string()) Fail(where, "expected a string");
    // Without placeholders the text is taken as it stands, so "${x}" inside a resolved value stays
    // those four characters.
    if (!placeholders) return value.get<std::string>();
    try {
      return MessageJson::Substitute(value, resolve).get<std::string>();
    } catch (const MessageJson::Error& e) {
      Fail(where, e.what());
    }
  }

  static KVL::IPAddress Address(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected an address such as \"127.0.0.1\"");
    const std::string& text = value.get_ref<const std::string&>();
    std::array<uint8_t, 4> bytes{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < 4; ++i) {
      unsigned part = 0;
      // from_chars takes no sign or leading space for an unsigned number and reports an empty part
      // or an overflow as an error. A part such as 256 parses, so it needs the separate range
      // check.
      auto [next, error] = std::from_chars(at, end, part);
      if (error != std::errc() || part > 255 || next == at) Fail(where, "expected an address");
      bytes[i] = static_cast<uint8_t>(part);
      at = next;
      // A dot is required after each of the first three parts but not after the fourth; anything
      // left over then fails the check after the loop.
      if (i < 3) {
        if (at == end || *at != '.') Fail(where, "expected an address");
        ++at;
      }
    }
    if (at != end) Fail(where, "expected an address");
    return KVL::IPAddress(bytes);
  }

  template <class T>
  static void SetInteger(const ValueInfo& type, void* target, const Json& value,
                         const std::string& where) {
    T number{};
    // Names are accepted only for a type with enum information; for a plain integer a string falls
    // through to the error at the end.
    if (value.is_string() && type.enumInfo != nullptr && type.enumInfo() != nullptr) {
      // Members of a flag set are joined by '|': "NeedAgree|IsNew".
      std::string_view names = value.get_ref<const std::string&>();
      const KVL::EnumInfo& info = *type.enumInfo();
      while (true) {
        // For "NeedAgree|IsNew" the first pass takes nine characters and then drops ten, the name
        // and its bar. The second finds no bar, takes the rest and ends the loop. An empty piece,
        // as after a trailing bar, is looked up like any other name.
        const std::string_view name = names.substr(0, names.find('|'));
        bool found = false;
        for (const KVL::EnumMember& member : info.members) {
          if (name == member.name) {
            number = static_cast<T>(number | static_cast<T>(member.value));
            found = true;
            break;
          }
        }
        if (!found) Fail(where, "\"" + std::string(name) + "\" is no member of " + info.name);
        if (name.size() == names.size()) break;
        names.remove_prefix(name.size() + 1);
      }
    } else if (value.is_number_unsigned()) {
      const uint64_t n = value.get<uint64_t>();
      if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(where, "out of range");
      number = static_cast<T>(n);
    } else if (value.is_number_integer()) {
      const int64_t n = value.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
          Fail(where, "out of range");
      } else {
        // Negative numbers are ruled out before the cast to unsigned, which would turn -1 into the
        // largest uint64_t.
        if (n < 0 || static_cast<uint64_t>(n) > std::numeric_limits<T>::max())
          Fail(where, "out of range");
      }
      number = static_cast<T>(n);
    } else {
      Fail(where, type.enumInfo != nullptr ? "expected a member name or an integer"
                                           : "expected an integer");
    }
    // The target is written only after all checks, so a refused number leaves it as it was.
    std::memcpy(target, &number, sizeof(T));
  }
};

// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, size_t& at, size_t digits, int& out) {
  // The length is tested before any character is read. The position moves only on success, but out
  // may hold a partial number after a failure.
  if (at + digits > text.size()) return false;
  out = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += digits;
  return true;
}

// Strings are inserted bare because dump would put quotes around them; other values use their JSON
// text, so 5 becomes "5".
std::string PlaceholderText(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

Json MessageJson::ToJson(const ValueInfo& type, const void* record, int16_t protocolVersion) {
  return Value(type, record, protocolVersion);
}

void MessageJson::FromJson(const ValueInfo& type, void* record, const Json& fields,
                           const Resolver& resolve, const std::string& where) {
  // Placeholders are enabled for the caller's JSON and switched off by Assign below each resolved
  // value.
  Reader{resolve}.Record(type, record, fields, true, where);
}

Json MessageJson::Substitute(const Json& value, const Resolver& resolve) {
  if (value.is_object()) {
    Json out = Json::object();
    // Placeholders are replaced in the values only; keys are copied as they are.
    for (const auto& [key, item] : value.items()) out[key] = Substitute(item, resolve);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) out.push_back(Substitute(item, resolve));
    return out;
  }
  if (!value.is_string()) return value;
  const std::string& text = value.get_ref<const std::string&>();
  // The escape must be tested before the whole placeholder, or "$$x" would be looked up under the
  // name "$x".
  if (text.size() >= 2 && text[0] == '$' && text[1] == '$') return text.substr(1);
  // The resolver's result is returned as it is, so "$n" can become a number, an object or null,
  // whereas "${n}" inside text always yields a string.
  if (text.size() >= 2 && text[0] == '$' && text[1] != '{') return resolve(text.substr(1));
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find("${", at);
    if (open == std::string::npos) {
      out.append(text, at);
      break;
    }
    // In "a${x}b" open is 1 and close is 4: "a" is copied, the name is the one character at 3, and
    // the search resumes at 5. Inserted text is not scanned again, so a "${" in it stays.
    const size_t close = text.find('}', open + 2);
    if (close == std::string::npos) throw Error("unclosed \"${\" in \"" + text + "\"");
    out.append(text, at, open - at);
    out += PlaceholderText(resolve(std::string_view(text).substr(open + 2, close - open - 2)));
    at = close + 1;
  }
  return out;
}

std::string MessageJson::DateTimeText(KVL::DateTime value) {
  return value.ToString("o");
}

// The suffix decides the kind of the result: none gives Unspecified, "Z" gives Utc, and a numeric
// offset is converted to local time.
KVL::DateTime MessageJson::ParseDateTime(std::string_view text) {
  const auto bad = [&]() -> KVL::DateTime {
    throw Error("\"" + std::string(text) +
                "\" is no date-time of the form yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm]");
  };
  size_t at = 0;
  int year, month, day, hour, minute, second;
  // The tests must run in this order, since each one moves the position for the next. The bounds
  // test before every separator keeps the read inside the text, and the first failure stops the
  // chain.
  if (!Digits(text, at, 4, year) || at >= text.size() || text[at++] != '-' ||
      !Digits(text, at, 2, month) || at >= text.size() || text[at++] != '-' ||
      !Digits(text, at, 2, day) || at >= text.size() || text[at++] != 'T' ||
      !Digits(text, at, 2, hour) || at >= text.size() || text[at++] != ':' ||
      !Digits(text, at, 2, minute) || at >= text.size() || text[at++] != ':' ||
      !Digits(text, at, 2, second)) {
    return bad();
  }
  // The ranges are checked before a DateTime is built from the numbers. A second of 60 is refused,
  // so leap seconds are not accepted.
  if (year < 1 || !KVL::DateTime::IsValidDate(year, month, day) || hour > 23 || minute > 59 ||
      second > 59) {
    return bad();
  }
  int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (digits == 7) return bad();
      fraction = fraction * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0) return bad();
    // Pads the fraction to seven digits, the unit of ticks: ".5" reads as 5 and is multiplied by
    // ten six times to 5000000, half a second. An eighth digit is refused, not rounded.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  const int64_t ticks = KVL::DateTime(year, month, day, hour, minute, second).Ticks() + fraction;
  if (at == text.size()) return KVL::DateTime(ticks, KVL::DateTimeKind::Unspecified);
  if (text[at] == 'Z' && at + 1 == text.size()) return KVL::DateTime(ticks, KVL::DateTimeKind::Utc);
  if (text[at] != '+' && text[at] != '-') return bad();
  const bool negative = text[at++] == '-';
  int offsetHours, offsetMinutes;
  if (!Digits(text, at, 2, offsetHours) || at >= text.size() || text[at++] != ':' ||
      !Digits(text, at, 2, offsetMinutes) || at != text.size() || offsetHours > 14 ||
      offsetMinutes > 59) {
    return bad();
  }
  const int64_t offset = (offsetHours * 60LL + offsetMinutes) * KVL::TimeSpan::TicksPerMinute;
  // Local time is ahead of UTC by the offset, so the offset is subtracted: 09:00 with +09:00 is
  // 00:00 UTC, and 09:00 with -05:00 is 14:00 UTC.
  const int64_t utc = ticks - (negative ? -offset : offset);
  return KVL::DateTime(utc, KVL::DateTimeKind::Utc).ToLocalTime();
}
