/*
 * Shows a use item's icon at a given world position, plays a short landing animation and then runs
 * the caller's end step. Init makes the icon under a parent object that stays inactive until Play,
 * which fills it, places it and starts the sequence. The pending end step in mAniEndCallback
 * doubles as the playing flag, so it has to be emptied whenever a run ends. The two free functions
 * build the template side: the sequence names they register must match the names asked for at play
 * time.
 */
#include "screens/inventory/UIInventoryUseItemEquipUseItemAni.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PrefabManager.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

void UIInventoryUseItemEquipUseItemAni::Init() {
  if (!mUseItem && m_UseItemParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mUseItem = prefabs->GetUI<UI_UseItem>("UI_UseItem", m_UseItemParent.get());
      if (mUseItem) mUseItem->ClickEnable(false, nullptr);
    }
  }
  if (m_UseItemParent) m_UseItemParent->SetActive(false);
}

void UIInventoryUseItemEquipUseItemAni::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mUseItem)
    prefabs->ReleaseUI(mUseItem.get());
  mUseItem = nullptr;
  mAniEndCallback = nullptr;
}

void UIInventoryUseItemEquipUseItemAni::Play(int32_t useItemIdn, int32_t count,
                                             const engine::Vector3& worldPosition,
                                             std::function<void()> ended) {
  if (mAniEndCallback && m_Animation) {
    // Emptied before StopAll, so that the old end step cannot run even if stopping the tweens
    // calls finish.
    mAniEndCallback = nullptr;
    m_Animation->StopAll();
  }
  if (mUseItem) {
    mUseItem->Setup(useItemIdn, count);
    mUseItem->SetShow(true);
  }
  if (m_UseItemParent) {
    engine::Transform& place = m_UseItemParent->transform();
    place.set_localScale({1.35f, 1.35f, 1.0f});
    place.set_position(worldPosition);
    m_UseItemParent->SetActive(true);
  }
  // Stored before the animation starts, because finish may run inside this very call and needs to
  // find it.
  mAniEndCallback = std::move(ended);
  engine::Ref<UIInventoryUseItemEquipUseItemAni> self(this);
  const auto finish = [self] {
    if (!self) return;
    // Taken out of the member before it is called, so an end step that starts Play again does not
    // have its new callback wiped. The explicit null matters because a moved-from std::function is
    // not guaranteed to be empty.
    std::function<void()> callback = std::move(self->mAniEndCallback);
    self->mAniEndCallback = nullptr;
    if (self->m_UseItemParent) self->m_UseItemParent->SetActive(false);
    if (callback) callback();
  };
  // With no container, or when the sequence does not start, finish runs at once, so the caller's
  // end step is still reached.
  if (!m_Animation || !m_Animation->Play("UseItem_Equip", finish)) finish();
}

UIInventoryUseItemEquipUseItemAni& BuildUseItemEquipAni(const engine::TemplateNode& parent) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, "EquipAni");
  node.Add<UIPanel>().set_depth(40);
  UIInventoryUseItemEquipUseItemAni& ani = node.Add<UIInventoryUseItemEquipUseItemAni>();
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UIWidget>(icon, 120, 120, 1);
  FlitterMiniContainer& container = icon.Add<FlitterMiniContainer>();
  // Lands from 1.35 times its size with a fade in.
  container.m_TweenAnimDataList = {
      Sequence("UseItem_Equip", {ScaleFromTo(1.35f, 1.0f, 0.2f), FadeFromTo(0.4f, 1.0f, 0.2f)})};
  ani.m_UseItemParent = &icon.object();
  ani.m_Animation = &container;
  return ani;
}

void AddUseItemUnEquipSequence(const engine::TemplateNode& /*iconParent*/,
                               FlitterMiniContainer& container) {
  using namespace template_parts;
  // Appended rather than assigned, so the sequences the container already holds stay.
  container.m_TweenAnimDataList.push_back(
      Sequence("UseItem_UnEquip", {ScaleFromTo(1.0f, 0.6f, 0.15f), FadeFromTo(1.0f, 0.0f, 0.15f)}));
}
