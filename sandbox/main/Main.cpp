// qvr-sandbox: the local stand-ins for the game's servers, for development and the client's
// end-to-end runs. Prints one line with the ports it bound, then serves until SIGINT or SIGTERM.
//
//   qvr-sandbox [--scenario FILE] [--config FILE] [--service TYPE] [--record FILE] [--quiet]
//               [--login-port N] [--game-port N] [--chat-port N] [--raid-port N]
//               [--arena-port N] [--http-port N]
//
// Ports default to 0, a free port each. The line on stdout:
//   ports login=40001 game=40002 chat=40003 raid=40004 arena=40005 http=40006
// The log goes to stderr; the record (one JSON line per received message) to the --record file.
#include <charconv>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "kvl/data/Log.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "sandbox/Sandbox.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
  g_stop = 1;
}

int Usage(const std::string& problem) {
  std::cerr << "qvr-sandbox: " << problem << "\n"
            << "usage: qvr-sandbox [--scenario FILE] [--config FILE] [--service TYPE] "
               "[--record FILE] [--quiet] [--{login,game,chat,raid,arena,http}-port N]\n";
  return 2;
}

bool ParsePort(std::string_view text, uint16_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path scenarioFile = QVR_SANDBOX_DIR "/scenarios/default.json";
  std::filesystem::path configFile = QVR_CONTENT_DIR "/NetworkConfig.xml";
  Sandbox::Options options;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    bool portOption = false;
    for (SandboxRole role : kSandboxRoles) {
      if (arg == "--" + std::string(RoleName(role)) + "-port" && hasValue) {
        if (!ParsePort(argv[++i], options.ports[static_cast<size_t>(role)]))
          return Usage(std::string(arg) + " takes a port number");
        portOption = true;
      }
    }
    if (portOption) continue;
    if (arg == "--http-port" && hasValue) {
      if (!ParsePort(argv[++i], options.httpPort)) return Usage("--http-port takes a port number");
    } else if (arg == "--scenario" && hasValue) {
      scenarioFile = argv[++i];
    } else if (arg == "--config" && hasValue) {
      configFile = argv[++i];
    } else if (arg == "--service" && hasValue) {
      options.serviceType = argv[++i];
    } else if (arg == "--record" && hasValue) {
      options.recordFile = argv[++i];
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }

  if (!quiet) {
    options.log = [](const std::string& text) { std::cerr << "sandbox: " << text << "\n"; };
  }
  try {
    std::ifstream in(configFile, std::ios::binary);
    if (!in)
      throw std::runtime_error("cannot read the network configuration " + configFile.string());
    std::ostringstream text;
    text << in.rdbuf();
    options.networkConfig = text.str();

    Sandbox sandbox(Scenario::Load(scenarioFile), std::move(options));
    // The session layer's own log, from here on (reading the configuration says nothing useful).
    if (!quiet) {
      KVL::Log::_Log = [](const std::string& text) { std::cerr << "sandbox: " << text << "\n"; };
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << sandbox.PortsLine() << std::endl;
    while (g_stop == 0) {
      sandbox.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sandbox.Shutdown(static_cast<int32_t>(KVL::DisconnectErrorCode::Shutdown), "Sandbox stopped");
  } catch (const std::exception& e) {
    std::cerr << "qvr-sandbox: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
