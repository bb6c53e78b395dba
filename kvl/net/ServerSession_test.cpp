/*
 * Drives a server session over a loopback TCP connection from a bare socket that writes hand-built
 * frames. Callbacks on the server side turn what arrives into strings in one list, and the test
 * compares that list, order included, once the client's disconnect record has ended the session.
 */
#include "kvl/net/ServerSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "kvl/net/SessionTestKit_test.h"

namespace {

using namespace kvltest;

// A client written by hand against the server side.
struct RawClient {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::Socket> socket = KVL::Socket::Open(KVL::SocketAddress::Family::IPv4);
  std::unique_ptr<KVL::ServerSession> server;
  std::vector<std::string> events;

  // The callbacks set here capture this, so the object must stay where it was built.
  RawClient() {
    EXPECT_EQ(socket->Connect(listener.LocalAddress()), 0);
    // Switched only after Connect, which has to finish and return 0 first.
    socket->SetBlocking(false);
    std::unique_ptr<KVL::Socket> accepted;
    EXPECT_TRUE(PumpUntil([] {}, [&] { return (accepted = listener.Accept()) != nullptr; }));
    KVL::ServerSession::Settings settings;
    settings.SendPacketIdType = KVL::PacketIdType::Of<eS2C>();
    server = std::make_unique<KVL::ServerSession>(std::move(accepted), ServerManager(), settings);
    server->OnVerify = [this](KVL::ServerSession& s, int16_t id, std::span<const uint8_t> frame) {
      // An exception leaving a handler would make Session::handle_packets disconnect and drop the
      // acks queued behind the bad frame.
      try {
        events.push_back("verify " + std::to_string(id) + " " +
                         s.ReadBody<KVL::PacketVerify>(frame).verify_string);
      } catch (const std::exception& e) {
        events.push_back(std::string("bad verify: ") + e.what());
      }
    };
    server->OnHeartbeatAck = [this](KVL::ServerSession&, int64_t key, bool expected) {
      events.push_back("ack " + std::to_string(key) + (expected ? " expected" : " wrong"));
    };
    server->AddDisconnectedCallback([this](KVL::Session&, int32_t code, const std::string& text) {
      events.push_back("disconnected " + std::to_string(code) + " " + text);
    });
  }
  void Write(const std::vector<uint8_t>& bytes) {
    int status = 0;
    EXPECT_EQ(socket->Send(bytes.data(), bytes.size(), status), bytes.size());
  }
};

TEST(ServerSessionTest, ReportsVerifyRecordsHeartbeatAnswersAndTheClientsDisconnect) {
  RawClient c;
  c.server->SendHeartbeat(10);
  c.server->SendHeartbeat(11);
  KVL::PacketVerify verify;
  verify.verify_string = "QVR.eC2S";
  std::vector<uint8_t> bytes = Message(verify);
  std::vector<uint8_t> longer = Message(verify);
  longer.push_back(0);
  // The frame's length field counts the extra byte, so the acks behind it still start where the
  // server looks; only the body read finds one byte left over.
  longer[0] += 1;
  bytes.insert(bytes.end(), longer.begin(), longer.end());
  // The first key is the answer expected to heartbeat 10, the second a wrong one.
  for (int64_t key : {KVL::Encryptor::NextValue(10), int64_t{5}}) {
    const auto ack = Message(KVL::PacketHeartbeatAck{key});
    bytes.insert(bytes.end(), ack.begin(), ack.end());
  }
  c.Write(bytes);
  ASSERT_TRUE(PumpUntil([&] { c.server->Update(); }, [&] { return c.events.size() == 4; }));
  c.Write(
      Message(KVL::PacketDisconnect{-102, "quit", ""}));  // alone: it drops what is queued with it
  // Session::OnDisconnected clears bConnected and runs the callbacks in one call, so the fifth
  // event is recorded before this wait ends.
  ASSERT_TRUE(PumpUntil([&] { c.server->Update(); }, [&] { return !c.server->Connected(); }));
  EXPECT_EQ(c.events, (std::vector<std::string>{
                          "verify -302 QVR.eC2S",
                          "bad verify: [KVL.PacketVerify] Stream Left : 1",
                          "ack " + std::to_string(KVL::Encryptor::NextValue(10)) + " expected",
                          "ack 5 wrong",
                          "disconnected -102 quit",
                      }));
}

}  // namespace
