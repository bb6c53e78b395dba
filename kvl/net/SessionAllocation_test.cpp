// Frames in steady state allocate nothing: once buffers, queues and packet pools have grown to a
// load, the same load again costs no allocation, in either direction, plain or enciphered.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "kvl/net/SessionTestKit_test.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace {

using namespace kvltest;

struct Pair {
  ClientDoc doc;
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::shared_ptr<KVL::PacketHandlerManager<TestLogin>> manager =
      std::make_shared<KVL::PacketHandlerManager<TestLogin>>(KVL::PacketIdType::Of<eS2C>());
  std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> serverManager = ServerManager();
  std::unique_ptr<TestLogin> client;
  std::unique_ptr<KVL::ServerSession> server;
  int64_t clientHandled = 0;
  int64_t serverHandled = 0;

  explicit Pair(const ConfigOptions& options) : doc(options) {
    manager->AddHandler<S2C_Hello>([this](TestLogin&, S2C_Hello& m) {
      clientHandled += m.value == 7 && m.text == "seven" ? 1 : 0;
    });
    serverManager->AddHandler<C2S_Ping>(
        [this](KVL::ServerSession&, C2S_Ping& m) { serverHandled += m.seq == 3 ? 1 : 0; });
    client = std::make_unique<TestLogin>("Local", doc.doc, "Test", "QVR", manager,
                                         KVL::PacketIdType::Of<eC2S>(), "1.2.3", int16_t{7},
                                         int16_t{2}, "en", 1234);
  }
  bool Connect(bool encrypt) {
    client->ConnectTo("127.0.0.1", listener.Port());
    std::unique_ptr<KVL::Socket> accepted;
    if (!PumpUntil([&] { client->Update(); },
                   [&] { return (accepted = listener.Accept()) != nullptr; }))
      return false;
    KVL::ServerSession::Settings settings;
    settings.UseEncrypt = encrypt;
    settings.SendPacketIdType = KVL::PacketIdType::Of<eS2C>();
    server = std::make_unique<KVL::ServerSession>(std::move(accepted), serverManager, settings);
    server->OnVerify = [](KVL::ServerSession&, int16_t, std::span<const uint8_t>) {};
    server->SendHeartbeat(1);  // starts the client's output (and its send cipher)
    return true;
  }
  // Sends `count` messages each way and pumps until both ends handled them.
  bool Exchange(int count) {
    const int64_t client0 = clientHandled, server0 = serverHandled;
    for (int i = 0; i < count; ++i) {
      server->SendPacket(S2C_Hello{7, "seven"});
      client->SendPacket(C2S_Ping{3});
    }
    // A loop of its own: the kit's pump takes std::function, whose captures would allocate.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (clientHandled - client0 < count || serverHandled - server0 < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      server->Update();
      client->Update();
    }
    return clientHandled - client0 == count && serverHandled - server0 == count;
  }
};

TEST(SessionAllocationTest, SteadyStateFramesAllocateNothing) {
  for (const bool encrypt : {false, true}) {
    ConfigOptions options;
    options.protocol = "False";
    options.encrypt = encrypt ? "True" : "False";
    Pair pair(options);
    ASSERT_TRUE(pair.Connect(encrypt)) << encrypt;
    // Two rounds of four times the measured load first: the rooms grow to it, whatever share of
    // it each pump happens to carry.
    for (int round = 0; round < 2; ++round) ASSERT_TRUE(pair.Exchange(4000)) << encrypt;
    qvr::testing::AllocationCounter allocations;
    ASSERT_TRUE(pair.Exchange(1000)) << encrypt;
    EXPECT_EQ(allocations.Count(), 0u) << (encrypt ? "enciphered" : "plain");
    EXPECT_TRUE(pair.client->Connected());
  }
}

}  // namespace
