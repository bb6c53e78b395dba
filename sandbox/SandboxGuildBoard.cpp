#include "sandbox/SandboxGuildBoard.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kNotice = 1;

struct Post {
  int64_t guild = 0;
  int32_t idx = 0;
  int64_t account = 0;
  int type = 2;
  std::string nickname;
  std::string content;
  int64_t written = 0;  // order of writing
};

template <class T>
T Field(const Json& request, const char* key) {
  const auto found = request.find(key);
  if (found == request.end())
    throw SandboxJsonService::Refusal(400, std::string("no \"") + key + "\"");
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    throw SandboxJsonService::Refusal(400, std::string("\"") + key + "\" is of the wrong type");
  }
}

class GuildBoardService final : public SandboxJsonService {
 public:
  explicit GuildBoardService(const Json& config) {
    for (const auto& [key, value] : config.items()) {
      if (key == "members" && value.is_object()) {
        for (const auto& [guild, accounts] : value.items()) {
          for (const Json& account : accounts)
            members_[std::stoll(guild)].insert(account.get<int64_t>());
        }
      } else if (key == "officers" && value.is_array()) {
        for (const Json& account : value) officers_.insert(account.get<int64_t>());
      } else {
        throw std::invalid_argument(
            "config: expected only \"members\" (guild to accounts) and \"officers\"");
      }
    }
  }

  Json Handle(std::string_view operation, const Json& request) override {
    const auto guild = Field<int64_t>(request, "guild_idx");
    Json answer = ErrorBody(0, "");
    if (operation == "notice" || operation == "list") {
      const bool notices = operation == "notice";
      std::vector<const Post*> rows;
      for (const Post& p : posts_) {
        if (p.guild == guild && (p.type == kNotice) == notices) rows.push_back(&p);
      }
      std::sort(rows.begin(), rows.end(),
                [](const Post* a, const Post* b) { return a->written > b->written; });
      Json list = Json::array();
      if (notices) {
        for (const Post* p : rows) list.push_back(Row(*p));
        answer["NoticeGuildBoardInfo"] = list;
        return answer;
      }
      const auto size = std::clamp(Field<int32_t>(request, "row_size"), 1, 100);
      const auto page = std::max(1, Field<int32_t>(request, "now_page"));
      const size_t from = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
      for (size_t i = from; i < rows.size() && i < from + static_cast<size_t>(size); ++i)
        list.push_back(Row(*rows[i]));
      answer["TotalRowCount"] = static_cast<int32_t>(rows.size());
      answer["GuildBoardInfo"] = list;
      return answer;
    }
    const auto account = Field<int64_t>(request, "account_idx");
    const auto members = members_.find(guild);
    if (members == members_.end() || members->second.count(account) == 0)
      return ErrorBody(403, "NotGuildMember");
    if (operation == "write") {
      Post post;
      post.guild = guild;
      post.idx = nextIdx_++;
      post.account = account;
      post.type = Field<int>(request, "board_type");
      post.nickname = Field<std::string>(request, "nickname");
      post.content = Field<std::string>(request, "content");
      post.written = ++clock_;
      posts_.push_back(post);
      answer["BoardIdx"] = post.idx;
      return answer;
    }
    const auto idx = Field<int32_t>(request, "board_idx");
    const auto found = std::find_if(posts_.begin(), posts_.end(), [&](const Post& p) {
      return p.guild == guild && p.idx == idx;
    });
    if (found == posts_.end()) return ErrorBody(404, "NotExistsBoard");
    if (found->account != account && officers_.count(account) == 0)
      return ErrorBody(403, "NotAuthorize");
    if (operation == "delete") {
      posts_.erase(found);
      answer["DeletedBoardIdx"] = idx;
    } else if (operation == "modify") {
      found->content = Field<std::string>(request, "content");
      answer["ModifyBoardIdx"] = idx;
    } else {
      throw Refusal(500, "no operation \"" + std::string(operation) + "\"");
    }
    return answer;
  }

 private:
  static Json Row(const Post& p) {
    return Json{{"GuildIdx", p.guild},     {"BoardIdx", p.idx},
                {"AccountIdx", p.account}, {"Nickname", p.nickname},
                {"Content", p.content},    {"UpdateTime", "2026-04-01 12:00:00"}};
  }

  std::map<int64_t, std::set<int64_t>> members_;
  std::set<int64_t> officers_;
  std::vector<Post> posts_;
  int32_t nextIdx_ = 1;
  int64_t clock_ = 0;
};

}  // namespace

std::unique_ptr<SandboxJsonService> MakeSandboxGuildBoard(const Json& config) {
  return std::make_unique<GuildBoardService>(config);
}
