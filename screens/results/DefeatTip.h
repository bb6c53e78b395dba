#pragma once
// The tip of the dungeon defeat panels: one entry of the image row "POPUP_BattleDefeat" in turn.
// The player model keeps the position of the next one, so every dungeon defeat panel advances the
// same sequence.
#include <string>

#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"

namespace defeat_tip {

// Shows the next tip, its texts from "<keyPrefix><ID>_Title" and "..._Description". Without the
// row, or with an empty row, nothing changes.
void ShowNext(WQYarrow_ImageLoader* loader, UILabel& title, UILabel& description,
              const std::string& keyPrefix);

}  // namespace defeat_tip
