#include "startup/StartLoginPort.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "kvl/data/EnumNames.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/Network.h"

namespace {

void NoLogin(const StartLoginPort::delegateLoginProcess& handler) {
  if (handler) {
    handler(false, eLoginProgress::Connect,
            static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail),
            "no login sequence in this build");
  }
}

}  // namespace

void StartLoginPort::PlatformLogin(const std::string&, const std::string&, const std::string&,
                                   eLoginTypeFlag, LoginPlatform platform,
                                   delegateLoginProcess handler) {
  GlobalData::set_g_LoginPlatform(platform);
  NoLogin(handler);
}

void StartLoginPort::PlatformLoginHack(delegateLoginProcess handler) {
  NoLogin(handler);
}

void StartLoginPort::CheckPlatformLogin(LoginPlatform platform,
                                        delegatePlatformLoginCallback callback) {
  if (callback) callback(platform, kSdkNotFound, {}, {}, {}, ePlatformLoginExtra::None, {});
}

void StartLoginPort::Logout(LoginPlatform, eLoginTypeFlag loginType) {
  Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::Normal), "");
  GlobalData::set_g_LoginTypeFlag(loginType);
  GlobalData::set_g_LoginPlatform(LoginPlatform::None);
  if (GameMain* main = GameMain::Instance())
    main->GoToTitle(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientDisconnect));
}

std::string StartLoginPort::GetWorldName() {
  const int32_t current = CurrentWorldIDN();
  for (const P_LoginV2Data& world : LoginV2DataList()) {
    if (world.world_idn == current) return world.name;
  }
  return "Unknown";
}

const std::vector<P_LoginV2Data>& StartLoginPort::LoginV2DataList() {
  static const std::vector<P_LoginV2Data> none;
  return none;
}

std::string StartLoginPort::GetLoginPlatformName(LoginPlatform platform) {
  return GlobalData::GetLocalizeText("Platform_" + std::string(KVL::EnumText::ToString(platform)));
}
