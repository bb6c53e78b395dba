/*
 * Holds the drawing steps that the large and middle cards share, as free functions without state
 * of their own. CollectStars supplies the list that UpdateStars and DeadStars later work on by
 * index. Widgets passed as pointers may be null and are then skipped, so a card may lack a part.
 */
#include "ui/UI_CardParts.h"

#include <climits>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardTypeInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CS_CardData.h"
#include "ui/PlayerPort.h"

namespace card_parts {

std::vector<engine::Ref<UISpriteMulti>> CollectStars(UIGrid* grid, bool deep) {
  std::vector<engine::Ref<UISpriteMulti>> stars;
  if (grid == nullptr) return stars;
  for (engine::Transform* child : grid->GetChildList()) {
    UISpriteMulti* star = deep ? child->gameObject().GetComponentInChildren<UISpriteMulti>(true)
                               : child->gameObject().GetComponent<UISpriteMulti>();
    // Children without a star are skipped, so an index counts the stars found and not the grid's
    // children.
    if (star == nullptr) continue;
    if (UISprite* sprite = star->mSprite()) {
      engine::Color color = UIColor::GetCardStarColor(1, false);
      color.a = 0.0f;
      sprite->set_color(color);
    }
    stars.emplace_back(star);
  }
  return stars;
}

// With enchant 4, plus 2 and five stars, stars 0 and 1 become white plus stars, 2 and 3 ordinary
// stars in the colour for 4, and star 4 turns transparent.
void UpdateStars(const std::vector<engine::Ref<UISpriteMulti>>& stars, int enchant,
                 int enchantPlus) {
  for (size_t i = 0; i < stars.size(); ++i) {
    UISpriteMulti* star = stars[i].get();
    if (star == nullptr) continue;
    UISprite* sprite = star->mSprite();
    const int index = static_cast<int>(i);
    if (index < enchantPlus) {
      star->set_activeIndex(2);
      if (sprite != nullptr) sprite->set_color(engine::Color::white);
    } else if (index < enchant) {
      star->set_activeIndex(0);
      if (sprite != nullptr) sprite->set_color(UIColor::GetCardStarColor(enchant, false));
    } else if (sprite != nullptr) {
      sprite->set_alpha(0.0f);
    }
  }
}

void DeadStars(const std::vector<engine::Ref<UISpriteMulti>>& stars, int enchantPlus) {
  for (size_t i = 0; i < stars.size(); ++i) {
    UISpriteMulti* star = stars[i].get();
    if (star == nullptr) continue;
    UISprite* sprite = star->mSprite();
    // The alpha is saved because the white below would make unlit stars visible.
    const float alpha = sprite != nullptr ? sprite->alpha() : 0.0f;
    star->set_activeIndex(static_cast<int>(i) < enchantPlus ? 1 : 0);
    if (sprite != nullptr) {
      engine::Color white = engine::Color::white;
      white.a = alpha;
      sprite->set_color(white);
    }
  }
}

std::string LevelText(int level) {
  // INT_MAX marks a level that must not be read, so question marks take the number's place.
  if (level == INT_MAX) return GlobalData::GetLocalizeText("COMMON_CardLevel", "???");
  return GlobalData::GetLocalizeText("COMMON_CardLevel", level);
}

void TintFrames(UISpriteMulti* top, UISpriteMulti* right, int variant, const engine::Color& color) {
  for (UISpriteMulti* frame : {top, right}) {
    if (frame == nullptr) continue;
    if (variant >= 0) frame->set_activeIndex(variant);
    if (UISprite* sprite = frame->mSprite()) sprite->set_color(color);
  }
}

void SetActive(UIWidget* widget, bool active) {
  if (widget != nullptr) widget->gameObject().SetActive(active);
}

void UpdateAttributeIcons(int cardIdn, UIWidget* lockIcon, UIWidget* favoriteIcon, UITable* table) {
  const CS_CardData* card = PlayerPort::Get().GetCard(cardIdn);
  SetActive(lockIcon, card != nullptr && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
  SetActive(favoriteIcon, card != nullptr && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite));
  // The layout runs after both marks are switched, so it works with their final state.
  if (table != nullptr) table->Reposition();
}

void HideAttributeIcons(UIWidget* lockIcon, UIWidget* favoriteIcon, UITable* table) {
  SetActive(lockIcon, false);
  SetActive(favoriteIcon, false);
  if (table != nullptr) table->Reposition();
}

void CloneFaceForFX(WQYarrow_ImageLoader* face, WQYarrow_ImageLoader* fx) {
  // A loader already set up keeps its image, so repeated calls cost nothing.
  if (face == nullptr || fx == nullptr || fx->IsSetup()) return;
  fx->SetupByTexture(dynamic_cast<engine::Texture2D*>(face->GetTexture()));
  // The mirroring is copied as well, or the effect image would not match a reversed face.
  fx->Reverse(face->Reverse());
}

// The name serves as part of sprite names and text keys, so these must match the enum's spelling,
// as must the "Unknown" tested below.
std::string MainTypeName(std::string_view cardTypeId) {
  return KVL::EnumText::ToString(CardTypeInfoManager::Instance().GetMainTypeByStringID(cardTypeId));
}

bool IsUnknownType(std::string_view mainType) {
  return mainType == "Unknown";
}

}  // namespace card_parts
