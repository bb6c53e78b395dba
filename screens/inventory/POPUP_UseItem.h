#pragma once
// POPUP_UseItem: fills the battle bag from outside the inventory. The four bag slots above the held
// use items; items go in, move, swap and come out by press-and-drag or through the item management
// popup, one C2G_UseItemBagPosition per change. The slots show what the model holds; the popup
// keeps no bag of its own. It never sets a button id, so its close callback gets -1.
#include <cstdint>
#include <vector>

#include <functional>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/UIInventoryUseItemEquipUseItemAni.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIChangeCover.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_UseItem.h"

class POPUP_UseItem;
struct G2C_UseItemBagPositionAck;

// One bag slot, numbered from 1; only a slot that shows an item can be dragged.
class UIPopupUseItemSlotInBag : public UIDragDropItem {
  ENGINE_COMPONENT(UIPopupUseItemSlotInBag, UIDragDropItem)

 public:
  engine::Ref<UIWidget> m_Background;
  engine::Ref<UIWidget> m_IconParent;
  engine::Ref<FlitterMiniContainer> m_UnEquipAnim;
  ENGINE_OPTIONAL_REFS(m_Background, m_IconParent, m_UnEquipAnim, mPopup, mUseItem)
  ENGINE_METHODS(OnClick)

  // The slot being dragged, for the length of one drag.
  inline static UIPopupUseItemSlotInBag* mDragAndDropSlot = nullptr;

  int SlotIdx = 0;
  int32_t UseItemIDN() const { return mUseItemInfo != nullptr ? mUseItemIDN : 0; }

  void Init(POPUP_UseItem& popup, int slot);
  void Setup(const UseItemInfo* row, int32_t count);
  void SetEmpty();
  void UnInit();
  // Plays "UseItem_UnEquip" on the icon; the end step runs when it ends (at once without it).
  void PlayUnEquipAni(std::function<void()> ended);
  // The placing step with this slot's number, or with 0 (out of the bag) when remove is set.
  void DragAndDropUseItem(int32_t idn, bool remove);
  void OnClick();
  UI_UseItem* UseItem() const { return mUseItem.get(); }

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;
  void OnDestroy() override;

 private:
  engine::Ref<POPUP_UseItem> mPopup;
  engine::Ref<UI_UseItem> mUseItem;
  const UseItemInfo* mUseItemInfo = nullptr;
  int32_t mUseItemIDN = 0;
  engine::Vector3 mLocalScale = engine::Vector3::one;
};

// One row of the held list; an item already in the bag cannot be dragged from it.
class UIPopupUseItemUseItem : public UIDragDropItem {
  ENGINE_COMPONENT(UIPopupUseItemUseItem, UIDragDropItem)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UIWidget> m_LockImage;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_LockImage, mPopup, mUseItem)
  ENGINE_METHODS(OnClick)

  // The row being dragged, for the length of one drag.
  inline static UIPopupUseItemUseItem* mDragAndDropRow = nullptr;

  int32_t UseItemIDN() const { return mUseItem ? mUseItem->Idn() : 0; }

  void Init(POPUP_UseItem& popup);
  void UnInit();
  void Setup(const UseItemInfo* row, int32_t count, bool inBag);
  bool IsInBag() const { return mIsInBag; }
  void OnClick();
  UI_UseItem* UseItem() const { return mUseItem.get(); }

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;
  void OnDestroy() override;

 private:
  engine::Ref<POPUP_UseItem> mPopup;
  engine::Ref<UI_UseItem> mUseItem;
  bool mIsInBag = false;
};

// The area around the slots: a row dropped on it goes to the first free slot.
class UIPopupUseItemDropAreaInBag : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupUseItemDropAreaInBag, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mPopup)
  void Init(POPUP_UseItem& popup) { mPopup = &popup; }
  void AddBag(int32_t idn);

 private:
  engine::Ref<POPUP_UseItem> mPopup;
};

class POPUP_UseItem : public PopupBase {
  ENGINE_COMPONENT(POPUP_UseItem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_UseItem";
  static constexpr const char* UI_ITEM_EQUIP_FEECT_ID = "UI_ItemAct";

  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIGrid> m_SlotGrid;
  std::vector<engine::Ref<UIPopupUseItemSlotInBag>> m_SlotListInBag;
  engine::Ref<UIDraggablePanel2> m_UseItemScrollView;
  engine::Ref<UIPopupUseItemDropAreaInBag> m_DropAreaInBag;
  engine::Ref<UIChangeCover> m_UIChangeCover;
  engine::Ref<UIInventoryUseItemEquipUseItemAni> m_UseItemEquipAni;
  ENGINE_OPTIONAL_REFS(m_EffectPanel, m_SlotGrid, m_SlotListInBag, m_UseItemScrollView,
                       m_DropAreaInBag, m_UIChangeCover, m_UseItemEquipAni)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  // With the list rebuilt (the management popup's refresh handler).
  void Refresh() { Refresh(true); }
  void Refresh(bool rebuild);

  const std::vector<UseItemPairDataInfo>& UseItemList() const { return mUseItemList; }
  void OpenItemManagement(int32_t idn);
  // Target 1..4 places there, 0 takes out, -1 (a full bag) opens the slot chooser.
  void EquipUseItem(int32_t idn, int target);
  void UseItemBagChange(int32_t idn, int position);
  // The first empty position, -1 when the bag is full.
  static int FirstEmptyOrFull();

 private:
  void SetupRow(UIPopupUseItemUseItem& row, int index);
  void G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& ack);

  std::vector<UseItemPairDataInfo> mUseItemList;
};

void RegisterPOPUP_UseItemTemplate();
