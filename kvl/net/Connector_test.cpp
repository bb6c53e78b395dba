#include "kvl/net/Connector.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kvl/net/SessionTestKit_test.h"
#include "kvl/testing/LogCapture.h"

namespace {

using namespace kvltest;
using KVL::TimeSpan;

// ---- Configuration.

TEST(ConnectorConfigTest, RequiredKeysMustBePresentAndReadable) {
  auto remove = [](const char* attribute) {
    return [attribute](std::string& xml) {
      const size_t at = xml.find(std::string(" ") + attribute + "=\"");
      const size_t end = xml.find('"', xml.find('"', at) + 1);
      xml.erase(at, end - at + 1);
    };
  };
  auto replace = [](const std::string& from, const std::string& to) {
    return [from, to](std::string& xml) {
      for (size_t at = xml.find(from); at != std::string::npos;
           at = xml.find(from, at + to.size())) {
        xml.replace(at, from.size(), to);
      }
    };
  };
  struct Row {
    const char* what;
    std::function<void(std::string&)> edit;
    const char* error;  // empty: the node loads
  };
  const Row rows[] = {
      {"all there", [](std::string&) {}, ""},
      {"no service-type level", remove("Local"), "Config Configs/Test/Log@Local is required"},
      {"no coverage mode", remove("CheckEmptyHandler"),
       "Config Configs/Test/Log@CheckEmptyHandler is required"},
      {"no send buffer", remove("Send"), "Config Configs/Test/BufferSize@Send is required"},
      {"no receive buffer", remove("Receive"),
       "Config Configs/Test/BufferSize@Receive is required"},
      {"no async switch", remove("UseAsyncConnect"),
       "Config Configs/Test/Connector@UseAsyncConnect is required"},
      {"no time-out", remove("Timeout"), "Config Configs/Test/Connector@Timeout is required"},
      {"no cipher switch", remove("UseEncrypt"),
       "Config Configs/Test/Packet@UseEncrypt is required"},
      {"no date-time switch", remove("ConvertDatetime"),
       "Config Configs/Test/Packet@ConvertDatetime is required"},
      {"no version switch", remove("UseProtocolVersion"),
       "Config Configs/Test/Packet@UseProtocolVersion is required"},
      {"no node at all", replace("Test>", "Other>"), "Config Configs/Test/Log@Local is required"},
      {"a switch that is no switch", replace("UseEncrypt=\"False\"", "UseEncrypt=\"yes\""),
       "Config Configs/Test/Packet@UseEncrypt 'yes' is not valid"},
      {"an unknown level", replace("Local=\"None\"", "Local=\"Loud\""),
       "Config Configs/Test/Log@Local 'Loud' is not valid"},
      {"a buffer of no bytes", replace("Send=\"65536\"", "Send=\"0\""),
       "Config Configs/Test/BufferSize@Send '0' is not valid"},
      {"a fractional time-out", replace("Timeout=\"5\"", "Timeout=\"1.5\""),
       "Config Configs/Test/Connector@Timeout '1.5' is not valid"},
      {"a ping time that is no number", replace("Timeout=\"5\"", "Timeout=\"5\" PingTime=\"soon\""),
       "Config Configs/Test/Connector@PingTime 'soon' is not valid"},
      {"an unreadable time-zone switch takes its default",
       replace("ConvertDatetime", "IgnoreTimeZone=\"x\" ConvertDatetime"), ""},
  };
  for (const Row& row : rows) {
    std::string xml = ConfigXml({});
    row.edit(xml);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << row.what;
    auto manager =
        std::make_shared<KVL::PacketHandlerManager<TestLogin>>(KVL::PacketIdType::Of<eS2C>());
    try {
      TestLogin login("Local", doc, "Test", "QVR", manager, KVL::PacketIdType::Of<eC2S>(), "1", 0,
                      0, "en", 0);
      EXPECT_STREQ(row.error, "") << row.what;
      EXPECT_TRUE(login.GetConfig().IgnoreTimeZone) << row.what;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(row.error, 0), 0u) << row.what << ": " << e.what();
      EXPECT_STRNE(row.error, "") << row.what;
    }
  }
}

TEST(ConnectorConfigTest, DefaultsNamesAndTheLogOfTheLoad) {
  KVL::testing::LogCapture log;
  ConfigOptions options;
  options.logType = "dEtAiL";
  options.pingCheckTime = "2.5";
  Client<> client(options);
  const auto config = client->GetConfig();
  EXPECT_EQ(config.SessionLogType, KVL::SessionLogType::Detail);
  EXPECT_EQ(config.ConnectTimeout, TimeSpan::FromSeconds(5));
  EXPECT_EQ(config.PingCheckTime, TimeSpan::FromMilliseconds(2500));
  EXPECT_EQ(client->PingPacket(), nullptr);  // no "PingTime": no keep-alive
  EXPECT_TRUE(config.IgnoreTimeZone);
  EXPECT_TRUE(config.Option_UseIPAddress);
  EXPECT_EQ(client->GetVerify().verify_string, "QVR.eC2S");
  EXPECT_EQ(client->GetVerify().protocol_version, 30);
  EXPECT_EQ(client->GetPacketFormatterConfig().protocol_version, -1);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "Load Config : Test",
                "[PacketLog] Type:Detail, CheckEmptyHandler:Manual",
                "[BufferSize] Send:65536, Receive:65536",
                "[Connector] UseAsyncConnect:False, Timeout:00:00:05, Encrypt:False",
                "[ConnectInfo] host:, port:0",
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line in two parts
                "[Packet] UseEncrypt:False, ConvertDatetime:False, "
                "UseProtocolVersion:True IgnoreTimeZone:True",
                "",
            }));
}

TEST(ConnectorConfigTest, TheLogOfTheLoadShowsTheCipherSwitchAsConfigured) {
  for (const char* encrypt : {"True", "False"}) {
    KVL::testing::LogCapture log;
    ConfigOptions options;
    options.encrypt = encrypt;
    Client<> client(options);
    const std::string expected =
        std::string("[Connector] UseAsyncConnect:False, Timeout:00:00:05, Encrypt:") + encrypt;
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), expected), log.lines.end()) << encrypt;
  }
}

TEST(ConnectorConfigTest, TheCoverageCheckRunsAtConstructionWithTheConfiguredMode) {
  ConfigOptions options;
  options.checkEmptyHandler = "exception";
  EXPECT_THROW(Client<> client(options), std::runtime_error);  // S2C_Unhandled has no handler yet
}

// A connector class that does not check at its construction.
class UncheckedLogin : public KVL::VersionedConnector {
 public:
  using VersionedConnector::VersionedConnector;
};

TEST(ConnectorConfigTest, AManagerOfAnotherConnectorClassFailsConstruction) {
  ClientDoc doc({});
  auto manager =
      std::make_shared<KVL::PacketHandlerManager<TestGame>>(KVL::PacketIdType::Of<eS2C>());
  try {
    TestLogin login("Local", doc.doc, "Test", "QVR", manager, KVL::PacketIdType::Of<eC2S>(), "1", 0,
                    0, "en", 0);
    FAIL() << "constructed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Session Type is wrong kvltest::TestLogin != kvltest::TestGame in "
                 "KVL::PacketHandlerManager<kvltest::TestGame>");
  }
  // A class that leaves the check out is refused at its first connect.
  UncheckedLogin unchecked("Local", doc.doc, "Test", "QVR", manager, KVL::PacketIdType::Of<eC2S>(),
                           "1", 0, 0, "en", 0);
  EXPECT_THROW(unchecked.ConnectTo("127.0.0.1", 1), std::runtime_error);
  EXPECT_FALSE(unchecked.Connecting());
}

// ---- Verify records and the handshake.

TEST(ConnectorTest, EachConnectorKindSendsItsVerifyRecordFirst) {
  {
    Link<TestLogin> link;
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.Until([&] { return !link.verifyFrames.empty(); }));
    ASSERT_EQ(IdOf(link.verifyFrames[0]), KVL::PacketID::VersionedVerifyPacketId);
    const auto record = link.server->ReadBody<KVL::VersionedPacketVerify>(link.verifyFrames[0]);
    EXPECT_EQ(record.verify_string, "QVR.eC2S");
    EXPECT_EQ(record.protocol_version, 30);
    EXPECT_EQ(record.version, "1.2.3");
    EXPECT_EQ(record.revision, 1234);
    EXPECT_EQ(record.application_identifier, 7);
    EXPECT_EQ(record.runtime_platform, 2);
    EXPECT_EQ(record.device_language, "en");
  }
  {
    Link<TestGame> link;
    EXPECT_EQ(
        static_cast<const KVL::VersionKeyPacketVerify&>(link.client->GetVerify()).connection_key,
        -1);
    ASSERT_TRUE(link.Connect(
        [](TestGame& c, int32_t port) { c.ConnectTo("127.0.0.1", port, 0x1122334455667788); }));
    ASSERT_TRUE(link.Until([&] { return !link.verifyFrames.empty(); }));
    ASSERT_EQ(IdOf(link.verifyFrames[0]), KVL::PacketID::VersionKeyVerifyPacketId);
    const auto record = link.server->ReadBody<KVL::VersionKeyPacketVerify>(link.verifyFrames[0]);
    EXPECT_EQ(record.connection_key, 0x1122334455667788);
    EXPECT_EQ(record.version, "1.2.3");
  }
  {
    Link<TestContent> link;
    ASSERT_TRUE(link.Connect(
        [](TestContent& c, int32_t port) { c.ConnectTo("127.0.0.1", port, 5, 6, 7, "ko"); }));
    ASSERT_TRUE(link.Until([&] { return !link.verifyFrames.empty(); }));
    ASSERT_EQ(IdOf(link.verifyFrames[0]), KVL::PacketID::ContentsVersionKeyVerifyPacketId);
    const auto record =
        link.server->ReadBody<KVL::ContentsVersionKeyPacketVerify>(link.verifyFrames[0]);
    EXPECT_EQ(record.connection_key, 5);
    EXPECT_EQ(record.account_idx, 6);
    EXPECT_EQ(record.contents_flag, 7);
    EXPECT_EQ(record.localize, "ko");
    EXPECT_EQ(record.device_language, "en");
  }
}

TEST(ConnectorTest, PlainHandshakeNegotiatesTheVersionAndReleasesTheWaitingMessages) {
  Link<> link;
  ASSERT_TRUE(link.Connect());
  EXPECT_EQ(link.client.events,
            std::vector<std::string>{"connected"});  // a blocking connect reports at once

  // Sent before verification: held on both sides.
  EXPECT_EQ(link.client->SendPacket(C2S_Ping{1}), KVL::SendPacketResult::Success);
  link.server->GetPacketFormatterConfig().protocol_version =
      25;  // the server writes without member b
  link.server->SendPacket(S2C_Versioned{5, 6});
  ASSERT_TRUE(
      link.Until([&] { return !link.verifyFrames.empty() && link.client->RecvCount() == 1; }));
  EXPECT_TRUE(link.serverEvents == std::vector<std::string>{"verify"});

  link.server->SendHeartbeat(77);
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("ack"); }));
  EXPECT_EQ(link.client->GetPacketFormatterConfig().protocol_version,
            KVL::Connector::HeartbeatProtocolVersion);
  EXPECT_FALSE(link.client->Verified());

  link.server->SendVerified(25);
  ASSERT_TRUE(
      link.Until([&] { return link.ServerHas("ping 1") && link.client.Has("versioned 5 0"); }));
  EXPECT_EQ(link.client->GetPacketFormatterConfig().protocol_version,
            25);  // the smaller of 30 and 25
  EXPECT_TRUE(link.client->Verified());
  EXPECT_EQ(link.client.events,
            (std::vector<std::string>{"connected", "verified", "versioned 5 0"}));
  EXPECT_EQ(link.serverEvents, (std::vector<std::string>{"verify", "ack", "ping 1"}));
}

TEST(ConnectorTest, EncipheredHandshakeHoldsOutputUntilTheFirstHeartbeat) {
  ConfigOptions options;
  options.encrypt = "True";
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client(options);
  RawPeer peer(listener, true);
  client->ConnectTo("127.0.0.1", listener.Port());
  ASSERT_TRUE(peer.Accept([&] { client->Update(); }));
  for (int i = 0; i < 20; ++i) client->Update();
  EXPECT_TRUE(
      peer.ReadFrames().empty());  // nothing before the heartbeat, not even the verify frame

  const int64_t key = 0x0BADC0FFEE;
  peer.SendHeartbeat(key);
  std::vector<std::vector<uint8_t>> frames;
  ASSERT_TRUE(PumpUntil(
      [&] {
        client->Update();
        for (auto& f : peer.ReadFrames()) frames.push_back(f);
      },
      [&] { return frames.size() >= 2; }));
  // Deciphered with key indexes 1 and 2: the verify frame first, then the answer.
  EXPECT_EQ(IdOf(frames[0]), KVL::PacketID::VersionedVerifyPacketId);
  ASSERT_EQ(IdOf(frames[1]), KVL::PacketID::HeartbeatAckId);
  EXPECT_EQ(ReadFrameBody<KVL::PacketHeartbeatAck>(frames[1]).heartbeat_key,
            KVL::Encryptor::NextValue(key));

  peer.SendVerified(30);
  peer.Send(Message(S2C_Hello{3, "a"}));
  peer.Send({0, 0});  // a keep-alive steps both ciphers
  peer.Send(Message(S2C_Hello{4, "b"}));
  ASSERT_TRUE(PumpUntil([&] { client->Update(); }, [&] { return client.Has("hello 4"); }));
  EXPECT_EQ(client.events,
            (std::vector<std::string>{"connected", "verified", "hello 3", "hello 4"}));
  EXPECT_EQ(client->RecvCount(), 5);
}

TEST(ConnectorTest, MessagesGoBothWaysWithAndWithoutTheCipher) {
  for (bool encrypt : {false, true}) {
    ConfigOptions options;
    options.encrypt = encrypt ? "True" : "False";
    Link<> link(options, encrypt);
    ASSERT_TRUE(link.Connect());
    link.server->SendHeartbeat(1);
    link.server->SendVerified(30);
    for (int i = 1; i <= 3; ++i) {
      link.client->SendPacket(C2S_Ping{i});
      link.server->SendPacket(S2C_Hello{i, std::string(i * 100, 'x')});
    }
    link.client->SendPacket(C2S_Blob{KVL::ByteStream{std::vector<uint8_t>(40000, 3)}});
    ASSERT_TRUE(link.Until([&] {
      return link.ServerHas("blob 40000") && link.client.Has("hello 3");
    })) << encrypt;
    EXPECT_EQ(link.serverEvents, (std::vector<std::string>{"verify", "ack", "ping 1", "ping 2",
                                                           "ping 3", "blob 40000"}));
    EXPECT_EQ(link.client.events,
              (std::vector<std::string>{"connected", "verified", "hello 1", "hello 2", "hello 3"}));
  }
}

TEST(ConnectorTest, AClassOutsideTheNegotiatedVersionIsNotSent) {
  Link<> link;
  EXPECT_EQ(link.client->SendPacket(C2S_NewOnly{1}),
            KVL::SendPacketResult::NotConnected);  // -1: every class passes
  ASSERT_TRUE(link.Connect());
  link.server->SendHeartbeat(1);
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("ack"); }));
  const size_t queued = link.client->SendPacketCount();
  EXPECT_EQ(link.client->SendPacket(C2S_NewOnly{2}),
            KVL::SendPacketResult::VersionLower);  // 22 < 25
  EXPECT_EQ(link.client->SendPacketCount(), queued);
  link.server->SendVerified(28);
  ASSERT_TRUE(link.Until([&] { return link.client.Has("verified"); }));
  EXPECT_EQ(link.client->SendPacket(C2S_NewOnly{3}), KVL::SendPacketResult::Success);
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("new 3"); }));
  EXPECT_FALSE(link.ServerHas("new 2"));
}

// ---- Keep-alives and the ping check.

struct PingLink {
  FakeClock clock;
  Link<> link;
  explicit PingLink(std::optional<std::string> ping, std::optional<std::string> check)
      : link(Options(std::move(ping), std::move(check))) {
    EXPECT_TRUE(link.Connect());
    link.server->SendHeartbeat(1);
    link.server->SendVerified(30);
    EXPECT_TRUE(link.Until([&] { return link.client.Has("verified"); }));
  }
  static ConfigOptions Options(std::optional<std::string> ping, std::optional<std::string> check) {
    ConfigOptions options;
    options.pingTime = std::move(ping);
    options.pingCheckTime = std::move(check);
    return options;
  }
  // Moves time on in steps of a tenth of a second, pumping both ends.
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      clock.Advance(TimeSpan::FromMilliseconds(100));
      for (int k = 0; k < 3; ++k) link.Step();
    }
  }
  bool Alive() const { return link.client.connector->Connected(); }
};

TEST(ConnectorPingTest, AKeepAliveGoesOutAfterThePingTimeOfSendSilence) {
  PingLink p("1", "5");
  const int64_t received = p.link.server->RecvCount();
  p.Pass(0.5);
  EXPECT_EQ(p.link.server->RecvCount(), received);
  p.Pass(1.0);
  ASSERT_TRUE(p.link.Until([&] { return p.link.server->RecvCount() == received + 1; }));
  EXPECT_TRUE(p.Alive());
}

TEST(ConnectorPingTest, ReceiveSilenceEndsTheConnectionAndServerBytesResetIt) {
  PingLink p("1", "5");
  p.Pass(3);
  p.link.server->SendPacket(S2C_Hello{1, ""});
  ASSERT_TRUE(p.link.Until([&] { return p.link.client.Has("hello 1"); }));
  p.Pass(3);
  EXPECT_TRUE(p.Alive());  // six seconds since the connect, three since the last byte
  p.Pass(2.5);
  EXPECT_FALSE(p.Alive());
  EXPECT_EQ(p.link.client.lastCode, 109);
  EXPECT_EQ(p.link.client.lastText, "Ping Check Failed");
  ASSERT_TRUE(p.link.Until([&] { return p.link.ServerHas("disconnected 109 Ping Check Failed"); }));
}

TEST(ConnectorPingTest, ASwitchedOffCheckComesBackOnAfterItsTimeout) {
  PingLink p("1", "5");
  p.link.client->SetEnablePingCheck(false, 4);
  p.Pass(8);  // off for 4 s, then on with the silence counted from then
  ASSERT_TRUE(p.Alive());
  EXPECT_TRUE(p.link.client->EnablePingCheck());
  p.Pass(2);
  EXPECT_FALSE(p.Alive());
}

TEST(ConnectorPingTest, WithoutAPingCheckTimeSilenceNeverEndsTheConnection) {
  PingLink p("1", std::nullopt);
  const int64_t received = p.link.server->RecvCount();
  p.Pass(30);
  EXPECT_TRUE(p.Alive());
  EXPECT_GE(p.link.server->RecvCount(), received + 10);  // keep-alives still go out
}

TEST(ConnectorPingTest, WithoutAPingTimeThereIsNeitherKeepAliveNorCheck) {
  PingLink p(std::nullopt, "5");
  const int64_t received = p.link.server->RecvCount();
  p.Pass(30);
  EXPECT_TRUE(p.Alive());
  EXPECT_EQ(p.link.server->RecvCount(), received);
}

TEST(ConnectorPingTest, AReconnectAfterAnIdleSpellIsNotEndedAtOnce) {
  PingLink p("1", "5");
  p.link.client->Disconnect(0, "bye");
  p.clock.Advance(TimeSpan::FromSeconds(60));
  p.link.client->ConnectTo("127.0.0.1", p.link.listener.Port());
  for (int i = 0; i < 5; ++i) p.link.client->Update();
  EXPECT_TRUE(p.Alive());
  EXPECT_EQ(p.link.client.lastCode, 0);
}

TEST(ConnectorPingTest, AnEncipheredConnectionWithoutAHeartbeatEndsAfterThePingCheckTime) {
  FakeClock clock;
  ConfigOptions options = PingLink::Options("1", "5");
  options.encrypt = "True";
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client(options);
  RawPeer peer(listener, true);
  client->ConnectTo("127.0.0.1", listener.Port());
  ASSERT_TRUE(peer.Accept([&] { client->Update(); }));
  for (int i = 0; i < 60 && client->Connected(); ++i) {
    clock.Advance(TimeSpan::FromMilliseconds(100));
    client->Update();
  }
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(client.lastCode, 109);
  EXPECT_TRUE(peer.ReadFrames().empty());  // output was held throughout: no keep-alive, no record
}

// ---- Disconnecting and connecting.

TEST(ConnectorTest, DisconnectReportsTheLossBeforeItReturns) {
  Link<> link;
  EXPECT_FALSE(link.client->Disconnect(0, "not connected"));
  EXPECT_EQ(link.client.events, std::vector<std::string>{});
  ASSERT_TRUE(link.Connect());
  EXPECT_TRUE(link.client->Disconnect(12, "BackToLogin"));
  EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "disconnected 12"}));
  EXPECT_FALSE(link.client->Connected());
  EXPECT_EQ(link.client->GetDisconnectType(), KVL::DisconnectType::Disconnect);
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("disconnected 12 BackToLogin"); }));
}

// A plain connector without the version wait, connected to a server written by hand.
struct RawLink {
  static ConfigOptions Plain() {
    ConfigOptions options;
    options.protocol = "False";
    return options;
  }
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client{Plain()};
  RawPeer peer{listener, false};

  bool Connect() {
    client->ConnectTo("127.0.0.1", listener.Port());
    return peer.Accept([] {});
  }
};

TEST(ConnectorTest, AServerDisconnectBehindOtherFramesDropsThemAndIsReportedNextPump) {
  RawLink link;
  ASSERT_TRUE(link.Connect());
  auto& [listener, client, peer] = link;
  std::vector<uint8_t> bytes = Message(S2C_Hello{1, ""});
  const std::vector<uint8_t> second = Message(S2C_Hello{2, ""});
  bytes.insert(bytes.end(), second.begin(), second.end());
  const std::vector<uint8_t> record = Message(KVL::PacketDisconnect{110, "kick", ""});
  bytes.insert(bytes.end(), record.begin(), record.end());
  peer.WriteRaw(bytes);
  ASSERT_TRUE(PumpUntil([&c = client] { c->Update(); },
                        [&c = client] { return c->GetSocket() == nullptr; }));
  EXPECT_TRUE(client->Connected());  // reported on the next pump
  client->Update();
  EXPECT_EQ(client.events, (std::vector<std::string>{"connected", "disconnected 110"}));
  EXPECT_EQ(client.lastText, "kick");
  EXPECT_EQ(client->DisconnectedInfo().error_detail_string, "kick");
  EXPECT_EQ(client->GetDisconnectType(), KVL::DisconnectType::Disconnected);
}

TEST(ConnectorTest, AConnectionThatBreaksWithoutARecordSaysHow) {
  const struct {
    const char* what;
    std::vector<uint8_t> before;  // what the server sends before it goes
    bool reset;
    const char* text;
  } cases[] = {
      {"closed", {}, false, "Connection closed by the peer"},
      {"closed after a frame", Message(S2C_Hello{1, ""}), false, "Connection closed by the peer"},
      {"closed inside a frame",
       {0x0A, 0x00, 0x01},
       false,
       "Connection closed by the peer in the middle of a frame"},
      {"reset", {}, true, "Connection lost: Connection reset by peer"},
  };
  for (const auto& c : cases) {
    RawLink link;
    ASSERT_TRUE(link.Connect());
    auto& [listener, client, peer] = link;
    if (!c.before.empty()) peer.WriteRaw(c.before);
    if (c.reset) {
      const linger abort{1, 0};
      setsockopt(peer.socket()->Handle(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    peer.socket()->Close();
    ASSERT_TRUE(
        PumpUntil([&cl = client] { cl->Update(); }, [&cl = client] { return !cl->Connected(); }))
        << c.what;
    EXPECT_EQ(client.lastCode, static_cast<int32_t>(KVL::DisconnectErrorCode::UnknownError))
        << c.what;
    EXPECT_EQ(client.lastText, c.text) << c.what;
    EXPECT_EQ(client->DisconnectedInfo().error_detail_string, c.text) << c.what;
  }
}

TEST(ConnectorTest, ARefusedBlockingConnectFailsInsideConnectTo) {
  KVL::testing::LogCapture log;
  int32_t port;
  {
    KVL::TcpListener closed{KVL::SocketAddress::Loopback()};
    port = closed.Port();
  }
  Client<> client;
  client->ConnectTo("127.0.0.1", port);
  EXPECT_EQ(client.events, std::vector<std::string>{"connect failed"});
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(log.warnings.back(), "[Test] Connect Failed : 127.0.0.1:" + std::to_string(port));
}

TEST(ConnectorTest, AnAsynchronousConnectCompletesInALaterPump) {
  ConfigOptions options;
  options.async = "True";
  Link<> link(options);
  link.client->ConnectTo("127.0.0.1", link.listener.Port());
  EXPECT_TRUE(link.client->Connecting());
  EXPECT_TRUE(link.client.events.empty());
  EXPECT_THROW(link.client->ConnectTo("127.0.0.1", link.listener.Port()), std::runtime_error);
  ASSERT_TRUE(
      PumpUntil([&] { link.client->Update(); }, [&] { return link.client.Has("connected"); }));
  EXPECT_FALSE(link.client->Connecting());
  EXPECT_TRUE(link.client->Connected());
}

TEST(ConnectorTest, AnAsynchronousConnectTimesOut) {
  FakeClock clock;
  // A listener whose queue is full lets no further connect complete.
  KVL::TcpListener listener{KVL::SocketAddress::Loopback(), 0};
  std::vector<std::unique_ptr<KVL::Socket>> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(KVL::Socket::Open(KVL::SocketAddress::Family::IPv4));
    fillers.back()->BeginConnect(listener.LocalAddress());
  }
  ConfigOptions options;
  options.async = "True";
  options.timeout = "2";
  Client<> client(options);
  client->ConnectTo("127.0.0.1", listener.Port());
  for (int i = 0; i < 10; ++i) client->Update();
  ASSERT_TRUE(client->Connecting()) << "the connect completed although the queue is full";
  clock.Advance(TimeSpan::FromSeconds(3));
  client->Update();
  EXPECT_EQ(client.events, std::vector<std::string>{"connect failed"});
  EXPECT_FALSE(client->Connecting());
  EXPECT_EQ(client->GetSocket(), nullptr);
  while (listener.Accept()) {
  }
  for (int i = 0; i < 10; ++i)
    client->Update();  // a completion now would have no socket to land on
  EXPECT_EQ(client.events, std::vector<std::string>{"connect failed"});
}

TEST(ConnectorTest, AReconnectFromTheDisconnectCallbackKeepsTheNewConnection) {
  Link<> link;
  ASSERT_TRUE(link.Connect());
  bool again = true;
  link.client->AddDisconnectedCallback([&](KVL::Session&, int32_t, const std::string&) {
    if (std::exchange(again, false)) link.client->ConnectTo("127.0.0.1", link.listener.Port());
  });
  EXPECT_TRUE(link.client->Disconnect(0, "again"));
  EXPECT_TRUE(link.client->Connected());
  ASSERT_NE(link.client->GetSocket(), nullptr);
  EXPECT_TRUE(link.client->GetSocket()->Connected());
  EXPECT_EQ(link.client.events,
            (std::vector<std::string>{"connected", "disconnected 0", "connected"}));
}

TEST(ConnectorTest, AReconnectFromTheConnectFailedCallbackKeepsTheNewConnection) {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  int32_t closedPort;
  {
    KVL::TcpListener closed{KVL::SocketAddress::Loopback()};
    closedPort = closed.Port();
  }
  Client<> client;
  client->AddConnectedCallback([&](bool ok) {
    if (!ok) client->ConnectTo("127.0.0.1", listener.Port());
  });
  client->ConnectTo("127.0.0.1", closedPort);
  EXPECT_TRUE(client->Connected());
  EXPECT_EQ(client.events, (std::vector<std::string>{"connect failed", "connected"}));
}

TEST(ConnectorTest, PacketsDeferredBeforeAHandlerClosedTheConnectionDoNotReachTheNextOne) {
  ConfigOptions options;
  options.protocol = "False";
  Link<> link(options);
  link.client->delay = [](const KVL::PacketContainer& p) { return p.As<S2C_Hello>() != nullptr; };
  link.client.onVersioned = [](TestLogin& c, S2C_Versioned&) { c.Disconnect(0, "from a handler"); };
  ASSERT_TRUE(link.Connect());
  link.server->SendPacket(S2C_Hello{1, ""});
  link.server->SendPacket(S2C_Hello{2, ""});
  link.server->SendPacket(S2C_Versioned{1, 1});
  ASSERT_TRUE(link.Until([&] { return link.client.Has("disconnected 0"); }));

  link.client->delay = nullptr;
  ASSERT_TRUE(link.Connect());
  for (int i = 0; i < 20; ++i) link.Step();
  EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "versioned 1 1",
                                                          "disconnected 0", "connected"}));
}

}  // namespace
