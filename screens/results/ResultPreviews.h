#pragma once
// ResultPreviews: every result and defeat panel opened from the home screen with sample figures of
// the logged-in account (its nickname, level, deck and cards), for the developer options: the
// popups, panels, presentations and buttons are the real ones, and requests go to the game server
// as after a battle; the caller's callback does nothing, so a panel's button only closes it.
//
//   for (const result_previews::Preview& preview : result_previews::All()) preview.open();
//
// A raid result waits for the raid server's reveal: "Result_RaidReveal" hands the open panel a
// reveal of the sample room (the own account picks card 1).
#include <span>

namespace result_previews {

struct Preview {
  const char* name;          // "Result_WorldDungeon", "Defeat_Raid", ...
  const char* templateName;  // the panel the popup loads; null for a step on an open panel
  void (*open)();
};

std::span<const Preview> All();

}  // namespace result_previews
