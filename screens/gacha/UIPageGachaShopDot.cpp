/*
 * Passes a tap on a banner's dot to the callback, along with the index given at Init.
 */
#include "screens/gacha/UIPageGachaShopDot.h"

void UIPageGachaShopDot::Init(std::function<void(int index)> click_callback, int index) {
  mClickCallback = std::move(click_callback);
  IDX = index;
}

void UIPageGachaShopDot::SetOn(bool on) {
  m_Sprite->set_activeIndex(on ? 1 : 0);
}

void UIPageGachaShopDot::OnClick() {
  if (mClickCallback) mClickCallback(IDX);
}
