// HttpPostManager's JSON body writer and parser, alone in their unit: every Send uses these, so
// the JSON writer is compiled here once (the parser is KVL::ParseJson's).
#include "app/HttpPostManager.h"

#include "kvl/data/ParseJson.h"

// A text field that is no valid UTF-8 (a player's input, say) goes out with U+FFFD in place of
// its bad bytes instead of throwing out of Send.
std::string HttpPostManager::WriteBody(const nlohmann::json& request) {
  return request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json HttpPostManager::ReadBody(const std::string& text) {
  return KVL::ParseJson(text);
}
