#pragma once
// The codes a connection reports to its owner: why it ended, who ended it, what a send did, and
// the kinds of server.
#include <cstdint>

#include "kvl/net/ValueInfo.h"

namespace KVL {

enum class DisconnectErrorCode : int32_t {
  Normal = 0,
  SystemError = -1,
  DatabaseError = -2,
  PacketInputError = -3,
  PacketHandleError = -4,
  VerifyError = -5,
  HeartbeatFirstError = -6,
  HeartbeatError = -7,
  ProtocolVersionTooLow = -8,
  DecryptError = -9,
  PacketOutputError = -10,
  UnknownSocketDisconnect = -11,
  VersionCheckError = 11,
  BackToLogin = 12,
  CannotFindUser = 13,
  LoginDuplicated = 14,
  CannotFindDB = 15,
  LoginRegistExistID = 16,
  LoginIncorrectPlatformKey = 17,
  LoginRegistFailed = 18,
  LoginRegistBlocked = 19,
  LoginWithdrawalAccount = 20,
  ClientException = -100,
  ConnectFail = -101,
  ClientQuit = -102,
  ClientDisconnect = -103,
  GameServerDown = -1000,
  Shutdown = -1001,
  WaitConnectionTimeout = -1002,
  UnknownError = 100,
  InGameError = 101,
  NoWorldServer = 102,
  NoGameServer = 103,
  NoDatabase = 104,
  VersionInvalid = 105,
  UserLimit = 106,
  ServerMaintenance = 107,
  InvalidConnectionKey = 108,
  PingCheckError = 109,
  KickUser = 110,
  VersionDisallow = 111,
  VersionExpire = 112,
  VersionMax = 113,
  VersionToLive = 114,
  AddictionProtectV2PlayTime = 117,
  NeedReloginFromTitle = 118,
  BackgroundEnterDisconnect = 1001,
  Err_CustomBegin = 2000,
};
KVL_ENUM(DisconnectErrorCode);

// Who ended the connection: this side, or the peer or the network.
enum class DisconnectType : int32_t { Disconnect = 0, Disconnected = 1 };

enum class SendPacketResult : int32_t { Success = 0, VersionLower = 1, NotConnected = 2 };

enum class SessionLogType : int32_t { None = 0, NameOnly = 1, Detail = 2, Always = 3 };

enum class ServerType : int32_t {
  Unknown = 0,
  MasterServer = 1,
  DaemonServer = 2,
  LoginServer = 3,
  WorldServer = 4,
  GameServer = 5,
  RelayServer = 6,
  ContentServer = 7,
};
KVL_ENUM(ServerType);

}  // namespace KVL
