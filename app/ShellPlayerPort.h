#pragma once
// ShellPlayerPort: what the application shell asks of the player models and their save files
// (PlayerData, the content-progress models, SaveMainData, SaveUserData). The player subsystem
// installs its implementation at start-up; this base is a client before any login: nothing is
// locked, no tutorial is pending, no notice is enabled and every entry check lets the load through.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

enum class eFORCED_DIALOGUE_TYPE : std::int32_t;
enum class eCheckUpdateDataFlag4 : std::int32_t;
enum class eClientDialogueType : std::int32_t;
enum class eWebViewCondition : std::uint8_t;
enum class ePOINT_TYPE : std::uint8_t;
enum class ePORTAL_CONTENS : std::uint8_t;
enum class eGuildUITab : std::uint8_t;
enum class ePORTAL_TYPE : std::int32_t;
struct P_MissionCompleteData;

class ShellPlayerPort : public ServicePort<ShellPlayerPort> {
 public:
  // What a completion banner shows.
  struct CompleteNotice {
    std::string iconName;
    std::string title;
    std::string description;
  };

  // ---- life
  // Init of one player model by its class name ("PlayerAchieveData", ..., "BattleData").
  virtual void InitModel(std::string_view /*model*/) {}
  virtual bool IsLogin() { return false; }

  // ---- PlayerData
  virtual void StopAddictionCheck() {}
  virtual void RunAddictionCheck() {}
  virtual void SetAddictionRuntimeOfflineTime(int /*seconds*/) {}
  virtual bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) { return false; }
  // True when the content is locked for the account; unlockLevel then names the level.
  virtual bool IsLockedContent(std::string_view /*content*/, int& /*unlockLevel*/) { return false; }
  virtual bool HasFlag_CheckUpdateData4(eCheckUpdateDataFlag4 /*flag*/) { return false; }
  // The text with the player's placeholders replaced.
  virtual std::string GetPlayerTextParse(std::string_view text) { return std::string(text); }
  // The menu bar's point counters on a page; none without the server's page configuration.
  virtual std::optional<std::vector<ePOINT_TYPE>> GetPointMenu(std::string_view /*page*/) { return std::nullopt; }
  // The loading-image rotation counters; none before the player model exists.
  virtual std::map<std::string, int>* LastLoadingImage() { return nullptr; }

  // ---- notices (PlayerNoticeData, SaveData)
  virtual std::vector<std::string> GetEnableWebViewUrls(eWebViewCondition /*condition*/, std::string_view /*value*/,
                                                        bool /*isLogin*/) {
    return {};
  }
  // False when the player hid that web page for today.
  virtual bool EnableWebViewToday(std::string_view /*url*/) { return true; }
  virtual void ClearWebViewTodayNotShow() {}
  virtual void ClearDailyAlarmData() {}
  virtual bool ShowUEventProgressNotify() { return true; }
  // The banner of an achievement step; none when the step is not valid for the player.
  virtual std::optional<CompleteNotice> AchievementNotice(int /*achievementIdn*/, int /*step*/) { return std::nullopt; }
  // The banner of a completed mission; none unless it belongs to the quest page.
  virtual std::optional<CompleteNotice> MissionNotice(const P_MissionCompleteData& /*mission*/) { return std::nullopt; }

  // ---- save files (SaveMainData, SaveUserData)
  virtual void LoadSaveMainData() {}
  virtual void SetLastLoginPlatform(int /*platform*/) {}
  virtual void SetAssetbundleFailedList(std::string_view /*path*/) {}
  virtual bool RecoveryResourceDirect() { return false; }
  virtual int ClientDialogueFlagV2() { return 0; }
  virtual void SetClientDialogueFlagV2(int /*flags*/) {}
  virtual void SendClientDialogueData() {}
  virtual void AddClientDialogue(eClientDialogueType /*type*/, bool /*send*/) {}

  // ---- shortcut targets (content-progress models)
  virtual void LoadPortal(ePORTAL_TYPE /*portal*/) {}
  virtual void OnSoulTowerPortalSelected(ePORTAL_CONTENS /*contents*/, int /*idn*/) {}
  virtual void OnRaidPortalSelected(ePORTAL_CONTENS /*contents*/, int /*idn*/) {}
  virtual void OnArenaPortalSelected(ePORTAL_CONTENS /*contents*/, int /*idn*/) {}
  virtual void LoadArena() {}
  virtual void OpenPopupVoteBanCard() {}
  virtual void LoadDuel() {}
  virtual void LoadDuel2() {}
  virtual void LoadTrainingCenter() {}
  virtual void CheckLoadGuildPage(eGuildUITab /*tab*/) {}
  virtual void LoadEventDungeon(int /*idn*/) {}
  virtual void GoInAppPackagePage(int /*idn*/) {}
  virtual void OpenPopupIAPPackage(int /*idn*/, delegatePopupCallback /*callback*/) {}
  virtual void LoadMembership() {}
  virtual void LoadCardPiecePage() {}
  virtual int WorldDungeonLastCompleteIDN() { return 0; }
  // The heavenial dungeons' requirement: the world dungeon to have cleared.
  virtual int HeavenialRequireWorldDungeonClear() { return 0; }
  virtual void SetDungeonRelogin(bool /*value*/) {}
  virtual void SetSoulTowerRelogin(bool /*value*/) {}
};
