#pragma once
// SandboxHttpServer: the sandbox's HTTP services on a loopback port, on threads of its own: the
// scenario's patch folder under /patch/, its JSON answers at their paths, to a GET or a POST
// (placeholders resolved per request), its stateful JSON services (SandboxJsonService.h) and the
// pictures it makes for a GET under /pictures/ (SandboxPicture.h).
// Anything else is 404. Paths that climb out of the folder are refused.
//
// It holds under abuse: a request must arrive whole (line, headers and body) within the request
// deadline, or its connection is closed; connections past the limit are answered 503 at once;
// a body past the payload limit (or a service's own) is refused with 413 on every path before it
// is read, and the connection then ends, so that the body is never read as a request; headers
// past 64 KiB fail the request; a port in use is refused rather than shared; Stop closes every
// connection and returns promptly.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/MessageJson.h"
#include "sandbox/SandboxJsonService.h"

class SandboxHttpServer {
 public:
  struct Limits {
    std::chrono::milliseconds requestDeadline{10000};
    size_t maxConnections = 32;
    size_t maxPayload = size_t{8} << 20;
  };

  // `resolve` answers the placeholders of the JSON answers; it runs on the server's threads.
  SandboxHttpServer(std::optional<std::filesystem::path> patchFolder,
                    std::map<std::string, Json> json, MessageJson::Resolver resolve,
                    const std::function<void(const std::string&)>& log, Limits limits,
                    const std::vector<SandboxJsonService::Mount>& services = {});
  ~SandboxHttpServer();
  SandboxHttpServer(const SandboxHttpServer&) = delete;
  SandboxHttpServer& operator=(const SandboxHttpServer&) = delete;

  // A slow download: each file of the patch folder under `under` (a folder path inside it) is
  // answered `delay` late, so that a screen shown while it downloads can be seen. Before Start.
  void PacePatch(const std::string& under, std::chrono::milliseconds delay);

  // Binds the loopback port (0: a free one) and starts serving; throws std::runtime_error.
  void Start(uint16_t port);
  void Stop();
  uint16_t Port() const { return port_; }

 private:
  class Server;
  std::unique_ptr<Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;
};
