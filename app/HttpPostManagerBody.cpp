// HttpPostManager's JSON body writer and parser, alone in their unit: every Send uses these, so
// the JSON writer is compiled here once (the parser is KVL::ParseJson's).
#include "app/HttpPostManager.h"

#include "kvl/data/ParseJson.h"

std::string HttpPostManager::WriteBody(const nlohmann::json& request) { return request.dump(); }

nlohmann::json HttpPostManager::ReadBody(const std::string& text) { return KVL::ParseJson(text); }
