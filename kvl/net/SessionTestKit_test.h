#pragma once
// Test kit for the session tests: message types of both directions, connector classes, the
// configuration node, a raw scripted peer over loopback TCP, and the shared fake clock and
// watchdog loop (kvl/testing).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kvl/net/ByteStream.h"
#include "kvl/net/ContentsVersionKeyConnector.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/Encryptor.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/net/PacketException.h"
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/ServerSession.h"
#include "kvl/net/TcpListener.h"
#include "kvl/net/ValueInfo.h"
#include "kvl/net/VersionKeyConnector.h"
#include "kvl/net/VersionedConnector.h"
#include "kvl/testing/FakeClock.h"
#include "kvl/testing/PollUntil.h"

namespace kvltest {

// Server to client; the client declares protocol version 30 on it.
enum class eS2C : int16_t { Hello = 1, Blob = 2, Versioned = 3, Unhandled = 4, Fail = 5 };
KVL_ENUM(eS2C);
// Client to server.
enum class eC2S : int16_t { Ping = 1, Blob = 2, NewOnly = 3 };
KVL_ENUM(eC2S);
enum class eRelay : int16_t { Chat = 7 };
KVL_ENUM(eRelay);

struct S2C_Hello {
  int32_t value = 0;
  std::string text;
  KVL_PACKET(S2C_Hello, eS2C::Hello, KVL::PacketLogType::NameOnly);
};
struct S2C_Blob {
  KVL::ByteStream data;
  KVL_PACKET(S2C_Blob, eS2C::Blob, KVL::PacketLogType::None);
};
struct S2C_Versioned {
  int32_t a = 0;
  int32_t b = 0;  // on the wire from version 26
  KVL_PACKET(S2C_Versioned, eS2C::Versioned);
};
struct S2C_Unhandled {
  int32_t a = 0;
  KVL_PACKET(S2C_Unhandled, eS2C::Unhandled);
};
// Its handler throws: a PacketException with `code` when it is not 0, else a plain failure.
struct S2C_Fail {
  int32_t code = 0;
  KVL_PACKET(S2C_Fail, eS2C::Fail);
};
struct C2S_Ping {
  int32_t seq = 0;
  KVL_PACKET(C2S_Ping, eC2S::Ping, KVL::PacketLogType::Detail);
};
struct C2S_Blob {
  KVL::ByteStream data;
  KVL_PACKET(C2S_Blob, eC2S::Blob, KVL::PacketLogType::None);
};
// Only protocol versions 25 and later know it.
struct C2S_NewOnly {
  int32_t x = 0;
  KVL_PACKET(C2S_NewOnly, eC2S::NewOnly, KVL::PacketLogType::None, 25);
};
struct R_Chat {
  std::string text;
  KVL_PACKET(R_Chat, eRelay::Chat);
};

class TestLogin : public KVL::CheckedConnector<TestLogin, KVL::VersionedConnector> {
 public:
  using CheckedConnector::CheckedConnector;
  std::function<bool(const KVL::PacketContainer&)> delay;  // check_delay_handle's answer
  int32_t receiveSize = 0;  // the bytes one receive asks for, when not the configuration's

  int32_t RecvBufferSize() const override {
    return receiveSize > 0 ? receiveSize : VersionedConnector::RecvBufferSize();
  }

 protected:
  bool check_delay_handle(const KVL::PacketContainer& packet) override {
    return delay && delay(packet);
  }
};
class TestGame : public KVL::CheckedConnector<TestGame, KVL::VersionKeyConnector> {
 public:
  using CheckedConnector::CheckedConnector;
};
class TestContent : public KVL::CheckedConnector<TestContent, KVL::ContentsVersionKeyConnector> {
 public:
  using CheckedConnector::CheckedConnector;
};

// The connector's configuration node, "Configs/Test".
struct ConfigOptions {
  std::string logType = "None";
  std::string checkEmptyHandler = "Manual";
  std::string async = "False";
  std::string timeout = "5";
  std::optional<std::string> pingTime;
  std::optional<std::string> pingCheckTime;
  std::string encrypt = "False";
  std::string protocol = "True";
  std::string sendBuffer = "65536";
  std::string recvBuffer = "65536";
};
std::string ConfigXml(const ConfigOptions& options);

// A connector document kept alive with the connector built from it.
struct ClientDoc {
  pugi::xml_document doc;
  explicit ClientDoc(const ConfigOptions& options) { doc.load_string(ConfigXml(options).c_str()); }
};

using KVL::testing::FakeClock;

// Steps until `done` holds; fails the test after a few real seconds.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done) {
  return KVL::testing::PollUntil(step, done);
}

// Frames as plain bytes.
std::vector<uint8_t> Frame(int16_t id, const std::vector<uint8_t>& body);
template <class T>
std::vector<uint8_t> Message(const T& packet, int16_t version = -1) {
  return KVL::PacketWriteFormatter::Serialize(packet,
                                              KVL::PacketFormatterConfig{false, true, version});
}

// The server side written by hand: a socket accepted from the listener, frames written as bytes
// (enciphered with the send cipher when it is on) and the client's frames read back.
class RawPeer {
 public:
  RawPeer(KVL::TcpListener& listener, bool encrypt);
  bool Accept(const std::function<void()>& pump);

  // The bytes as they are, or enciphered first.
  void WriteRaw(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Wire(const std::vector<uint8_t>& plain);
  void Send(const std::vector<uint8_t>& plain) { WriteRaw(Wire(plain)); }
  void SendHeartbeat(int64_t key);
  void SendVerified(int16_t version);

  // Reads what the client sent so far, as plain frames (keep-alives included as empty frames).
  std::vector<std::vector<uint8_t>> ReadFrames();
  bool PeerClosed() const { return closed_; }
  KVL::Socket* socket() { return socket_.get(); }
  std::optional<KVL::Encryptor>& sendCipher() { return send_; }

 private:
  KVL::TcpListener& listener_;
  bool encrypt_;
  std::unique_ptr<KVL::Socket> socket_;
  std::optional<KVL::Encryptor> send_;
  std::optional<KVL::Encryptor> recv_;
  std::vector<uint8_t> pending_;
  bool closed_ = false;
};

int16_t IdOf(const std::vector<uint8_t>& frame);

template <class T>
T ReadFrameBody(const std::vector<uint8_t>& frame) {
  KVL::BinaryReader reader(frame);
  reader.ReadBytes(4);
  return KVL::PacketReadFormatter::Serialize<T>(reader,
                                                KVL::PacketFormatterConfig{false, true, -1});
}

std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> ServerManager();

// A connector of class C with handlers that record what they receive, and callbacks that record
// what the connection reports, in one list of events.
template <class C = TestLogin>
struct Client {
  ClientDoc doc;
  std::shared_ptr<KVL::PacketHandlerManager<C>> manager =
      std::make_shared<KVL::PacketHandlerManager<C>>(KVL::PacketIdType::Of<eS2C>());
  std::unique_ptr<C> connector;
  std::vector<std::string> events;
  int32_t lastCode = 0;
  std::string lastText;
  std::function<void(C&, S2C_Hello&)> onHello;
  std::function<void(C&, S2C_Versioned&)> onVersioned;

  explicit Client(const ConfigOptions& options = {});
  C& operator*() { return *connector; }
  C* operator->() { return connector.get(); }
  bool Has(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

// A listener with a client connected to it and the accepted socket served by a ServerSession.
template <class C = TestLogin>
struct Link {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<C> client;
  std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> serverManager = ServerManager();
  std::unique_ptr<KVL::ServerSession> server;
  KVL::ServerSession::Settings settings;
  std::vector<std::string> serverEvents;
  std::vector<std::vector<uint8_t>> verifyFrames;

  explicit Link(const ConfigOptions& options = {}, bool encrypt = false);
  // Connects (blocking unless the options say otherwise) and accepts.
  bool Connect(const std::function<void(C&, int32_t port)>& connect = {});
  void Step() {
    client->Update();
    if (server) server->Update();
  }
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([this] { Step(); }, done);
  }
  bool ServerHas(const std::string& event) const {
    return std::find(serverEvents.begin(), serverEvents.end(), event) != serverEvents.end();
  }
};

// Made once, in SessionTestKit_test.cpp, for the connector classes above: the tests that use
// them do not make their handlers again.
extern template struct Client<TestLogin>;
extern template struct Client<TestGame>;
extern template struct Client<TestContent>;
extern template struct Link<TestLogin>;
extern template struct Link<TestGame>;
extern template struct Link<TestContent>;

}  // namespace kvltest
