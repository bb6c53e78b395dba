#pragma once
// UIPageGachaShopDot: the dot of one banner under the gacha shop's banner strip; on while its
// banner is at the head, and a tap brings its banner there.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISpriteMulti.h"

class UIPageGachaShopDot : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGachaShopDot, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Sprite;
  ENGINE_REFS(m_Sprite)
  ENGINE_METHODS(OnClick)

  int IDX = 0;

  void Init(std::function<void(int index)> click_callback, int index);
  // Sprite entry 1 when on, 0 when off.
  void SetOn(bool on);
  bool IsOn() const { return m_Sprite && m_Sprite->activeIndex() == 1; }
  void OnClick();

 private:
  std::function<void(int index)> mClickCallback;
};
