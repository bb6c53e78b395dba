/*
 * Lets network handlers read and change the player models through one abstract interface, so a
 * caller needs only the base class. Login answers come in whole, each kind through its own method,
 * while the other calls carry narrow updates of one setting, list or record. Control runs from
 * handler to port to model. The class declares no fields, so whatever a setter changes has to be
 * kept by the models behind it.
 */
#pragma once
// PlayerAccountModelPort: the network dispatch's AccountModelPort answered by the player models:
// the login fan-outs reach PlayerDataBaseManager, and each update the model it names.
// PlayerPorts::Install installs it.
#include "player/AccountModelPort.h"

// Every method here overrides a virtual of AccountModelPort, so a signature has to change in both
// classes together or the build fails.
class PlayerAccountModelPort : public AccountModelPort {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLogin2(const G2C_AccountLogin2Ack& ack) override;
  void SetupFromFastLogin(const G2C_AccountFastLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void SetIsLogin(bool value) override;

  // These three queries are const and return by value: the caller holds its own copy, which does
  // not follow later changes.
  int64_t AccountPlayerIdx() const override;
  std::string AccountNickName() const override;
  bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG flags) const override;

  void SetCheckUpdateDataFlags(eCheckUpdateDataFlag flag1, eCheckUpdateDataFlag2 flag2, eCheckUpdateDataFlag3 flag3,
                               eCheckUpdateDataFlag4 flag4) override;
  void SetNextCheckUpdateTime(KVL::DateTime time) override;
  void SetNoticeAlertLastIdx(int64_t idx) override;
  // The optional tells an absent list from one that is present and empty, so test it before
  // reading the elements.
  void UpdateWebViewConfig(uint8_t max_show_onlogin, const std::optional<std::vector<CS_WebViewData>>& list) override;
  void SetPackageHasTakeEnable(bool value) override;
  void UpdatePackageNameList(const std::optional<std::vector<CS_IAPPackageNameData>>& list) override;
  void UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>& list) override;
  void SetCouponEnabled(bool value) override;
  void AddNewPostCount() override;
  void SetHasFreeGachaEnable(bool value) override;
  void SetHasRefreshCardPieceExtraction(bool value) override;
  void ClearServerRewardList() override;
  void ClearServerGiftBoxRewardList() override;
  void SetHasWebNoticeNew(bool value) override;
  void SetIsAdRewardPlatformEnabled(bool value) override;
  void SetTimeLimitedNextEndTime(KVL::DateTime time) override;
  void UpdatePackagePopupData(const std::optional<std::vector<CS_IAPPackagePopupData>>& list) override;
  void SetHasPackagePageAlarm(bool value) override;
  // Takes the vector itself and not an optional, so this signature cannot express an absent list,
  // only an empty one.
  void UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& list) override;
  void ClearSkillGroup() override;
  void SetEquipSkillChangeStandbyList(const std::optional<std::vector<CS_EquipChangeSkillStandByData>>& list) override;
  void UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>& list, bool reset) override;
  void SetNeedUpdateCardExtractionInfo(bool value) override;
  void UpdateAddictionUpdateData(const CS_AddictionUpdateData& data, bool with_steps) override;
  void SetAddictionRuntimeOfflineTime(double seconds) override;
  void UpdateMembershipConfig(const std::optional<CS_MembershipConfig>& config) override;
  void SetMembershipPlayerData(const std::optional<CS_MembershipPlayerData>& data) override;
  void UpdateMembershipDailyDatas(const std::optional<std::vector<CS_MembershipDailyData>>& list) override;
  void SetNewPackageNotice(const std::optional<CS_NewPackageNotice>& notice) override;
  // Takes a pointer where UpdateAddictionUpdateData takes a reference, so this signature admits
  // null and an implementation has to allow for it.
  void UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* data) override;

  void SetAccountNickName(const std::string& nickname) override;
  void RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG flags) override;
  void ApplyReward(const CS_RewardApplyData* delta) override;
  void UpdateAccount() override;
  void SetNickNameChanged(int32_t count, KVL::DateTime last_changed) override;
  void UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step) override;
  void UpdateCardDeck(const CS_CardDeckShort& deck) override;
  void SetAccountPlatformID(const std::string& id) override;
  void SaveUserDataDoSave(const std::string& platform_id, LoginPlatform platform) override;
  void UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData& data) override;
  void SetCustomerServiceConfig(const std::optional<CS_CustomerServiceConfig>& config) override;
};
