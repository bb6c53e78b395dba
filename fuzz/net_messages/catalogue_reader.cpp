// Reads arbitrary bytes as the body of one catalogue type, chosen by the first two bytes, under
// the protocol version the third picks. Whatever reads must write, and what it writes must read
// back and write again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/MessageCatalogue.h"

namespace {

std::vector<std::uint8_t> Write(const CatalogueType& t, const void* value,
                                const KVL::PacketFormatterConfig& config) {
  std::vector<std::uint8_t> out;
  KVL::BinaryWriter writer(out);
  KVL::PacketWriteFormatter::WriteBody(*t.type, value, config, writer);
  writer.Finish();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const auto all = MessageCatalogue::All();
  if (size < 3) return 0;
  const CatalogueType& t = *all[(data[0] | (data[1] << 8)) % all.size()];
  const KVL::PacketFormatterConfig config{false, false,
                                          static_cast<std::int16_t>(data[2] % 2 ? 125 : 75)};
  const CatalogueObject value = t.make();
  try {
    KVL::BinaryReader reader(std::span<const std::uint8_t>(data + 3, size - 3));
    KVL::PacketReadFormatter::Read(*t.type, value.get(), reader, config);
  } catch (const KVL::PacketFormatException&) {
    return 0;
  }
  const std::vector<std::uint8_t> body = Write(t, value.get(), config);
  const CatalogueObject back = t.make();
  KVL::BinaryReader again(body);
  KVL::PacketReadFormatter::Read(*t.type, back.get(), again, config);
  if (again.Remaining() != 0 || Write(t, back.get(), config) != body) std::abort();
  return 0;
}
