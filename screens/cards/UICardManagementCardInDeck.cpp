/*
 * Lets a deck slot's card be held and dragged out of the deck, and plays the slot's emptying
 * sequence. StartDragging records the slot in the static mDragAndDropCardInDeck, which
 * OnDragDropRelease reads and clears, so one drag is tracked at a time across the slots. Equip and
 * unequip requests go to the page, which must have been given through SetupManagementCard, or they
 * do nothing.
 */
#include "screens/cards/UICardManagementCardInDeck.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TweenScale.h"
#include "player/PlayerData.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/UICardManagementDragDropEquipArea.h"

void UICardManagementCardInDeck::Init(int slot, CardClickCallback callback) {
  UICardDeckCardItem::Init(slot, std::move(callback));
  // Kept so that EndUnEquipAni can put back this scale whatever the sequence left on the card
  // parent.
  if (m_CardParent) mCardParentBaseScale = m_CardParent->transform().localScale();
  restriction = Restriction::PressAndHold;
  cloneOnDrag = true;
  pressAndHoldDelay = 0.2f;
  interactable = true;
}

void UICardManagementCardInDeck::UnEquipAni(std::function<void()> end_callback) {
  mIsClickEnable = false;
  mCardChangeAniEndCallback = std::move(end_callback);
  engine::Ref<UICardManagementCardInDeck> self(this);
  // The end callback must run even without an animation, so a missing container or a Play that
  // answers false ends the sequence at once.
  if (!m_AniContainer || !m_AniContainer->Play("Card_UnEquip", [self] {
        if (self) self->EndUnEquipAni();
      })) {
    EndUnEquipAni();
  }
}

void UICardManagementCardInDeck::EndUnEquipAni() {
  Setup(0);
  SetCardAlpha(1.0f);
  if (m_CardParent) m_CardParent->transform().set_localScale(mCardParentBaseScale);
  // Moved out and cleared before the call, so a callback that starts another UnEquipAni does not
  // have its new end callback wiped.
  std::function<void()> callback = std::move(mCardChangeAniEndCallback);
  mCardChangeAniEndCallback = nullptr;
  if (callback) callback();
}

bool UICardManagementCardInDeck::IsDragEnable() const {
  return CardIDN >= 1 &&
         PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) != 0;
}

void UICardManagementCardInDeck::StartDragging() {
  if (!IsDragEnable()) return;
  mDragAndDropCardInDeck = this;
  UICardDeckCardItem::StartDragging();
}

void UICardManagementCardInDeck::OnDragDropStart() {
  UICardDeckCardItem::OnDragDropStart();
  engine::GameObject* item = dragged();
  if (item == nullptr) return;
  TweenScale::Begin(*item, 0.1f, {1.2f, 1.2f, 1.0f});
  // Nothing of the copy under the finger may take the drop from the surface below it.
  std::vector<engine::Collider*> colliders;
  item->GetComponentsInChildren(colliders, true);
  for (engine::Collider* collider : colliders) collider->set_enabled(false);
}

void UICardManagementCardInDeck::OnDragDropRelease(engine::GameObject* surface) {
  // The id to take out comes from the slot recorded in StartDragging. A null surface also leaves
  // the deck as it is.
  UICardManagementCardInDeck* dragging = mDragAndDropCardInDeck.get();
  // Dropped away from the deck: the card comes out. On a slot or the drop area nothing changes.
  if (surface != nullptr && dragging != nullptr &&
      surface->GetComponent<UICardManagementCardInDeck>() == nullptr &&
      surface->GetComponent<UICardManagementDragDropEquipArea>() == nullptr) {
    dragging->DragAndDropUnEquipCard(dragging->CardIDN);
  }
  mDragAndDropCardInDeck = nullptr;
  UICardDeckCardItem::OnDragDropRelease(surface);
}

void UICardManagementCardInDeck::DragAndDropEquipCard(int32_t card_idn) {
  if (mPAGE_CardManagement) mPAGE_CardManagement->EquipCardSlot(card_idn, SlotIDX);
}

void UICardManagementCardInDeck::DragAndDropUnEquipCard(int32_t card_idn) {
  if (mPAGE_CardManagement) mPAGE_CardManagement->UnEquipCard(card_idn);
}
