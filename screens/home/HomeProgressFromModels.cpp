/*
 * Answers the home screen's questions about events, friends, guild, tower and duel progress by
 * asking the player models at the moment of the call. These methods cache nothing, so two calls in
 * a row can differ when a model changed in between. Most results pass through unchanged; the work
 * done here is turning records that may be absent into pointers that may be null. The setters
 * write straight to the models, so other users of those models share the change.
 */
#include "screens/home/HomeProgressFromModels.h"

#include "player/PlayerDuel2Data.h"
#include "player/PlayerEventData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerSoulTowerData.h"

namespace {

// The shortcuts fetch the instance on each use, so no reference to a model is held between calls.
PlayerEventData& Events() { return PlayerEventData::Instance(); }
PlayerFriendData& Friends() { return PlayerFriendData::Instance(); }
PlayerGuildData& Guild() { return PlayerGuildData::Instance(); }

}  // namespace

bool HomeProgressFromModels::HasValueUpdated() { return Events().HasValueUpdated; }
bool HomeProgressFromModels::UEvent_HasNewOrTakeEnabled() { return Events().UEvent_HasNewOrTakeEnabled(); }
bool HomeProgressFromModels::ExistRewardTakeTakeEnable() { return Events().ExistRewardTakeTakeEnable(); }
bool HomeProgressFromModels::CheckAlarm(int32_t eventIdn) { return Events().CheckAlarm(eventIdn); }
bool HomeProgressFromModels::UEvent_HasTakeEnabledAlarm(int32_t eventIdn) {
  return Events().UEvent_HasTakeEnabledAlarm(eventIdn);
}
bool HomeProgressFromModels::HasEnaleTakeAlarm(int32_t eventIdn, const std::vector<int32_t>& objectIdxList) {
  return Events().HasEnaleTakeAlarm(eventIdn, objectIdxList);
}
// The model's pointer is handed on as it is, so a null from it reaches the caller.
const CS_UEventDetailData* HomeProgressFromModels::UEvent_GetDetailData(int32_t eventIdn) {
  return Events().UEvent_GetDetailData(eventIdn);
}
int32_t HomeProgressFromModels::UEvent_GetAllMileagePoints(int32_t eventIdn) {
  return Events().UEvent_GetAllMileagePoints(eventIdn);
}
bool HomeProgressFromModels::IsEnableTalkBallonUDayMissionEvent(int32_t ueventIdn) {
  return Events().IsEnableTalkBallonUDayMissionEvent(ueventIdn);
}
// This is the address of the model's own list, not a copy: never null, though the list may be
// empty, and later changes to it show through the pointer.
const std::vector<CS_PlayerRewardEventNameData>* HomeProgressFromModels::RewardEventNameList() {
  return &Events().RewardEventNameList();
}
// Null means the model holds no list at all. A list that is held but has no entries still gives a
// valid pointer, so a caller has to tell null from size 0.
const std::vector<CS_PlayerUEventNameData>* HomeProgressFromModels::UEventNameList() {
  const auto& names = Events().UEventNameList();
  return names ? &*names : nullptr;
}
bool HomeProgressFromModels::HasRewardEvent(ePlayerEventType type) { return Events().HasRewardEvent(type); }
bool HomeProgressFromModels::HasValueEvent() { return Events().HasValueEvent(); }
const CS_PlayerEventData* HomeProgressFromModels::GetEventData(int32_t eventIdn) { return Events().GetEventData(eventIdn); }
const CS_EventBannerShortcutData* HomeProgressFromModels::GetEventBannerShortcut() {
  return Events().GetEventBannerShortcut();
}
// Getter and setter share one field of the event model, so a value set here is what the next read
// returns.
bool HomeProgressFromModels::IsOpenWhenFirst() { return Events().IsOpenWhenFirst; }
void HomeProgressFromModels::set_IsOpenWhenFirst(bool value) { Events().IsOpenWhenFirst = value; }

bool HomeProgressFromModels::IsSoulTower_1_PlayAvilable() { return PlayerSoulTowerData::Instance().IsSoulTower_1_PlayAvilable(); }
bool HomeProgressFromModels::IsSoulTower_2_PlayAvilable() { return PlayerSoulTowerData::Instance().IsSoulTower_2_PlayAvilable(); }
bool HomeProgressFromModels::EnableResetChallenge() { return PlayerDuel2Data::Instance().EnableResetChallenge(); }
bool HomeProgressFromModels::IsWaitAcceptAlarm() { return Friends().IsWaitAcceptAlarm(); }
bool HomeProgressFromModels::PvPAutoReject() { return Friends().PvPAutoReject(); }
bool HomeProgressFromModels::PvPRejectTimeoutDisable() { return Friends().PvPRejectTimeoutDisable(); }
// Setting an option here does not call PvPOptionChangedCheck; that is a separate step of this
// interface, left to the caller.
void HomeProgressFromModels::set_PvPAutoRejectChecked(bool value) { Friends().set_PvPAutoRejectChecked(value); }
void HomeProgressFromModels::set_PvPRejectTimeoutDisableChecked(bool value) {
  Friends().set_PvPRejectTimeoutDisableChecked(value);
}
void HomeProgressFromModels::PvPOptionChangedCheck() { Friends().PvPOptionChangedCheck(); }

// Null when the model holds no guild record, so check before reading a member.
const CS_GuildData* HomeProgressFromModels::GuildData() {
  const auto& guild = Guild().GuildData();
  return guild ? &*guild : nullptr;
}
// Unlike GuildData this is never null, so a non-null configuration does not show that a guild
// record exists.
const CS_GuildConfig* HomeProgressFromModels::GuildConfig() { return &Guild().GuildConfig(); }
bool HomeProgressFromModels::CheckAuthority(eGuildAuthority authority) { return Guild().CheckAuthority(authority); }
// The home page's marks ask quietly.
bool HomeProgressFromModels::CheckDonation() { return Guild().CheckDonation(false); }
int64_t HomeProgressFromModels::CheckedGuildIdx() { return Guild().CheckedGuildIdx(); }
