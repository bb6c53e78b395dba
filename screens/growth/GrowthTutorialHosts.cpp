/*
 * Gives the tutorial a narrow way to read and drive the enchant page and the card piece page. Each
 * host keeps its page and checks it before use, so without a page an action does nothing and a
 * query answers null, 0, false or an empty list. The popup and menu helpers do not touch the page:
 * they work from the popup passed in or from the running game's menu.
 */
#include "screens/growth/GrowthTutorialHosts.h"

#include <algorithm>
#include <string_view>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "data/CardInfo.h"
#include "screens/growth/PAGE_CardEnchant.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/POPUP_PickUpItem.h"

namespace {

// The first descendant of that name, depth first.
engine::GameObject* FindByName(const engine::Transform& parent, std::string_view name) {
  // A child's whole subtree is searched before its next sibling, and the starting transform itself
  // is not compared. With two objects of the same name, the one in the earlier branch wins.
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

CardEnchantTutorialHost::CardEnchantTutorialHost(PAGE_CardEnchant& page) : mPage(&page) {}

CardPieceTutorialHost::CardPieceTutorialHost(PAGE_CardPieceManagement& page) : mPage(&page) {}

engine::GameObject* CardEnchantTutorialHost::GetCardPieceItem(int index) {
  return mPage ? mPage->GetCardPieceItem(index) : nullptr;
}

void CardEnchantTutorialHost::PushSlot(int value, int value2, int slot) {
  if (mPage) mPage->PushSlot(value, value2, slot);
}

void CardEnchantTutorialHost::RunCardEnchant() {
  if (mPage) mPage->RunCardEnchant();
}

void CardPieceTutorialHost::ExtractBtnEnable(bool enable) {
  if (mPage) mPage->ExtractBtnEnable(enable);
}

engine::GameObject* CardPieceTutorialHost::ExtractionList() {
  return mPage ? &mPage->m_ExtractionList->gameObject() : nullptr;
}

engine::GameObject* CardPieceTutorialHost::GetCardPieceItem(int index) {
  return mPage ? mPage->m_ExtractionList->GetCardPieceItem(index) : nullptr;
}

std::vector<int> CardPieceTutorialHost::ExtractionCardIdns() {
  std::vector<int> idns;
  if (!mPage) return idns;
  for (const CardPiecePairDataInfo& pair : mPage->m_ExtractionList->CardPieceList()) {
    // A pair without card info still adds an entry, 0, so positions match the list: cards 301,
    // none, 303 give {301, 0, 303}.
    idns.push_back(pair.m_Info != nullptr ? pair.m_Info->IDN : 0);
  }
  return idns;
}

void CardPieceTutorialHost::SetExtractionOrder(const std::vector<int>& cardIdns) {
  if (mPage) mPage->m_ExtractionList->Reorder(cardIdns);
}

bool CardPieceTutorialHost::ExtractionSlotSet(int index) {
  // Refusing negative indexes first keeps the casts to size_t below from wrapping.
  if (!mPage || index < 0) return false;
  const std::vector<CS_CardPieceShortData>& slots = mPage->MaterialDataList();
  // A slot that exists but holds card id 0 counts as not set. With slots holding 301 and 0, index
  // 0 gives true, while 1 and 2 give false.
  return static_cast<size_t>(index) < slots.size() &&
         slots[static_cast<size_t>(index)].card_idn > 0;
}

void CardPieceTutorialHost::PushSlot(int value, int value2, int slot) {
  // The page's fourth argument is fixed to true for pushes made through the host.
  if (mPage) mPage->PushSlot(value, value2, slot, true);
}

void CardPieceTutorialHost::RunExtraction() {
  if (mPage) mPage->RunExtraction();
}

engine::GameObject* CardPieceTutorialHost::SummonListFirstCard() {
  return mPage ? mPage->m_SummonList->GetFirstCard() : nullptr;
}

engine::GameObject* CardPieceTutorialHost::FirstCardSummonButton() {
  // Null comes out at any missing step: no page, no first row, or a row without the summon content
  // that holds the button.
  engine::GameObject* row = SummonListFirstCard();
  auto* content =
      row != nullptr ? row->GetComponent<UICardPieceManagementSummonContent>() : nullptr;
  return content != nullptr ? content->m_Guide_SummonBtn.get() : nullptr;
}

void CardPieceTutorialHost::SummonFirstMakeableCard() {
  if (!mPage) return;
  for (const CardPiecePairDataInfo& pair : mPage->CardPiecePairList()) {
    // Takes the first match in the page's pair order: known card, not made yet, enough pieces.
    // With CPMake 30, 30 pieces qualify and 29 do not.
    if (pair.m_Info != nullptr && !pair.m_IsMaked && pair.m_CardPieceCount >= pair.m_Info->CPMake) {
      mPage->m_SummonList->CardSummon(pair.m_Info->IDN);
      // Stops after one summon, even when further cards would qualify.
      return;
    }
  }
}

bool CardPieceTutorialHost::AnyCardSummonable() {
  if (!mPage) return false;
  const std::vector<CardPiecePairDataInfo>& pairs = mPage->CardPiecePairList();
  // Uses the summon list's own rule, while SummonFirstMakeableCard spells out its conditions
  // itself, so a change to what can be summoned concerns both places.
  return std::any_of(pairs.begin(), pairs.end(), &UICardPieceManagementSummonList::IsSummonable);
}

bool CardPieceTutorialHost::IsExtractionView() {
  return mPage && mPage->CurrentManageType() ==
                      PAGE_CardPieceManagement::eCardPieceManageType::CardPieceExtraction;
}

engine::GameObject* CardPieceTutorialHost::ManageButton() {
  return mPage ? mPage->m_ManageButton.get() : nullptr;
}

engine::GameObject* CardPieceTutorialHost::MenuBackButton() {
  // The back button belongs to the game's menu bar, so this works without a page and gives null
  // while there is no game or no menu.
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  return menu != nullptr ? menu->GuideBackButton() : nullptr;
}

int CardPieceTutorialHost::PopupItemIdn(engine::Component* popup) {
  // Both popup kinds need their m_UseItemInfo set before this is called. A null popup or one of
  // another kind fails both casts and gives 0.
  if (auto* item = dynamic_cast<POPUP_ItemManagement*>(popup)) return item->m_UseItemInfo->ItemIDN;
  auto* pickUp = dynamic_cast<POPUP_PickUpItem*>(popup);
  return pickUp != nullptr ? pickUp->m_UseItemInfo->ItemIDN : 0;
}

engine::GameObject* CardPieceTutorialHost::PopupConfirm(engine::Component* popup) {
  // The item popup's confirm for a piece is its extraction button.
  if (auto* item = dynamic_cast<POPUP_ItemManagement*>(popup)) return item->Guide_ExtractBtn.get();
  auto* pickUp = dynamic_cast<POPUP_PickUpItem*>(popup);
  // This button is found by its object name, so renaming "Btn_OK" in the pick-up popup's template
  // would make this return null.
  return pickUp != nullptr ? FindByName(pickUp->transform(), "Btn_OK") : nullptr;
}

void CardPieceTutorialHost::SetPickUpCount(engine::Component* popup, int count) {
  // Goes through the popup's ValueUpdate; a popup of another kind, or null, is ignored.
  if (auto* pickUp = dynamic_cast<POPUP_PickUpItem*>(popup)) pickUp->ValueUpdate(count);
}
