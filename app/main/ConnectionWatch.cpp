/*
 * Keeps the latest disconnect that Network reports and words an error as one line of text. Each
 * report reaches Observe through the subscription the constructor makes; Failure then reads that
 * record to tell which server was involved and which side ended the connection.
 */
#include "app/main/ConnectionWatch.h"

#include "kvl/net/ControlPackets.h"
#include "net/dispatch/Network.h"

namespace {

using Code = KVL::DisconnectErrorCode;

const char* ServerName(KVL::ServerType server) {
  return server == KVL::ServerType::GameServer ? "game" : "login";
}

std::string CodeText(int32_t error) {
  return KVL::PacketDisconnect::GetErrorCodeString(error) + " (" + std::to_string(error) + ")";
}

}  // namespace

ConnectionWatch::ConnectionWatch() {
  token_ = Network::Instance().OnDisconnectObserved.Add(
      [this](KVL::ServerType server, int32_t error, const std::string& message, bool byClient) {
        Observe(server, error, message, byClient);
      });
}

// The listener captures this, so it must be removed before the object goes away.
ConnectionWatch::~ConnectionWatch() {
  Network::Instance().OnDisconnectObserved.Remove(token_);
}

void ConnectionWatch::Observe(KVL::ServerType server, int32_t error, const std::string& message,
                              bool byClient) {
  // Stored before Failure runs below, so that call finds a matching code and takes server and
  // byClient from this report.
  last_ = Ended{server, error, byClient};
  // The first loss is kept; later ones still replace last_ but leave fatal_ unchanged.
  if (entered_ && fatal_.empty() && server == KVL::ServerType::GameServer) {
    fatal_ = "after the game was entered, " + Failure(error, message, server);
  }
}

std::string ConnectionWatch::Failure(int32_t error, const std::string& message,
                                     KVL::ServerType fallback) const {
  // A record with another error code belongs to a different ending, so fallback names the server
  // and the wording blames the server side.
  const bool seen = last_.has_value() && last_->error == error;
  const std::string server = ServerName(seen ? last_->server : fallback);
  const std::string detail = message.empty() ? "" : ": " + message;
  // Tested before byClient, so a failed connect reads the same whichever side reported it.
  if (error == static_cast<int32_t>(Code::ConnectFail))
    return "cannot connect to the " + server + " server" + detail;
  if (seen && last_->byClient) {
    if (error == static_cast<int32_t>(Code::PingCheckError)) {
      // The ping check's own text, or what else found the server silent (a request never answered).
      const std::string why = message.empty() || message == "Ping Check Failed"
                                  ? "the client's ping check ended the connection"
                                  : message;
      return "the " + server + " server stopped answering: " + why + ", " + CodeText(error);
    }
    return "the client ended the connection to the " + server + " server: " + CodeText(error) +
           (message.empty() ? "" : " " + message);
  }
  return "the " + server + " server ended the connection: " + CodeText(error) +
         (message.empty() ? "" : " " + message);
}
