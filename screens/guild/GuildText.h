#pragma once
// Texts the guild screens show as the player typed them.
#include <string>
#include <string_view>

namespace guild_screens {

// The text's own literal-text tags are dropped and it is wrapped once, so markup shows as typed.
// Removing one tag can join the text around it into another, so it repeats until none is left.
inline std::string LiteralText(std::string text) {
  bool removed = true;
  while (removed) {
    removed = false;
    for (std::string_view tag : {std::string_view("[pre]"), std::string_view("[/pre]")}) {
      for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
        text.erase(at, tag.size());
        removed = true;
      }
    }
  }
  return "[pre]" + text + "[/pre]";
}

}  // namespace guild_screens
