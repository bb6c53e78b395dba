#pragma once
// Test kit for tests that run against the sandbox: a network configuration with the cipher on or
// off, sandbox options that keep its log, and a pump loop with a watchdog.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/Sandbox.h"

namespace sandboxtest {

inline std::string NetworkConfig(bool encrypt, const char* pingTime = "10",
                                 const char* pingCheckTime = "30") {
  std::string node = std::string(
                         "<Log Local=\"None\" CheckEmptyHandler=\"Manual\"/>"
                         "<BufferSize Send=\"65536\" Receive=\"65536\"/>"
                         "<Connector UseAsyncConnect=\"True\" Timeout=\"5\" PingTime=\"") +
                     pingTime + "\" PingCheckTime=\"" + pingCheckTime +
                     "\"/><Packet UseEncrypt=\"" + (encrypt ? "True" : "False") +
                     "\" ConvertDatetime=\"True\" UseProtocolVersion=\"True\"/>";
  return "<Configs><LoginConnector>" + node + "</LoginConnector><GameConnector>" + node +
         "</GameConnector><ContentConnector>" + node + "</ContentConnector></Configs>";
}

// The log lines go to `log`; heartbeat keys are fixed, counting up from 1000.
inline Sandbox::Options Options(const std::string& networkConfig, std::vector<std::string>* log) {
  Sandbox::Options options;
  options.networkConfig = networkConfig;
  options.log = [log](const std::string& line) { log->push_back(line); };
  options.heartbeatKey = [key = int64_t{1000}]() mutable { return key++; };
  return options;
}

// Steps until done; false after the limit.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace sandboxtest
