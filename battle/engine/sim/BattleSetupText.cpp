// The set-up's text: files read whole within the size limit, and JSON parsed within the limits
// of size and nesting. Apart from the set-up's reading, so that the JSON library is included here
// alone.
#include "battle/engine/sim/BattleSetupText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/engine/sim/BattleSetupFile.h"
#include "kvl/data/ParseJson.h"

namespace {

// Gives the deepest level of open brackets in one pass, with a counter and no recursion, so
// hostile depth costs no stack. Brackets inside strings do not count: [[1], "[[["] gives 2. It
// does not match bracket kinds or check the syntax; that is left to the parser.
std::size_t Nesting(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and let its brackets be counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"')
      in_string = true;
    else if (c == '{' || c == '[')
      deepest = std::max(deepest, ++depth);
    else if ((c == '}' || c == ']') && depth > 0)
      --depth;
  }
  return deepest;
}

}  // namespace

namespace battle_setup_text {

bool ReadFileText(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  // The error_code form reports a missing or unreadable path through ec instead of throwing. The
  // size is known before any content is held in memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path.string() + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  if (size > BattleSetupFile::kMaxFileBytes) {
    error = path.string() + ": larger than " + std::to_string(BattleSetupFile::kMaxFileBytes) +
            " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  // Copying goes through the stream's buffer, so a file that has a size but could not be opened
  // shows here as a failed state. The caller's text is assigned only after this test.
  if (!in.good() && !in.eof()) {
    error = path.string() + ": cannot be read";
    return false;
  }
  text = out.str();
  return true;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& where,
                                        std::string& error) {
  if (text.size() > BattleSetupFile::kMaxFileBytes) {
    error = where + ": larger than " + std::to_string(BattleSetupFile::kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  // Checked before parsing, so no value is built from text that is too deep. Exactly 32 levels
  // pass and 33 are refused.
  if (Nesting(text) > BattleSetupFile::kMaxNesting) {
    error =
        where + ": nested deeper than " + std::to_string(BattleSetupFile::kMaxNesting) + " levels";
    return std::nullopt;
  }
  nlohmann::json j = KVL::ParseJson(text, false);
  if (j.is_discarded()) {
    error = where + ": not valid JSON";
    return std::nullopt;
  }
  return j;
}

}  // namespace battle_setup_text
