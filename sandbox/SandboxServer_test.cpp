/*
 * Drives the sandbox's servers over real loopback sockets and checks what they send, log and
 * record. A hand-written client builds its frames as bytes, so it can send ones that a proper
 * connector would not. Client and servers share the test's thread: the client's waiting loop also
 * pumps the sandbox, so nothing written reaches a server's code until the test waits for
 * something. Most tests first go through the handshake of heartbeat, verify record and heartbeat
 * answer, wait for the verified record, and only then send the message under test. Refusals are
 * checked by the disconnect record's code and mostly also by the log.
 */
#include "sandbox/SandboxServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstring>

#include "kvl/data/Format.h"
#include "kvl/net/BinaryReader.h"
#include "kvl/net/Encryptor.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/testing/FakeClock.h"
#include "kvl/testing/PollUntil.h"
#include "net/messages/CardMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace sandboxtest;

// Must equal the connectionKey written out in kScenario, whose text cannot refer to this constant;
// the game server refuses a key that is in none of the scenario's worlds.
constexpr int64_t kWorldKey = 730145;

// Version 100 lies between the versions the test clients send, 125 and 90, so the smaller of the
// two comes once from each side. The pushed ack carries 7 and the answer copies the request's
// number, which lets a test tell two messages of the same class apart.
const char* kScenario = R"({
  "protocol_version": 100,
  "worlds": [{"world_idn": 1, "name": "Test", "connectionKey": 730145,
              "host_name": "$game.host", "port": "$game.port"}],
  "login": {
    "after_verify": [{"message": "L2C_TestAck", "fields": {"ack_number": 7}}],
    "requests": {"C2L_Test": {"answer": [{"message": "L2C_TestAck",
                                          "fields": {"ack_number": "$request.number"}}]}}
  },
  "http": {"patch_folder": "patch", "json": {"/status": {"login": "${login.host}:${login.port}",
                                                         "time": "$server_time"}}}
})";

// Gives the whole frame, length and id included. The formatter settings must stay the same as
// those Expect reads with.
template <class T>
std::vector<uint8_t> Frame(const T& packet) {
  return KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{true, true, 125});
}

// A client written by hand, plain, against one of the sandbox's servers.
class RawClient {
 public:
  RawClient(Sandbox& sandbox, SandboxRole role) : sandbox_(sandbox) {
    // The connect is made while the socket still blocks, and completes before the server has
    // accepted, since accepting takes an Update. After that the socket must not block: a waiting
    // Receive would stop the very thread that has to pump the server.
    socket_ = KVL::Socket::Open(KVL::SocketAddress::Family::IPv4);
    EXPECT_EQ(socket_->Connect(KVL::SocketAddress::Loopback(sandbox.Port(role))), 0);
    socket_->SetBlocking(false);
  }

  // Does not pump the sandbox, so several writes in a row are all sent before the server handles
  // the first one.
  void Write(const std::vector<uint8_t>& bytes) {
    int status = 0;
    EXPECT_EQ(socket_->Send(bytes.data(), bytes.size(), status), bytes.size());
  }

  // The next frame from the server, keep-alives skipped; none once the server closed the
  // connection or after the limit.
  std::optional<std::vector<uint8_t>> Next(
      std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    std::optional<std::vector<uint8_t>> frame;
    KVL::testing::PollQuietlyUntil(
        [&] {
          if (onStep) onStep();
          sandbox_.Update();
          uint8_t buffer[4096];
          int status = 0;
          const size_t n = socket_->Receive(buffer, sizeof buffer, status);
          if (n > 0) in_.insert(in_.end(), buffer, buffer + n);
          // Zero bytes with Success is the server's orderly close; with another status, zero bytes
          // does not count as a close.
          if (n == 0 && status == KVL::Socket::Success) closed_ = true;
        },
        [&] { return (frame = Take()).has_value() || closed_; }, limit);
    return frame;
  }

  // The body of the next frame of that id, skipping others; fails the test when none comes.
  template <class T>
  std::optional<T> Expect() {
    // Frames with another id are dropped for good, so expectations must follow the order of
    // sending. The bound of 20 keeps a server that sends other frames without end from holding the
    // test here.
    for (int i = 0; i < 20; ++i) {
      const auto frame = Next();
      if (!frame) break;
      // A frame starts with two bytes of length and two of id, low byte first: 04 00 30 75 is a
      // frame of 4 bytes with id 0x7530, which is 30000. The body begins after these four bytes,
      // hence the ReadBytes(4) below.
      int16_t id;
      std::memcpy(&id, frame->data() + 2, 2);
      if (id != T::kvlPacketAttribute.GetPacketIdRaw()) continue;
      KVL::BinaryReader reader(*frame);
      reader.ReadBytes(4);
      return KVL::PacketReadFormatter::Serialize<T>(reader, {true, true, 125});
    }
    ADD_FAILURE() << "no " << T::kvlValueInfo.FullName() << " came";
    return std::nullopt;
  }

  // Verify record and the right answer to the first heartbeat; the server's key comes first.
  template <class V>
  void Handshake(const V& verify) {
    const auto heartbeat = Expect<KVL::PacketHeartbeat>();
    ASSERT_TRUE(heartbeat);
    Write(Frame(verify));
    // The answer is computed from the key just received and must come after the verify record, the
    // order the server demands. Neither write waits for a reply, so a refused verify record shows
    // only when the caller next reads.
    Write(Frame(KVL::PacketHeartbeatAck{KVL::Encryptor::NextValue(heartbeat->heartbeat_key)}));
  }

  bool Closed() const { return closed_; }
  int KeepAlives() const { return keepAlives_; }
  // Runs before each pump of the sandbox (to step a fake clock).
  std::function<void()> onStep;

 private:
  // Cuts one frame off the front of in_, or gives none while the frame is incomplete; the partial
  // bytes stay for the next Receive.
  std::optional<std::vector<uint8_t>> Take() {
    while (in_.size() >= 2) {
      uint16_t length;
      std::memcpy(&length, in_.data(), 2);
      // A length of zero is a keep-alive: just these two bytes, with no id or body. It is counted
      // and passed over, so callers of Next do not see it.
      if (length == 0) {
        in_.erase(in_.begin(), in_.begin() + 2);
        ++keepAlives_;
        continue;
      }
      // The length counts its own two bytes, so it is compared with, and cut from, the buffer as
      // it stands.
      if (in_.size() < length) return std::nullopt;
      std::vector<uint8_t> frame(in_.begin(), in_.begin() + length);
      in_.erase(in_.begin(), in_.begin() + length);
      return frame;
    }
    return std::nullopt;
  }

  Sandbox& sandbox_;
  std::unique_ptr<KVL::Socket> socket_;
  std::vector<uint8_t> in_;
  bool closed_ = false;
  int keepAlives_ = 0;
};

KVL::VersionedPacketVerify LoginVerify() {
  KVL::VersionedPacketVerify verify;
  verify.verify_string = "QVR.PID_C2L";
  verify.protocol_version = 125;
  verify.version = "1.2.3.5";
  return verify;
}

// The key is a parameter so that a test can offer one of no world, such as 5.
KVL::VersionKeyPacketVerify GameVerify(int64_t key) {
  KVL::VersionKeyPacketVerify verify;
  verify.verify_string = "QVR.PID_C2G";
  verify.protocol_version = 125;
  verify.connection_key = key;
  return verify;
}

class SandboxServerTest : public ::testing::Test {
 protected:
  // The folder given to Parse is the real scenarios folder, because the HTTP test reads a file
  // from the scenario's relative "patch" folder.
  SandboxServerTest()
      : sandbox(
            Scenario::Parse(kScenario, std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios"),
            Options(NetworkConfig(false), &log)) {}

  // Looks for the text in any line since the log was last cleared, not just in the newest.
  bool Logged(const std::string& text) const {
    for (const std::string& line : log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Declared before sandbox, which is built with a pointer to it: members are built in this order
  // and destroyed in reverse, so the log outlives the servers that write to it.
  std::vector<std::string> log;
  Sandbox sandbox;
};

// The negotiated version is the smaller one: a client's 125 against the scenario's 100 gives 100,
// and 90 against 100 gives 90. Chat, raid and arena take the same kind of record with the same
// text, so they share one.
TEST_F(SandboxServerTest, EveryServerVerifiesItsConnectorsRecordWithTheNegotiatedVersion) {
  KVL::ContentsVersionKeyPacketVerify content;
  content.verify_string = "QVR.PID_C2CS";
  content.protocol_version = 90;
  const struct {
    SandboxRole role;
    std::function<void(RawClient&)> handshake;
    int16_t version;
  } cases[] = {
      {SandboxRole::Login, [](RawClient& c) { c.Handshake(LoginVerify()); }, 100},
      {SandboxRole::Game, [](RawClient& c) { c.Handshake(GameVerify(kWorldKey)); }, 100},
      {SandboxRole::Chat, [&](RawClient& c) { c.Handshake(content); }, 90},
      {SandboxRole::Raid, [&](RawClient& c) { c.Handshake(content); }, 90},
      {SandboxRole::Arena, [&](RawClient& c) { c.Handshake(content); }, 90},
  };
  for (const auto& c : cases) {
    RawClient client(sandbox, c.role);
    c.handshake(client);
    const auto verified = client.Expect<KVL::PacketVerified>();
    ASSERT_TRUE(verified) << RoleName(c.role);
    // The verified record carries the scenario's own version even where 90 was negotiated; the
    // negotiated one is seen in the log.
    EXPECT_EQ(verified->protocol_version, 100);  // the scenario's
    EXPECT_TRUE(Logged(std::string(RoleName(c.role)) + " 127.0.0.1:")) << RoleName(c.role);
    EXPECT_TRUE(Logged(KVL::Format("verified, protocol version {0}", c.version)));
  }
  EXPECT_EQ(sandbox.Record().Of("chat", "KVL.ContentsVersionKeyPacketVerify").size(), 1u);
}

TEST_F(SandboxServerTest, AnswersAsTheScenarioSaysAndRecordsWhatTheClientSent) {
  RawClient client(sandbox, SandboxRole::Login);
  client.Handshake(LoginVerify());
  ASSERT_TRUE(client.Expect<KVL::PacketVerified>());
  // This must be read before the request's answer is expected: both are L2C_TestAck, and Expect
  // takes whichever comes first.
  const auto pushed = client.Expect<L2C_TestAck>();  // after verify
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->ack_number, 7);

  C2L_Test test;
  test.number = 41;
  client.Write(Frame(test));
  const auto answer = client.Expect<L2C_TestAck>();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ack_number, 41);

  const auto records = sandbox.Record().Of("login", "C2L_Test");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["fields"], Json({{"number", 41}}));
  // The verify record is the first entry, ahead of the client's messages. Classes of the KVL
  // namespace are recorded with that prefix, the messages without one.
  EXPECT_EQ(sandbox.Record().Entries()[0]["class"], "KVL.VersionedPacketVerify");
  EXPECT_EQ(sandbox.Record().Entries()[0]["fields"]["version"], "1.2.3.5");
}

TEST_F(SandboxServerTest, ARequestTheScenarioDoesNotKnowIsLoggedAndAnsweredWithNothing) {
  RawClient client(sandbox, SandboxRole::Game);
  client.Handshake(GameVerify(kWorldKey));
  ASSERT_TRUE(client.Expect<KVL::PacketVerified>());
  client.Write(Frame(C2G_CardListGet{}));
  // Next also gives nothing when the connection was closed, so the check of Closed below is what
  // shows that the server merely stayed quiet for the 200 ms.
  EXPECT_FALSE(client.Next(std::chrono::milliseconds(200)));
  EXPECT_FALSE(client.Closed());
  EXPECT_TRUE(Logged("no answer in the scenario for C2G_CardListGet"));
  EXPECT_EQ(sandbox.Record().Of("game", "C2G_CardListGet").size(), 1u);
}

TEST_F(SandboxServerTest, AClientOutOfOrderOrMalformedIsDisconnectedWithACode) {
  using Code = KVL::DisconnectErrorCode;
  // The text is the right one for the game server, so only the kind of record can be the reason
  // for the refusal.
  KVL::PacketVerify plain;
  plain.verify_string = "QVR.PID_C2G";
  KVL::VersionKeyPacketVerify wrongText = GameVerify(kWorldKey);
  wrongText.verify_string = "QVR.PID_C2L";
  // One byte is added and the length raised to match, so the frame itself is whole. Only the
  // reading of the body finds the byte left over, hence "Stream Left : 1".
  std::vector<uint8_t> longer = Frame(C2G_CardListGet{});
  longer.push_back(0);
  longer[0] += 1;
  const struct {
    const char* name;
    std::function<void(RawClient&)> send;
    Code code;
    const char* logged;
  } cases[] = {
      {"garbage",
       [](RawClient& c) {
         // The length says 3, which is less than the four bytes that length and id take, so no
         // message can be read from it.
         c.Write({0x03, 0x00, 0x41, 0x42, 0x43});
       },
       Code::PacketInputError, "PacketInputError"},
      {"undefined message id",
       [](RawClient& c) {
         c.Handshake(GameVerify(kWorldKey));
         c.Write({0x04, 0x00, 0x30, 0x75});
       },
       Code::PacketInputError, "Invalid PacketId : 30000"},
      {"body too long",
       [&](RawClient& c) {
         c.Handshake(GameVerify(kWorldKey));
         c.Write(longer);
       },
       Code::PacketInputError, "Stream Left : 1"},
      {"message before the verify record", [](RawClient& c) { c.Write(Frame(C2G_CardListGet{})); },
       Code::VerifyError, "C2G_CardListGet before the verify record"},
      {"another connector's verify record", [&](RawClient& c) { c.Handshake(plain); },
       Code::VerifyError, "verify record -302, this server takes -311"},
      {"verify text", [&](RawClient& c) { c.Handshake(wrongText); }, Code::VerifyError,
       "the verify text is not \"QVR.PID_C2G\""},
      {"connection key", [](RawClient& c) { c.Handshake(GameVerify(5)); },
       Code::InvalidConnectionKey, "Invalid Connection Key"},
      {"relay frame",
       [](RawClient& c) {
         c.Handshake(GameVerify(kWorldKey));
         // The id bytes 06 FD are 0xFD06, which is -762 as a signed 16-bit number.
         c.Write({0x04, 0x00, 0x06, 0xFD});
       },
       Code::PacketHandleError, "unexpected relay frame"},
  };
  for (const auto& c : cases) {
    // All cases run against one sandbox and one log; without this a line from an earlier case
    // could satisfy the checks below.
    log.clear();
    RawClient client(sandbox, SandboxRole::Game);
    c.send(client);
    // Expect skips the heartbeat that goes out at accept, which the cases without a handshake have
    // not read yet.
    const auto record = client.Expect<KVL::PacketDisconnect>();
    ASSERT_TRUE(record) << c.name;
    EXPECT_EQ(record->error_code, static_cast<int32_t>(c.code)) << c.name;
    EXPECT_TRUE(Logged(c.logged)) << c.name;
    EXPECT_TRUE(Logged("ended the connection")) << c.name;
    const Json last = sandbox.Record().Entries().back();
    EXPECT_EQ(last["class"], "KVL.PacketDisconnect") << c.name;
    EXPECT_EQ(last["by"], "server") << c.name;
    EXPECT_EQ(last["fields"]["error_code"], static_cast<int32_t>(c.code)) << c.name;
    // No frame may follow the disconnect record; this wait also pumps the server and reads on, so
    // that the close is noticed.
    EXPECT_FALSE(client.Next(std::chrono::milliseconds(100)));
    EXPECT_TRUE(client.Closed()) << c.name;
  }
  EXPECT_EQ(sandbox.Server(SandboxRole::Game).ConnectionCount(), 0u);
}

// In the first case the wrong value is the first answer. In the second the first answer is right
// and another follows at once, with no new heartbeat sent, so it fails as an answer to nothing.
TEST_F(SandboxServerTest, TheHeartbeatCheckRefusesAWrongAnswer) {
  const struct {
    bool first;
    KVL::DisconnectErrorCode code;
  } cases[] = {{true, KVL::DisconnectErrorCode::HeartbeatFirstError},
               {false, KVL::DisconnectErrorCode::HeartbeatError}};
  for (const auto& c : cases) {
    RawClient client(sandbox, SandboxRole::Login);
    const auto heartbeat = client.Expect<KVL::PacketHeartbeat>();
    ASSERT_TRUE(heartbeat);
    client.Write(Frame(LoginVerify()));
    const int64_t right = KVL::Encryptor::NextValue(heartbeat->heartbeat_key);
    if (!c.first) client.Write(Frame(KVL::PacketHeartbeatAck{right}));
    client.Write(Frame(KVL::PacketHeartbeatAck{right + 1}));  // a second one answers nothing sent
    const auto record = client.Expect<KVL::PacketDisconnect>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->error_code, static_cast<int32_t>(c.code));
  }
}

TEST_F(SandboxServerTest, TheClientsDisconnectRecordIsRecorded) {
  RawClient client(sandbox, SandboxRole::Login);
  client.Handshake(LoginVerify());
  ASSERT_TRUE(client.Expect<KVL::PacketVerified>());
  client.Write(Frame(KVL::PacketDisconnect{-102, "quit", ""}));
  // The client expects no frame in return, so the test waits for the server to drop the connection
  // instead of reading.
  ASSERT_TRUE(KVL::testing::PollUntil(
      [&] { sandbox.Update(); },
      [&] { return sandbox.Server(SandboxRole::Login).ConnectionCount() == 0; },
      "the connection closed"));
  const Json last = sandbox.Record().Entries().back();
  EXPECT_EQ(last["by"], "client");
  EXPECT_EQ(last["fields"]["error_code"], -102);
  EXPECT_EQ(last["fields"]["error_string"], "quit");
}

// The name alone has 70000 characters, while a frame's 16-bit length can say at most 65535. The
// server has to end the connection with PacketOutputError instead of sending a cut frame.
TEST(SandboxTest, AnAnswerTooLongForOneFrameEndsTheConnectionAtOnce) {
  // In these nested braces a list made up only of name and value pairs becomes an object, and
  // another list an array; the extra pair around "message" and around "name" makes arrays of one
  // object.
  const Json scenario = {
      {"login",
       {{"requests",
         {{"C2L_Test",
           {{"answer",
             {{{"message", "L2C_GetServerListAck"},
               {"fields", {{"loginv2_list", {{{"name", std::string(70000, 'x')}}}}}}}}}}}}}}}};
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Parse(scenario.dump(), "."), Options(NetworkConfig(false), &log));
  RawClient client(sandbox, SandboxRole::Login);
  client.Handshake(LoginVerify());
  ASSERT_TRUE(client.Expect<KVL::PacketVerified>());
  client.Write(Frame(C2L_Test{}));
  const auto start = std::chrono::steady_clock::now();
  const auto record = client.Expect<KVL::PacketDisconnect>();
  ASSERT_TRUE(record);
  // Measured on the real clock, and below the 3 seconds that Next would wait, so a late end fails
  // here too.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(record->error_code, static_cast<int32_t>(KVL::DisconnectErrorCode::PacketOutputError));
  // rfind with position 0 tests for a prefix; the text after the bracket is left open.
  EXPECT_EQ(record->error_string.rfind("L2C_GetServerListAck does not fit one frame (", 0), 0u)
      << record->error_string;
}

TEST_F(SandboxServerTest, HttpServesThePatchFolderAndTheScenariosJson) {
  // Get blocks this thread and nothing calls Update meanwhile, so the HTTP side has to answer
  // without being pumped.
  httplib::Client http("127.0.0.1", sandbox.HttpPort());
  const auto status = http.Get("/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 200);
  const Json body = Json::parse(status->body);
  EXPECT_EQ(body["login"], "127.0.0.1:" + std::to_string(sandbox.Port(SandboxRole::Login)));
  EXPECT_NO_THROW(MessageJson::ParseDateTime(body["time"].get<std::string>()));

  const auto file = http.Get("/patch/README.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_NE(file->body.find("/patch/"), std::string::npos);
  // The first two paths try to climb out of the patch folder, once with plain dots and once with
  // %2e, the encoded dot; the third is in neither the folder nor the scenario's JSON. Any status
  // from 400 up counts as a refusal.
  for (const char* path : {"/patch/../default.json", "/patch/%2e%2e/default.json", "/nothing"}) {
    const auto refused = http.Get(path);
    ASSERT_TRUE(refused) << path;
    EXPECT_GE(refused->status, 400) << path;
  }
}

TEST(SandboxTest, KeepAlivesGoOutAndASilentClientFailsThePingCheck) {
  KVL::testing::FakeClock clock;  // before the sandbox, whose sessions read it from the start
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Parse("{}", "."), Options(NetworkConfig(false, "5", "40"), &log));
  RawClient client(sandbox, SandboxRole::Login);
  client.Handshake(LoginVerify());
  ASSERT_TRUE(client.Expect<KVL::PacketVerified>());
  int64_t steps = 0;
  // Set only after the handshake, so the steps count from a verified connection. Each pump then
  // moves the clock by one second, and 40 seconds of silence pass without a real wait.
  client.onStep = [&] {
    clock.Advance(KVL::TimeSpan::FromSeconds(1));
    ++steps;
  };
  // The client writes nothing while it waits here, and that is the silence under test; Take counts
  // the keep-alives that arrive meanwhile.
  const auto record = client.Expect<KVL::PacketDisconnect>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->error_code, static_cast<int32_t>(KVL::DisconnectErrorCode::PingCheckError));
  EXPECT_GE(client.KeepAlives(), 2);
  EXPECT_GE(steps, 40) << "not before 40 s of silence";
}

TEST(SandboxTest, PrintsThePortsItBoundOnOneLine) {
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Parse("{}", "."), Options(NetworkConfig(true), &log));
  const std::string line = sandbox.PortsLine();
  EXPECT_EQ(line, KVL::Format("ports login={0} game={1} chat={2} raid={3} arena={4} http={5}",
                              sandbox.Port(SandboxRole::Login), sandbox.Port(SandboxRole::Game),
                              sandbox.Port(SandboxRole::Chat), sandbox.Port(SandboxRole::Raid),
                              sandbox.Port(SandboxRole::Arena), sandbox.HttpPort()));
  // SandboxServer::Port gives 0 when there is no listener, and a line full of zeros would still
  // match the text above.
  for (SandboxRole role : kSandboxRoles) EXPECT_NE(sandbox.Port(role), 0);
}

// Two kinds of bad configuration: the first text is not well-formed XML, as its element is never
// closed; the second parses but holds no connector node. The second must name the login server and
// its node in the message, so the text is checked as well as the throw.
TEST(SandboxTest, RefusesAConfigurationItCannotRead) {
  std::vector<std::string> log;
  EXPECT_THROW(Sandbox(Scenario::Parse("{}", "."), Options("<Configs>", &log)), std::runtime_error);
  try {
    // NOLINTBEGIN(bugprone-unused-raii): only its throw counts
    Sandbox(Scenario::Parse("{}", "."), Options("<Configs/>", &log));
    // NOLINTEND(bugprone-unused-raii)
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("login server: Config Configs/LoginConnector/", 0), 0u)
        << e.what();
  }
}

}  // namespace
