// The scenario's text: the file read whole and its JSON parsed. Apart from the scenario's reading
// in Scenario.cpp, so that the JSON parser is compiled here alone.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/WholeFile.h"
#include "sandbox/Scenario.h"

namespace {

// Far more than a scenario of hand-written answers holds.
constexpr size_t kMaxScenarioBytes = 64 << 20;
// Deeper JSON is refused while it is read, so that no deeper value is ever built or walked.
constexpr int kMaxDepth = 64;

}  // namespace

Json Scenario::ParseText(std::string_view text) {
  // The depth given is the number of containers around the one that starts.
  const Json::parser_callback_t bounded = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      throw Error("scenario: nested too deeply (more than " + std::to_string(kMaxDepth) +
                  " levels)");
    }
    return true;
  };
  try {
    return Json::parse(text, bounded);
  } catch (const Json::exception& e) {
    throw Error(std::string("not JSON: ") + e.what());
  }
}

Scenario Scenario::Load(const std::filesystem::path& file) {
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes =
      KVL::WholeFile::TryRead(file.string(), why, kMaxScenarioBytes);
  if (!bytes) throw Error("cannot read the scenario " + file.string() + ": " + why);
  try {
    return Parse(std::string(bytes->begin(), bytes->end()), file.parent_path());
  } catch (const Error& e) {
    throw Error(file.string() + ": " + e.what());
  }
}
