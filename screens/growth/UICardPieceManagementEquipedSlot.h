#pragma once
// The material slots of the card piece page and the drop area over their row. A slot shows what
// the page put in it and plays the fill effect when it fills; every change goes through the page's
// PushSlot and ShiftCardPieceSlot.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIWidget.h"
#include "ui/UI_CardPiece.h"

class PAGE_CardPieceManagement;

// A slot holding a card can be dragged (after a 0.2 s hold, as a copy) onto another slot or away.
class UICardPieceManagementEquipedSlot : public UIDragDropItem {
  ENGINE_COMPONENT(UICardPieceManagementEquipedSlot, UIDragDropItem)

 public:
  engine::Ref<UIWidget> m_SlotWidget;
  engine::Ref<engine::GameObject> m_Parent;
  ENGINE_REFS(m_SlotWidget, m_Parent)
  ENGINE_OPTIONAL_REFS(mCardPiece)
  ENGINE_METHODS(OnClick)

  int32_t CardPieceIDN = 0;

  void Init(PAGE_CardPieceManagement& page, int slot_idx);
  void Setup(int32_t card_idn, int32_t count);
  void SetEmpty();
  void UnInit();
  void HaltEffect();
  // The resting emitter at once, without the fill before it.
  void PlayEquipEffectImmediate();
  // The drops of the slot row: a list row onto this slot (asks for a count), this slot's card onto
  // another slot (the two exchange contents), and onto anywhere else (the card leaves the slots).
  void DragAndDropCardPiece(int32_t card_idn);
  void ShiftCardPiece(int32_t card_idn);
  void RemoveCardPiece(int32_t card_idn);
  void OnClick();

  int32_t PieceCount() const { return mPieceCount; }
  int SlotIDX() const { return mSlotIDX; }
  const std::string& EffectActName() const { return mEffectActName; }
  const std::string& EffectIdleName() const { return mEffectIdleName; }

 protected:
  void StartDragging() override;
  void OnDragDropStart() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Task PlayEquipEffect();

  engine::Ref<UI_CardPiece> mCardPiece;
  PAGE_CardPieceManagement* mPage = nullptr;
  int32_t mPieceCount = 0;
  int mSlotIDX = 0;
  std::string mEffectActName;
  std::string mEffectIdleName;
};

class UICardPieceManagementDragDropEquipArea : public engine::Behaviour {
  ENGINE_COMPONENT(UICardPieceManagementDragDropEquipArea, engine::Behaviour)

 public:
  void Init(PAGE_CardPieceManagement& page) { mPage = &page; }
  // A list row dropped on the row without a particular slot: asks for a count.
  void AddCardPiece(int32_t card_idn);

 private:
  PAGE_CardPieceManagement* mPage = nullptr;
};

// The look of a dragged copy: grown to 1.3 times its size over 0.1 s, its colliders off so the
// drop finds the surface below it.
inline constexpr float kDraggedGrowSeconds = 0.1f;
void ShowDraggedCopy(engine::GameObject& copy, engine::GameObject* grown);

// Opens the count popup for the card's pieces, starting at all held; its OK puts that many into
// the slot (-1: the first free one).
void AskCardPieceCount(PAGE_CardPieceManagement& page, int32_t card_idn, int slot_idx);
