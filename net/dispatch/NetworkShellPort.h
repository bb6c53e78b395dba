#pragma once
// NetworkShellPort: what the network dispatch asks of the application shell (GameMain, the icon
// alarms) and of the page on screen. The shell fills it at start-up with NetworkShellPort::Install;
// this base answers as a client without a shell: no indicator, no page, and an unhandled
// exception goes to the engine's log as an exception entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include <map>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"

enum class eBattleMode : std::uint8_t;
struct CS_RewardApplyData;
struct CS_UEventProgressNotifyData;
struct G2C_PvPRequestNotify;
struct P_MissionCompleteData;

class NetworkShellPort : public ServicePort<NetworkShellPort> {
 public:
  // GameMain::ShowIndicator: the device's small busy indicator.
  virtual void ShowIndicator(bool /*show*/) {}
  // LoadingManager::WaittingPacket and ReceivedPacket: the network-wait overlay of an answer a
  // screen waits on (by the answer's id); without a shell nothing shows.
  virtual void WaittingPacket(int16_t /*packet_type*/) {}
  virtual void ReceivedPacket(int16_t /*packet_type*/) {}
  // GameMain::UnHandledException: a listener or task failed; the text names the failure.
  virtual void UnHandledException(std::string_view text);
  // GameMain::CurrentPageName: the page on screen, empty when none.
  virtual std::string CurrentPageName() const { return {}; }
  // The mode of the battle the battle page plays (BattleData's); none when there is no battle
  // (yet).
  virtual std::optional<eBattleMode> CurrentBattleMode() const;
  // IconAlarmManager::AllUpdate: refresh every registered icon alarm.
  virtual void IconAlarmAllUpdate() {}
  // AlarmManager's toast of a text key, and its queued notices; without a shell nothing is shown.
  virtual void ShowAlarm(const std::string& /*key*/) {}
  virtual void AddCollectionComplete(const std::vector<int32_t>& /*collections*/,
                                     const CS_RewardApplyData& /*apply_data*/) {}
  virtual void AddCompleteMission(const std::vector<P_MissionCompleteData>* /*missions*/) {}
  virtual void AddCompleteAchievement(int32_t /*achievement_idn*/, int32_t /*complete_step*/) {}
  virtual void PushUEventProgressNotify(
      const std::vector<CS_UEventProgressNotifyData>* /*notices*/) {}
  // URLData::PreDownloadWebData: fetches the missing files of the map (address to local file).
  virtual void PreDownloadWebData(const std::map<std::string, std::string>& url_to_path);

  // The menu bar's global notices (UI_Menu, GameMain::mGameMenu); without a menu bar nothing is
  // queued and nothing removed.
  struct GlobalNotifyData {
    int32_t notify_type = 0;
    int32_t idx_value = 0;
    std::string message;
    std::string icon_id;
    float show_time = 0;
    float repeat_time = 0;
    int32_t repeat_count = 0;
    KVL::DateTime notify_time;
  };
  virtual bool HasMenuBar() const { return false; }
  virtual void RemoveGlobalNotify(int32_t /*id*/) {}
  // The notice's new identity.
  virtual int32_t AddGlobalNotify(const GlobalNotifyData& /*notice*/) { return 0; }

  // GameMain::PvPRequestNotifyOpen: answers an incoming challenge as busy or opens its popup.
  // Without a shell nothing answers, and the challenger's wait runs out.
  virtual void PvPRequestNotifyOpen(const G2C_PvPRequestNotify& /*push*/) {}

  // PAGE_Main::CheckEventShortcutIcon, when the page on screen is the home page (nothing else).
  virtual void CheckEventShortcutIcon() {}
};
