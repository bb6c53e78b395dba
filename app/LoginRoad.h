#pragma once
// LoginRoad: the client's road from start to a logged-in account, as far as it goes so far:
// the login connection to the configured login server and its handshake, the world list
// (C2L_LoginV2), the game connection to the chosen world with its connection key and
// C2G_AccountLogin, whose answer names the account. Then the game connection is closed with the
// normal code. Frame-stepped: Run is a task of the shell that pumps the connection in use once per
// frame, and its time-out reads the engine's clock.
//
//   GameMain::Instance()->StartTask(road.Run(30.0f), "LoginRoad");
//
// A failure on the way (no server, a refused handshake, a disconnect, no world to enter, no answer
// in time) ends the road with a one-line error text.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/net/VersionKeyConnector.h"
#include "kvl/net/VersionedConnector.h"
#include "net/messages/P_AccountPointData.h"
#include "net/messages/P_LoginV2Data.h"

class LoginRoad {
 public:
  // What the client tells the servers about itself in its verify records and its login.
  struct Identity {
    std::string version = "1.2.3.5";
    int32_t revision = 0;
    int16_t applicationIdentifier = 0;
    int16_t runtimePlatform = 2;  // the desktop player
    std::string language = "en";
    // Empty: the device's own id, so that installs never share a guest account.
    std::string deviceKey;
    std::string deviceType = "Desktop";
    std::string osVersion = "Linux";
  };

  struct Settings {
    pugi::xml_node config;              // the network configuration document
    std::string serviceType = "Local";  // selects the values of the configuration's nodes
    std::string loginHost;              // empty: the configured one ("ConnectInfo")
    int32_t loginPort = 0;              // 0: the configured one ("PortInfo")
    int32_t worldIdn = 0;               // 0: the only, recommended or first open world
    // With several worlds and no worldIdn: asked for the world; it answers through `choose` (a
    // world idn, or 0 to give up) at any later frame.
    std::function<void(const std::vector<P_LoginV2Data>& worlds,
                       std::function<void(int32_t)> choose)>
        worldPicker;
    Identity identity;
  };

  struct Account {
    std::string nickname;
    int16_t level = 0;
    P_AccountPointData points;
  };

  enum class State { Idle, Login, Game, Done, Failed };

  // Builds both connections; throws std::exception for a configuration they cannot read.
  explicit LoginRoad(Settings settings);
  ~LoginRoad();
  LoginRoad(const LoginRoad&) = delete;
  LoginRoad& operator=(const LoginRoad&) = delete;

  void Start();
  void Update();
  // Start, then Update once per frame until the road ends or timeoutSeconds of the engine's real
  // time have passed.
  engine::Task Run(float timeoutSeconds);

  State GetState() const { return state_; }
  bool Finished() const { return state_ == State::Done || state_ == State::Failed; }
  bool Succeeded() const { return state_ == State::Done; }
  const std::string& Error() const { return error_; }
  const Account& GetAccount() const { return account_; }
  // The world the game connection went to.
  const std::optional<P_LoginV2Data>& World() const { return world_; }
  // The login server's world list, once it answered.
  const std::vector<P_LoginV2Data>& Worlds() const { return worlds_; }

  // "SP 48/60, gold 15200, gem 340, ..." for the account's points.
  static std::string PointsText(const P_AccountPointData& points);
  // The same for the points the player model holds.
  static std::string PointsOfPlayer();

 private:
  void Pump();
  void Fail(std::string error);
  // Ends the open connections with the quit code.
  void Quit();
  // The world to enter from the login server's list; fails the road when there is none.
  bool ChooseWorld(const std::optional<std::vector<P_LoginV2Data>>& list);

  Settings settings_;
  std::unique_ptr<KVL::VersionedConnector> login_;
  std::unique_ptr<KVL::VersionKeyConnector> game_;
  std::string loginHost_;
  int32_t loginPort_ = 0;
  State state_ = State::Idle;
  std::string error_;
  Account account_;
  std::optional<P_LoginV2Data> world_;
  std::vector<P_LoginV2Data> worlds_;
  bool picking_ = false;
  bool worldChosen_ = false;  // set by the world answer, acted on after the pump
  bool loggedIn_ = false;     // set by the login answer, acted on after the pump
};
