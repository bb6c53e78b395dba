#include "screens/dungeons/UIPageSupportCardDeckScroll.h"

#include <string>

#include "net/messages/CS_SoulTowerPlayData.h"
#include "data/SoulTower2Info.h"
#include "data/SoulTower2InfoManager.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/dungeons/PAGE_Support.h"
#include "ui/SoundPort.h"

void UIPageSupportCardDeckScroll::Init(PAGE_Support& page, eBattleMode mode) {
  mPage = &page;
  mBattleMode = mode;
  switch (mode) {
    case eBattleMode::SoulTower2: mPageMaxCount = 1; break;
    case eBattleMode::SoulTower: {
      const auto& play = PlayerSoulTowerData::Instance().PlayData();
      mPageMaxCount = play ? play->max_deck_count : 0;
      break;
    }
    case eBattleMode::EventDungeon: mPageMaxCount = PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount(); break;
    default: mPageMaxCount = PlayerCardData::Instance().CardDeckCount(); break;
  }
  // One deck leaves nothing to page to.
  const bool paging = mPageMaxCount > 1;
  if (m_LeftButton) m_LeftButton->set_alpha(paging ? 1.0f : 0.0f);
  if (m_RightButton) m_RightButton->set_alpha(paging ? 1.0f : 0.0f);
}

void UIPageSupportCardDeckScroll::OnRefresh(uint8_t deck) {
  mNowSelectDeck = deck >= 1 && deck <= mPageMaxCount ? deck : 1;
  mCardIDNCached.clear();
  std::string name;
  SaveUserData& save = SaveData::Instance();
  switch (mBattleMode) {
    case eBattleMode::SoulTower2:
      mCardIDNCached = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
      break;
    case eBattleMode::SoulTower:
      if (auto* saved = save.GetSoulTowerDeck(mNowSelectDeck)) {
        mCardIDNCached = saved->card_idns;
        name = saved->deckname;
      }
      break;
    case eBattleMode::EventDungeon:
      if (auto* saved = save.GetEventDungoneDeck(mNowSelectDeck)) {
        mCardIDNCached = saved->card_idns;
        name = saved->deckname;
      }
      break;
    default: {
      PlayerCardData& cards = PlayerCardData::Instance();
      mCardIDNCached = cards.GetDeckCardList(mNowSelectDeck);
      if (const CS_CardDeckData* server = cards.GetCardDeck(mNowSelectDeck)) name = server->deck_name;
      break;
    }
  }
  mDeckPower = 0;
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (int slot = 0; slot < kSlots; ++slot) {
    const int32_t idn = slot < static_cast<int>(mCardIDNCached.size()) ? mCardIDNCached[static_cast<size_t>(slot)] : 0;
    const CS_CardData* card = idn > 0 ? cards.GetCard(idn) : nullptr;
    if (card != nullptr) mDeckPower += card->fighting_power;
    if (UISprite* mark = m_Restraint[static_cast<size_t>(slot)].get()) {
      mark->set_alpha(card != nullptr && IsRestrained(mBattleMode, idn) ? 1.0f : 0.0f);
    }
    if (m_SlotTexts[static_cast<size_t>(slot)]) {
      m_SlotTexts[static_cast<size_t>(slot)]->set_text(card != nullptr ? PlayerCardData::GetName(idn) : std::string());
    }
  }
  if (m_DeckNameText) m_DeckNameText->set_text(name);
}

bool UIPageSupportCardDeckScroll::IsRestrained(eBattleMode mode, int32_t card_idn) {
  switch (mode) {
    case eBattleMode::SoulTower2: {
      const SoulTower2Info* floor =
          SoulTower2InfoManager::Instance().GetInfoByIntKey(PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
      return floor != nullptr && !floor->IsAvailableCard(card_idn);
    }
    case eBattleMode::EventDungeon: {
      const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
      return !events.IsAvailableCard(events.LAST_SELECTED_DUNGEON_IDN, card_idn);
    }
    default: return false;
  }
}

void UIPageSupportCardDeckScroll::UnInit() {
  mCardIDNCached.clear();
  mPage = nullptr;
}

void UIPageSupportCardDeckScroll::OnLeftClicked() { Page(-1); }
void UIPageSupportCardDeckScroll::OnRightClicked() { Page(1); }

void UIPageSupportCardDeckScroll::Page(int step) {
  // The soul tower 2 deck is one fixed deck; the others loop.
  if (mPageMaxCount < 2 || mBattleMode == eBattleMode::SoulTower2) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int next = (mNowSelectDeck - 1 + step + mPageMaxCount) % mPageMaxCount + 1;
  OnRefresh(static_cast<uint8_t>(next));
  if (mPage) mPage->OnListRefresh(mNowSelectDeck);
}
