/*
 * Answers sign-in, auth code and achievement requests one frame later through PostAfterFrames,
 * from values that tests set on the one shared instance.
 */
#include "engine/sdk/PlayGamesSdk.h"

#include <utility>

#include "engine/sdk/SdkCallbacks.h"

namespace engine::sdk {

PlayGamesSdk& PlayGamesSdk::Instance() {
  static PlayGamesSdk sdk;
  return sdk;
}

void PlayGamesSdk::Authenticate(bool silent,
                                std::function<void(bool, const std::string&)> callback) {
  (silent ? silentAuths_ : interactiveAuths_)++;
  // Copied now, so a change to the answer fields before the frame does not alter this attempt.
  const AuthAnswer answer = silent ? silentAnswer : interactiveAnswer;
  if (!answer.answers) return;
  PostAfterFrames(1, [this, answer, callback = std::move(callback)] {
    // Set before the callback, which can then already read the user id and code; a failure also
    // clears an earlier sign-in.
    authenticated_ = answer.success;
    if (callback) callback(answer.success, answer.success ? std::string() : answer.message);
  });
}

void PlayGamesSdk::GetAnotherServerAuthCode(bool /*forceRefresh*/,
                                            std::function<void(const std::string&)> callback) {
  const std::string code = serverAuthCode + "#" + std::to_string(++codes_);
  PostAfterFrames(1, [callback = std::move(callback), code] {
    if (callback) callback(code);
  });
}

void PlayGamesSdk::LoadAchievements(std::function<void(const std::vector<Achievement>&)> callback) {
  PostAfterFrames(1, [this, callback = std::move(callback)] {
    if (callback) callback(achievements);
  });
}

}  // namespace engine::sdk
