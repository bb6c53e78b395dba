#pragma once
// UIPageInventoryUseItem: the use-item tab. The four-position battle bag on one side, the held
// use items on the other, sorted by a type order with a direction switch. Rows and slots open the
// item management popup; its equip button and a slot choice place an item in the bag, one
// C2G_UseItemBagPosition request per change.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "ui/UIDraggablePanel2.h"

class UIPageInventoryUseItem;
struct G2C_UseItemBagPositionAck;

// The bag's drop area: an item dropped on it goes to the first free slot (or the slot choice).
class UIInventoryUseItemEquipArea : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryUseItemEquipArea, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mTab)
  void Init(UIPageInventoryUseItem& tab) { mTab = &tab; }
  void AddBag(int32_t idn);

 private:
  engine::Ref<UIPageInventoryUseItem> mTab;
};

// One bag position. Held and dragged, its item moves to another slot or, dropped elsewhere, leaves
// the bag.
class UIInventoryUseItemtEquipedSlot : public UIDragDropItem {
  ENGINE_COMPONENT(UIInventoryUseItemtEquipedSlot, UIDragDropItem)

 public:
  engine::Ref<UIWidget> m_EquipmentWidget;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_EqupiedLight;
  ENGINE_OPTIONAL_REFS(m_EquipmentWidget, m_Name, m_Count, m_EqupiedLight, mTab)
  ENGINE_METHODS(OnClick)

  int32_t UseItemIDN = 0;
  int SlotIdx = 0;

  void Init(UIPageInventoryUseItem& tab, int position);
  void Setup(int32_t idn, int32_t count);
  void SetEmpty();
  void OnClick();
  int32_t Count() const { return mUseItemCount; }
  // An item dropped on this slot goes to its position.
  void DragAndDropUseItem(int32_t idn);

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Ref<UIPageInventoryUseItem> mTab;
  int32_t mUseItemCount = 0;
};

// One row of the held list. Held and dragged onto a slot or the bag, its item goes into the bag.
class UIInventoryUseItemListContent : public UIDragDropItem {
  ENGINE_COMPONENT(UIInventoryUseItemListContent, UIDragDropItem)

 public:
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_LockedIMG;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_OPTIONAL_REFS(m_Name, m_Count, m_LockedIMG, m_Block, m_CheckBox, m_Selected, mTab)
  ENGINE_METHODS(OnClick)

  int32_t UseItemIDN = 0;

  void Init(UIPageInventoryUseItem& tab) { mTab = &tab; }
  void UnInit() { UseItemIDN = 0; }
  void Setup(const UseItemPairDataInfo& pair, bool sellMode);
  void FillterOn(bool disabled, bool inBag, bool chosen);
  bool IsInBag() const { return mIsInBag; }
  void OnClick();

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Ref<UIPageInventoryUseItem> mTab;
  bool mIsInBag = false;
};

class UIPageInventoryUseItem : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryUseItem, InventoryTabBody)

 public:
  enum class eUSEITEM_ORDER_BY : int32_t { All = 0, Bomb = 1, Scroll = 2, Potion = 3 };
  struct CInventoryUseItemMemory {
    eUSEITEM_ORDER_BY LastOrderByType = eUSEITEM_ORDER_BY::All;
    bool IsUseItemDescending = true;
  };
  static CInventoryUseItemMemory& InventoryUseItemMemory();

  // The list's order: All runs by idn (ascending while "descending" is on, the reverse of the type
  // orders); a type order puts that type first, each group by idn, descending while it is on.
  static void SortPairs(std::vector<UseItemPairDataInfo>& pairs, eUSEITEM_ORDER_BY order, bool descending);

  std::vector<engine::Ref<UIInventoryUseItemtEquipedSlot>> m_EquipedSlots;
  engine::Ref<UIDraggablePanel2> m_UseItemScollview;
  engine::Ref<UIWidget> m_DontHaveUseItemText;
  engine::Ref<UISpriteMulti> m_UseItemListOrderByIcon;
  engine::Ref<UILabel> m_OrderByTitle;
  engine::Ref<UIInventoryUseItemEquipArea> m_DragEquipArea;
  engine::Ref<UIManagementPackageSell> m_PackageSell;
  ENGINE_OPTIONAL_REFS(m_EquipedSlots, m_UseItemScollview, m_DontHaveUseItemText, m_UseItemListOrderByIcon, m_OrderByTitle,
                       m_DragEquipArea, m_PackageSell)
  ENGINE_METHODS(OnUseItemListOrderClicked, OnOrderByNextClicked, OnPackageSellClicked)

  void Init(PAGE_Inventory& page) override;
  void UnInit() override;
  void Begin() override;
  void Show() override;
  void Refresh() override;

  eUSEITEM_ORDER_BY OrderBy() const { return mCurrentUseItemOrderBy; }
  bool IsDescending() const { return mIsDescending; }
  const std::vector<UseItemPairDataInfo>& PairList() const { return mUseItemPairList; }
  // Whether a slot choice waits for a tap on a bag slot.
  bool IsChoosingSlot() const { return mChoosingIdn != 0; }

  void OnOrderByComboChange(eUSEITEM_ORDER_BY order);
  void OnOrderByNextClicked();
  void OnUseItemListOrderClicked();
  void OnUseItemClicked(int32_t idn);
  void OnPackageSellClicked();
  bool IsPackageSellMode() const { return m_PackageSell && m_PackageSell->IsShow; }
  void OnSlotClicked(UIInventoryUseItemtEquipedSlot& slot);
  void OpenPopupItemManagement(int32_t idn);
  void POPUP_ItemManagementClosed(int btnId, const ValueArray& parameters);
  // Target 1..4 places (0 takes out); -1 waits for the player to choose a slot.
  void EquipUseItem(int32_t idn, int target);
  void UseItemBagChange(int32_t idn, int position);
  void G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& ack);

 private:
  void RefreshLeft();
  void RefreshRight(bool rebuild);
  void SetupRow(UIInventoryUseItemListContent& row, int index);
  void ShowOrder();

  eUSEITEM_ORDER_BY mCurrentUseItemOrderBy = eUSEITEM_ORDER_BY::All;
  bool mIsDescending = true;
  std::vector<UseItemPairDataInfo> mUseItemPairList;
  int32_t mChoosingIdn = 0;
};
