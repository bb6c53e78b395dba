// The comment board's answers as the board reads them: any body gives an answer record or an
// error text (the exception the post manager turns into one), never a crash; and any comment shows
// with no "[pre]" or "[/pre]" tag left inside its plain-text block.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "screens/cards/CardDiscussionRecords.h"

namespace {

template <class Answer>
void Read(const nlohmann::json& body) {
  try {
    (void)body.get<Answer>();
  } catch (const std::exception&) {
    // an error text for the player: the board keeps its rows
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string shown = CardDiscussion::StripPreTags(text);
  if (shown.find("[pre]") != std::string::npos || shown.find("[/pre]") != std::string::npos)
    std::abort();
  nlohmann::json body;
  try {
    body = nlohmann::json::parse(text);
  } catch (const std::exception&) {
    return 0;
  }
  Read<CardDiscussion::CD_GetDiscussionAck>(body);
  Read<CardDiscussion::CD_WriteDiscussionAck>(body);
  Read<CardDiscussion::CD_DeleteDiscussionAck>(body);
  Read<CardDiscussion::CD_RecommendDiscussionAck>(body);
  Read<CardDiscussion::CD_GetDiscussionDetailAck>(body);
  return 0;
}
