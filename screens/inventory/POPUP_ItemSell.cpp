#include "screens/inventory/POPUP_ItemSell.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "data/UseItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE type, eSELLABLE_ITEM_TYPE kind, int32_t idn, int32_t expandIdn,
                               delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemSellProperty>();
  record->m_PopupName = kPopupName;
  record->m_PopupType = type;
  record->m_ItemType = kind;
  record->m_ItemIdn = idn;
  record->m_ExpandIdn = expandIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ItemSell::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupItemSellProperty>();
  if (record == nullptr) return;
  mItemType = record->m_ItemType;
  mItemIdn = record->m_ItemIdn;
  mExpandIdn = record->m_ExpandIdn;
  mIsEnalbeSell = false;
  m_UseItemInfo->Init(mItemType, false, 20, 50);
  if (mItemType == eSELLABLE_ITEM_TYPE::UseItem) {
    mHaveCount = PlayerUseItemData::Instance().GetUseItemCount(mItemIdn);
    m_UseItemInfo->SetupUseItem(mItemIdn);
    if (const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(mItemIdn)) {
      mUnitItemPrice = row->GoldPrice;
      mIsEnalbeSell = row->GoldPrice >= 0;
    }
  }
  mCurrentButtonType = eButtonType::Max;
  ValueUpdate(1);
}

void POPUP_ItemSell::UnInit() {
  m_UseItemInfo->UnInit();
  PopupBase::UnInit();
}

void POPUP_ItemSell::ValueUpdate(int32_t count) {
  mNumToSell = count;
  m_Total->set_text(KVL::Format("{0:N0}", static_cast<int64_t>(count) * mUnitItemPrice));
  m_Count->set_text(std::to_string(count));
}

void POPUP_ItemSell::OnIncreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int32_t max = MaxCount();
  ValueUpdate(std::max(1, std::min(mNumToSell + 1, max)));
  if (mNumToSell >= max) mCurrentButtonType = eButtonType::Min;
}

void POPUP_ItemSell::OnDecreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ValueUpdate(std::max(mNumToSell - 1, 1));
  if (mNumToSell <= 1) mCurrentButtonType = eButtonType::Max;
}

void POPUP_ItemSell::OnMaxMinClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentButtonType == eButtonType::Min) {
    ValueUpdate(1);
    mCurrentButtonType = eButtonType::Max;
  } else {
    ValueUpdate(std::max(1, MaxCount()));
    mCurrentButtonType = eButtonType::Min;
  }
}

void POPUP_ItemSell::OnSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mIsEnalbeSell) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_ItemSell_ErrDontSell");
    return;
  }
  // Nothing held to sell, or a count beyond what is held: nothing is asked.
  const int32_t count = mNumToSell;
  if (count < 1 || count > MaxCount()) return;
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput(false, true);
  engine::Ref<POPUP_ItemSell> self(this);
  bool sent = false;
  if (mItemType == eSELLABLE_ITEM_TYPE::UseItem) {
    C2G_UseItemSell request;
    request.useitem_idn = mItemIdn;
    request.count = count;
    sent = PlayerNetwork::Send<C2G_UseItemSell, G2C_UseItemSellAck>(request, [self, count](const G2C_UseItemSellAck&) {
      if (GameMain* m = GameMain::Instance()) m->UnlockInput();
      if (self) self->Sold(count);
    });
  }
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_ItemSell::Sold(int32_t count) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->Show("POPUP_ItemSell_Saled", PlayerUseItemData::GetName(mItemIdn), count, static_cast<int64_t>(count) * mUnitItemPrice);
  }
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(0);
  Close();
}

namespace {

using namespace template_parts;

void BuildPopupItemSell(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_ItemSell>(b, POPUP_ItemSell::kPopupName, 600, 420);
  popup.m_UseItemInfo = &BuildHaveItemInfo(Child(frame, "ItemInfo", {0, 140, 0}));
  ClickButton(frame, "Btn_Decrease", {-200, 40, 0}, 80, 80, 4, popup, "OnDecreaseClicked");
  popup.m_Count = &Widget<UILabel>(Child(frame, "Count", {0, 40, 0}), 200, 40, 3);
  ClickButton(frame, "Btn_Increase", {120, 40, 0}, 80, 80, 4, popup, "OnIncreaseClicked");
  ClickButton(frame, "Btn_MaxMin", {220, 40, 0}, 80, 80, 4, popup, "OnMaxMinClicked");
  popup.m_Total = &Widget<UILabel>(Child(frame, "Total", {0, -40, 0}), 300, 36, 3);
  ClickButton(frame, "Btn_Sell", {0, -140, 0}, 260, 80, 4, popup, "OnSellClicked");
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {270, 180, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_ItemSellTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_ItemSell::kPopupName, BuildPopupItemSell);
}
