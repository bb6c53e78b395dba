// SkeletonData's text check and JSON parse, apart from the description's reading.
#include "engine/skeletal/SkeletonDataText.h"

#include <algorithm>

#include "engine/skeletal/SkeletonData.h"
#include "kvl/data/ParseJson.h"

namespace engine::skeletal {

namespace {

// The deepest nesting of arrays and objects, outside strings; the parser recurses that deep.
int NestingDepth(std::string_view text) {
  // A single pass that tracks just enough JSON to tell brackets from string contents. For [{"a":
  // "[["}] the result is 2, since the brackets inside the string are skipped.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character is passed over, so the \" in "a\"[" does not end the string and the
      // bracket after it stays uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Kinds are not matched and depth may drop below zero; malformed text is left for the parser
      // to refuse.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> ParseSkeletonText(std::string_view json, std::string& error) {
  if (json.size() > SkeletonData::kMaxBytes) {
    error =
        "skeleton description larger than " + std::to_string(SkeletonData::kMaxBytes) + " bytes";
    return std::nullopt;
  }
  // Has to come before the parse, since it bounds how deep the parser can go.
  if (NestingDepth(json) > SkeletonData::kMaxDepth) {
    error = "skeleton description nested deeper than " + std::to_string(SkeletonData::kMaxDepth) +
            " levels";
    return std::nullopt;
  }
  try {
    return KVL::ParseJson(json);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("skeleton description is not JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace engine::skeletal
