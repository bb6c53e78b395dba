#pragma once
// UIPageSupportDeck: one page of the battle preparation deck pager (a row of its recycling list):
// the deck background, three card slots and the red mark over each card the battle mode's
// conditions exclude.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/UIPageSupportCardInDeck.h"

class PAGE_Support;
class UI_CardMiddle;
namespace engine {
class Texture2D;
}

class UIPageSupportDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageSupportDeck, engine::Behaviour)

 public:
  static constexpr int kSlots = 3;

  engine::Ref<WQYarrow_ImageLoader> m_DeckBackGround;
  std::array<engine::Ref<UIPageSupportCardInDeck>, kSlots> m_Decks;
  std::array<engine::Ref<UISprite>, kSlots> m_Restraint;
  engine::Ref<engine::GameObject> m_Guide_DeckEdit;
  ENGINE_REFS(m_Decks)
  ENGINE_OPTIONAL_REFS(m_DeckBackGround, m_Restraint, m_Guide_DeckEdit, mPage_support)

  // The background shows the pager's shared texture, when it has one; each slot taps to the page.
  void Init(PAGE_Support& page, engine::Texture2D* background);
  void UnInit();
  // Fills the slots in order from the list (a slot past its end is empty) and marks each card the
  // mode excludes.
  void Setup(eBattleMode mode, const std::vector<int32_t>& card_idns);
  // The middle card widget of the slot holding the card, or none.
  UI_CardMiddle* GetGuideCardObject(int32_t card_idn) const;

 private:
  engine::Ref<PAGE_Support> mPage_support;
};
