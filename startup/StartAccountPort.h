#pragma once
// StartAccountPort: what the start pages read and change of the account and the device save
// (PlayerDataBaseManager, PlayerData, SaveMainData): the logged-in state, the login flags, the
// withdrawal time, the last sign-in platform and the automatic login. The player models fill it at
// start-up; this base keeps the save's values in memory and knows no account (not logged in, no
// flag set).
#include <cstdint>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"

class StartAccountPort : public ServicePort<StartAccountPort> {
 public:
  // PlayerDataBaseManager.mIsLogin and ClearFromLogout.
  virtual bool IsLogin() { return false; }
  virtual void ClearFromLogout() {}

  // PlayerData's login flags and post-login flags.
  virtual bool HasLoginFlag(eLOGIN_HAS_FLAG /*flag*/) { return false; }
  virtual void RemoveLoginFlag(eLOGIN_HAS_FLAG /*flag*/) {}
  virtual bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG /*flag*/) { return false; }
  virtual void RemoveLoginPostFlag(eLOGINPOST_HAS_FLAG /*flag*/) {}
  virtual int64_t PlayerIdx() { return 0; }
  // PlayerData.AccountWithdrawalProgressTime: the end of a pending withdrawal.
  virtual KVL::DateTime AccountWithdrawalProgressTime() { return withdrawal_; }
  virtual void SetAccountWithdrawalProgressTime(KVL::DateTime time) { withdrawal_ = time; }

  // SaveMainData: the last sign-in platform, whether its last login succeeded, and the automatic
  // login's node (UpdateAuthNode with an empty id and None forgets it).
  virtual LoginPlatform LastLoginPlatform() { return lastPlatform_; }
  virtual void SetLastLoginPlatform(LoginPlatform platform) { lastPlatform_ = platform; }
  virtual bool LastLoginPlatformSuccess() { return lastSuccess_; }
  virtual void SetLastLoginPlatformSuccess(bool success) { lastSuccess_ = success; }
  virtual void ForgetAutoLogin() {
    lastPlatform_ = LoginPlatform::None;
    lastSuccess_ = false;
  }

 private:
  LoginPlatform lastPlatform_ = LoginPlatform::None;
  bool lastSuccess_ = false;
  KVL::DateTime withdrawal_ = KVL::DateTime::MinValue();
};
