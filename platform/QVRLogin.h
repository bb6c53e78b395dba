#pragma once
// QVRLogin: signs the player in to a sign-in platform, then logs the account in: to the login
// server (world list, or a direct route for a fast login), then to the game server of the chosen
// world. Every step goes to one login handler of the caller (the title page, the id-and-password
// popup, the shell's relogin). It owns the world list, logs out, and keeps the credentials of the
// current sign-in for relogins.
//
//   QVRLogin::Instance().PlatformLogin(id, key, name, eLoginTypeFlag::Normal, LoginPlatform::Guest,
//       [](bool ok, eLoginProgress progress, int32_t error, const std::string& message) { ... });
//
// A login runs: Connect (login connection opening) -> C2L_LoginV2 once verified -> a world
// (automatically, the only one, or chosen in the world select popup) -> game connection ->
// C2G_AccountLogin once verified (Login) -> Finished after G2C_AccountLoginPostNotify, or
// FastFinished after G2C_AccountFastLoginAck. A failure (Connect with the disconnect code,
// GameServerMaintenance) or AccountSelect ends it. Input stays locked from the start to the end,
// except while the world select popup is open.
//
// Sections: types; sign-in platforms (QVRLoginPlatforms.cpp); the login; network check; world list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "engine/tasks/Task.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Singleton.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/messages/Enums.h"
#include "net/messages/P_LoginV2Data.h"
#include "startup/StartLoginPort.h"

struct L2C_LoginV2Ack;
struct G2C_AccountLoginAck;
struct G2C_AccountLogin2Ack;
struct G2C_AccountLoginPostNotify;
struct G2C_AccountFastLoginAck;

class QVRLogin : public KVL::Singleton<QVRLogin> {
 public:
  // ---- types
  using eLoginProgress = ::eLoginProgress;
  // What came with a platform sign-in; the title's login port names the values.
  using ePlatformLoginExtra = StartLoginPort::ePlatformLoginExtra;
  using delegateLoginProcess = ShellPlatformPort::delegateLoginHandler;
  using delegatePlatformLoginCallback = std::function<void(
      LoginPlatform platform, const std::string& error, const std::string& user_id,
      const std::string& access_token, const std::string& user_name, ePlatformLoginExtra extra,
      const std::string& added_message)>;

  static constexpr float kNetworkCheckTimeoutSeconds = 30.0f;
  inline static const std::vector<std::string> FB_PERMISSION_LIST{"public_profile", "email"};

  QVRLogin();
  ~QVRLogin();

  // ---- set-up
  void Init(bool for_packet_test);

  // ---- sign-in platforms
  void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback);
  void PlatformLogout(LoginPlatform platform);

  // ---- the login
  void PlatformLogin(const std::string& login_id, const std::string& login_key,
                     const std::string& login_name, eLoginTypeFlag login_type,
                     LoginPlatform platform, delegateLoginProcess handler);
  void LoginToServer(delegateLoginProcess handler, bool fast);
  void PlatformLoginHack(delegateLoginProcess handler) { LoginToServer(std::move(handler), false); }
  // Waits a second and for the network, then logs in fast (the shell's reconnect).
  engine::Task LoginWithNetworkCheck(delegateLoginProcess handler, bool input_lock);
  engine::Task ProcessNetworkCheck();
  void Logout(LoginPlatform platform_to_remember, eLoginTypeFlag login_type);
  void ClearLoginHandler() { mLoginHandler = nullptr; }

  // ---- the world list
  void UpdateWorldList(int32_t refresh_timeout,
                       const std::optional<std::vector<P_LoginV2Data>>& list);
  std::string GetWorldName() const;

  // ---- what the login keeps
  int64_t GameServerGUID() const { return mGameServerGUID; }
  int32_t CurrentWorldIDN() const { return mCurrentWorldIDN; }
  const std::vector<P_LoginV2Data>& LoginV2DataList() const { return mLoginV2DataList; }
  int32_t LoginV2RefreshTimeout() const { return mLoginV2RefreshTimeout; }
  KVL::DateTime LastLoginTime() const { return mLastLoginTime; }
  bool IsFastLogin() const { return mFastLogin; }
  const std::string& PlatformLoginID() const { return mPlatformLoginID; }

 private:
  void Report(bool success, eLoginProgress progress, int32_t error, const std::string& message);
  void InstallLoginHandlers();
  void RemoveLoginHandlers();
  // Gives the disconnects back to the shell and frees the input (after a login ends or fails).
  void HandBackToShell();
  void OnServerVerified(KVL::ServerType server);
  void OnServerDisconnected(KVL::ServerType server, int32_t error, const std::string& message);
  void L2C_LoginV2AckHandler(const L2C_LoginV2Ack& ack);
  void G2C_AccountLoginAckHandler(const G2C_AccountLoginAck& ack);
  void G2C_AccountLogin2AckHandler(const G2C_AccountLogin2Ack& ack);
  void G2C_AccountLoginPostNotifyHandler(const G2C_AccountLoginPostNotify& notify);
  void G2C_AccountFastLoginAckHandler(const G2C_AccountFastLoginAck& ack);
  void ConnectToGameServer(const P_LoginV2Data& world, bool load_user_save, bool automatic);
  const P_LoginV2Data* FindWorld(int32_t world_idn) const;
  void AskForSilentRestore();
  void AnswerPlatform(LoginPlatform platform, const std::string& error, const std::string& user_id,
                      const std::string& access_token, const std::string& user_name);
  void GoogleLogin();
  void FacebookLogin();
  void LineLogin();

  delegateLoginProcess mLoginHandler;
  eLoginTypeFlag mLoginTypeFlag{};
  std::string mPlatformLoginID;
  std::string mPlatformLoginKey;  // a secret of the platform: never logged
  std::string mPlatformLoginName;
  bool mForPacketTest = false;
  int64_t mGameServerGUID = 0;
  int32_t mCurrentWorldIDN = 0;
  bool mFastLogin = false;
  uint8_t mFastLoginIDX = 0;
  int32_t mPrevSocketUserIndex = 0;
  std::vector<P_LoginV2Data> mLoginV2DataList;
  int32_t mLoginV2RefreshTimeout = 10;
  bool mProceedToGameServer = false;
  KVL::DateTime mLastLoginTime = KVL::DateTime::MinValue();
  float mNetworkCheckTimeout = kNetworkCheckTimeoutSeconds;
  float mNetworkCheckOneSecond = 0.0f;
  delegatePlatformLoginCallback mPlatformLoginCallback;
  bool mListening = false;
  bool mHandlingLogin = false;  // the verified and disconnect handlers are this object's
};
