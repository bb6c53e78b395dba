#include "screens/inventory/POPUP_ItemSell.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/AccountLevelInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/core/Log.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_UseItem.h"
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

int32_t POPUP_ItemSell::GetEnableMaxCount(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind, int32_t haveCount,
                                          const UseLimit& limit) {
  const int32_t held = std::max(haveCount, 0);
  if (mode != eSELLABLE_POPUP_TYPE::Use || kind != eSELLABLE_ITEM_TYPE::GameItem || limit.row == nullptr) return held;
  const GameItemInfo& row = *limit.row;
  using F = eGameItem_FunctionType;
  switch (row.OptionFunction) {
    case F::DungeonGold_AddRate:
    case F::DungeonEXP_AddRate:
    case F::DungeonItem_AddRate:
    case F::DungeonCardPiece_AddRate:
      if (!row.IsEnableStack()) return held;
      return std::clamp(row.OptionMaxCount - limit.activeUses, 0, held);
    case F::EXP_User:
    case F::EXP_Card: {
      if (!limit.missingExp) return held;
      const auto unit = static_cast<int32_t>(row.OptionValue);
      if (unit < 1) {
        engine::Log::Warning(KVL::Format("ItemSell: game item {0} gives no whole experience; nothing can be used", row.IDN));
        return 0;
      }
      const int32_t missing = *limit.missingExp;
      const int32_t needed = missing < 1 ? 0 : (missing + unit - 1) / unit;
      return std::min(held, needed);
    }
    default:
      return held;
  }
}

std::optional<int32_t> POPUP_ItemSell::MissingExp() const {
  if (mGameItemRow == nullptr) return std::nullopt;
  if (mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_User) {
    const PlayerData& player = PlayerData::Instance();
    const AccountLevelInfo* top = AccountLevelInfoManager::Instance().GetInfoByIntKey(player.mGameConfig().account_level_max - 1);
    const int32_t target = top != nullptr ? top->Exp : player.AccountExp();
    return target - player.AccountExp();
  }
  if (mGameItemRow->OptionFunction != eGameItem_FunctionType::EXP_Card) return std::nullopt;
  const PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* card = cards.GetCard(mExpandIdn);
  const CardInfo* cardRow = CardInfoManager::Instance().GetInfoByIntKey(mExpandIdn);
  if (card == nullptr || cardRow == nullptr) return std::nullopt;
  const int levelMax = cards.mCardConfig().card_level_max;
  const int accountLevel = PlayerData::Instance().AccountLevel();
  const CardLevelExpInfoManager& levels = CardLevelExpInfoManager::Instance();
  int32_t target = card->exp;
  if (cards.HasCardLevelMaxAccountMax() && accountLevel < levelMax) {
    if (const auto* row = levels.GetInfoByLevel(accountLevel, cardRow->Grade)) target = row->Exp - 1;
  } else if (const auto* row = levels.GetInfoByLevel(levelMax - 1, cardRow->Grade)) {
    target = row->Exp;
  }
  return target - card->exp;
}

int32_t POPUP_ItemSell::MaxCount() const {
  UseLimit limit;
  limit.row = mGameItemRow;
  if (mGameItemRow != nullptr) {
    limit.activeUses = PlayerGameItemData::Instance().GetUsedItemCount(mItemIdn);
    limit.missingExp = MissingExp();
  }
  return GetEnableMaxCount(mPopupType, mItemType, mHaveCount, limit);
}

void POPUP_ItemSell::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupItemSellProperty>();
  if (record == nullptr) return;
  mPopupType = record->m_PopupType;
  mItemType = record->m_ItemType;
  mItemIdn = record->m_ItemIdn;
  mExpandIdn = record->m_ExpandIdn;
  mIsEnalbeSell = true;
  mUnitItemPrice = 0;
  mGameItemRow = nullptr;
  m_UseItemInfo->Init(mItemType, false, 20, 50);
  switch (mItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: {
      const PlayerCardData& cards = PlayerCardData::Instance();
      if (const CS_CardData* card = cards.GetCard(mItemIdn)) {
        mHaveCount = card->card_piece;
      } else if (const CS_CardPieceData* piece = cards.GetCardPiece(mItemIdn)) {
        mHaveCount = piece->piece_count;
      }
      m_UseItemInfo->SetupCardPiece(mItemIdn);
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      const CS_CardPieceConfig* config = row != nullptr ? cards.GetCardPieceConfig(row->Grade) : nullptr;
      // Without its grade's configuration a piece has no price: the management popup refuses it,
      // and so does this one.
      mIsEnalbeSell = config != nullptr && config->sell_price >= 0;
      if (config != nullptr) mUnitItemPrice = config->sell_price;
      break;
    }
    case eSELLABLE_ITEM_TYPE::Equipment: {
      mHaveCount = mExpandIdn != 0 ? 1 : PlayerEquipData::Instance().GetPossessionCount(mItemIdn);
      const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      mIsEnalbeSell = row != nullptr && row->GoldPrice >= 0;
      if (row != nullptr) {
        m_UseItemInfo->SetupEquipment(mItemIdn, mExpandIdn, false);
        mUnitItemPrice = row->GoldPrice;
      }
      break;
    }
    case eSELLABLE_ITEM_TYPE::UseItem: {
      mHaveCount = PlayerUseItemData::Instance().GetUseItemCount(mItemIdn);
      const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      mIsEnalbeSell = row != nullptr && row->GoldPrice >= 0;
      if (row != nullptr) {
        m_UseItemInfo->SetupUseItem(mItemIdn);
        mUnitItemPrice = row->GoldPrice;
      }
      break;
    }
    case eSELLABLE_ITEM_TYPE::GameItem: {
      mHaveCount = PlayerGameItemData::Instance().GetItemCount(mItemIdn);
      mGameItemRow = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      if (mGameItemRow != nullptr) {
        m_UseItemInfo->SetupGameItem(mItemIdn);
        if (mPopupType == eSELLABLE_POPUP_TYPE::Sell) {
          mUnitItemPrice = mGameItemRow->GoldPrice;
          mIsEnalbeSell = mGameItemRow->IsEnableSell();
        }
      } else {
        mIsEnalbeSell = false;
      }
      break;
    }
    default:
      mIsEnalbeSell = false;
      break;
  }
  const char* title = mPopupType == eSELLABLE_POPUP_TYPE::Sell  ? "POPUP_ItemSell_Sell"
                      : mPopupType == eSELLABLE_POPUP_TYPE::Use ? "POPUP_ItemSell_Use"
                                                                : "POPUP_ItemSell_Open";
  if (m_ButtonTitle) m_ButtonTitle->set_text(GlobalData::GetLocalizeText(title));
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
  // Only a count the limit allows is asked for: with nothing allowed nothing is sent.
  const int32_t count = mNumToSell;
  if (count < 1 || count > MaxCount()) return;
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput(false, true);
  engine::Ref<POPUP_ItemSell> self(this);
  const auto unlock = [] {
    if (GameMain* m = GameMain::Instance()) m->UnlockInput();
  };
  const auto sold = [self, count, unlock](const auto&) {
    unlock();
    if (self) self->Sold(count);
  };
  bool sent = false;
  switch (mItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: {
      C2G_CardPieceSell request;
      request.cardpiece_idn = mItemIdn;
      request.count = count;
      sent = PlayerNetwork::Send<C2G_CardPieceSell, G2C_CardPieceSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::Equipment: {
      C2G_EquipmentSell request;
      request.equipment_idn = mItemIdn;
      request.expand_idn = mExpandIdn;
      request.count = count;
      sent = PlayerNetwork::Send<C2G_EquipmentSell, G2C_EquipmentSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::UseItem: {
      C2G_UseItemSell request;
      request.useitem_idn = mItemIdn;
      request.count = count;
      sent = PlayerNetwork::Send<C2G_UseItemSell, G2C_UseItemSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::GameItem:
      if (mPopupType == eSELLABLE_POPUP_TYPE::Sell) {
        C2G_GameItemSell request;
        request.item_idn = mItemIdn;
        request.count = count;
        sent = PlayerNetwork::Send<C2G_GameItemSell, G2C_GameItemSellAck>(request, sold);
      } else if (mPopupType == eSELLABLE_POPUP_TYPE::Open) {
        C2G_GameItemOpen request;
        _P_GameItemOpenData open;
        open.item_idn = mItemIdn;
        open.count = count;
        request.open_list.push_back(open);
        sent = PlayerNetwork::Send<C2G_GameItemOpen, G2C_GameItemOpenAck>(request, [self, unlock](const G2C_GameItemOpenAck&) {
          unlock();
          if (!self) return;
          if (PopupProperty* record = self->GetProperty()) record->SetCallbackBtnID(2);
          self->set_DefaultPlaySoundWhenClosed(false);
          self->Close();
        });
      } else {
        const bool expCard = mGameItemRow != nullptr && mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_Card;
        if (expCard && PlayerCardData::Instance().GetCard(mExpandIdn) == nullptr) {
          if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_ItemSell_GameItemExpCardError");
          break;
        }
        C2G_GameItemUsed request;
        request.item_idn = mItemIdn;
        request.selected_card_idn = expCard ? mExpandIdn : 0;
        request.used_count = count;
        sent = PlayerNetwork::Send<C2G_GameItemUsed, G2C_GameItemUsedAck>(request, [self, unlock](const G2C_GameItemUsedAck& ack) {
          unlock();
          if (self) self->Used(ack);
        });
      }
      break;
    default:
      break;
  }
  if (!sent) unlock();
}

std::string POPUP_ItemSell::ItemName() const {
  switch (mItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: return Tooltip_Card::GetName(mItemIdn, false);
    case eSELLABLE_ITEM_TYPE::Equipment: return Tooltip_Equipment::GetName(mItemIdn, 0);
    case eSELLABLE_ITEM_TYPE::UseItem: return Tooltip_UseItem::GetName(mItemIdn);
    case eSELLABLE_ITEM_TYPE::GameItem: return Tooltip_GameItem::GetName(mItemIdn);
    default: return {};
  }
}

void POPUP_ItemSell::Used(const G2C_GameItemUsedAck& /*ack*/) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_ItemSell_UsedGameItem", ItemName());
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

void POPUP_ItemSell::Sold(int32_t count) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->Show("POPUP_ItemSell_Saled", ItemName(), count, static_cast<int64_t>(count) * mUnitItemPrice);
  }
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(0);
  set_DefaultPlaySoundWhenClosed(false);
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
  engine::TemplateNode sell = ClickButton(frame, "Btn_Sell", {0, -140, 0}, 260, 80, 4, popup, "OnSellClicked");
  popup.m_ButtonTitle = &Widget<UILabel>(Child(sell, "Text"), 240, 32, 5);
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {270, 180, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_ItemSellTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_ItemSell::kPopupName, BuildPopupItemSell);
}
