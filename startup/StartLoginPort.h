#pragma once
// StartLoginPort: the sign-in and login sequence (QVRLogin) as the start pages reach it: the
// platform sign-in, the login to the login and game servers with the progress reported to one
// handler, the world list it keeps, and the logout. QVRLogin fills it at start-up; this base is a
// build without a login sequence: every login fails to connect (ConnectFail), every platform
// sign-in answers that its SDK is missing, and the world list is empty.
//
//   StartLoginPort::Get().PlatformLogin(id, id, id, eLoginTypeFlag::Normal, LoginPlatform::Guest,
//       [](bool success, eLoginProgress progress, int32_t error, const std::string& message)
//       {...});
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"
#include "net/messages/P_LoginV2Data.h"

class StartLoginPort : public ServicePort<StartLoginPort> {
 public:
  enum class ePlatformLoginExtra : int { None = 0, PermissionDeny = 1, AddedMsg = 2 };
  // (success, progress, code, message): every step of a login, and its failure.
  using delegateLoginProcess = ShellPlatformPort::delegateLoginHandler;
  // (platform, error text, user id, access token, user name, extra, added message); an empty error
  // text is a success.
  using delegatePlatformLoginCallback = std::function<void(
      LoginPlatform platform, const std::string& error, const std::string& userId,
      const std::string& accessToken, const std::string& userName, ePlatformLoginExtra extra,
      const std::string& addedMessage)>;

  static constexpr const char* kSdkNotFound = "LoginPlatform SDK not found(-1)";

  // Stores the credentials, then logs in with them (not fast).
  virtual void PlatformLogin(const std::string& loginId, const std::string& loginKey,
                             const std::string& loginName, eLoginTypeFlag loginType,
                             LoginPlatform platform, delegateLoginProcess handler);
  // The stored credentials again (the title's connect retry).
  virtual void PlatformLoginHack(delegateLoginProcess handler);
  // The platform's own sign-in; answers through the callback.
  virtual void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback);
  virtual void PlatformLogout(LoginPlatform /*platform*/) {}
  // Closes every connection, remembers the platform and goes to the title.
  virtual void Logout(LoginPlatform platform, eLoginTypeFlag loginType);
  // The name of the current world in the list, else "Unknown".
  virtual std::string GetWorldName();
  virtual void ClearLoginHandler() {}
  // QVRLogin.LastLoginTime back to the smallest date-time.
  virtual void ResetLastLoginTime() {}

  // ---- the world list (L2C_LoginV2Ack, L2C_GetServerListAck)
  virtual const std::vector<P_LoginV2Data>& LoginV2DataList();
  virtual int32_t CurrentWorldIDN() { return 0; }
  // Seconds between refreshes of the list.
  virtual int32_t LoginV2RefreshTimeout() { return 10; }

  // The platform's display name (QVRLogin.GetLoginPlatformName): the text of "Platform_" and the
  // platform's name. Here, where the title and the settings reach it.
  static std::string GetLoginPlatformName(LoginPlatform platform);
};
