/*
 * Builds the servers from one scenario and one configuration document, and answers the address
 * placeholders that they share. The constructor does all the setup in a fixed order:
 * configuration, log, record, session servers, then HTTP. Later calls just pass over the finished
 * servers. The servers get pointers to members of this object and a resolver that captures it, so
 * the object has to stay where it is while they exist.
 */
#include "sandbox/Sandbox.h"

#include <mutex>
#include <random>
#include <stdexcept>

namespace {

constexpr const char* kHost = "127.0.0.1";

// Copies of a std::function copy what it captured. Sharing the engine through a pointer makes the
// copies draw from one sequence instead of each repeating it. A key of 0 is drawn again, so
// callers do not see one.
std::function<int64_t()> RandomKeys() {
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  return [engine] {
    int64_t key = 0;
    while (key == 0) key = static_cast<int64_t>((*engine)());
    return key;
  };
}

// The HTTP server logs from its own thread: one line at a time reaches the caller's log.
std::function<void(const std::string&)> Serialized(std::function<void(const std::string&)> log) {
  // An empty function is handed back empty, so that a test for "no log" still works; wrapped, it
  // would look set and throw when called.
  if (!log) return log;
  // Shared, because a mutex cannot be copied and the copies of the function must use the same
  // lock. It is not recursive: log must not call the wrapped function again.
  auto mutex = std::make_shared<std::mutex>();
  return [mutex, log = std::move(log)](const std::string& line) {
    const std::lock_guard lock(*mutex);
    log(line);
  };
}

}  // namespace

Sandbox::Sandbox(Scenario scenario, Options options) : scenario_(std::move(scenario)) {
  const pugi::xml_parse_result parsed = config_.load_string(options.networkConfig.c_str());
  if (!parsed) {
    throw std::runtime_error(std::string("the network configuration is no XML document: ") +
                             parsed.description());
  }
  // Comes before the record's log is filled in, so that both go through the same lock.
  options.log = Serialized(std::move(options.log));
  if (!options.record.log) options.record.log = options.log;
  record_ = std::make_unique<SandboxRecord>(std::move(options.record));
  const MessageJson::Resolver shared = [this](std::string_view name) { return Placeholder(name); };
  SandboxServer::Context context{&scenario_, record_.get(), options.log, shared,
                                 options.heartbeatKey ? options.heartbeatKey : RandomKeys()};
  for (SandboxRole role : kSandboxRoles) {
    const size_t i = static_cast<size_t>(role);
    SandboxServer::ConnectionSettings settings;
    try {
      settings = SandboxServer::ConnectionSettings::FromConfig(config_, RoleConfigNode(role),
                                                               options.serviceType);
    } catch (const std::exception& e) {
      // The role in front tells which of the servers' settings could not be read.
      throw std::runtime_error(std::string(RoleName(role)) + " server: " + e.what());
    }
    servers_[i] = std::make_unique<SandboxServer>(role, std::move(settings), context);
    servers_[i]->Listen(options.ports[i]);
  }
  http_ = std::make_unique<SandboxHttpServer>(scenario_.PatchFolder(), scenario_.HttpJson(), shared,
                                              options.log, options.http, scenario_.HttpServices());
  // Set before Start, so the pace is in place when requests begin.
  if (const auto& pace = scenario_.PatchPaced())
    http_->PacePatch(pace->under, std::chrono::milliseconds(pace->delayMs));
  http_->Start(options.httpPort);
}

// Members are destroyed in reverse order of declaration: the HTTP and session servers go before
// the record and the scenario they refer to.
Sandbox::~Sandbox() = default;

void Sandbox::Update() {
  for (auto& server : servers_) server->Update();
}

void Sandbox::Shutdown(int32_t code, const std::string& text) {
  for (auto& server : servers_) server->DisconnectAll(code, text);
  http_->Stop();
}

std::string Sandbox::PortsLine() const {
  std::string line = "ports";
  for (SandboxRole role : kSandboxRoles) {
    line.push_back(' ');
    line += RoleName(role);
    line.push_back('=');
    line += std::to_string(Port(role));
  }
  return line + " http=" + std::to_string(HttpPort());
}

// The scenario gets Address as a callback, because the ports are known here and not there.
Json Sandbox::Placeholder(std::string_view name) const {
  return scenario_.Placeholder(name, [this](std::string_view other) { return Address(other); });
}

// Port() dereferences the role's server, so a role's port can be asked for once that server has
// been created.
Json Sandbox::Address(std::string_view name) const {
  if (name == "http.url") return "http://" + std::string(kHost) + ":" + std::to_string(HttpPort());
  if (name == "http.host") return kHost;
  if (name == "http.port") return HttpPort();
  for (SandboxRole role : kSandboxRoles) {
    const std::string prefix = std::string(RoleName(role)) + ".";
    if (name == prefix + "host") return kHost;
    if (name == prefix + "port") return Port(role);
    // The 16-bit port fields of the protocol carry a port above 32767 as a negative number.
    if (name == prefix + "port16") return static_cast<int16_t>(Port(role));
  }
  throw MessageJson::Error("unknown placeholder \"$" + std::string(name) + "\"");
}
