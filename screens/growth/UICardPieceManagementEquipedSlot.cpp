/*
 * Runs an equipment slot for one kind of card piece, which can be tapped, dragged out or dropped
 * onto. StartDragging turns away empty slots, OnDragDropStart prepares the dragged copy, and
 * OnDragDropRelease decides by the surface under the drop. Changes of contents are requested from
 * the page, while Setup and SetEmpty alter only this slot's own state and look. The names of the
 * effect copies it played are kept, so they can be ended when the slot is emptied or given back.
 */
#include "screens/growth/UICardPieceManagementEquipedSlot.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenScale.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "screens/inventory/POPUP_PickUpItem.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

// Pushes pieces only after button 1 with an int32 as the first parameter; any other answer changes
// nothing. The page is held by a Ref because it may be gone by the time the popup closes.
void AskCardPieceCount(PAGE_CardPieceManagement& page, int32_t card_idn, int slot_idx) {
  engine::Ref<PAGE_CardPieceManagement> self(&page);
  POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::CardPiece, card_idn, 0, true,
                              [self, card_idn, slot_idx](int btn_id, const ValueArray& params) {
                                if (!self || btn_id != 1 || params.empty()) return;
                                const int32_t* count = params[0].As<int32_t>();
                                if (count != nullptr)
                                  self->PushSlot(card_idn, *count, slot_idx, true);
                              });
}

// Enlarges the given object, or the whole copy when there is none. The copy's colliders, inactive
// ones included, are switched off so that it does not take the touch meant for the surface beneath
// it.
void ShowDraggedCopy(engine::GameObject& copy, engine::GameObject* grown) {
  TweenScale::Begin(grown != nullptr ? *grown : copy, kDraggedGrowSeconds, {1.3f, 1.3f, 1.0f});
  std::vector<engine::Collider*> colliders;
  copy.GetComponentsInChildren(colliders, true);
  for (engine::Collider* collider : colliders) collider->set_enabled(false);
}

void UICardPieceManagementEquipedSlot::Init(PAGE_CardPieceManagement& page, int slot_idx) {
  mPage = &page;
  mSlotIDX = slot_idx;
  // A drag begins only after a hold of 0.2 seconds, which leaves shorter touches as taps. The drag
  // moves a clone, and the slot itself stays in place.
  restriction = Restriction::PressAndHold;
  pressAndHoldDelay = 0.2f;
  cloneOnDrag = true;
  if (!mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mCardPiece = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", m_Parent.get());
    if (mCardPiece) mCardPiece->AddWidgetsDepth(20, 50);
  }
  SetEmpty();
}

void UICardPieceManagementEquipedSlot::Setup(int32_t card_idn, int32_t count) {
  // Read before the id is overwritten below. Only filling an empty slot plays the equip effect; a
  // new count or another piece in a filled slot does not.
  const bool was_empty = CardPieceIDN == 0;
  if (mCardPiece) {
    mCardPiece->SetAlpha(1.0f);
    mCardPiece->SetupCardPiece(card_idn, count);
  }
  CardPieceIDN = card_idn;
  mPieceCount = count;
  if (was_empty) StartTask(PlayEquipEffect());
}

// Plays "Act", waits for the length the sound port returned, then plays "Finish". The id is
// checked again after the wait, since the slot may have been emptied meanwhile and should then not
// get the lasting effect.
engine::Task UICardPieceManagementEquipedSlot::PlayEquipEffect() {
  engine::GameObject* on = m_SlotWidget ? &m_SlotWidget->gameObject() : &gameObject();
  const float seconds = SoundPort::Get().PlayEffectEmitterClone(
      PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, "Act", 1.0f, on, &mEffectActName);
  co_await engine::WaitSeconds{seconds};
  if (CardPieceIDN > 0) {
    SoundPort::Get().PlayEffectEmitterClone(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID,
                                            "Finish", 1.0f, on, &mEffectIdleName);
  }
}

// Goes straight to "Finish" without the opening "Act" or any wait. The name is stored as in
// PlayEquipEffect, so SetEmpty and HaltEffect treat both the same.
void UICardPieceManagementEquipedSlot::PlayEquipEffectImmediate() {
  engine::GameObject* on = m_SlotWidget ? &m_SlotWidget->gameObject() : &gameObject();
  SoundPort::Get().PlayEffectEmitterClone(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID,
                                          "Finish", 1.0f, on, &mEffectIdleName);
}

void UICardPieceManagementEquipedSlot::SetEmpty() {
  // The stored names tell whether this slot has played anything; on a fresh slot, as in the first
  // Init, both are empty and no stop is sent.
  if (!mEffectActName.empty() || !mEffectIdleName.empty())
    SoundPort::Get().StopEffect(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID);
  mEffectActName.clear();
  mEffectIdleName.clear();
  if (mCardPiece) mCardPiece->SetAlpha(0.0f);
  CardPieceIDN = 0;
  mPieceCount = 0;
}

void UICardPieceManagementEquipedSlot::HaltEffect() {
  // The copies are emitters of the page's effect, found by the names they were played under.
  SoundPort& fx = SoundPort::Get();
  if (!mEffectActName.empty())
    fx.HaltEffectEmitter(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectActName);
  if (!mEffectIdleName.empty())
    fx.HaltEffectEmitter(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectIdleName);
  mEffectActName.clear();
  mEffectIdleName.clear();
}

// Can be called twice: the names and the widget reference are cleared the first time, so the
// second call finds nothing to do.
void UICardPieceManagementEquipedSlot::UnInit() {
  HaltEffect();
  if (mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardPiece.get());
    mCardPiece = nullptr;
  }
}

void UICardPieceManagementEquipedSlot::StartDragging() {
  // Without the base call no drag starts, so an empty slot cannot be pulled.
  if (CardPieceIDN <= 0) return;
  UIDragDropItem::StartDragging();
}

void UICardPieceManagementEquipedSlot::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  engine::GameObject* copy = dragged();
  if (copy == nullptr) return;
  // The copy is a clone of this slot, so its own m_Parent is the part to enlarge; without one, the
  // whole copy grows.
  auto* slot = copy->GetComponent<UICardPieceManagementEquipedSlot>();
  ShowDraggedCopy(*copy, slot != nullptr && slot->m_Parent ? slot->m_Parent.get() : nullptr);
}

void UICardPieceManagementEquipedSlot::OnDragDropRelease(engine::GameObject* surface) {
  // Taken before the base class handles the release, so the steps below act on the piece that was
  // dragged even if the slot changes during that call.
  const int32_t card_idn = CardPieceIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || card_idn <= 0) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // On another slot the piece moves there, on the equip area it stays where it was, and on any
  // other surface it is taken out. A release over nothing has already returned above and changes
  // nothing.
  if (auto* other = surface->GetComponent<UICardPieceManagementEquipedSlot>()) {
    other->ShiftCardPiece(card_idn);
  } else if (surface->GetComponent<UICardPieceManagementDragDropEquipArea>() == nullptr) {
    RemoveCardPiece(card_idn);
  }
}

// Asks for a count first, unlike ShiftCardPiece, which passes the piece on to the page at once.
void UICardPieceManagementEquipedSlot::DragAndDropCardPiece(int32_t card_idn) {
  if (mPage != nullptr) AskCardPieceCount(*mPage, card_idn, mSlotIDX);
}

void UICardPieceManagementEquipedSlot::ShiftCardPiece(int32_t card_idn) {
  if (mPage != nullptr) mPage->ShiftCardPieceSlot(card_idn, mSlotIDX);
}

void UICardPieceManagementEquipedSlot::RemoveCardPiece(int32_t card_idn) {
  // Removal is a push of count 0 with -1 in place of a slot index, so the page has to find the
  // piece by its id.
  if (mPage != nullptr) mPage->PushSlot(card_idn, 0, -1, true);
}

void UICardPieceManagementEquipedSlot::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPage != nullptr && CardPieceIDN > 0 && mPieceCount > 0)
    mPage->OnCardPieceClicked(CardPieceIDN);
}

// Passes -1 because a drop on the area names no particular slot, where DragAndDropCardPiece passes
// its own index.
void UICardPieceManagementDragDropEquipArea::AddCardPiece(int32_t card_idn) {
  if (mPage != nullptr) AskCardPieceCount(*mPage, card_idn, -1);
}
