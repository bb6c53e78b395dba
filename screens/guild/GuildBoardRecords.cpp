/*
 * Converts the guild board's records for the web service: requests are only written to JSON,
 * answers and posts only read from it. The JSON library finds these functions by
 * argument-dependent lookup, so they have to stay in the namespace of their types. Each answer
 * reads the shared error fields first and then its own.
 */
#include "screens/guild/GuildBoardRecords.h"

#include <nlohmann/json.hpp>

#include "app/HttpJsonField.h"

namespace GuildBoard {

namespace {

using http_json::Read;

void ReadBase(const nlohmann::json& j, GB_ACK_Base& r) {
  http_json::ReadErrorFields(j, r);
}

}  // namespace

void from_json(const nlohmann::json& j, GB_GuildBoardData& r) {
  // Tested before any field is read, so a post that is a number or a string raises an error and is
  // not taken as a post full of defaults. 302 is the library's own id for a value of the wrong
  // type.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a post is no JSON object", &j);
  Read(j, "GuildIdx", r.GuildIdx);
  Read(j, "BoardIdx", r.BoardIdx);
  Read(j, "AccountIdx", r.AccountIdx);
  Read(j, "Nickname", r.Nickname);
  Read(j, "Content", r.Content);
  Read(j, "UpdateTime", r.UpdateTime);
}

// Request keys are lower case with underscores, while answer keys are capitalised like "GuildIdx".
// The strings are what goes over the wire, so renaming a field must not change them.
void to_json(nlohmann::json& j, const GB_GetNoticeLGuildBoardist& r) {
  j = nlohmann::json{
      {"world_idn", r.world_idn}, {"public_key", r.public_key}, {"guild_idx", r.guild_idx}};
}

void to_json(nlohmann::json& j, const GB_GetGuildBoardList& r) {
  j = nlohmann::json{{"world_idn", r.world_idn},
                     {"public_key", r.public_key},
                     {"guild_idx", r.guild_idx},
                     {"row_size", r.row_size},
                     {"now_page", r.now_page}};
}

void to_json(nlohmann::json& j, const GB_WriteGuildBoard& r) {
  // The board type is sent as its number, so the enum's values are part of the format.
  j = nlohmann::json{{"world_idn", r.world_idn}, {"public_key", r.public_key},
                     {"guild_idx", r.guild_idx}, {"account_idx", r.account_idx},
                     {"nickname", r.nickname},   {"board_type", static_cast<int>(r.board_type)},
                     {"content", r.content}};
}

void to_json(nlohmann::json& j, const GB_DeleteGuildBoard& r) {
  j = nlohmann::json{{"world_idn", r.world_idn},
                     {"public_key", r.public_key},
                     {"guild_idx", r.guild_idx},
                     {"account_idx", r.account_idx},
                     {"board_idx", r.board_idx}};
}

// Unlike a new post, a change names the post by board_idx and carries neither nickname nor board
// type.
void to_json(nlohmann::json& j, const GB_ModifyGuildBoard& r) {
  j = nlohmann::json{{"world_idn", r.world_idn}, {"public_key", r.public_key},
                     {"guild_idx", r.guild_idx}, {"account_idx", r.account_idx},
                     {"board_idx", r.board_idx}, {"content", r.content}};
}

void from_json(const nlohmann::json& j, GB_GetGuildBoardNoticeListAck& r) {
  ReadBase(j, r);
  // Each element of the array goes through the from_json of GB_GuildBoardData above, so one bad
  // post fails the whole answer.
  Read(j, "NoticeGuildBoardInfo", r.NoticeGuildBoardInfo);
}

void from_json(const nlohmann::json& j, GB_GetGuildBoardListAck& r) {
  ReadBase(j, r);
  // Read as sent and not compared with the number of posts in GuildBoardInfo.
  Read(j, "TotalRowCount", r.TotalRowCount);
  Read(j, "GuildBoardInfo", r.GuildBoardInfo);
}

void from_json(const nlohmann::json& j, GB_WriteGuildBoardAck& r) {
  ReadBase(j, r);
  Read(j, "BoardIdx", r.BoardIdx);
}

void from_json(const nlohmann::json& j, GB_DeleteGuildBoardAck& r) {
  ReadBase(j, r);
  Read(j, "DeletedBoardIdx", r.DeletedBoardIdx);
}

void from_json(const nlohmann::json& j, GB_ModifyGuildBoardAck& r) {
  ReadBase(j, r);
  Read(j, "ModifyBoardIdx", r.ModifyBoardIdx);
}

}  // namespace GuildBoard
