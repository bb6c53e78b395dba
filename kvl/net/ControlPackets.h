#pragma once
// The session's own records: verify packets a client sends when it connects, the server's
// verified answer, heartbeats and their answers, and disconnect records. Each is a message with
// its id from KVL::PacketID and the log type Always; fields are in wire order, a base's first.
#include <cstdint>
#include <string>

#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/IPAddress.h"
#include "kvl/net/PacketID.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

struct PacketVerify {
  std::string verify_string;  // the connector's verify text, ".", the send enumeration's name
  int16_t protocol_version = 0;
  bool operator==(const PacketVerify&) const = default;
  KVL_PACKET(PacketVerify, PacketID::VerifyPacketId, PacketLogType::Always);
};

struct VersionedPacketVerify : PacketVerify {
  std::string version;
  int32_t revision = 0;
  int16_t application_identifier = 0;
  int16_t runtime_platform = 0;
  std::string device_language;
  bool operator==(const VersionedPacketVerify&) const = default;
  KVL_PACKET(VersionedPacketVerify, PacketID::VersionedVerifyPacketId, PacketLogType::Always);
};

struct VersionKeyPacketVerify : PacketVerify {
  std::string version;
  int32_t revision = 0;
  int16_t application_identifier = 0;
  int16_t runtime_platform = 0;
  std::string device_language;
  int64_t connection_key = -1;  // until the login or game server hands one out
  bool operator==(const VersionKeyPacketVerify&) const = default;
  KVL_PACKET(VersionKeyPacketVerify, PacketID::VersionKeyVerifyPacketId, PacketLogType::Always);
};

struct ContentsVersionKeyPacketVerify : VersionKeyPacketVerify {
  int64_t account_idx = 0;
  int32_t contents_flag = 0;
  std::string localize;
  bool operator==(const ContentsVersionKeyPacketVerify&) const = default;
  KVL_PACKET(ContentsVersionKeyPacketVerify, PacketID::ContentsVersionKeyVerifyPacketId,
             PacketLogType::Always);
};

struct PassedPacketVerify : PacketVerify {
  int64_t connection_key = 0;
  bool operator==(const PassedPacketVerify&) const = default;
  KVL_PACKET(PassedPacketVerify, PacketID::PassedVerifyPacketId, PacketLogType::Always);
};

struct RelayPacketVerify : PassedPacketVerify {
  int16_t relay_protocol_version = 0;
  bool operator==(const RelayPacketVerify&) const = default;
  KVL_PACKET(RelayPacketVerify, PacketID::RelayVerifyPacketId, PacketLogType::Always);
};

struct MasterPacketVerify : PacketVerify {
  ServerType server_type = ServerType::Unknown;
  bool operator==(const MasterPacketVerify&) const = default;
  KVL_PACKET(MasterPacketVerify, PacketID::MasterVerifyPacketId, PacketLogType::Always);
};

struct SSConnectorPacketVerify : PacketVerify {
  IPAddress BoundHost;
  int16_t BoundPort = 0;
  bool operator==(const SSConnectorPacketVerify&) const = default;
  KVL_PACKET(SSConnectorPacketVerify, PacketID::SSConnectorVerifyPacketId, PacketLogType::Always);
};

struct PacketVerified {
  int16_t protocol_version = 0;  // the server's; the connection uses the smaller of it and its own
  bool operator==(const PacketVerified&) const = default;
  KVL_PACKET(PacketVerified, PacketID::Verified, PacketLogType::Always);
};

struct PacketHeartbeat {
  int64_t heartbeat_key = 0;
  bool operator==(const PacketHeartbeat&) const = default;
  KVL_PACKET(PacketHeartbeat, PacketID::HeartbeatId, PacketLogType::Always);
};

struct PacketHeartbeatAck {
  int64_t heartbeat_key = 0;
  bool operator==(const PacketHeartbeatAck&) const = default;
  KVL_PACKET(PacketHeartbeatAck, PacketID::HeartbeatAckId, PacketLogType::Always);
};

struct PacketDisconnect {
  int32_t error_code = 0;  // a DisconnectErrorCode or a code of the game's own range
  std::string error_string;
  std::string error_detail_string;

  std::string ErrorCodeString() const { return GetErrorCodeString(error_code); }
  // The DisconnectErrorCode name of the code, or the code in decimal.
  static std::string GetErrorCodeString(int32_t errorCode);

  bool operator==(const PacketDisconnect&) const = default;
  KVL_PACKET(PacketDisconnect, PacketID::DisconnectPacketId, PacketLogType::Always);
};

struct SSPacketDisconnect : PacketDisconnect {
  int32_t userIndex = 0;
  bool operator==(const SSPacketDisconnect&) const = default;
  KVL_PACKET(SSPacketDisconnect, PacketID::SSDisconnectPacketId, PacketLogType::Always);
};

}  // namespace KVL
