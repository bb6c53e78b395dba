#pragma once
// UIPageSupportCardInDeck: one card slot of the battle preparation deck pager. It does not drag; a
// card the card detail takes out of the deck leaves with the "Card_UnEquip" clip of the slot's
// tween container (at once without one), and the slot comes back empty at its recorded scale.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/card_deck/UICardDeckCardItem.h"

class UIPageSupportCardInDeck : public UICardDeckCardItem {
  ENGINE_COMPONENT(UIPageSupportCardInDeck, UICardDeckCardItem)

 public:
  engine::Ref<FlitterMiniContainer> m_AniContainer;
  ENGINE_OPTIONAL_REFS(m_AniContainer)

  void Init(int slot, CardClickCallback callback) override;
  // Stops the slot's clicks and plays the take-out; the end callback runs once when it is over.
  void UnEquipAni(std::function<void()> end_callback);
  void EndUnEquipAni();

 private:
  engine::Vector3 mCardParentBaseScale = engine::Vector3::one;
  std::function<void()> mCardChangeAniEndCallback;
};
