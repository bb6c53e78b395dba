#pragma once
// engine::sdk::LineSdk: the LINE SDK: set up with a channel id, sign-in with scopes (profile,
// access token or an error with message and code), sign-out. A stand-in whose answers tests
// choose; they arrive between frames.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

class LineSdk {
 public:
  struct Profile {
    std::string userId;
    std::string displayName;
  };
  struct Error {
    std::string message;
    int code = 0;
  };
  struct LoginResult {
    bool success = false;
    Profile profile;
    Error error;
  };

  static LineSdk& Instance();

  void SetupSDK(std::string channelId) { channelId_ = std::move(channelId); }
  const std::string& channelId() const { return channelId_; }
  void Login(const std::vector<std::string>& scopes,
             std::function<void(const LoginResult&)> callback);
  void Logout(std::function<void(bool success)> callback);
  // The token of the signed-in account, none when there is none.
  const std::optional<std::string>& CurrentAccessToken() const { return token_; }

  // ---- tests
  bool loginSucceeds = true;
  Profile profile{"U4f0c9e", "Aster"};
  std::string accessToken = "line-token";
  Error loginError{"The user cancelled the login", 3};
  const std::vector<std::vector<std::string>>& scopeRequests() const { return scopeRequests_; }
  int logouts() const { return logouts_; }
  void Reset() { *this = LineSdk(); }

 private:
  std::string channelId_;
  std::optional<std::string> token_;
  std::vector<std::vector<std::string>> scopeRequests_;
  int logouts_ = 0;
};

}  // namespace engine::sdk
