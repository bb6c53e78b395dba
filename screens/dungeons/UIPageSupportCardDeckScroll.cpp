/*
 * Drives the swipeable row of decks on the support page, one scroll page a deck. Decks count from
 * 1 and scroll indices from 0. Init takes the selected deck and the deck count from the store
 * belonging to the battle mode, then fills the scroll and the dots. A deck change arrives through
 * OnRefresh, which also scrolls, or through a swipe in OnSwipeChange, where the scroll has already
 * moved; both end in UpdateDeck. The cards of a page are read in ScrollChangeIDX when the scroll
 * marks its row for refresh.
 */
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"

#include "engine/assets/Resources.h"

#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SoulTower2Info.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Bytes.h"
#include "net/messages/CS_CardDeckData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDeckPager.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportDeck.h"

void UIPageSupportCardDeckScroll::Init(PAGE_Support& page, eBattleMode mode) {
  mBattleMode = mode;
  mPageSupportManagement = &page;
  m_ScrollView->Swipe = true;
  // These callbacks hold a plain this, so the scroll must not call them after the component is
  // gone.
  m_ScrollView->Init(
      0, [this](UIDraggablePanel2::Rows rows) { ScrollInit(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollRemove(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollChangeIDX(rows); });
  m_ScrollView->SetSwipeChangeIndexCallback(
      [this](int index, bool begin, bool finished) { OnSwipeChange(index, begin, finished); });
  mCardDeckBackGround.reset();
  // The asset is loaded once and kept, while the decoded image is made anew by each Init and
  // dropped by UnInit.
  if (!m_CardDeckAsset)
    m_CardDeckAsset = engine::Resources::Load<engine::TextAsset>(kCardDeckAssetPath);
  if (m_CardDeckAsset) mCardDeckBackGround = WQX_Bytes::ImageLoad(*m_CardDeckAsset);

  if (m_DeckNameText) UIColor::SetLabelTextColorCode(*m_DeckNameText, DeckNamePreset(mode));
  SaveUserData& save = SaveData::Instance();
  switch (mode) {
    case eBattleMode::SoulTower2: {
      mNowSelectDeck = 1;
      mPageMaxCount = 1;
      break;
    }
    case eBattleMode::SoulTower: {
      mNowSelectDeck = save.SoulTowerLastSelectedDeckIdx();
      const auto& play = PlayerSoulTowerData::Instance().PlayData();
      // Without play data the count is 0, which ends Init at the check below.
      mPageMaxCount = play ? play->max_deck_count : 0;
      break;
    }
    case eBattleMode::EventDungeon:
      mNowSelectDeck = save.EventDungeonLastSelectedDeckIdx();
      mPageMaxCount = PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount();
      break;
    default:
      mNowSelectDeck = save.LastSelectedCardDeckIdx();
      mPageMaxCount = PlayerCardData::Instance().CardDeckCount();
      break;
  }
  ShowDeckName(mNowSelectDeck);
  // The single deck of SoulTower2 has no neighbour to wrap round to and no name to edit.
  m_ScrollView->Infinity = mode != eBattleMode::SoulTower2;
  SetDeckNameOnEnable(mode != eBattleMode::SoulTower2);
  // Leaves before the dots, the change callback and the first refresh are set up; the deck name is
  // already shown by then.
  if (mPageMaxCount < 1) {
    engine::Log::Warning("Page Max Count <= 0");
    return;
  }
  // The count is at least 1 here, so both tests mean the same: one deck hides both arrows, two or
  // more show them.
  if (m_RightButton) m_RightButton->set_alpha(mPageMaxCount == 1 ? 0.0f : 1.0f);
  if (m_LeftButton) m_LeftButton->set_alpha(mPageMaxCount < 2 ? 0.0f : 1.0f);

  // One dot a deck: the template and its copies beside it, laid out by the grid.
  m_offDotList.clear();
  if (m_OffDots && m_OffDotGrid)
    m_offDotList = card_decks::MakeDeckDots(*m_OffDots, *m_OffDotGrid, mPageMaxCount, 2);

  // The callback can outlive the page, so it holds a reference and tests it before each call.
  engine::Ref<PAGE_Support> owner(&page);
  SetDeckChangeCallback([owner](uint8_t deck) {
    if (owner) owner->OnListRefresh(deck);
  });
  m_ScrollView->Refresh(mPageMaxCount);
  // Needs the rows that Refresh lays out. Deck 3 moves to index 2; a stored 0 skips the move,
  // which would otherwise ask for index -1.
  if (mNowSelectDeck >= 1) m_ScrollView->ForceHeadIndexMove(mNowSelectDeck - 1);
  UpdateDots(mNowSelectDeck);
}

const char* UIPageSupportCardDeckScroll::DeckNamePreset(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::SoulTower2:
      return "PreSet_SoulTower2Deck";
    case eBattleMode::SoulTower:
      return "PreSet_SoulTowerDeck";
    case eBattleMode::EventDungeon:
      return "PreSet_EventDungeonDeck";
    default:
      return "PreSet_WhiteGra";
  }
}

// True when the card may not be used on the last selected floor or dungeon. A floor that is not
// found restrains nothing, and modes without a case here, SoulTower among them, have no
// restriction.
bool UIPageSupportCardDeckScroll::IsRestrained(eBattleMode mode, int32_t card_idn) {
  switch (mode) {
    case eBattleMode::SoulTower2: {
      const SoulTower2Info* floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(
          PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
      return floor != nullptr && !floor->IsAvailableCard(card_idn);
    }
    case eBattleMode::EventDungeon: {
      const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
      return !events.IsAvailableCard(events.LAST_SELECTED_DUNGEON_IDN, card_idn);
    }
    default:
      return false;
  }
}

void UIPageSupportCardDeckScroll::ShowDeckName(uint8_t deck) {
  std::string name;
  switch (mBattleMode) {
    case eBattleMode::SoulTower2:
      name =
          GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DeckName",
                                      PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
      break;
    case eBattleMode::EventDungeon:
      name = GlobalData::GetLocalizeText("PAGE_Support_EventDungeonDeckName",
                                         card_decks::DeckName(mBattleMode, deck));
      break;
    case eBattleMode::SoulTower:
      name = card_decks::DeckName(mBattleMode, deck);
      break;
    default:
      // A server deck that does not exist leaves the name as it is.
      if (PlayerCardData::Instance().GetCardDeck(deck) == nullptr) return;
      name = card_decks::DeckName(mBattleMode, deck);
      break;
  }
  // The name input, where there is one, edits the label it shows the name on.
  if (m_DeckNameInput) m_DeckNameInput->set_value(name);
  if (m_DeckNameText) m_DeckNameText->set_text(name);
}

void UIPageSupportCardDeckScroll::OnRefresh(uint8_t deck) {
  // Read before the base class takes the new deck; UpdateDeck compares the two to tell a redraw
  // from a change.
  const uint8_t previous = mNowSelectDeck;
  UICardDeckBase::OnRefresh(deck);
  UpdateDeck(previous, deck, true);
}

// The same deck twice means its cards may have changed, so the rows are refreshed in place. A
// different deck gets its name, its dot and, if wanted, the scroll to it.
void UIPageSupportCardDeckScroll::UpdateDeck(uint8_t previous, uint8_t selected, bool scroll) {
  if (previous == selected) {
    m_ScrollView->Refresh(mPageMaxCount);
    UpdateDots(selected);
    return;
  }
  if (mBattleMode == eBattleMode::SoulTower2) return;
  // A deck kept on the server has to exist before it is shown; a local one may be shown while
  // nothing is saved for it.
  if (!card_decks::IsLocal(mBattleMode) &&
      PlayerCardData::Instance().GetCardDeck(selected) == nullptr)
    return;
  ShowDeckName(selected);
  // A swipe passes false because the scroll is already on its way, and a previous deck of 0 leaves
  // no shown deck to move from.
  if (previous != 0 && scroll) card_decks::ScrollToDeck(*m_ScrollView, selected, mPageMaxCount);
  UpdateDots(selected);
}

void UIPageSupportCardDeckScroll::UpdateDots(uint8_t deck) {
  card_decks::LightDeckDot(m_OnDot.get(), m_offDotList, deck);
}

void UIPageSupportCardDeckScroll::OnSwipeChange(int index, bool begin, bool /*finished*/) {
  // Reports without begin set are dropped, so the deck changes as the swipe sets off and not at
  // its end.
  if (!begin) return;
  const int deck = index + 1;
  // The arrows' own scroll arrives here too, for the deck they have already shown.
  if (deck < 1 || deck > mPageMaxCount || deck == mNowSelectDeck) return;
  const uint8_t previous = mNowSelectDeck;
  // Calls the base class directly, since this class's own OnRefresh would ask for a scroll during
  // the swipe.
  UICardDeckBase::OnRefresh(static_cast<uint8_t>(deck));
  UpdateDeck(previous, static_cast<uint8_t>(deck), false);
  if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(static_cast<uint8_t>(deck));
}

// An unsaved local deck or an unknown server deck gives an empty list. A server deck gives three
// entries in slot order, while SoulTower2 ignores the number and returns its last selected cards.
std::vector<int32_t> UIPageSupportCardDeckScroll::DeckCards(uint8_t deck) const {
  SaveUserData& save = SaveData::Instance();
  switch (mBattleMode) {
    case eBattleMode::SoulTower2:
      return PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
    case eBattleMode::SoulTower: {
      const auto* saved = save.GetSoulTowerDeck(deck);
      return saved != nullptr ? saved->card_idns : std::vector<int32_t>{};
    }
    case eBattleMode::EventDungeon: {
      const auto* saved = save.GetEventDungoneDeck(deck);
      return saved != nullptr ? saved->card_idns : std::vector<int32_t>{};
    }
    default: {
      const CS_CardDeckData* server = PlayerCardData::Instance().GetCardDeck(deck);
      if (server == nullptr) return {};
      return {server->card_idn_1, server->card_idn_2, server->card_idn_3};
    }
  }
}

void UIPageSupportCardDeckScroll::ScrollInit(UIDraggablePanel2::Rows rows) {
  if (!mPageSupportManagement) return;
  for (DP2ListItemBase* row : rows) {
    // The rows receive the image as a plain pointer, so it has to outlive them.
    if (auto* page = row->ItemComponent<UIPageSupportDeck>())
      page->Init(*mPageSupportManagement, mCardDeckBackGround.get());
  }
}

void UIPageSupportCardDeckScroll::ScrollRemove(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* page = row->ItemComponent<UIPageSupportDeck>()) page->UnInit();
  }
}

void UIPageSupportCardDeckScroll::ScrollChangeIDX(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh) continue;
    // Cleared before the range check, so a row outside the decks is not looked at again until the
    // scroll marks it anew.
    row->NeedRefresh = false;
    auto* page = row->ItemComponent<UIPageSupportDeck>();
    if (page == nullptr || row->Index() < 0 || row->Index() >= mPageMaxCount) continue;
    // Index 2 is deck 3, named "Deck_3" and filled from DeckCards(3).
    const auto deck = static_cast<uint8_t>(row->Index() + 1);
    page->gameObject().set_name("Deck_" + std::to_string(deck));
    page->Setup(mBattleMode, DeckCards(deck));
  }
}

// Searches only the rows the scroll holds at the moment, so a valid deck number can still give
// null.
UIPageSupportDeck* UIPageSupportCardDeckScroll::GetDeck(uint8_t deck) const {
  if (deck < 1 || deck > mPageMaxCount) return nullptr;
  for (DP2ListItemBase* row : m_ScrollView->GetList()) {
    if (row->Index() + 1 == deck) return row->ItemComponent<UIPageSupportDeck>();
  }
  return nullptr;
}

// Although const, this also writes the neighbour found into the page's shared memory, so asking
// for it changes which card is remembered there. GetNextCardIDN does the same in the other
// direction.
int32_t UIPageSupportCardDeckScroll::GetPrevCardIDN(int32_t card_idn) const {
  const int32_t idn = UICardDeckBase::GetPrevCardIDN(card_idn);
  PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN = idn;
  return idn;
}

int32_t UIPageSupportCardDeckScroll::GetNextCardIDN(int32_t card_idn) const {
  const int32_t idn = UICardDeckBase::GetNextCardIDN(card_idn);
  PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN = idn;
  return idn;
}

void UIPageSupportCardDeckScroll::CardUnEquipAni(int position) {
  // Positions count from 1, so this check guards the index below: position 1 is m_Decks[0], and 0
  // would wrap to a huge index.
  if (!CS_CardDeckData::CheckCorrectCardPosition(position)) return;
  UIPageSupportDeck* page = GetDeck(mNowSelectDeck);
  if (page == nullptr) return;
  engine::Ref<UIPageSupportCardDeckScroll> self(this);
  page->m_Decks[static_cast<size_t>(position - 1)]->UnEquipAni([self] {
    if (!self) return;
    // Runs when the animation reports back, possibly after the component is gone, hence the test
    // above. Passing the selected deck makes UpdateDeck redraw in place; the callback then informs
    // the page.
    self->OnRefresh(self->mNowSelectDeck);
    if (self->mOnDeckChangeCallBack) self->mOnDeckChangeCallBack(self->mNowSelectDeck);
  });
}

// An idn of 0 or less counts as an empty slot, so a deck of three zeros has no card.
bool UIPageSupportCardDeckScroll::SelectedDeckHasCard() const {
  for (int32_t idn : mCardIDNCached) {
    if (idn > 0) return true;
  }
  return false;
}

void UIPageSupportCardDeckScroll::UnInit() {
  UICardDeckBase::UnInit();
  // Starts at 1 because entry 0 is the layout's own template dot, which the next Init copies
  // again.
  for (size_t i = 1; i < m_offDotList.size(); ++i) {
    if (m_offDotList[i]) engine::Destroy(&m_offDotList[i]->gameObject());
  }
  m_offDotList.clear();
  // The rows go before the page and the image are let go, since they were given both in
  // ScrollInit.
  m_ScrollView->ItemDestroy();
  mPageSupportManagement = nullptr;
  mCardDeckBackGround.reset();
}
