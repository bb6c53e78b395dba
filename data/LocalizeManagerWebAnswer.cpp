// The JSON answer of a web-text fetch. Alone in its file, so that the languages' unit does not
// include the JSON library.
#include "data/LocalizeManager.h"

#include <nlohmann/json.hpp>

#include "kvl/data/ParseJson.h"

std::optional<std::string> LocalizeManager::WebTextOfAnswer(std::string_view answer) {
  const nlohmann::json list = KVL::ParseJson(answer);
  if (list.empty()) return std::nullopt;
  return list.at(0).at("text").get<std::string>();
}
