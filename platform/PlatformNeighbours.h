#pragma once
// PlatformNeighbours: what the platform services ask of the player models and the device saves:
// the account and its server flags and settings, the models the local notifications read, and
// the reward presentation. Without an installed implementation nobody is logged in and every
// flag is off.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/ServicePort.h"
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_AdRewardUserData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"

class PlatformNeighbours : public ServicePort<PlatformNeighbours> {
 public:
  // ---- the account (PlayerDataBaseManager, PlayerData, SaveData)
  virtual bool IsLogin() { return false; }
  virtual std::optional<QVRIAP::Account> CurrentLoginAccount() { return std::nullopt; }
  virtual int64_t AccountPlayerIdx() { return 0; }
  virtual std::string AccountPlayerIdxCode() { return {}; }
  // The package model's store products, filled from the post-login notification.
  virtual std::vector<std::string> ConsumableProductIds() { return {}; }
  virtual std::vector<std::string> SubscriptionProductIds() { return {}; }
  virtual bool HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 /*flag*/) { return false; }
  virtual bool HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 /*flag*/) { return false; }
  // PlayerData.RealRewardProcess: shows the rewards (effect UI_GetItem, reward popup).
  virtual engine::Task RealRewardProcess(std::vector<CS_RewardData> /*rewards*/,
                                         std::optional<CS_RewardApplyData> /*apply_data*/) {
    return {};
  }

  // ---- the rewarded advertisements (PlayerAdRewardData)
  virtual std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t /*ad_idn*/, eAdType /*type*/) {
    return std::nullopt;
  }
  virtual std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t /*ad_idn*/, eAdType /*type*/) {
    return std::nullopt;
  }
  // PlayerAdRewardData.DoAdRewardPrepare: the server prepares a view, the video shows and the
  // server grants its reward; done gets (success, reward received). Without the ad model nothing
  // is shown.
  virtual void DoAdRewardPrepare(int32_t /*ad_idn*/, eAdType /*type*/, std::function<void(bool, bool)> done,
                                 std::string /*value*/) {
    if (done) done(false, false);
  }

  // ---- the device save and the account's server settings (SaveUserData, PlayerData)
  virtual void SetSavePushToken(const std::string& /*token*/) {}
  virtual int32_t SaveNotificationFlags() { return 0; }     // eSettingNotificationFlag bits chosen on the device
  virtual int32_t SettingNotificationFlags() { return 0; }  // the bits the server offers
  virtual bool HasAppConfigFlag(eAppConfigFlag /*flag*/) { return false; }
  virtual bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG /*flag*/) { return false; }
  // The account's points, card-piece extraction, shops and gacha for the local notifications.
  virtual void FillNotificationModels(QVRNative::NotificationModels& /*models*/) {}

  // ---- the sign-in's saves: the device save (SaveMainData) and the account save of a login
  // (SaveData.LoadUserData, SaveUserData)
  virtual void SetLastLoginID(const std::string& /*id*/) {}
  virtual void SetLastLoginPlatform(LoginPlatform /*platform*/) {}
  virtual void SetLastLoginPlatformSuccess(bool /*success*/) {}
  virtual int32_t LastSelectedWorldIDN() { return 0; }
  virtual void SetLastSelectedWorldIDN(int32_t /*world*/) {}
  // Loads the account save of the login id, platform and world (it becomes the current one).
  virtual void LoadUserData(const std::string& /*login_id*/, LoginPlatform /*platform*/, int32_t /*world*/) {}
  // Of the current account save.
  virtual int32_t AutoSelectedWorldIDN() { return 0; }
  virtual void SetAutoSelectedWorldIDN(int32_t /*world*/) {}
  virtual std::string PushToken() { return {}; }
  // PlayerData.AccountPlatformName and AccountProfilePictureURL.
  virtual void SetAccountPlatformName(const std::string& /*name*/) {}
  virtual void SetAccountProfilePictureURL(const std::string& /*url*/) {}
};
