/*
 * Takes one login through two connections: the login server offers worlds, one is chosen, and that
 * world's game server answers with the account. The state goes from Idle to Login, Game and Done,
 * and a failure on the way ends it in Failed. Connection callbacks send requests, record results
 * or call Fail; Pump acts on those results after the connection's own update has returned. A
 * caller either uses Start and then Update once a frame, or awaits Run, which does both under a
 * deadline.
 */
#include "app/LoginRoad.h"

#include <cmath>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "kvl/net/NetworkConfigReader.h"
#include "kvl/net/PacketHandlerManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "player/PlayerData.h"

namespace {

using LoginManager = KVL::DummyPacketHandlerManager<KVL::VersionedConnector>;
using GameManager = KVL::DummyPacketHandlerManager<KVL::VersionKeyConnector>;

constexpr const char* kVerifyString = "QVR";

// "host:port", an IPv6 address in brackets.
std::string Address(const std::string& host, int32_t port) {
  // Without the brackets the port could not be told from the last group of an IPv6 address.
  return KVL::Format(host.find(':') != std::string::npos ? "[{0}]:{1}" : "{0}:{1}", host, port);
}

std::string DisconnectText(const char* server, int32_t code, const std::string& text) {
  std::string out = KVL::Format("the {0} server ended the connection: {1} ({2})", server,
                                KVL::PacketDisconnect::GetErrorCodeString(code), code);
  if (!text.empty()) out += " " + text;
  return out;
}

}  // namespace

// Sets up both connectors and their callbacks but opens no connection. The callbacks capture this,
// so the road has to stay at one place in memory while they can run.
LoginRoad::LoginRoad(Settings settings) : settings_(std::move(settings)) {
  if (settings_.identity.deviceKey.empty()) {
    // This key later identifies the account to the game server, so an empty one is replaced by the
    // device's own identifier.
    settings_.identity.deviceKey = engine::Application::deviceUniqueIdentifier();
  }
  const Identity& id = settings_.identity;
  auto loginManager = std::make_shared<LoginManager>(KVL::PacketIdType::Of<PID_L2C>());
  loginManager->AddHandler<L2C_LoginV2Ack>([this](KVL::VersionedConnector&, L2C_LoginV2Ack& ack) {
    // An answer that comes after the road has moved on, or after a world was chosen, is dropped.
    if (state_ != State::Login || worldChosen_) return;
    // The server may name the world directly. Then the list, the picker and the maintenance check
    // are passed over, and only the three values needed to connect are filled in.
    if (ack.fast_login_data) {
      P_LoginV2Data world;
      world.connectionKey = ack.fast_login_data->connectionKey;
      world.host_name = ack.fast_login_data->host_name;
      world.port = ack.fast_login_data->port;
      world_ = std::move(world);
      worldChosen_ = true;
      return;
    }
    if (ack.loginv2_list) worlds_ = *ack.loginv2_list;
    // The picker is asked only when the settings name no world and there is a real choice;
    // picking_ keeps it from being asked twice.
    if (settings_.worldPicker && settings_.worldIdn == 0 && worlds_.size() > 1 && !picking_) {
      picking_ = true;
      settings_.worldPicker(worlds_, [this](int32_t idn) {
        // The picker may answer many frames later, when the road may have timed out or failed, so
        // the state is checked again.
        if (state_ != State::Login || worldChosen_) return;
        if (idn == 0) {
          Fail("no world was chosen");
          return;
        }
        // Stored as if it had been set from the start, so ChooseWorld looks for exactly this world
        // and still refuses one in maintenance.
        settings_.worldIdn = idn;
        worldChosen_ = ChooseWorld(worlds_);
      });
      return;
    }
    worldChosen_ = ChooseWorld(ack.loginv2_list);
  });
  login_ = std::make_unique<KVL::VersionedConnector>(
      settings_.serviceType, settings_.config, "LoginConnector", kVerifyString, loginManager,
      KVL::PacketIdType::Of<PID_C2L>(), id.version, id.applicationIdentifier, id.runtimePlatform,
      id.language, id.revision);

  auto gameManager = std::make_shared<GameManager>(KVL::PacketIdType::Of<PID_G2C>());
  gameManager->AddHandler<G2C_AccountLoginAck>(
      [this](KVL::VersionKeyConnector&, G2C_AccountLoginAck& ack) {
        if (state_ != State::Game || loggedIn_) return;
        account_.nickname = ack.nick_name;
        account_.level = ack.level;
        account_.points = ack.point_data;
        // Only noted here; Pump closes the connection once the update that called this handler has
        // returned.
        loggedIn_ = true;
      });
  game_ = std::make_unique<KVL::VersionKeyConnector>(
      settings_.serviceType, settings_.config, "GameConnector", kVerifyString, gameManager,
      KVL::PacketIdType::Of<PID_C2G>(), id.version, id.applicationIdentifier, id.runtimePlatform,
      id.language, id.revision);

  // The login server's address: given, or the login node's values for the service type.
  const auto config = KVL::NetworkConfigReader::InDocument(settings_.config, "LoginConnector");
  const std::string& service = settings_.serviceType;
  loginPort_ =
      settings_.loginPort != 0
          ? settings_.loginPort
          : config.Required<int32_t>("PortInfo", service, KVL::NetworkConfigReader::ParsePort);
  loginHost_ = settings_.loginHost;
  if (loginHost_.empty()) {
    const auto host = config.Text("ConnectInfo", service);
    // The next line reads the host, so this relies on Fail not returning.
    if (!host || host->empty()) config.Fail("ConnectInfo", service, "is required");
    loginHost_ = std::string(*host);
  }

  // Only a failed connection matters here. After a successful one the road waits for verification
  // before it sends the request.
  login_->OnConnectedCallback([this](bool connected) {
    if (!connected && state_ == State::Login) {
      Fail("cannot connect to the login server at " + Address(loginHost_, loginPort_));
    }
  });
  login_->OnVerified([this] {
    C2L_LoginV2 request;
    request.curr_localize = settings_.identity.language;
    login_->SendPacket(std::move(request));
  });
  login_->OnDisconnectedCallback([this](KVL::Session&, int32_t code, const std::string& text) {
    // The road's own disconnect comes after the state has moved to Game, so it is not taken for a
    // failure. The game connection below is guarded in the same way by Done.
    if (state_ == State::Login) Fail(DisconnectText("login", code, text));
  });

  game_->OnConnectedCallback([this](bool connected) {
    if (!connected && state_ == State::Game) {
      // world_ can be read here because the state becomes Game only after a world was chosen.
      Fail("cannot connect to the game server at " + Address(world_->host_name, world_->port));
    }
  });
  game_->OnVerified([this] {
    const Identity& identity = settings_.identity;
    C2G_AccountLogin request;
    request.login_type_flag = eLoginTypeFlag::Normal;
    request.login_platform = LoginPlatform::DeviceKey;
    request.platform_id = identity.deviceKey;
    request.device_type = identity.deviceType;
    request.device_key = identity.deviceKey;
    request.os_version = identity.osVersion;
    request.localize = identity.language;
    request.app_store_type = eAppStoreType::Develop;
    game_->SendPacket(std::move(request));
  });
  game_->OnDisconnectedCallback([this](KVL::Session&, int32_t code, const std::string& text) {
    if (state_ == State::Game) Fail(DisconnectText("game", code, text));
  });
}

LoginRoad::~LoginRoad() = default;

// Works once: any state but Idle returns at once. The state is set before ConnectTo because the
// callbacks ignore failures outside Login.
void LoginRoad::Start() {
  if (state_ != State::Idle) return;
  state_ = State::Login;
  try {
    login_->ConnectTo(loginHost_, loginPort_);
  } catch (const std::exception& e) {
    Fail("cannot connect to the login server at " + Address(loginHost_, loginPort_) + ": " +
         e.what());
  }
}

void LoginRoad::Update() {
  Pump();
  // A road that failed on the way leaves no connection open; closed here, after the pump.
  if (state_ == State::Failed) Quit();
}

// Closes whichever connections are open and sets no state itself.
void LoginRoad::Quit() {
  const int32_t quit = static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit);
  if (login_->Connected()) login_->Disconnect(quit, "");
  if (game_->Connected()) game_->Disconnect(quit, "");
}

// Pumps the connection of the current state only. The state is tested again after each update,
// because a handler may have called Fail during it.
void LoginRoad::Pump() {
  if (state_ == State::Login) {
    login_->Update();
    // Leaving the login connection is done here, never inside its own pump.
    if (state_ == State::Login && worldChosen_) {
      // Set before the disconnect, or the login callback would report the road's own goodbye as an
      // error.
      state_ = State::Game;
      if (login_->Connected()) {
        login_->Disconnect(
            static_cast<int32_t>(KVL::DisconnectErrorCode::Normal),
            KVL::Format("Connect to GameServer({0}:{1})", world_->host_name, world_->port));
      }
      // The address comes from the login server: one that cannot be connected to is named.
      try {
        // The key received with the world is handed on here, which ties this connection to the
        // login just made.
        game_->ConnectTo(world_->host_name, world_->port, world_->connectionKey);
      } catch (const std::exception& e) {
        Fail("cannot connect to the game server at " + Address(world_->host_name, world_->port) +
             ": " + e.what());
      }
    }
  } else if (state_ == State::Game) {
    game_->Update();
    if (state_ == State::Game && loggedIn_) {
      // Done comes before the disconnect for the same reason as above: the game callback reports
      // only what happens in state Game.
      state_ = State::Done;
      game_->Disconnect(static_cast<int32_t>(KVL::DisconnectErrorCode::Normal), "");
    }
  }
}

// One deadline covers the whole road, both servers together, and is measured in real time. With 10
// s, a login server that takes 8 s leaves 2 s for the game server.
engine::Task LoginRoad::Run(float timeoutSeconds) {
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + timeoutSeconds;
  // A step that throws (a connection that cannot start) ends the road with its text.
  const auto step = [this](void (LoginRoad::*work)()) {
    try {
      (this->*work)();
    } catch (const std::exception& e) {
      // Fail comes before Quit, so the text of the exception is kept and not that of the
      // disconnect that follows.
      Fail(e.what());
      Quit();
    }
  };
  step(&LoginRoad::Start);
  // Tested before the first wait, since Start may have failed already. In each round the deadline
  // comes before Update, so an answer still unread when time is up no longer counts.
  while (!Finished()) {
    co_await engine::NextFrame{};
    if (engine::Time::realtimeSinceStartupAsDouble() > deadline) {
      // The text is built before Fail changes the state, so it names the server that was being
      // waited for. The seconds are rounded: 9.6 reads as 10.
      Fail(KVL::Format("no answer from the {0} server within {1} s",
                       state_ == State::Login ? "login" : "game",
                       static_cast<int>(std::lround(timeoutSeconds))));
      Quit();
      break;
    }
    step(&LoginRoad::Update);
  }
}

// The first error stays: later ones, such as a disconnect after a timeout, change nothing on a
// finished road.
void LoginRoad::Fail(std::string error) {
  if (Finished()) return;
  state_ = State::Failed;
  error_ = std::move(error);
}

// Returns true with world_ filled in; each false return has already failed the road with its
// reason.
bool LoginRoad::ChooseWorld(const std::optional<std::vector<P_LoginV2Data>>& list) {
  if (!list || list->empty()) {
    Fail("the login server offered no world");
    return false;
  }
  const P_LoginV2Data* chosen = nullptr;
  if (settings_.worldIdn != 0) {
    for (const P_LoginV2Data& world : *list) {
      if (world.world_idn == settings_.worldIdn) chosen = &world;
    }
    if (chosen == nullptr) {
      Fail(KVL::Format("the login server offered no world {0}", settings_.worldIdn));
      return false;
    }
  } else {
    for (const P_LoginV2Data& world : *list) {
      if (world.is_maintenance) continue;
      // The first open world is taken, then replaced by the first recommended one. With A in
      // maintenance, B open, and C and D open and recommended, the choice goes from B to C and
      // stays there.
      if (chosen == nullptr || (world.is_recommend && !chosen->is_recommend)) chosen = &world;
    }
    // With every world in maintenance the first is taken, so that the error below can name one.
    if (chosen == nullptr) chosen = &list->front();
  }
  if (chosen->is_maintenance) {
    Fail(KVL::Format("the world {0} ({1}) is in maintenance", chosen->name, chosen->world_idn));
    return false;
  }
  world_ = *chosen;
  return true;
}

std::string LoginRoad::PointsText(const P_AccountPointData& p) {
  // The maxima of RP, AP and TP are one-byte fields, cast to int so that they are formatted as
  // numbers and not as characters.
  return KVL::Format(
      "SP {0}/{1}, gold {2}, gem {3}, blue gem {4}, BP {5}, RP {6}/{7}, AP {8}/{9}, TP {10}/{11}, "
      "ether {12}, honor {13}",
      p.sp, p.sp_max, p.gold, p.gem, p.bluegem, p.bp, p.rp, static_cast<int>(p.rp_max), p.ap,
      static_cast<int>(p.ap_max), p.tp, static_cast<int>(p.tp_max), p.ether, p.honor);
}

// Copies the player's points into the message struct, so they are written by the same PointsText
// as a server answer and equal points give equal text.
std::string LoginRoad::PointsOfPlayer() {
  const PlayerData& player = PlayerData::Instance();
  P_AccountPointData points;
  points.sp = player.GetPoint(ePOINT_TYPE::SP);
  points.sp_max = player.GetMaxPoint(ePOINT_TYPE::SP);
  points.gold = player.GetPoint(ePOINT_TYPE::Gold);
  points.gem = player.GetPoint(ePOINT_TYPE::Gem);
  points.bluegem = player.GetPoint(ePOINT_TYPE::BlueGem);
  points.bp = player.GetPoint(ePOINT_TYPE::BP);
  points.rp = player.GetPoint(ePOINT_TYPE::RP);
  points.rp_max = static_cast<uint8_t>(player.GetMaxPoint(ePOINT_TYPE::RP));
  points.ap = player.GetPoint(ePOINT_TYPE::AP);
  points.ap_max = static_cast<uint8_t>(player.GetMaxPoint(ePOINT_TYPE::AP));
  points.tp = player.GetPoint(ePOINT_TYPE::TP);
  points.tp_max = static_cast<uint8_t>(player.GetMaxPoint(ePOINT_TYPE::TP));
  points.ether = player.GetPoint(ePOINT_TYPE::Ether);
  points.honor = player.GetPoint(ePOINT_TYPE::Honor);
  return PointsText(points);
}
