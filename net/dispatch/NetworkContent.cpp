/*
 * Owns three content connections, one each for chat, arena and raid, all built from a single XML
 * document, and carries requests out over them. A send picks its connection by flag, registers the
 * listener if there is one, hands the packet to the session and pumps at once instead of waiting
 * for the next frame. Awaited sends also leave an entry in mAwaited, which is removed by the
 * answer, by a new connect or by the time-out check that ends each UpdateNetwork. Load has to run
 * first: until then there is no connection, so sends return false and the frame update does
 * nothing.
 */
#include "net/dispatch/NetworkContent.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/PlayerLocalizePort.h"
#include "engine/app/Application.h"
#include "kvl/data/Format.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/MonotonicClock.h"
#include "net/dispatch/AnswerListener.h"
#include "net/dispatch/ConnectorIdentity.h"
#include "net/dispatch/Network.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"

NetworkContent::NetworkContent() = default;
// Members are destroyed in reverse order of declaration, so the three connections go before the
// XML document they were built from.
NetworkContent::~NetworkContent() = default;

// ---- Set-up.

void NetworkContent::Load(std::string_view config, int /*version*/) {
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer parses its own copy of the text, so config needs no terminator and may be a
  // temporary. An empty text counts as a failed parse and throws as well.
  if (const pugi::xml_parse_result parsed = doc->load_buffer(config.data(), config.size());
      !parsed) {
    throw std::runtime_error(std::string("NetworkConfig is no XML document: ") +
                             parsed.description());
  }
  // All three are built into locals first. If one of them throws, the members still hold the
  // earlier connections and document, and mIsInit keeps its value.
  auto chat = MakeServer(*doc, eContentServerFlags::Chat);
  auto arena = MakeServer(*doc, eContentServerFlags::Arena);
  auto raid = MakeServer(*doc, eContentServerFlags::Raid);
  // Loaded again (tests): live connections end normally before they are replaced.
  for (ContentServer* server : {mChatServer.get(), mArenaServer.get(), mRaidServer.get()}) {
    if (server != nullptr && server->Connected()) server->Disconnect(0, "");
  }
  // These assignments destroy the old connections while the old document is still alive; it is
  // replaced only afterwards.
  mChatServer = std::move(chat);
  mArenaServer = std::move(arena);
  mRaidServer = std::move(raid);
  // The waits belonged to the replaced connections. mAwaitedToken is not reset, so a late answer
  // to an old request cannot match a new entry.
  mAwaited.clear();
  mConfigXml = std::move(doc);
  mIsInit = true;
}

std::unique_ptr<ContentServer> NetworkContent::MakeServer(const pugi::xml_document& doc,
                                                          eContentServerFlags content) {
  auto server = std::make_unique<ContentServer>(ConnectorIdentity::Current(), doc);
  server->SetContentsType(content);
  AddHandlers(*server);
  return server;
}

// ---- Connecting and closing.

void NetworkContent::ConnectContent(eContentServerFlags content, const std::string& host,
                                    int32_t port, int64_t connection_key) {
  ContentServer* server = GetServer(content);
  if (server == nullptr) {
    KVL::Log::WriteError("ConnectContent: no content connection for flag {0}",
                         static_cast<int32_t>(content));
    return;
  }
  const PlayerData& account = PlayerData::Instance();
  server->ClearSendWaitPackets();
  // A wait left from the previous connection would keep its old start time and could get the new
  // connection closed as overdue within a frame.
  ForgetAwaited(content);
  server->ConnectTo(host, port, connection_key, account.AccountPlayerIdx(),
                    static_cast<int32_t>(content), PlayerLocalizePort::Get().AccountLocalize());
}

// The coroutine holds the connection by reference across frames, so the connection must outlive
// the wait. The callback is taken by value and lives in the coroutine itself.
engine::Task NetworkContent::ProcessNetworkReconnect(ContentServer& connection,
                                                     delContentsServerConnected callback) {
  while (!Network::Instance().is_Connected()) co_await engine::NextFrame{};
  // The callback is installed before the reconnect starts, so it is in place however soon the
  // connection comes up. For chat it is dropped unused.
  if (connection.ContentType() == eContentServerFlags::Raid) {
    PlayerRaidData::set_OnServerConnectedCallback(std::move(callback));
  } else if (connection.ContentType() == eContentServerFlags::Arena) {
    PlayerArenaData::set_OnServerConnectedCallback(std::move(callback));
  }
  connection.FastReconnect(PlayerLocalizePort::Get().AccountLocalize());
}

void NetworkContent::Disconnect(eContentServerFlags content, int32_t error_code,
                                const std::string& error_text) {
  if (content != eContentServerFlags::Chat && content != eContentServerFlags::Raid &&
      content != eContentServerFlags::Arena) {
    return;
  }
  ContentServer* server = GetServer(content);
  // Only a live connection reports the close asked for; a mark on one already down (or still
  // connecting) would outlive it and hide the next connection's loss.
  if (server == nullptr || !server->Connected()) return;
  server->MarkDontCheckOnDisconnect();
  server->Disconnect(error_code, error_text);
}

void NetworkContent::DisconnectAll(int32_t error_code, const std::string& error_text) {
  // Chat gets the call whatever its state, while arena and raid are passed over when they are only
  // connecting.
  if (mChatServer) mChatServer->Disconnect(error_code, error_text);
  for (ContentServer* server : {mArenaServer.get(), mRaidServer.get()}) {
    if (server == nullptr || !server->Connected()) continue;
    server->MarkDontCheckOnDisconnect();
    server->Disconnect(error_code, error_text);
  }
}

void NetworkContent::ClearSendWaitPackets() {
  for (ContentServer* server : {mChatServer.get(), mRaidServer.get(), mArenaServer.get()}) {
    if (server != nullptr) server->ClearSendWaitPackets();
  }
}

// ---- State and pumping.

ContentServer* NetworkContent::GetServer(eContentServerFlags content) const {
  // The flag is compared as a whole value: a combination such as Chat and Raid together lands in
  // the default and yields null, as does any flag before Load.
  switch (content) {
    case eContentServerFlags::Chat:
      return mChatServer.get();
    case eContentServerFlags::Raid:
      return mRaidServer.get();
    case eContentServerFlags::Arena:
      return mArenaServer.get();
    default:
      return nullptr;
  }
}

bool NetworkContent::IsConnected(eContentServerFlags content) const {
  const ContentServer* server = GetServer(content);
  return server != nullptr && server->Connected();
}

bool NetworkContent::IsInBattleChannel() const {
  return IsConnected(eContentServerFlags::Arena) || IsConnected(eContentServerFlags::Raid);
}

std::string NetworkContent::DebugInfo() const {
  if (!mIsInit) return "content connections: not loaded";
  const struct {
    const char* kind;
    const ContentServer* server;
  } connections[] = {
      {"Chat", mChatServer.get()}, {"Raid", mRaidServer.get()}, {"Arena", mArenaServer.get()}};
  std::string info;
  for (const auto& c : connections) {
    if (!info.empty()) info += '\n';
    info += std::string(c.kind) + ": ";
    info += c.server->Connected()    ? "connected"
            : c.server->Connecting() ? "connecting"
                                     : "not connected";
    if (!c.server->Hostname().empty())
      info += " " + c.server->Hostname() + ":" + std::to_string(c.server->Port());
  }
  return info;
}

void NetworkContent::UpdateNetwork() {
  // Load raises this flag only after all three pointers are set, which is why this loop and
  // CheckAwaitedAnswers use them without a null test.
  if (!mIsInit) return;
  for (ContentServer* server : {mChatServer.get(), mArenaServer.get(), mRaidServer.get()}) {
    if (server->Connected() || server->Connecting()) server->Update();
  }
  // Runs after the pumping, so an answer that arrived in this frame ends its wait before the time
  // is judged.
  CheckAwaitedAnswers();
}

void NetworkContent::SetPingCheckEnable(bool enable, float disable_timeout) {
  C2CS_SetPingCheckEnable request;
  request.check_enabled = enable;
  request.disable_timeout = disable_timeout;
  for (ContentServer* server : {mChatServer.get(), mArenaServer.get(), mRaidServer.get()}) {
    // Only a change of the on/off state is sent. Repeating the same enable value with another
    // disable_timeout leaves the connection as it is.
    if (server == nullptr || !server->Connected() || server->EnablePingCheck() == enable) continue;
    server->SetEnablePingCheck(enable, disable_timeout);
    server->SendPacket(request);
  }
}

// ---- Sending.

eContentServerFlags NetworkContent::BattleContent(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return eContentServerFlags::Arena;
    case eBattleMode::Raid:
    case eBattleMode::RaidGuildCrackBoss:
      return eContentServerFlags::Raid;
    default:
      // None selects no connection in GetServer, so a send for such a mode returns false.
      return eContentServerFlags::None;
  }
}

bool NetworkContent::SendUntyped(eContentServerFlags content, const char* /*request*/,
                                 WriteRequest write, const void* packet) {
  ContentServer* server = GetServer(content);
  // Unlike the listener form below, this one refuses a connection that is down instead of leaving
  // the request with its session.
  if (server == nullptr || !(server->Connected() || server->Connecting())) return false;
  write(*server, packet);
  server->Update();
  return true;
}

bool NetworkContent::SendUntyped(eContentServerFlags content, const char* request,
                                 const KVL::ValueInfo& answer,
                                 NetworkHandler::PacketDelegate listener, WriteRequest write,
                                 const void* packet) {
  // The listener is registered before the packet is written, because the Update below may already
  // deliver the answer.
  ContentServer* server = BeginRequest(content, request, answer, std::move(listener));
  if (server == nullptr) return false;
  write(*server, packet);
  server->Update();
  return true;
}

bool NetworkContent::SendAwaited(eContentServerFlags content, const char* request,
                                 const KVL::ValueInfo& answer,
                                 std::function<void(const void*)> listener, WriteRequest write,
                                 const void* packet) {
  // The token identifies the wait, since the same request name can be waiting more than once.
  // Entries are appended with the current monotonic time, so mAwaited stays sorted from oldest to
  // newest.
  const uint64_t token = ++mAwaitedToken;
  // Counted before the send: its pump may bring the answer at once.
  mAwaited.push_back({token, content, request, KVL::MonotonicClock::Now()});
  // The wait ends before the listener runs, so a listener that sends the next awaited request or
  // reads AwaitedCount no longer sees this one. The wrapper is registered even for an empty
  // listener, so that the answer still ends the wait.
  auto call = [this, token, listener = std::move(listener)](const void* ack) {
    EndAwaited(token);
    if (listener) listener(ack);
  };
  if (SendUntyped(content, request, answer,
                  NetworkHandler::PacketDelegate::Untyped(std::move(call)), write, packet))
    return true;
  // Nothing was sent, so no answer will come; a leftover entry would later close a working
  // connection.
  EndAwaited(token);
  return false;
}

size_t NetworkContent::AwaitedCount(eContentServerFlags content) const {
  return static_cast<size_t>(
      std::count_if(mAwaited.begin(), mAwaited.end(),
                    [&](const AwaitedAnswer& a) { return a.content == content; }));
}

void NetworkContent::EndAwaited(uint64_t token) {
  const auto it = std::find_if(mAwaited.begin(), mAwaited.end(),
                               [&](const AwaitedAnswer& a) { return a.token == token; });
  // Finding nothing is normal: a reconnect, a time-out or a reload may have dropped the wait
  // before its answer came. Erasing keeps the others in age order.
  if (it != mAwaited.end()) mAwaited.erase(it);
}

void NetworkContent::ForgetAwaited(eContentServerFlags content) {
  // Drops only the time-keeping; listeners already registered for these requests are not removed
  // here.
  std::erase_if(mAwaited, [&](const AwaitedAnswer& a) { return a.content == content; });
}

void NetworkContent::CheckAwaitedAnswers() {
  for (ContentServer* server : {mChatServer.get(), mArenaServer.get(), mRaidServer.get()}) {
    const eContentServerFlags content = server->ContentType();
    // The first match is the oldest wait of this content. If it is still within the bound, the
    // later ones are too, so one test per connection is enough.
    const auto oldest = std::find_if(mAwaited.begin(), mAwaited.end(),
                                     [&](const AwaitedAnswer& a) { return a.content == content; });
    if (oldest == mAwaited.end()) continue;
    const KVL::TimeSpan check = server->PingCheckTime();
    // A ping-check time of zero or less falls back to 30 s. With that bound, a request sent at 100
    // s is still waiting at 130 s and overdue just after it.
    const KVL::TimeSpan bound =
        check > KVL::TimeSpan() ? check : KVL::TimeSpan::FromSeconds(kAwaitedAnswerSeconds);
    if (KVL::MonotonicClock::Now() - oldest->since <= bound) continue;
    // The text is built before ForgetAwaited, which erases from mAwaited and so invalidates the
    // iterator oldest.
    const std::string text =
        KVL::Format("No answer to {0} within {1} s", oldest->request, bound.TotalSeconds());
    // A connection already lost has told its model; one still connecting has its own time-out.
    ForgetAwaited(content);
    if (!server->Connected()) continue;
    KVL::Log::WriteError("{0}", text);
    // Closes the server directly, because this class's own Disconnect would set the mark that
    // keeps the loss from the model whose handling has to end the wait.
    server->Disconnect(static_cast<int32_t>(KVL::DisconnectErrorCode::PingCheckError), text, text);
  }
}

ContentServer* NetworkContent::BeginRequest(eContentServerFlags content, const char* request,
                                            const KVL::ValueInfo& answer,
                                            NetworkHandler::PacketDelegate listener) {
  ContentServer* server = GetServer(content);
  // Checked before registering, so a missing connection leaves no listener behind.
  if (server == nullptr) return nullptr;
  // Without a listener nothing is registered and the answer is not checked. When registration is
  // refused, null makes the caller return false before writing the packet.
  if (listener &&
      !ListenForAnswer(MessageDirection::CS2C, request, answer,
                       IsForwarded(answer.packet->GetPacketIdRaw()), std::move(listener))) {
    return nullptr;
  }
  return server;
}
