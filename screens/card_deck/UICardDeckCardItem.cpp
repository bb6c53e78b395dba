/*
 * Fills one deck slot with a card widget borrowed from the prefab pool. Init fetches the widget,
 * Setup and SetupEmpty switch between card and empty frame by alpha, and Uninit gives the widget
 * back.
 */
#include "screens/card_deck/UICardDeckCardItem.h"

#include "player/PlayerCardData.h"
#include "ui/PrefabManager.h"

void UICardDeckCardItem::Init(int slot, CardClickCallback callback) {
  SlotIDX = slot;
  CardIDN = 0;
  mOnClickedCardCallback = std::move(callback);
  PrefabManager* prefabs = PrefabManager::Instance();
  // A slot that still has its widget keeps it, so a repeated Init only renews the number and
  // callback and clears the idn.
  if (prefabs == nullptr || CardWidget() != nullptr) return;
  UI_Card* card = nullptr;
  if (m_UseCardSmall) {
    mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
    card = mCardSmall.get();
  } else {
    mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
    card = mCardMiddle.get();
  }
  if (card == nullptr) return;
  card->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
  card->ClickEnable(false, nullptr);
}

void UICardDeckCardItem::Uninit() {
  CardIDN = 0;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    prefabs->ReleaseUI(mCardMiddle.get());
    prefabs->ReleaseUI(mCardSmall.get());
  }
  // The references are dropped after the release, so that the slot no longer draws into a returned
  // widget and the next Init fetches a new one.
  mCardMiddle = nullptr;
  mCardSmall = nullptr;
}

UI_Card* UICardDeckCardItem::CardWidget() const {
  if (mCardMiddle) return mCardMiddle.get();
  return mCardSmall.get();
}

void UICardDeckCardItem::Setup(int32_t card_idn) {
  CardIDN = card_idn;
  const CS_CardData* card = card_idn > 0 ? PlayerCardData::Instance().GetCard(card_idn) : nullptr;
  if (card == nullptr) {
    SetupEmpty();
    // A slot emptied this way becomes clickable again even after SetClickEnable(false), and its
    // click reports 0. A direct SetupEmpty leaves the setting alone.
    mIsClickEnable = true;
    return;
  }
  if (m_EmptyFrame) m_EmptyFrame->set_alpha(0.0f);
  if (UI_Card* widget = CardWidget()) {
    widget->SetShow(true);
    widget->Setup(static_cast<const CS_CardBaseData&>(*card));
    widget->SetupEquipSet(card->equipment_list ? &*card->equipment_list : nullptr);
    if (mCardMiddle) mCardMiddle->UpdateAttributeIcons();
    if (mCardSmall) mCardSmall->UpdateAttributeIcons();
    SetCardAlpha(1.0f);
  }
}

void UICardDeckCardItem::SetupEmpty() {
  CardIDN = 0;
  if (UI_Card* widget = CardWidget()) {
    widget->UnSet();
    SetCardAlpha(0.0f);
  }
  if (m_EmptyFrame) m_EmptyFrame->set_alpha(1.0f);
}

// Looks the card up again by idn, so changed card data appears and a card no longer owned turns
// into the empty frame.
void UICardDeckCardItem::OnRefresh() {
  if (CardIDN != 0) Setup(CardIDN);
}

void UICardDeckCardItem::OnClick() {
  if (mIsClickEnable && mOnClickedCardCallback) mOnClickedCardCallback(CardIDN);
}

void UICardDeckCardItem::SetCardAlpha(float alpha) {
  if (UI_Card* widget = CardWidget(); widget != nullptr && widget->m_RootWidget)
    widget->m_RootWidget->set_alpha(alpha);
}
