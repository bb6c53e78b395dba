#pragma once
// The rules of the server-run battles that do not need the page: how a lost content connection
// is met, by its code, and the texts and return pages of the losses and failed reconnects by mode.
#include <cstdint>
#include <string>

#include "kvl/net/DisconnectErrorCode.h"
#include "net/messages/Enums.h"

namespace battle_server {

enum class eDisconnectReaction {
  Nothing,      // a normal close, or this login taken over elsewhere
  ShellReason,  // maintenance and shutdown: the shell tells the player
  NotFound,     // the battle is gone on the server: a "not found" box, then the battle ends
  Reconnect,    // a lost line: reconnect at once, without asking
  Ask,          // anything else: go home or reconnect, as the player chooses
};

inline eDisconnectReaction DisconnectReaction(std::int32_t code) {
  using C = KVL::DisconnectErrorCode;
  switch (static_cast<C>(code)) {
    case C::Normal:
    case C::LoginDuplicated:
      return eDisconnectReaction::Nothing;
    case C::ServerMaintenance:
    case C::Shutdown:
      return eDisconnectReaction::ShellReason;
    case C::InvalidConnectionKey:
    case C::ConnectFail:
      return eDisconnectReaction::NotFound;
    case C::UnknownError:
    case C::PingCheckError:
    case C::HeartbeatError:
      return eDisconnectReaction::Reconnect;
    default:
      return eDisconnectReaction::Ask;
  }
}

struct TextAndPage {
  std::string key;
  std::string page;
};

// The box offering a reconnect after a loss, and where its "go home" button leads.
inline TextAndPage DisconnectedText(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
      return {"Battle_ArenaServerDisconnected", "PAGE_Arena"};
    case eBattleMode::Raid:
    case eBattleMode::RaidGuildCrackBoss:
      return {"Battle_RaidServerDisconnected", "PAGE_RaidLobby"};
    case eBattleMode::PvPBattle:
      return {"Battle_PvPServerDisconnected", "PAGE_Main"};
    case eBattleMode::ArenaLab:
      return {"Battle_ArenaLabServerDisconnected", "PAGE_Arena"};
    default:
      return {"", "PAGE_Main"};
  }
}

// The box after a refused reconnect, and the page the battle then returns to.
inline TextAndPage ReconnectFailedText(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
      return {"Battle_NotFoundArenaBattle", "PAGE_Arena"};
    case eBattleMode::Raid:
      return {"Battle_NotFoundRaidBattle", "PAGE_RaidLobby"};
    case eBattleMode::RaidGuildCrackBoss:
      return {"Battle_NotFoundServerBattle", "PAGE_RaidLobby"};
    case eBattleMode::PvPBattle:
      return {"Battle_NotFoundArenaBattle", "PAGE_Main"};
    case eBattleMode::ArenaLab:
      return {"Battle_NotFoundArenaBattle", "PAGE_ArenaLab"};
    default:
      return {"", "PAGE_Main"};
  }
}

// The crack boss history lines. Nicknames are other players' text: their markup is dropped.
std::string CrackBossPlayerLine(eRaidGuildCrackBossPlayerNotifyType type,
                                const std::string& nickname);
std::string CrackBossDamageLine(const std::string& nickname, const std::string& cardName,
                                std::int32_t damage);

}  // namespace battle_server
