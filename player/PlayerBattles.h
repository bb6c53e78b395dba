#pragma once
// PlayerBattles: how the content-progress models set up a battle: BattleData builds it from the
// player's own cards and the loaded tables. A start answers false when the battle cannot be built
// and the caller shows its closed message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_GuildSupportCardData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_RaidMonsterCardData.h"
#include "net/messages/CS_RaidPlayerCardData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/Enums.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/SC_RGCB_SYNC_BATTLE_DATA.h"
#include "net/messages/_P_RaidGuildCrackBossBattleInfoData.h"

namespace PlayerBattles {
// BattleData.SetupBattleSoulTower2; false when the battle cannot be built.
bool SetupBattleSoulTower2(int32_t floor, const std::vector<CS_CardData>& deck, eBattleFlags flags,
                           const std::optional<std::vector<CS_MonsterCardData>>& enemies,
                           const std::vector<CS_SupportCardData>& supporters,
                           const std::optional<std::vector<CS_DeckBuffFuctionData>>& defeat_buffs);
// BattleData.SetupBattleRaid for a battle returned to, with its random seed and sync rate.
bool SetupBattleRaidReturn(const P_RaidRoomEnterData& room, int32_t play_timeout_seconds,
                           int32_t command_timeout_seconds, eBattleFlags flags,
                           const std::vector<CS_RaidMonsterCardData>& monsters,
                           const std::vector<CS_RaidPlayerCardData>& players, int64_t random_seed,
                           float sync_time_per_seconds);
// BattleData.SetupBattleStackDamageRaid (guild boss 2, battle mode GuildRaidBoss2), seeded.
bool SetupBattleStackDamageRaid(int32_t raid_idn, int32_t season_index, int64_t battle_key,
                                uint8_t deck_idx, int32_t play_timeout, eBattleFlags flags,
                                const std::optional<std::vector<CS_RaidMonsterCardData>>& monsters,
                                const std::optional<CS_GuildSupportCardData>& support,
                                const std::optional<std::vector<int32_t>>& buffs, int32_t boss_hp,
                                int32_t boss_hp_max, int64_t random_seed);
// BattleData.SetupBattleRaidGuildCrackBoss.
bool SetupBattleRaidGuildCrackBoss(int64_t raid_key, int32_t raid_idn, uint8_t deck_idx,
                                   const std::vector<CS_SupportCardData>& supports,
                                   const std::optional<_P_RaidGuildCrackBossBattleInfoData>& info,
                                   const std::optional<SC_RGCB_SYNC_BATTLE_DATA>& battle,
                                   const std::optional<std::vector<int32_t>>& ignore_enemy_skills);
// BattleData.mRaidBattleEnterPacket: what the crack-boss battle sends when it starts.
void SetRaidBattleEnterPacket(const C2G_GuildCrackBossPrepare& packet);
// The page the battle returns to.
void SetReturnPage(const std::string& page);
}  // namespace PlayerBattles
