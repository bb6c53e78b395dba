/*
 * Holds the page and floor that derived rows work from, and sets the clear mark.
 */
#include "screens/modes/UISoulTowerFloorItemBase.h"

#include "screens/modes/PAGE_SoulTower.h"

void UISoulTowerFloorItemBase::Init(PAGE_SoulTower& page) {
  mPageSoulTower = &page;
  if (UIWidget* clear = m_Clear.get()) clear->set_alpha(0.0f);
}

void UISoulTowerFloorItemBase::UnInit() {
  mPageSoulTower = nullptr;
}

void UISoulTowerFloorItemBase::Setup(int32_t floor, bool play_clear_anim, bool show_clear) {
  mFloorIdn = floor;
  // Without a tweener, a requested animation falls through to the else branch, where show_clear
  // alone decides the mark.
  if (play_clear_anim && m_ClearAnim) {
    if (UIWidget* clear = m_Clear.get()) clear->set_alpha(1.0f);
    m_ClearAnim->ResetToBeginning();
    m_ClearAnim->PlayForward();
  } else if (UIWidget* clear = m_Clear.get()) {
    clear->set_alpha(show_clear ? 1.0f : 0.0f);
  }
}
