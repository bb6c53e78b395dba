#include "kvl/net/RelayConnector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/net/RelayPacketHandlerManager.h"
#include "kvl/net/SessionTestKit_test.h"

namespace {

using namespace kvltest;

class TestRelay : public KVL::RelayConnector {
 public:
  using RelayConnector::RelayConnector;
};

struct RelayLink {
  ClientDoc doc{RelayOptions()};
  std::shared_ptr<KVL::PacketHandlerManager<TestRelay>> manager =
      std::make_shared<KVL::PacketHandlerManager<TestRelay>>(KVL::PacketIdType::Of<eS2C>());
  std::shared_ptr<KVL::RelayPacketHandlerManager<TestRelay>> relays =
      std::make_shared<KVL::RelayPacketHandlerManager<TestRelay>>(KVL::PacketIdType::Of<eRelay>());
  TestRelay client{"Local", doc.doc, "Test", "QVR", manager, KVL::PacketIdType::Of<eC2S>(), relays};
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::ServerSession> server;
  std::vector<std::vector<uint8_t>> relayFrames;
  std::vector<std::vector<uint8_t>> verifyFrames;
  std::vector<std::string> received;

  static ConfigOptions RelayOptions() {
    ConfigOptions options;
    options.protocol = "False";
    return options;
  }

  RelayLink() {
    relays->AddHandler<R_Chat>([this](int32_t sender, bool broadcast, R_Chat& chat) {
      received.push_back(std::to_string(sender) + (broadcast ? " to all: " : " to me: ") +
                         chat.text);
    });
    client.ConnectTo("127.0.0.1", listener.Port(), 99);
    std::unique_ptr<KVL::Socket> accepted;
    EXPECT_TRUE(PumpUntil([] {}, [&] { return (accepted = listener.Accept()) != nullptr; }));
    KVL::ServerSession::Settings settings;
    settings.SendPacketIdType = KVL::PacketIdType::Of<eS2C>();
    server = std::make_unique<KVL::ServerSession>(std::move(accepted), ServerManager(), settings);
    server->OnRelay = [this](KVL::ServerSession&, std::span<const uint8_t> f) {
      relayFrames.emplace_back(f.begin(), f.end());
    };
    server->OnVerify = [this](KVL::ServerSession&, int16_t, std::span<const uint8_t> f) {
      verifyFrames.emplace_back(f.begin(), f.end());
    };
  }
  bool Until(const std::function<bool()>& done) {
    return PumpUntil(
        [&] {
          client.Update();
          server->Update();
        },
        done);
  }
};

TEST(RelayConnectorTest, VerifiesWithTheKeyAndTheRelayVersion) {
  RelayLink link;
  ASSERT_TRUE(link.Until([&] { return !link.verifyFrames.empty(); }));
  ASSERT_EQ(IdOf(link.verifyFrames[0]), KVL::PacketID::RelayVerifyPacketId);
  const auto record = link.server->ReadBody<KVL::RelayPacketVerify>(link.verifyFrames[0]);
  EXPECT_EQ(record.connection_key, 99);
  EXPECT_EQ(record.relay_protocol_version, 3);
  EXPECT_EQ(record.protocol_version, 30);
}

TEST(RelayConnectorTest, RelayFramesToOnePeerAndToAll) {
  RelayLink link;
  link.client.SendRelayPacket(5, R_Chat{"hello"});  // an inner frame of 10 bytes
  link.client.BroadcastRelayPacket(R_Chat{"hello"});
  ASSERT_TRUE(link.Until([&] { return link.relayFrames.size() == 2; }));
  const std::vector<uint8_t> text = {5, 'h', 'e', 'l', 'l', 'o'};
  std::vector<uint8_t> one = {16, 0, 0x06, 0xFD, 5, 0, 0, 0, 7, 0};
  one.insert(one.end(), text.begin(), text.end());
  std::vector<uint8_t> all = {12, 0, 0x05, 0xFD, 7, 0};
  all.insert(all.end(), text.begin(), text.end());
  EXPECT_EQ(link.relayFrames[0], one);
  EXPECT_EQ(link.relayFrames[1], all);
}

TEST(RelayConnectorTest, ReceivedRelayFramesReachTheRelayHandlerWithTheSender) {
  RelayLink link;
  std::vector<uint8_t> body = {42, 0, 0, 0, 7, 0, 2, 'h', 'i'};
  link.server->SendStream(Frame(KVL::PacketID::PeerRelayBroadcast, body));
  body[0] = 43;
  link.server->SendStream(Frame(KVL::PacketID::PeerRelay, body));
  // A sender index past 16 bits: its upper half stands where the inner frame's length would.
  const std::vector<uint8_t> far = {0x70, 0x11, 0x01, 0x00, 7, 0, 2, 'h', 'i'};  // 70000
  link.server->SendStream(Frame(KVL::PacketID::PeerRelay, far));
  ASSERT_TRUE(link.Until([&] { return link.received.size() == 3; }));
  EXPECT_EQ(link.received,
            (std::vector<std::string>{"42 to all: hi", "43 to me: hi", "70000 to me: hi"}));
}

TEST(RelayConnectorTest, NothingIsSentWhileDisconnected) {
  RelayLink link;
  link.client.Disconnect(0, "bye");
  EXPECT_NO_THROW(link.client.SendRelayPacket(1, R_Chat{"x"}));
  EXPECT_NO_THROW(link.client.BroadcastRelayPacket(R_Chat{"x"}));
  EXPECT_EQ(link.client.SendPacketCount(), 0u);
}

}  // namespace
