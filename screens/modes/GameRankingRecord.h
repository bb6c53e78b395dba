#pragma once
// GameRankingRecord: one row of a ranking list, the record of the ranking type the server sent it
// under. A row is drawn by its own ranking_type; a record whose class is not that type's is drawn
// as nothing.
#include <variant>

#include "net/messages/CS_RGCB_BattleUserRankData.h"
#include "net/messages/CS_RGCB_GuildRankData.h"
#include "net/messages/CS_RGCB_GuildUserRankData.h"
#include "net/messages/CS_TrainingCenteRankingData.h"

using GameRankingRecord = std::variant<CS_RGCB_GuildRankData, CS_RGCB_GuildUserRankData,
                                       CS_RGCB_BattleUserRankData, CS_TrainingCenteRankingData>;

// The fields every ranking record shares.
inline const CS_GameRankingDataBase& RankingBase(const GameRankingRecord& record) {
  return std::visit([](const auto& row) -> const CS_GameRankingDataBase& { return row; }, record);
}
