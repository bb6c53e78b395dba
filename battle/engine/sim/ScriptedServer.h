#pragma once
// ScriptedServer: the game server's answers that a headless battle needs, from its set-up: the soul
// tower's next floor after each cleared one (and the end of the run after the last), and the step
// rewards of the dungeons (which change nothing in the battle).
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "net/messages/CS_MonsterCardData.h"

class ScriptedServer {
 public:
  using Floors = std::vector<std::pair<std::int32_t, std::vector<CS_MonsterCardData>>>;

  explicit ScriptedServer(Floors floors) : floors_(std::move(floors)) {}

  // The floor after the cleared one, with its monsters; none when the run is over.
  std::optional<std::pair<std::int32_t, std::vector<CS_MonsterCardData>>> NextFloor(
      std::int32_t cleared) const {
    for (const auto& floor : floors_) {
      if (floor.first > cleared) return floor;
    }
    return std::nullopt;
  }

 private:
  Floors floors_;
};
