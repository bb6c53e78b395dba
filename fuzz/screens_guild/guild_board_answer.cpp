// The guild board's answers as the board reads them: any body gives an answer record or an error
// text (the exception the post manager turns into one), never a crash; and any introduction or
// notice text shows wrapped once in its literal-text tags with none left inside.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "screens/guild/GuildBoardRecords.h"
#include "screens/guild/GuildText.h"

namespace {

template <class Answer>
void Read(const nlohmann::json& body) {
  try {
    (void)body.get<Answer>();
  } catch (const std::exception&) {
    // an error text for the player: the board keeps its posts
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string shown = guild_screens::LiteralText(text);
  const std::string inner = shown.substr(5, shown.size() - 11);
  if (inner.find("[pre]") != std::string::npos || inner.find("[/pre]") != std::string::npos)
    std::abort();
  nlohmann::json body;
  try {
    body = nlohmann::json::parse(text);
  } catch (const std::exception&) {
    return 0;
  }
  Read<GuildBoard::GB_GetGuildBoardNoticeListAck>(body);
  Read<GuildBoard::GB_GetGuildBoardListAck>(body);
  Read<GuildBoard::GB_WriteGuildBoardAck>(body);
  Read<GuildBoard::GB_DeleteGuildBoardAck>(body);
  Read<GuildBoard::GB_ModifyGuildBoardAck>(body);
  return 0;
}
