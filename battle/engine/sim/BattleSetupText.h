#pragma once
// The set-up file's text readers (BattleSetupFile's own): a file read whole, refused above
// BattleSetupFile::kMaxFileBytes; JSON parsed, refused above the size or
// BattleSetupFile::kMaxNesting levels. Each gives an error naming the place on refusal.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace battle_setup_text {

bool ReadFileText(const std::filesystem::path& path, std::string& text, std::string& error);
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& where,
                                        std::string& error);

}  // namespace battle_setup_text
