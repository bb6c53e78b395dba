#pragma once
// SkeletonData's text check and JSON parse: refused above SkeletonData::kMaxBytes or nested
// deeper than SkeletonData::kMaxDepth, and refused when it is no JSON, each with a reason.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::skeletal {

std::optional<nlohmann::json> ParseSkeletonText(std::string_view json, std::string& error);

}  // namespace engine::skeletal
