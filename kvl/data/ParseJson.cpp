/*
 * Parses through nlohmann::json without a callback, so no parsed value is filtered out.
 */
#include "kvl/data/ParseJson.h"

#include <nlohmann/json.hpp>

namespace KVL {

nlohmann::json ParseJson(std::string_view text, bool allowExceptions) {
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, allowExceptions);
}

}  // namespace KVL
