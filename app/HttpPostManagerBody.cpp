// HttpPostManager's JSON body writer and parser, alone in their unit: every Send uses these, so
// the JSON writer and parser are compiled here once.
#include "app/HttpPostManager.h"

std::string HttpPostManager::WriteBody(const nlohmann::json& request) { return request.dump(); }

nlohmann::json HttpPostManager::ReadBody(const std::string& text) { return nlohmann::json::parse(text); }
