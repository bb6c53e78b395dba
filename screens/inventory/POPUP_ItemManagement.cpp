#include "screens/inventory/POPUP_ItemManagement.h"

#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "app/GameMain.h"
#include "data/GameItemInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/core/Log.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"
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

void POPUP_ItemManagement::OpenPopupOnGameItem(int32_t idn, std::function<void()> refresh, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::GameItem;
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
  if (mItemType == eSELLABLE_ITEM_TYPE::GameItem) {
    SetupGameItem();
    return;
  }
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

void POPUP_ItemManagement::SetupGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  m_UseItemInfo->SetupGameItem(mItemIdn);
  m_SellPrice->set_text("");
  m_ActionText->set_text("");
  if (row == nullptr) return;
  mIsEnableSell = row->IsEnableSell();
  if (row->GoldPrice >= 0) m_SellPrice->set_text(KVL::Format("{0:N0}", row->GoldPrice));
  switch (row->ItemType) {
    case eGameItemType::Normal: m_ActionText->set_text(GlobalData::GetLocalizeText("POPUP_ItemManagement_GainRoot")); break;
    case eGameItemType::Useable: m_ActionText->set_text(GlobalData::GetLocalizeText("POPUP_ItemManagement_Use")); break;
    case eGameItemType::Openable:
    case eGameItemType::GiftSelect: m_ActionText->set_text(GlobalData::GetLocalizeText("POPUP_ItemManagement_Open")); break;
    default: break;
  }
}

void POPUP_ItemManagement::AfterCountChange() {
  m_UseItemInfo->UpdateHaveCount();
  if (HaveCount() < 1) Close();
  if (mRefresh) mRefresh();
}

void POPUP_ItemManagement::OnSellClosed(int btnId, const ValueArray& /*parameters*/) {
  if (btnId == 0) AfterCountChange();
}

void POPUP_ItemManagement::OnUseClosed(int btnId, const ValueArray& /*parameters*/) {
  if (btnId == 1 || btnId == 2) AfterCountChange();
}

void POPUP_ItemManagement::UseGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  if (row == nullptr) return;
  AlarmManager* alarms = AlarmManager::Instance();
  const auto active = static_cast<int32_t>(PlayerGameItemData::Instance().GetUsedItemList(mItemIdn).size());
  if (row->IsEnableStack() && active >= row->OptionMaxCount) {
    if (alarms != nullptr) alarms->Show("PAGE_Inventory_ErrMaxStack");
    return;
  }
  if (row->OptionFunction == eGameItem_FunctionType::EXP_User && PlayerData::Instance().IsMaxAccountLevel()) {
    if (alarms != nullptr) alarms->Show("PAGE_Inventory_ErrMaxAccountLevel");
    return;
  }
  if (row->OptionFunction == eGameItem_FunctionType::NicknameChange || row->OptionFunction == eGameItem_FunctionType::EXP_Card) {
    // The nickname change and the card picker come with their own screens.
    engine::Log::Warning(KVL::Format("ItemManagement: game item {0} needs a screen that is not built", mItemIdn));
    return;
  }
  POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Use, mItemType, mItemIdn, 0,
                            ScreenCallback(*this, &POPUP_ItemManagement::OnUseClosed));
}

void POPUP_ItemManagement::OpenGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  if (row == nullptr) return;
  if (row->ItemType == eGameItemType::GiftSelect) {
    engine::Ref<POPUP_ItemManagement> self(this);
    POPUP_GiftBoxSelectOpen::OpenPopup(mItemIdn, [self](int btnId, const ValueArray&) {
      if (self && btnId == 1) self->OnUseClosed(2, {});
    });
    return;
  }
  if (HaveCount() > 1) {
    POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Open, mItemType, mItemIdn, 0,
                              ScreenCallback(*this, &POPUP_ItemManagement::OnUseClosed));
    return;
  }
  C2G_GameItemOpen request;
  _P_GameItemOpenData open;
  open.item_idn = mItemIdn;
  open.count = 1;
  request.open_list.push_back(open);
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  engine::Ref<POPUP_ItemManagement> self(this);
  const bool sent = PlayerNetwork::Send<C2G_GameItemOpen, G2C_GameItemOpenAck>(request, [self](const G2C_GameItemOpenAck&) {
    if (GameMain* m = GameMain::Instance()) m->UnlockInput();
    if (self) self->OnUseClosed(2, {});
  });
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_ItemManagement::OnActionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mItemType == eSELLABLE_ITEM_TYPE::GameItem) {
    const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
    if (row == nullptr) return;
    if (row->ItemType == eGameItemType::Normal) {
      if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_ItemManagement_NotFoundGainRoot");
    } else if (row->ItemType == eGameItemType::Useable) {
      UseGameItem();
    } else if (row->ItemType == eGameItemType::Openable || row->ItemType == eGameItemType::GiftSelect) {
      OpenGameItem();
    }
    return;
  }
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
