// Reads arbitrary text as the packet tester's typed fields: the first byte picks a login-server
// or game-server request, the rest is "name=value" lines. A request either fills or names the
// field that does not; a filled one writes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/dispatch/tester/TestPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  if (size < 1) return 0;
  std::vector<const MessageInfo*> requests;
  for (MessageDirection direction : {MessageDirection::C2L, MessageDirection::C2G}) {
    for (const MessageInfo& info : MessageCatalogue::Messages(direction)) requests.push_back(&info);
  }
  const MessageInfo& info = *requests[data[0] % requests.size()];
  TestPacket::PacketSenderBase sender(info, {});
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    TestPacket::SetFieldText(sender.m_FieldList, line.substr(0, equals),
                             std::string(line.substr(equals + 1)));
  }
  std::string error;
  CatalogueObject packet = sender.MakePacket(error);
  if (!packet) return 0;
  std::vector<uint8_t> frame;
  try {
    KVL::PacketWriteFormatter::SerializeFrame(*info.entry->type, packet.get(), {true, true, 125},
                                              frame);
  } catch (const std::exception&) {
    // A text that is no valid UTF-8 is refused by the writer.
  }
  return 0;
}
