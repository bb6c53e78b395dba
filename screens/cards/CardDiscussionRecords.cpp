/*
 * Converts the comment board's records to and from JSON through the to_json and from_json
 * overloads that nlohmann::json finds by argument type. Requests are built as fresh objects, while
 * each answer first takes its shared error fields through ReadBase and then its own keys. Lists in
 * an answer are decoded element by element through the CD_CardDiscussion overload. The text
 * helpers at the end are separate from this and prepare a comment for display.
 */
#include "screens/cards/CardDiscussionRecords.h"

#include <nlohmann/json.hpp>

#include "app/HttpJsonField.h"

namespace CardDiscussion {

namespace {

using http_json::Read;

// Each answer record derives from CD_ACK_Base, so it binds to r here and the error fields are read
// in one place.
void ReadBase(const nlohmann::json& j, CD_ACK_Base& r) {
  http_json::ReadErrorFields(j, r);
}

}  // namespace

// The cast is valid for any int32_t because the enum has a fixed underlying type. An unlisted code
// such as 7 matches no case and leaves the switch. The returned pointers are string literals, so
// callers need not free or copy them.
const char* ErrorName(int32_t code) {
  switch (static_cast<eCARD_DISCUSSION_ERROR_TYPE>(code)) {
    case eCARD_DISCUSSION_ERROR_TYPE::None:
      return "None";
    case eCARD_DISCUSSION_ERROR_TYPE::InvalidApp:
      return "InvalidApp";
    case eCARD_DISCUSSION_ERROR_TYPE::NotExistsBestInfo:
      return "NotExistsBestInfo";
    case eCARD_DISCUSSION_ERROR_TYPE::NotExistsInfo:
      return "NotExistsInfo";
    case eCARD_DISCUSSION_ERROR_TYPE::ContinuousThreeRegist:
      return "ContinuousThreeRegist";
    case eCARD_DISCUSSION_ERROR_TYPE::NotExistsData:
      return "NotExistsData";
    case eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment:
      return "NotExistsComment";
    case eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment:
      return "CantRecommendMyComment";
    case eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend:
      return "DuplicationRecommend";
  }
  return "";
}

void from_json(const nlohmann::json& j, CD_CardDiscussion& r) {
  // Tested before the first Read, so r is still untouched when a list element such as a bare
  // number throws. 302 is the library's own id for a type mismatch.
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "a comment is no JSON object", &j);
  Read(j, "AccountIdx", r.AccountIdx);
  Read(j, "AccountLevel", r.AccountLevel);
  Read(j, "Comment", r.Comment);
  Read(j, "CommentIdx", r.CommentIdx);
  Read(j, "IsRecommend", r.IsRecommend);
  Read(j, "Nickname", r.Nickname);
  Read(j, "RecommendCount", r.RecommendCount);
  Read(j, "RowNum", r.RowNum);
  Read(j, "Score", r.Score);
}

void to_json(nlohmann::json& j, const CD_GetDiscussion& r) {
  j = nlohmann::json::object();
  j["account_idx"] = r.account_idx;
  j["card_idn"] = r.card_idn;
  j["last_row_num"] = r.last_row_num;
  j["public_key"] = r.public_key;
  j["row_size"] = r.row_size;
  // Goes out as a number: New as 1, Recommend as 2.
  j["sort_type"] = static_cast<uint8_t>(r.sort_type);
  j["world_idn"] = r.world_idn;
}

void to_json(nlohmann::json& j, const CD_WriteDiscussion& r) {
  j = nlohmann::json::object();
  j["account_idx"] = r.account_idx;
  j["account_level"] = r.account_level;
  j["card_idn"] = r.card_idn;
  j["comment"] = r.comment;
  j["nickname"] = r.nickname;
  j["public_key"] = r.public_key;
  j["score"] = r.score;
  j["world_idn"] = r.world_idn;
  j["score_only"] = r.score_only;
}

void to_json(nlohmann::json& j, const CD_DeleteDiscussion& r) {
  j = nlohmann::json::object();
  j["account_idx"] = r.account_idx;
  j["comment_idx"] = r.comment_idx;
  j["public_key"] = r.public_key;
  j["world_idn"] = r.world_idn;
}

void to_json(nlohmann::json& j, const CD_RecommendDiscussion& r) {
  j = nlohmann::json::object();
  j["account_idx"] = r.account_idx;
  j["comment_idx"] = r.comment_idx;
  j["public_key"] = r.public_key;
  j["world_idn"] = r.world_idn;
  j["set_recommend"] = r.set_recommend;
}

void to_json(nlohmann::json& j, const CD_GetDiscussionDetail& r) {
  j = nlohmann::json::object();
  j["account_idx"] = r.account_idx;
  j["card_idn"] = r.card_idn;
  j["public_key"] = r.public_key;
  j["world_idn"] = r.world_idn;
}

// A missing list key leaves its optional without a value, so callers must test DisscussionInfo and
// BestInfo before using them.
void from_json(const nlohmann::json& j, CD_GetDiscussionAck& r) {
  ReadBase(j, r);
  Read(j, "DisscussionInfo", r.DisscussionInfo);
  Read(j, "BestInfo", r.BestInfo);
  Read(j, "TotalScore", r.TotalScore);
}

void from_json(const nlohmann::json& j, CD_WriteDiscussionAck& r) {
  ReadBase(j, r);
  Read(j, "CommentIdx", r.CommentIdx);
}

void from_json(const nlohmann::json& j, CD_DeleteDiscussionAck& r) {
  ReadBase(j, r);
  Read(j, "DeleteCommentIdx", r.DeleteCommentIdx);
}

// A missing IsRecommend stays false and then looks the same as an answer of false.
void from_json(const nlohmann::json& j, CD_RecommendDiscussionAck& r) {
  ReadBase(j, r);
  Read(j, "RecommendCommentIdx", r.RecommendCommentIdx);
  Read(j, "RecommendCount", r.RecommendCount);
  Read(j, "IsRecommend", r.IsRecommend);
}

void from_json(const nlohmann::json& j, CD_GetDiscussionDetailAck& r) {
  ReadBase(j, r);
  Read(j, "DisscussionDetailInfo", r.DisscussionDetailInfo);
}

std::string StripPreTags(std::string text) {
  // One pass is not enough, because an erase can join the text around it into a new tag.
  // "[pr[pre]e]" becomes "[pre]" after the first erase, and the next pass removes that. The loop
  // ends since every erase shortens the text.
  for (bool changed = true; changed;) {
    changed = false;
    for (const std::string tag : {"[pre]", "[/pre]"}) {
      // The search resumes at the erased position, where the following text now begins. A tag
      // formed across the join starts earlier and is left to the next outer pass.
      for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
        text.erase(at, tag.size());
        changed = true;
      }
    }
  }
  return text;
}

std::string AsPlainText(const std::string& text) {
  // Strips first and wraps second, as the other order would remove the wrapper too: "a[/pre]b"
  // gives "[pre]ab[/pre]".
  return "[pre]" + StripPreTags(text) + "[/pre]";
}

}  // namespace CardDiscussion
