#pragma once
// TestPacketLogin: the packet tester's login of its test account on the ID_PW platform with the
// normal login type: the login connection and its world list, the game connection to the chosen
// world (the recommended open one, else the first open one; the fast-login world when the login
// server names one) and the account login. Steps that leave a connection run in Update, after the
// frame's pump, never inside the connection's own.
//
// The password is enciphered with the data cipher under the login-password key before it is
// sent, as the login popup does; neither form is logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/dispatch/NetworkHandler.h"
#include "net/messages/P_LoginV2Data.h"

struct L2C_LoginV2Ack;

class TestPacketLogin {
 public:
  enum class eLoginState { None, Connect, Login, Finished, FastFinished, Failed };

  struct Account {
    std::string id;
    std::string name;
    std::string password;
  };
  // (success, state, disconnect code, message): Connect and Login as they are reached, then
  // Finished or a failure.
  using Report = std::function<void(bool success, eLoginState state, int32_t code,
                                    const std::string& message)>;

  TestPacketLogin();
  ~TestPacketLogin();
  TestPacketLogin(const TestPacketLogin&) = delete;
  TestPacketLogin& operator=(const TestPacketLogin&) = delete;

  // Connects to the login server (the custom login host when set). False, with the report, when
  // the password cannot be enciphered.
  bool Login(const Account& account, Report report);
  // The frame's step after the network's pump.
  void Update();

  eLoginState State() const { return state_; }
  bool Done() const { return state_ == eLoginState::Finished || state_ == eLoginState::Failed; }
  const std::string& Error() const { return error_; }

 private:
  void Fail(int32_t code, const std::string& message);
  void Reach(eLoginState state);

  Account account_;
  std::string loginKey_;  // the enciphered password
  Report report_;
  eLoginState state_ = eLoginState::None;
  std::string error_;
  std::optional<P_LoginV2Data> world_;  // chosen, not yet connected to
  uint64_t verifiedToken_ = 0;
  uint64_t disconnectedToken_ = 0;
  bool listening_ = false;
  NetworkHandler::delegateOnReceivedPacket<L2C_LoginV2Ack> worldsListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
