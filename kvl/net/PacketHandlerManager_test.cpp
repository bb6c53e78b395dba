#include "kvl/net/PacketHandlerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/net/PacketLogRule.h"
#include "kvl/net/SessionTestKit_test.h"
#include "kvl/testing/LogCapture.h"

namespace {

using namespace kvltest;
using KVL::PacketLogRule;
using KVL::PacketLogType;
using KVL::SessionLogType;

// A session that is never connected: enough to read and dispatch frames.
class IdleSession : public KVL::ServerSession {
 public:
  using ServerSession::ServerSession;
};

struct Fixture {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::Socket> client = KVL::Socket::Open(KVL::SocketAddress::Family::IPv4);
  std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> manager = ServerManager();
  std::unique_ptr<KVL::ServerSession> session;

  Fixture() {
    EXPECT_EQ(client->Connect(listener.LocalAddress()), 0);
    std::unique_ptr<KVL::Socket> accepted;
    PumpUntil([] {}, [&] { return (accepted = listener.Accept()) != nullptr; });
    session = std::make_unique<KVL::ServerSession>(std::move(accepted), manager,
                                                   KVL::ServerSession::Settings{});
  }

  std::string DeserializeError(const std::vector<uint8_t>& frame) {
    try {
      manager->deserialize_packet(*session, frame, 7);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no failure)";
  }
};

TEST(PacketLogRuleTest, SendAndReceiveTables) {
  using F = PacketLogRule::Form;
  struct Row {
    PacketLogType packet;
    F send[4];  // session None, NameOnly, Detail, Always
    F receive[4];
  };
  const Row rows[] = {
      {PacketLogType::None,
       {F::None, F::None, F::None, F::None},
       {F::None, F::None, F::None, F::Detail}},
      {PacketLogType::NameOnly,
       {F::None, F::Name, F::Name, F::Name},
       {F::None, F::Name, F::Name, F::Name}},
      {PacketLogType::Detail,
       {F::None, F::Name, F::Detail, F::Detail},
       {F::None, F::Name, F::Detail, F::Detail}},
      {PacketLogType::Always,
       {F::Detail, F::Detail, F::Detail, F::Detail},
       {F::Detail, F::Detail, F::Detail, F::Detail}},
      {PacketLogType::Important,
       {F::Detail, F::Name, F::Detail, F::Detail},
       {F::Detail, F::Name, F::Detail, F::Detail}},
  };
  for (const Row& row : rows) {
    for (int s = 0; s < 4; ++s) {
      const auto session = static_cast<SessionLogType>(s);
      EXPECT_EQ(PacketLogRule::Send(row.packet, session).form, row.send[s])
          << int(row.packet) << "/" << s;
      EXPECT_EQ(PacketLogRule::Receive(row.packet, session).form, row.receive[s])
          << int(row.packet) << "/" << s;
      EXPECT_EQ(PacketLogRule::Send(row.packet, session).important,
                row.packet == PacketLogType::Important && s != 1);
    }
  }
}

TEST(PacketHandlerManagerTest, RegistrationRules) {
  KVL::PacketHandlerManagerRemovable<KVL::ServerSession> manager(KVL::PacketIdType::Of<eC2S>());
  manager.AddHandler<C2S_Ping>([](KVL::ServerSession&, C2S_Ping&) {});
  EXPECT_TRUE(manager.IsExist(1));
  try {
    manager.AddHandler<C2S_Ping>([](KVL::ServerSession&, C2S_Ping&) {});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Already exist packetId : kvltest.C2S_Ping");
  }
  manager.RemoveHandler<C2S_Ping>();
  EXPECT_FALSE(manager.IsExist(1));
  manager.AddHandler<C2S_Ping>(
      [](KVL::ServerSession&, C2S_Ping&) {});  // the deserializer stays, no second one
  EXPECT_THROW(manager.RemoveHandler<C2S_Blob>(), std::runtime_error);
  // A message of another enumeration cannot be registered here.
  EXPECT_THROW(manager.AddHandler<S2C_Hello>([](KVL::ServerSession&, S2C_Hello&) {}),
               std::exception);
}

// Handling follows registration: a removed handler is not called again, and the one registered
// after it is.
TEST(PacketHandlerManagerTest, HandlingCallsTheHandlerRegisteredNow) {
  Fixture f;
  KVL::PacketHandlerManagerRemovable<KVL::ServerSession> manager(KVL::PacketIdType::Of<eC2S>());
  std::vector<std::string> calls;
  manager.AddHandler<C2S_Ping>(
      [&](KVL::ServerSession&, C2S_Ping& p) { calls.push_back("first " + std::to_string(p.seq)); });
  auto ping = manager.deserialize_packet(*f.session, Message(C2S_Ping{4}), 0);
  ASSERT_TRUE(ping);
  manager.handle_packet(*f.session, *ping);
  manager.RemoveHandler<C2S_Ping>();
  try {
    manager.handle_packet(*f.session, *ping);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Packet handler doesn't exist:kvltest.C2S_Ping");
  }
  manager.AddHandler<C2S_Ping>([&](KVL::ServerSession&, C2S_Ping& p) {
    calls.push_back("second " + std::to_string(p.seq));
  });
  manager.handle_packet(*f.session, *ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 4", "second 4"}));
}

// A connection whose manager drops a frame goes on with the frames around it, in their order.
TEST(PacketHandlerManagerTest, ADroppedFrameLeavesNothingToHandle) {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::Socket> client = KVL::Socket::Open(KVL::SocketAddress::Family::IPv4);
  ASSERT_EQ(client->Connect(listener.LocalAddress()), 0);
  std::unique_ptr<KVL::Socket> accepted;
  ASSERT_TRUE(PumpUntil([] {}, [&] { return (accepted = listener.Accept()) != nullptr; }));
  auto manager = std::make_shared<KVL::DummyPacketHandlerManager<KVL::ServerSession>>(
      KVL::PacketIdType::Of<eC2S>());
  std::vector<int32_t> seen;
  manager->AddHandler<C2S_Ping>([&](KVL::ServerSession&, C2S_Ping& p) { seen.push_back(p.seq); });
  KVL::ServerSession session(std::move(accepted), manager, KVL::ServerSession::Settings{});
  std::vector<uint8_t> bytes;
  for (const std::vector<uint8_t>& frame :
       {Message(C2S_Ping{1}), Frame(static_cast<int16_t>(eC2S::Blob), {}), Message(C2S_Ping{2}),
        Frame(static_cast<int16_t>(eC2S::Blob), {}), Frame(static_cast<int16_t>(eC2S::Blob), {}),
        Message(C2S_Ping{3})}) {
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  int status = 0;
  ASSERT_EQ(client->Send(bytes.data(), bytes.size(), status), bytes.size());
  ASSERT_TRUE(PumpUntil([&] { session.Update(); }, [&] { return seen.size() >= 3; }));
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(session.Connected());
  EXPECT_EQ(session.RecvPacketCount(), 0u);
  EXPECT_EQ(session.RecvCount(), 6);
}

TEST(PacketHandlerManagerTest, CoverageCheckInValueOrder) {
  KVL::PacketHandlerManager<KVL::ServerSession> manager(KVL::PacketIdType::Of<eC2S>());
  manager.AddDummyHandler<C2S_Ping>();
  try {
    manager.CheckEmptyHandler(KVL::CheckEmptyHandlerType::Exception);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "PacketHandler Empty : eC2S.Blob");  // the first missing value
  }
  KVL::testing::LogCapture log;
  manager.CheckEmptyHandler(KVL::CheckEmptyHandlerType::Log);
  EXPECT_EQ(log.errors, (std::vector<std::string>{"PacketHandler Empty : eC2S.Blob",
                                                  "PacketHandler Empty : eC2S.NewOnly"}));
  EXPECT_EQ(log.lines, std::vector<std::string>{""});
  manager.AddNullHandler(eC2S::Blob);
  manager.AddDummyHandler<C2S_NewOnly>();
  EXPECT_NO_THROW(manager.CheckEmptyHandler(KVL::CheckEmptyHandlerType::Exception));
  EXPECT_NO_THROW(KVL::PacketHandlerManager<KVL::ServerSession>(KVL::PacketIdType::Of<eC2S>())
                      .CheckEmptyHandler(KVL::CheckEmptyHandlerType::Manual));
}

TEST(PacketHandlerManagerTest, DeserializationFailures) {
  Fixture f;
  f.manager->AddDummyHandler<C2S_Ping>();
  std::vector<uint8_t> longer = Message(C2S_Ping{5});
  longer.push_back(0);
  longer[0] += 1;
  std::vector<uint8_t> shorter = Frame(1, {1, 2});
  struct Row {
    std::vector<uint8_t> frame;
    std::string error;
  } rows[] = {
      {longer, "[kvltest.C2S_Ping] Stream Left : 1, recvIndex : 7"},
      {shorter,
       "[kvltest.C2S_Ping] Unable to read beyond the end of the stream., length : 6, recvIndex : "
       "7"},
      {Frame(2, {}), "Packet type doesn't exist(2) : eC2S.Blob, recvIndex:7"},
      {Frame(99, {}), "Invalid PacketId : 99, recvIndex:7"},
  };
  for (const Row& row : rows) EXPECT_EQ(f.DeserializeError(row.frame), row.error);

  KVL::DummyPacketHandlerManager<KVL::ServerSession> dummy(KVL::PacketIdType::Of<eC2S>());
  EXPECT_FALSE(dummy.deserialize_packet(*f.session, Frame(2, {}), 1).has_value());
  EXPECT_THROW(dummy.deserialize_packet(*f.session, Frame(99, {}), 1), std::runtime_error);
}

TEST(PacketHandlerManagerTest, HandlingChecksClassesAndRunsTheHooksAroundTheHandler) {
  Fixture f;
  std::vector<std::string> calls;
  f.manager->AddHandler<C2S_Ping>(
      [&](KVL::ServerSession&, C2S_Ping& p) { calls.push_back("ping " + std::to_string(p.seq)); });
  f.manager->OnPreHandle([&](int16_t id, const KVL::PacketContainer&) {
    calls.push_back("pre " + std::to_string(id));
  });
  f.manager->OnPostHandle([&](int16_t id, const KVL::PacketContainer&) {
    calls.push_back("post " + std::to_string(id));
  });
  auto container = f.manager->deserialize_packet(*f.session, Message(C2S_Ping{9}), 0);
  ASSERT_TRUE(container);
  EXPECT_EQ(container->packet_size, 8);
  f.manager->handle_packet(*f.session, *container);
  EXPECT_EQ(calls, (std::vector<std::string>{"pre 1", "ping 9", "post 1"}));

  f.manager->AddNullHandler(eC2S::Blob);
  f.manager->AddPacketType<C2S_Blob>();
  auto blob = f.manager->deserialize_packet(*f.session, Message(C2S_Blob{}), 0);
  EXPECT_THROW(f.manager->handle_packet(*f.session, *blob), std::runtime_error);

  // A handler typed for another connection class refuses this session.
  KVL::PacketHandlerManager<IdleSession> other(KVL::PacketIdType::Of<eC2S>());
  other.AddDummyHandler<C2S_Ping>();
  try {
    other.handle_packet(*f.session, *container);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "SessionType is wrong");
  }
}

}  // namespace
