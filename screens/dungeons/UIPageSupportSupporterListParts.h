#pragma once
// The supporter list's small steps shared by its source files (UIPageSupportSupporterList.cpp,
// the list, UIPageSupportSupporterListFetch.cpp, its fetches, and
// UIPageSupportSupporterListStart.cpp, the battle starts).
#include <cstdint>
#include <string_view>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "net/messages/Enums.h"

namespace supporter_list {

inline void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

inline void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

inline void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

inline bool IsDungeonMode(eBattleMode mode) {
  return mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon;
}

inline const DungeonStageInfo* StageRow(int32_t dungeon, uint8_t stage) {
  const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon);
  return info != nullptr ? info->GetStageInfo(stage) : nullptr;
}

}  // namespace supporter_list
