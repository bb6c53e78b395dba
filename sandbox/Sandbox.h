#pragma once
// Sandbox: the local stand-ins for the game's servers, as one object that tests embed and that
// the qvr-sandbox executable runs: a login, a game and three content servers (chat, raid,
// arena) on loopback ports, and the HTTP services, all answering from one scenario, all
// recording what they receive.
//
// The session servers run on the caller's thread (Update, once per loop); the HTTP server on a
// thread of its own.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxRecord.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/Scenario.h"

class Sandbox {
 public:
  struct Options {
    // The client's network configuration document (its text): the connections' settings.
    std::string networkConfig;
    std::string serviceType = "Local";
    std::array<uint16_t, kSandboxRoles.size()> ports{};  // by role; 0: a free port
    uint16_t httpPort = 0;
    SandboxHttpServer::Limits http;
    // The record (one JSON line each when a file is given); its log defaults to the sandbox's.
    SandboxRecord::Options record;
    std::function<void(const std::string&)> log;  // called by one thread at a time
    std::function<int64_t()> heartbeatKey;        // default: random keys
  };

  // Reads the configuration and starts listening; throws std::exception with the reason.
  Sandbox(Scenario scenario, Options options);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // One pass over every session server.
  void Update();
  // Ends every connection with the code and text and stops the HTTP server.
  void Shutdown(int32_t code, const std::string& text);

  SandboxServer& Server(SandboxRole role) { return *servers_[static_cast<size_t>(role)]; }
  uint16_t Port(SandboxRole role) const { return servers_[static_cast<size_t>(role)]->Port(); }
  uint16_t HttpPort() const { return http_ ? http_->Port() : 0; }
  // "ports login=40001 game=40002 chat=40003 raid=40004 arena=40005 http=40006"
  std::string PortsLine() const;
  const SandboxRecord& Record() const { return *record_; }
  const Scenario& GetScenario() const { return scenario_; }

  // The placeholders every server shares: the time, the world list and the sandbox's addresses
  // ("$game.port", "$http.url", ...).
  Json Placeholder(std::string_view name) const;

 private:
  Json Address(std::string_view name) const;

  Scenario scenario_;
  pugi::xml_document config_;
  std::unique_ptr<SandboxRecord> record_;
  std::array<std::unique_ptr<SandboxServer>, kSandboxRoles.size()> servers_;
  std::unique_ptr<SandboxHttpServer> http_;
};
