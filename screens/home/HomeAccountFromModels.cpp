/*
 * Answers the home screen's questions by asking the player models anew on each call, so nothing
 * read here can go stale inside the port. Its only state is the point subscriptions: a map from
 * the number given to the caller to the listener registered with PlayerData. Adding registers and
 * stores a listener, removing undoes both, and the destructor unregisters whatever is left.
 */
#include "screens/home/HomeAccountFromModels.h"

#include <utility>

#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerShopData.h"

HomeAccountFromModels::~HomeAccountFromModels() {
  // PlayerData outlives the port, so listeners left registered would go on calling callbacks whose
  // owner may be gone.
  for (const auto& [subscription, listener] : listeners_) PlayerData::RemoveOnUpdatePoint(listener);
}

HomeAccountPort::PointData HomeAccountFromModels::GetPointData(ePOINT_TYPE type) {
  const PlayerData::PointData& point = PlayerData::Instance().GetPointData(type);
  // The values are copied into the port's own struct, so the result does not follow later changes;
  // AddOnUpdatePoint is the way to hear of those.
  return PointData{point.m_Point, point.m_MaxPoint, point.m_LastChargeTime};
}

bool HomeAccountFromModels::IsPointHide(ePOINT_TYPE type) { return PlayerData::Instance().IsPointHide(type); }

const CS_PointChargeConfig* HomeAccountFromModels::GetPointChargetConfig(ePOINT_TYPE type) {
  return PlayerData::Instance().GetPointChargetConfig(type);
}

int HomeAccountFromModels::AddOnUpdatePoint(PointChanged callback) {
  // Numbers start at 1 and go up without reuse after a removal, so an old number cannot end
  // someone else's subscription, and 0 can stand for "not subscribed" on the caller's side.
  const int subscription = nextSubscription_++;
  Listener listener([callback = std::move(callback)](ePOINT_TYPE type, int32_t value, int32_t max) {
    // An empty callback is accepted: it gets a number and can be removed like the others, but
    // hears nothing.
    if (callback) callback(type, value, max);
  });
  // Registering comes before the move, which empties the local listener. The listener itself is
  // stored because PlayerData removes by listener and knows nothing of the numbers.
  PlayerData::AddOnUpdatePoint(listener);
  listeners_.emplace(subscription, std::move(listener));
  return subscription;
}

void HomeAccountFromModels::RemoveOnUpdatePoint(int subscription) {
  const auto found = listeners_.find(subscription);
  // A number that is unknown or already removed is ignored, so callers may remove twice.
  if (found == listeners_.end()) return;
  // Unregister first: erasing the entry destroys the listener that this call needs.
  PlayerData::RemoveOnUpdatePoint(found->second);
  listeners_.erase(found);
}

bool HomeAccountFromModels::HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flag) {
  return PlayerData::Instance().HasFlag_LoginPostHasFlag(flag);
}
bool HomeAccountFromModels::HasFlag_CheckUpdateData(eCheckUpdateDataFlag flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData(flag);
}
bool HomeAccountFromModels::HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData2(flag);
}
bool HomeAccountFromModels::HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData3(flag);
}
bool HomeAccountFromModels::HasMainExclamationFlag(eMainExclamationFlag flag) {
  return PlayerData::Instance().HasMainExclamationFlag(flag);
}
eMainUI_EtcIconFlag HomeAccountFromModels::MainUIEtcIconFlags() { return PlayerData::Instance().MainUIEtcIconFlags(); }
eMainUI_Bottom HomeAccountFromModels::MainUIBottomFlags() { return PlayerData::Instance().MainUIBottomFlags(); }

const CS_PageMainConfig* HomeAccountFromModels::PageMainConfig() {
  const auto& config = PlayerData::Instance().mPageMainConfig();
  // Null means no configuration has arrived. The caller gets a pointer and not a copy, so it
  // should read it at once and ask again after a new login notice.
  return config ? &*config : nullptr;
}

int32_t HomeAccountFromModels::AccountKeyCardIDN() { return PlayerData::Instance().AccountKeyCardIDN; }
int32_t HomeAccountFromModels::AccountLevel() { return PlayerData::Instance().AccountLevel(); }

bool HomeAccountFromModels::IsLockedContent(std::string_view content, int32_t& unlockLevel) {
  return PlayerData::Instance().IsLockedContent(content, unlockLevel);
}
bool HomeAccountFromModels::IsContentOpenWait(std::string_view content, bool showAlarm) {
  return PlayerData::Instance().IsContentOpenWait(content, showAlarm);
}
const CS_PageMainContentOpenWithValueData* HomeAccountFromModels::GetContentOpenWait(std::string_view content,
                                                                                   int32_t value) {
  return PlayerData::Instance().GetContentOpenWait(content, value);
}
bool HomeAccountFromModels::IsAttendanceEnabled() { return PlayerData::Instance().IsAttendanceEnabled(); }
KVL::DateTime HomeAccountFromModels::NextCheckUpdateTime() { return PlayerData::Instance().NextCheckUpdateTime; }
std::string HomeAccountFromModels::AccountNickName() { return PlayerData::Instance().AccountNickName(); }
int64_t HomeAccountFromModels::AccountPlayerIdx() { return PlayerData::Instance().AccountPlayerIdx(); }

std::vector<CS_ClientUnlockContent> HomeAccountFromModels::FindLockedContent(int32_t minLevel, int32_t maxLevel) {
  auto found = PlayerData::Instance().FindLockedContent(minLevel, maxLevel);
  // No result and an empty result both come back as an empty vector, so callers can loop over it
  // without a check but cannot tell the two apart.
  return found ? std::move(*found) : std::vector<CS_ClientUnlockContent>{};
}

// This and the marks below are asked of their models at each call. The class offers change notices
// for points only, so a screen has to ask again to refresh a mark.
bool HomeAccountFromModels::HasNewCard() { return PlayerCardData::Instance().HasNewCard(); }
bool HomeAccountFromModels::HasNewCardForKeyCardSet() { return PlayerCardData::Instance().HasNewCardForKeyCardSet(); }
bool HomeAccountFromModels::IsExistCompleteMission(std::span<const eMISSION_CYCLE_TYPE> cycles) {
  // An empty list of cycles means no filter, not "match none", so it goes to the overload that
  // takes no cycles.
  return cycles.empty() ? PlayerMissionData::Instance().IsExistCompleteMission()
                        : PlayerMissionData::Instance().IsExistCompleteMission(cycles);
}
bool HomeAccountFromModels::IsExistNewShop() { return PlayerShopData::Instance().IsExistNewShop(); }
bool HomeAccountFromModels::IsExistEnableFreeGacha() { return PlayerGachaShopData::Instance().IsExistEnableFreeGacha(); }
