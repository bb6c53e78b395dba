/*
 * Keeps the selected deck, the strip's head row, the shown name and the lit dot in step. Decks
 * count from 1 and list rows from 0, so deck 3 is row 2. A change comes in through OnRefresh,
 * which also moves the strip, or through OnSwipeChange, when the strip is already moving; both
 * hand the deck to the base and then go through UpdateDeck. Init has to run first, because it
 * binds the row callbacks and sets the deck count that the range checks use, and UnInit undoes it.
 * The card calls work on the row of the selected deck.
 */
#include "screens/cards/UICardManagementDeckScroll.h"

#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Bytes.h"
#include "net/messages/CS_CardDeckData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/card_deck/CardDeckPager.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "ui/DialoguePort.h"

void UICardManagementDeckScroll::Init(PAGE_CardManagement& page, eBattleMode mode) {
  mBattleMode = mode;
  mPAGE_CardManagement = &page;
  // Emptied first, so that an Init whose asset cannot be loaded shows no background instead of the
  // last one.
  mBackGroundDeckTextrue.reset();
  // The deck's picture, from the content pack (a template cannot load files while it is built).
  if (!m_BackGroundDeckAsset)
    m_BackGroundDeckAsset = engine::Resources::Load<engine::TextAsset>(kBackGroundDeckAssetPath);
  if (m_BackGroundDeckAsset) mBackGroundDeckTextrue = WQX_Bytes::ImageLoad(*m_BackGroundDeckAsset);
  mPageMaxCount = card_decks::DeckCount(mode);
  // Stored directly and not through OnRefresh, so the name, the head row and the dot are set one
  // by one further down.
  mNowSelectDeck = card_decks::LastSelected(mode);
  m_ScrollView->Swipe = true;
  // One deck has nothing to page to; the others page round from the last deck to the first.
  m_ScrollView->Infinity = mode != eBattleMode::SoulTower2;
  // The row callbacks read the page, the mode, the picture and the deck count, so all four must be
  // set before the list can fill a row.
  m_ScrollView->Init(
      0, [this](UIDraggablePanel2::Rows rows) { ScrollInit(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollRemove(rows); },
      [this](UIDraggablePanel2::Rows rows) { ScrollChangeIDX(rows); });
  m_ScrollView->SetSwipeChangeIndexCallback(
      [this](int index, bool begin, bool finished) { OnSwipeChange(index, begin, finished); });
  if (m_DeckNameText) UIColor::SetLabelTextColorCode(*m_DeckNameText, DeckNamePreset(mode));
  ShowDeckName(mNowSelectDeck);
  SetDeckNameOnEnable(mode != eBattleMode::SoulTower2);
  const float arrows = mPageMaxCount >= 2 ? 1.0f : 0.0f;
  if (m_LeftButton) m_LeftButton->set_alpha(arrows);
  if (m_RightButton) m_RightButton->set_alpha(arrows);

  // One dot a deck: the template and its clones, laid out by the grid.
  m_offDotList.clear();
  if (m_OffDots && m_OffDotGrid)
    m_offDotList = card_decks::MakeDeckDots(*m_OffDots, *m_OffDotGrid, mPageMaxCount, 1);

  // The callback keeps a plain reference to the page, which has to stay alive for as long as the
  // callback can run.
  SetDeckChangeCallback([&page](uint8_t deck) { page.OnListRefresh(deck); });
  m_ScrollView->Refresh(mPageMaxCount);
  // A stored deck 3 moves the head to row 2; a stored 0 has no row and moves nothing.
  if (mNowSelectDeck >= 1) m_ScrollView->ForceHeadIndexMove(mNowSelectDeck - 1);
  UpdateDots(mNowSelectDeck);
}

const char* UICardManagementDeckScroll::DeckNamePreset(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::SoulTower2:
      return "PreSet_SoulTower2Deck";
    case eBattleMode::SoulTower:
    case eBattleMode::EventDungeon:
      return "PreSet_EventDungeonDeck";
    default:
      return "PreSet_WhiteGra";
  }
}

// Refreshes the deck that is already selected, so UpdateDeck takes its same-deck branch: rows and
// dot are refreshed, name and strip position stay as Init left them.
void UICardManagementDeckScroll::Begin() {
  OnRefresh(mNowSelectDeck);
}

void UICardManagementDeckScroll::ShowDeckName(uint8_t deck) {
  std::string name;
  // This mode takes the name from the floor last selected in the tower, so the deck number plays
  // no part in it.
  if (mBattleMode == eBattleMode::SoulTower2) {
    name = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DeckName",
                                       PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR);
  } else if (!card_decks::IsLocal(mBattleMode) &&
             PlayerCardData::Instance().GetCardDeck(deck) == nullptr) {
    return;  // a server deck that does not exist leaves the name as it is
  } else {
    name = card_decks::DeckName(mBattleMode, deck);
  }
  // The name input, where there is one, edits the label it shows the name on.
  if (m_DeckNameInput) m_DeckNameInput->set_value(name);
  // Written after the input, so the label ends up with this name whatever the input has put there.
  if (m_DeckNameText) m_DeckNameText->set_text(name);
}

void UICardManagementDeckScroll::OnRefresh(uint8_t deck) {
  // Read before the base gets the new deck, since the selection is the base's. Going from deck 5
  // to 2 must reach UpdateDeck as (5, 2); read afterwards, the two could be equal and the strip
  // would not move.
  const uint8_t previous = mNowSelectDeck;
  UICardDeckBase::OnRefresh(deck);
  UpdateDeck(previous, deck, true);
}

// Brings the panel to the selected deck. The caller passes the deck selected before, because the
// selection itself has already changed by now, and says whether the strip still has to be moved.
void UICardManagementDeckScroll::UpdateDeck(uint8_t prev_deck, uint8_t select_deck,
                                            bool update_scroll) {
  // The same deck again means its contents may have changed: the rows are filled anew and nothing
  // scrolls.
  if (prev_deck == select_deck) {
    m_ScrollView->Refresh(mPageMaxCount);
    UpdateDots(select_deck);
    return;
  }
  if (!card_decks::IsLocal(mBattleMode) &&
      PlayerCardData::Instance().GetCardDeck(select_deck) == nullptr)
    return;
  ShowDeckName(select_deck);
  // A previous deck of 0 means none was selected, so there is no move to show. A swipe passes
  // false, because the finger is already moving the strip.
  if (prev_deck != 0 && update_scroll)
    card_decks::ScrollToDeck(*m_ScrollView, select_deck, mPageMaxCount);
  UpdateDots(select_deck);
}

void UICardManagementDeckScroll::UpdateDots(uint8_t select_deck) {
  card_decks::LightDeckDot(m_OnDot.get(), m_offDotList, select_deck);
}

void UICardManagementDeckScroll::OnSwipeChange(int index, bool begin, bool /*finished*/) {
  // Acting on the first report changes name and dot as the move starts, not when the strip comes
  // to rest.
  if (!begin) return;
  const int deck = index + 1;
  // The arrows' own scroll arrives here too, for the deck they have already shown.
  if (deck < 1 || deck > mPageMaxCount || deck == mNowSelectDeck) return;
  const uint8_t previous = mNowSelectDeck;
  UICardDeckBase::OnRefresh(static_cast<uint8_t>(deck));
  UpdateDeck(previous, static_cast<uint8_t>(deck), false);
  // Told last, so the page finds the new deck already selected and its name and dot already
  // updated.
  if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(static_cast<uint8_t>(deck));
}

void UICardManagementDeckScroll::ScrollInit(UIDraggablePanel2::Rows rows) {
  if (!mPAGE_CardManagement) return;
  for (DP2ListItemBase* row : rows) {
    // Each row gets a plain pointer to the one shared picture; this component keeps it alive, so
    // the rows must go before it does.
    if (auto* group = row->ItemComponent<UICardManagementDeck>())
      group->Init(*mPAGE_CardManagement, mBackGroundDeckTextrue.get());
  }
}

void UICardManagementDeckScroll::ScrollRemove(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* group = row->ItemComponent<UICardManagementDeck>()) group->UnInit();
  }
}

void UICardManagementDeckScroll::ScrollChangeIDX(UIDraggablePanel2::Rows rows) {
  PlayerCardData& cards = PlayerCardData::Instance();
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh) continue;
    // Cleared before the checks below, so a row with no deck to show is not looked at again until
    // the flag is set once more.
    row->NeedRefresh = false;
    auto* group = row->ItemComponent<UICardManagementDeck>();
    if (group == nullptr || row->Index() < 0 || row->Index() >= mPageMaxCount) continue;
    const auto deck = static_cast<uint8_t>(row->Index() + 1);
    // Rows are recycled, so the name has to follow the deck: index 2 becomes "Group_3", and
    // objects can be found by that path.
    group->gameObject().set_name("Group_" + std::to_string(deck));
    if (card_decks::IsLocal(mBattleMode)) {
      group->Setup(card_decks::LocalList(mBattleMode, deck));
    } else if (const CS_CardDeckData* server = cards.GetCardDeck(deck)) {
      group->Setup(server->card_idn_1, server->card_idn_2, server->card_idn_3);
    } else {
      // Empties the slots of a deck without a record; otherwise a recycled row would go on showing
      // the cards of its previous deck.
      group->Setup(0, 0, 0);
    }
  }
}

void UICardManagementDeckScroll::UnInit() {
  UICardDeckBase::UnInit();
  // Starts at 1 because entry 0 is the template dot itself, which the next Init needs for making
  // its clones.
  for (size_t i = 1; i < m_offDotList.size(); ++i) {
    if (m_offDotList[i]) engine::Destroy(&m_offDotList[i]->gameObject());
  }
  m_offDotList.clear();
  m_ScrollView->ItemDestroy();
  mPAGE_CardManagement = nullptr;
  // Released after the rows are destroyed, since they were handed plain pointers to it.
  mBackGroundDeckTextrue.reset();
}

UICardManagementDeck* UICardManagementDeckScroll::GetCurrentSelectGroup() const {
  return GetGroup(mNowSelectDeck);
}

UICardManagementDeck* UICardManagementDeckScroll::GetGroup(uint8_t deck) const {
  if (deck < 1 || deck > mPageMaxCount) return nullptr;
  // A row's place in the list says nothing about its deck once rows are recycled, so the search
  // goes by the row's index.
  for (DP2ListItemBase* row : m_ScrollView->GetList()) {
    if (row->Index() + 1 == deck) return row->ItemComponent<UICardManagementDeck>();
  }
  return nullptr;
}

std::vector<UICardManagementDeck*> UICardManagementDeckScroll::Groups() const {
  std::vector<UICardManagementDeck*> groups;
  for (DP2ListItemBase* row : m_ScrollView->GetList()) {
    if (auto* group = row->ItemComponent<UICardManagementDeck>()) groups.push_back(group);
  }
  return groups;
}

void UICardManagementDeckScroll::SetCard(int32_t card_idn, int card_position) {
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (!IsCorrectPosition(card_position) || group == nullptr) return;
  // Positions count from 1 and slots from 0: position 3 is m_Decks[2], and positions 0 and 4 have
  // been turned away above.
  group->m_Decks[card_position - 1]->Setup(card_idn);
}

void UICardManagementDeckScroll::SetCardAlpha(int32_t /*card_idn*/, int card_position,
                                              float alpha) {
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (!IsCorrectPosition(card_position) || group == nullptr) return;
  group->m_Decks[card_position - 1]->SetCardAlpha(alpha);
}

void UICardManagementDeckScroll::CardUnEquipAni(int card_position,
                                                delEquipAniEndHandler end_callback) {
  if (!IsCorrectPosition(card_position)) return;
  // Stored before the animation starts, so EquipEndAni finds it even if the animation ends at
  // once.
  mEquipAniEndCallback = std::move(end_callback);
  UICardManagementDeck* group = GetCurrentSelectGroup();
  if (group == nullptr) return;
  group->m_Decks[card_position - 1]->UnEquipAni([this] { EquipEndAni(); });
}

void UICardManagementDeckScroll::EquipEndAni() {
  OnRefresh(mNowSelectDeck);
  DialoguePort::Get().CustomEvent("EquipEndAni", this);
  // Taken out and cleared before it runs, so a callback that starts another removal can store a
  // new one without losing it here. The explicit null is needed because a moved-from std::function
  // may still hold something.
  delEquipAniEndHandler callback = std::move(mEquipAniEndCallback);
  mEquipAniEndCallback = nullptr;
  if (callback) callback();
  if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(mNowSelectDeck);
}

UICardManagementCardInDeck* UICardManagementDeckScroll::GetGuideCardObject(int32_t card_idn) const {
  UICardManagementDeck* group = GetGroup(1);
  return group != nullptr ? group->GetGuideCardObject(card_idn) : nullptr;
}
