#include "net/dispatch/tester/TestPacketLogin.h"

#include "base/GlobalBuildSettings.h"
#include "base/GlobalData.h"
#include "data/PlayerLocalizePort.h"
#include "engine/app/Application.h"
#include "framework/core/WQX_Text.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"

namespace {

constexpr int32_t kConnectFail = static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail);

// The recommended open world, else the first open one; none when every world is closed.
std::optional<P_LoginV2Data> ChooseWorld(const std::optional<std::vector<P_LoginV2Data>>& worlds) {
  if (!worlds) return std::nullopt;
  const P_LoginV2Data* chosen = nullptr;
  for (const P_LoginV2Data& world : *worlds) {
    if (world.is_maintenance) continue;
    if (chosen == nullptr || (world.is_recommend && !chosen->is_recommend)) chosen = &world;
  }
  if (chosen == nullptr) return std::nullopt;
  return *chosen;
}

}  // namespace

TestPacketLogin::TestPacketLogin() = default;

TestPacketLogin::~TestPacketLogin() {
  if (!listening_) return;
  NetworkHandler& handler = NetworkHandler::Instance();
  handler.OnServerVerifiedHandler.Remove(verifiedToken_);
  handler.OnServerDisconnectedHandler.Remove(disconnectedToken_);
  handler.Remove_L2C_Handler(worldsListener_);
}

bool TestPacketLogin::Login(const Account& account, Report report) {
  account_ = account;
  report_ = std::move(report);
  error_.clear();
  world_.reset();
  if (!WQX_Text::DESEncrypt(account.password, GlobalBuildSettings::Current().LoginPasswordKey,
                            loginKey_)) {
    // The output holds the failure's description, which names no secret.
    Fail(kConnectFail, "the password cannot be enciphered: " + loginKey_);
    loginKey_.clear();
    return false;
  }
  GlobalData::set_g_LoginPlatform(LoginPlatform::ID_PW);
  NetworkHandler& handler = NetworkHandler::Instance();
  if (!listening_) {
    listening_ = true;
    verifiedToken_ = handler.OnServerVerifiedHandler.Add([this](KVL::ServerType server) {
      if (Done()) return;
      if (server == KVL::ServerType::LoginServer) {
        C2L_LoginV2 request;
        request.curr_localize = PlayerLocalizePort::Get().AccountLocalize();
        Network::Instance().SendLoginPacket(std::move(request));
      } else if (server == KVL::ServerType::GameServer) {
        Reach(eLoginState::Login);
        C2G_AccountLogin request;
        request.login_type_flag = eLoginTypeFlag::Normal;
        request.login_platform = LoginPlatform::ID_PW;
        request.platform_id = account_.id;
        request.platform_key = loginKey_;
        request.platform_name = account_.name;
        request.device_type = "Desktop";
        request.device_key = engine::Application::deviceUniqueIdentifier();
        request.os_version = engine::Application::operatingSystem();
        request.localize = PlayerLocalizePort::Get().AccountLocalize();
        request.app_store_type = eAppStoreType::Develop;
        // The answer may come after this login is gone.
        Network::Instance().SendPacket<C2G_AccountLogin, G2C_AccountLoginAck>(
            std::move(request),
            [this, alive = std::weak_ptr<int>(alive_)](const G2C_AccountLoginAck&) {
              if (!alive.expired() && !Done()) Reach(eLoginState::Finished);
            });
      }
    });
    disconnectedToken_ = handler.OnServerDisconnectedHandler.Add(
        [this](KVL::ServerType, int32_t code, const std::string& message) {
          if (!Done()) Fail(code, message);
        });
    worldsListener_ = [this](const L2C_LoginV2Ack& ack) {
      if (Done() || state_ != eLoginState::Connect) return;
      if (ack.fast_login_data) {
        P_LoginV2Data world;
        world.host_name = ack.fast_login_data->host_name;
        world.port = ack.fast_login_data->port;
        world.connectionKey = ack.fast_login_data->connectionKey;
        world_ = std::move(world);
        return;
      }
      world_ = ChooseWorld(ack.loginv2_list);
      if (!world_)
        Fail(static_cast<int32_t>(KVL::DisconnectErrorCode::NoWorldServer),
             "the login server offered no open world");
    };
    handler.Add_L2C_Handler(worldsListener_);
  }
  state_ = eLoginState::None;
  Reach(eLoginState::Connect);
  Network::Instance().ConnectToLoginServer();
  return true;
}

void TestPacketLogin::Update() {
  if (Done() || !world_) return;
  const P_LoginV2Data world = *world_;
  world_.reset();
  Network::Instance().ConnectToGameServer(world.host_name, world.port, world.connectionKey);
}

void TestPacketLogin::Reach(eLoginState state) {
  if (state_ == state) return;
  state_ = state;
  if (report_) report_(true, state, 0, {});
}

void TestPacketLogin::Fail(int32_t code, const std::string& message) {
  state_ = eLoginState::Failed;
  error_ = message;
  if (report_) report_(false, eLoginState::Failed, code, message);
}
