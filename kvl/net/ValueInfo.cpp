/*
 * Walks the constant type descriptions to copy values, to render type names and to check message
 * definitions for clashing names, and builds the error for a packet id of the wrong enumeration.
 * The name check starts in CheckNames and goes back and forth between CheckNode, which handles one
 * value, and CheckRecordMembers, which handles a record's fields; one set of names is shared by
 * the whole walk.
 */
#include "kvl/net/ValueInfo.h"

#include <cctype>
#include <cstring>
#include <set>

#include "kvl/net/PacketFormatException.h"

namespace KVL {

namespace {

// The kind is used as an index, so the names must stay in the order of ValueKind, one for each
// enumerator.
const char* KindName(ValueKind kind) {
  static constexpr const char* kNames[] = {
      "bool",    "uint8",      "int8",     "char",    "int16",     "uint16",
      "int32",   "uint32",     "int64",    "uint64",  "float32",   "float64",
      "decimal", "string",     "DateTime", "Version", "IPAddress", "ByteStream",
      "List",    "Dictionary", "Record",   "Nullable"};
  return kNames[static_cast<size_t>(kind)];
}

void CheckNode(const ValueInfo& type, const std::string& name, const std::string& path,
               std::set<std::string>& names);

void CheckRecordMembers(const ValueInfo& record, const std::string& path,
                        std::set<std::string>& names) {
  // Base fields get the same path as the record's own, so a field that repeats a base field's name
  // counts as a duplicate.
  if (record.base != nullptr) CheckRecordMembers(*record.base, path, names);
  for (const FieldInfo& field : record.Fields()) {
    if (field.IsMember()) CheckNode(*field.type, field.name, path, names);
  }
}

void CheckNode(const ValueInfo& type, const std::string& name, const std::string& path,
               std::set<std::string>& names) {
  const std::string own = path + "_" + name;
  switch (type.kind) {
    case ValueKind::Nullable:
      // A nullable adds no level of its own to the path.
      CheckNode(*type.element, name, path, names);
      return;
    case ValueKind::Record:
      CheckRecordMembers(type, own, names);
      return;
    case ValueKind::List:
      // The list's name occurs twice in the result: a list `ids` in `_Derived` gives
      // `_Derived_ids_ids.Value`.
      CheckNode(*type.element, name + ".Value", own, names);
      return;
    case ValueKind::Dictionary:
      CheckNode(*type.key, name + ".Key", own, names);
      CheckNode(*type.element, name + ".Value", own, names);
      return;
    default: {
      std::string upper = own;
      // The cast to unsigned char is needed because toupper is undefined for negative values other
      // than EOF.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (!names.insert(upper).second) {
        throw PacketFormatException(PacketFormatException::Reason::General,
                                    "Same value name! : " + own);
      }
    }
  }
}

}  // namespace

void ValueInfo::Assign(void* target, const void* source) const {
  switch (kind) {
    case ValueKind::List: {
      const ListOps::View from = list->view(source);
      char* to = static_cast<char*>(list->resize(target, from.size));
      // When source and target are the same list, the resize keeps its size and data, and nothing
      // is left to copy. An empty source has already emptied the target, and memcpy must not see
      // its possibly null data.
      if (from.size == 0 || to == from.data) return;
      if (list->bulk) {
        std::memcpy(to, from.data, from.size * list->stride);
        return;
      }
      const char* at = static_cast<const char*>(from.data);
      for (size_t i = 0; i < from.size; ++i) {
        element->Assign(to + i * list->stride, at + i * list->stride);
      }
      return;
    }
    case ValueKind::Nullable: {
      const void* present = nullable->get(source);
      if (present == nullptr) {
        nullable->reset(target);
      } else if (target != source) {
        // emplace replaces the target's value with a default one. Were target and source the same
        // object, that would destroy what `present` points to, hence the test above.
        element->Assign(nullable->emplace(target), present);
      }
      return;
    }
    default:
      assign(target, source);
  }
}

std::string ValueInfo::FullName() const {
  if (name == nullptr) return KindName(kind);
  std::string text;
  for (const char* p = name; *p != '\0'; ++p) {
    if (p[0] == ':' && p[1] == ':') {
      text += '.';
      // Together with the loop's own step this passes both colons: "KVL::Derived" becomes
      // "KVL.Derived".
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

void ValueInfo::CheckNames(const ValueInfo& type, std::string_view name) {
  std::set<std::string> names;
  CheckNode(type, std::string(name), std::string(), names);
}

namespace detail {

void ThrowPacketIdMismatch(const PacketAttribute& attr, const EnumInfo* expected) {
  std::string text = "Packet Type is not matched : ";
  // The text joins the enumeration asked for with the member name from the message's own one, or
  // its number when no name is found. An enumeration without a description shows as "enum".
  text += expected != nullptr ? expected->name : "enum";
  text += '.';
  const EnumInfo* own = attr.idEnum != nullptr ? attr.idEnum() : nullptr;
  const char* member = own != nullptr ? own->NameOf(attr._packetId) : nullptr;
  text += member != nullptr ? std::string(member) : std::to_string(attr._packetId);
  throw PacketFormatException(PacketFormatException::Reason::General, text);
}

}  // namespace detail

}  // namespace KVL
