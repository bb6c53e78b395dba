#include "platform/PlayerNeighbours.h"

#include <utility>

#include "base/TolvTime.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

bool PlayerNeighbours::IsLogin() { return PlayerDataBaseManager::mIsLogin(); }

std::optional<QVRIAP::Account> PlayerNeighbours::CurrentLoginAccount() {
  if (!PlayerDataBaseManager::mIsLogin()) return std::nullopt;
  const SaveUserData& save = SaveData::Instance();
  // The empty save of no account names nobody; purchases must not be filed under it.
  if (save.LoginID().empty()) return std::nullopt;
  return QVRIAP::Account{save.LoginID(), save.Platform(), save.WorldIDN()};
}

int64_t PlayerNeighbours::AccountPlayerIdx() { return PlayerData::Instance().AccountPlayerIdx(); }
std::string PlayerNeighbours::AccountPlayerIdxCode() { return PlayerData::Instance().AccountPlayerIdxCode(); }
std::vector<std::string> PlayerNeighbours::ConsumableProductIds() { return PlayerPackageData::Instance().ProductIds(); }
std::vector<std::string> PlayerNeighbours::SubscriptionProductIds() {
  return PlayerPackageData::Instance().SubscriptionIds();
}
bool PlayerNeighbours::HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData3(flag);
}
bool PlayerNeighbours::HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData4(flag);
}

engine::Task PlayerNeighbours::RealRewardProcess(std::vector<CS_RewardData> rewards,
                                                 std::optional<CS_RewardApplyData> apply_data) {
  return PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(apply_data), false,
                                                  eREWARD_EFFECT_ID::UI_GetItem, true);
}

std::optional<CS_AdRewardConfigData> PlayerNeighbours::AdRewardConfig(int32_t ad_idn, eAdType type) {
  const CS_AdRewardConfigData* config = PlayerAdRewardData::Instance().FindConfig(ad_idn, type);
  return config != nullptr ? std::optional<CS_AdRewardConfigData>(*config) : std::nullopt;
}
std::optional<CS_AdRewardUserData> PlayerNeighbours::AdRewardUserData(int32_t ad_idn, eAdType type) {
  const CS_AdRewardUserData* user = PlayerAdRewardData::Instance().FindUserData(ad_idn, type);
  return user != nullptr ? std::optional<CS_AdRewardUserData>(*user) : std::nullopt;
}

void PlayerNeighbours::DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done,
                                         std::string value) {
  PlayerAdRewardData::Instance().DoAdRewardPrepare(ad_idn, type, std::move(done), std::move(value));
}

void PlayerNeighbours::SetSavePushToken(const std::string& token) { SaveData::Instance().set_mPushToken(token); }
int32_t PlayerNeighbours::SaveNotificationFlags() {
  return static_cast<int32_t>(SaveData::Instance().NotificationFlag());
}
int32_t PlayerNeighbours::SettingNotificationFlags() {
  // The account keeps the word private; its bits are read one by one.
  const PlayerData& player = PlayerData::Instance();
  int32_t bits = 0;
  for (int bit = 0; bit < 31; ++bit) {
    const int32_t one = int32_t{1} << bit;
    if (player.HasSettingNotificationFlag(static_cast<eSettingNotificationFlag>(one))) bits |= one;
  }
  return bits;
}
bool PlayerNeighbours::HasAppConfigFlag(eAppConfigFlag flag) {
  return HasAnyFlag(PlayerData::Instance().mAppConfig().flags, flag);
}
bool PlayerNeighbours::HasLoginPostFlag(eLOGINPOST_HAS_FLAG flag) {
  return PlayerData::Instance().HasFlag_LoginPostHasFlag(flag);
}

void PlayerNeighbours::FillNotificationModels(QVRNative::NotificationModels& models) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const PlayerData& player = PlayerData::Instance();
  models.points.clear();
  for (ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::RP, ePOINT_TYPE::RP2, ePOINT_TYPE::RP3, ePOINT_TYPE::TP,
                           ePOINT_TYPE::AP}) {
    const PlayerData::PointData& data = player.GetPointData(type);
    QVRNative::NotificationModels::Point point;
    point.type = type;
    point.current = data.m_Point;
    point.max = data.m_MaxPoint;
    point.last_charge_time = data.m_LastChargeTime;
    if (const CS_PointChargeConfig* charge = player.GetPointChargetConfig(type)) {
      point.auto_charge_time = charge->auto_charge_time;
      point.auto_charge_count = charge->auto_charge_count;
    }
    point.display_limit = player.GetMaxEnablePointTime(type, now);
    models.points.push_back(point);
  }

  const PlayerCardData& cards = PlayerCardData::Instance();
  models.card_piece_refresh_time = cards.CardPieceExtractionRefreshTime();
  models.cpextraction_maintain_hour = cards.mCardPieceExtractionConfig().cpextraction_maintain_hour;

  models.shops.clear();
  for (const CS_ItemShopShortData& shop : PlayerShopData::Instance().mShopShortDatas) {
    models.shops.push_back({shop.shop_type, shop.end_time, shop.close_time});
  }

  const PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
  models.gachas.clear();
  for (const CS_GachaShopGoods& goods : gacha.mGachaShopGoodsList) {
    models.gachas.push_back(
        {goods.gacha_name, goods.IsFreeEnable(), gacha.IsFreeGachaNow(goods), gacha.GetNextFreeGachaTime(goods)});
  }
}

void PlayerNeighbours::SetLastLoginID(const std::string& id) { SaveMainData::Instance().set_LastLoginID(id); }
void PlayerNeighbours::SetLastLoginPlatform(LoginPlatform platform) {
  SaveMainData::Instance().set_LastLoginPlatform(platform);
}
void PlayerNeighbours::SetLastLoginPlatformSuccess(bool success) {
  SaveMainData& main = SaveMainData::Instance();
  main.set_LastLoginPlatformSuccess(success ? main.LastLoginPlatform() : LoginPlatform::None);
}
int32_t PlayerNeighbours::LastSelectedWorldIDN() { return SaveMainData::Instance().LastSelectedWorldIDN(); }
void PlayerNeighbours::SetLastSelectedWorldIDN(int32_t world) {
  SaveMainData::Instance().set_LastSelectedWorldIDN(world);
}
void PlayerNeighbours::LoadUserData(const std::string& login_id, LoginPlatform platform, int32_t world) {
  SaveData::LoadUserData(login_id, platform, world, true);
}
int32_t PlayerNeighbours::AutoSelectedWorldIDN() { return SaveData::Instance().AutoSelectedWorldIDN(); }
void PlayerNeighbours::SetAutoSelectedWorldIDN(int32_t world) { SaveData::Instance().set_AutoSelectedWorldIDN(world); }
std::string PlayerNeighbours::PushToken() { return SaveData::Instance().mPushToken(); }
void PlayerNeighbours::SetAccountPlatformName(const std::string& name) { PlayerData::Instance().AccountPlatformName = name; }
void PlayerNeighbours::SetAccountProfilePictureURL(const std::string& url) {
  PlayerData::Instance().AccountProfilePictureURL = url;
}
