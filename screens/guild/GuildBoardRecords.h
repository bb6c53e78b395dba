#pragma once
// The guild board's web records: one JSON object each, keys as the field names. Answers read the
// keys they know and a missing key keeps its default; a value of the wrong JSON type, a number
// outside its field's range (app/HttpJsonField.h), or an answer that is no object, is an error
// (the parser's text).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/Enums.h"

namespace GuildBoard {

struct GB_GuildBoardData {
  int64_t GuildIdx = 0;
  int32_t BoardIdx = 0;
  int64_t AccountIdx = 0;
  std::string Nickname;
  std::string Content;
  // The service's own date-time text, shown as it comes.
  std::string UpdateTime;
};

struct GB_ACK_Base {
  int32_t ErrorCode = 0;
  std::string ErrorMsg;
};

struct GB_GetNoticeLGuildBoardist {
  int32_t world_idn = 0;
  std::string public_key;
  int64_t guild_idx = 0;
};
struct GB_GetGuildBoardNoticeListAck : GB_ACK_Base {
  std::vector<GB_GuildBoardData> NoticeGuildBoardInfo;
};

struct GB_GetGuildBoardList {
  int32_t world_idn = 0;
  std::string public_key;
  int64_t guild_idx = 0;
  int32_t row_size = 0;
  int32_t now_page = 1;
};
struct GB_GetGuildBoardListAck : GB_ACK_Base {
  int32_t TotalRowCount = 0;
  std::vector<GB_GuildBoardData> GuildBoardInfo;
};

struct GB_WriteGuildBoard {
  int32_t world_idn = 0;
  std::string public_key;
  int64_t guild_idx = 0;
  int64_t account_idx = 0;
  std::string nickname;
  eGUILD_BOARD_TYPE board_type = eGUILD_BOARD_TYPE::General;
  std::string content;
};
struct GB_WriteGuildBoardAck : GB_ACK_Base {
  int32_t BoardIdx = 0;
};

struct GB_DeleteGuildBoard {
  int32_t world_idn = 0;
  std::string public_key;
  int64_t guild_idx = 0;
  int64_t account_idx = 0;
  int32_t board_idx = 0;
};
struct GB_DeleteGuildBoardAck : GB_ACK_Base {
  int32_t DeletedBoardIdx = 0;
};

struct GB_ModifyGuildBoard {
  int32_t world_idn = 0;
  std::string public_key;
  int64_t guild_idx = 0;
  int64_t account_idx = 0;
  int32_t board_idx = 0;
  std::string content;
};
struct GB_ModifyGuildBoardAck : GB_ACK_Base {
  int32_t ModifyBoardIdx = 0;
};

void from_json(const nlohmann::json& j, GB_GuildBoardData& r);
void to_json(nlohmann::json& j, const GB_GetNoticeLGuildBoardist& r);
void to_json(nlohmann::json& j, const GB_GetGuildBoardList& r);
void to_json(nlohmann::json& j, const GB_WriteGuildBoard& r);
void to_json(nlohmann::json& j, const GB_DeleteGuildBoard& r);
void to_json(nlohmann::json& j, const GB_ModifyGuildBoard& r);
void from_json(const nlohmann::json& j, GB_GetGuildBoardNoticeListAck& r);
void from_json(const nlohmann::json& j, GB_GetGuildBoardListAck& r);
void from_json(const nlohmann::json& j, GB_WriteGuildBoardAck& r);
void from_json(const nlohmann::json& j, GB_DeleteGuildBoardAck& r);
void from_json(const nlohmann::json& j, GB_ModifyGuildBoardAck& r);

}  // namespace GuildBoard
