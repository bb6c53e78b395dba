#include "screens/cards/UICardManagementDeckScroll.h"

#include "base/GlobalData.h"
#include "net/messages/CS_CardDeckData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/cards/CardDeckStore.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "ui/DialoguePort.h"

void UICardManagementDeckScroll::Init(PAGE_CardManagement& page, eBattleMode mode) {
  mBattleMode = mode;
  mPAGE_CardManagement = &page;
  mPageMaxCount = card_decks::DeckCount(mode);
  mNowSelectDeck = card_decks::LastSelected(mode);
  const float arrows = mPageMaxCount >= 2 ? 1.0f : 0.0f;
  if (m_LeftButton) m_LeftButton->set_alpha(arrows);
  if (m_RightButton) m_RightButton->set_alpha(arrows);
  m_Group->Init(page);
  SetDeckChangeCallback([&page](uint8_t deck) { page.OnListRefresh(deck); });
}

void UICardManagementDeckScroll::Begin() { OnRefresh(mNowSelectDeck); }

void UICardManagementDeckScroll::OnRefresh(uint8_t deck) {
  UICardDeckBase::OnRefresh(deck);
  std::string name;
  if (mBattleMode == eBattleMode::SoulTower2) {
    name = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DeckName",
                                       PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
  } else {
    name = card_decks::DeckName(mBattleMode, deck);
  }
  if (m_DeckNameText && (!name.empty() || card_decks::IsLocal(mBattleMode))) m_DeckNameText->set_text(name);
  if (card_decks::IsLocal(mBattleMode)) {
    m_Group->Setup(card_decks::LocalList(mBattleMode, deck));
  } else if (const CS_CardDeckData* server = PlayerCardData::Instance().GetCardDeck(deck)) {
    m_Group->Setup(server->card_idn_1, server->card_idn_2, server->card_idn_3);
  } else {
    m_Group->Setup(0, 0, 0);
  }
}

void UICardManagementDeckScroll::UnInit() {
  UICardDeckBase::UnInit();
  m_Group->UnInit();
  mPAGE_CardManagement = nullptr;
}

UICardManagementDeck* UICardManagementDeckScroll::GetCurrentSelectGroup() const {
  if (mNowSelectDeck < 1 || mNowSelectDeck > mPageMaxCount) return nullptr;
  return m_Group.get();
}

void UICardManagementDeckScroll::SetCard(int32_t card_idn, int card_position) {
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (!IsCorrectPosition(card_position) || group == nullptr) return;
  group->m_Decks[card_position - 1]->Setup(card_idn);
}

void UICardManagementDeckScroll::SetCardAlpha(int32_t /*card_idn*/, int card_position, float alpha) {
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (!IsCorrectPosition(card_position) || group == nullptr) return;
  group->m_Decks[card_position - 1]->SetCardAlpha(alpha);
}

void UICardManagementDeckScroll::CardUnEquipAni(int card_position, delEquipAniEndHandler end_callback) {
  if (!IsCorrectPosition(card_position)) return;
  mEquipAniEndCallback = std::move(end_callback);
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (group == nullptr) return;
  group->m_Decks[card_position - 1]->UnEquipAni([this] { EquipEndAni(); });
}

void UICardManagementDeckScroll::EquipEndAni() {
  OnRefresh(mNowSelectDeck);
  DialoguePort::Get().CustomEvent("EquipEndAni", this);
  delEquipAniEndHandler callback = std::move(mEquipAniEndCallback);
  mEquipAniEndCallback = nullptr;
  if (callback) callback();
  if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(mNowSelectDeck);
}

UICardManagementCardInDeck* UICardManagementDeckScroll::GetGuideCardObject(int32_t card_idn) const {
  return m_Group->GetGuideCardObject(card_idn);
}
