/*
 * Answers the tutorial scripts' questions about three pages and carries out the steps they ask
 * for. Pointing at a list entry takes two calls that share one order: a move brings the guide's
 * item to the front of the page's own data list, and a later lookup turns an index into the row's
 * game object. Ownership comes from PlayerEquipData, not from the page. The two server requests go
 * through SendThen, which hands control back to the script. Page calls test the page reference
 * first and otherwise answer null, false, 0 or do nothing.
 */
#include "screens/inventory/InventoryTutorialHosts.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/PAGE_EquipmentResourceEquip.h"
#include "screens/inventory/PAGE_EquipmentUpgrade.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"
#include "screens/inventory/UIPageInventoryEquipment.h"

namespace {

// The answer runs `answered` whatever it says; an unsent request runs it at once so the caller's
// lock is let go.
template <typename Request, typename Ack>
void SendThen(const Request& request, std::function<void()> answered) {
  // Shared because two places may need the function: the answer's callback, which can outlive this
  // call, and the fallback below. Moving it into the callback alone would leave the fallback
  // nothing to run. An empty function is skipped in both places.
  auto shared = std::make_shared<std::function<void()>>(std::move(answered));
  const bool sent = PlayerNetwork::SendAwaited<Request, Ack>(request, [shared](const Ack&) {
    if (*shared) (*shared)();
  });
  if (!sent && *shared) (*shared)();
}

}  // namespace

// ---- inventory page

InventoryTutorialHost::InventoryTutorialHost(PAGE_Inventory& page) : mPage(&page) {}

UIPageInventoryEquipment* InventoryTutorialHost::Equipment() const {
  return mPage ? mPage->m_Equipment.get() : nullptr;
}

// The cast also covers a null component and one of another type; both give null.
engine::GameObject* InventoryTutorialHost::GetProduct(engine::Component* productList,
                                                      int equipmentIdn) {
  auto* list = dynamic_cast<UIInventoryEquipmentMenuProductList*>(productList);
  return list != nullptr ? list->GetProduct(equipmentIdn) : nullptr;
}

int InventoryTutorialHost::SelectedGrade(engine::Component* productList) {
  auto* list = dynamic_cast<UIInventoryEquipmentMenuProductList*>(productList);
  return list != nullptr ? list->Grade() : 0;
}

// List order decides, not argument order: with entries 41, 11, 10 and the arguments 10 and 11, the
// result is 1, the place of 11.
int InventoryTutorialHost::EntryIndex(int equipmentIdn, int equipmentIdn2) const {
  UIPageInventoryEquipment* equipment = Equipment();
  if (equipment == nullptr) return -1;
  const std::vector<EquipmentPairDataInfo>& list = equipment->EquipmentPairDataList();
  const auto found = std::find_if(list.begin(), list.end(), [&](const EquipmentPairDataInfo& e) {
    return e.m_Item.idn == equipmentIdn || e.m_Item.idn == equipmentIdn2;
  });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

engine::GameObject* InventoryTutorialHost::EquipmentEntry(int equipmentIdn, int equipmentIdn2) {
  UIPageInventoryEquipment* equipment = Equipment();
  // A non-null Equipment() proves that mPage is set, so this test must stay first. With another
  // tab selected no entry is given, even if the list still holds the idn.
  if (equipment == nullptr || mPage->SelectedContent() != eINVENTORY_CONTENTS::Equipment)
    return nullptr;
  const int index = EntryIndex(equipmentIdn, equipmentIdn2);
  return index < 0 ? nullptr : equipment->GetItem(index);
}

void InventoryTutorialHost::MoveEquipmentToFront(int equipmentIdn, int equipmentIdn2) {
  const int index = EntryIndex(equipmentIdn, equipmentIdn2);
  // Stops for a missing entry (-1) and for one already in front (0). Past this line Equipment()
  // cannot be null, since EntryIndex would have returned -1.
  if (index <= 0) return;
  std::vector<EquipmentPairDataInfo>& list = Equipment()->EquipmentPairDataList();
  // Rotating moves one entry and keeps the others in order: index 2 in A, B, C gives C, A, B. This
  // changes the page's own list and redraws nothing here.
  std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

bool InventoryTutorialHost::IsEquipmentTab(engine::Component* sender) {
  UIPageInventoryEquipment* equipment = Equipment();
  // The same body class also serves the jewel and resource lists, so its present content is
  // checked besides its identity.
  return equipment != nullptr && sender == equipment &&
         equipment->Content() == eINVENTORY_CONTENTS::Equipment;
}

engine::GameObject* InventoryTutorialHost::EquipmentTabTitleIcon(engine::Component* /*sender*/) {
  UIPageInventoryTabButton* tab =
      mPage ? mPage->GetTabButton(eINVENTORY_CONTENTS::Equipment) : nullptr;
  if (tab == nullptr) return nullptr;
  // A tab without an icon is pointed at as a whole.
  return tab->m_InventoryIcon ? &tab->m_InventoryIcon->gameObject() : &tab->gameObject();
}

int InventoryTutorialHost::EquipmentMenu() {
  UIPageInventoryEquipment* equipment = Equipment();
  UIPageInventoryMenu* menu = equipment != nullptr && equipment->m_MenuManager
                                  ? equipment->m_MenuManager->CurrentMenu()
                                  : nullptr;
  // 0 stands for no open menu as well as for a menu other than the two below.
  if (menu == nullptr) return 0;
  if (menu->m_MenuName == UIPageInventoryEquipment::MENU_PRODUCT_LIST) return 1;
  if (menu->m_MenuName == UIPageInventoryEquipment::MENU_PRODUCT) return 2;
  return 0;
}

engine::GameObject* InventoryTutorialHost::GetGuideGradeButton() {
  UIPageInventoryEquipment* equipment = Equipment();
  if (equipment == nullptr || !equipment->m_MenuManager) return nullptr;
  // Goes through all the menu tabs by type instead of asking for the current menu, so the product
  // list is found even while another menu is open. The first one found gives the answer, even if
  // that is null.
  for (const auto& menu : equipment->m_MenuManager->m_MenuTabs) {
    if (auto* list = dynamic_cast<UIInventoryEquipmentMenuProductList*>(menu.get());
        list != nullptr) {
      return list->GetGuideGradeButton();
    }
  }
  return nullptr;
}

engine::GameObject* InventoryTutorialHost::PopupSocketButton(engine::Component* popup) {
  auto* equipment = dynamic_cast<POPUP_Equipment*>(popup);
  UIPopupEquipment* shown = equipment != nullptr ? equipment->m_TargetEquipment.get() : nullptr;
  // The popup's parts are tested from the outside in, as each is reached through the one before; a
  // popup of another type ends here too.
  if (shown == nullptr || !shown->m_Information || !shown->m_Information->m_JewelButton)
    return nullptr;
  return &shown->m_Information->m_JewelButton->gameObject();
}

bool InventoryTutorialHost::OwnsEquipment(int equipmentIdn) {
  return PlayerEquipData::Instance().GetPossessionCount(equipmentIdn) > 0;
}

bool InventoryTutorialHost::OwnsResource(int resourceIdn) {
  return PlayerEquipData::Instance().GetPossessionCount(resourceIdn) > 0;
}

void InventoryTutorialHost::ClearRememberedItem() {
  // The memory belongs to the page class, not to an instance, so this needs no test of mPage.
  PAGE_Inventory::PageInventoryMemory().ClearIDN();
}

void InventoryTutorialHost::Refresh() {
  if (mPage) mPage->Refresh();
}

void InventoryTutorialHost::RequestComposite(int equipmentIdn, std::function<void()> answered) {
  C2G_EquipmentComposite request;
  request.equipment_idn = equipmentIdn;
  SendThen<C2G_EquipmentComposite, G2C_EquipmentCompositeAck>(request, std::move(answered));
}

void InventoryTutorialHost::RequestResourceEquip(int equipmentIdn, int resourceIdn,
                                                 std::function<void()> answered) {
  C2G_EquipmentResourceEquip request;
  request.card_idn = 0;
  request.equipment_idn = equipmentIdn;
  request.expand_idn = 0;
  // The request carries a single resource, for equip position 1, whatever other positions the
  // equipment has.
  P_EquipResourceData resource;
  resource.equip_position = 1;
  resource.equip_resource_idn = resourceIdn;
  request.resource_list.push_back(resource);
  SendThen<C2G_EquipmentResourceEquip, G2C_EquipmentResourceEquipAck>(request, std::move(answered));
}

// ---- jewel page

EquipmentResourceEquipTutorialHost::EquipmentResourceEquipTutorialHost(
    PAGE_EquipmentResourceEquip& page)
    : mPage(&page) {}

bool EquipmentResourceEquipTutorialHost::MoveResourceToFront(int resourceIdn) {
  return mPage && mPage->MoveResourceToFront(resourceIdn);
}

engine::GameObject* EquipmentResourceEquipTutorialHost::FirstResourceSelectButton() {
  // Takes whatever row is first at this moment, so MoveResourceToFront has to come earlier for it
  // to be the guide's jewel. The button is found by its child name; renaming it in the row's
  // template would make this return null.
  engine::GameObject* row = mPage ? mPage->GetResource(0) : nullptr;
  engine::Transform* button = row != nullptr ? row->transform().Find("Btn_Select") : nullptr;
  return button != nullptr ? &button->gameObject() : nullptr;
}

bool EquipmentResourceEquipTutorialHost::OwnsResource(int resourceIdn) {
  return PlayerEquipData::Instance().GetPossessionCount(resourceIdn) > 0;
}

void EquipmentResourceEquipTutorialHost::ClearReadyResorce() {
  if (mPage) mPage->ClearReadyResorce();
}

void EquipmentResourceEquipTutorialHost::OnClickedReadyResourceEquipSlot(int resourceIdn) {
  if (mPage) mPage->OnClickedReadyResourceEquipSlot(resourceIdn);
}

void EquipmentResourceEquipTutorialHost::DoEquipResourceProcess() {
  if (mPage) mPage->DoEquipResourceProcess();
}

// ---- upgrade page

EquipmentUpgradeTutorialHost::EquipmentUpgradeTutorialHost(PAGE_EquipmentUpgrade& page)
    : mPage(&page) {}

engine::GameObject* EquipmentUpgradeTutorialHost::GetEquipment(int index) {
  return mPage ? mPage->GetEquipment(index) : nullptr;
}

void EquipmentUpgradeTutorialHost::MoveMaterialToFront(int equipmentIdn) {
  if (!mPage) return;
  std::vector<EquipmentPairDataInfo>& list = mPage->EquipPairList();
  const auto found = std::find_if(
      list.begin(), list.end(),
      [equipmentIdn](const EquipmentPairDataInfo& e) { return e.m_Item.idn == equipmentIdn; });
  // Only the first match moves: 20 in 41, 40, 20 gives 20, 41, 40. The end test is required
  // because found + 1 would run past the list; a match already in front is left as it is.
  if (found != list.end()) std::rotate(list.begin(), found, found + 1);
}

void EquipmentUpgradeTutorialHost::ClearMaterials() {
  if (mPage) mPage->ClearMaterialList();
}

bool EquipmentUpgradeTutorialHost::AddMaterial(int equipmentIdn, int count) {
  // False means that the page is gone or that it did not take the material.
  return mPage && mPage->AddMaterial(equipmentIdn, 0, count, true);
}

void EquipmentUpgradeTutorialHost::Refresh() {
  if (mPage) mPage->Refresh(false);
}

void EquipmentUpgradeTutorialHost::RunUpgradeConfirmed() {
  // Enters the page's confirmation callback directly, so the upgrade goes on without the player
  // answering. It works on the materials picked so far, which is why a skip calls ClearMaterials
  // and AddMaterial before this.
  if (mPage) mPage->OnCheckCallback(1, {});
}
