#pragma once
// FakeNeighbours: a stand-in for the account, its flags and the device save, for the platform
// services' tests: fields the tests set, and what was stored.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "platform/PlatformNeighbours.h"

class FakeNeighbours : public PlatformNeighbours {
 public:
  bool login = true;
  std::optional<QVRIAP::Account> account = QVRIAP::Account{"a/b", LoginPlatform::Google, 3};
  int64_t playerIdx = 100027;
  std::string playerIdxCode = "QV7K2P9D";
  std::vector<std::string> consumables{"gem_100", "gem_500"};
  std::vector<std::string> subscriptions{"membership"};
  int flags3 = 0;
  int flags4 = 0;
  int32_t settingFlags = 0;
  int32_t saveFlags = 0;
  int appConfigFlags = 0;
  std::vector<std::string> savedPushTokens;
  std::vector<std::vector<CS_RewardData>> rewardShows;

  bool IsLogin() override;
  std::optional<QVRIAP::Account> CurrentLoginAccount() override;
  int64_t AccountPlayerIdx() override;
  std::string AccountPlayerIdxCode() override;
  std::vector<std::string> ConsumableProductIds() override;
  std::vector<std::string> SubscriptionProductIds() override;
  bool HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 f) override;
  bool HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 f) override;
  engine::Task RealRewardProcess(std::vector<CS_RewardData> rewards, std::optional<CS_RewardApplyData>) override;

  // ---- the rewarded advertisements: configurations and view records by ad idn, and the
  // prepares asked for, each answered when the test calls its done
  std::map<int32_t, CS_AdRewardConfigData> adConfigs;
  std::map<int32_t, CS_AdRewardUserData> adUsers;
  struct AdPrepare {
    int32_t ad_idn;
    eAdType type;
    std::string value;
    std::function<void(bool, bool)> done;
  };
  std::vector<AdPrepare> adPrepares;
  std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t idn, eAdType type) override;
  std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t idn, eAdType type) override;
  void DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;

  void SetSavePushToken(const std::string& token) override;
  int32_t SettingNotificationFlags() override;
  int32_t SaveNotificationFlags() override;
  bool HasAppConfigFlag(eAppConfigFlag f) override;

  // ---- the sign-in's saves
  std::string lastLoginID;
  LoginPlatform lastLoginPlatform = LoginPlatform::None;
  std::optional<bool> lastLoginPlatformSuccess;
  int32_t lastSelectedWorld = 0;
  std::map<std::string, int32_t> autoWorlds;  // the account saves' automatic worlds, by "id|platform|world"
  std::vector<std::string> userSaveLoads;
  std::string currentUserSave;
  std::string pushToken;
  std::string accountPlatformName = "(unset)";
  static std::string SaveKey(const std::string& id, LoginPlatform platform, int32_t world) {
    return id + "|" + KVL::EnumText::ToString(platform) + "|" + std::to_string(world);
  }
  void SetLastLoginID(const std::string& id) override;
  void SetLastLoginPlatform(LoginPlatform p) override;
  void SetLastLoginPlatformSuccess(bool v) override;
  int32_t LastSelectedWorldIDN() override;
  void SetLastSelectedWorldIDN(int32_t w) override;
  void LoadUserData(const std::string& id, LoginPlatform platform, int32_t world) override;
  int32_t AutoSelectedWorldIDN() override;
  void SetAutoSelectedWorldIDN(int32_t w) override;
  std::string PushToken() override;
  void SetAccountPlatformName(const std::string& n) override;

  // Installs a new fake and answers it; Reset the port afterwards.
  static FakeNeighbours& Install() {
    auto fake = std::make_unique<FakeNeighbours>();
    FakeNeighbours& ref = *fake;
    PlatformNeighbours::Install(std::move(fake));
    return ref;
  }

};
