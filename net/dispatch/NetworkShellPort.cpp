#include "net/dispatch/NetworkShellPort.h"

#include "app/AlarmManager.h"
#include "app/URLData.h"
#include "battle/engine/BattleData.h"
#include "engine/core/Log.h"

void NetworkShellPort::UnHandledException(std::string_view text) {
  engine::Log::Exception(text, "network listener");
}

std::optional<eBattleMode> NetworkShellPort::CurrentBattleMode() const {
  const std::unique_ptr<Battle>& battle = BattleData::Instance().mBattle;
  if (!battle) return std::nullopt;
  return battle->mBattleMode;
}

void NetworkShellPort::ShowAlarm(const std::string& key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void NetworkShellPort::AddCollectionComplete(const std::vector<int32_t>& collections,
                                             const CS_RewardApplyData& apply_data) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->AddCollectionComplete(collections, apply_data);
}

void NetworkShellPort::AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->AddCompleteMission(missions);
}

void NetworkShellPort::AddCompleteAchievement(int32_t achievement_idn, int32_t complete_step) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->AddCompleteAchievement(achievement_idn, complete_step);
}

void NetworkShellPort::PushUEventProgressNotify(const std::vector<CS_UEventProgressNotifyData>* notices) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->PushUEventProgressNotify(notices);
}

void NetworkShellPort::PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) {
  URLData::PreDownloadWebData(url_to_path);
}
