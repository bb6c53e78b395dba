#include "screens/inventory/POPUP_UseItem.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/UseItemBagPosition.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIChangeFocus.h"
#include "ui/UIChangeRoot.h"

namespace {

void SoundA() { SoundPort::Get().PlayOneShot("UI_Button_A"); }

}  // namespace

// ---- bag slot

void UIPopupUseItemSlotInBag::Init(POPUP_UseItem& popup, int slot) {
  mPopup = &popup;
  SlotIdx = slot;
  SetEmpty();
}

void UIPopupUseItemSlotInBag::Setup(int32_t idn, int32_t count) {
  UseItemIDN = idn;
  if (m_IconParent) m_IconParent->set_alpha(1.0f);
  if (m_Name) m_Name->set_text(PlayerUseItemData::GetName(idn));
  if (m_Count) m_Count->set_text(std::to_string(count));
}

void UIPopupUseItemSlotInBag::SetEmpty() {
  UseItemIDN = 0;
  if (m_IconParent) m_IconParent->set_alpha(0.0f);
  if (m_Name) m_Name->set_text("");
  if (m_Count) m_Count->set_text("");
}

void UIPopupUseItemSlotInBag::DragAndDropUseItem(int32_t idn, bool remove) {
  if (POPUP_UseItem* popup = mPopup.get()) popup->EquipUseItem(idn, remove ? 0 : SlotIdx);
}

void UIPopupUseItemSlotInBag::OnClick() {
  SoundA();
  if (UseItemIDN > 0 && mPopup) mPopup->OpenItemManagement(UseItemIDN);
}

void UIPopupUseItemSlotInBag::StartDragging() {
  if (UseItemIDN <= 0 || !PlayerUseItemData::Instance().IsExistInBag(UseItemIDN)) return;
  UIDragDropItem::StartDragging();
}

void UIPopupUseItemSlotInBag::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || idn <= 0) return;
  if (auto* other = surface->GetComponent<UIPopupUseItemSlotInBag>()) {
    other->DragAndDropUseItem(idn, false);
  } else if (surface->GetComponent<UIPopupUseItemDropAreaInBag>() == nullptr) {
    // Dropped outside the bag: out of it.
    DragAndDropUseItem(idn, true);
  }
}

// ---- list row

void UIPopupUseItemUseItem::Setup(int32_t idn, int32_t count, bool inBag) {
  UseItemIDN = idn;
  mIsInBag = inBag;
  if (m_Name) m_Name->set_text(PlayerUseItemData::GetName(idn));
  if (m_Count) m_Count->set_text(std::to_string(count));
  if (m_LockImage) m_LockImage->set_alpha(inBag ? 1.0f : 0.0f);
}

void UIPopupUseItemUseItem::OnClick() {
  SoundA();
  if (UseItemIDN > 0 && mPopup) mPopup->OpenItemManagement(UseItemIDN);
}

void UIPopupUseItemUseItem::StartDragging() {
  if (mIsInBag || UseItemIDN <= 0) return;
  UIDragDropItem::StartDragging();
}

void UIPopupUseItemUseItem::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN;
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || idn <= 0) return;
  if (auto* slot = surface->GetComponent<UIPopupUseItemSlotInBag>()) {
    slot->DragAndDropUseItem(idn, false);
  } else if (auto* area = surface->GetComponent<UIPopupUseItemDropAreaInBag>()) {
    area->AddBag(idn);
  }
}

// ---- drop area

void UIPopupUseItemDropAreaInBag::AddBag(int32_t idn) {
  POPUP_UseItem* popup = mPopup.get();
  if (popup == nullptr || PlayerUseItemData::Instance().IsExistInBag(idn)) return;
  popup->EquipUseItem(idn, POPUP_UseItem::FirstEmptyOrFull());
}

// ---- popup

void POPUP_UseItem::OpenPopup(delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

int POPUP_UseItem::FirstEmptyOrFull() {
  const int empty = PlayerUseItemData::Instance().GetEmptySlotInBag();
  return empty >= 1 ? empty : -1;
}

void POPUP_UseItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  for (size_t i = 0; i < m_SlotListInBag.size(); ++i) {
    if (m_SlotListInBag[i]) m_SlotListInBag[i]->Init(*this, static_cast<int>(i) + 1);
  }
  if (m_UseItemScrollView) m_UseItemScrollView->InitBoundRows(*this, &POPUP_UseItem::SetupRow);
  if (m_DropAreaInBag) m_DropAreaInBag->Init(*this);
  if (m_UIChangeCover) m_UIChangeCover->Init();
}

void POPUP_UseItem::Begin() {
  PopupBase::Begin();
  Refresh(true);
}

void POPUP_UseItem::UnInit() {
  for (auto& slot : m_SlotListInBag) {
    if (slot) slot->UnInit();
  }
  if (m_UseItemScrollView) m_UseItemScrollView->ItemDestroy();
  if (m_UIChangeCover) m_UIChangeCover->UnInit();
  PopupBase::UnInit();
}

void POPUP_UseItem::Refresh(bool rebuild) {
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  if (rebuild) mUseItemList = model.GetUseItemPairList();
  for (size_t i = 0; i < m_SlotListInBag.size(); ++i) {
    UIPopupUseItemSlotInBag* slot = m_SlotListInBag[i].get();
    if (slot == nullptr) continue;
    // A position naming an item no longer held is cleared in the model.
    const CS_UseItemData* item = model.GetUseItemInBag(static_cast<int>(i) + 1);
    const auto listed = item == nullptr ? mUseItemList.end()
                                        : std::find_if(mUseItemList.begin(), mUseItemList.end(), [item](const UseItemPairDataInfo& p) {
                                            return p.m_UseItemData.useitem_idn == item->useitem_idn;
                                          });
    if (listed != mUseItemList.end()) {
      slot->Setup(listed->m_UseItemData.useitem_idn, listed->m_UseItemData.useitem_count);
    } else {
      slot->SetEmpty();
    }
  }
  if (m_UseItemScrollView) m_UseItemScrollView->Refresh(static_cast<int>(mUseItemList.size()));
}

void POPUP_UseItem::SetupRow(UIPopupUseItemUseItem& row, int index) {
  if (index < 0 || index >= static_cast<int>(mUseItemList.size())) return;
  const CS_UseItemData& item = mUseItemList[static_cast<size_t>(index)].m_UseItemData;
  row.gameObject().set_name("UseItem_" + std::to_string(item.useitem_idn));
  row.Setup(item.useitem_idn, item.useitem_count, PlayerUseItemData::Instance().IsExistInBag(item.useitem_idn));
}

void POPUP_UseItem::OpenItemManagement(int32_t idn) {
  engine::Ref<POPUP_UseItem> self(this);
  POPUP_ItemManagement::OpenPopupOnUseItem(
      idn,
      [self] {
        if (self) self->Refresh(true);
      },
      [self](int btnId, const ValueArray& parameters) {
        if (!self || btnId != POPUP_ItemManagement::kEquipButton || parameters.empty()) return;
        const int32_t* item = parameters[0].As<int32_t>();
        if (item == nullptr) return;
        self->EquipUseItem(*item, PlayerUseItemData::Instance().IsExistInBag(*item) ? 0 : FirstEmptyOrFull());
      });
}

void POPUP_UseItem::EquipUseItem(int32_t idn, int target) {
  if (target != -1) {
    UseItemBagChange(idn, target);
    return;
  }
  if (!m_UIChangeCover) return;
  std::vector<UIWidget*> backgrounds;
  for (const auto& slot : m_SlotListInBag) {
    if (slot && slot->m_Background) backgrounds.push_back(slot->m_Background.get());
  }
  engine::Ref<POPUP_UseItem> self(this);
  m_UIChangeCover->Setup(backgrounds, [self, idn](int picked) {
    if (!self || picked < 1) return;
    SoundA();
    self->UseItemBagChange(idn, picked);
  });
}

void POPUP_UseItem::UseItemBagChange(int32_t idn, int position) {
  engine::Ref<POPUP_UseItem> self(this);
  UseItemBagPosition::Send(idn, position, [self](const G2C_UseItemBagPositionAck& ack) {
    if (self) self->G2C_UseItemBagPositionAckHandler(ack);
  });
}

void POPUP_UseItem::G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& ack) {
  UseItemBagPosition::Answered(ack);
  Refresh(false);
}

namespace {

using namespace template_parts;

void BuildPopupUseItem(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_UseItem>(b, POPUP_UseItem::kPopupName, 1000, 700);
  engine::TemplateNode bag = Child(frame, "Bag", {0, 200, 0});
  engine::TemplateNode area = Child(bag, "DropArea");
  Collider(Widget<UIWidget>(area, 760, 200, 2));
  popup.m_DropAreaInBag = &area.Add<UIPopupUseItemDropAreaInBag>();
  engine::TemplateNode slots = Child(bag, "Slots");
  UIGrid& grid = slots.Add<UIGrid>();
  grid.cellWidth = 180.0f;
  grid.pivot = UIPivot::Center;
  for (int slot = 1; slot <= PlayerUseItemData::kBagSlots; ++slot) {
    engine::TemplateNode node = Child(slots, "Slot_" + std::to_string(slot), {-270.0f + 180.0f * static_cast<float>(slot - 1), 0, 0});
    UISprite& background = Widget<UISprite>(node, 160, 160, 3);
    Collider(background);
    UIPopupUseItemSlotInBag& item = node.Add<UIPopupUseItemSlotInBag>();
    EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&item, "OnClick"));
    item.restriction = UIDragDropItem::Restriction::PressAndHold;
    item.pressAndHoldDelay = 0.2f;
    item.cloneOnDrag = true;
    item.m_Background = &background;
    engine::TemplateNode icon = Child(node, "Icon");
    item.m_IconParent = &Widget<UIWidget>(icon, 150, 150, 4);
    item.m_Name = &Widget<UILabel>(Child(icon, "Name", {0, 20, 0}), 150, 28, 5);
    item.m_Count = &Widget<UILabel>(Child(icon, "Count", {0, -40, 0}), 150, 28, 5);
    popup.m_SlotListInBag.emplace_back(item);
  }
  engine::TemplateNode scroll = Child(frame, "List", {0, -130, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 900, 380, 900.0f, 90.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 880, 80, 3));
  UIPopupUseItemUseItem& content = row.Add<UIPopupUseItemUseItem>();
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnClick"));
  content.restriction = UIDragDropItem::Restriction::PressAndHold;
  content.pressAndHoldDelay = 0.2f;
  content.cloneOnDrag = true;
  content.m_Name = &Widget<UILabel>(Child(row, "Name", {-200, 0, 0}), 300, 30, 4);
  content.m_Count = &Widget<UILabel>(Child(row, "Count", {150, 0, 0}), 120, 30, 4);
  content.m_LockImage = &Widget<UISprite>(Child(row, "Locked", {380, 0, 0}), 40, 40, 5);
  drag.TemplatePrefab = &row.object();
  popup.m_UseItemScrollView = &drag;
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {460, 310, 0}, 60, 60, 6, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();

  popup.m_UIChangeCover = &UIChangeCover::BuildTemplate(frame);
}

}  // namespace

void RegisterPOPUP_UseItemTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_UseItem::kPopupName, BuildPopupUseItem);
}
