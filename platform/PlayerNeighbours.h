#pragma once
// PlayerNeighbours: the platform services' neighbours as the player models and the saves hold
// them: the account model and its registry (PlayerData, PlayerDataBaseManager), the package,
// shop, gacha and card models, the device save (SaveMainData) and the current account save
// (SaveData). Installed by PlatformServices::InstallDefaults; tests keep their own fake.
#include "platform/PlatformNeighbours.h"

class PlayerNeighbours : public PlatformNeighbours {
 public:
  // PlayerDataBaseManager's login mark.
  bool IsLogin() override;
  // The current account save's login; none while logged out or before a save was loaded.
  std::optional<QVRIAP::Account> CurrentLoginAccount() override;
  int64_t AccountPlayerIdx() override;
  std::string AccountPlayerIdxCode() override;
  std::vector<std::string> ConsumableProductIds() override;
  std::vector<std::string> SubscriptionProductIds() override;
  bool HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 flag) override;
  bool HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 flag) override;
  // Without input unlock, with the UI_GetItem effect and the reward popup.
  engine::Task RealRewardProcess(std::vector<CS_RewardData> rewards, std::optional<CS_RewardApplyData> apply_data) override;

  std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t ad_idn, eAdType type) override;
  std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t ad_idn, eAdType type) override;
  void DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;

  void SetSavePushToken(const std::string& token) override;
  int32_t SaveNotificationFlags() override;
  int32_t SettingNotificationFlags() override;
  bool HasAppConfigFlag(eAppConfigFlag flag) override;
  bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG flag) override;
  // Points in the order SP, RP, RP2, RP3, TP, AP; the card-piece extraction; shops; gacha goods.
  void FillNotificationModels(QVRNative::NotificationModels& models) override;

  void SetLastLoginID(const std::string& id) override;
  void SetLastLoginPlatform(LoginPlatform platform) override;
  // The device save keeps the platform that succeeded: the last login platform, or None.
  void SetLastLoginPlatformSuccess(bool success) override;
  int32_t LastSelectedWorldIDN() override;
  void SetLastSelectedWorldIDN(int32_t world) override;
  // A new login: the file is read again even when that save is the current one.
  void LoadUserData(const std::string& login_id, LoginPlatform platform, int32_t world) override;
  int32_t AutoSelectedWorldIDN() override;
  void SetAutoSelectedWorldIDN(int32_t world) override;
  std::string PushToken() override;
  void SetAccountPlatformName(const std::string& name) override;
  void SetAccountProfilePictureURL(const std::string& url) override;
};
