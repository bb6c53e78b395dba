#pragma once
// The card comment board's web records: one JSON object each, keys as the field names (the
// answers' "DisscussionInfo" and "DisscussionDetailInfo" keep the service's spelling). Answers read
// the keys they know, and a missing key keeps its default; a value of the wrong JSON type, a number
// outside its field's range (app/HttpJsonField.h), or an answer that is no object, is an error (the
// parser's text). The transport's JSON objects keep
// their keys sorted, so a request's keys go out in name order.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CardDiscussion {

enum class eCARD_DISCUSSION_ERROR_TYPE : int32_t {
  None = 0,
  InvalidApp = 50001,
  NotExistsBestInfo = 50101,
  NotExistsInfo = 50201,
  ContinuousThreeRegist = 50301,
  NotExistsData = 50401,
  NotExistsComment = 50501,
  CantRecommendMyComment = 50502,
  DuplicationRecommend = 50503,
};
// The code's name, or empty for a code without one.
const char* ErrorName(int32_t code);

enum class eCARD_DISCUSSION_ORDER_TYPE : uint8_t { New = 1, Recommend = 2 };

struct CD_CardDiscussion {
  int64_t AccountIdx = 0;
  int32_t AccountLevel = 0;
  std::string Comment;
  int32_t CommentIdx = 0;
  bool IsRecommend = false;
  std::string Nickname;
  int32_t RecommendCount = 0;
  int32_t RowNum = 0;
  double Score = 0.0;
};

struct CD_ACK_Base {
  int32_t ErrorCode = 0;
  std::string ErrorMsg;
};

struct CD_GetDiscussion {
  int64_t account_idx = 0;
  int32_t card_idn = 0;
  int32_t last_row_num = 0;
  std::string public_key;
  int32_t row_size = 0;
  eCARD_DISCUSSION_ORDER_TYPE sort_type = eCARD_DISCUSSION_ORDER_TYPE::New;
  int32_t world_idn = 0;
};
struct CD_GetDiscussionAck : CD_ACK_Base {
  std::optional<std::vector<CD_CardDiscussion>> DisscussionInfo;
  std::optional<std::vector<CD_CardDiscussion>> BestInfo;
  double TotalScore = 0.0;
};

struct CD_WriteDiscussion {
  int64_t account_idx = 0;
  int32_t account_level = 0;
  int32_t card_idn = 0;
  std::string comment;
  std::string nickname;
  std::string public_key;
  double score = 0.0;
  int32_t world_idn = 0;
  bool score_only = false;
};
struct CD_WriteDiscussionAck : CD_ACK_Base {
  int32_t CommentIdx = 0;
};

struct CD_DeleteDiscussion {
  int64_t account_idx = 0;
  int32_t comment_idx = 0;
  std::string public_key;
  int32_t world_idn = 0;
};
struct CD_DeleteDiscussionAck : CD_ACK_Base {
  int32_t DeleteCommentIdx = 0;
};

struct CD_RecommendDiscussion {
  int64_t account_idx = 0;
  int32_t comment_idx = 0;
  std::string public_key;
  int32_t world_idn = 0;
  bool set_recommend = false;
};
struct CD_RecommendDiscussionAck : CD_ACK_Base {
  int32_t RecommendCommentIdx = 0;
  int32_t RecommendCount = 0;
  bool IsRecommend = false;
};

struct CD_GetDiscussionDetail {
  int64_t account_idx = 0;
  int32_t card_idn = 0;
  std::string public_key;
  int32_t world_idn = 0;
};
struct CD_GetDiscussionDetailAck : CD_ACK_Base {
  std::optional<std::vector<CD_CardDiscussion>> DisscussionDetailInfo;
};

void from_json(const nlohmann::json& j, CD_CardDiscussion& r);
void to_json(nlohmann::json& j, const CD_GetDiscussion& r);
void to_json(nlohmann::json& j, const CD_WriteDiscussion& r);
void to_json(nlohmann::json& j, const CD_DeleteDiscussion& r);
void to_json(nlohmann::json& j, const CD_RecommendDiscussion& r);
void to_json(nlohmann::json& j, const CD_GetDiscussionDetail& r);
void from_json(const nlohmann::json& j, CD_GetDiscussionAck& r);
void from_json(const nlohmann::json& j, CD_WriteDiscussionAck& r);
void from_json(const nlohmann::json& j, CD_DeleteDiscussionAck& r);
void from_json(const nlohmann::json& j, CD_RecommendDiscussionAck& r);
void from_json(const nlohmann::json& j, CD_GetDiscussionDetailAck& r);

// The comment as a row shows it: the "[pre]" and "[/pre]" tags removed until none is left (so
// no nesting of them closes the block early).
std::string StripPreTags(std::string text);
// Inside a "[pre]" block, so that no markup of the player's text reaches the label.
std::string AsPlainText(const std::string& text);

}  // namespace CardDiscussion
