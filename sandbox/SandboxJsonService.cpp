/*
 * Keeps a scenario's JSON records in memory and holds the table of service kinds. A caller finds a
 * kind by name with FindKind, and that entry's make function builds a service with empty state
 * from a config. Handle then runs one named operation on a request and either returns the answer
 * or throws Refusal. Successful answers start from the same two error keys as refusals, with code
 * 0 and an empty text.
 */
#include "sandbox/SandboxJsonService.h"

#include <algorithm>

#include "sandbox/SandboxCardDiscussion.h"
#include "sandbox/SandboxGuildBoard.h"

namespace {

class Records final : public SandboxJsonService {
 public:
  explicit Records(const Json& config) {
    // A known key with a bad value falls through to the third branch: max_records 0 or -5 fails
    // the range or the type test and throws. A misspelled key throws too, instead of leaving a
    // default silently in force.
    for (const auto& [key, value] : config.items()) {
      if (key == "id_field" && value.is_string() && !value.get<std::string>().empty()) {
        idField_ = value.get<std::string>();
      } else if (key == "max_records" && value.is_number_unsigned() && value.get<uint64_t>() > 0 &&
                 value.get<uint64_t>() <= 1000000) {
        maxRecords_ = value.get<size_t>();
      } else if (key == "id_field" || key == "max_records") {
        throw std::invalid_argument(key == "id_field"
                                        ? "config.id_field: expected a name"
                                        : "config.max_records: expected 1 to 1000000");
      } else {
        throw std::invalid_argument("config: unknown key \"" + key + "\"");
      }
    }
  }

  Json Handle(std::string_view operation, const Json& request) override {
    Json answer = ErrorBody(0, "");
    if (operation == "add") {
      if (records_.size() >= maxRecords_)
        throw Refusal(409,
                      "the service holds its most records (" + std::to_string(maxRecords_) + ")");
      Json record = request;
      // Overwrites an id the client sent under this name, so that "remove" can rely on each stored
      // record having a unique one.
      record[idField_] = nextId_;
      records_.push_back(std::move(record));
      // The counter only rises, so the id of a removed record is not given out again.
      answer[idField_] = nextId_++;
    } else if (operation == "list") {
      Json list = Json::array();
      for (const Json& record : records_) {
        bool matches = true;
        for (const auto& [key, value] : request.items()) {
          const auto found = record.find(key);
          // A field the record lacks is a mismatch, even when the request asks for null. A request
          // without fields matches every record.
          matches = matches && found != record.end() && *found == value;
        }
        if (matches) list.push_back(record);
      }
      answer["records"] = std::move(list);
    } else if (operation == "remove") {
      const auto id = request.find(idField_);
      if (id == request.end() || !id->is_number_integer())
        throw Refusal(400, "no \"" + idField_ + "\" to remove");
      const auto found = std::find_if(records_.begin(), records_.end(),
                                      [&](const Json& record) { return record[idField_] == *id; });
      if (found == records_.end()) throw Refusal(404, "no record " + id->dump());
      records_.erase(found);
      answer[idField_] = *id;
    } else {
      throw Refusal(500, "no operation \"" + std::string(operation) + "\"");
    }
    return answer;
  }

 private:
  std::string idField_ = "id";
  size_t maxRecords_ = 1000;
  int64_t nextId_ = 1;
  std::vector<Json> records_;
};

// The operation names here must agree with those the service's Handle compares; in Records a name
// without a branch ends in the 500 refusal.
const SandboxJsonService::Kind kKinds[] = {
    {"records",
     {"add", "list", "remove"},
     [](const Json& config) -> std::unique_ptr<SandboxJsonService> {
       return std::make_unique<Records>(config);
     }},
    {"card_discussion",
     {"list", "detail", "write", "delete", "recommend"},
     MakeSandboxCardDiscussion},
    {"guild_board", {"notice", "list", "write", "delete", "modify"}, MakeSandboxGuildBoard},
};

}  // namespace

// The pointer leads into the static table, so the caller must not free it; an unknown name gives
// null.
const SandboxJsonService::Kind* SandboxJsonService::FindKind(std::string_view name) {
  for (const Kind& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

Json SandboxJsonService::ErrorBody(int code, const std::string& text) {
  return Json{{"ErrorCode", code}, {"ErrorMsg", text}};
}
