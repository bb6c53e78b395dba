// Messages received from the servers, rendered for the session log as it does with logging on.
// The first byte picks the direction (login, game, content server) and the protocol version, the
// next two the message; the rest is its body. Whatever reads renders as one line that starts with
// the message's name and holds no line feed or backslash, through the log and directly alike.
#include <cstdint>
#include <span>
#include <string>

#include "kvl/data/Log.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketLogFormatter.h"
#include "kvl/net/PacketReadFormatter.h"
#include "net/messages/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static std::string line;
  static const bool sink = [] {
    KVL::Log::_Log = [](const std::string& text) { line = text; };
    return true;
  }();
  (void)sink;
  if (size < 3) return 0;
  constexpr MessageDirection kReceived[] = {MessageDirection::L2C, MessageDirection::G2C,
                                            MessageDirection::CS2C};
  const auto messages = MessageCatalogue::Messages(kReceived[(data[0] & 0x7F) % 3]);
  const MessageInfo& info = messages[(data[1] | (data[2] << 8)) % messages.size()];
  const KVL::PacketFormatterConfig config{
      true, false, static_cast<std::int16_t>((data[0] & 0x80) != 0 ? 125 : 75)};
  const CatalogueObject packet = info.entry->make();
  try {
    KVL::BinaryReader reader(std::span<const std::uint8_t>(data + 3, size - 3));
    KVL::PacketReadFormatter::Read(*info.entry->type, packet.get(), reader, config);
  } catch (const KVL::PacketFormatException&) {
    return 0;
  }
  const KVL::ValueInfo& type = *info.entry->type;
  line.clear();
  KVL::Log::Write("{0}", KVL::PacketLogFormatter::Text(type, packet.get()));
  const std::string direct = KVL::PacketLogFormatter::SerializeDirect(&type, packet.get());
  if (line != direct || line.rfind("{\"" + type.FullName() + "\":", 0) != 0 ||
      line.find_first_of("\n\\") != std::string::npos) {
    __builtin_trap();
  }
  return 0;
}
