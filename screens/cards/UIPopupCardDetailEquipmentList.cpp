/*
 * Shows equipment as a sorted, scrolling list in the card popup and reports a tapped piece to that
 * popup. Init puts the icon into the row template and binds the scroll view to SetupRow. Refresh
 * fills and sorts mPairs and gives the scroll view the new count, and SetupRow then draws a row
 * from the pair at its index. The combo box and the direction button change the sort state and go
 * through Refresh too. An expand number below 0 marks a piece whose upgrade is kept in
 * PlayerEquipData.
 */
#include "screens/cards/UIPopupCardDetailEquipmentList.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_CardData.h"
#include "player/PlayerArenaData.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// None stands for the order over all sockets; Sort and SetupRow test for it to leave out the rules
// of a chosen socket.
eEQUIP_SOCKET_TYPE SocketOf(UIPopupCardDetailEquipmentList::eEquipmentOrderBy order) {
  using O = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;
  switch (order) {
    case O::Weapon:
      return eEQUIP_SOCKET_TYPE::Weapon;
    case O::Armor:
      return eEQUIP_SOCKET_TYPE::Armor;
    case O::Accessory:
      return eEQUIP_SOCKET_TYPE::Accessary;
    default:
      return eEQUIP_SOCKET_TYPE::None;
  }
}

}  // namespace

// ---- a row

void UIPopupCardDetailEquipmentListContent::Init(UIPopupCardDetailEquipmentList& list) {
  mList = &list;
  // Looked up once and kept over UnInit, as the icon belongs to the row's own object.
  if (!mEquip) mEquip = gameObject().GetComponentInChildren<UI_Equip>(true);
}

void UIPopupCardDetailEquipmentListContent::UnInit() {
  mList = nullptr;
  EquipmentIDN = ExpandIDN = 0;
}

void UIPopupCardDetailEquipmentListContent::Setup(int32_t idn, int32_t expand_idn,
                                                  const std::string& icon_id, int grade,
                                                  int jewel_slot, int count, bool is_equiped,
                                                  int offer_enchant) {
  EquipmentIDN = idn;
  ExpandIDN = expand_idn;
  // Named after the equipment and not the position, so two pieces with the same number give rows
  // of the same name.
  gameObject().set_name("Equipment_" + std::to_string(EquipmentIDN));
  if (mEquip) {
    mEquip->Setup(idn, icon_id, grade, jewel_slot, count);
    // A piece with its own upgrade is drawn from its expand number. For other pieces an upgrade is
    // shown only when an enchant comes with the offer.
    if (expand_idn < 0) {
      mEquip->SetupExpand(expand_idn);
    } else if (offer_enchant > 0) {
      mEquip->UpdateUpgrade(offer_enchant);
    }
    mEquip->SetShow(true);
  }
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  const int upgrade =
      expand_idn < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(expand_idn) : 0;
  if (m_Name)
    m_Name->set_text(row != nullptr
                         ? UIColor::GetColorizeEquipString(row->NameKey, row->Grade, upgrade, false)
                         : "");
  if (m_EquipedTag) m_EquipedTag->set_alpha(is_equiped ? 1.0f : 0.0f);
}

// Grey wins when both hold. With neither, the old colour may stay, because alpha 0 hides the
// block.
void UIPopupCardDetailEquipmentListContent::FilterOn(bool greyed, bool red) {
  if (!m_Block) return;
  if (greyed) {
    m_Block->set_color(engine::Color(0, 0, 0, 1));
  } else if (red) {
    m_Block->set_color(engine::Color(75.0f / 255.0f, 0, 0, 1));
  }
  m_Block->set_alpha(greyed || red ? 1.0f : 0.0f);
}

namespace {

std::string AbilityName(const EquipmentAbilityInfo& ability) {
  return GlobalData::GetLocalizeText("Battle_Text_Func_" +
                                     std::string(KVL::EnumText::ToString(ability.Function)));
}

// A percentage is written as the table has it, without a division by 100, so 10 reads +10%. A flat
// value is rounded to a whole number with digit grouping.
std::string AbilityValue(const EquipmentAbilityInfo& ability, int upgrade) {
  const float value = ability.GetValue(upgrade);
  if (ability.ValueType == eFUNCTION_VALUE_TYPE::Value)
    return KVL::FormatNumber(static_cast<double>(value), "N0");
  return KVL::Format("+{0}%", value);
}

// Null covers an unknown piece, a list that is too short and an entry that is not valid, so
// callers need a single test.
const EquipmentAbilityInfo* Ability(const EquipmentInfo* row, size_t index) {
  if (row == nullptr || row->AbilityList.size() <= index || !row->AbilityList[index].IsValid())
    return nullptr;
  return &row->AbilityList[index];
}

void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

void UIPopupCardDetailEquipmentListContent::UpdateOptionState(const CS_CardData* card,
                                                              int offer_enchant) {
  // The change marks are cleared first, so that the returns below leave no mark from the piece the
  // row showed before.
  SetText(m_ChangeLabel, "");
  if (m_ChangeIcon) m_ChangeIcon->set_alpha(0.0f);
  if (card == nullptr) return;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(EquipmentIDN);
  // The upgrade at which both abilities are worked out: the piece's own one, or else the enchant
  // offered with it.
  const int upgrade =
      ExpandIDN < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(ExpandIDN) : offer_enchant;
  const EquipmentAbilityInfo* first = Ability(row, 0);
  const EquipmentAbilityInfo* second = Ability(row, 1);
  SetText(m_FirstAbilityName, first != nullptr ? AbilityName(*first) : "");
  SetText(m_FirstAbilityValue, first != nullptr ? AbilityValue(*first, upgrade) : "");
  SetText(m_SecondAbilityName, second != nullptr ? AbilityName(*second) : "");
  SetText(m_SecondAbilityValue, second != nullptr ? AbilityValue(*second, upgrade) : "");
  // The change of the first ability against the piece now worn in that socket.
  const int mine = first != nullptr ? static_cast<int>(first->GetValue(upgrade)) : 0;
  int worn_value = 0;
  if (row != nullptr) {
    if (const CS_EquipmentExpandData* worn = card->GetEquipmentExpandData(row->SocketType)) {
      const EquipmentInfo* worn_row =
          EquipmentInfoManager::Instance().GetInfoByIntKey(worn->equipment_idn);
      const int worn_upgrade = worn->upgrade_data ? worn->upgrade_data->upgrade_value : 0;
      if (const EquipmentAbilityInfo* worn_first = Ability(worn_row, 0))
        worn_value = static_cast<int>(worn_first->GetValue(worn_upgrade));
    }
  }
  const int change = mine - worn_value;
  if (change == 0) return;
  // The label has no sign; colour and icon tell the direction. A 48 against a worn 60 shows 12 in
  // the second colour with icon 0, and a gain takes the first colour with icon 1.
  SetText(m_ChangeLabel, change >= 1
                             ? KVL::Format("[26FF67]{0}[-]", KVL::FormatNumber(change, "#,##0"))
                             : KVL::Format("[FF2728]{0}[-]", KVL::FormatNumber(-change, "#,##0")));
  if (m_ChangeIcon) {
    m_ChangeIcon->set_alpha(1.0f);
    m_ChangeIcon->set_activeIndex(change >= 1 ? 1 : 0);
  }
}

void UIPopupCardDetailEquipmentListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mList) mList->OnRowClicked(*this);
}

// ---- the list

const std::vector<int>& UIPopupCardDetailEquipmentList::OrderKeys() {
  // OnChangeOrderByCombo casts a key straight to eEquipmentOrderBy, so the keys must equal its
  // values. The list is static because Init gives the combo box its address.
  static const std::vector<int> keys = {0, 1, 2, 3};
  return keys;
}

const std::vector<std::string>& UIPopupCardDetailEquipmentList::OrderTitles() {
  // Runs entry for entry with OrderKeys, so a new order needs a line in both.
  static const std::vector<std::string> titles = {
      "POPUP_CardDetail_OrderByAll", "POPUP_CardDetail_OrderByWeapon",
      "POPUP_CardDetail_OrderByArmor", "POPUP_CardDetail_OrderByAccessory"};
  return titles;
}

void UIPopupCardDetailEquipmentList::Init(POPUP_CardDetail& popup) {
  mPopup = &popup;
  // Skipped when the icon is already there, so a repeated Init does not add a second one to the
  // template.
  if (!mTemplateEquip && m_RowTemplate) {
    // Every row made from the template carries a copy of this icon.
    engine::GameObject* parent = m_RowTemplate->m_IconParent ? m_RowTemplate->m_IconParent.get()
                                                             : &m_RowTemplate->gameObject();
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mTemplateEquip = prefabs->GetUI<UI_Equip>("UI_Equip", parent);
    // Clicks are switched off on the icon because the row handles the tap in its own OnClick.
    if (mTemplateEquip) mTemplateEquip->ClickEnable(false, nullptr);
  }
  if (m_OrderByComboBox) {
    m_OrderByComboBox->set_TopItemSound("UI_Button_A");
    m_OrderByComboBox->set_ItemSound("UI_Button_A");
    // The callback holds a Ref and tests it before use, for the case that the list is gone when
    // the combo box calls.
    engine::Ref<UIPopupCardDetailEquipmentList> self(this);
    m_OrderByComboBox->Init(
        0, &OrderKeys(), &OrderTitles(), nullptr,
        [self](int key, bool force) {
          if (self) self->OnChangeOrderByCombo(key, force);
        },
        nullptr);
  }
  // Comes after the icon is in place, since the rows are made from the template. The flag prevents
  // a second binding.
  if (m_ScrollView && !mRowsBound) {
    m_ScrollView->InitBoundRows<UIPopupCardDetailEquipmentListContent>(
        *this, &UIPopupCardDetailEquipmentList::SetupRow);
    mRowsBound = true;
  }
  // Icon 0 stands for descending and 1 for ascending, as in OnDescendingClicked.
  if (m_DescendingIcon) m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
  if (m_CurrentSort) m_CurrentSort->set_alpha(0.0f);
}

// Undoes Init: the rows go first, then the pairs they are drawn from, then the icon. Clearing
// mRowsBound and mTemplateEquip lets the next Init make both anew.
void UIPopupCardDetailEquipmentList::UnInit() {
  if (m_ScrollView && mRowsBound) m_ScrollView->ItemDestroy();
  mRowsBound = false;
  mPairs.clear();
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mTemplateEquip.get());
  mTemplateEquip = nullptr;
  if (m_OrderByComboBox) m_OrderByComboBox->UnInit();
}

// Applies its rules in turn, each deciding only when those before it tie: chosen socket, locked,
// grade, socket type when none is chosen, own upgrade, number. Pairs equal in all of them keep
// their order. A changed rule must still give false for equal pairs, as stable_sort requires a
// strict ordering.
void UIPopupCardDetailEquipmentList::Sort(std::vector<EquipmentPairDataInfo>& pairs,
                                          eEquipmentOrderBy order, bool descending,
                                          int card_level) {
  const eEQUIP_SOCKET_TYPE first = SocketOf(order);
  // A piece opens at its own level: with level 10 it is locked for a card of 9 and open for one of
  // 10. Without a card Refresh passes 0, which locks pieces from level 1 up.
  const auto locked = [card_level](const EquipmentPairDataInfo& pair) {
    return pair.m_Info && card_level < pair.m_Info->Level;
  };
  const auto grade = [](const EquipmentPairDataInfo& pair) {
    return pair.m_Info ? pair.m_Info->Grade : 0;
  };
  const auto socket = [](const EquipmentPairDataInfo& pair) {
    return pair.m_Info ? static_cast<int>(pair.m_Info->SocketType) : 0;
  };
  std::stable_sort(pairs.begin(), pairs.end(),
                   [&](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
                     if (first != eEQUIP_SOCKET_TYPE::None) {
                       const bool fa = a.m_Info && a.m_Info->SocketType == first;
                       const bool fb = b.m_Info && b.m_Info->SocketType == first;
                       // Pieces of the chosen socket lead in both directions. The others are not
                       // removed but follow behind, where SetupRow greys them.
                       if (fa != fb) return fa;
                       // Ascending with a socket puts the locked rows first.
                       if (locked(a) != locked(b)) return descending ? !locked(a) : locked(a);
                     } else {
                       // Over all sockets the locked pieces come last, whichever direction is set.
                       if (locked(a) != locked(b)) return !locked(a);
                     }
                     if (grade(a) != grade(b))
                       return descending ? grade(a) > grade(b) : grade(a) < grade(b);
                     if (first == eEQUIP_SOCKET_TYPE::None && socket(a) != socket(b))
                       return socket(a) < socket(b);
                     const bool ia = a.m_ExpandIDN < 0;
                     const bool ib = b.m_ExpandIDN < 0;
                     // Pieces with their own upgrade lead when descending and follow when
                     // ascending. The last rule ignores the direction: the higher number comes
                     // first.
                     if (ia != ib) return descending ? ia : !ia;
                     return a.m_Item.idn > b.m_Item.idn;
                   });
}

void UIPopupCardDetailEquipmentList::Refresh(bool rebuild_pairs) {
  // An empty list is fetched again even without a rebuild. Otherwise the pairs are kept and only
  // sorted anew, since the order or the card's level may have changed.
  if (rebuild_pairs || mPairs.empty()) {
    const std::vector<eEQUIP_SOCKET_TYPE> sockets{
        eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary};
    if (mPopup != nullptr && mPopup->BattleMode() == eBattleMode::ArenaLab) {
      mPairs.clear();
      if (const auto offered =
              PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList(sockets)) {
        // The offer gives pointers, and the pairs are copied so that mPairs owns its entries in
        // both modes. Without an offer the list stays empty.
        for (const EquipmentPairDataInfo* pair : *offered) mPairs.push_back(*pair);
      }
    } else {
      mPairs = PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None, sockets);
    }
  }
  const CS_CardData* card = mPopup ? mPopup->CurrentCardData() : nullptr;
  Sort(mPairs, mSort, mIsDescending, card ? card->level : 0);
  // Sent after the sort and before the rows are drawn, so a change made to the order of mPairs in
  // answer to it still shows in this refresh.
  DialoguePort::Get().CustomEvent("UIPopupCardDetailEquipmentList_Refreash", this);
  if (m_ScrollView && mRowsBound) m_ScrollView->Refresh(static_cast<int>(mPairs.size()));
}

void UIPopupCardDetailEquipmentList::SetupRow(UIPopupCardDetailEquipmentListContent& row,
                                              int index) {
  // An index outside the pairs leaves the row as it was.
  if (index < 0 || index >= static_cast<int>(mPairs.size())) return;
  const EquipmentPairDataInfo& pair = mPairs[static_cast<size_t>(index)];
  const CS_CardData* card = mPopup ? mPopup->CurrentCardData() : nullptr;
  const eEQUIP_SOCKET_TYPE socket = SocketOf(mSort);
  const bool greyed = socket != eEQUIP_SOCKET_TYPE::None &&
                      (pair.m_Info == nullptr || pair.m_Info->SocketType != socket);
  // Without a card all rows turn red. A pair with no table row cannot be judged by level, so with
  // a card it is never red, though a chosen socket greys it.
  const bool red = card == nullptr || (pair.m_Info != nullptr && card->level < pair.m_Info->Level);
  const EquipmentInfo* info = pair.m_Info;
  row.Setup(pair.m_Item.idn, pair.m_ExpandIDN, info != nullptr ? info->IconID : std::string(),
            info != nullptr ? info->Grade : 0, info != nullptr ? info->JewelSlot : 0,
            pair.m_Item.count, false, pair.m_OfferEnchant);
  row.FilterOn(greyed, red);
  row.UpdateOptionState(card, pair.m_OfferEnchant);
}

// Goes through the combo box when there is one, so that its shown choice agrees with the list.
// Without one the handler is called directly, and its force argument makes Refresh fetch the pairs
// again.
void UIPopupCardDetailEquipmentList::OnForceSort(eEquipmentOrderBy order, bool run_callback) {
  if (m_OrderByComboBox) {
    m_OrderByComboBox->OnForceChange(static_cast<int>(order), run_callback);
    return;
  }
  if (run_callback) OnChangeOrderByCombo(static_cast<int>(order), true);
}

void UIPopupCardDetailEquipmentList::OnChangeOrderByCombo(int key, bool force) {
  // Checked before the cast, so that mSort only takes keys from 0 to Accessory.
  if (key < 0 || key > static_cast<int>(eEquipmentOrderBy::Accessory)) return;
  mSort = static_cast<eEquipmentOrderBy>(key);
  if (m_ScrollView) m_ScrollView->ResetPosition();
  Refresh(force);
}

// Finds the drawn row for an equipment number. When a matching pair has no item in the scroll view
// the search goes on, because the same number may occur again further down. Null means no match
// has a row.
UIPopupCardDetailEquipmentListContent* UIPopupCardDetailEquipmentList::GetGuideEquipment(
    int32_t equipment_idn) const {
  if (!m_ScrollView) return nullptr;
  for (size_t i = 0; i < mPairs.size(); ++i) {
    if (mPairs[i].m_Item.idn != equipment_idn) continue;
    if (DP2ListItemBase* item = m_ScrollView->GetItem(static_cast<int>(i))) {
      return item->ItemComponent<UIPopupCardDetailEquipmentListContent>();
    }
  }
  return nullptr;
}

// Moves the first match to the front and keeps the order of the rest: A, B, C with C moved becomes
// C, A, B. It draws nothing itself, and the sort in the next Refresh sets the order anew.
void UIPopupCardDetailEquipmentList::MoveEquipmentFirst(int32_t equipment_idn) {
  const auto at = std::find_if(
      mPairs.begin(), mPairs.end(),
      [equipment_idn](const EquipmentPairDataInfo& p) { return p.m_Item.idn == equipment_idn; });
  if (at != mPairs.end()) std::rotate(mPairs.begin(), at, at + 1);
}

void UIPopupCardDetailEquipmentList::OnDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsDescending = !mIsDescending;
  if (m_ScrollView) m_ScrollView->ResetPosition();
  if (m_DescendingIcon) m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
  // The direction changes only the order, so the pairs already fetched are used again.
  Refresh(false);
}

// Passes both numbers, since pieces with the same equipment number are told apart by the expand
// number.
void UIPopupCardDetailEquipmentList::OnRowClicked(
    const UIPopupCardDetailEquipmentListContent& row) {
  if (mPopup) mPopup->OnEquipmentEquipClicked(row.EquipmentIDN, row.ExpandIDN);
}
