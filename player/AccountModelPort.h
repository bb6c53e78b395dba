#pragma once
// AccountModelPort: what the login and account handlers and the connections do to the account's
// player models (PlayerDataBaseManager, PlayerData and the core models of the account, the device
// and account saves). The player models fill it at start-up with AccountModelPort::Install;
// this base is a client before any login: every update does nothing, no account is logged in and
// no flag is set. The saved languages come through the localisation's PlayerLocalizePort.
//
// Each operation names the model member it stands for. Absent records arrive as null pointers or
// empty optionals, never as default records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"
#include "net/messages/RecordsFwd.h"

struct G2C_AccountLoginAck;
struct G2C_AccountLogin2Ack;
struct G2C_AccountFastLoginAck;
struct G2C_AccountLoginPostNotify;
enum class eLOGIN_HAS_FLAG : std::int32_t;
enum class eLOGINPOST_HAS_FLAG : std::int32_t;
enum class eFORCED_DIALOGUE_TYPE : std::int32_t;
enum class eCheckUpdateDataFlag : std::int32_t;
enum class eCheckUpdateDataFlag2 : std::int32_t;
enum class eCheckUpdateDataFlag3 : std::int32_t;
enum class eCheckUpdateDataFlag4 : std::int32_t;
enum class LoginPlatform : std::int16_t;

class AccountModelPort : public ServicePort<AccountModelPort> {
 public:
  // ---- PlayerDataBaseManager: the login fan-outs over every player model, in registration order;
  // SetupFromLogin and SetupFromFastLogin also set the logged-in flag.
  virtual void SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {}
  virtual void SetupFromLogin2(const G2C_AccountLogin2Ack& /*ack*/) {}
  virtual void SetupFromFastLogin(const G2C_AccountFastLoginAck& /*ack*/) {}
  virtual void SetupFromLoginPost(const G2C_AccountLoginPostNotify& /*notify*/) {}
  // PlayerDataBaseManager::mIsLogin.
  virtual void SetIsLogin(bool /*value*/) {}

  // ---- What the connections read of the account.
  virtual int64_t AccountPlayerIdx() const { return 0; }  // PlayerData
  virtual std::string AccountNickName() const { return {}; }  // PlayerData
  virtual bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG /*flags*/) const { return false; }  // PlayerData

  // ---- The periodic state refresh (G2C_CheckUpdateDataAck), in the handler's order.
  // PlayerData::CheckUpdateDataFlag .. CheckUpdateDataFlag4.
  virtual void SetCheckUpdateDataFlags(eCheckUpdateDataFlag, eCheckUpdateDataFlag2,
                                       eCheckUpdateDataFlag3, eCheckUpdateDataFlag4) {}
  virtual void SetNextCheckUpdateTime(KVL::DateTime /*time*/) {}  // PlayerData
  virtual void SetNoticeAlertLastIdx(int64_t /*idx*/) {}  // PlayerNoticeData
  // PlayerNoticeData::UpdateWebViewConfig.
  virtual void UpdateWebViewConfig(uint8_t /*max_show_onlogin*/,
                                   const std::optional<std::vector<CS_WebViewData>>& /*list*/) {}
  virtual void SetPackageHasTakeEnable(bool /*value*/) {}  // PlayerPackageData::HasTakeEnable
  // PlayerPackageData::UpdatePackageNameList.
  virtual void UpdatePackageNameList(const std::optional<std::vector<CS_IAPPackageNameData>>&) {}
  // PlayerGameBuffData::UpdateBuff.
  virtual void UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>& /*list*/) {}
  virtual void SetCouponEnabled(bool /*value*/) {}  // PlayerData::CouponEnabled
  virtual void AddNewPostCount() {}  // PlayerPostData
  virtual void SetHasFreeGachaEnable(bool /*value*/) {}  // PlayerGachaShopData
  virtual void SetHasRefreshCardPieceExtraction(bool /*value*/) {}  // PlayerCardData
  virtual void ClearServerRewardList() {}  // PlayerData
  virtual void ClearServerGiftBoxRewardList() {}  // PlayerData
  virtual void SetHasWebNoticeNew(bool /*value*/) {}  // PlayerData
  virtual void SetIsAdRewardPlatformEnabled(bool /*value*/) {}  // PlayerAdRewardData
  virtual void SetTimeLimitedNextEndTime(KVL::DateTime /*time*/) {}  // PlayerPackageData
  // PlayerPackageData::UpdatePackagePopupData.
  virtual void UpdatePackagePopupData(const std::optional<std::vector<CS_IAPPackagePopupData>>&) {}
  virtual void SetHasPackagePageAlarm(bool /*value*/) {}  // PlayerPackageData
  // PlayerData::UpdatePointChargeConfig (only with a list).
  virtual void UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& /*list*/) {}
  virtual void ClearSkillGroup() {}  // PlayerData
  // PlayerEquipData::EquipSkillChangeStandbyList.
  virtual void SetEquipSkillChangeStandbyList(
      const std::optional<std::vector<CS_EquipChangeSkillStandByData>>& /*list*/) {}
  // PlayerShopData::UpdateShopMainData.
  virtual void UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>& /*list*/,
                                  bool /*reset*/) {}
  virtual void SetNeedUpdateCardExtractionInfo(bool /*value*/) {}  // PlayerCardData
  // PlayerData::mAddictionUpdateData: the seconds and the time, and with_steps the step list too.
  virtual void UpdateAddictionUpdateData(const CS_AddictionUpdateData& /*data*/, bool /*with_steps*/) {}
  virtual void SetAddictionRuntimeOfflineTime(double /*seconds*/) {}  // PlayerData
  // PlayerMembershipData::UpdateMembershipConfig.
  virtual void UpdateMembershipConfig(const std::optional<CS_MembershipConfig>& /*config*/) {}
  // PlayerMembershipData::mPlayerData.
  virtual void SetMembershipPlayerData(const std::optional<CS_MembershipPlayerData>& /*data*/) {}
  // PlayerMembershipData::UpdateMembershipDailyDatas.
  virtual void UpdateMembershipDailyDatas(const std::optional<std::vector<CS_MembershipDailyData>>&) {}
  // PlayerPackageData::mNewPackageNotice.
  virtual void SetNewPackageNotice(const std::optional<CS_NewPackageNotice>& /*notice*/) {}
  // PlayerData::UpdateAddictionV2CheckData; null stops the play-time checks.
  virtual void UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* /*data*/) {}

  // ---- The account answers.
  virtual void SetAccountNickName(const std::string& /*nickname*/) {}  // PlayerData
  virtual void RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG /*flags*/) {}  // PlayerData
  // PlayerData::ApplyReward; null does nothing.
  virtual void ApplyReward(const CS_RewardApplyData* /*delta*/) {}
  virtual void UpdateAccount() {}  // PlayerData::UpdateAccount, when the account screen set it
  // PlayerData::AccountNickNameChangedCount and AccountNickNameLastChangedTime.
  virtual void SetNickNameChanged(int32_t /*count*/, KVL::DateTime /*last_changed*/) {}
  virtual void UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int32_t /*step*/) {}  // PlayerData
  virtual void UpdateCardDeck(const CS_CardDeckShort& /*deck*/) {}  // PlayerCardData
  virtual void SetAccountPlatformID(const std::string& /*id*/) {}  // PlayerData
  // SaveUserData::DoSave: re-points the account's save at the platform account.
  virtual void SaveUserDataDoSave(const std::string& /*platform_id*/, LoginPlatform /*platform*/) {}
  // PlayerData::UpdateLoginPlatformConnected.
  virtual void UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData& /*data*/) {}
  // PlayerData::CustomerServiceConfig.
  virtual void SetCustomerServiceConfig(const std::optional<CS_CustomerServiceConfig>& /*config*/) {}
};
