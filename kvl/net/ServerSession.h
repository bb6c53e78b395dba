#pragma once
// KVL::ServerSession: the server side of one session connection, for local stand-ins of the
// game's servers and for test peers. It speaks the same frames, cipher and keep-alives as the
// client's connector, from the other end:
//
//   - With the cipher on, its send cipher starts from the fixed receive seed at accept, and its
//     receive cipher from the key of the first heartbeat it sends (the client's output is held
//     until that heartbeat arrives).
//   - Control frames from the client come to the owner: verify records (OnVerify, with the raw
//     frame; ReadBody reads the record), heartbeat answers (OnHeartbeatAck, checked against the
//     keys sent) and relay frames (OnRelay). A disconnect record ends the connection and is
//     reported like any loss, with the client's code and text.
//   - Messages are read and dispatched by a handler manager typed by ServerSession (or a class
//     derived from it), keyed by the client's send enumeration; they never wait for verification.
//
// The owner accepts sockets with a KVL::TcpListener, makes one ServerSession per socket and
// calls Update once per frame until the loss is reported.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "kvl/net/BinaryReader.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/Session.h"

namespace KVL {

class ServerSession : public Session {
 public:
  struct Settings {
    std::string NodeName = "Server";
    int32_t SendBufferSize = 65536;
    int32_t RecvBufferSize = 65536;
    ::KVL::SessionLogType SessionLogType = ::KVL::SessionLogType::None;
    bool UseEncrypt = false;
    PacketFormatterConfig FormatterConfig{false, true, -1};
    TimeSpan PingTime;              // zero: no keep-alive and no silence check
    TimeSpan PingCheckTime;         // zero: no silence check
    PacketIdType SendPacketIdType;  // the server's messages (the client's receive enumeration)
  };

  using VerifyDelegate =
      std::function<void(ServerSession& session, int16_t packetId, std::span<const uint8_t> frame)>;
  using HeartbeatAckDelegate =
      std::function<void(ServerSession& session, int64_t key, bool expected)>;
  using RelayDelegate = std::function<void(ServerSession& session, std::span<const uint8_t> frame)>;

  ServerSession(std::unique_ptr<Socket> accepted,
                std::shared_ptr<IPacketHandlerManager> packetHandlerManager, Settings settings);
  ~ServerSession() override;

  // One pump: input, handling, output, ping check. A loss noticed earlier is reported now.
  void Update();
  // The challenge whose answer must be the cipher generator's next value of `key`. The first one
  // starts the receive cipher of an enciphered connection.
  void SendHeartbeat(int64_t key);
  void SendVerified(int16_t protocol_version);
  // Sends the record, closes and reports the loss before it returns.
  bool Disconnect(int32_t error_code, const std::string& error_string,
                  const std::string& error_detail_string) override;
  using Session::Disconnect;

  // The send cipher, for peers that must misbehave on purpose (skipping a key step).
  Encryptor* SendCipher() { return m_SendEncryptor ? &*m_SendEncryptor : nullptr; }

  // The record of a control frame's body; fails unless the body is exactly one T.
  template <class T>
  T ReadBody(std::span<const uint8_t> frame) {
    BinaryReader reader(frame);
    reader.ReadBytes(4);
    T record = PacketReadFormatter::Serialize<T>(reader, GetPacketFormatterConfig());
    if (reader.Remaining() != 0) {
      throw std::runtime_error("[" + T::kvlValueInfo.FullName() +
                               "] Stream Left : " + std::to_string(reader.Remaining()));
    }
    return record;
  }

  VerifyDelegate OnVerify;
  HeartbeatAckDelegate OnHeartbeatAck;
  RelayDelegate OnRelay;

  // ---- Configuration.
  const std::string& NodeName() const override { return settings_.NodeName; }
  int32_t SendBufferSize() const override { return settings_.SendBufferSize; }
  int32_t RecvBufferSize() const override { return settings_.RecvBufferSize; }
  PacketIdType SendPacketIdType() const override { return settings_.SendPacketIdType; }
  PacketIdType RecvPacketIdType() const override;
  SessionLogType GetSessionLogType() const override { return settings_.SessionLogType; }
  const std::vector<uint8_t>* PingPacket() const override {
    return ping_.empty() ? nullptr : &ping_;
  }
  TimeSpan PingTime() const override { return settings_.PingTime; }
  TimeSpan PingCheckTime() const override {
    return m_TempPingCheckTime ? *m_TempPingCheckTime : settings_.PingCheckTime;
  }
  bool Verified() const override { return true; }
  PacketFormatterConfig& GetPacketFormatterConfig() override { return settings_.FormatterConfig; }

 protected:
  void handle_packet(PacketContainer& packet) override;

 private:
  Settings settings_;
  std::vector<uint8_t> ping_;
  std::deque<int64_t> expectedAcks_;
  bool heartbeatSent_ = false;
};

}  // namespace KVL
