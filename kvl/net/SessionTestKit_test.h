#pragma once
// Test kit for the session tests: message types of both directions, connector classes, the
// configuration node, a hand-stepped clock, a raw scripted peer over loopback TCP and a pump
// loop with a watchdog.
#include <gtest/gtest.h>
#include <pugixml.hpp>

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
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/ServerSession.h"
#include "kvl/net/TcpListener.h"
#include "kvl/net/ValueInfo.h"
#include "kvl/net/VersionKeyConnector.h"
#include "kvl/net/VersionedConnector.h"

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

class TestLogin : public KVL::VersionedConnector {
 public:
  using VersionedConnector::VersionedConnector;
};
class TestGame : public KVL::VersionKeyConnector {
 public:
  using VersionKeyConnector::VersionKeyConnector;
};
class TestContent : public KVL::ContentsVersionKeyConnector {
 public:
  using ContentsVersionKeyConnector::ContentsVersionKeyConnector;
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

// The monotonic clock, stepped by hand while alive.
class FakeClock {
 public:
  FakeClock() {
    KVL::MonotonicClock::SetSource([this] { return ticks_; });
  }
  ~FakeClock() { KVL::MonotonicClock::SetSource({}); }
  void Advance(KVL::TimeSpan span) { ticks_ += span.Ticks(); }

 private:
  int64_t ticks_ = 1'000'000'000'000;
};

// Steps until `done` holds; fails the test after a few real seconds.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// Frames as plain bytes.
std::vector<uint8_t> Frame(int16_t id, const std::vector<uint8_t>& body);
template <class T>
std::vector<uint8_t> Message(const T& packet, int16_t version = -1) {
  return KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{false, true, version});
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
  return KVL::PacketReadFormatter::Serialize<T>(reader, KVL::PacketFormatterConfig{false, true, -1});
}

std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> ServerManager();

}  // namespace kvltest
