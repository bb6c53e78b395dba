// What a server sends to the passed, relay, version-key and content version-key connectors, over
// loopback TCP through their public interface, with the session log on. Relay frames carry a
// sender index and an inner frame; a relayed chat message is answered to its sender and to the
// group. The first byte picks the connector, the cipher, the protocol-version wait and the write
// size; enciphered, the rest is cut into frames by their own length fields and enciphered in
// turn. Whatever arrives, the pump must neither crash nor let a failure escape.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/common/EncipherFrames.h"
#include "fuzz/common/FuzzPackets.h"
#include "kvl/data/Log.h"
#include "kvl/net/ContentsVersionKeyConnector.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/RelayConnector.h"
#include "kvl/net/RelayPacketHandlerManager.h"
#include "kvl/net/TcpListener.h"
#include "kvl/net/VersionKeyConnector.h"

namespace {

enum class eFuzzOut : int16_t { Hello = 1 };
KVL_ENUM(eFuzzOut);
KVL_DESCRIBE_ENUM(eFuzzOut, "eFuzzOut", 30, KVL_ENUM_MEMBER(Hello));
enum class eFuzzRelay : int16_t { Chat = 7, Mixed = 8 };
KVL_ENUM(eFuzzRelay);
KVL_DESCRIBE_ENUM(eFuzzRelay, "eFuzzRelay", 3, KVL_ENUM_MEMBER(Chat), KVL_ENUM_MEMBER(Mixed));

struct RelayChat {
  std::string text;
  KVL_PACKET(RelayChat, eFuzzRelay::Chat);
};
struct RelayMixed {
  std::vector<std::string> names;
  std::optional<RelayChat> chat;
  double value = 0;
  KVL_PACKET(RelayMixed, eFuzzRelay::Mixed);
};

template <class C>
std::shared_ptr<KVL::PacketHandlerManager<C>> Manager() {
  auto manager = std::make_shared<KVL::PacketHandlerManager<C>>(KVL::PacketIdType::Of<eFuzz>());
  manager->template AddDummyHandler<FuzzSmall>();
  manager->template AddDummyHandler<FuzzMixed>();
  return manager;
}

std::unique_ptr<KVL::Connector> MakeConnector(int kind, const pugi::xml_document& doc) {
  const auto out = KVL::PacketIdType::Of<eFuzzOut>();
  switch (kind) {
    case 0: {
      auto relays = std::make_shared<KVL::RelayPacketHandlerManager<KVL::RelayConnector>>(
          KVL::PacketIdType::Of<eFuzzRelay>());
      auto relay = std::make_unique<KVL::RelayConnector>(
          "Fuzz", doc, "Fuzz", "F", Manager<KVL::RelayConnector>(), out, relays);
      KVL::RelayConnector* self = relay.get();
      relays->AddHandler<RelayChat>([self](int32_t sender, bool broadcast, RelayChat& chat) {
        if (broadcast) {
          self->BroadcastRelayPacket(chat);
        } else {
          self->SendRelayPacket(sender, chat);
        }
      });
      relays->AddDummyHandler<RelayMixed>();
      return relay;
    }
    case 1:
      return std::make_unique<KVL::PassedConnector>("Fuzz", doc, "Fuzz", "F",
                                                    Manager<KVL::PassedConnector>(), out);
    case 2:
      return std::make_unique<KVL::VersionKeyConnector>(
          "Fuzz", doc, "Fuzz", "F", Manager<KVL::VersionKeyConnector>(), out, "1.0", 0, 2, "en", 0);
    default:
      return std::make_unique<KVL::ContentsVersionKeyConnector>(
          "Fuzz", doc, "Fuzz", "F", Manager<KVL::ContentsVersionKeyConnector>(), out, "1.0", 0, 2,
          "en", 0);
  }
}

}  // namespace

KVL_DESCRIBE(RelayChat, void, KVL_FIELD(text));
KVL_DESCRIBE(RelayMixed, void, KVL_FIELD(names), KVL_FIELD(chat), KVL_FIELD(value));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The log is on, so that what arrives is also rendered; its lines go nowhere.
  static const bool sinks = [] {
    for (KVL::Log::_LogDelegate* sink :
         {&KVL::Log::_Log, &KVL::Log::_LogWarning, &KVL::Log::_LogError, &KVL::Log::_LogImportant})
      *sink = [](const std::string&) {};
    return true;
  }();
  (void)sinks;
  static KVL::TcpListener listener(KVL::SocketAddress::Loopback());
  if (size == 0) return 0;
  const int kind = data[0] & 3;
  const bool encrypt = (data[0] & 4) != 0;
  const bool protocol = (data[0] & 8) != 0;
  const size_t chunk = size_t{1} << ((data[0] >> 4) & 7);  // 1 to 128 bytes per write
  std::vector<uint8_t> input(data + 1, data + size);
  if (encrypt) input = EncipherFrames(input, KVL::StreamCipherSettings::Current().ReceiveSeed);

  pugi::xml_document doc;
  doc.load_string(FuzzConfig(encrypt, protocol, "Always").c_str());
  std::unique_ptr<KVL::Connector> connector = MakeConnector(kind, doc);
  connector->ConnectTo("127.0.0.1", listener.Port());
  std::unique_ptr<KVL::Socket> peer;
  for (int i = 0; i < 1000 && peer == nullptr; ++i) peer = listener.Accept();
  if (peer == nullptr || !connector->Connected()) return 0;

  uint8_t sink[4096];  // what the connector sends is read and dropped
  for (size_t at = 0; at < input.size() && connector->Connected();) {
    int status = 0;
    at += peer->Send(input.data() + at, std::min(chunk, input.size() - at), status);
    if (status != KVL::Socket::Success && status != KVL::Socket::WouldBlock) break;
    connector->Update();
    while (peer->Receive(sink, sizeof sink, status) > 0) {
    }
  }
  for (int i = 0; i < 3 && connector->Connected(); ++i) connector->Update();
  return 0;
}
