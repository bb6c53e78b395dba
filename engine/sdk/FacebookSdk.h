#pragma once
// engine::sdk::FacebookSdk: the Facebook SDK: initialisation (which shows its own screen over the
// game and says when the game is hidden and shown again), app activation, sign-in with read
// permissions and sign-out. A stand-in whose answers tests choose; they arrive between frames.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

class FacebookSdk {
 public:
  struct AccessToken {
    std::string userId;
    std::string tokenString;
  };
  struct LoginResult {
    bool cancelled = false;
    std::string error;      // empty on success and on cancel
    std::string rawResult;  // the SDK's raw answer text
  };
  enum class LoginAnswer { Succeed, Cancel, Fail };

  static FacebookSdk& Instance();

  bool IsInitialized() const { return initialized_; }
  // onHideGame(false) when the SDK's screen covers the game, (true) when the game shows again.
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
  void ActivateApp() { ++activations_; }
  bool IsLoggedIn() const { return token_.has_value(); }
  const std::optional<AccessToken>& CurrentAccessToken() const { return token_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback);
  void LogOut() {
    token_.reset();
    ++logOuts_;
  }

  // ---- tests
  bool initSucceeds = true;
  LoginAnswer loginAnswer = LoginAnswer::Succeed;
  AccessToken loginToken{"fb1001", "EAAB-token"};
  std::string loginError = "network error";
  int activations() const { return activations_; }
  int logOuts() const { return logOuts_; }
  const std::vector<std::vector<std::string>>& permissionRequests() const {
    return permissionRequests_;
  }
  void Reset() { *this = FacebookSdk(); }

 private:
  bool initialized_ = false;
  std::optional<AccessToken> token_;
  int activations_ = 0;
  int logOuts_ = 0;
  std::vector<std::vector<std::string>> permissionRequests_;
};

}  // namespace engine::sdk
