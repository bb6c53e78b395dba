#pragma once
// UICardManagementCardInDeck: a slot of the card management deck panel. A card dropped on it goes
// into this slot; its own card, held 0.2 s and dragged off the deck (onto nothing that is a slot or
// the drop area), comes out of the deck. Before the gacha tutorial has a completed step nothing
// drags.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/card_deck/UICardDeckCardItem.h"

class PAGE_CardManagement;

class UICardManagementCardInDeck : public UICardDeckCardItem {
  ENGINE_COMPONENT(UICardManagementCardInDeck, UICardDeckCardItem)

 public:
  // The slot being dragged, or none.
  static inline engine::Ref<UICardManagementCardInDeck> mDragAndDropCardInDeck;

  // Holds the slot's "Card_UnEquip" sequence.
  engine::Ref<FlitterMiniContainer> m_AniContainer;
  ENGINE_OPTIONAL_REFS(m_AniContainer, mPAGE_CardManagement)

  void Init(int slot, CardClickCallback callback) override;
  void SetupManagementCard(PAGE_CardManagement* page) { mPAGE_CardManagement = page; }
  // Empties the slot; the end callback runs when it is done.
  void UnEquipAni(std::function<void()> end_callback);
  void EndUnEquipAni();
  bool IsDragEnable() const;
  void DragAndDropEquipCard(int32_t card_idn);
  void DragAndDropUnEquipCard(int32_t card_idn);

 protected:
  void StartDragging() override;
  void OnDragDropStart() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Vector3 mCardParentBaseScale = engine::Vector3::one;
  std::function<void()> mCardChangeAniEndCallback;
  engine::Ref<PAGE_CardManagement> mPAGE_CardManagement;
};
