#pragma once
// KVL::PacketLogFormatter: renders a message as one line of JSON-like text for the connection
// logs: {"Type.Name":{"a":"1","ids(2)":[{"ids.Value":"5"},{"ids.Value":"6"}],"pos":{"x":"0"}}}.
// Every key and value is quoted, nothing inside is escaped, a line feed shows as "/n" and a
// backslash as "/". Counts appear only in keys; an empty list shows as "0", an absent value as
// "null" ("null(error)" for a record that should have been there), a byte stream as "stream_N",
// a redacted field as "(redacted)". Every member is shown, whatever the connection's version.
//
// Nothing is rendered unless a log line is written: pass Deferred(packet) as a format argument
// of KVL::Log, which formats only when a sink listens.
#include <string>

#include "kvl/data/Format.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

class PacketLogFormatter {
 public:
  // A format argument that renders its packet when (and only when) the text is formatted. It
  // refers to the packet, so it lives only as long as the log call it is made for.
  class Text {
   public:
    Text(const ValueInfo& type, const void* packet) : type_(&type), packet_(packet) {}
    operator FormatArg() const;

   private:
    const ValueInfo* type_;
    const void* packet_;
    mutable FormatArg::CustomFormatter render_;
  };

  // `bIncludeName` has no effect: the type name is always part of the text.
  template <class T>
  static std::string Serialize(const T& packet, bool bIncludeName = true) {
    return Serialize(T::kvlValueInfo, &packet, bIncludeName);
  }
  static std::string Serialize(const ValueInfo& type, const void* packet, bool bIncludeName = true);

  // Never fails: a null packet gives the empty text, and a failure is written to the error log
  // and gives the empty text. For the disconnect path, where the packet is known by description.
  static std::string SerializeDirect(const ValueInfo* type, const void* packet,
                                     bool bIncludeName = true);

  template <class T>
  static Text Deferred(const T& packet) {
    return Text(T::kvlValueInfo, &packet);
  }
};

}  // namespace KVL
