#pragma once
// UIInventoryUseItemEquipUseItemAni: a use item flying into a bag slot: its icon appears large at
// the slot, plays the "UseItem_Equip" sequence and hides, then the caller's end step runs. Shared
// by the use-item tab and the bag popup.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/UI_UseItem.h"

class UIInventoryUseItemEquipUseItemAni : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryUseItemEquipUseItemAni, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_UseItemParent;
  engine::Ref<FlitterMiniContainer> m_Animation;
  ENGINE_OPTIONAL_REFS(m_UseItemParent, m_Animation, mUseItem)

  // Makes the flying icon and hides it.
  void Init();
  void UnInit();
  // A pending end step is dropped (its tweens stopped); the icon shows the item at the position,
  // 1.35 times its size, and plays "UseItem_Equip"; at its end the step runs once and the icon
  // hides.
  void Play(int32_t useItemIdn, int32_t count, const engine::Vector3& worldPosition,
            std::function<void()> ended);
  bool IsPlaying() const { return static_cast<bool>(mAniEndCallback); }
  UI_UseItem* UseItem() const { return mUseItem.get(); }

 private:
  engine::Ref<UI_UseItem> mUseItem;
  std::function<void()> mAniEndCallback;
};

namespace engine {
class TemplateNode;
}
// The animation's layout: the icon's parent with its container of the equip sequence.
UIInventoryUseItemEquipUseItemAni& BuildUseItemEquipAni(const engine::TemplateNode& parent);
// The template sequences of a bag slot's icon parent: "UseItem_UnEquip" (shrinks and fades).
void AddUseItemUnEquipSequence(const engine::TemplateNode& iconParent,
                               FlitterMiniContainer& container);
