/*
 * Passes the shell's network calls on to three singletons. Network serves the login and game
 * connections, NetworkContent the content connections, and NetworkHandler the listeners. The
 * object holds no state and looks the singleton up on each call, so it can be installed before any
 * connection exists. Login and game traffic and content traffic have separate pumps and separate
 * closings, and the shell has to call both of each pair.
 */
#include "app/ShellNetworkDispatch.h"

#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/PlatformMessages.h"

void ShellNetworkDispatch::Init() { Network::Instance().Init(); }

void ShellNetworkDispatch::UpdateNetwork() { Network::Instance().UpdateNetwork(); }

void ShellNetworkDispatch::ContentUpdateNetwork() { NetworkContent::Instance().UpdateNetwork(); }

bool ShellNetworkDispatch::is_Connected() { return Network::Instance().is_Connected(); }

void ShellNetworkDispatch::DisconnectAll(int32_t code, const std::string& message) {
  Network::Instance().DisconnectAll(code, message);
}

void ShellNetworkDispatch::ContentDisconnectAll(int32_t code, const std::string& message) {
  NetworkContent::Instance().DisconnectAll(code, message);
}

void ShellNetworkDispatch::SetPingCheckEnable(bool enable, float disableTimeout) {
  Network::Instance().SetPingCheckEnable(enable, disableTimeout);
}

void ShellNetworkDispatch::SetCustomLoginHost(const std::string& host, int32_t port) {
  Network::Instance().SetCustomLoginHost(host, port);
}

void ShellNetworkDispatch::OnceHandlerClear() { NetworkHandler::Instance().OnceHandlerClear(); }

// Takes the handler by value and moves it on, so its captures are not copied a second time.
void ShellNetworkDispatch::SetServerDisconnectedHandler(delegateServerDisconnected handler) {
  NetworkHandler::Instance().OnServerDisconnectedHandler.Set(std::move(handler));
}

// The port only forward-declares the packets; the message headers included here define them.
bool ShellNetworkDispatch::SendPacket(const C2G_ApplicationPause& packet) { return Network::Instance().SendPacket(packet); }

bool ShellNetworkDispatch::SendPacket(const C2G_PvPResponse& packet) { return Network::Instance().SendPacket(packet); }

bool ShellNetworkDispatch::SendPacket(const C2G_SystemDebug& packet) { return Network::Instance().SendPacket(packet); }

// Goes through NetworkContent, because the raid server is a content connection.
bool ShellNetworkDispatch::SendRaidPacket(const C2CS_BattleGameServerFastLogin& packet) {
  return NetworkContent::Instance().SendRaidPacket(packet);
}
