#include "net/dispatch/Network.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "kvl/net/ExceptionText.h"
#include "kvl/net/MonotonicClock.h"
#include "net/dispatch/AnswerListener.h"
#include "net/dispatch/ConnectorIdentity.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerDataBaseManager.h"

namespace {

constexpr int32_t Code(KVL::DisconnectErrorCode code) {
  return static_cast<int32_t>(code);
}

// The clock's view of the game connection.
class TimeSyncConnection final : public TolvTime::Connection {
 public:
  bool is_Connected() const override { return Network::Instance().is_Connected(); }
  void SendPacket(const C2G_TimeSync& packet) override { Network::Instance().SendPacket(packet); }
};

void InstallLogSinks() {
  KVL::Log::_Log = [](const std::string&) {};
  const auto warning = [](const std::string& text) { engine::Log::Warning(text); };
  KVL::Log::_LogImportant = warning;
  KVL::Log::_LogWarning = warning;
  KVL::Log::_LogError = warning;
}

}  // namespace

Network::Network() = default;
Network::~Network() = default;

// ---- Set-up.

std::string Network::ConfigResourceName(int16_t application_identifier, const std::string& suffix) {
  switch (application_identifier) {
    case 112:
    case 113:
      return "NetworkConfig-WLQA";
    case 121:
    case 122:
    case 124:
    case 125:
    case 131:
      return "NetworkConfig-CNQA";
    case 403:
      return "NetworkConfig-CNPH";
    default:
      return "NetworkConfig" + suffix;
  }
}

bool Network::Init() {
  const std::string name =
      ConfigResourceName(static_cast<int16_t>(GlobalData::g_ApplicationIdentifier()),
                         GlobalData::g_GlobalTypeString());
  const auto* resource = engine::Resources::Load<engine::TextAsset>(name);
  if (resource == nullptr) {
    engine::Log::Warning("NetworkConfig does not exist in Resource");
    return false;
  }
  try {
    Load(resource->text(), 0);
    NetworkContent::Instance().Load(resource->text(), 0);
  } catch (const std::exception& e) {
    engine::Log::Error(name + " : " + e.what());
    return false;
  }
  SetCustomLoginHost({}, 0);
  return true;
}

void Network::Load(std::string_view config, int version) {
  InstallLogSinks();
  auto doc = std::make_unique<pugi::xml_document>();
  if (const pugi::xml_parse_result parsed = doc->load_buffer(config.data(), config.size());
      !parsed) {
    throw std::runtime_error(std::string("NetworkConfig is no XML document: ") +
                             parsed.description());
  }
  const ConnectorIdentity id = ConnectorIdentity::Current();
  auto login = std::make_unique<LoginServer>(id, *doc);
  auto game = std::make_unique<GameServer>(id, *doc);
  if (engine::Application::isEditor()) {
    login->SetSessionLogType(KVL::SessionLogType::Detail);
    game->SetSessionLogType(KVL::SessionLogType::Detail);
  }
  mPendingNeverForwarded.assign(MessageCatalogue::Messages(MessageDirection::G2C).back().id + 1,
                                false);
  RegisterHandlers(*login, *game);
  login->HandlerManager().CheckEmptyHandler(KVL::CheckEmptyHandlerType::Exception);
  game->HandlerManager().CheckEmptyHandler(KVL::CheckEmptyHandlerType::Exception);

  // The replacement is complete: live connections end normally before they are replaced.
  if (m_GameServer && m_GameServer->Connected())
    m_GameServer->Disconnect(Code(KVL::DisconnectErrorCode::Normal), "");
  if (m_LoginServer && m_LoginServer->Connected())
    m_LoginServer->Disconnect(Code(KVL::DisconnectErrorCode::Normal), "");
  SetCallbacks(*login, *game);
  if (mPumpDepth > 0) {
    if (m_LoginServer) mRetired.push_back(std::move(m_LoginServer));
    if (m_GameServer) mRetired.push_back(std::move(m_GameServer));
  }
  m_LoginServer = std::move(login);
  m_GameServer = std::move(game);
  mConfig = std::move(doc);
  mNeverForwarded = std::move(mPendingNeverForwarded);
  mVersion = version;
  InstallTimeSyncConnection();
  mIsInit = true;
}

void Network::SetCallbacks(LoginServer& login, GameServer& game) {
  login.OnConnectedCallback([this](bool connected) { OnLoginServerConnected(connected); });
  login.OnDisconnectedCallback(
      [this](KVL::Session& session, int32_t code, const std::string& text) {
        OnLoginServerDisconnected(session, code, text);
      });
  login.OnVerified([this] { OnLoginServerVerified(); });
  game.OnConnectedCallback([this](bool connected) { OnGameServerConnected(connected); });
  game.OnDisconnectedCallback([this](KVL::Session& session, int32_t code, const std::string& text) {
    OnGameServerDisconnected(session, code, text);
  });
  game.OnVerified([this] { OnGameServerVerified(); });
}

void Network::InstallTimeSyncConnection() {
  TolvTime::SetConnection(std::make_shared<TimeSyncConnection>());
}

// ---- The login address.

void Network::SetCustomLoginHost(std::string host, int32_t port) {
  mCustomLoginHost = std::move(host);
  mCustomLoginPort = port;
}

std::string Network::GetCustomLoginHost() const {
  if (mCustomLoginHost.empty() || mCustomLoginPort <= 0) return {};
  return KVL::Format("{0}:{1}", mCustomLoginHost, mCustomLoginPort);
}

int32_t Network::GetLoginServerPort() const {
  return m_LoginServer ? m_LoginServer->DefaultPort() : 0;
}

// ---- Connecting and closing.

bool Network::ConnectToLoginServer() {
  if (!m_LoginServer) {
    KVL::Log::WriteError("ConnectToLoginServer before Network.Load");
    return false;
  }
  if (m_GameServer->Connected())
    m_GameServer->Disconnect(Code(KVL::DisconnectErrorCode::BackToLogin), "");
  if (!mCustomLoginHost.empty() && mCustomLoginPort != 0) {
    m_LoginServer->ConnectTo(mCustomLoginHost, mCustomLoginPort);
  } else {
    m_LoginServer->Connect();
  }
  return true;
}

bool Network::ConnectToLoginServer(const std::string& host, int32_t port) {
  if (!m_LoginServer) {
    KVL::Log::WriteError("ConnectToLoginServer before Network.Load");
    return false;
  }
  if (m_GameServer->Connected())
    m_GameServer->Disconnect(Code(KVL::DisconnectErrorCode::BackToLogin), "");
  if (!m_LoginServer->Connected()) m_LoginServer->ConnectTo(host, port);
  return true;
}

bool Network::ConnectToGameServer(const std::string& host, int32_t port, int64_t connection_key) {
  if (!m_GameServer) {
    KVL::Log::WriteError("ConnectToGameServer before Network.Load");
    return false;
  }
  if (m_GameServer->Connected())
    m_GameServer->Disconnect(Code(KVL::DisconnectErrorCode::BackToLogin), "");
  if (m_LoginServer->Connected()) {
    m_LoginServer->Disconnect(Code(KVL::DisconnectErrorCode::Normal),
                              KVL::Format("Connect to GameServer({0}:{1})", host, port));
  }
  m_GameServer->ConnectTo(host, port, connection_key);
  return true;
}

void Network::DisconnectServer(KVL::ServerType server, int32_t code, const std::string& message) {
  KVL::Connector* connection = server == KVL::ServerType::LoginServer
                                   ? static_cast<KVL::Connector*>(m_LoginServer.get())
                               : server == KVL::ServerType::GameServer ? m_GameServer.get()
                                                                       : nullptr;
  if (connection != nullptr && connection->Connected()) connection->Disconnect(code, message);
}

void Network::DisconnectAll(int32_t code, const std::string& message) {
  if (m_GameServer && m_GameServer->Connected()) {
    PlayerDataBaseManager::set_mIsLogin(false);
    m_GameServer->Disconnect(code, message);
  }
  if (m_LoginServer && m_LoginServer->Connected()) m_LoginServer->Disconnect(code, message);
  NetworkContent::Instance().DisconnectAll(code, "");
}

void Network::ClearSendWaitPackets() {
  if (m_LoginServer) m_LoginServer->ClearSendWaitPackets();
  if (m_GameServer) m_GameServer->ClearSendWaitPackets();
}

// ---- Pump and state.

bool Network::UpdateNetwork() {
  if (!mIsInit) return false;
  ++mPumpDepth;
  struct Leave {
    Network& network;
    ~Leave() {
      if (--network.mPumpDepth == 0) network.mRetired.clear();
    }
  } leave{*this};
  if (m_GameServer->Connected()) {
    CheckAwaitedAnswers();
    if (!m_GameServer->Connected()) return false;
    m_GameServer->Update();
    return true;
  }
  if (m_LoginServer->Connecting() || m_LoginServer->Connected()) {
    m_LoginServer->Update();
    return false;
  }
  if (m_GameServer->Connecting()) m_GameServer->Update();
  return false;
}

bool Network::is_Connected() const {
  return m_GameServer && m_GameServer->Connected();
}

bool Network::IsGameConnected() const {
  return m_GameServer && (m_GameServer->Connected() || m_GameServer->Connecting());
}

bool Network::IsLoginConnected() const {
  return m_LoginServer && (m_LoginServer->Connected() || m_LoginServer->Connecting());
}

void Network::SetPingCheckEnable(bool enable, float /*disable_timeout*/) {
  NetworkContent::Instance().SetPingCheckEnable(enable, 0);
  if (!is_Connected() || (enable && m_GameServer->EnablePingCheck())) return;
  m_GameServer->SetEnablePingCheck(enable, 0);
  C2G_SetPingCheckEnable request;
  request.check_enabled = enable;
  request.disable_timeout = 0;
  SendPacket(std::move(request));
}

// ---- Sending.

bool Network::CanSend(const KVL::Connector* connection, const char* request) const {
  if (connection != nullptr) return true;
  KVL::Log::WriteError("SendPacket({0}) before Network.Load", request);
  return false;
}

bool Network::CanSendGame(const char* request) const {
  if (!CanSend(m_GameServer.get(), request)) return false;
  if (IsGameConnected()) return true;
  KVL::Log::WriteWarning("SendPacket({0}) refused: the game connection is down", request);
  return false;
}

bool Network::PumpRequest(const char* request, const KVL::ValueInfo& answer,
                          const NetworkHandler::PacketDelegate& listener) {
  UpdateNetwork();
  // A socket that this pump found closed is reported by the connector's next update: now.
  if (m_GameServer->Connected() && m_GameServer->GetSocket() == nullptr) m_GameServer->Update();
  if (IsGameConnected()) return true;
  // The connection went in this pump: no answer will come for the request.
  KVL::Log::WriteWarning("SendPacket({0}) failed: the game connection was lost", request);
  if (listener)
    NetworkHandler::Instance().RemoveOnceListener(MessageDirection::G2C, answer, listener);
  return false;
}

bool Network::SendUntyped(const char* request, WriteRequest write, const void* packet) {
  if (!CanSend(m_GameServer.get(), request)) return false;
  write(*m_GameServer, packet);
  UpdateNetwork();
  return true;
}

bool Network::SendUntyped(const char* request, const KVL::ValueInfo& answer,
                          NetworkHandler::PacketDelegate listener, WriteRequest write,
                          const void* packet) {
  const NetworkHandler::PacketDelegate waiting = listener;
  if (!BeginRequest(request, answer, std::move(listener))) return false;
  write(*m_GameServer, packet);
  return PumpRequest(request, answer, waiting);
}

bool Network::SendAwaited(const char* request, const KVL::ValueInfo& answer,
                          std::function<void(const void*)> listener, WriteRequest write,
                          const void* packet) {
  const uint64_t token = ++mAwaitedToken;
  const int16_t id = answer.packet->GetPacketIdRaw();
  // Counted before the send: its pump may bring the answer at once.
  mAwaited.push_back({token, id, request, KVL::MonotonicClock::Now()});
  NetworkShellPort::Get().WaittingPacket(id);
  auto call = [this, token, listener = std::move(listener)](const void* ack) {
    EndAwaited(token);
    if (listener) listener(ack);
  };
  if (SendUntyped(request, answer, NetworkHandler::PacketDelegate::Untyped(std::move(call)), write,
                  packet))
    return true;
  EndAwaited(token);
  return false;
}

void Network::EndAwaited(uint64_t token) {
  const auto it = std::find_if(mAwaited.begin(), mAwaited.end(),
                               [&](const AwaitedAnswer& a) { return a.token == token; });
  if (it == mAwaited.end()) return;
  const int16_t id = it->answer;
  mAwaited.erase(it);
  NetworkShellPort::Get().ReceivedPacket(id);
}

void Network::DropAwaited() {
  std::vector<AwaitedAnswer> dropped = std::move(mAwaited);
  mAwaited.clear();
  for (const AwaitedAnswer& a : dropped) NetworkShellPort::Get().ReceivedPacket(a.answer);
}

void Network::CheckAwaitedAnswers() {
  if (mAwaited.empty() || !m_GameServer || !m_GameServer->Connected()) return;
  const KVL::TimeSpan check = m_GameServer->PingCheckTime();
  const KVL::TimeSpan bound =
      check > KVL::TimeSpan() ? check : KVL::TimeSpan::FromSeconds(kAwaitedAnswerSeconds);
  const AwaitedAnswer& oldest = mAwaited.front();
  if (KVL::MonotonicClock::Now() - oldest.since <= bound) return;
  const std::string text =
      KVL::Format("No answer to {0} within {1} s", oldest.request, bound.TotalSeconds());
  KVL::Log::WriteError("{0}", text);
  m_GameServer->Disconnect(Code(KVL::DisconnectErrorCode::PingCheckError), text, text);
}

bool Network::BeginRequest(const char* request, const KVL::ValueInfo& answer,
                           NetworkHandler::PacketDelegate listener) {
  if (!CanSendGame(request)) return false;
  return !listener ||
         ListenForAnswer(MessageDirection::G2C, request, answer,
                         IsForwarded(answer.packet->GetPacketIdRaw()), std::move(listener));
}

bool ListenForAnswer(MessageDirection direction, const char* request, const KVL::ValueInfo& answer,
                     bool forwarded, NetworkHandler::PacketDelegate listener) {
  if (!forwarded) {
    KVL::Log::WriteError("SendPacket({0}) refused: listeners never hear {1}", request, answer.name);
    return false;
  }
  NetworkShellPort::Get().ShowIndicator(true);
  NetworkHandler::Instance().AddListener(direction, answer, std::move(listener), true);
  return true;
}

bool Network::IsForwarded(int16_t id) const {
  return id < 0 || static_cast<size_t>(id) >= mNeverForwarded.size() ||
         !mNeverForwarded[static_cast<size_t>(id)];
}

// ---- Connection events.

void Network::OnLoginServerConnected(bool connected) {
  if (connected) {
    NetworkHandler::Instance().ServerConnected(KVL::ServerType::LoginServer);
    return;
  }
  NetworkShellPort::Get().ShowIndicator(false);
  OnDisconnectObserved(KVL::ServerType::LoginServer, Code(KVL::DisconnectErrorCode::ConnectFail),
                       "Connect failed", false);
  NetworkHandler::Instance().ServerDisconnected(KVL::ServerType::LoginServer,
                                                Code(KVL::DisconnectErrorCode::ConnectFail),
                                                "Connect failed", "");
}

void Network::OnLoginServerDisconnected(KVL::Session& session, int32_t code,
                                        const std::string& text) {
  if (code == Code(KVL::DisconnectErrorCode::Normal)) return;
  OnDisconnectObserved(KVL::ServerType::LoginServer, code, text,
                       session.GetDisconnectType() == KVL::DisconnectType::Disconnect);
  NetworkHandler::Instance().ServerDisconnected(KVL::ServerType::LoginServer, code, text,
                                                session.DisconnectedInfo().error_detail_string);
}

void Network::OnLoginServerVerified() {
  NetworkHandler::Instance().ServerVerified(KVL::ServerType::LoginServer);
}

void Network::OnGameServerConnected(bool connected) {
  if (connected) {
    NetworkHandler::Instance().ServerConnected(KVL::ServerType::GameServer);
    return;
  }
  NetworkShellPort::Get().ShowIndicator(false);
  OnDisconnectObserved(KVL::ServerType::GameServer, Code(KVL::DisconnectErrorCode::ConnectFail), "",
                       false);
  NetworkHandler::Instance().ServerDisconnected(
      KVL::ServerType::GameServer, Code(KVL::DisconnectErrorCode::ConnectFail), "", "");
}

void Network::OnGameServerDisconnected(KVL::Session& session, int32_t code,
                                       const std::string& text) {
  PlayerDataBaseManager::set_mIsLogin(false);
  // No answer comes on a lost connection.
  NetworkShellPort::Get().ShowIndicator(false);
  DropAwaited();
  if (code == Code(KVL::DisconnectErrorCode::Normal) ||
      code == Code(KVL::DisconnectErrorCode::ClientQuit))
    return;
  OnDisconnectObserved(KVL::ServerType::GameServer, code, text,
                       session.GetDisconnectType() == KVL::DisconnectType::Disconnect);
  NetworkHandler::Instance().ServerDisconnected(KVL::ServerType::GameServer, code, text,
                                                session.DisconnectedInfo().error_detail_string);
}

void Network::OnGameServerVerified() {
  NetworkHandler::Instance().ServerVerified(KVL::ServerType::GameServer);
}
