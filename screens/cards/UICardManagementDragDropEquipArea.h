#pragma once
// UICardManagementDragDropEquipArea: the deck panel's free drop area: a card dropped on it goes
// into the deck's first free slot.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PAGE_CardManagement;

class UICardManagementDragDropEquipArea : public engine::Behaviour {
  ENGINE_COMPONENT(UICardManagementDragDropEquipArea, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mPAGE_CardManagement)

  void Init(PAGE_CardManagement* page) { mPAGE_CardManagement = page; }
  void EquipCard(int32_t card_idn);

 private:
  engine::Ref<PAGE_CardManagement> mPAGE_CardManagement;
};
