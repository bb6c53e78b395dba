// The JSON answer of a web-text fetch. Alone in its file, so that the JSON parser is compiled only
// here.
#include "data/LocalizeManager.h"

#include <nlohmann/json.hpp>

std::optional<std::string> LocalizeManager::WebTextOfAnswer(std::string_view answer) {
  const nlohmann::json list = nlohmann::json::parse(answer);
  if (list.empty()) return std::nullopt;
  return list.at(0).at("text").get<std::string>();
}
