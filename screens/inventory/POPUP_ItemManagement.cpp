#include "screens/inventory/POPUP_ItemManagement.h"

#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "data/UseItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_ItemManagement::OpenPopupOnUseItem(int32_t idn, std::function<void()> refresh, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::UseItem;
  record->m_ItemIdn = idn;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

int32_t POPUP_ItemManagement::HaveCount() const { return m_UseItemInfo->HaveCount; }

void POPUP_ItemManagement::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupItemManagementProperty>();
  if (record == nullptr) return;
  mItemType = record->m_ItemType;
  mItemIdn = record->m_ItemIdn;
  mRefresh = record->m_RefreshHandler;
  mIsEnableSell = false;
  m_UseItemInfo->Init(mItemType, false, 30, 50);
  m_SellText->set_text(GlobalData::GetLocalizeText("POPUP_ItemManagement_Sell"));
  if (mItemType != eSELLABLE_ITEM_TYPE::UseItem) return;
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  m_UseItemInfo->SetupUseItem(mItemIdn);
  if (row != nullptr && row->GoldPrice >= 0) {
    mIsEnableSell = true;
    m_SellPrice->set_text(KVL::Format("{0:N0}", row->GoldPrice));
  } else {
    m_SellPrice->set_text("");
  }
  const PlayerUseItemData& model = PlayerUseItemData::Instance();
  // Out of the bag, into a free slot, or over one of the four.
  const char* action = model.GetBagPosition(mItemIdn) != 0 ? "POPUP_ItemManagement_ReleaseWear"
                       : model.GetEmptySlotInBag() > 0     ? "POPUP_ItemManagement_Wear"
                                                           : "POPUP_ItemManagement_SwapItem";
  m_ActionText->set_text(GlobalData::GetLocalizeText(action));
}

void POPUP_ItemManagement::UnInit() {
  m_UseItemInfo->UnInit();
  PopupBase::UnInit();
}

void POPUP_ItemManagement::OnSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mIsEnableSell) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_ItemManagement_ErrDontSell");
    return;
  }
  POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, mItemType, mItemIdn, 0,
                            ScreenCallback(*this, &POPUP_ItemManagement::OnSellClosed));
}

void POPUP_ItemManagement::OnSellClosed(int btnId, const ValueArray& /*parameters*/) {
  if (btnId != 0) return;
  m_UseItemInfo->UpdateHaveCount();
  if (HaveCount() < 1) Close();
  if (mRefresh) mRefresh();
}

void POPUP_ItemManagement::OnActionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mItemType != eSELLABLE_ITEM_TYPE::UseItem) return;
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(kEquipButton);
    record->SetCallbackParams({mItemIdn});
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

void BuildPopupItemManagement(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_ItemManagement>(b, POPUP_ItemManagement::kPopupName, 640, 460);
  popup.m_UseItemInfo = &BuildHaveItemInfo(Child(frame, "ItemInfo", {0, 110, 0}));
  popup.m_SellPrice = &Widget<UILabel>(Child(frame, "SellPrice", {0, 60, 0}), 300, 32, 3);
  engine::TemplateNode sell = ClickButton(frame, "Btn_Sell", {-150, -150, 0}, 240, 80, 4, popup, "OnSellClicked");
  popup.m_SellText = &Widget<UILabel>(Child(sell, "Text"), 220, 32, 5);
  engine::TemplateNode action = ClickButton(frame, "Btn_Action", {150, -150, 0}, 240, 80, 4, popup, "OnActionClicked");
  popup.m_ActionText = &Widget<UILabel>(Child(action, "Text"), 220, 32, 5);
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {290, 200, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_ItemManagementTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_ItemManagement::kPopupName,
                                     BuildPopupItemManagement);
}
