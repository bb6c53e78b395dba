// Hands arbitrary bytes to the client's handlers as a server's message: the first byte picks the
// connection (login, game, chat, raid, arena), the next two the message among the direction's, the
// rest is its body. A body that does not read is refused; one that reads goes through its handler
// and the listeners. A raid room is held, so that the seat handlers run; nothing may crash.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "player/PlayerRaidData.h"

namespace {

constexpr const char* kConfig =
    "<Configs><LoginConnector><Log Local=\"None\" CheckEmptyHandler=\"Manual\"/>"
    "<BufferSize Send=\"4096\" Receive=\"4096\"/><Connector UseAsyncConnect=\"True\" "
    "Timeout=\"5\"/>"
    "<Packet UseEncrypt=\"False\" ConvertDatetime=\"True\" "
    "UseProtocolVersion=\"True\"/></LoginConnector>"
    "<GameConnector><Log Local=\"None\" CheckEmptyHandler=\"Manual\"/><BufferSize Send=\"4096\" "
    "Receive=\"4096\"/>"
    "<Connector UseAsyncConnect=\"True\" Timeout=\"5\"/>"
    "<Packet UseEncrypt=\"False\" ConvertDatetime=\"True\" "
    "UseProtocolVersion=\"True\"/></GameConnector>"
    "<ContentConnector><Log Local=\"None\" CheckEmptyHandler=\"Manual\"/><BufferSize Send=\"4096\" "
    "Receive=\"4096\"/>"
    "<Connector UseAsyncConnect=\"True\" Timeout=\"5\"/>"
    "<Packet UseEncrypt=\"False\" ConvertDatetime=\"True\" "
    "UseProtocolVersion=\"True\"/></ContentConnector></Configs>";

// Loads the network again now and then: requests the handlers send wait in unconnected sessions.
void Load() {
  static engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  static int runs = 0;
  if (runs++ % 256 != 0) return;
  Network::Instance().Load(kConfig, 0);
  NetworkContent::Instance().Load(kConfig, 0);
}

void HoldRoom() {
  P_RaidRoomEnterData room;
  room.raid_player_list.resize(3);
  for (uint8_t i = 0; i < 3; ++i) {
    room.raid_player_list[i].position = i;
    room.raid_player_list[i].player_idx = i + 1;
  }
  PlayerRaidData::Instance().SetRoomEnterData(room);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Load();
  HoldRoom();
  const MessageDirection directions[] = {MessageDirection::L2C, MessageDirection::G2C,
                                         MessageDirection::CS2C, MessageDirection::CS2C,
                                         MessageDirection::CS2C};
  const int pick = data[0] % 5;
  KVL::Connector* connection =
      pick == 0   ? static_cast<KVL::Connector*>(Network::Instance().GetLoginServer())
      : pick == 1 ? static_cast<KVL::Connector*>(Network::Instance().GetGameServer())
                  : NetworkContent::Instance().GetServer(pick == 2   ? eContentServerFlags::Chat
                                                         : pick == 3 ? eContentServerFlags::Raid
                                                                     : eContentServerFlags::Arena);
  const auto messages = MessageCatalogue::Messages(directions[pick]);
  const MessageInfo& info = messages[(data[1] | (data[2] << 8)) % messages.size()];
  std::vector<uint8_t> frame(4);
  const size_t length = 4 + size - 3;
  if (length > 65535) return 0;
  frame[0] = static_cast<uint8_t>(length);
  frame[1] = static_cast<uint8_t>(length >> 8);
  frame[2] = static_cast<uint8_t>(info.id);
  frame[3] = static_cast<uint8_t>(static_cast<uint16_t>(info.id) >> 8);
  frame.insert(frame.end(), data + 3, data + size);
  KVL::IPacketHandlerManager& manager = *connection->GetPacketHandlerManager();
  std::optional<KVL::PacketContainer> packet;
  try {
    packet = manager.deserialize_packet(*connection, frame, 0);
  } catch (const std::exception&) {
    return 0;  // refused as malformed: the session disconnects
  }
  if (!packet) return 0;
  try {
    manager.handle_packet(*connection, *packet);
  } catch (const std::exception&) {
    // A handler's failure: the session disconnects with PacketHandleError.
  }
  return 0;
}
