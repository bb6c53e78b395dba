// The platform services' stand-in neighbours, compiled once for the platform tests.
#include "platform/FakeNeighbours_test.h"

bool FakeNeighbours::IsLogin() { return login; }
std::optional<QVRIAP::Account> FakeNeighbours::CurrentLoginAccount() { return account; }
int64_t FakeNeighbours::AccountPlayerIdx() { return playerIdx; }
std::string FakeNeighbours::AccountPlayerIdxCode() { return playerIdxCode; }
std::vector<std::string> FakeNeighbours::ConsumableProductIds() { return consumables; }
std::vector<std::string> FakeNeighbours::SubscriptionProductIds() { return subscriptions; }
bool FakeNeighbours::HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 f) { return (flags3 & static_cast<int>(f)) != 0; }
bool FakeNeighbours::HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 f) { return (flags4 & static_cast<int>(f)) != 0; }
engine::Task FakeNeighbours::RealRewardProcess(std::vector<CS_RewardData> rewards, std::optional<CS_RewardApplyData>) {
  rewardShows.push_back(std::move(rewards));
  return {};
}
std::optional<CS_AdRewardConfigData> FakeNeighbours::AdRewardConfig(int32_t idn, eAdType type) {
  auto it = adConfigs.find(idn);
  if (it == adConfigs.end() || std::find(it->second.ad_types.begin(), it->second.ad_types.end(), type) ==
                                   it->second.ad_types.end()) {
    return std::nullopt;
  }
  return it->second;
}
std::optional<CS_AdRewardUserData> FakeNeighbours::AdRewardUserData(int32_t idn, eAdType type) {
  auto it = adUsers.find(idn);
  if (it == adUsers.end() || it->second.ad_type != type) return std::nullopt;
  return it->second;
}
void FakeNeighbours::DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) {
  adPrepares.push_back({idn, type, std::move(value), std::move(done)});
}
void FakeNeighbours::SetSavePushToken(const std::string& token) { savedPushTokens.push_back(token); }
int32_t FakeNeighbours::SettingNotificationFlags() { return settingFlags; }
int32_t FakeNeighbours::SaveNotificationFlags() { return saveFlags; }
bool FakeNeighbours::HasAppConfigFlag(eAppConfigFlag f) { return (appConfigFlags & static_cast<int>(f)) != 0; }
void FakeNeighbours::SetLastLoginID(const std::string& id) { lastLoginID = id; }
void FakeNeighbours::SetLastLoginPlatform(LoginPlatform p) { lastLoginPlatform = p; }
void FakeNeighbours::SetLastLoginPlatformSuccess(bool v) { lastLoginPlatformSuccess = v; }
int32_t FakeNeighbours::LastSelectedWorldIDN() { return lastSelectedWorld; }
void FakeNeighbours::SetLastSelectedWorldIDN(int32_t w) { lastSelectedWorld = w; }
void FakeNeighbours::LoadUserData(const std::string& id, LoginPlatform platform, int32_t world) {
  currentUserSave = SaveKey(id, platform, world);
  userSaveLoads.push_back(currentUserSave);
}
int32_t FakeNeighbours::AutoSelectedWorldIDN() {
  auto it = autoWorlds.find(currentUserSave);
  return it == autoWorlds.end() ? 0 : it->second;
}
void FakeNeighbours::SetAutoSelectedWorldIDN(int32_t w) { autoWorlds[currentUserSave] = w; }
std::string FakeNeighbours::PushToken() { return pushToken; }
void FakeNeighbours::SetAccountPlatformName(const std::string& n) { accountPlatformName = n; }
