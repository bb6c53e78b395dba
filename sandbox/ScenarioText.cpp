// The scenario's text: the file read whole and its JSON parsed. Apart from the scenario's reading
// in Scenario.cpp, so that the JSON parser is compiled here alone.
#include <fstream>
#include <sstream>

#include "sandbox/Scenario.h"

Json Scenario::ParseText(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw Error(std::string("not JSON: ") + e.what());
  }
}

Scenario Scenario::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read the scenario " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Parse(text.str(), file.parent_path());
  } catch (const Error& e) {
    throw Error(file.string() + ": " + e.what());
  }
}
