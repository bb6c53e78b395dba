/*
 * Runs the use item tab: the bag's slots on the left, the owned items on the right. Drags, drops
 * and the item popup all end in EquipUseItem, which sends a bag position to the server or first
 * asks which slot to use. The slots are not changed when a request is sent; the reply handler
 * plays the animations and then calls Refresh, which reads PlayerUseItemData again. The list is
 * sorted and marked by the chosen order, which outlives the tab in a shared memory object. Begin
 * must come before Show, and UnInit gives back what Begin made.
 */
#include "screens/inventory/UIPageInventoryUseItem.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIConstants.h"
#include "framework/core/WQX_Bytes.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/UseItemBagPosition.h"
#include "ui/PopupProperty.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

}  // namespace

// ---- drop area

void UIInventoryUseItemEquipArea::AddBag(int32_t idn) {
  UIPageInventoryUseItem* tab = mTab.get();
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  // An item that is already in the bag stays in its slot when it is dropped on the area.
  if (tab == nullptr || model.IsExistInBag(idn)) return;
  const int empty = model.GetEmptySlotInBag();
  // Slots count from 1, so a smaller answer means that none is free. With slot 2 free the item
  // goes to 2; with a full bag, -1 makes EquipUseItem ask for a slot.
  tab->EquipUseItem(idn, empty >= 1 ? empty : -1);
}

// ---- bag slot

namespace {

// Returns null without a prefab manager or a parent, so callers test the result. The icon's own
// click is turned off because the slot or row around it handles the touch. The tab and its slots
// give their icons back with ReleaseUI.
UI_UseItem* MakeUseItem(engine::GameObject* parent) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_UseItem* icon = prefabs != nullptr && parent != nullptr
                         ? prefabs->GetUI<UI_UseItem>("UI_UseItem", parent)
                         : nullptr;
  if (icon != nullptr) icon->ClickEnable(false, nullptr);
  return icon;
}

// The dragged copy grows to 1.3 times its size over 0.1 s.
void GrowDragged(engine::GameObject& object) {
  TweenScale::Begin(object, 0.1f, {1.3f, 1.3f, 1.0f});
}

}  // namespace

void UIInventoryUseItemtEquipedSlot::DragAndDropUseItem(int32_t idn, bool remove) {
  // Position 0 stands for out of the bag, which is why real slots start at 1.
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->EquipUseItem(idn, remove ? 0 : SlotIdx);
}

void UIInventoryUseItemtEquipedSlot::StartDragging() {
  // An empty slot has no item to drag.
  if (UseItemIDN <= 0) return;
  mDragAndDropEquipedSlot = this;
  UIDragDropItem::StartDragging();
  // The copy's own icon parent grows, the slot left behind keeps its size.
  if (engine::GameObject* copy = dragged()) {
    auto* slot = copy->GetComponent<UIInventoryUseItemtEquipedSlot>();
    GrowDragged(slot != nullptr && slot->m_EquipmentParent ? *slot->m_EquipmentParent : *copy);
  }
}

void UIInventoryUseItemtEquipedSlot::OnDragDropRelease(engine::GameObject* surface) {
  // The item is read before the base class handles the release, so the steps below work with the
  // one that was dragged.
  const int32_t idn = UseItemIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  mDragAndDropEquipedSlot = nullptr;
  if (m_EquipmentParent) m_EquipmentParent->transform().set_localScale(mLocalScale);
  UIPageInventoryUseItem* tab = mTab.get();
  // A release over nothing changes nothing. Over another slot the item moves there, over the bag
  // area outside a slot it stays, and over any other object it leaves the bag.
  if (surface == nullptr || tab == nullptr || idn <= 0) return;
  if (auto* other = surface->GetComponent<UIInventoryUseItemtEquipedSlot>()) {
    other->DragAndDropUseItem(idn, false);
  } else if (surface->GetComponent<UIInventoryUseItemEquipArea>() == nullptr) {
    // Dropped away from the bag: out of it.
    tab->EquipUseItem(idn, 0);
  }
}

void UIInventoryUseItemtEquipedSlot::OnDestroy() {
  // Cleared only when it points at this slot, so destroying one slot does not end the drag of
  // another.
  if (mDragAndDropEquipedSlot == this) mDragAndDropEquipedSlot = nullptr;
  UIDragDropItem::OnDestroy();
}

void UIInventoryUseItemtEquipedSlot::Init(UIPageInventoryUseItem& tab, int position) {
  mTab = &tab;
  SlotIdx = position;
  // A second Init without UnInit keeps the icon it has and does not take another from the prefab
  // manager.
  if (!mUseItem) {
    mUseItem = MakeUseItem(m_EquipmentParent ? m_EquipmentParent.get() : &gameObject());
    if (mUseItem) mUseItem->AddWidgetsDepth(20, 50);
  }
  SetEmpty();
  // The resting size. Setup and the end of a drag return the icon's parent to it.
  if (m_EquipmentParent) mLocalScale = m_EquipmentParent->transform().localScale();
}

void UIInventoryUseItemtEquipedSlot::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mUseItem)
    prefabs->ReleaseUI(mUseItem.get());
  // Forgetting the released icon lets the next Init fetch a new one.
  mUseItem = nullptr;
}

void UIInventoryUseItemtEquipedSlot::Setup(int32_t idn, int32_t count) {
  UseItemIDN = idn;
  mUseItemCount = count;
  if (mUseItem) {
    mUseItem->Setup(idn, count);
    mUseItem->SetShow(true);
  }
  if (m_EqupiedLight) m_EqupiedLight->set_alpha(1.0f);
  // Puts the icon's parent back to active, resting size and full alpha, whatever a drag or an
  // animation left behind.
  if (m_EquipmentParent) {
    m_EquipmentParent->SetActive(true);
    m_EquipmentParent->transform().set_localScale(mLocalScale);
    if (auto* widget = m_EquipmentParent->GetComponent<UIWidget>()) widget->set_alpha(1.0f);
  }
}

void UIInventoryUseItemtEquipedSlot::SetEmpty() {
  // With the item at 0 the slot can be neither dragged nor clicked open, and the next reply does
  // not take it for the slot that shows the item.
  UseItemIDN = 0;
  mUseItemCount = 0;
  if (mUseItem) mUseItem->SetShow(false);
  if (m_EqupiedLight) m_EqupiedLight->set_alpha(0.0f);
}

void UIInventoryUseItemtEquipedSlot::PlayUnEquipAni(std::function<void()> ended) {
  // If the animation is missing or does not start, ended is called at once, so a refresh that
  // waits for it still happens. An empty function is replaced by one that does nothing before it
  // is handed on.
  if (!m_UnEquipAnim || !m_UnEquipAnim->Play(
                            "UseItem_UnEquip", ended ? ended : [] {})) {
    if (ended) ended();
  }
}

void UIInventoryUseItemtEquipedSlot::OnClick() {
  SoundA();
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->OnSlotClicked(*this);
}

// ---- list row

void UIInventoryUseItemListContent::Init(UIPageInventoryUseItem& tab) {
  mTab = &tab;
  // The icon is not fetched here: InitRight puts one into the row template, and the row picks it
  // up as the first child of its icon parent. A row that has its icon already only takes the new
  // tab.
  if (mUseItem || !m_UseItemParent || m_UseItemParent->transform().childCount() == 0) return;
  mUseItem = m_UseItemParent->transform().GetChild(0)->gameObject().GetComponent<UI_UseItem>();
  if (mUseItem) {
    mUseItem->Init();
    mUseItem->ClickEnable(false, nullptr);
  }
}

void UIInventoryUseItemListContent::Setup(const UseItemPairDataInfo& pair, bool sellMode) {
  UseItemIDN = pair.m_UseItemData.useitem_idn;
  if (mUseItem) {
    mUseItem->Setup(pair.m_UseItemInfo, pair.m_UseItemData.useitem_count);
    mUseItem->SetShow(true);
  }
  if (m_CheckBox) m_CheckBox->set_alpha(sellMode ? 1.0f : 0.0f);
}

void UIInventoryUseItemListContent::FillterOn(bool disabled, bool inBag, bool chosen) {
  // Kept for StartDragging, which refuses to drag an item that is in the bag.
  mIsInBag = inBag;
  if (m_Block) m_Block->set_alpha(disabled ? 1.0f : 0.0f);
  if (m_LockedIMG) m_LockedIMG->set_alpha(inBag ? 1.0f : 0.0f);
  if (m_Selected) m_Selected->set_alpha(chosen ? 1.0f : 0.0f);
}

void UIInventoryUseItemListContent::StartDragging() {
  // An item already in the bag stays in the list.
  if (mIsInBag || UseItemIDN <= 0) return;
  // In package sell mode a touch on a row picks items for sale, so no drag may start.
  if (const UIPageInventoryUseItem* tab = mTab.get(); tab != nullptr && tab->IsPackageSellMode())
    return;
  mDragAndDropUseItemContent = this;
  UIDragDropItem::StartDragging();
  if (engine::GameObject* copy = dragged()) GrowDragged(*copy);
}

void UIInventoryUseItemListContent::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN;
  mDragAndDropUseItemContent = this;
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || idn <= 0) return;
  // A slot under the pointer takes the item itself, even if another is free. The area around the
  // slots leaves the choice to AddBag.
  if (auto* slot = surface->GetComponent<UIInventoryUseItemtEquipedSlot>()) {
    slot->DragAndDropUseItem(idn, false);
  } else if (auto* area = surface->GetComponent<UIInventoryUseItemEquipArea>()) {
    area->AddBag(idn);
  }
}

void UIInventoryUseItemListContent::OnDestroy() {
  if (mDragAndDropUseItemContent == this) mDragAndDropUseItemContent = nullptr;
  UIDragDropItem::OnDestroy();
}

void UIInventoryUseItemListContent::OnClick() {
  SoundA();
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->OnUseItemClicked(UseItemIDN);
}

// ---- tab

UIPageInventoryUseItem::CInventoryUseItemMemory& UIPageInventoryUseItem::InventoryUseItemMemory() {
  // One object for the whole run of the program. Init reads the order and direction from it and
  // UnInit writes them back, so a new tab opens sorted as the last one was.
  static CInventoryUseItemMemory memory;
  return memory;
}

void UIPageInventoryUseItem::SortPairs(std::vector<UseItemPairDataInfo>& pairs,
                                       eUSEITEM_ORDER_BY order, bool descending) {
  if (order == eUSEITEM_ORDER_BY::All) {
    std::stable_sort(pairs.begin(), pairs.end(),
                     [descending](const UseItemPairDataInfo& a, const UseItemPairDataInfo& b) {
                       return descending
                                  ? a.m_UseItemData.useitem_idn < b.m_UseItemData.useitem_idn
                                  : a.m_UseItemData.useitem_idn > b.m_UseItemData.useitem_idn;
                     });
    return;
  }
  // An order has the same number as the item type it puts first, so a new order must be given the
  // number of its type. An item without info never counts as a match.
  const auto type = static_cast<eUSE_ITEM_TYPE>(static_cast<int32_t>(order));
  const auto first = [type](const UseItemPairDataInfo& p) {
    return p.m_UseItemInfo != nullptr && p.m_UseItemInfo->Type == type;
  };
  std::stable_sort(pairs.begin(), pairs.end(),
                   [&](const UseItemPairDataInfo& a, const UseItemPairDataInfo& b) {
                     const bool fa = first(a);
                     const bool fb = first(b);
                     // The type decides before the item number does. For type 1, not descending,
                     // items 5 (type 2), 7 (type 1) and 3 (type 1) come out as 3, 7, 5.
                     if (fa != fb) return fa;
                     return descending ? a.m_UseItemData.useitem_idn > b.m_UseItemData.useitem_idn
                                       : a.m_UseItemData.useitem_idn < b.m_UseItemData.useitem_idn;
                   });
}

void UIPageInventoryUseItem::Init(PAGE_Inventory& page) {
  InventoryTabBody::Init(page);
  const CInventoryUseItemMemory& memory = InventoryUseItemMemory();
  // Restored before Begin, because InitRight starts the combo box and the direction icon from
  // these two values.
  mCurrentUseItemOrderBy = memory.LastOrderByType;
  mIsDescending = memory.IsUseItemDescending;
}

void UIPageInventoryUseItem::Begin() {
  InventoryTabBody::Begin();
  InitLeft();
  InitRight();
  if (m_UIChangeCover) m_UIChangeCover->Init();
}

void UIPageInventoryUseItem::InitLeft() {
  // The bag's picture, from the content pack (a template cannot load files while it is built).
  if (!m_BGImageAsset)
    m_BGImageAsset = engine::Resources::Load<engine::TextAsset>(kBGImageAssetPath);
  if (m_BGLoader && m_BGImageAsset) {
    // The tab owns the texture and the loader gets only a pointer to it, so mBGTexture must live
    // as long as the loader shows it.
    mBGTexture = WQX_Bytes::ImageLoad(*m_BGImageAsset);
    if (mBGTexture) m_BGLoader->SetupByTexture(mBGTexture.get());
  }
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  // Loaded ahead, so the effect is ready when the first item lands in a slot. UnInit destroys it
  // again.
  SoundPort::Get().LoadEffectImmediate(UI_ITEM_EQUIP_FEECT_ID, queue);
  if (m_DragEquipArea) m_DragEquipArea->Init(*this);
  // Emptied first, or another Begin would add the same widgets a second time.
  mSlotwidgets.clear();
  for (size_t i = 0; i < m_EquipedSlots.size(); ++i) {
    if (!m_EquipedSlots[i]) continue;
    // Index 0 becomes position 1, the numbering that the model and the server messages use.
    m_EquipedSlots[i]->Init(*this, static_cast<int>(i + 1));
    mSlotwidgets.push_back(m_EquipedSlots[i]->m_EquipmentWidget);
  }
  if (m_UseItemEquipAni) m_UseItemEquipAni->Init();
}

void UIPageInventoryUseItem::InitRight() {
  // The template needs its icon before the scroll view makes rows from it below; a row made from a
  // template without one would stay without an icon.
  if (!mUseItemTemplate && m_ItemTemplate)
    mUseItemTemplate = MakeUseItem(m_ItemTemplate->m_UseItemParent.get());
  if (m_ComboBox) {
    // Keys and titles belong together by index, and a key is the number of its order. They are
    // static because the combo box is handed pointers to them.
    static const std::vector<int> keys = {0, 1, 2, 3};
    static const std::vector<std::string> titles = {
        "PAGE_Inventory_OrderByAll", "PAGE_Inventory_OrderByBomb", "PAGE_Inventory_OrderByScroll",
        "PAGE_Inventory_OrderByPotion"};
    engine::Ref<UIPageInventoryUseItem> self(this);
    m_ComboBox->Init(
        static_cast<int>(mCurrentUseItemOrderBy), &keys, &titles, nullptr,
        [self](int key, bool) {
          if (self) self->OnOrderByComboChange(static_cast<eUSEITEM_ORDER_BY>(key));
        },
        nullptr);
    m_ComboBox->set_TopItemSound("UI_Button_A");
    m_ComboBox->set_ItemSound("UI_Button_A");
  }
  if (m_UseItemScollview)
    m_UseItemScollview->InitBoundRows(*this, &UIPageInventoryUseItem::SetupRow);
  if (m_PackageSell) m_PackageSell->Init(UIManagementPackageSell::eSellType::UseItem);
  ShowOrder();
}

void UIPageInventoryUseItem::Show() {
  InventoryTabBody::Show();
  // Sell mode is closed before the refresh, as SetupRow reads it to decide on check boxes and
  // selection marks.
  if (m_PackageSell) m_PackageSell->SetShow(false, nullptr, nullptr);
  RefreshLeft();
  RefreshRight(true);
}

void UIPageInventoryUseItem::Refresh() {
  RefreshLeft();
  RefreshRight(true);
}

void UIPageInventoryUseItem::UnInit() {
  CInventoryUseItemMemory& memory = InventoryUseItemMemory();
  memory.LastOrderByType = mCurrentUseItemOrderBy;
  memory.IsUseItemDescending = mIsDescending;
  // The loader lets go of the texture before the next line destroys it.
  if (m_BGLoader) m_BGLoader->UnSet();
  mBGTexture.reset();
  for (auto& slot : m_EquipedSlots) {
    if (slot) slot->UnInit();
  }
  if (m_UseItemEquipAni) m_UseItemEquipAni->UnInit();
  SoundPort::Get().DestroyEffect(UI_ITEM_EQUIP_FEECT_ID);
  // Slots release their icons in their own UnInit; this one belongs to the template and is
  // released here.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mUseItemTemplate)
    prefabs->ReleaseUI(mUseItemTemplate.get());
  mUseItemTemplate = nullptr;
  if (m_UseItemScollview) m_UseItemScollview->ItemDestroy();
  if (m_ComboBox) m_ComboBox->UnInit();
  if (m_UIChangeCover) m_UIChangeCover->UnInit();
  mUseItemPairList.clear();
}

void UIPageInventoryUseItem::RefreshLeft() {
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  for (auto& slot : m_EquipedSlots) {
    if (!slot) continue;
    const CS_UseItemData* held = model.GetUseItemInBag(slot->SlotIdx);
    // A missing entry and one without an item number both mean an empty slot.
    if (held != nullptr && held->useitem_idn > 0) {
      slot->Setup(held->useitem_idn, held->useitem_count);
    } else {
      slot->SetEmpty();
    }
  }
}

void UIPageInventoryUseItem::RefreshRight(bool rebuild) {
  // The model is read again only on request. A change of order or direction passes false and sorts
  // the pairs that are already held.
  if (rebuild) mUseItemPairList = PlayerUseItemData::Instance().GetUseItemPairList();
  SortPairs(mUseItemPairList, mCurrentUseItemOrderBy, mIsDescending);
  if (m_DontHaveUseItemText)
    m_DontHaveUseItemText->set_alpha(mUseItemPairList.empty() ? 1.0f : 0.0f);
  if (m_UseItemScollview) {
    // The new count goes in before the list returns to its top.
    m_UseItemScollview->Refresh(static_cast<int>(mUseItemPairList.size()));
    m_UseItemScollview->ResetPosition();
  }
}

void UIPageInventoryUseItem::SetupRow(UIInventoryUseItemListContent& row, int index) {
  // A row index beyond the current list is ignored, so the access below stays in range.
  if (index < 0 || index >= static_cast<int>(mUseItemPairList.size())) return;
  const UseItemPairDataInfo& pair = mUseItemPairList[static_cast<size_t>(index)];
  // Rows are named by their place so that a player (and a route) can name the first one.
  row.gameObject().set_name("UseItem_" + std::to_string(index));
  row.Setup(pair, IsPackageSellMode());
  // Items of another type are not removed, only covered, and SortPairs has placed them after the
  // matching ones. With order 1 chosen, an item of type 2 is covered; with All, none is.
  const bool otherType =
      mCurrentUseItemOrderBy != eUSEITEM_ORDER_BY::All &&
      (pair.m_UseItemInfo == nullptr || static_cast<int32_t>(pair.m_UseItemInfo->Type) !=
                                            static_cast<int32_t>(mCurrentUseItemOrderBy));
  // Needs Setup to have run, since it reads the row's new item number. The sell panel is asked
  // only in sell mode, so it is not touched otherwise.
  row.FillterOn(otherType, PlayerUseItemData::Instance().IsExistInBag(row.UseItemIDN),
                IsPackageSellMode() && m_PackageSell->IsContain(row.UseItemIDN, 0));
}

void UIPageInventoryUseItem::ShowOrder() {
  if (m_UseItemListOrderByIcon) m_UseItemListOrderByIcon->set_activeIndex(mIsDescending ? 0 : 1);
}

void UIPageInventoryUseItem::OnOrderByComboChange(eUSEITEM_ORDER_BY order) {
  mCurrentUseItemOrderBy = order;
  RefreshRight(false);
}

void UIPageInventoryUseItem::OnUseItemListOrderClicked() {
  SoundA();
  mIsDescending = !mIsDescending;
  ShowOrder();
  RefreshRight(false);
}

void UIPageInventoryUseItem::OnUseItemClicked(int32_t idn) {
  if (IsPackageSellMode()) {
    m_PackageSell->OnSellItemClicked(idn, 0);
    return;
  }
  OpenPopupItemManagement(idn);
}

void UIPageInventoryUseItem::OnPackageSellClicked() {
  SoundA();
  if (!m_PackageSell) return;
  // The same button opens and closes sell mode.
  if (m_PackageSell->IsShow) {
    m_PackageSell->Close();
    return;
  }
  engine::Ref<UIPageInventoryUseItem> self(this);
  // The first handler reads the model again for both sides, the second only sorts and redraws the
  // list it has. Both test self, because the panel may call them after the tab is gone.
  m_PackageSell->SetShow(
      true,
      [self]() {
        if (self) self->Refresh();
      },
      [self]() {
        if (self) self->RefreshRight(false);
      });
}

void UIPageInventoryUseItem::OnSlotClicked(UIInventoryUseItemtEquipedSlot& slot) {
  if (slot.UseItemIDN > 0 && slot.Count() > 0) OpenPopupItemManagement(slot.UseItemIDN);
}

void UIPageInventoryUseItem::OpenPopupItemManagement(int32_t idn) {
  engine::Ref<UIPageInventoryUseItem> self(this);
  POPUP_ItemManagement::OpenPopupOnUseItem(
      idn,
      [self]() {
        if (self) self->Refresh();
      },
      ScreenCallback(*this, &UIPageInventoryUseItem::POPUP_ItemManagementClosed));
}

void UIPageInventoryUseItem::POPUP_ItemManagementClosed(int btnId, const ValueArray& parameters) {
  // A sale or a use has refreshed the tab through the popup's refresh handler already.
  if (btnId != POPUP_ItemManagement::kEquipButton) return;
  // The popup passes the item number as its first parameter. An empty list or a value of another
  // type ends the handler here.
  const int32_t* idn = parameters.empty() ? nullptr : parameters[0].As<int32_t>();
  if (idn == nullptr) return;
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  int target = -1;
  // The equip button works as a switch: an item in the bag gets target 0 and leaves it. Otherwise
  // it takes the free slot, for example 3 when that is what the model reports, or -1 when the bag
  // is full.
  if (model.IsExistInBag(*idn)) {
    target = 0;
  } else if (const int empty = model.GetEmptySlotInBag(); empty >= 1) {
    target = empty;
  }
  EquipUseItem(*idn, target);
}

void UIPageInventoryUseItem::EquipUseItem(int32_t idn, int target) {
  // A target of 0 takes the item out, 1 and up names a slot, and -1 means that the player has to
  // choose.
  if (target != -1) {
    UseItemBagChange(idn, target);
    return;
  }
  // The bag is full: the slot choice asks which slot the item takes.
  if (!m_UIChangeCover) return;
  std::vector<UIWidget*> targets;
  for (const auto& widget : mSlotwidgets) targets.push_back(widget.get());
  engine::Ref<UIPageInventoryUseItem> self(this);
  m_UIChangeCover->Setup(targets, [self, idn](int clicked) {
    // A number below 1 is no slot, so nothing is sent and the bag stays as it was.
    if (!self || clicked < 1) return;
    SoundA();
    self->UseItemBagChange(idn, clicked);
  });
}

void UIPageInventoryUseItem::UseItemBagChange(int32_t idn, int position) {
  engine::Ref<UIPageInventoryUseItem> self(this);
  // Only the request goes out here. The slots keep their old contents until the reply arrives, and
  // a reply after the tab is gone is dropped by the Ref test.
  UseItemBagPosition::Send(idn, position, [self](const G2C_UseItemBagPositionAck& ack) {
    if (self) self->G2C_UseItemBagPositionAckHandler(ack);
  });
}

UIInventoryUseItemtEquipedSlot* UIPageInventoryUseItem::SlotAt(int position) const {
  for (const auto& slot : m_EquipedSlots) {
    // Compares the position stored in Init, not the index in the vector, so a missing slot does
    // not shift the others.
    if (slot && slot->SlotIdx == position) return slot.get();
  }
  return nullptr;
}

void UIPageInventoryUseItem::G2C_UseItemBagPositionAckHandler(
    const G2C_UseItemBagPositionAck& ack) {
  UseItemBagPosition::Answered(ack);
  engine::Ref<UIPageInventoryUseItem> self(this);
  const auto refresh = [self] {
    if (self) self->Refresh();
  };
  UIInventoryUseItemtEquipedSlot* shown = nullptr;
  for (const auto& slot : m_EquipedSlots) {
    // The slots have not been refreshed yet, so this finds where the item was before the change.
    // If item 5 moves from slot 1 to slot 3, shown is slot 1 and target is slot 3; an item from
    // the list has no shown slot.
    if (slot && slot->UseItemIDN == ack.useitem_idn) shown = slot.get();
  }
  if (ack.update_position == 0) {
    if (shown != nullptr) {
      // The refresh waits for the animation to end, or the slot would be emptied before it could
      // be seen leaving.
      shown->PlayUnEquipAni(refresh);
    } else {
      Refresh();
    }
    return;
  }
  UIInventoryUseItemtEquipedSlot* target = SlotAt(ack.update_position);
  if (target == nullptr) {
    Refresh();
    return;
  }
  // What the target held disappears before the new item flies in. The refresh on landing fills the
  // slot from the model.
  target->SetEmpty();
  // No callback is passed, because the landing below does the refresh. An item that stays in its
  // slot plays no leaving animation.
  if (shown != nullptr && shown != target) shown->PlayUnEquipAni(nullptr);
  const engine::Vector3 at = target->m_EquipmentWidget
                                 ? target->m_EquipmentWidget->transform().position()
                                 : target->transform().position();
  engine::Ref<UIInventoryUseItemtEquipedSlot> slot(target);
  // Runs when the flight ends, when the tab or the slot may be gone. Without the tab nothing
  // happens; without the slot only the effect is left out.
  const auto landed = [self, slot] {
    if (!self) return;
    if (slot) self->PlayEquipEffect(*slot);
    self->Refresh();
  };
  // With no flight to wait for, the item lands at once, so the effect and the refresh still
  // follow.
  if (!m_UseItemEquipAni) {
    landed();
    return;
  }
  m_UseItemEquipAni->Play(
      ack.useitem_idn, PlayerUseItemData::Instance().GetUseItemCount(ack.useitem_idn), at, landed);
}

void UIPageInventoryUseItem::PlayEquipEffect(UIInventoryUseItemtEquipedSlot& slot) {
  // The queue is read again for each play and does not rely on the value from InitLeft, so the
  // effect follows the panel's present place in the drawing order.
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  SoundPort::Get().UpdateRenderQueue(UI_ITEM_EQUIP_FEECT_ID, queue);
  std::string fixed = "Act";
  SoundPort::Get().PlayEffectEmitterClone(UI_ITEM_EQUIP_FEECT_ID, "Act", 1.0f, &slot.gameObject(),
                                          &fixed);
}
