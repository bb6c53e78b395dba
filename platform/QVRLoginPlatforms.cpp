// QVRLogin's sign-in platforms: LINE, Facebook and Play Games; the others have no sign-in step.
#include <utility>

#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/LineSdk.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "kvl/data/Format.h"
#include "platform/PlatformShell.h"
#include "platform/QVRLogin.h"
#include "player/SaveMainData.h"

// The callback is taken out before it is called. It can therefore start another sign-in without
// its new callback being wiped, and a second answer from an SDK finds nothing to call.
void QVRLogin::AnswerPlatform(LoginPlatform platform, const std::string& error,
                              const std::string& user_id, const std::string& access_token,
                              const std::string& user_name) {
  delegatePlatformLoginCallback callback = std::exchange(mPlatformLoginCallback, nullptr);
  if (callback)
    callback(platform, error, user_id, access_token, user_name, ePlatformLoginExtra::None, "");
}

void QVRLogin::CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback) {
  // Stored before the switch because some paths answer within this call. A sign-in started while
  // another is open replaces its callback, so the earlier caller gets no answer.
  mPlatformLoginCallback = std::move(callback);
  // The platform that succeeded is written again only once this sign-in does.
  SaveMainData::Instance().set_LastLoginPlatformSuccess(LoginPlatform::None);
  switch (platform) {
    case LoginPlatform::Line:
      LineLogin();
      return;
    case LoginPlatform::Facebook:
      FacebookLogin();
      return;
    case LoginPlatform::Google:
      GoogleLogin();
      return;
    // Platforms without a sign-in step get an error answer as well, so the caller is not left
    // waiting.
    default:
      AnswerPlatform(platform, "LoginPlatform SDK not found(-1)", "", "", "");
      return;
  }
}

void QVRLogin::LineLogin() {
  const AppPropertyInfo* property = AppPropertyInfoManager::Instance().CurrentAppProperty();
  // The checks run from the outside in, each guarding the next access. An empty channel ID is
  // treated like a missing property, and the SDK is not called.
  if (property == nullptr || !property->LineProperty || property->LineProperty->ChannelID.empty()) {
    AnswerPlatform(LoginPlatform::Line, "Property not found", "", "", "");
    return;
  }
  auto self = weak_from_this();
  engine::sdk::LineSdk::Instance().Login(
      {"profile", "openid"}, [self](const engine::sdk::LineSdk::LoginResult& result) {
        auto login = self.lock();
        if (!login) return;
        if (!result.success) {
          login->AnswerPlatform(LoginPlatform::Line,
                                KVL::Format("{0}({1})", result.error.message, result.error.code),
                                "", "", "");
          return;
        }
        // The token is read from the SDK and not from the result. If it is absent, the answer
        // still counts as a success but carries an empty access token.
        const auto& token = engine::sdk::LineSdk::Instance().CurrentAccessToken();
        login->AnswerPlatform(LoginPlatform::Line, "", result.profile.userId, token.value_or(""),
                              result.profile.displayName);
      });
}

void QVRLogin::FacebookLogin() {
  auto self = weak_from_this();
  // Kept as a lambda because it runs either now or after the SDK has started, when this function
  // has long returned; for that reason it holds a weak pointer and no this.
  auto signIn = [self] {
    auto login = self.lock();
    if (!login) return;
    auto& facebook = engine::sdk::FacebookSdk::Instance();
    // A session that is still open is answered with its own token, without a new permission
    // dialog. Facebook answers carry no user name on either path.
    if (facebook.IsLoggedIn()) {
      const auto& token = *facebook.CurrentAccessToken();
      login->AnswerPlatform(LoginPlatform::Facebook, "", token.userId, token.tokenString, "");
      return;
    }
    facebook.LogInWithReadPermissions(
        FB_PERMISSION_LIST, [self](const engine::sdk::FacebookSdk::LoginResult& result) {
          auto login = self.lock();
          if (!login) return;
          const auto& token = engine::sdk::FacebookSdk::Instance().CurrentAccessToken();
          // Success needs a token, no error and no cancel together, since a token alone could
          // remain from an earlier session. Cancel is tested next so that it gets its own text
          // instead of a failure.
          if (token && result.error.empty() && !result.cancelled) {
            login->AnswerPlatform(LoginPlatform::Facebook, "", token->userId, token->tokenString,
                                  "");
          } else if (result.cancelled) {
            login->AnswerPlatform(LoginPlatform::Facebook, "Facebook Login canceled", "", "", "");
          } else {
            std::string error = "Facebook Login failed:" + result.error;
            // Outside live builds the SDK's raw answer helps; it carries no token on failure.
            if (!GlobalData::g_IsLiveVersion() && !result.rawResult.empty())
              error += "," + result.rawResult;
            login->AnswerPlatform(LoginPlatform::Facebook, error, "", "", "");
          }
        });
  };
  auto& facebook = engine::sdk::FacebookSdk::Instance();
  if (facebook.IsInitialized()) {
    signIn();
    return;
  }
  // The SDK's own screen covers the game while it starts: the game stands still meanwhile.
  facebook.Init(signIn,
                [](bool isGameShown) { TolvTime::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void QVRLogin::GoogleLogin() {
  auto& games = engine::sdk::PlayGamesSdk::Instance();
  // QVRLogin::Init configures Play Games only where Google Play is supported, so this path has to
  // cope with the SDK being absent.
  if (!games.hasInstance()) {
    AnswerPlatform(LoginPlatform::Google, "Google Login failed(-1)", "", "", "");
    return;
  }
  auto self = weak_from_this();
  // A signed-in player needs no new screen, but a new server auth code is requested for this login
  // and passed on as the access token.
  if (games.IsAuthenticated()) {
    games.GetAnotherServerAuthCode(true, [self](const std::string& code) {
      auto login = self.lock();
      if (!login) return;
      auto& sdk = engine::sdk::PlayGamesSdk::Instance();
      login->AnswerPlatform(LoginPlatform::Google, "", sdk.UserId(), code, sdk.UserDisplayName());
    });
    return;
  }
  PlatformShell::LockInput(false);
  games.Authenticate(false, [self](bool success, const std::string& message) {
    // Unlocked before the weak pointer is checked; if this object were gone, an early return would
    // otherwise leave the input locked.
    PlatformShell::UnlockInput();
    auto login = self.lock();
    if (!login) return;
    auto& sdk = engine::sdk::PlayGamesSdk::Instance();
    if (success) {
      login->AnswerPlatform(LoginPlatform::Google, "", sdk.UserId(), sdk.GetServerAuthCode(),
                            sdk.UserDisplayName());
    } else {
      login->AnswerPlatform(LoginPlatform::Google,
                            KVL::Format("Google Authenticate fail:{0}", message), "", "", "");
    }
  });
}

// Signs out of the SDK alone: the kept credentials and the saved platform are left to the caller.
// Platforms without a sign-in step fall through to default and need nothing.
void QVRLogin::PlatformLogout(LoginPlatform platform) {
  switch (platform) {
    case LoginPlatform::Line:
      engine::sdk::LineSdk::Instance().Logout(nullptr);
      break;
    case LoginPlatform::Google:
      if (engine::sdk::PlayGamesSdk::Instance().hasInstance())
        engine::sdk::PlayGamesSdk::Instance().SignOut();
      break;
    case LoginPlatform::Facebook:
      engine::sdk::FacebookSdk::Instance().LogOut();
      break;
    default:
      break;
  }
}
