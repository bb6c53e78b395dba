/*
 * Keeps card comments in memory and answers the operations list, detail, write, delete and
 * recommend on them. Handle reads the request through Field, finds comments by author and card or
 * by index, and shapes them with Row. A malformed request or unknown operation is thrown as a
 * Refusal, while a rule of the service that is broken, such as recommending one's own comment, is
 * returned as an ordinary answer with an error code. The comments live as long as the service
 * object.
 */
#include "sandbox/SandboxCardDiscussion.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// An account has at most one comment per card, which write keeps up by looking for it first.
// Recommenders are a set of accounts, so its size is the count and no account counts twice.
struct Comment {
  int64_t account = 0;
  int32_t level = 0;
  int32_t card = 0;
  int32_t idx = 0;
  std::string nickname;
  std::string text;
  double score = 0.0;
  std::set<int64_t> recommenders;
};

// A field of the request of the type asked, else a 400 refusal naming it.
template <class T>
T Field(const Json& request, const char* key) {
  // A request that is no JSON object also ends in this refusal, since find gives end() for it.
  const auto found = request.find(key);
  if (found == request.end())
    throw SandboxJsonService::Refusal(400, std::string("no \"") + key + "\"");
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    throw SandboxJsonService::Refusal(400, std::string("\"") + key + "\" is of the wrong type");
  }
}

class CardDiscussionService final : public SandboxJsonService {
 public:
  // An empty config keeps the default. The range is checked on the signed value before it is read
  // as size_t, where -1 would become a huge count.
  explicit CardDiscussionService(const Json& config) {
    for (const auto& [key, value] : config.items()) {
      if (key == "best_count" && value.is_number_integer() && value.get<int64_t>() >= 0 &&
          value.get<int64_t>() <= 100) {
        bestCount_ = value.get<size_t>();
      } else {
        throw std::invalid_argument("config: expected only \"best_count\" (0 to 100)");
      }
    }
  }

  Json Handle(std::string_view operation, const Json& request) override {
    // Needed by every operation, and read before the operation is looked at.
    const auto account = Field<int64_t>(request, "account_idx");
    // Starts as the success answer with code 0; the branches add their fields to it or return an
    // error body in its place.
    Json answer = ErrorBody(0, "");
    if (operation == "list") {
      const auto card = Field<int32_t>(request, "card_idn");
      // The number of rows the client already has, which is also the index of the next one. With
      // last_row_num 20 and row_size 10 the page holds indexes 20 to 29, numbered 21 to 30. A
      // negative value starts at the top.
      const auto from = std::max(0, Field<int32_t>(request, "last_row_num"));
      const auto size = std::clamp(Field<int32_t>(request, "row_size"), 0, 100);
      const bool by_recommend = Field<int32_t>(request, "sort_type") == 2;
      std::vector<const Comment*> rows;
      double sum = 0.0;
      for (const Comment& c : comments_) {
        if (c.card != card) continue;
        rows.push_back(&c);
        sum += c.score;
      }
      std::vector<const Comment*> best = rows;
      // The copy is still in order of writing and the sort is stable, so on equal counts the older
      // comment wins. Counts of 0, 2, 1, 2 with bestCount_ 2 give the second and fourth comment.
      std::stable_sort(best.begin(), best.end(), [](const Comment* a, const Comment* b) {
        return a->recommenders.size() > b->recommenders.size();
      });
      best.erase(std::remove_if(best.begin(), best.end(),
                                [](const Comment* c) { return c->recommenders.empty(); }),
                 best.end());
      if (best.size() > bestCount_) best.resize(bestCount_);
      // Newest first, as indexes grow with each new comment. Sorting by recommendations falls back
      // to the same order on a tie.
      std::stable_sort(rows.begin(), rows.end(),
                       [by_recommend](const Comment* a, const Comment* b) {
                         if (by_recommend && a->recommenders.size() != b->recommenders.size()) {
                           return a->recommenders.size() > b->recommenders.size();
                         }
                         return a->idx > b->idx;
                       });
      Json page = Json::array();
      for (size_t i = static_cast<size_t>(from);
           i < rows.size() && page.size() < static_cast<size_t>(size); ++i) {
        page.push_back(Row(*rows[i], account, static_cast<int32_t>(i + 1)));
      }
      Json top = Json::array();
      for (const Comment* c : best) top.push_back(Row(*c, account, 0));
      answer["DisscussionInfo"] = std::move(page);
      answer["BestInfo"] = std::move(top);
      // The mean over all the card's comments, not just the page: scores 4 and 5 give 4.5. The
      // empty case is kept apart to avoid dividing zero by zero.
      answer["TotalScore"] = rows.empty() ? 0.0 : sum / static_cast<double>(rows.size());
    } else if (operation == "detail") {
      const auto card = Field<int32_t>(request, "card_idn");
      Json list = Json::array();
      if (const Comment* own = Find(account, card)) list.push_back(Row(*own, account, 0));
      answer["DisscussionDetailInfo"] = std::move(list);
    } else if (operation == "write") {
      const auto card = Field<int32_t>(request, "card_idn");
      const bool score_only = Field<bool>(request, "score_only");
      Comment* own = Find(account, card);
      if (own == nullptr) {
        // A score alone can change a comment but not create one.
        if (score_only) return ErrorBody(50501, "NotExistsComment");
        own = &comments_.emplace_back();
        own->account = account;
        own->card = card;
        own->idx = nextIdx_++;
      }
      // Writing again replaces these values but keeps the comment's index and its recommendations.
      own->level = Field<int32_t>(request, "account_level");
      own->nickname = Field<std::string>(request, "nickname");
      own->score = std::clamp(Field<double>(request, "score"), 0.0, 5.0);
      // With score_only the earlier text stays, and the request need not carry one.
      if (!score_only) own->text = Field<std::string>(request, "comment");
      answer["CommentIdx"] = own->idx;
    } else if (operation == "delete") {
      const auto idx = Field<int32_t>(request, "comment_idx");
      // The account must match too, so another player's comment is answered as not existing.
      const auto found = std::find_if(comments_.begin(), comments_.end(), [&](const Comment& c) {
        return c.idx == idx && c.account == account;
      });
      if (found == comments_.end()) return ErrorBody(50501, "NotExistsComment");
      comments_.erase(found);
      answer["DeleteCommentIdx"] = idx;
    } else if (operation == "recommend") {
      const auto idx = Field<int32_t>(request, "comment_idx");
      const auto found = std::find_if(comments_.begin(), comments_.end(),
                                      [&](const Comment& c) { return c.idx == idx; });
      if (found == comments_.end()) return ErrorBody(50501, "NotExistsComment");
      if (found->account == account) return ErrorBody(50502, "CantRecommendMyComment");
      // Both directions may be repeated: inserting an account twice counts once, and erasing an
      // absent one changes nothing.
      if (Field<bool>(request, "set_recommend")) {
        found->recommenders.insert(account);
      } else {
        found->recommenders.erase(account);
      }
      answer["RecommendCommentIdx"] = idx;
      answer["RecommendCount"] = static_cast<int32_t>(found->recommenders.size());
      answer["IsRecommend"] = found->recommenders.count(account) > 0;
    } else {
      throw Refusal(500, "no operation \"" + std::string(operation) + "\"");
    }
    return answer;
  }

 private:
  // The pointer leads into comments_ and holds until a comment is added or erased. Null if the
  // account has not written on the card.
  Comment* Find(int64_t account, int32_t card) {
    for (Comment& c : comments_) {
      if (c.account == account && c.card == card) return &c;
    }
    return nullptr;
  }
  // The asker decides IsRecommend, so the same comment can differ between accounts. Callers pass
  // row 0 for comments shown outside the numbered page.
  static Json Row(const Comment& c, int64_t asker, int32_t row) {
    return Json{{"AccountIdx", c.account},
                {"AccountLevel", c.level},
                {"Comment", c.text},
                {"CommentIdx", c.idx},
                {"IsRecommend", c.recommenders.count(asker) > 0},
                {"Nickname", c.nickname},
                {"RecommendCount", static_cast<int32_t>(c.recommenders.size())},
                {"RowNum", row},
                {"Score", c.score}};
  }

  size_t bestCount_ = 2;
  // Counts up and is not lowered by a delete, so an index is not given to a second comment.
  int32_t nextIdx_ = 1;
  std::vector<Comment> comments_;
};

}  // namespace

// A config with another key or a count out of range throws std::invalid_argument here, before any
// request is handled.
std::unique_ptr<SandboxJsonService> MakeSandboxCardDiscussion(const Json& config) {
  return std::make_unique<CardDiscussionService>(config);
}
