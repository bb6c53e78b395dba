/*
 * Answers the shell's player questions from the PlayerData, PlayerDataBaseManager and SaveMainData
 * singletons. Its only state is the flag that lets the models be set up once for each installed
 * port.
 */
#include "app/ShellPlayerFromModels.h"

#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/SaveMainData.h"

bool ShellPlayerFromModels::IsLogin() { return PlayerDataBaseManager::mIsLogin(); }
void ShellPlayerFromModels::StopAddictionCheck() { PlayerData::Instance().StopAddictionCheck(); }
void ShellPlayerFromModels::RunAddictionCheck() { PlayerData::Instance().RunAddictionCheck(); }
void ShellPlayerFromModels::SetAddictionRuntimeOfflineTime(int seconds) {
  PlayerData::Instance().AddictionRuntimeOfflineTime = seconds;
}

bool ShellPlayerFromModels::IsLockedContent(std::string_view content, int& unlockLevel) {
  // level starts at 0 and is copied out whatever the answer, so the caller's earlier unlockLevel
  // is overwritten even for open content.
  int32_t level = 0;
  const bool locked = PlayerData::Instance().IsLockedContent(content, level);
  unlockLevel = level;
  return locked;
}

bool ShellPlayerFromModels::HasFlag_CheckUpdateData4(eCheckUpdateDataFlag4 flag) {
  return PlayerData::Instance().HasFlag_CheckUpdateData4(flag);
}

std::string ShellPlayerFromModels::GetPlayerTextParse(std::string_view text) {
  return PlayerData::Instance().GetPlayerTextParse(text);
}

void ShellPlayerFromModels::LoadSaveMainData() { SaveMainData::Instance().LoadData(); }

void ShellPlayerFromModels::InitModel(std::string_view /*model*/) {
  if (mModelsInitialised) return;
  // Set before InitModels runs, so a request made during the set-up returns above instead of
  // starting it again.
  mModelsInitialised = true;
  PlayerPorts::InitModels();
}
