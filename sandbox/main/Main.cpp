// qvr-sandbox: the local stand-ins for the game's servers, for development and the client's
// end-to-end runs. Prints one line with the ports it bound, then serves until SIGINT or SIGTERM.
//
//   qvr-sandbox [--scenario FILE] [--config FILE] [--service TYPE] [--record FILE]
//               [--record-failure continue|stop] [--quiet]
//               [--login-port N] [--game-port N] [--chat-port N] [--raid-port N]
//               [--arena-port N] [--http-port N]
//
// Ports default to 0, a free port each; a port in use is an error. The line on stdout:
//   ports login=40001 game=40002 chat=40003 raid=40004 arena=40005 http=40006
// The log goes to stderr; the record (one JSON line per received message) to the --record file.
// When the record cannot be written (a full disk), the failure is logged once and the sandbox
// goes on without those lines, or with --record-failure stop ends with status 1.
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
#include "kvl/data/WholeFile.h"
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
               "[--record FILE] [--record-failure continue|stop] [--quiet] "
               "[--{login,game,chat,raid,arena,http}-port N]\n";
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
      options.record.file = argv[++i];
    } else if (arg == "--record-failure" && hasValue) {
      const std::string_view value = argv[++i];
      if (value == "continue") {
        options.record.onWriteFailure = SandboxRecord::OnWriteFailure::Continue;
      } else if (value == "stop") {
        options.record.onWriteFailure = SandboxRecord::OnWriteFailure::Stop;
      } else {
        return Usage("--record-failure takes continue or stop");
      }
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
    std::string why;
    const auto config = KVL::WholeFile::TryRead(configFile.string(), why, 1 << 20);
    if (!config)
      throw std::runtime_error("cannot read the network configuration " + configFile.string() +
                               ": " + why);
    options.networkConfig.assign(config->begin(), config->end());

    Sandbox sandbox(Scenario::Load(scenarioFile), std::move(options));
    // The session layer's own log, from here on (reading the configuration says nothing useful).
    if (!quiet) {
      KVL::Log::_Log = [](const std::string& text) { std::cerr << "sandbox: " << text << "\n"; };
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << sandbox.PortsLine() << std::endl;
    while (g_stop == 0 && !sandbox.Record().Failed()) {
      sandbox.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sandbox.Shutdown(static_cast<int32_t>(KVL::DisconnectErrorCode::Shutdown), "Sandbox stopped");
    if (sandbox.Record().Failed()) {
      std::cerr << "qvr-sandbox: error: the record cannot be written\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "qvr-sandbox: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
