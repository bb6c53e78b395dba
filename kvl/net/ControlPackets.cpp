#include "kvl/net/ControlPackets.h"

#include "kvl/net/DescribeRecord.h"

KVL_DESCRIBE(KVL::PacketVerify, void, KVL_FIELD(verify_string), KVL_FIELD(protocol_version));
KVL_DESCRIBE(KVL::VersionedPacketVerify, KVL::PacketVerify, KVL_FIELD(version), KVL_FIELD(revision),
             KVL_FIELD(application_identifier), KVL_FIELD(runtime_platform),
             KVL_FIELD(device_language));
KVL_DESCRIBE(KVL::VersionKeyPacketVerify, KVL::PacketVerify, KVL_FIELD(version),
             KVL_FIELD(revision), KVL_FIELD(application_identifier), KVL_FIELD(runtime_platform),
             KVL_FIELD(device_language), KVL_FIELD(connection_key).Redact());
KVL_DESCRIBE(KVL::ContentsVersionKeyPacketVerify, KVL::VersionKeyPacketVerify,
             KVL_FIELD(account_idx), KVL_FIELD(contents_flag), KVL_FIELD(localize));
KVL_DESCRIBE(KVL::PassedPacketVerify, KVL::PacketVerify, KVL_FIELD(connection_key).Redact());
KVL_DESCRIBE(KVL::RelayPacketVerify, KVL::PassedPacketVerify, KVL_FIELD(relay_protocol_version));
KVL_DESCRIBE(KVL::MasterPacketVerify, KVL::PacketVerify, KVL_FIELD(server_type));
KVL_DESCRIBE(KVL::SSConnectorPacketVerify, KVL::PacketVerify, KVL_FIELD(BoundHost),
             KVL_FIELD(BoundPort));
KVL_DESCRIBE(KVL::PacketVerified, void, KVL_FIELD(protocol_version));
KVL_DESCRIBE(KVL::PacketHeartbeat, void, KVL_FIELD(heartbeat_key));
KVL_DESCRIBE(KVL::PacketHeartbeatAck, void, KVL_FIELD(heartbeat_key));
KVL_DESCRIBE(KVL::PacketDisconnect, void, KVL_FIELD(error_code), KVL_FIELD(error_string),
             KVL_FIELD(error_detail_string));
KVL_DESCRIBE(KVL::SSPacketDisconnect, KVL::PacketDisconnect, KVL_FIELD(userIndex));

namespace KVL {

KVL_DESCRIBE_ENUM(ServerType, "KVL.ServerType", 0, KVL_ENUM_MEMBER(Unknown),
                  KVL_ENUM_MEMBER(MasterServer), KVL_ENUM_MEMBER(DaemonServer),
                  KVL_ENUM_MEMBER(LoginServer), KVL_ENUM_MEMBER(WorldServer),
                  KVL_ENUM_MEMBER(GameServer), KVL_ENUM_MEMBER(RelayServer),
                  KVL_ENUM_MEMBER(ContentServer));

KVL_DESCRIBE_ENUM(
    DisconnectErrorCode, "KVL.DisconnectErrorCode", 0, KVL_ENUM_MEMBER(Normal),
    KVL_ENUM_MEMBER(SystemError), KVL_ENUM_MEMBER(DatabaseError), KVL_ENUM_MEMBER(PacketInputError),
    KVL_ENUM_MEMBER(PacketHandleError), KVL_ENUM_MEMBER(VerifyError),
    KVL_ENUM_MEMBER(HeartbeatFirstError), KVL_ENUM_MEMBER(HeartbeatError),
    KVL_ENUM_MEMBER(ProtocolVersionTooLow), KVL_ENUM_MEMBER(DecryptError),
    KVL_ENUM_MEMBER(PacketOutputError), KVL_ENUM_MEMBER(UnknownSocketDisconnect),
    KVL_ENUM_MEMBER(VersionCheckError), KVL_ENUM_MEMBER(BackToLogin),
    KVL_ENUM_MEMBER(CannotFindUser), KVL_ENUM_MEMBER(LoginDuplicated),
    KVL_ENUM_MEMBER(CannotFindDB), KVL_ENUM_MEMBER(LoginRegistExistID),
    KVL_ENUM_MEMBER(LoginIncorrectPlatformKey), KVL_ENUM_MEMBER(LoginRegistFailed),
    KVL_ENUM_MEMBER(LoginRegistBlocked), KVL_ENUM_MEMBER(LoginWithdrawalAccount),
    KVL_ENUM_MEMBER(ClientException), KVL_ENUM_MEMBER(ConnectFail), KVL_ENUM_MEMBER(ClientQuit),
    KVL_ENUM_MEMBER(ClientDisconnect), KVL_ENUM_MEMBER(GameServerDown), KVL_ENUM_MEMBER(Shutdown),
    KVL_ENUM_MEMBER(WaitConnectionTimeout), KVL_ENUM_MEMBER(UnknownError),
    KVL_ENUM_MEMBER(InGameError), KVL_ENUM_MEMBER(NoWorldServer), KVL_ENUM_MEMBER(NoGameServer),
    KVL_ENUM_MEMBER(NoDatabase), KVL_ENUM_MEMBER(VersionInvalid), KVL_ENUM_MEMBER(UserLimit),
    KVL_ENUM_MEMBER(ServerMaintenance), KVL_ENUM_MEMBER(InvalidConnectionKey),
    KVL_ENUM_MEMBER(PingCheckError), KVL_ENUM_MEMBER(KickUser), KVL_ENUM_MEMBER(VersionDisallow),
    KVL_ENUM_MEMBER(VersionExpire), KVL_ENUM_MEMBER(VersionMax), KVL_ENUM_MEMBER(VersionToLive),
    KVL_ENUM_MEMBER(AddictionProtectV2PlayTime), KVL_ENUM_MEMBER(NeedReloginFromTitle),
    KVL_ENUM_MEMBER(BackgroundEnterDisconnect), KVL_ENUM_MEMBER(Err_CustomBegin));

std::string PacketDisconnect::GetErrorCodeString(int32_t errorCode) {
  const char* name = KvlEnumInfo(DisconnectErrorCode{}).NameOf(errorCode);
  return name != nullptr ? std::string(name) : std::to_string(errorCode);
}

}  // namespace KVL
