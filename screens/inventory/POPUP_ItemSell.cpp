/*
 * Runs the popup that sells, uses or opens a chosen number of one inventory item. OpenPopup packs
 * the request into a property record, and Init reads it back, looks up the held count and unit
 * price, and sets the texts for the mode. The count controls go through ValueUpdate, which stores
 * the count and redraws what depends on it, while MaxCount works the limit out afresh whenever it
 * is asked. OnSellClicked checks the count, locks input and sends the request for the item type
 * and mode. The acknowledgement unlocks input and ends in CloseWith, whose id tells the outcomes
 * apart. The template builder at the end creates the widgets and binds the buttons to these
 * handlers.
 */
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
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_UseItem.h"

#include <map>

// The meaning of expandIdn depends on the item: for equipment a nonzero value picks out one owned
// piece, for card experience items it is the card that receives the experience. With no
// PopupManager the record is simply dropped, so nothing opens and the callback never runs.
void POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE type, eSELLABLE_ITEM_TYPE kind, int32_t idn,
                               int32_t expandIdn, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemSell_Property>();
  record->m_PopupName = kPopupName;
  record->m_PopupType = type;
  record->m_ItemType = kind;
  record->m_ItemIdn = idn;
  record->m_ExpandIdn = expandIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Works only from its arguments, so the limit can be computed without an open popup. Only game
// items in Use mode can be held below the owned count; selling and opening are bounded by what is
// held.
int32_t POPUP_ItemSell::GetEnableMaxCount(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind,
                                          int32_t haveCount, const UseLimit& limit) {
  // Clamping to zero also keeps the std::clamp below valid, since its upper bound must not be less
  // than its lower bound of 0.
  const int32_t held = std::max(haveCount, 0);
  if (mode != eSELLABLE_POPUP_TYPE::Use || kind != eSELLABLE_ITEM_TYPE::GameItem ||
      limit.row == nullptr)
    return held;
  const GameItemInfo& row = *limit.row;
  using F = eGameItem_FunctionType;
  switch (row.OptionFunction) {
    case F::DungeonGold_AddRate:
    case F::DungeonEXP_AddRate:
    case F::DungeonItem_AddRate:
    case F::DungeonCardPiece_AddRate:
      if (!row.IsEnableStack()) return held;
      // Uses already running count against the stack limit. With OptionMaxCount 5, 3 active and 10
      // held, 2 more are allowed; with 7 active the difference is -2 and the clamp gives 0.
      return std::clamp(row.OptionMaxCount - limit.activeUses, 0, held);
    case F::EXP_User:
    case F::EXP_Card: {
      // No amount is known while no card is chosen, so the held count stands as the limit;
      // OnSellClicked still refuses to send until there is a card.
      if (!limit.missingExp) return held;
      const auto unit = static_cast<int32_t>(row.OptionValue);
      // A value such as 0.5 truncates to 0, which would be a division by zero in the rounding
      // below.
      if (unit < 1) {
        engine::Log::Warning(KVL::Format(
            "ItemSell: game item {0} gives no whole experience; nothing can be used", row.IDN));
        return 0;
      }
      const int32_t missing = *limit.missingExp;
      // Rounds up so that the last item may overshoot the target: 250 missing at 100 each gives
      // (250 + 99) / 100 = 3. With 2 held the result is 2, and at or past the target it is 0.
      const int32_t needed = missing < 1 ? 0 : (missing + unit - 1) / unit;
      return std::min(held, needed);
    }
    default:
      return held;
  }
}

// Returns the experience left until the account or the chosen card reaches its cap. An empty
// result means no experience limit applies or no card can be found, which differs from 0, where
// the cap is reached and nothing may be used.
std::optional<int32_t> POPUP_ItemSell::MissingExp() const {
  if (mGameItemRow == nullptr) return std::nullopt;
  if (mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_User) {
    const PlayerData& player = PlayerData::Instance();
    // A level's row holds the total experience at which the next level begins, so the row before
    // the maximum level gives the total needed to reach that maximum.
    const AccountLevelInfo* top = AccountLevelInfoManager::Instance().GetInfoByIntKey(
        player.mGameConfig().account_level_max - 1);
    // Without the row the target equals the current experience, which makes the missing amount 0
    // and blocks use instead of leaving it unlimited.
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
  // Starting from the card's own experience means a missing level row yields 0 missing, so nothing
  // can be used on the card.
  int32_t target = card->exp;
  // While card levels are bound to the account level, a card stops one point short of the level
  // after the account's. If that row's Exp is 1000 and the card has 400, the target is 999 and 599
  // are missing. Otherwise the target is the total that reaches the maximum card level.
  if (cards.HasCardLevelMaxAccountMax() && accountLevel < levelMax) {
    if (const auto* row = levels.GetInfoByLevel(accountLevel, cardRow->Grade))
      target = row->Exp - 1;
  } else if (const auto* row = levels.GetInfoByLevel(levelMax - 1, cardRow->Grade)) {
    target = row->Exp;
  }
  return target - card->exp;
}

// Gathers the live state for GetEnableMaxCount. Nothing is cached, because choosing another card
// changes the missing experience while the popup is open.
int32_t POPUP_ItemSell::MaxCount() const {
  UseLimit limit;
  limit.row = mGameItemRow;
  if (mGameItemRow != nullptr) {
    limit.activeUses = PlayerGameItemData::Instance().GetUsedItemCount(mItemIdn);
    limit.missingExp = MissingExp();
  }
  return GetEnableMaxCount(mPopupType, mItemType, mHaveCount, limit);
}

// Filters the owned cards down to those that can still take experience and orders them for the
// picker. The list is taken by value so that accepted pairs can be moved out of it.
std::vector<CardPairDataInfo> POPUP_ItemSell::ExpCardCandidates(
    std::vector<CardPairDataInfo> owned) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  const int levelMax = cards.mCardConfig().card_level_max;
  const int accountLevel = PlayerData::Instance().AccountLevel();
  const bool byAccount = cards.HasCardLevelMaxAccountMax() && accountLevel < levelMax;
  // Under the account's cap a card may take experience up to one below the threshold of the
  // level after the cap; each grade's row is looked up once.
  std::map<int, const CardLevelExpPerGrade*> capRows;
  std::vector<CardPairDataInfo> candidates;
  for (CardPairDataInfo& pair : owned) {
    if (!pair.m_Card || pair.m_Info == nullptr) continue;
    bool candidate = false;
    if (byAccount) {
      // A grade without a row is remembered as null as well, so it is not searched for again and
      // its cards are left out.
      auto [at, fresh] = capRows.try_emplace(pair.m_Info->Grade, nullptr);
      if (fresh)
        at->second =
            CardLevelExpInfoManager::Instance().GetInfoByLevel(accountLevel, pair.m_Info->Grade);
      // This is the same bound MissingExp uses: with a row Exp of 1000 a card at 998 is offered,
      // and one at 999 is already full.
      candidate = at->second != nullptr && pair.m_Card->exp < at->second->Exp - 1;
    } else {
      candidate = pair.m_Card->level < levelMax;
    }
    if (candidate) candidates.push_back(std::move(pair));
  }
  // Higher grade comes first, then higher level, then lower card_idn. The comparison dereferences
  // m_Card and m_Info unchecked, relying on the loop above having skipped pairs that lack either.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CardPairDataInfo& a, const CardPairDataInfo& b) {
                     if (a.m_Info->Grade != b.m_Info->Grade)
                       return a.m_Info->Grade > b.m_Info->Grade;
                     if (a.m_Card->level != b.m_Card->level)
                       return a.m_Card->level > b.m_Card->level;
                     return a.m_Card->card_idn < b.m_Card->card_idn;
                   });
  return candidates;
}

bool POPUP_ItemSell::IsExpCardUse() const {
  return mPopupType == eSELLABLE_POPUP_TYPE::Use && mGameItemRow != nullptr &&
         mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_Card;
}

// Keeps the member and the property record in step, since Init takes mExpandIdn from the record.
// PropertyAs hands out a const pointer, hence the cast.
void POPUP_ItemSell::SetChosenCard(int32_t card_idn) {
  mExpandIdn = card_idn;
  if (auto* record = const_cast<PopupItemSell_Property*>(PropertyAs<PopupItemSell_Property>()))
    record->m_ExpandIdn = card_idn;
}

void POPUP_ItemSell::OnCardSelectClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!IsExpCardUse()) return;
  // The earlier choice is dropped before the picker opens, so leaving the picker without a
  // selection leaves no card chosen.
  SetChosenCard(0);
  CardChoice choice;
  choice.title = "POPUP_ItemSell_UseExpCardTitle";
  choice.message = "POPUP_ItemSell_UseExpCardDescription";
  choice.cards = ExpCardCandidates(PlayerCardData::Instance().CreatePairData(false, true, false));
  // The picker may answer after this popup is gone; the callback then returns false without
  // touching it.
  engine::Ref<POPUP_ItemSell> self(this);
  choice.selected = [self](int32_t card_idn) { return self && self->SelectCard(card_idn); };
  if (!s_OpenCardChoice) {
    engine::Log::Warning("ItemSell: no card picker is installed");
    return;
  }
  s_OpenCardChoice(std::move(choice));
}

// Answers the picker: true when the card was taken, false when it is not owned or can gain no more
// experience. A refused card leaves the count and the chosen card as they were.
bool POPUP_ItemSell::SelectCard(int32_t card_idn) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* card = cards.GetCard(card_idn);
  if (card == nullptr) return false;
  if (!cards.IsCardExpAddPossible(card_idn, card->exp)) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_ItemSell_ErrMaxCardLevel");
    return false;
  }
  // The card must be set before the count is updated, because both MaxCount and the description
  // text read mExpandIdn.
  SetChosenCard(card_idn);
  // A button reading Min means the count stood at the maximum, so it moves to the new card's
  // maximum. In the other state the count starts again at 1. The floor of 1 covers a maximum of 0.
  ValueUpdate(mCurrentButtonType == eButtonType::Min ? std::max(1, MaxCount()) : 1);
  return true;
}

// Order matters here: the record has to be read first, the item branch then fills in price, row
// and held count, and only after that can ValueUpdate draw a correct count and total.
void POPUP_ItemSell::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base class takes over the property, so PropertyAs can only be used after this call.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupItemSell_Property>();
  if (record == nullptr) return;
  mPopupType = record->m_PopupType;
  mItemType = record->m_ItemType;
  mItemIdn = record->m_ItemIdn;
  mExpandIdn = record->m_ExpandIdn;
  // Defaults that the item branches override. In Use and Open mode a game item with a row keeps
  // this flag true, which lets it past the check in OnSellClicked.
  mIsEnalbeSell = true;
  mUnitItemPrice = 0;
  mGameItemRow = nullptr;
  mUnitUseValue = 0.0f;
  m_UseItemInfo->Init(mItemType, false, 20, 50);
  if (m_TotalDescription) m_TotalDescription->set_text("");
  ShowTwoButtons(false);
  SetupModeTexts();
  switch (mItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: {
      const PlayerCardData& cards = PlayerCardData::Instance();
      // Pieces of an owned card are counted on the card itself; for a card not yet owned they sit
      // in a separate piece record.
      if (const CS_CardData* card = cards.GetCard(mItemIdn)) {
        mHaveCount = card->card_piece;
      } else if (const CS_CardPieceData* piece = cards.GetCardPiece(mItemIdn)) {
        mHaveCount = piece->piece_count;
      }
      m_UseItemInfo->SetupCard(mItemIdn);
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      const CS_CardPieceConfig* config =
          row != nullptr ? cards.GetCardPieceConfig(row->Grade) : nullptr;
      // Without its grade's configuration a piece has no price: the management popup refuses it,
      // and so does this one.
      mIsEnalbeSell = config != nullptr && config->sell_price >= 0;
      if (config != nullptr) mUnitItemPrice = config->sell_price;
      break;
    }
    case eSELLABLE_ITEM_TYPE::Equipment: {
      // A nonzero mExpandIdn names a single piece, so exactly one can be sold; otherwise the count
      // covers all pieces held of this kind.
      mHaveCount = mExpandIdn != 0 ? 1 : PlayerEquipData::Instance().GetPossessionCount(mItemIdn);
      const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(mItemIdn);
      // A price of 0 can still be sold; only a negative price or a missing row bars the sale.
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
        // Price and the sell permission matter only when selling. An item that may not be sold can
        // still be used or opened.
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
  if (mPopupType == eSELLABLE_POPUP_TYPE::Use && mGameItemRow != nullptr) {
    mUnitUseValue = mGameItemRow->OptionValue;
    SetupUseUnit();
    if (IsExpCardUse()) ShowTwoButtons(true);
  }
  if (mPopupType == eSELLABLE_POPUP_TYPE::Sell && m_UnitValue)
    m_UnitValue->set_text(KVL::Format("{0:N0}", mUnitItemPrice));
  // The button names what its next press does, so a count of 1 goes with Max.
  SetButtonType(eButtonType::Max);
  ValueUpdate(1);
  if (m_RadioButtonManager) {
    m_RadioButtonManager->Init(
        [](const std::vector<UIRadioButton*>& buttons) {
          // The loop stops at the shorter of the buttons and the step table, so a differing number
          // of buttons cannot read past the table. The index given to Setup is the key that Step
          // later looks up.
          for (size_t i = 0; i < buttons.size() && i < std::size(mItemPickCounts); ++i) {
            buttons[i]->Setup(static_cast<int>(i),
                              KVL::Format(GlobalData::GetLocalizeText("POPUP_ItemSell_ItemPick"),
                                          mItemPickCounts[i]));
          }
        },
        false);
    // Restores the step chosen when the popup was last closed; Close stores it.
    m_RadioButtonManager->ForceRadioButton(PopupItemSellMemeory().LastPickCountKey);
  }
}

// A function-local static, shared by every opening and alive until the process ends, so the step
// choice outlasts a single popup.
POPUP_ItemSell::CPopupItemSellMemeory& POPUP_ItemSell::PopupItemSellMemeory() {
  static CPopupItemSellMemeory memory;
  return memory;
}

// Sets what depends on the mode alone, not on the item or the count. Parts that do not apply are
// made transparent and stay in place.
void POPUP_ItemSell::SetupModeTexts() {
  const auto text = [](const engine::Ref<UILabel>& label, std::string_view key) {
    if (label) label->set_text(key.empty() ? std::string() : GlobalData::GetLocalizeText(key));
  };
  const auto show = [](const auto& widget, bool shown) {
    if (widget) widget->set_alpha(shown ? 1.0f : 0.0f);
  };
  // Open mode has no per-unit value, so a single line of text takes the place of the unit title,
  // icon and value.
  show(m_UnitParent, mPopupType != eSELLABLE_POPUP_TYPE::Open);
  text(m_UnitFullText, mPopupType == eSELLABLE_POPUP_TYPE::Open ? "POPUP_ItemSell_UnitOpen" : "");
  show(m_TotalRoot, mPopupType == eSELLABLE_POPUP_TYPE::Sell);
  switch (mPopupType) {
    case eSELLABLE_POPUP_TYPE::Sell:
      text(m_UnitTitle, "POPUP_ItemSell_UnitPrice");
      if (m_UnitIcon) m_UnitIcon->SetupRewardIcon(eREWARD_TYPE::Gold, 0);
      if (m_TotalIcon) m_TotalIcon->SetupRewardIcon(eREWARD_TYPE::Gold, 0);
      text(m_CountTitle, "POPUP_ItemSell_NumSell");
      text(m_TotalTitle, "POPUP_ItemSell_TotalPrice");
      text(m_ButtonTitle, "POPUP_ItemSell_Sell");
      break;
    case eSELLABLE_POPUP_TYPE::Use:
      text(m_UnitTitle, "POPUP_ItemSell_UnitUse");
      text(m_CountTitle, "POPUP_ItemSell_NumUse");
      text(m_ButtonTitle, "POPUP_ItemSell_Use");
      break;
    default:
      text(m_CountTitle, "POPUP_ItemSell_NumUse");
      text(m_ButtonTitle, "POPUP_ItemSell_Open");
      break;
  }
}

// Requires mGameItemRow to be set; Init checks that before calling. Buff items show a percentage,
// experience items a whole number, and other functions leave the icon and value untouched.
void POPUP_ItemSell::SetupUseUnit() {
  using F = eGameItem_FunctionType;
  const float value = mGameItemRow->OptionValue;
  const auto buff = [&](const char* category) {
    if (m_UnitIcon) m_UnitIcon->SetupGameBuffIcon(category, eMembershipType{});
    if (m_UnitValue) m_UnitValue->set_text(KVL::Format("+{0}%", value));
  };
  switch (mGameItemRow->OptionFunction) {
    case F::DungeonGold_AddRate:
      buff("gamebuff_goldup");
      break;
    case F::DungeonEXP_AddRate:
      buff("gamebuff_expup");
      break;
    case F::DungeonItem_AddRate:
      buff("gamebuff_equipdrop");
      break;
    case F::DungeonCardPiece_AddRate:
      buff("gamebuff_cpdrop");
      break;
    case F::EXP_User:
    case F::EXP_Card:
      if (m_UnitIcon) m_UnitIcon->SetupExpIcon();
      if (m_UnitValue) m_UnitValue->set_text(KVL::Format("{0:N0}", static_cast<int64_t>(value)));
      break;
    default:
      break;
  }
}

// Exactly one of the two button groups is visible. The labels of the pair are filled only when it
// is shown.
void POPUP_ItemSell::ShowTwoButtons(bool two) {
  if (m_OneButton) m_OneButton->set_alpha(two ? 0.0f : 1.0f);
  if (m_TwoButton) m_TwoButton->set_alpha(two ? 1.0f : 0.0f);
  if (!two) return;
  if (m_TwoBtn1Title)
    m_TwoBtn1Title->set_text(GlobalData::GetLocalizeText("POPUP_ItemSell_CardSelect"));
  if (m_TwoBtn2Title) m_TwoBtn2Title->set_text(GlobalData::GetLocalizeText("POPUP_ItemSell_Use"));
}

// Records the state as well as the label, since OnMaxMinClicked and SelectCard decide by
// mCurrentButtonType.
void POPUP_ItemSell::SetButtonType(eButtonType type) {
  mCurrentButtonType = type;
  if (m_MaxMinButton) {
    m_MaxMinButton->set_text(GlobalData::GetLocalizeText(
        type == eButtonType::Max ? "POPUP_ItemSell_Max" : "POPUP_ItemSell_Min"));
  }
}

// Gives the amount that plus and minus change the count by. A missing manager, a negative key or
// one past the table all fall back to the first entry.
int32_t POPUP_ItemSell::Step() const {
  const int key = m_RadioButtonManager ? m_RadioButtonManager->GetCurrentKey() : 0;
  const size_t at = key < 0 ? 0 : static_cast<size_t>(key);
  return at < std::size(mItemPickCounts) ? mItemPickCounts[at] : mItemPickCounts[0];
}

// Opens the number pad with a range from 1 to the current maximum. The pad's changes are shown
// live through ValueUpdate, and its closing callback settles the final count.
void POPUP_ItemSell::OnCountClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<POPUP_ItemSell> self(this);
  // Needed to undo the live changes: going from 3 to 12 and leaving by any button other than 1
  // puts 3 back.
  const int32_t before = mNumToSell;
  POPUP_NumberInput::OpenPopup(
      mNumToSell, 1, std::max(1, MaxCount()),
      [self](int value) {
        if (self) self->ValueUpdate(value);
      },
      [self, before](int btnId, const ValueArray& parameters) {
        if (!self) return;
        const int* number = parameters.empty() ? nullptr : parameters[0].As<int>();
        const int32_t chosen = btnId == 1 && number != nullptr ? *number : before;
        self->ValueUpdate(chosen);
        if (btnId != 1) return;
        // The low end is tested first, so with a maximum of 1 the button reads Max. A count
        // between the ends leaves the button unchanged.
        if (chosen < 2) {
          self->SetButtonType(eButtonType::Max);
        } else if (chosen == self->MaxCount()) {
          self->SetButtonType(eButtonType::Min);
        }
      });
}

// Remembers the step for the next opening. A negative key, meaning no selection, is stored as 0 so
// that Init gets a usable key.
void POPUP_ItemSell::Close() {
  PopupBase::Close();
  if (m_RadioButtonManager)
    PopupItemSellMemeory().LastPickCountKey = std::max(0, m_RadioButtonManager->GetCurrentKey());
}

void POPUP_ItemSell::UnInit() {
  PopupBase::UnInit();
  m_UseItemInfo->UnInit();
}

// Stores the count without checking it; callers bound it beforehand and OnSellClicked checks it
// again before sending. The total is redrawn only for selling and the description only for game
// items in use.
void POPUP_ItemSell::ValueUpdate(int32_t count) {
  mNumToSell = count;
  // Widening before the multiplication keeps large totals right: 50,000 items at 100,000 make
  // 5,000,000,000, which does not fit in 32 bits.
  if (mPopupType == eSELLABLE_POPUP_TYPE::Sell)
    m_Total->set_text(KVL::Format("{0:N0}", static_cast<int64_t>(count) * mUnitItemPrice));
  if (mPopupType == eSELLABLE_POPUP_TYPE::Use && mGameItemRow != nullptr && m_TotalDescription) {
    using F = eGameItem_FunctionType;
    const F function = mGameItemRow->OptionFunction;
    if (function == F::DungeonGold_AddRate || function == F::DungeonEXP_AddRate ||
        function == F::DungeonItem_AddRate || function == F::DungeonCardPiece_AddRate) {
      const float active = GameItemInfoManager::GetBuffValue(
          mGameItemRow, PlayerGameItemData::Instance().GetUsedItemCount(mItemIdn));
      // The text key is built from the enum's name, so renaming one of these functions also
      // changes the key looked up.
      m_TotalDescription->set_text(GlobalData::GetLocalizeText(
          KVL::Format("POPUP_ItemSell_GameItemDesc_{0}", KVL::EnumText::ToString(function)),
          mGameItemRow->OptionValue * static_cast<float>(count), active));
    } else if (function == F::EXP_User || function == F::EXP_Card) {
      m_TotalDescription->set_text(ExpDescription(count));
    }
  }
  m_Count->set_text(std::to_string(count));
}

// Previews the level reached after using count items, by looking up the row for the current
// experience plus the gain. The caller guarantees mGameItemRow and one of the two experience
// functions.
std::string POPUP_ItemSell::ExpDescription(int32_t count) const {
  const int32_t unit = static_cast<int32_t>(mGameItemRow->OptionValue);
  const int32_t gained =
      static_cast<int32_t>(mGameItemRow->OptionValue * static_cast<float>(count));
  const int64_t after = static_cast<int64_t>(count) * unit;
  if (mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_User) {
    const PlayerData& player = PlayerData::Instance();
    // The level found is capped at the configured maximum, so a row of level 62 with a maximum of
    // 60 shows 60. With no row a dash is shown.
    const AccountLevelInfo* row = AccountLevelInfoManager::Instance().GetInfoByExp(
        static_cast<int>(player.AccountExp() + after));
    const std::string level =
        row != nullptr ? std::to_string(std::min(
                             row->Level, static_cast<int>(player.mGameConfig().account_level_max)))
                       : std::string("-");
    return GlobalData::GetLocalizeText("POPUP_ItemSell_GameItemDesc_EXP_User", gained,
                                       player.AccountLevel(), player.GetLeftExpOnLevelUp(), level);
  }
  const PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* card = cards.GetCard(mExpandIdn);
  const CardInfo* cardRow = CardInfoManager::Instance().GetInfoByIntKey(mExpandIdn);
  // Until a card is chosen there is no level to preview, so the text asks for one instead.
  if (card == nullptr || cardRow == nullptr)
    return GlobalData::GetLocalizeText("POPUP_ItemSell_GameItemExpNeedCard");
  const CardLevelExpPerGrade* row = CardLevelExpInfoManager::Instance().GetInfoByExp(
      static_cast<int>(card->exp + after), cardRow->Grade);
  std::string level = "-";
  if (row != nullptr) {
    const int accountLevel = PlayerData::Instance().AccountLevel();
    // When cards may not pass the account level, the preview stops there too: a row of level 35
    // with the account at 30 shows 30.
    if (cards.HasCardLevelMaxAccountMax() && row->Level > accountLevel) {
      level = std::to_string(accountLevel);
    } else {
      level = std::to_string(
          std::min(row->Level, static_cast<int>(cards.mCardConfig().card_level_max)));
    }
  }
  return GlobalData::GetLocalizeText("POPUP_ItemSell_GameItemDesc_EXP_Card", gained,
                                     Tooltip_Card::GetName(mExpandIdn, true),
                                     static_cast<int>(card->level), card->GetLeftLevelExp(), level);
}

void POPUP_ItemSell::OnIncreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int32_t max = MaxCount();
  // The step is cut off at the maximum: 1 plus a step of 10 with a maximum of 5 gives 5. The outer
  // floor keeps 1 on display even when the maximum is 0.
  ValueUpdate(std::max(1, std::min(mNumToSell + Step(), max)));
  if (mNumToSell >= max) SetButtonType(eButtonType::Min);
}

void POPUP_ItemSell::OnDecreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // A step below the start lands on 1, as when 8 minus 10 gives -2, and the button then offers Max
  // again.
  ValueUpdate(std::max(mNumToSell - Step(), 1));
  if (mNumToSell <= 1) SetButtonType(eButtonType::Max);
}

// Jumps between the two ends, choosing by the button's state and not by the current count.
void POPUP_ItemSell::OnMaxMinClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentButtonType == eButtonType::Min) {
    ValueUpdate(1);
    SetButtonType(eButtonType::Max);
  } else {
    ValueUpdate(std::max(1, MaxCount()));
    SetButtonType(eButtonType::Min);
  }
}

// Handles both the single button and the Use button of the pair. Once input is locked, every way
// out must unlock it: the acknowledgement callbacks do so for a request that was sent, and the
// last line does for one that was not.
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
  // Generic over the message type because nothing in the answer is read, so the four sell requests
  // can share it. Input is unlocked before self is tested, as it must be released even if the
  // popup is gone.
  const auto sold = [self, count, unlock](const auto&) {
    unlock();
    if (self) self->Sold(count);
  };
  bool sent = false;
  // Only game items look at the mode; the other three types send a sell request whatever the mode
  // is.
  switch (mItemType) {
    case eSELLABLE_ITEM_TYPE::CardPiece: {
      C2G_CardPieceSell request;
      request.cardpiece_idn = mItemIdn;
      request.count = count;
      sent = PlayerNetwork::SendAwaited<C2G_CardPieceSell, G2C_CardPieceSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::Equipment: {
      C2G_EquipmentSell request;
      request.equipment_idn = mItemIdn;
      request.expand_idn = mExpandIdn;
      request.count = count;
      sent = PlayerNetwork::SendAwaited<C2G_EquipmentSell, G2C_EquipmentSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::UseItem: {
      C2G_UseItemSell request;
      request.useitem_idn = mItemIdn;
      request.count = count;
      sent = PlayerNetwork::SendAwaited<C2G_UseItemSell, G2C_UseItemSellAck>(request, sold);
      break;
    }
    case eSELLABLE_ITEM_TYPE::GameItem:
      if (mPopupType == eSELLABLE_POPUP_TYPE::Sell) {
        C2G_GameItemSell request;
        request.item_idn = mItemIdn;
        request.count = count;
        sent = PlayerNetwork::SendAwaited<C2G_GameItemSell, G2C_GameItemSellAck>(request, sold);
      } else if (mPopupType == eSELLABLE_POPUP_TYPE::Open) {
        C2G_GameItemOpen request;
        _P_GameItemOpenData open;
        open.item_idn = mItemIdn;
        open.count = count;
        request.open_list.push_back(open);
        sent = PlayerNetwork::SendAwaited<C2G_GameItemOpen, G2C_GameItemOpenAck>(
            request, [self, unlock](const G2C_GameItemOpenAck& ack) {
              unlock();
              if (!self) return;
              // With no reward list there is nothing to present, so the popup closes at once with
              // the same id it would get after the presentation.
              if (!ack.real_reward_list) {
                self->CloseWith(2);
                return;
              }
              self->StartTask(self->PresentOpened(*ack.real_reward_list, ack.reward_apply_data));
            });
      } else {
        // Anything that is neither Sell nor Open is treated as Use.
        const bool expCard = mGameItemRow != nullptr &&
                             mGameItemRow->OptionFunction == eGameItem_FunctionType::EXP_Card;
        // Breaking out leaves sent false, so the input lock taken above is released at the end and
        // the popup stays open for a card to be picked.
        if (expCard && PlayerCardData::Instance().GetCard(mExpandIdn) == nullptr) {
          if (AlarmManager* alarms = AlarmManager::Instance())
            alarms->Show("POPUP_ItemSell_GameItemExpCardError");
          break;
        }
        // The levels must be recorded before the request goes out: Used compares the answer with
        // this snapshot to present an account level-up.
        PlayerData::Instance().UpdatePrevAccountLevelData();
        C2G_GameItemUsed request;
        request.item_idn = mItemIdn;
        // A card is named only for card experience items; other items send 0 even if mExpandIdn
        // holds something.
        request.selected_card_idn = expCard ? mExpandIdn : 0;
        request.used_count = count;
        sent = PlayerNetwork::SendAwaited<C2G_GameItemUsed, G2C_GameItemUsedAck>(
            request, [self, unlock](const G2C_GameItemUsedAck& ack) {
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
    case eSELLABLE_ITEM_TYPE::CardPiece:
      return Tooltip_Card::GetName(mItemIdn, false);
    case eSELLABLE_ITEM_TYPE::Equipment:
      return Tooltip_Equipment::GetName(mItemIdn, 0);
    case eSELLABLE_ITEM_TYPE::UseItem:
      return Tooltip_UseItem::GetName(mItemIdn);
    case eSELLABLE_ITEM_TYPE::GameItem:
      return Tooltip_GameItem::GetName(mItemIdn);
    default:
      return {};
  }
}

// The shared way out after a finished request: 0 after a sale, 1 after use, 2 after opening. The
// id and the sound setting are applied before Close so that they are in place when it runs.
void POPUP_ItemSell::CloseWith(int btnId) {
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(btnId);
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

// Parameters are taken by value because the coroutine runs on over later frames, when the
// acknowledgement it was started from may no longer exist.
engine::Task POPUP_ItemSell::PresentOpened(std::vector<CS_RewardData> rewards,
                                           std::optional<CS_RewardApplyData> apply) {
  // Stepped by hand, one step a frame whatever it yields, so the popup closes on the frame it ends.
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  CloseWith(2);
}

// Picks one result to show, in order of precedence: an account level-up, then a card's new
// experience, then a plain message that the item was used. Each path closes the popup with 1.
void POPUP_ItemSell::Used(const G2C_GameItemUsedAck& ack) {
  PlayerData& player = PlayerData::Instance();
  AlarmManager* alarms = AlarmManager::Instance();
  if (ack.exp_data && ack.exp_data->account_level_data && player.mPrevAccountLevelData()) {
    // Copied before the stored snapshot is cleared, since the level-up popup below still needs the
    // old values.
    const PlayerData::PrevAccountLevelData before = *player.mPrevAccountLevelData();
    player.ClearPrevAccountLevelData();
    const CS_AccountLevelData& up = *ack.exp_data->account_level_data;
    POPUP_AccountLevelUp::OpenPopup(
        before.m_AccountLevel, up.account_level, before.m_AccountNowSP, up.update_sp_by_levelup,
        before.m_AccountMaxSP, up.update_maxsp_by_levelup, nullptr, [](int, const ValueArray&) {
          if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
        });
    CloseWith(1);
    return;
  }
  if (ack.exp_card_only && ack.exp_data) {
    const CS_ExpData& exp = *ack.exp_data;
    // The card comes from the experience list or, failing that, from the updated cards. If no
    // owned card matches, control falls through to the plain message.
    int32_t cardIdn = 0;
    if (exp.card_exp_list && !exp.card_exp_list->empty()) {
      cardIdn = exp.card_exp_list->front().card_idn;
    } else if (exp.update_card_list && !exp.update_card_list->empty()) {
      cardIdn = exp.update_card_list->front().card_idn;
    }
    if (const CS_CardData* card = PlayerCardData::Instance().GetCard(cardIdn)) {
      if (alarms != nullptr) {
        alarms->Show("POPUP_ItemSell_Used_EXP_Card", Tooltip_Card::GetName(cardIdn, false),
                     static_cast<int>(card->level), card->exp);
      }
      CloseWith(1);
      return;
    }
  }
  if (alarms != nullptr) alarms->Show("POPUP_ItemSell_UsedGameItem", ItemName());
  CloseWith(1);
}

// The amount reported is the popup's own unit price times the count sent, widened to 64 bits as in
// ValueUpdate.
void POPUP_ItemSell::Sold(int32_t count) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->Show("POPUP_ItemSell_Saled", ItemName(), count,
                 static_cast<int64_t>(count) * mUnitItemPrice);
  }
  CloseWith(0);
}

namespace {

using namespace template_parts;

// Puts the sprite and the UIIcon on the same node and returns the icon for the popup to keep.
UIIcon& IconAt(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UISprite>(node, 36, 36, 4);
  return node.Add<UIIcon>();
}

// Builds the widget tree and stores pointers to its parts in the popup. Click handlers are bound
// by method name as text, so the compiler does not notice when a handler is renamed and its string
// here is not.
void BuildPopupItemSell(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_ItemSell>(b, POPUP_ItemSell::kPopupName, 600, 520);
  popup.m_UseItemInfo = &BuildHaveItemInfo(Child(frame, "ItemInfo", {0, 180, 0}));
  engine::TemplateNode unit = Child(frame, "Unit", {0, 90, 0});
  popup.m_UnitParent = &Widget<UIWidget>(unit, 500, 40, 3);
  popup.m_UnitTitle = &Widget<UILabel>(Child(unit, "Title", {-150, 0, 0}), 200, 36, 4);
  popup.m_UnitIcon = &IconAt(unit, "Icon", {60, 0, 0});
  popup.m_UnitValue = &Widget<UILabel>(Child(unit, "Value", {170, 0, 0}), 180, 36, 4);
  popup.m_UnitFullText = &Widget<UILabel>(Child(frame, "UnitText", {0, 90, 0}), 500, 36, 4);
  popup.m_CountTitle = &Widget<UILabel>(Child(frame, "CountTitle", {-200, 40, 0}), 160, 36, 4);
  ClickButton(frame, "Btn_Decrease", {-90, 40, 0}, 60, 60, 4, popup, "OnDecreaseClicked");
  // The count itself is the number pad's button.
  engine::TemplateNode count = Child(frame, "Count", {20, 40, 0});
  popup.m_Count = &Widget<UILabel>(count, 130, 40, 4);
  Collider(*popup.m_Count);
  EventDelegate::Add(count.Add<UIButton>().onClick, EventDelegate(&popup, "OnCountClicked"));
  ClickButton(frame, "Btn_Increase", {130, 40, 0}, 60, 60, 4, popup, "OnIncreaseClicked");
  engine::TemplateNode maxMin =
      ClickButton(frame, "Btn_MaxMin", {230, 40, 0}, 100, 60, 4, popup, "OnMaxMinClicked");
  popup.m_MaxMinButton = &Widget<UILabel>(Child(maxMin, "Text"), 90, 36, 5);
  engine::TemplateNode radios = Child(frame, "Steps", {0, -30, 0});
  UIRadioButtonManager& steps = radios.Add<UIRadioButtonManager>();
  // The order of creation sets each button's place in the list, and with it the step table entry
  // it stands for. The x positions come out as -160, 0 and 160.
  for (int k = 0; k < 3; ++k) {
    engine::TemplateNode radio =
        Child(radios, "Step_" + std::to_string(k), {-160.0f + 160.0f * k, 0, 0});
    Collider(Widget<UISprite>(radio, 140, 50, 3));
    UIRadioButton& button = radio.Add<UIRadioButton>();
    button.m_IsDefault = k == 0;
    button.m_RadioButtonLabel = &Widget<UILabel>(Child(radio, "Label"), 130, 36, 4);
    button.m_RadioOn = &Widget<UISprite>(Child(radio, "On"), 140, 50, 5);
    steps.m_RadioButtons.emplace_back(&button);
  }
  popup.m_RadioButtonManager = &steps;
  // The total's label carries its line: hiding it hides the title and icon too.
  engine::TemplateNode total = Child(frame, "Total", {170, -90, 0});
  popup.m_Total = &Widget<UILabel>(total, 180, 36, 4);
  // The same widget serves as both the amount label and the root that SetupModeTexts shows or
  // hides.
  popup.m_TotalRoot = popup.m_Total;
  popup.m_TotalTitle = &Widget<UILabel>(Child(total, "Title", {-320, 0, 0}), 200, 36, 4);
  popup.m_TotalIcon = &IconAt(total, "Icon", {-110, 0, 0});
  // Shares its height with the total line. The two do not collide because the total shows only
  // when selling and this text is filled only when using.
  popup.m_TotalDescription = &Widget<UILabel>(Child(frame, "Description", {0, -90, 0}), 520, 60, 4);
  engine::TemplateNode sell =
      ClickButton(frame, "Btn_Sell", {0, -190, 0}, 260, 80, 4, popup, "OnSellClicked");
  popup.m_OneButton = sell.object().GetComponent<UISprite>();
  popup.m_ButtonTitle = &Widget<UILabel>(Child(sell, "Text"), 240, 32, 5);
  // Sits at the same spot as Btn_Sell; ShowTwoButtons decides which of the two is seen.
  engine::TemplateNode two = Child(frame, "TwoButton", {0, -190, 0});
  popup.m_TwoButton = &Widget<UIWidget>(two, 560, 80, 3);
  engine::TemplateNode choose =
      ClickButton(two, "Btn_CardSelect", {-140, 0, 0}, 240, 80, 4, popup, "OnCardSelectClicked");
  popup.m_TwoBtn1Title = &Widget<UILabel>(Child(choose, "Text"), 220, 32, 5);
  engine::TemplateNode use =
      ClickButton(two, "Btn_Use", {140, 0, 0}, 240, 80, 4, popup, "OnSellClicked");
  popup.m_TwoBtn2Title = &Widget<UILabel>(Child(use, "Text"), 220, 32, 5);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {270, 230, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers the builder under the same kPopupName that OpenPopup writes into its record, so the
// name asked for and the template agree.
void RegisterPOPUP_ItemSellTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ItemSell::kPopupName),
                                     BuildPopupItemSell);
}
