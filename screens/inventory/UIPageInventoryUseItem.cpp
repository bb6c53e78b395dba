#include "screens/inventory/UIPageInventoryUseItem.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/UseItemBagPosition.h"
#include "ui/PopupProperty.h"
#include "ui/SoundPort.h"

namespace {

void SoundA() { SoundPort::Get().PlayOneShot("UI_Button_A"); }

const char* OrderTitleKey(UIPageInventoryUseItem::eUSEITEM_ORDER_BY order) {
  using O = UIPageInventoryUseItem::eUSEITEM_ORDER_BY;
  switch (order) {
    case O::Bomb: return "PAGE_Inventory_OrderByBomb";
    case O::Scroll: return "PAGE_Inventory_OrderByScroll";
    case O::Potion: return "PAGE_Inventory_OrderByPotion";
    default: return "PAGE_Inventory_OrderByAll";
  }
}

}  // namespace

// ---- drop area

void UIInventoryUseItemEquipArea::AddBag(int32_t idn) {
  UIPageInventoryUseItem* tab = mTab.get();
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  if (tab == nullptr || model.IsExistInBag(idn)) return;
  const int empty = model.GetEmptySlotInBag();
  tab->EquipUseItem(idn, empty >= 1 ? empty : -1);
}

// ---- bag slot

void UIInventoryUseItemtEquipedSlot::DragAndDropUseItem(int32_t idn) {
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->EquipUseItem(idn, SlotIdx);
}

void UIInventoryUseItemtEquipedSlot::StartDragging() {
  if (UseItemIDN <= 0) return;
  UIDragDropItem::StartDragging();
}

void UIInventoryUseItemtEquipedSlot::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  UIPageInventoryUseItem* tab = mTab.get();
  if (surface == nullptr || tab == nullptr || idn <= 0) return;
  if (auto* other = surface->GetComponent<UIInventoryUseItemtEquipedSlot>()) {
    other->DragAndDropUseItem(idn);
  } else if (surface->GetComponent<UIInventoryUseItemEquipArea>() == nullptr) {
    // Dropped away from the bag: out of it.
    tab->EquipUseItem(idn, 0);
  }
}

void UIInventoryUseItemtEquipedSlot::Init(UIPageInventoryUseItem& tab, int position) {
  mTab = &tab;
  SlotIdx = position;
  SetEmpty();
}

void UIInventoryUseItemtEquipedSlot::Setup(int32_t idn, int32_t count) {
  UseItemIDN = idn;
  mUseItemCount = count;
  if (m_Name) m_Name->set_text(PlayerUseItemData::GetName(idn));
  if (m_Count) m_Count->set_text(std::to_string(count));
  if (m_EqupiedLight) m_EqupiedLight->set_alpha(1.0f);
}

void UIInventoryUseItemtEquipedSlot::SetEmpty() {
  UseItemIDN = 0;
  mUseItemCount = 0;
  if (m_Name) m_Name->set_text("");
  if (m_Count) m_Count->set_text("");
  if (m_EqupiedLight) m_EqupiedLight->set_alpha(0.0f);
}

void UIInventoryUseItemtEquipedSlot::OnClick() {
  SoundA();
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->OnSlotClicked(*this);
}

// ---- list row

void UIInventoryUseItemListContent::Setup(const UseItemPairDataInfo& pair, bool sellMode) {
  UseItemIDN = pair.m_UseItemData.useitem_idn;
  if (m_Name) m_Name->set_text(PlayerUseItemData::GetName(UseItemIDN));
  if (m_Count) m_Count->set_text(std::to_string(pair.m_UseItemData.useitem_count));
  if (m_CheckBox) m_CheckBox->set_alpha(sellMode ? 1.0f : 0.0f);
}

void UIInventoryUseItemListContent::FillterOn(bool disabled, bool inBag, bool chosen) {
  mIsInBag = inBag;
  if (m_Block) m_Block->set_alpha(disabled ? 1.0f : 0.0f);
  if (m_LockedIMG) m_LockedIMG->set_alpha(inBag ? 1.0f : 0.0f);
  if (m_Selected) m_Selected->set_alpha(chosen ? 1.0f : 0.0f);
}

void UIInventoryUseItemListContent::StartDragging() {
  // An item already in the bag stays in the list.
  if (mIsInBag || UseItemIDN <= 0) return;
  if (const UIPageInventoryUseItem* tab = mTab.get(); tab != nullptr && tab->IsPackageSellMode()) return;
  UIDragDropItem::StartDragging();
}

void UIInventoryUseItemListContent::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || idn <= 0) return;
  if (auto* slot = surface->GetComponent<UIInventoryUseItemtEquipedSlot>()) {
    slot->DragAndDropUseItem(idn);
  } else if (auto* area = surface->GetComponent<UIInventoryUseItemEquipArea>()) {
    area->AddBag(idn);
  }
}

void UIInventoryUseItemListContent::OnClick() {
  SoundA();
  if (UIPageInventoryUseItem* tab = mTab.get()) tab->OnUseItemClicked(UseItemIDN);
}

// ---- tab

UIPageInventoryUseItem::CInventoryUseItemMemory& UIPageInventoryUseItem::InventoryUseItemMemory() {
  static CInventoryUseItemMemory memory;
  return memory;
}

void UIPageInventoryUseItem::SortPairs(std::vector<UseItemPairDataInfo>& pairs, eUSEITEM_ORDER_BY order,
                                       bool descending) {
  if (order == eUSEITEM_ORDER_BY::All) {
    std::stable_sort(pairs.begin(), pairs.end(), [descending](const UseItemPairDataInfo& a, const UseItemPairDataInfo& b) {
      return descending ? a.m_UseItemData.useitem_idn < b.m_UseItemData.useitem_idn
                        : a.m_UseItemData.useitem_idn > b.m_UseItemData.useitem_idn;
    });
    return;
  }
  const auto type = static_cast<eUSE_ITEM_TYPE>(static_cast<int32_t>(order));
  const auto first = [type](const UseItemPairDataInfo& p) { return p.m_UseItemInfo != nullptr && p.m_UseItemInfo->Type == type; };
  std::stable_sort(pairs.begin(), pairs.end(), [&](const UseItemPairDataInfo& a, const UseItemPairDataInfo& b) {
    const bool fa = first(a);
    const bool fb = first(b);
    if (fa != fb) return fa;
    return descending ? a.m_UseItemData.useitem_idn > b.m_UseItemData.useitem_idn
                      : a.m_UseItemData.useitem_idn < b.m_UseItemData.useitem_idn;
  });
}

void UIPageInventoryUseItem::Init(PAGE_Inventory& page) {
  InventoryTabBody::Init(page);
  const CInventoryUseItemMemory& memory = InventoryUseItemMemory();
  mCurrentUseItemOrderBy = memory.LastOrderByType;
  mIsDescending = memory.IsUseItemDescending;
}

void UIPageInventoryUseItem::Begin() {
  InventoryTabBody::Begin();
  if (m_DragEquipArea) m_DragEquipArea->Init(*this);
  if (m_PackageSell) m_PackageSell->Init(UIManagementPackageSell::eSellType::UseItem);
  for (size_t i = 0; i < m_EquipedSlots.size(); ++i) {
    if (m_EquipedSlots[i]) m_EquipedSlots[i]->Init(*this, static_cast<int>(i + 1));
  }
  if (m_UseItemScollview) {
    m_UseItemScollview->InitBoundRows(*this, &UIPageInventoryUseItem::SetupRow);
  }
  ShowOrder();
}

void UIPageInventoryUseItem::Show() {
  InventoryTabBody::Show();
  mChoosingIdn = 0;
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
  if (m_UseItemScollview) m_UseItemScollview->ItemDestroy();
  mUseItemPairList.clear();
  mChoosingIdn = 0;
}

void UIPageInventoryUseItem::RefreshLeft() {
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  for (auto& slot : m_EquipedSlots) {
    if (!slot) continue;
    const CS_UseItemData* held = model.GetUseItemInBag(slot->SlotIdx);
    if (held != nullptr && held->useitem_idn > 0) {
      slot->Setup(held->useitem_idn, held->useitem_count);
    } else {
      slot->SetEmpty();
    }
  }
}

void UIPageInventoryUseItem::RefreshRight(bool rebuild) {
  if (rebuild) mUseItemPairList = PlayerUseItemData::Instance().GetUseItemPairList();
  SortPairs(mUseItemPairList, mCurrentUseItemOrderBy, mIsDescending);
  if (m_DontHaveUseItemText) m_DontHaveUseItemText->set_alpha(mUseItemPairList.empty() ? 1.0f : 0.0f);
  if (m_UseItemScollview) {
    m_UseItemScollview->Refresh(static_cast<int>(mUseItemPairList.size()));
    m_UseItemScollview->ResetPosition();
  }
}

void UIPageInventoryUseItem::SetupRow(UIInventoryUseItemListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mUseItemPairList.size())) return;
  const UseItemPairDataInfo& pair = mUseItemPairList[static_cast<size_t>(index)];
  // Rows are named by their place so that a player (and a route) can name the first one.
  row.gameObject().set_name("UseItem_" + std::to_string(index));
  row.Setup(pair, IsPackageSellMode());
  const bool otherType = mCurrentUseItemOrderBy != eUSEITEM_ORDER_BY::All &&
                         (pair.m_UseItemInfo == nullptr ||
                          static_cast<int32_t>(pair.m_UseItemInfo->Type) != static_cast<int32_t>(mCurrentUseItemOrderBy));
  row.FillterOn(otherType, PlayerUseItemData::Instance().IsExistInBag(row.UseItemIDN),
                IsPackageSellMode() && m_PackageSell->IsContain(row.UseItemIDN, 0));
}

void UIPageInventoryUseItem::ShowOrder() {
  if (m_UseItemListOrderByIcon) m_UseItemListOrderByIcon->set_activeIndex(mIsDescending ? 0 : 1);
  if (m_OrderByTitle) m_OrderByTitle->set_text(GlobalData::GetLocalizeText(OrderTitleKey(mCurrentUseItemOrderBy)));
}

void UIPageInventoryUseItem::OnOrderByComboChange(eUSEITEM_ORDER_BY order) {
  mCurrentUseItemOrderBy = order;
  ShowOrder();
  RefreshRight(false);
}

void UIPageInventoryUseItem::OnOrderByNextClicked() {
  SoundA();
  OnOrderByComboChange(static_cast<eUSEITEM_ORDER_BY>((static_cast<int32_t>(mCurrentUseItemOrderBy) + 1) % 4));
}

void UIPageInventoryUseItem::OnUseItemListOrderClicked() {
  SoundA();
  mIsDescending = !mIsDescending;
  ShowOrder();
  RefreshRight(false);
}

void UIPageInventoryUseItem::OnUseItemClicked(int32_t idn) {
  mChoosingIdn = 0;
  if (IsPackageSellMode()) {
    m_PackageSell->OnSellItemClicked(idn, 0);
    return;
  }
  OpenPopupItemManagement(idn);
}

void UIPageInventoryUseItem::OnPackageSellClicked() {
  SoundA();
  if (!m_PackageSell) return;
  if (m_PackageSell->IsShow) {
    m_PackageSell->Close();
    return;
  }
  engine::Ref<UIPageInventoryUseItem> self(this);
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
  if (mChoosingIdn != 0) {
    const int32_t idn = std::exchange(mChoosingIdn, 0);
    if (slot.SlotIdx >= 1) UseItemBagChange(idn, slot.SlotIdx);
    return;
  }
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
  if (btnId != POPUP_ItemManagement::kEquipButton) {
    Refresh();
    return;
  }
  const int32_t* idn = parameters.empty() ? nullptr : parameters[0].As<int32_t>();
  if (idn == nullptr) return;
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  int target = -1;
  if (model.IsExistInBag(*idn)) {
    target = 0;
  } else if (const int empty = model.GetEmptySlotInBag(); empty >= 1) {
    target = empty;
  }
  EquipUseItem(*idn, target);
}

void UIPageInventoryUseItem::EquipUseItem(int32_t idn, int target) {
  if (target != -1) {
    UseItemBagChange(idn, target);
    return;
  }
  // The bag is full: the next slot tapped takes the item.
  mChoosingIdn = idn;
}

void UIPageInventoryUseItem::UseItemBagChange(int32_t idn, int position) {
  engine::Ref<UIPageInventoryUseItem> self(this);
  UseItemBagPosition::Send(idn, position, [self](const G2C_UseItemBagPositionAck& ack) {
    if (self) self->G2C_UseItemBagPositionAckHandler(ack);
  });
}

void UIPageInventoryUseItem::G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& ack) {
  UseItemBagPosition::Answered(ack);
  Refresh();
}
