#pragma once
// The one instantiation of the JSON parser. Every library that reads JSON text parses through it,
// so the parser, a large template, is compiled once in the tree rather than in each reader's unit.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace KVL {

// The value of text. Bad text throws nlohmann::json::parse_error, or with allowExceptions false
// gives a discarded value (is_discarded()).
nlohmann::json ParseJson(std::string_view text, bool allowExceptions = true);

}  // namespace KVL
