/*
 * Answers sign-in and sign-out one frame later, keeping the current token between them.
 */
#include "engine/sdk/LineSdk.h"

#include <utility>

#include "engine/sdk/SdkCallbacks.h"

namespace engine::sdk {

LineSdk& LineSdk::Instance() {
  static LineSdk sdk;
  return sdk;
}

void LineSdk::Login(const std::vector<std::string>& scopes,
                    std::function<void(const LoginResult&)> callback) {
  scopeRequests_.push_back(scopes);
  PostAfterFrames(1, [this, callback = std::move(callback)] {
    LoginResult result;
    // Sign-in needs a channel id from SetupSDK; with an empty one it reports loginError even if
    // loginSucceeds is true.
    result.success = loginSucceeds && !channelId_.empty();
    if (result.success) {
      result.profile = profile;
      // An empty accessToken gives a successful sign-in with no current token.
      token_ = accessToken.empty() ? std::nullopt : std::optional<std::string>(accessToken);
    } else {
      result.error = loginError;
    }
    if (callback) callback(result);
  });
}

void LineSdk::Logout(std::function<void(bool)> callback) {
  ++logouts_;
  // Cleared at once, so the token is gone before the callback reports it.
  token_.reset();
  PostAfterFrames(1, [callback = std::move(callback)] {
    if (callback) callback(true);
  });
}

}  // namespace engine::sdk
