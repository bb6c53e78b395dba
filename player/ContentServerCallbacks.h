#pragma once
// ContentServerCallbacks: the one-shot connect and disconnect handlers of a content connection
// (raid, arena). A model arms them before it connects; the connection's report runs each once and
// empties it, so a handler armed inside another runs at the next report. With none armed a report
// answers true.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class ContentServer;

struct ContentServerCallbacks {
  using Connected = std::function<bool(ContentServer& connection, bool success, bool fast)>;
  using Disconnected =
      std::function<bool(ContentServer& connection, int32_t error_code, const std::string& error)>;

  Connected onConnected;
  Disconnected onDisconnected;

  bool RunConnected(ContentServer& connection, bool success, bool fast) {
    return RunOnce(onConnected, connection, success, fast);
  }
  bool RunDisconnected(ContentServer& connection, int32_t error_code, const std::string& error) {
    return RunOnce(onDisconnected, connection, error_code, error);
  }

 private:
  template <class Callback, class... Args>
  static bool RunOnce(Callback& slot, Args&&... args) {
    Callback callback = std::move(slot);
    slot = nullptr;
    return callback ? callback(std::forward<Args>(args)...) : true;
  }
};
