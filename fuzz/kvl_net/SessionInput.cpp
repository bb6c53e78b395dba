// Feeds arbitrary bytes to a connector's input over a socket pair and pumps it. The first byte
// picks plain or enciphered input, the write size, what the handlers do (keep messages past
// their handling, which must stay as they came; pause handling; end the connection) and whether
// the run is made again receiving 37 bytes at a time, which must handle the same messages in the
// same way (it receives again while frames wait in its buffer). Enciphered,
// the rest is cut into frames by their own length fields and enciphered in turn, so that the
// bytes behind the header check are reached too. Whatever arrives, the pump must neither crash
// nor let a failure escape.
#include <sys/socket.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/common/EncipherFrames.h"
#include "fuzz/common/FuzzPackets.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/VersionedConnector.h"

namespace {

class FuzzConnector : public KVL::VersionedConnector {
 public:
  using VersionedConnector::VersionedConnector;
  // Takes one end of a socket pair as a connection that has just been made.
  void Adopt(std::unique_ptr<KVL::Socket> socket) {
    m_Socket = std::move(socket);
    OnConnected(true);
  }
  int32_t receiveSize = 0;  // 0: the configuration's
  int32_t RecvBufferSize() const override {
    return receiveSize > 0 ? receiveSize : VersionedConnector::RecvBufferSize();
  }
};

// What a run did: the values handled (-1 for the other class) and how the connection ended.
struct Outcome {
  std::vector<int64_t> handled;
  bool connected = false;
  int32_t code = 0;
  std::string text;
  int64_t received = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Run(const uint8_t* data, size_t size, int32_t receiveSize) {
  Outcome outcome;
  const bool encrypt = (data[0] & 1) != 0;
  const size_t chunk = size_t{1} << ((data[0] >> 1) & 7);  // 1 to 128 bytes per write
  std::vector<uint8_t> input(data + 1, data + size);
  if (encrypt) input = EncipherFrames(input, KVL::StreamCipherSettings::Current().ReceiveSeed);

  pugi::xml_document doc;
  doc.load_string(FuzzConfig(encrypt, true, "None").c_str());
  auto manager =
      std::make_shared<KVL::PacketHandlerManager<FuzzConnector>>(KVL::PacketIdType::Of<eFuzz>());
  const bool keep = (data[0] & 0x10) != 0;
  const bool pause = (data[0] & 0x20) != 0;
  const bool end = (data[0] & 0x40) != 0;
  manager->AddHandler<FuzzSmall>([&](FuzzConnector& c, FuzzSmall& m) {
    outcome.handled.push_back(m.value);
    if (pause && (m.value & 1) != 0) c.SetPauseHandlePackets(true);
    if (end && m.value % 7 == 3) c.Disconnect(1234, "ended by its handler");
  });
  manager->AddHandler<FuzzMixed>(
      [&](FuzzConnector&, FuzzMixed&) { outcome.handled.push_back(-1); });
  std::vector<std::pair<int32_t, KVL::PacketContainer>> kept;
  int64_t seen = 0;
  manager->OnPostHandle([&](int16_t, const KVL::PacketContainer& packet) {
    const auto* small = packet.As<FuzzSmall>();
    if (keep && small != nullptr && (seen++ & 1) == 0 && kept.size() < 64) {
      kept.emplace_back(small->value, packet);
    }
  });
  FuzzConnector connector("Fuzz", doc, "Fuzz", "F", manager, KVL::PacketIdType::Of<eFuzz>(), "1", 0,
                          0, "en", 0);
  connector.AddDisconnectedCallback([&](KVL::Session&, int32_t code, const std::string& text) {
    outcome.code = code;
    outcome.text = text;
  });
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
  connector.receiveSize = receiveSize;
  connector.Adopt(KVL::Socket::Adopt(pair[0]));
  auto peer = KVL::Socket::Adopt(pair[1]);

  for (size_t at = 0; at < input.size() && connector.Connected();) {
    int status = 0;
    at += peer->Send(input.data() + at, std::min(chunk, input.size() - at), status);
    connector.Update();
    connector.SetPauseHandlePackets(false);
    uint8_t sink[4096];  // what the connector answers is read and dropped
    while (peer->Receive(sink, sizeof sink, status) > 0) {
    }
  }
  for (int i = 0; i < 3 && connector.Connected(); ++i) {
    connector.Update();
    connector.SetPauseHandlePackets(false);
  }
  // A message kept past its handling is never overwritten by those read after it.
  for (const auto& [value, packet] : kept) {
    if (packet.As<FuzzSmall>() == nullptr || packet.As<FuzzSmall>()->value != value) std::abort();
  }
  outcome.connected = connector.Connected();
  outcome.received = connector.RecvCount();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Outcome outcome = Run(data, size, 0);
  // Each pump receives all there is, whatever the size of one receive: the same messages are
  // handled in the same pumps, and the connection ends the same way.
  if ((data[0] & 0x80) != 0 && !(Run(data, size, 37) == outcome)) std::abort();
  return 0;
}
