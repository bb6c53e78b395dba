#pragma once
// KVL::PacketID: the ids of the session's own frames. A receiver takes every frame with one of
// these ids for a control frame, whatever enumeration the sender meant.
#include <cstdint>

namespace KVL {

struct PacketID {
  static constexpr int16_t VerifyPacketId = -302;
  static constexpr int16_t PassedVerifyPacketId = -303;
  static constexpr int16_t RelayVerifyPacketId = -304;
  static constexpr int16_t MasterVerifyPacketId = -306;  // -305 is not used
  static constexpr int16_t DisconnectPacketId = -307;
  static constexpr int16_t SSDisconnectPacketId = -308;
  static constexpr int16_t VersionedVerifyPacketId = -309;
  static constexpr int16_t SSConnectorVerifyPacketId = -310;
  static constexpr int16_t VersionKeyVerifyPacketId = -311;
  static constexpr int16_t ContentsVersionKeyVerifyPacketId = -312;
  static constexpr int16_t Verified = -301;
  static constexpr int16_t HeartbeatId = -376;
  static constexpr int16_t HeartbeatAckId = -392;
  static constexpr int16_t PeerRelay = -762;
  static constexpr int16_t PeerRelayBroadcast = -763;
};

}  // namespace KVL
