/*
 * Delivers start and sign-in results through callbacks queued some frames ahead. The outcome is
 * read from the public settings when a queued task runs, so a test may still change it after the
 * call. State is updated before the callbacks, which can therefore query the SDK.
 */
#include "engine/sdk/FacebookSdk.h"

#include <utility>

#include "engine/sdk/SdkCallbacks.h"

namespace engine::sdk {

FacebookSdk& FacebookSdk::Instance() {
  static FacebookSdk sdk;
  return sdk;
}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  // Its screen covers the game for a frame, then the game shows and the start completes.
  PostAfterFrames(1, [onHideGame] {
    if (onHideGame) onHideGame(false);
  });
  // The first task holds its own copy of onHideGame, so this one may take the original by move.
  PostAfterFrames(
      2, [this, onInitComplete = std::move(onInitComplete), onHideGame = std::move(onHideGame)] {
        // onInitComplete runs even when the start fails, so callers learn the outcome from
        // IsInitialized.
        initialized_ = initSucceeds;
        if (onHideGame) onHideGame(true);
        if (onInitComplete) onInitComplete();
      });
}

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const LoginResult&)> callback) {
  permissionRequests_.push_back(permissions);
  PostAfterFrames(1, [this, callback = std::move(callback)] {
    LoginResult result;
    switch (loginAnswer) {
      case LoginAnswer::Succeed:
        // Only success touches token_; a cancelled or failed attempt leaves an earlier sign-in in
        // place.
        token_ = loginToken;
        result.rawResult = "{\"access_token\":\"(hidden)\"}";
        break;
      case LoginAnswer::Cancel:
        result.cancelled = true;
        result.rawResult = "{\"cancelled\":true}";
        break;
      case LoginAnswer::Fail:
        result.error = loginError;
        result.rawResult = "{\"error\":\"" + loginError + "\"}";
        break;
    }
    if (callback) callback(result);
  });
}

}  // namespace engine::sdk
