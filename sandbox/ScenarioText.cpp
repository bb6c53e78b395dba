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

}  // namespace

Json Scenario::ParseText(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw Error(std::string("not JSON: ") + e.what());
  }
}

Scenario Scenario::Load(const std::filesystem::path& file) {
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes = KVL::WholeFile::TryRead(file.string(), why, kMaxScenarioBytes);
  if (!bytes) throw Error("cannot read the scenario " + file.string() + ": " + why);
  try {
    return Parse(std::string(bytes->begin(), bytes->end()), file.parent_path());
  } catch (const Error& e) {
    throw Error(file.string() + ": " + e.what());
  }
}
