#pragma once
// UISoulTowerFloorItemBase: the common part of a floor row of the soul tower list (UI_SoulTower):
// the floor it shows (0 for an empty row), the page, and the clear mark and its animation, which
// the quick clear plays floor by floor.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

class PAGE_SoulTower;

class UISoulTowerFloorItemBase : public engine::Behaviour {
  ENGINE_COMPONENT(UISoulTowerFloorItemBase, engine::Behaviour)

 public:
  engine::Ref<UITweener> m_ClearAnim;
  engine::Ref<UIWidget> m_Clear;
  ENGINE_OPTIONAL_REFS(m_ClearAnim, m_Clear, mPageSoulTower)

  int32_t FloorIdn() const { return mFloorIdn; }

  virtual void Init(PAGE_SoulTower& page);
  virtual void UnInit();
  // Stores the floor; plays the clear animation, or shows or hides the clear mark.
  virtual void Setup(int32_t floor, bool play_clear_anim, bool show_clear);
  virtual void SetupEmpty() { mFloorIdn = 0; }
  virtual void UpdateSelectedFloor(int32_t /*floor*/) {}

 protected:
  int32_t mFloorIdn = 0;
  engine::Ref<PAGE_SoulTower> mPageSoulTower;
};
