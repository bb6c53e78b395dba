#pragma once
// HomeProgressPort: the content-progress models (events, raid, soul towers, guild, friends, duel,
// arena, dungeons) as the home screen reads and drives them. The content-progress subsystem
// installs the implementation; this base is an account without any of those contents: no event,
// no guild, no raid, nothing playable, and every entrance is logged and refused.
//
// Records are handed out as pointers valid until the next model change; absent ones are null.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"

struct CS_EventBannerShortcutData;
struct CS_GuildBattleData;
struct CS_GuildConfig;
struct CS_GuildData;
struct CS_PlayerEventData;
struct CS_PlayerRewardEventNameData;
struct CS_PlayerUEventNameData;
struct CS_RaidRoomConnectionData;
struct CS_UEventDayMissionInfo;
struct CS_UEventDayMissionInfoDetail;
struct CS_UEventDetailData;
enum class eGuildAuthority : std::int32_t;
enum class eGuildHasFlag : std::int32_t;
enum class eGuildUITab : std::uint8_t;
enum class ePlayerEventType : std::uint8_t;
enum class eRAID_CONTENT_TYPE : std::uint8_t;

class HomeProgressPort : public ServicePort<HomeProgressPort> {
 public:
  using EndCallback = std::function<void(bool success)>;

  // ---- PlayerEventData: marks
  virtual bool HasValueUpdated() { return false; }
  virtual bool UEvent_HasNewOrTakeEnabled() { return false; }
  virtual bool ExistRewardTakeTakeEnable() { return false; }
  virtual bool CheckAlarm(int32_t /*eventIdn*/) { return false; }
  virtual bool UEvent_HasTakeEnabledAlarm(int32_t /*eventIdn*/) { return false; }
  virtual bool HasEnaleTakeAlarm(int32_t /*eventIdn*/,
                                 const std::vector<int32_t>& /*objectIdxList*/) {
    return false;
  }
  virtual const CS_UEventDetailData* UEvent_GetDetailData(int32_t /*eventIdn*/) { return nullptr; }
  virtual int32_t UEvent_GetAllMileagePoints(int32_t /*eventIdn*/) { return 0; }
  // Whether the player has an object record (event_idn, object_idx).
  virtual bool HasUEventObjectPlayerData(int32_t /*eventIdn*/, int32_t /*objectIdx*/) {
    return false;
  }

  // ---- PlayerEventData: lists the home page shows
  // The day missions, in order; the home page removes the expired ones.
  virtual std::vector<CS_UEventDayMissionInfo>* DayMissionInfoList() { return nullptr; }
  virtual const std::vector<CS_UEventDayMissionInfoDetail>* DayMissionInfoDetailList() {
    return nullptr;
  }
  virtual bool IsEnableTalkBallonUDayMissionEvent(int32_t /*ueventIdn*/) { return false; }
  virtual const std::vector<CS_PlayerEventData>* PlayerEventList() { return nullptr; }
  virtual const std::vector<CS_PlayerRewardEventNameData>* RewardEventNameList() { return nullptr; }
  virtual const std::vector<CS_PlayerUEventNameData>* UEventNameList() { return nullptr; }
  virtual bool HasRewardEvent(ePlayerEventType /*type*/) { return false; }
  virtual bool HasValueEvent() { return false; }
  virtual const CS_PlayerEventData* GetEventData(int32_t /*eventIdn*/) { return nullptr; }
  virtual const CS_EventBannerShortcutData* GetEventBannerShortcut() { return nullptr; }
  // True until the event list has been fetched once after the login.
  virtual bool IsOpenWhenFirst() { return false; }
  virtual void set_IsOpenWhenFirst(bool /*value*/) {}
  virtual void UEvent_RemoveExpired() {}
  virtual void DataReset() {}

  // ---- PlayerEventData: pages
  // Requests the event list and opens "PAGE_UEvent" (or the toast "Main_NotExistEvent"); the end
  // callback says whether there were events.
  virtual void LoadUEvent(EndCallback end) {
    engine::Log::Warning("PAGE_UEvent is not built yet");
    if (end) end(false);
  }
  // False, calling nothing, when the model holds no day-mission record of that event.
  virtual bool LoadUEventDayMission(int32_t /*ueventIdn*/, EndCallback /*end*/) { return false; }

  // ---- raid
  virtual bool HasRaidConfig(eRAID_CONTENT_TYPE /*contentType*/) { return false; }
  // PlayerRaidData.DoRaidRoomBattleConnect: the result callback gets success and an error code.
  virtual void DoRaidRoomBattleConnect(
      const CS_RaidRoomConnectionData& /*connection*/,
      std::function<void(bool success, int32_t errorCode)> result) {
    if (result) result(false, 0);
  }
  virtual std::string RaidPortalUnlockContent() { return {}; }
  virtual bool IsNeedUpdateRaidCrackBossNextBegin() { return false; }

  // ---- soul towers, duel, arena, friends
  virtual bool ResumeSoulTower() { return false; }
  virtual void set_ResumeSoulTower(bool /*value*/) {}
  virtual bool IsSoulTower_1_PlayAvilable() { return false; }
  virtual bool IsSoulTower_2_PlayAvilable() { return false; }
  virtual bool EnableResetChallenge() { return false; }
  virtual bool HasArenaLabRoundData() { return false; }
  virtual bool IsWaitAcceptAlarm() { return false; }
  // PlayerFriendData's PvP options: current and pending.
  virtual bool PvPAutoReject() { return false; }
  virtual bool PvPRejectTimeoutDisable() { return false; }
  virtual void set_PvPAutoRejectChecked(bool /*value*/) {}
  virtual void set_PvPRejectTimeoutDisableChecked(bool /*value*/) {}
  virtual int32_t PvPRejectTimeoutSeconds() { return 0; }
  virtual void PvPOptionChangedCheck() {}

  // ---- guild
  // The player's guild, or null outside one.
  virtual const CS_GuildData* GuildData() { return nullptr; }
  virtual const CS_GuildConfig* GuildConfig() { return nullptr; }
  virtual bool CheckAuthority(eGuildAuthority /*authority*/) { return false; }
  virtual bool HasGuildFlag(eGuildHasFlag /*flag*/) { return false; }
  virtual bool CheckDonation() { return false; }
  virtual const std::vector<CS_GuildBattleData>* GuildBattleInfoList() { return nullptr; }
  virtual int64_t CheckedGuildIdx() { return 0; }

  // ---- entrances: each opens its content's page or popup itself
  // PlayerDungeonData.LoadPortal: true when it opened the world-dungeon portal.
  virtual bool LoadWorldDungeonPortal() { return false; }
  virtual void LoadEventDungeon(int32_t /*idn*/) { Refuse("the event dungeon entrance"); }
  virtual void LoadRaidPortal() { Refuse("the raid portal"); }
  virtual void LoadDuel2Portal() { Refuse("the duel portal"); }
  virtual void LoadArenaPortal() { Refuse("the arena portal"); }
  virtual void LoadSoulTowerPortal() { Refuse("the soul tower portal"); }
  virtual void CheckLoadGuildPage(eGuildUITab /*tab*/) { Refuse("the guild page"); }

 protected:
  static void Refuse(std::string_view what) {
    engine::Log::Warning(std::string(what) + " is not built yet");
  }
};
