#pragma once
// The drawing steps the card sizes share: enchant stars, the level text, the two colour frames,
// the lock and favourite marks, and the card type and race sprites.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"

namespace card_parts {

// The stars of a grid, in grid order: the UISpriteMulti on each child (deep: inside each child),
// all tinted with the one-star colour at alpha 0.
std::vector<engine::Ref<UISpriteMulti>> CollectStars(UIGrid* grid, bool deep);
// Plus stars first (variant 2, white), then coloured stars up to the enchant (variant 0); the
// rest transparent.
void UpdateStars(const std::vector<engine::Ref<UISpriteMulti>>& stars, int enchant,
                 int enchantPlus);
// Every star white at its alpha: variant 1 below enchantPlus, else variant 0.
void DeadStars(const std::vector<engine::Ref<UISpriteMulti>>& stars, int enchantPlus);
// "COMMON_CardLevel" of the level, "???" for the hidden level.
std::string LevelText(int level);
// Both colour frames on a variant (a negative one keeps theirs) and tinted.
void TintFrames(UISpriteMulti* top, UISpriteMulti* right, int variant, const engine::Color& color);
void SetActive(UIWidget* widget, bool active);
// The lock and favourite marks of the player's card (none when the player lacks it).
void UpdateAttributeIcons(int cardIdn, UIWidget* lockIcon, UIWidget* favoriteIcon, UITable* table);
void HideAttributeIcons(UIWidget* lockIcon, UIWidget* favoriteIcon, UITable* table);
// The effect image copies the face's texture and mirror flag, once (while it shows nothing).
void CloneFaceForFX(WQYarrow_ImageLoader* face, WQYarrow_ImageLoader* fx);
// The main type of a card type id by its eCARD_TYPE name; "None" for an id the card type table
// lacks.
std::string MainTypeName(std::string_view cardTypeId);
// "Unknown" is the card type and the race that show no icon.
bool IsUnknownType(std::string_view mainType);

}  // namespace card_parts
