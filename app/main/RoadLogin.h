#pragma once
// RoadLogin: qvr-client's login sequence until the platform's one is wired in: a StartLoginPort
// that runs the login road (login server, world list, game server, account login) as a task of
// the shell, reports its progress to the title page's handler, and asks POPUP_WorldSelect for the
// world when the login server offers several.
#include <memory>
#include <optional>

#include "app/LoginRoad.h"
#include "startup/StartLoginPort.h"

class RoadLogin : public StartLoginPort {
 public:
  explicit RoadLogin(LoginRoad::Settings settings, float timeoutSeconds)
      : settings_(std::move(settings)), timeoutSeconds_(timeoutSeconds) {}

  void PlatformLogin(const std::string& loginId, const std::string& loginKey, const std::string& loginName,
                     eLoginTypeFlag loginType, LoginPlatform platform, delegateLoginProcess handler) override;
  void PlatformLoginHack(delegateLoginProcess handler) override;
  const std::vector<P_LoginV2Data>& LoginV2DataList() override;
  int32_t CurrentWorldIDN() override;

  // The road of the last login (null before one).
  const LoginRoad* Road() const { return road_.get(); }

 private:
  engine::Task Run(delegateLoginProcess handler);

  LoginRoad::Settings settings_;
  float timeoutSeconds_;
  std::unique_ptr<LoginRoad> road_;
};
