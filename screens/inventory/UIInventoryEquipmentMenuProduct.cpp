#include "screens/inventory/UIInventoryEquipmentMenuProduct.h"

#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_EquipmentPromotion.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "ui/SoundPort.h"

namespace {

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

const EquipmentInfo* Row(int32_t idn) { return idn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr; }

PAGE_Inventory* InventoryPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<PAGE_Inventory*>(main->CurrentPage()) : nullptr;
}

MenuParams Params(int32_t idn, bool clear, bool push) { return std::make_shared<const ValueArray>(ValueArray{idn, clear, push}); }

}  // namespace

// ---- material slot

void UIInventoryEquipmentMenuProductMaterial::Setup(int32_t idn, int32_t required) {
  mEquipIDN = idn;
  mRequireCount = required;
  if (m_Widget) m_Widget->gameObject().SetActive(true);
  if (m_Name) m_Name->set_text(PlayerEquipData::GetName(Row(idn)));
  const int32_t held = PlayerEquipData::Instance().GetPossessionCount(idn);
  if (m_Count) m_Count->set_text(KVL::Format(held < required ? "[EA3427]{0}[-] / {1}" : "{0} / {1}", held, required));
}

void UIInventoryEquipmentMenuProductMaterial::SetEmpty() {
  mEquipIDN = mRequireCount = 0;
  if (m_Widget) m_Widget->gameObject().SetActive(false);
}

void UIInventoryEquipmentMenuProductMaterial::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIInventoryEquipmentMenuProduct* menu = mEquipmentProduct.get()) menu->OnMaterialClicked(mEquipIDN);
}

// ---- menu

int UIInventoryEquipmentMenuProduct::GetChildDummyByMeterialCount(int count, int index) {
  if (index < 0 || index >= count) return -1;
  switch (count) {
    case 1: return 0;
    case 2: return index + 1;
    case 3: return index + 3;
    default: return -1;
  }
}

int32_t UIInventoryEquipmentMenuProduct::GetEquipmentIDNByParams(const MenuParams& params) {
  if (!params || params->empty()) return 0;
  const int32_t* idn = (*params)[0].As<int32_t>();
  return idn != nullptr ? *idn : 0;
}

void UIInventoryEquipmentMenuProduct::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT;
  for (const auto& slot : m_ComposeRequireItems) {
    if (slot) slot->Init(*this);
  }
}

bool UIInventoryEquipmentMenuProduct::IsCheckSameParams(const MenuParams& params) const {
  return GetEquipmentIDNByParams(params) == GetEquipmentIDNByParams(Param());
}

void UIInventoryEquipmentMenuProduct::Show(MenuParams params) {
  const bool* clear = params && params->size() >= 2 ? (*params)[1].As<bool>() : nullptr;
  const bool* push = params && params->size() >= 3 ? (*params)[2].As<bool>() : nullptr;
  if (!params || params->size() < 2) {
    mParamStack.clear();
  } else {
    if (clear != nullptr && *clear) mParamStack.clear();
    const int32_t shown = GetEquipmentIDNByParams(Param());
    if (push != nullptr && *push && shown > 0) mParamStack.push_back(shown);
  }
  UIPageInventoryMenu::Show(std::move(params));
  Refresh();
}

void UIInventoryEquipmentMenuProduct::Hide(bool reset) {
  UIPageInventoryMenu::Hide(reset);
  mParamStack.clear();
}

void UIInventoryEquipmentMenuProduct::Refresh() {
  const int32_t idn = GetEquipmentIDNByParams(Param());
  if (idn == 0) return;
  mEquipmentInfo = Row(idn);
  for (const auto& slot : m_ComposeRequireItems) {
    if (slot) slot->SetEmpty();
  }
  if (mEquipmentInfo == nullptr) return;
  if (m_Title) m_Title->set_text(UIColor::GetColorizeEquipString(mEquipmentInfo->NameKey, mEquipmentInfo->Grade, 0, false));
  const auto& materials = mEquipmentInfo->ProductionList;
  const int count = static_cast<int>(materials.size());
  bool complete[3] = {false, false, false};
  for (int i = 0; i < count; ++i) {
    const int slot = GetChildDummyByMeterialCount(count, i);
    if (slot >= 0 && slot < static_cast<int>(m_ComposeRequireItems.size()) && m_ComposeRequireItems[static_cast<size_t>(slot)]) {
      m_ComposeRequireItems[static_cast<size_t>(slot)]->Setup(materials[static_cast<size_t>(i)].ReqMaterialIDN,
                                                             materials[static_cast<size_t>(i)].ReqMaterialCount);
    }
    if (i < 3) {
      complete[i] = PlayerEquipData::Instance().GetPossessionCount(materials[static_cast<size_t>(i)].ReqMaterialIDN) >=
                    materials[static_cast<size_t>(i)].ReqMaterialCount;
    }
  }
  // The same line groups as the promotion's.
  if (m_LinkGroup) m_LinkGroup->set_text(count >= 1 && count <= 3 ? POPUP_EquipmentPromotion::LinkGroup(complete[0], complete[1], complete[2]) : "");
  int64_t subCost = 0;
  const bool craftable = PlayerEquipData::Instance().IsEnablecompositeness(idn, subCost);
  mTotalCost = mEquipmentInfo->ProductionCost + subCost;
  const bool batch = craftable && subCost > 0;
  if (m_BatchProductWidget) m_BatchProductWidget->gameObject().SetActive(batch);
  if (m_ProductWidget) m_ProductWidget->gameObject().SetActive(!batch);
  if (batch) {
    if (m_UnitProductCostText) m_UnitProductCostText->set_text(KVL::Format("{0:N0}", mEquipmentInfo->ProductionCost));
    if (m_BatchProductCostText) m_BatchProductCostText->set_text(KVL::Format("{0:N0}", mTotalCost));
  } else if (m_ProductCost) {
    m_ProductCost->set_text(KVL::Format("{0:N0}", mTotalCost));
  }
  if (m_CloseButton) m_CloseButton->set_activeIndex(mParamStack.empty() ? 0 : 1);
}

bool UIInventoryEquipmentMenuProduct::HandleBackButtonProcess() {
  if (mParamStack.empty()) return false;
  const int32_t idn = mParamStack.back();
  mParamStack.pop_back();
  UIPageInventoryMenu::Show(Params(idn, false, false));
  Refresh();
  return true;
}

void UIInventoryEquipmentMenuProduct::OnMaterialClicked(int32_t materialIdn) {
  const EquipmentInfo* material = Row(materialIdn);
  if (material == nullptr) return;
  if (material->ProductionCost < 1) {
    POPUP_DropGuide::OpenPopup_Equip(materialIdn, 0, PAGE_Inventory::kPageName, [](int, const ValueArray&) {
      if (PAGE_Inventory* page = InventoryPage()) page->Refresh();
    });
    return;
  }
  Show(Params(materialIdn, false, true));
}

void UIInventoryEquipmentMenuProduct::OnRunProductClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mEquipmentInfo == nullptr) {
    Toast("PAGE_Inventory_InvalidComposite");
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  int64_t subCost = 0;
  if (!PlayerEquipData::Instance().IsEnablecompositeness(mEquipmentInfo->IDN, subCost)) {
    Toast("PAGE_Inventory_DonthaveItem");
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  mTotalCost = mEquipmentInfo->ProductionCost + subCost;
  engine::Ref<UIInventoryEquipmentMenuProduct> self(this);
  const auto checked = [self](int btnId) {
    if (self) self->OnCheckCallback(btnId);
  };
  const int32_t cost = mTotalCost > INT32_MAX ? INT32_MAX : static_cast<int32_t>(mTotalCost);
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, cost, checked, ePointMixDisableContents::EquipProduct)) {
    OnCheckCallback(0);
  }
}

void UIInventoryEquipmentMenuProduct::OnCheckCallback(int btnId) {
  if (btnId != 1 || mEquipmentInfo == nullptr) {
    RaiseEvent("EquipItemCompositionAck", this);
    return;
  }
  C2G_EquipmentComposite request;
  request.equipment_idn = mEquipmentInfo->IDN;
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<UIInventoryEquipmentMenuProduct> self(this);
  const bool sent = PlayerNetwork::Send<C2G_EquipmentComposite, G2C_EquipmentCompositeAck>(
      request, [self](const G2C_EquipmentCompositeAck& ack) {
        if (self) {
          self->G2C_EquipItemCompositionAckHandler(ack);
        } else if (GameMain* m = GameMain::Instance()) {
          m->UnlockInput();
        }
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void UIInventoryEquipmentMenuProduct::G2C_EquipItemCompositionAckHandler(const G2C_EquipmentCompositeAck& ack) {
  RaiseEvent("EquipItemCompositionAck", this);
  if (PAGE_Inventory* page = InventoryPage()) {
    if (auto* tab = dynamic_cast<UIPageInventoryEquipment*>(page->m_Equipment.get())) tab->ClosePackageSellAndDisolve();
  }
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  StartTask(PlayItemMakeEffect(ack.composite_equipment.idn, ack.is_critical_product));
}

engine::Task UIInventoryEquipmentMenuProduct::PlayItemMakeEffect(int32_t /*madeIdn*/, bool /*critical*/) {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  SoundPort::Get().PlayOneShot("UI_ItemMake");
  // The make effects and the flight into the list play on the content's panels.
  co_await engine::WaitSeconds{1.0f};
  RaiseEvent("MakeEffect_End", this);
  if (PAGE_Inventory* page = InventoryPage()) page->Refresh();
  Refresh();
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
