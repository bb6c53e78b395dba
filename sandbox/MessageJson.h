#pragma once
// MessageJson: messages and records as JSON objects, by field name, through the descriptions
// that the wire codec walks (KVL::ValueInfo). The sandbox builds its answers from scenario JSON
// with it and records what clients send in the same form.
//
// Values by kind: integers and floats are numbers; an enumeration is its member name (a number
// is accepted too); texts and versions ("1.2.3.4") are strings; a character is a string of one
// UTF-16 unit; a date-time is "yyyy-MM-ddTHH:mm:ss[.fffffff]" with "Z" for UTC or an offset for
// local time, none for an unspecified kind; an address "a.b.c.d"; a byte stream an array of
// bytes; a list an array; a nullable value null or its value; a record an object whose missing
// fields keep their defaults. Secret fields are written as "(redacted)".
//
// Placeholders, in values read from JSON: a string "$name" takes the value that the resolver
// gives for name (a resolved null leaves the field as it is); "${name}" inside a longer text is
// replaced by the value's text; "$$" at the start stands for a literal "$".
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kvl/data/DateTime.h"
#include "kvl/net/ValueInfo.h"

using Json = nlohmann::ordered_json;

class MessageJson {
 public:
  // A value that does not fit its field; the text names the field's path.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // Answers a placeholder's value; throws Error for a name it does not know.
  using Resolver = std::function<Json(std::string_view name)>;

  // The fields of a record (a base's first) as an object; with a protocol version other than -1,
  // only the fields on the wire at that version.
  static Json ToJson(const KVL::ValueInfo& type, const void* record, int16_t protocolVersion = -1);
  // Sets the fields named in `fields` (an object) on `record`, a live object of `type`. `where`
  // starts the paths in error texts. Throws Error.
  static void FromJson(const KVL::ValueInfo& type, void* record, const Json& fields,
                       const Resolver& resolve, const std::string& where);

  // Replaces the placeholders in plain JSON (no description to follow): whole-string ones by
  // their value, embedded ones by their text.
  static Json Substitute(const Json& value, const Resolver& resolve);

  static std::string DateTimeText(KVL::DateTime value);
  // Throws Error for text that is not of the form above.
  static KVL::DateTime ParseDateTime(std::string_view text);
};
