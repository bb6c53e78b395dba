#pragma once
// SandboxHttpServer: the sandbox's HTTP services on a loopback port, on a thread of its own: the
// scenario's patch folder under /patch/ and its JSON answers at their paths (placeholders
// resolved per request). Anything else is 404. Paths that climb out of the folder are refused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "sandbox/MessageJson.h"

namespace httplib {
class Server;
}

class SandboxHttpServer {
 public:
  // `resolve` answers the placeholders of the JSON answers; it runs on the server's thread.
  SandboxHttpServer(std::optional<std::filesystem::path> patchFolder,
                    std::map<std::string, Json> json, MessageJson::Resolver resolve,
                    const std::function<void(const std::string&)>& log);
  ~SandboxHttpServer();
  SandboxHttpServer(const SandboxHttpServer&) = delete;
  SandboxHttpServer& operator=(const SandboxHttpServer&) = delete;

  // Binds the loopback port (0: a free one) and starts serving; throws std::runtime_error.
  void Start(uint16_t port);
  void Stop();
  uint16_t Port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;
};
