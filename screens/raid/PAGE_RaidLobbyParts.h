#pragma once
// The raid lobby page's small steps shared by its source files (PAGE_RaidLobby.cpp, the page,
// PAGE_RaidLobbyList.cpp, the raid list and the selection, and PAGE_RaidLobbyEnter.cpp, creating
// and entering rooms).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/GlobalData.h"
#include "net/messages/CS_GuildBossRaidConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerUiPort.h"
#include "screens/raid/PAGE_RaidLobby.h"
#include "ui/SoundPort.h"

namespace raid_lobby {

inline void Sound(std::string_view name) {
  SoundPort::Get().PlayOneShot(name);
}

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

inline void Toast(const std::string& text) {
  PlayerUiPort::Get().ShowToast(text);
}
inline void Lock() {
  PlayerUiPort::Get().LockInput();
}
inline void Unlock() {
  PlayerUiPort::Get().UnlockInput();
}

inline int32_t AccountLevel() {
  return PlayerData::Instance().AccountLevel();
}

inline const CS_GuildBossRaidConfig* FindBossConfig(int32_t raid_idn) {
  for (const CS_GuildBossRaidConfig& config : PlayerGuildData::Instance().BossRaidConfigList()) {
    if (config.raid_idn == raid_idn) return &config;
  }
  return nullptr;
}

inline bool IsGuildBossOpen(int32_t raid_idn) {
  return PAGE_RaidLobby::IsGuildBossRaidOpen(raid_idn);
}

}  // namespace raid_lobby
