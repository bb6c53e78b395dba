/*
 * Puts usable items into the bag's numbered slots and takes them out, by dragging or through the
 * item management popup. Slots, list rows and the drop area all lead to EquipUseItem, whose target
 * is a slot number from 1, 0 for out of the bag, or -1 to let the player pick a slot. The choice
 * is sent as a request and nothing is redrawn until the answer arrives; its handler plays the
 * animations and then calls Refresh, which reads the bag from PlayerUseItemData. Callbacks hold a
 * Ref to the popup and test it, since it may close before they run.
 */
#include "screens/inventory/POPUP_UseItem.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIConstants.h"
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
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIChangeFocus.h"
#include "ui/UIChangeRoot.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

}  // namespace

// ---- bag slot

namespace {

// Gives null when there is no PrefabManager, no parent or no icon, so users of the result test it
// first. The icon's own click is turned off because the slot or row around it handles the tap.
UI_UseItem* MakeUseItem(engine::GameObject* parent) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_UseItem* icon = prefabs != nullptr && parent != nullptr
                         ? prefabs->GetUI<UI_UseItem>("UI_UseItem", parent)
                         : nullptr;
  if (icon == nullptr) return nullptr;
  icon->ClickEnable(false, nullptr);
  icon->AddWidgetsDepth(20, -1);
  return icon;
}

// The Ref is emptied even when there is no manager to take the icon back, so a repeated call does
// nothing.
void Release(engine::Ref<UI_UseItem>& icon) {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && icon)
    prefabs->ReleaseUI(icon.get());
  icon = nullptr;
}

// The dragged copy grows to 1.3 times its size over 0.1 s.
void GrowDragged(engine::GameObject& object) {
  TweenScale::Begin(object, 0.1f, {1.3f, 1.3f, 1.0f});
}

}  // namespace

// Slot numbers start at 1, because 0 as a target means out of the bag. The icon is made only once,
// however often Init runs.
void UIPopupUseItemSlotInBag::Init(POPUP_UseItem& popup, int slot) {
  mPopup = &popup;
  SlotIdx = slot;
  if (!mUseItem) mUseItem = MakeUseItem(m_IconParent ? &m_IconParent->gameObject() : &gameObject());
  // The resting scale, which Setup and the end of a drag put back.
  if (m_IconParent) mLocalScale = m_IconParent->transform().localScale();
  SetEmpty();
}

void UIPopupUseItemSlotInBag::UnInit() {
  Release(mUseItem);
}

// A null row empties the slot. Otherwise the alpha is set back to 1, undoing an earlier SetEmpty.
void UIPopupUseItemSlotInBag::Setup(const UseItemInfo* row, int32_t count) {
  if (row == nullptr) {
    SetEmpty();
  } else {
    mUseItemInfo = row;
    mUseItemIDN = row->IDN;
    if (m_IconParent) m_IconParent->set_alpha(1.0f);
    if (mUseItem) {
      mUseItem->Setup(row, count);
      mUseItem->SetShow(true);
    }
  }
  // Done for an empty slot too, so a changed scale isn't passed on to the next item shown here.
  if (m_IconParent) m_IconParent->transform().set_localScale(mLocalScale);
}

// Only hides the icon; the slot and its collider stay, so an item can still be dropped on it. The
// number 0 is what makes taps and drags do nothing.
void UIPopupUseItemSlotInBag::SetEmpty() {
  mUseItemInfo = nullptr;
  mUseItemIDN = 0;
  if (m_IconParent) m_IconParent->set_alpha(0.0f);
}

// The ended callback runs whether or not there is an animation: at once if it is absent or Play
// refuses, otherwise handed to Play. Callers rely on this, as their redraw may hang on it.
void UIPopupUseItemSlotInBag::PlayUnEquipAni(std::function<void()> ended) {
  if (!m_UnEquipAnim || !m_UnEquipAnim->Play(
                            "UseItem_UnEquip", ended ? ended : [] {})) {
    if (ended) ended();
  }
}

// Removing sends 0. Placing sends this slot's own number, so it has to be called on the slot that
// receives the item.
void UIPopupUseItemSlotInBag::DragAndDropUseItem(int32_t idn, bool remove) {
  if (POPUP_UseItem* popup = mPopup.get()) popup->EquipUseItem(idn, remove ? 0 : SlotIdx);
}

void UIPopupUseItemSlotInBag::OnClick() {
  SoundA();
  if (UseItemIDN() > 0 && mPopup) mPopup->OpenItemManagement(UseItemIDN());
}

void UIPopupUseItemSlotInBag::StartDragging() {
  // UseItemIDN is what was last drawn, while the model knows what is in the bag now. Both must
  // agree before a drag starts.
  if (UseItemIDN() <= 0 || !PlayerUseItemData::Instance().IsExistInBag(UseItemIDN())) return;
  mDragAndDropSlot = this;
  UIDragDropItem::StartDragging();
  // The copy's own icon parent grows, the slot left behind keeps its size.
  if (engine::GameObject* copy = dragged()) {
    // The copy is a clone of this slot, so it has a slot component with an icon parent of its own.
    auto* slot = copy->GetComponent<UIPopupUseItemSlotInBag>();
    GrowDragged(slot != nullptr && slot->m_IconParent ? slot->m_IconParent->gameObject() : *copy);
  }
}

void UIPopupUseItemSlotInBag::OnDragDropRelease(engine::GameObject* surface) {
  // Read before the base class ends the drag, so the steps below work with the item that was
  // dragged.
  const int32_t idn = UseItemIDN();
  UIDragDropItem::OnDragDropRelease(surface);
  mDragAndDropSlot = nullptr;
  if (m_IconParent) m_IconParent->transform().set_localScale(mLocalScale);
  // With no object under the release, nothing changes: the item stays where it was.
  if (surface == nullptr || idn <= 0) return;
  // The receiving slot makes the call, so an item dragged from slot 1 to slot 3 is sent with
  // position 3. A release on the drop area between the slots matches neither branch and leaves the
  // bag as it is.
  if (auto* other = surface->GetComponent<UIPopupUseItemSlotInBag>()) {
    other->DragAndDropUseItem(idn, false);
  } else if (surface->GetComponent<UIPopupUseItemDropAreaInBag>() == nullptr) {
    // Dropped outside the bag: out of it.
    DragAndDropUseItem(idn, true);
  }
}

void UIPopupUseItemSlotInBag::OnDestroy() {
  // Cleared only if it names this slot; a dragged copy is a slot too, and its end must not wipe
  // the mark of its source.
  if (mDragAndDropSlot == this) mDragAndDropSlot = nullptr;
  UIDragDropItem::OnDestroy();
}

// ---- list row

void UIPopupUseItemUseItem::Init(POPUP_UseItem& popup) {
  mPopup = &popup;
  if (!mUseItem) mUseItem = MakeUseItem(m_IconParent ? m_IconParent.get() : &gameObject());
}

void UIPopupUseItemUseItem::UnInit() {
  Release(mUseItem);
}

// A null row hides the icon. The inBag flag shows the lock image and also keeps StartDragging from
// starting.
void UIPopupUseItemUseItem::Setup(const UseItemInfo* row, int32_t count, bool inBag) {
  mIsInBag = inBag;
  if (mUseItem) {
    mUseItem->Setup(row, count);
    mUseItem->SetShow(row != nullptr);
  }
  if (m_LockImage) m_LockImage->set_alpha(inBag ? 1.0f : 0.0f);
}

void UIPopupUseItemUseItem::OnClick() {
  SoundA();
  if (UseItemIDN() > 0 && mPopup) mPopup->OpenItemManagement(UseItemIDN());
}

void UIPopupUseItemUseItem::StartDragging() {
  // An item already in the bag is moved or removed from its slot, not from the list; its row can
  // still be tapped.
  if (mIsInBag || UseItemIDN() <= 0) return;
  mDragAndDropRow = this;
  UIDragDropItem::StartDragging();
  // Here the whole copy grows, unlike the bag slot, which enlarges just its icon parent.
  if (engine::GameObject* copy = dragged()) GrowDragged(*copy);
}

void UIPopupUseItemUseItem::OnDragDropRelease(engine::GameObject* surface) {
  const int32_t idn = UseItemIDN();
  UIDragDropItem::OnDragDropRelease(surface);
  mDragAndDropRow = nullptr;
  if (surface == nullptr || idn <= 0) return;
  // A slot takes the item at its own number, even when it is occupied. The drop area leaves the
  // choice of slot to AddBag, and a release anywhere else changes nothing.
  if (auto* slot = surface->GetComponent<UIPopupUseItemSlotInBag>()) {
    slot->DragAndDropUseItem(idn, false);
  } else if (auto* area = surface->GetComponent<UIPopupUseItemDropAreaInBag>()) {
    area->AddBag(idn);
  }
}

void UIPopupUseItemUseItem::OnDestroy() {
  if (mDragAndDropRow == this) mDragAndDropRow = nullptr;
  UIDragDropItem::OnDestroy();
}

// ---- drop area

void UIPopupUseItemDropAreaInBag::AddBag(int32_t idn) {
  POPUP_UseItem* popup = mPopup.get();
  // An item already in the bag keeps its position when its number is added again.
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

// Anything below 1 becomes -1, the sign for letting the player pick. Passed on as it is, a 0 would
// be read by EquipUseItem as taking the item out.
int POPUP_UseItem::FirstEmptyOrFull() {
  const int empty = PlayerUseItemData::Instance().GetEmptySlotInBag();
  return empty >= 1 ? empty : -1;
}

void POPUP_UseItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The slots in the grid's child order, numbered from 1.
  m_SlotListInBag.clear();
  if (m_SlotGrid) {
    engine::Transform& grid = m_SlotGrid->gameObject().transform();
    for (int i = 0; i < grid.childCount(); ++i) {
      if (auto* slot = grid.GetChild(i)->gameObject().GetComponent<UIPopupUseItemSlotInBag>()) {
        // Numbered by slots found, not by child index, so a child without the component leaves no
        // gap. Refresh and the answer handler depend on this: position n is entry n - 1 of the
        // list.
        slot->Init(*this, static_cast<int>(m_SlotListInBag.size()) + 1);
        m_SlotListInBag.emplace_back(slot);
      }
    }
  }
  // The list fills its rows through SetupRow, so what a row shows is decided there.
  if (m_UseItemScrollView) m_UseItemScrollView->InitBoundRows(*this, &POPUP_UseItem::SetupRow);
  if (m_DropAreaInBag) m_DropAreaInBag->Init(*this);
  if (m_UIChangeCover) m_UIChangeCover->Init();
  if (m_UseItemEquipAni) m_UseItemEquipAni->Init();
}

void POPUP_UseItem::Begin() {
  PopupBase::Begin();
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  // Loaded once per opening and destroyed in UnInit; the answer handler only plays it.
  SoundPort::Get().LoadEffectImmediate(UI_ITEM_EQUIP_FEECT_ID, queue);
  Refresh(true);
}

void POPUP_UseItem::UnInit() {
  SoundPort::Get().DestroyEffect(UI_ITEM_EQUIP_FEECT_ID);
  // Slots and rows give their icons back before the base class tears down the popup.
  for (auto& slot : m_SlotListInBag) {
    if (slot) slot->UnInit();
  }
  if (m_UseItemScrollView) m_UseItemScrollView->ItemDestroy();
  if (m_UIChangeCover) m_UIChangeCover->UnInit();
  if (m_UseItemEquipAni) m_UseItemEquipAni->UnInit();
  PopupBase::UnInit();
}

// With rebuild the item list is read again, which is needed when counts may have changed. Without
// it the list stays as it was and only bag membership is brought up to date, as after a change of
// position.
void POPUP_UseItem::Refresh(bool rebuild) {
  PlayerUseItemData& model = PlayerUseItemData::Instance();
  if (rebuild) mUseItemList = model.GetUseItemPairList();
  for (size_t i = 0; i < m_SlotListInBag.size(); ++i) {
    UIPopupUseItemSlotInBag* slot = m_SlotListInBag[i].get();
    if (slot == nullptr) continue;
    // A position naming an item no longer held is cleared in the model.
    const CS_UseItemData* item = model.GetUseItemInBag(static_cast<int>(i) + 1);
    const auto listed =
        item == nullptr ? mUseItemList.end()
                        : std::find_if(mUseItemList.begin(), mUseItemList.end(),
                                       [item](const UseItemPairDataInfo& p) {
                                         return p.m_UseItemData.useitem_idn == item->useitem_idn;
                                       });
    // An item the bag names but the kept list doesn't contain shows as an empty slot.
    if (listed != mUseItemList.end()) {
      slot->Setup(listed->m_UseItemInfo, listed->m_UseItemData.useitem_count);
    } else {
      slot->SetEmpty();
    }
  }
  // Refreshed even if the number of rows is unchanged, because the lock images follow the bag.
  if (m_UseItemScrollView) m_UseItemScrollView->Refresh(static_cast<int>(mUseItemList.size()));
}

void POPUP_UseItem::SetupRow(UIPopupUseItemUseItem& row, int index) {
  // An index outside the current list leaves the row untouched.
  if (index < 0 || index >= static_cast<int>(mUseItemList.size())) return;
  const UseItemPairDataInfo& pair = mUseItemList[static_cast<size_t>(index)];
  const CS_UseItemData& item = pair.m_UseItemData;
  // Named after the item, so a row can be found by it: item 301 gives UseItem_301.
  row.gameObject().set_name("UseItem_" + std::to_string(item.useitem_idn));
  row.Setup(pair.m_UseItemInfo, item.useitem_count,
            PlayerUseItemData::Instance().IsExistInBag(item.useitem_idn));
}

void POPUP_UseItem::OpenItemManagement(int32_t idn) {
  engine::Ref<POPUP_UseItem> self(this);
  // The first callback rebuilds the list, since the other popup can change what is held. The
  // second acts on the equip button alone and takes the item's number from the first parameter.
  POPUP_ItemManagement::OpenPopupOnUseItem(
      idn,
      [self] {
        if (self) self->Refresh(true);
      },
      [self](int btnId, const ValueArray& parameters) {
        if (!self || btnId != POPUP_ItemManagement::kEquipButton || parameters.empty()) return;
        const int32_t* item = parameters[0].As<int32_t>();
        if (item == nullptr) return;
        // One button works both ways: an item in the bag is sent with 0 and comes out, any other
        // goes to the first empty slot, or to the player's pick when none is free.
        self->EquipUseItem(
            *item, PlayerUseItemData::Instance().IsExistInBag(*item) ? 0 : FirstEmptyOrFull());
      });
}

void POPUP_UseItem::EquipUseItem(int32_t idn, int target) {
  if (target != -1) {
    UseItemBagChange(idn, target);
    return;
  }
  // A full bag needs the cover for the player to choose a slot; without it no request is sent.
  if (!m_UIChangeCover) return;
  std::vector<UIWidget*> backgrounds;
  for (const auto& slot : m_SlotListInBag) {
    if (slot && slot->m_Background) backgrounds.push_back(slot->m_Background.get());
  }
  engine::Ref<POPUP_UseItem> self(this);
  m_UIChangeCover->Setup(backgrounds, [self, idn](int picked) {
    // A pick below 1 is no slot, so it sends nothing.
    if (!self || picked < 1) return;
    SoundA();
    self->UseItemBagChange(idn, picked);
  });
}

// Only sends. The slots keep showing the old state until the answer handler runs.
void POPUP_UseItem::UseItemBagChange(int32_t idn, int position) {
  engine::Ref<POPUP_UseItem> self(this);
  UseItemBagPosition::Send(idn, position, [self](const G2C_UseItemBagPositionAck& ack) {
    if (self) self->G2C_UseItemBagPositionAckHandler(ack);
  });
}

void POPUP_UseItem::G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& ack) {
  // Comes before the redraws below, which read the bag from the model.
  UseItemBagPosition::Answered(ack);
  engine::Ref<POPUP_UseItem> self(this);
  const auto refresh = [self] {
    if (self) self->Refresh(false);
  };
  UIPopupUseItemSlotInBag* shown = nullptr;
  // The slots have not been redrawn yet, so the one still showing the item is where it was before
  // the change. It stays null for an item that comes from the list.
  for (const auto& slot : m_SlotListInBag) {
    if (slot && slot->UseItemIDN() == ack.useitem_idn) shown = slot.get();
  }
  // Position 0 means taken out. The redraw waits for the slot's animation, or comes at once if no
  // slot shows the item.
  if (ack.update_position == 0) {
    if (shown != nullptr) {
      shown->PlayUnEquipAni(refresh);
    } else {
      refresh();
    }
    return;
  }
  // Position 1 is index 0. A position beyond the slots, or a negative one, which turns into a huge
  // unsigned index, finds no target and ends in a plain redraw.
  const size_t index = static_cast<size_t>(ack.update_position) - 1;
  UIPopupUseItemSlotInBag* target =
      index < m_SlotListInBag.size() ? m_SlotListInBag[index].get() : nullptr;
  if (target == nullptr) {
    refresh();
    return;
  }
  // On a move the old slot plays its exit without a callback, because landed does the redraw. An
  // item sent to the slot it is already in skips this.
  if (shown != nullptr && shown != target) shown->PlayUnEquipAni(nullptr);
  // Emptied so that neither the old occupant nor the new item shows here while the icon is on its
  // way.
  target->SetEmpty();
  engine::Ref<UIPopupUseItemSlotInBag> landing(target);
  const auto landed = [self, landing] {
    // Popup and slot are tested apart: without the slot the effect is skipped, but the bag is
    // still redrawn.
    if (!self) return;
    if (landing) {
      const int queue = self->m_EffectPanel ? self->m_EffectPanel->BeginRenderQueue()
                                            : UIConstants::kFirstRenderQueue;
      // The panel's queue may have changed since the effect was loaded in Begin.
      SoundPort::Get().UpdateRenderQueue(UI_ITEM_EQUIP_FEECT_ID, queue);
      // On the slot the item landed in, not where the effect was loaded.
      SoundPort::Get().PlayEffectEmitterStaticNameOn(UI_ITEM_EQUIP_FEECT_ID, "Act", "Act", 1.0f,
                                                     &landing->gameObject());
    }
    self->Refresh(false);
  };
  const engine::Vector3 at = target->m_Background ? target->m_Background->transform().position()
                                                  : target->transform().position();
  // Without the flight animation the landing is done at once, so the slot emptied above is filled
  // again.
  if (!m_UseItemEquipAni) {
    landed();
    return;
  }
  m_UseItemEquipAni->Play(
      ack.useitem_idn, PlayerUseItemData::Instance().GetUseItemCount(ack.useitem_idn), at, landed);
}

namespace {

using namespace template_parts;

// Builds the widget tree and fills the fields the methods above rely on. The order in which slots
// are added matters, as Init numbers them by child order.
void BuildPopupUseItem(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_UseItem>(b, POPUP_UseItem::kPopupName, 1000, 700);
  engine::TemplateNode bag = Child(frame, "Bag", {0, 200, 0});
  engine::TemplateNode area = Child(bag, "DropArea");
  // The area lies at depth 2 beneath the slots at depth 3, so a release over a slot finds the
  // slot, and the area catches the space around them.
  Collider(Widget<UIWidget>(area, 760, 200, 2));
  popup.m_DropAreaInBag = &area.Add<UIPopupUseItemDropAreaInBag>();
  engine::TemplateNode slots = Child(bag, "Slots");
  UIGrid& grid = slots.Add<UIGrid>();
  grid.cellWidth = 180.0f;
  grid.pivot = UIPivot::Center;
  popup.m_SlotGrid = &grid;
  for (int slot = 1; slot <= PlayerUseItemData::kBagSlots; ++slot) {
    // Slots are 180 apart from -270: slot 1 at -270, slot 2 at -90, slot 3 at 90.
    engine::TemplateNode node = Child(slots, "Slot_" + std::to_string(slot),
                                      {-270.0f + 180.0f * static_cast<float>(slot - 1), 0, 0});
    UISprite& background = Widget<UISprite>(node, 160, 160, 3);
    Collider(background);
    UIPopupUseItemSlotInBag& item = node.Add<UIPopupUseItemSlotInBag>();
    // The drag needs a hold of 0.2 s, which leaves a quick press to work as a tap.
    item.restriction = UIDragDropItem::Restriction::PressAndHold;
    item.pressAndHoldDelay = 0.2f;
    // A copy is dragged while the slot stays in place; StartDragging enlarges that copy.
    item.cloneOnDrag = true;
    item.m_Background = &background;
    engine::TemplateNode icon = Child(node, "Icon");
    item.m_IconParent = &Widget<UIWidget>(icon, 150, 150, 4);
    // Sits on the icon node, not on the slot, so the background is no part of the exit animation.
    FlitterMiniContainer& unequip = icon.Add<FlitterMiniContainer>();
    AddUseItemUnEquipSequence(icon, unequip);
    item.m_UnEquipAnim = &unequip;
  }
  engine::TemplateNode scroll = Child(frame, "List", {0, -130, 0});
  // A grid of use-item icons, seven to a line.
  UIDraggablePanel2& drag = VerticalList(scroll, 900, 380, 126.0f, 126.0f, 7);
  // A row is 118 wide in a cell of 126, leaving 8 between icons; seven cells take 882 of the
  // list's 900.
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 118, 118, 3));
  UIPopupUseItemUseItem& content = row.Add<UIPopupUseItemUseItem>();
  content.restriction = UIDragDropItem::Restriction::PressAndHold;
  content.pressAndHoldDelay = 0.2f;
  content.cloneOnDrag = true;
  content.m_IconParent = &Child(row, "Icon").object();
  content.m_LockImage = &Widget<UISprite>(Child(row, "Locked", {40, 40, 0}), 30, 30, 40);
  // This row is the pattern the list makes its rows from, so a setting changed here reaches them
  // all.
  drag.TemplatePrefab = &row.object();
  popup.m_UseItemScrollView = &drag;
  popup.m_UseItemEquipAni = &BuildUseItemEquipAni(frame);
  engine::TemplateNode effects = Child(frame, "Effects");
  // A panel of its own gives the equip effect the render queue that Begin and the landing ask for.
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(30);
  popup.m_EffectPanel = &effectPanel;
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {460, 310, 0}, 60, 60, 6, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();

  popup.m_UIChangeCover = &UIChangeCover::BuildTemplate(frame);
}

}  // namespace

// Registered under kPopupName, the name OpenPopup requests.
void RegisterPOPUP_UseItemTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_UseItem::kPopupName),
                                     BuildPopupUseItem);
}
