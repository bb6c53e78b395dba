#pragma once
// ConnectionWatch: what the client's exit line says about a lost connection: to which server (the
// login or the game server, whichever connection it was), and who ended it (the server, or this
// client's own check, such as its ping check finding a frozen server). Once the game has been
// entered, a lost game connection ends the run by itself.
//
//   ConnectionWatch watch;                      // listens to Network's disconnects
//   watch.Failure(error, message)               // "the game server stopped answering: ..."
//   watch.SetEntered();  ...  watch.Fatal()     // a connection lost after the game was entered
#include <cstdint>
#include <optional>
#include <string>

#include "kvl/net/DisconnectErrorCode.h"

class ConnectionWatch {
 public:
  ConnectionWatch();
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // The line for a login that failed with this code and text; `fallback` names the server when no
  // connection was seen to end.
  std::string Failure(int32_t error, const std::string& message, KVL::ServerType fallback) const;
  // From the moment the home page has begun.
  void SetEntered() { entered_ = true; }
  // The line that ends the run: a connection lost after the game was entered.
  const std::string& Fatal() const { return fatal_; }

  void Observe(KVL::ServerType server, int32_t error, const std::string& message, bool byClient);

 private:
  struct Ended {
    KVL::ServerType server;
    int32_t error;
    bool byClient;
  };

  std::optional<Ended> last_;
  bool entered_ = false;
  std::string fatal_;
  uint64_t token_ = 0;
};
