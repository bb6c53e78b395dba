#include "screens/cards/UIPopupCardDetailEquipmentList.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

eEQUIP_SOCKET_TYPE SocketOf(UIPopupCardDetailEquipmentList::eEquipmentOrderBy order) {
  using O = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;
  switch (order) {
    case O::Weapon: return eEQUIP_SOCKET_TYPE::Weapon;
    case O::Armor: return eEQUIP_SOCKET_TYPE::Armor;
    case O::Accessory: return eEQUIP_SOCKET_TYPE::Accessary;
    default: return eEQUIP_SOCKET_TYPE::None;
  }
}

}  // namespace

void UIPopupCardDetailEquipmentListContent::Setup(const EquipmentPairDataInfo& pair, bool greyed, bool red) {
  EquipmentIDN = pair.m_Item.idn;
  ExpandIDN = pair.m_ExpandIDN;
  gameObject().set_name("Equipment_" + std::to_string(EquipmentIDN));
  if (m_Name) m_Name->set_text(pair.m_Info ? GlobalData::GetLocalizeText(pair.m_Info->NameKey) : std::string());
  if (!m_Block) return;
  if (greyed) {
    m_Block->set_color(engine::Color(0, 0, 0, 1));
  } else if (red) {
    m_Block->set_color(engine::Color(75.0f / 255.0f, 0, 0, 1));
  }
  m_Block->set_alpha(greyed || red ? m_Block->color().a : 0.0f);
}

void UIPopupCardDetailEquipmentListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mList) mList->OnRowClicked(*this);
}

void UIPopupCardDetailEquipmentList::Init(POPUP_CardDetail& popup) {
  mPopup = &popup;
  if (m_ScrollView && !mRowsBound) {
    m_ScrollView->InitBoundRows<UIPopupCardDetailEquipmentListContent>(*this, &UIPopupCardDetailEquipmentList::SetupRow);
    mRowsBound = true;
  }
  if (m_DescendingIcon) m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
}

void UIPopupCardDetailEquipmentList::UnInit() {
  if (m_ScrollView && mRowsBound) m_ScrollView->ItemDestroy();
  mRowsBound = false;
  mPairs.clear();
}

void UIPopupCardDetailEquipmentList::Sort(std::vector<EquipmentPairDataInfo>& pairs, eEquipmentOrderBy order,
                                          bool descending, int card_level) {
  const eEQUIP_SOCKET_TYPE first = SocketOf(order);
  const auto locked = [card_level](const EquipmentPairDataInfo& pair) { return pair.m_Info && card_level < pair.m_Info->Level; };
  const auto grade = [](const EquipmentPairDataInfo& pair) { return pair.m_Info ? pair.m_Info->Grade : 0; };
  const auto socket = [](const EquipmentPairDataInfo& pair) {
    return pair.m_Info ? static_cast<int>(pair.m_Info->SocketType) : 0;
  };
  std::stable_sort(pairs.begin(), pairs.end(), [&](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
    if (first != eEQUIP_SOCKET_TYPE::None) {
      const bool fa = a.m_Info && a.m_Info->SocketType == first;
      const bool fb = b.m_Info && b.m_Info->SocketType == first;
      if (fa != fb) return fa;
      // Ascending with a socket puts the locked rows first.
      if (locked(a) != locked(b)) return descending ? !locked(a) : locked(a);
    } else {
      if (locked(a) != locked(b)) return !locked(a);
    }
    if (grade(a) != grade(b)) return descending ? grade(a) > grade(b) : grade(a) < grade(b);
    if (first == eEQUIP_SOCKET_TYPE::None && socket(a) != socket(b)) return socket(a) < socket(b);
    const bool ia = a.m_ExpandIDN < 0;
    const bool ib = b.m_ExpandIDN < 0;
    if (ia != ib) return descending ? ia : !ia;
    return a.m_Item.idn > b.m_Item.idn;
  });
}

void UIPopupCardDetailEquipmentList::Refresh(bool rebuild_pairs) {
  if (rebuild_pairs || mPairs.empty()) {
    mPairs = PlayerEquipData::Instance().CreatePairData(
        eEQUIP_FILTER_FLAG::None,
        {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary});
  }
  const CS_CardData* card = mPopup ? mPopup->CurrentCardData() : nullptr;
  Sort(mPairs, mSort, mIsDescending, card ? card->level : 0);
  DialoguePort::Get().CustomEvent("UIPopupCardDetailEquipmentList_Refreash", this);
  if (m_ScrollView && mRowsBound) m_ScrollView->Refresh(static_cast<int>(mPairs.size()));
}

void UIPopupCardDetailEquipmentList::SetupRow(UIPopupCardDetailEquipmentListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mPairs.size())) return;
  const EquipmentPairDataInfo& pair = mPairs[static_cast<size_t>(index)];
  const CS_CardData* card = mPopup ? mPopup->CurrentCardData() : nullptr;
  const eEQUIP_SOCKET_TYPE socket = SocketOf(mSort);
  const bool greyed = socket != eEQUIP_SOCKET_TYPE::None && (pair.m_Info == nullptr || pair.m_Info->SocketType != socket);
  const bool red = card == nullptr || (pair.m_Info != nullptr && card->level < pair.m_Info->Level);
  row.Setup(pair, greyed, red);
}

void UIPopupCardDetailEquipmentList::ForceSort(eEquipmentOrderBy order) {
  mSort = order;
  if (m_ScrollView) m_ScrollView->ResetPosition();
  Refresh(true);
}

void UIPopupCardDetailEquipmentList::OnDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsDescending = !mIsDescending;
  if (m_ScrollView) m_ScrollView->ResetPosition();
  if (m_DescendingIcon) m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
  Refresh(false);
}

void UIPopupCardDetailEquipmentList::OnRowClicked(const UIPopupCardDetailEquipmentListContent& row) {
  if (mPopup) mPopup->OnEquipmentEquipClicked(row.EquipmentIDN, row.ExpandIDN);
}
