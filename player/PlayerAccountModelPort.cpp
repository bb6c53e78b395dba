/*
 * Passes account reads and updates on to the player models' shared instances. Whole login answers
 * go to PlayerDataBaseManager, which spreads them out from there, while single values go straight
 * to the model that holds them: notices, packages, cards, shop, membership or the player itself.
 * The methods here keep nothing of their own, so a write is seen by whoever next reads that model.
 * No order of calls is checked here, and values pass through as received, except that the offline
 * seconds are brought into integer range and the account callback is tested before it runs.
 */
#include "player/PlayerAccountModelPort.h"

#include <algorithm>
#include <cmath>

#include "net/messages/Records.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

namespace {

// Looks the instance up on each call and returns a reference, so writes through it change the
// shared player data and not a copy.
PlayerData& Player() { return PlayerData::Instance(); }

}  // namespace

void PlayerAccountModelPort::SetupFromLogin(const G2C_AccountLoginAck& ack) { PlayerDataBaseManager::SetupFromLogin(ack); }
void PlayerAccountModelPort::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) { PlayerDataBaseManager::SetupFromLogin2(ack); }
// The answer's content is not used: the fast-login setup takes no argument, so a field added to
// this answer reaches no model until it is passed on here.
void PlayerAccountModelPort::SetupFromFastLogin(const G2C_AccountFastLoginAck& /*ack*/) {
  PlayerDataBaseManager::SetupFromFastLogin();
}
void PlayerAccountModelPort::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  PlayerDataBaseManager::SetupFromLoginPost(notify);
}
void PlayerAccountModelPort::SetIsLogin(bool value) { PlayerDataBaseManager::set_mIsLogin(value); }

int64_t PlayerAccountModelPort::AccountPlayerIdx() const { return Player().AccountPlayerIdx(); }
// Returned by value, so a caller's string does not follow a later SetAccountNickName; read it
// again after a rename.
std::string PlayerAccountModelPort::AccountNickName() const { return Player().AccountNickName(); }
bool PlayerAccountModelPort::HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG flags) const { return Player().HasFlag_LoginHasFlag(flags); }

// All four flag words are assigned together and nothing is merged here with what they held. The
// caller therefore passes the complete state: to add one bit to flag2, it has to hand over flag2's
// other bits and the other three words as well.
void PlayerAccountModelPort::SetCheckUpdateDataFlags(eCheckUpdateDataFlag flag1, eCheckUpdateDataFlag2 flag2,
                                                     eCheckUpdateDataFlag3 flag3, eCheckUpdateDataFlag4 flag4) {
  Player().CheckUpdateDataFlag = flag1;
  Player().CheckUpdateDataFlag2 = flag2;
  Player().CheckUpdateDataFlag3 = flag3;
  Player().CheckUpdateDataFlag4 = flag4;
}
void PlayerAccountModelPort::SetNextCheckUpdateTime(KVL::DateTime time) { Player().NextCheckUpdateTime = time; }
void PlayerAccountModelPort::SetNoticeAlertLastIdx(int64_t idx) { PlayerNoticeData::Instance().NoticeAlertLastIdx = idx; }
// As with the other optional lists in these methods, a missing list is handed on as missing and
// not turned into an empty one, so the model can still tell "not sent" from "sent with no
// entries".
void PlayerAccountModelPort::UpdateWebViewConfig(uint8_t max_show_onlogin,
                                                 const std::optional<std::vector<CS_WebViewData>>& list) {
  PlayerNoticeData::Instance().UpdateWebViewConfig(max_show_onlogin, list);
}
void PlayerAccountModelPort::SetPackageHasTakeEnable(bool value) { PlayerPackageData::Instance().HasTakeEnable = value; }
void PlayerAccountModelPort::UpdatePackageNameList(const std::optional<std::vector<CS_IAPPackageNameData>>& list) {
  PlayerPackageData::Instance().UpdatePackageNameList(list);
}
void PlayerAccountModelPort::UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>& list) {
  PlayerGameBuffData::Instance().UpdateBuff(list);
}
void PlayerAccountModelPort::SetCouponEnabled(bool value) { Player().CouponEnabled = value; }
void PlayerAccountModelPort::AddNewPostCount() { PlayerPostData::Instance().AddNewPostCount(); }
void PlayerAccountModelPort::SetHasFreeGachaEnable(bool value) { PlayerGachaShopData::Instance().HasFreeGachaEnable = value; }
void PlayerAccountModelPort::SetHasRefreshCardPieceExtraction(bool value) {
  PlayerCardData::Instance().HasRefreshCardPieceExtraction = value;
}
// This list and the gift box list are cleared by separate calls; clearing one here does not ask
// for the other.
void PlayerAccountModelPort::ClearServerRewardList() { Player().ClearServerRewardList(); }
void PlayerAccountModelPort::ClearServerGiftBoxRewardList() { Player().ClearServerGiftBoxRewardList(); }
void PlayerAccountModelPort::SetHasWebNoticeNew(bool value) { Player().HasWebNoticeNew = value; }
void PlayerAccountModelPort::SetIsAdRewardPlatformEnabled(bool value) {
  PlayerAdRewardData::Instance().IsAdRewardPlatformEnabled = value;
}
void PlayerAccountModelPort::SetTimeLimitedNextEndTime(KVL::DateTime time) {
  PlayerPackageData::Instance().TimeLimitedNextEndTime = time;
}
void PlayerAccountModelPort::UpdatePackagePopupData(const std::optional<std::vector<CS_IAPPackagePopupData>>& list) {
  PlayerPackageData::Instance().UpdatePackagePopupData(list);
}
void PlayerAccountModelPort::SetHasPackagePageAlarm(bool value) { PlayerPackageData::Instance().HasPackagePageAlarm = value; }
// Unlike the optional lists, this one cannot be absent: a caller with nothing to pass still hands
// over an empty vector, and the model receives that as the configuration.
void PlayerAccountModelPort::UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& list) {
  Player().UpdatePointChargeConfig(list);
}
void PlayerAccountModelPort::ClearSkillGroup() { Player().ClearSkillGroup(); }
void PlayerAccountModelPort::SetEquipSkillChangeStandbyList(
    const std::optional<std::vector<CS_EquipChangeSkillStandByData>>& list) {
  // Assigned without looking inside, so an absent list also replaces the one held before; a caller
  // that wants to keep the old list must not call this.
  PlayerEquipData::Instance().EquipSkillChangeStandbyList = list;
}
void PlayerAccountModelPort::UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>& list, bool reset) {
  PlayerShopData::Instance().UpdateShopMainData(list, reset);
}
void PlayerAccountModelPort::SetNeedUpdateCardExtractionInfo(bool value) {
  PlayerCardData::Instance().mNeedUpdateCardExtractionInfo = value;
}
void PlayerAccountModelPort::UpdateAddictionUpdateData(const CS_AddictionUpdateData& data, bool with_steps) {
  Player().UpdateAddictionUpdateData(data, with_steps);
}
void PlayerAccountModelPort::SetAddictionRuntimeOfflineTime(double seconds) {
  // The limits are applied while the value is still a double, because converting one outside
  // int32_t's range is undefined behaviour. The fraction is dropped toward zero: 59.9 gives 59,
  // -3.5 becomes -3 and then 0, and 3000000000.0 ends at 2147483647.
  Player().AddictionRuntimeOfflineTime = static_cast<int32_t>(std::clamp(std::trunc(seconds), 0.0, 2147483647.0));
}
void PlayerAccountModelPort::UpdateMembershipConfig(const std::optional<CS_MembershipConfig>& config) {
  PlayerMembershipData::Instance().UpdateMembershipConfig(config);
}
void PlayerAccountModelPort::SetMembershipPlayerData(const std::optional<CS_MembershipPlayerData>& data) {
  PlayerMembershipData::Instance().set_mPlayerData(data);
}
void PlayerAccountModelPort::UpdateMembershipDailyDatas(const std::optional<std::vector<CS_MembershipDailyData>>& list) {
  PlayerMembershipData::Instance().UpdateMembershipDailyDatas(list);
}
void PlayerAccountModelPort::SetNewPackageNotice(const std::optional<CS_NewPackageNotice>& notice) {
  PlayerPackageData::Instance().mNewPackageNotice = notice;
}
// The pointer is handed on as it is, null included, and is not read here; the model's method
// decides what null means. ApplyReward passes its pointer in the same way.
void PlayerAccountModelPort::UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* data) {
  Player().UpdateAddictionV2CheckData(data);
}

void PlayerAccountModelPort::SetAccountNickName(const std::string& nickname) { Player().set_AccountNickName(nickname); }
void PlayerAccountModelPort::RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG flags) { Player().RemoveFlag_LoginPostFlag(flags); }
void PlayerAccountModelPort::ApplyReward(const CS_RewardApplyData* delta) { Player().ApplyReward(delta); }
void PlayerAccountModelPort::UpdateAccount() {
  // The player's UpdateAccount is a callable that may be unset, so it is tested before the call;
  // with none set, this does nothing.
  if (Player().UpdateAccount) Player().UpdateAccount();
}
// Records the count and time of a rename but not the name itself, which goes through
// SetAccountNickName; a full rename needs both calls.
void PlayerAccountModelPort::SetNickNameChanged(int32_t count, KVL::DateTime last_changed) {
  Player().SetNickNameChanged(count, last_changed);
}
void PlayerAccountModelPort::UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step) {
  Player().UpdateForcedDialogueStep(type, step);
}
void PlayerAccountModelPort::UpdateCardDeck(const CS_CardDeckShort& deck) { PlayerCardData::Instance().UpdateCardDeck(deck); }
void PlayerAccountModelPort::SetAccountPlatformID(const std::string& id) { Player().AccountPlatformID = id; }
// The platform ID comes from the argument and not from the player's AccountPlatformID, so saving
// here does not update that field; SetAccountPlatformID does that separately.
void PlayerAccountModelPort::SaveUserDataDoSave(const std::string& platform_id, LoginPlatform platform) {
  SaveData::Instance().DoSave(platform_id, platform);
}
void PlayerAccountModelPort::UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData& data) {
  Player().UpdateLoginPlatformConnected(data);
}
void PlayerAccountModelPort::SetCustomerServiceConfig(const std::optional<CS_CustomerServiceConfig>& config) {
  Player().CustomerServiceConfig = config;
}
