#pragma once
// What the connector fuzzers receive: a small message and one with every member kind that reads
// a length from the wire, under their own packet-id enumeration, and the connector node of their
// network configuration. Included by one file of each fuzz target.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/net/ByteStream.h"
#include "kvl/net/DescribeRecord.h"

namespace {

enum class eFuzz : int16_t { Small = 1, Mixed = 2 };
KVL_ENUM(eFuzz);
KVL_DESCRIBE_ENUM(eFuzz, "eFuzz", 30, KVL_ENUM_MEMBER(Small), KVL_ENUM_MEMBER(Mixed));

struct FuzzSmall {
  int32_t value = 0;
  KVL_PACKET(FuzzSmall, eFuzz::Small);
};
struct FuzzMixed {
  std::string text;
  std::vector<int16_t> list;
  std::optional<KVL::DateTime> when;
  KVL::ByteStream stream;
  int32_t late = 0;
  KVL_PACKET(FuzzMixed, eFuzz::Mixed);
};

// The "Configs/Fuzz" node: small buffers, a blocking connect, the session log as given.
inline std::string FuzzConfig(bool encrypt, bool protocol, const char* logType) {
  return std::string("<Configs><Fuzz><Log Fuzz=\"") + logType +
         "\" CheckEmptyHandler=\"Manual\"/><BufferSize Send=\"4096\" Receive=\"1500\"/>"
         "<Connector UseAsyncConnect=\"False\" Timeout=\"1\"/><Packet UseEncrypt=\"" +
         (encrypt ? "True" : "False") + "\" ConvertDatetime=\"True\" UseProtocolVersion=\"" +
         (protocol ? "True" : "False") + "\"/></Fuzz></Configs>";
}

}  // namespace

KVL_DESCRIBE_WHOLE(FuzzSmall, void, KVL_FIELD(value));
KVL_DESCRIBE(FuzzMixed, void, KVL_FIELD(text), KVL_FIELD(list), KVL_FIELD(when), KVL_FIELD(stream),
             KVL_FIELD(late).Version(26));
