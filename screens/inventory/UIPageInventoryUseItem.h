#pragma once
// UIPageInventoryUseItem: the use-item tab. The four-position battle bag on one side, the held
// use items on the other, sorted by a type order with a direction switch. Rows and slots open the
// item management popup; its equip button and a slot choice place an item in the bag, one
// C2G_UseItemBagPosition request per change.
#include <cstdint>
#include <vector>

#include <functional>
#include <memory>
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/UIInventoryUseItemEquipUseItemAni.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "ui/UIChangeCover.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_UseItem.h"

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

// One bag position: its use item's icon. Held and dragged, its item moves to another slot or,
// dropped elsewhere, leaves the bag.
class UIInventoryUseItemtEquipedSlot : public UIDragDropItem {
  ENGINE_COMPONENT(UIInventoryUseItemtEquipedSlot, UIDragDropItem)

 public:
  engine::Ref<UIWidget> m_EquipmentWidget;
  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UIWidget> m_EqupiedLight;
  engine::Ref<FlitterMiniContainer> m_UnEquipAnim;
  ENGINE_OPTIONAL_REFS(m_EquipmentWidget, m_EquipmentParent, m_EqupiedLight, m_UnEquipAnim, mTab,
                       mUseItem)
  ENGINE_METHODS(OnClick)

  // The slot being dragged, for the length of one drag.
  inline static UIInventoryUseItemtEquipedSlot* mDragAndDropEquipedSlot = nullptr;

  int32_t UseItemIDN = 0;
  int SlotIdx = 0;

  void Init(UIPageInventoryUseItem& tab, int position);
  void UnInit();
  void Setup(int32_t idn, int32_t count);
  void SetEmpty();
  void OnClick();
  int32_t Count() const { return mUseItemCount; }
  // An item dropped on this slot goes to its position (out of the bag when `remove`).
  void DragAndDropUseItem(int32_t idn, bool remove);
  // Plays "UseItem_UnEquip" on the icon; the end step runs when it ends (at once without it).
  void PlayUnEquipAni(std::function<void()> ended);
  UI_UseItem* UseItem() const { return mUseItem.get(); }

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;
  void OnDestroy() override;

 private:
  engine::Ref<UIPageInventoryUseItem> mTab;
  engine::Ref<UI_UseItem> mUseItem;
  int32_t mUseItemCount = 0;
  engine::Vector3 mLocalScale = engine::Vector3::one;
};

// One row of the held list: its use item's icon with the count. Held and dragged onto a slot or
// the bag, its item goes into the bag.
class UIInventoryUseItemListContent : public UIDragDropItem {
  ENGINE_COMPONENT(UIInventoryUseItemListContent, UIDragDropItem)

 public:
  engine::Ref<engine::GameObject> m_UseItemParent;
  engine::Ref<UIWidget> m_LockedIMG;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_OPTIONAL_REFS(m_UseItemParent, m_LockedIMG, m_Block, m_CheckBox, m_Selected, mTab,
                       mUseItem)
  ENGINE_METHODS(OnClick)

  // The row being dragged, for the length of one drag.
  inline static UIInventoryUseItemListContent* mDragAndDropUseItemContent = nullptr;

  int32_t UseItemIDN = 0;

  // Keeps the tab; the first time, takes the icon under the icon parent's first child.
  void Init(UIPageInventoryUseItem& tab);
  void UnInit() { UseItemIDN = 0; }
  void Setup(const UseItemPairDataInfo& pair, bool sellMode);
  void FillterOn(bool disabled, bool inBag, bool chosen);
  bool IsInBag() const { return mIsInBag; }
  void OnClick();
  UI_UseItem* UseItem() const { return mUseItem.get(); }

 protected:
  void StartDragging() override;
  void OnDragDropRelease(engine::GameObject* surface) override;
  void OnDestroy() override;

 private:
  engine::Ref<UIPageInventoryUseItem> mTab;
  engine::Ref<UI_UseItem> mUseItem;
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
  static void SortPairs(std::vector<UseItemPairDataInfo>& pairs, eUSEITEM_ORDER_BY order,
                        bool descending);

  static constexpr const char* UI_ITEM_EQUIP_FEECT_ID = "UI_ItemAct";
  static constexpr const char* kBGImageAssetPath = "UI/Pictures/UseItemBagBackground";

  engine::Ref<UIChangeCover> m_UIChangeCover;
  engine::Ref<WQYarrow_ImageLoader> m_BGLoader;
  engine::Ref<engine::TextAsset> m_BGImageAsset;
  engine::Ref<UIInventoryUseItemEquipUseItemAni> m_UseItemEquipAni;
  std::vector<engine::Ref<UIInventoryUseItemtEquipedSlot>> m_EquipedSlots;
  engine::Ref<UIInventoryUseItemEquipArea> m_DragEquipArea;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIDraggablePanel2> m_UseItemScollview;
  engine::Ref<UIInventoryUseItemListContent> m_ItemTemplate;
  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UIWidget> m_DontHaveUseItemText;
  engine::Ref<UISpriteMulti> m_UseItemListOrderByIcon;
  engine::Ref<UIManagementPackageSell> m_PackageSell;
  ENGINE_OPTIONAL_REFS(m_UIChangeCover, m_BGLoader, m_BGImageAsset, m_UseItemEquipAni,
                       m_EquipedSlots, m_DragEquipArea, m_EffectPanel, m_UseItemScollview,
                       m_ItemTemplate, m_ComboBox, m_DontHaveUseItemText, m_UseItemListOrderByIcon,
                       m_PackageSell, mUseItemTemplate, mSlotwidgets)
  ENGINE_METHODS(OnUseItemListOrderClicked, OnPackageSellClicked)

  void Init(PAGE_Inventory& page) override;
  void UnInit() override;
  void Begin() override;
  void Show() override;
  void Refresh() override;

  eUSEITEM_ORDER_BY OrderBy() const { return mCurrentUseItemOrderBy; }
  bool IsDescending() const { return mIsDescending; }
  const std::vector<UseItemPairDataInfo>& PairList() const { return mUseItemPairList; }
  // The slots' item widgets, in slot order: where the slot choice puts its markers.
  const std::vector<engine::Ref<UIWidget>>& GetEquipedSlotWidgets() const { return mSlotwidgets; }

  void OnOrderByComboChange(eUSEITEM_ORDER_BY order);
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
  // "UI_ItemAct" on the slot that received an item.
  void PlayEquipEffect(UIInventoryUseItemtEquipedSlot& slot);

 private:
  void RefreshLeft();
  void RefreshRight(bool rebuild);
  void SetupRow(UIInventoryUseItemListContent& row, int index);
  void ShowOrder();
  void InitLeft();
  void InitRight();
  UIInventoryUseItemtEquipedSlot* SlotAt(int position) const;

  eUSEITEM_ORDER_BY mCurrentUseItemOrderBy = eUSEITEM_ORDER_BY::All;
  bool mIsDescending = true;
  std::vector<UseItemPairDataInfo> mUseItemPairList;
  std::vector<engine::Ref<UIWidget>> mSlotwidgets;
  engine::Ref<UI_UseItem> mUseItemTemplate;
  std::shared_ptr<engine::Texture2D> mBGTexture;
};
