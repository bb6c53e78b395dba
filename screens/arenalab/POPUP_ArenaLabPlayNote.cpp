/*
 * Shows an arena lab season's play notes: the most entered cards, the winning decks and the
 * complete-win decks, for the whole season or one round. Tab, round and season choices go through
 * the popup's Load to PlayerArenaData, and the answer comes back to OnData, which stores the
 * selection, updates the season and round controls and refreshes the matching body. The body
 * copies its rows out of the cache and draws them in a recycling list; setting up the last row
 * asks for the next page, whose answer goes straight to the body. The template builder at the end
 * creates and wires the widgets.
 */
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"

#include <algorithm>
#include <string>

#include "base/UIColor.h"
#include "data/CardInfo.h"
#include "data/CardOfferRules.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniAnim.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "player/ArenaLabPlayNote.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SpriteStates.h"
#include "ui/TooltipManager.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;
using Category = eArenaLabPlayNoteCategoryType;

namespace {

// The one key under which a row's bar animation is added, played, looked up and removed, so
// starting and stopping must both use it.
constexpr const char* kBarAnim = "PlayNoteBar";

// The level, enchant and enchant plus the season's offer gives the card (1, 0, 0 without an entry).
void SetupOfferedCard(UI_CardSmall& widget, int32_t card_idn, int32_t season_idx) {
  int level = 1;
  int enchant = 0;
  int plus = 0;
  const ArenaLabPlayNoteSeason* season =
      PlayerArenaData::Instance().GetArenaLabPlayNoteSeason(season_idx);
  if (season != nullptr && season->m_SeasonInfo && season->m_SeasonInfo->offer_card) {
    GetCardOfferState(*season->m_SeasonInfo->offer_card, card_idn, level, enchant, plus);
  }
  widget.Setup(card_idn, level, enchant, plus, false);
}

// Takes a card widget from PrefabManager with clicking switched off and its depth raised above the
// row's own sprites. Gives null when there is no manager or no widget, so callers check before
// use. Whoever takes a card hands it back with ReleaseUI.
UI_CardSmall* TakeSmallCard(engine::GameObject* parent, int depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card =
      prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", parent) : nullptr;
  if (card != nullptr) {
    card->AddWidgetsDepth(depth, -1);
    card->ClickEnable(false, nullptr);
  }
  return card;
}

// Hands every card back and empties the list. The list is emptied even without a manager, so a
// second call finds nothing to release twice.
void Release(std::vector<engine::Ref<UI_CardSmall>>& cards) {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto& card : cards) {
      if (card) prefabs->ReleaseUI(card.get());
    }
  }
  cards.clear();
}

}  // namespace

// ---- rank
// ------------------------------------------------------------------------------------------

void ArenaLabPlayNoteRank::VisitRefs(engine::RefVisitor& visitor) {
  engine::VisitField(visitor, "m_Rank", m_Rank);
  engine::VisitField(visitor, "m_RankIcon", m_RankIcon);
}

// Ranks 1 to 3 use entries 0 to 2, and everything else, zero and negatives included, uses entry 3.
// Rank 2 gives icon 1 with WhiteGra; rank 57 gives icon 3 with BeigeGraWeak. The range is tested
// on the 64-bit value before the cast, so a huge rank can't wrap into the first three.
void ArenaLabPlayNoteRank::Setup(int64_t rank) {
  m_Rank->set_text(std::to_string(rank));
  const int icon = rank >= 1 && rank <= 3 ? static_cast<int>(rank) - 1 : 3;
  static constexpr Preset kPresets[] = {Preset::GoldGraWeak, Preset::WhiteGra,
                                        Preset::GoldGraStrong, Preset::BeigeGraWeak};
  m_RankIcon->set_activeIndex(icon);
  UIColor::SetLabelTextColor(*m_Rank, UIColor::GetPresetColor(kPresets[icon]));
}

// ---- entered-card row
// -----------------------------------------------------------------------------

void UIPopupArenaLabPlayNoteBodyCardsContent::Init() {
  // Taken only when none is held, so a repeated call doesn't leave an earlier card unreleased.
  if (!mCard) mCard = TakeSmallCard(m_CardParent.get(), 30);
}

// The animation is stopped before the card goes back, and the reference is cleared so that a later
// Init takes a new card.
void UIPopupArenaLabPlayNoteBodyCardsContent::UnInit() {
  StopBarAnimation();
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
}

// Fills a row that may have shown another card before. The running animation is stopped first
// because its callbacks read mCount and mRatio, which are about to change. The bar is relative to
// the most entered card: 30 entries against a maximum of 120 give a ratio of 0.25.
void UIPopupArenaLabPlayNoteBodyCardsContent::Setup(const CS_ArenaLabPlayNoteDataCard& row,
                                                    int32_t max_enter_count, int32_t season_idx) {
  StopBarAnimation();
  m_RankDisplay.Setup(row.rank);
  if (UI_CardSmall* card = mCard.get()) SetupOfferedCard(*card, row.card_idn, season_idx);
  mCount = row.enter_count;
  // A maximum of zero means no entries at all; the test avoids dividing by it and leaves the bar
  // empty.
  mRatio = max_enter_count > 0
               ? static_cast<float>(row.enter_count) / static_cast<float>(max_enter_count)
               : 0.0f;
  // The highlighted bar goes to a row that reaches the maximum, so cards tied for the top share
  // it.
  m_BarSprite->set_activeIndex(mRatio >= 1.0f ? 1 : 0);
  Draw(static_cast<float>(mCount));
}

// Draws the row as if its count were the given value, between 0 and mCount while animating. With
// mCount 40 and mRatio 0.5, a value of 10.7 shows the count 10 and fills the bar to about 0.134; a
// value of 40 fills it to 0.5. The label is capped at mCount, and a zero count draws an empty bar
// instead of dividing by zero.
void UIPopupArenaLabPlayNoteBodyCardsContent::Draw(float value) {
  const int32_t shown = std::min(mCount, static_cast<int32_t>(value));
  m_Count->set_text(Text("POPUP_ArenaLabPlayNote_Count", shown));
  m_Bar->set_value(mCount > 0 ? mRatio * value / static_cast<float>(mCount) : 0.0f);
}

// Grows the bar and the count together from zero to their final values in half a second. Returns
// false when the ratio is zero and there is nothing to grow; SetupRow uses the result to tell
// whether any bar really started.
bool UIPopupArenaLabPlayNoteBodyCardsContent::StartBarAnimation() {
  if (mRatio <= 0.0f) return false;
  StopBarAnimation();
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(gameObject());
  auto anim = FlitterMiniContainer::CreateAnim(kBarAnim);
  auto tween = FlitterMini::ValueTo(
      gameObject(),
      FlitterMini::Hash({"from", 0.0f, "to", static_cast<float>(mCount), "time", 0.5f}));
  engine::Ref<UIPopupArenaLabPlayNoteBodyCardsContent> self(this);
  tween->SetCallback(
      nullptr,
      [self](FlitterMini&, const FlitterMini::Value& value) {
        // The flag keeps an update that arrives after StopBarAnimation from drawing over the final
        // values, or over another card's once the row is reused.
        if (self && self->mAnimating) self->Draw(value.Get<float>() ? *value.Get<float>() : 0.0f);
      },
      nullptr);
  anim->AddTween(tween);
  container.AddAnim(anim);
  container.set_enabled(true);
  mAnimating = true;
  // Setup has already drawn the full bar, so it is set back to zero before the first tween step;
  // otherwise the full length would show briefly.
  Draw(0.0f);
  // At the end the exact count is drawn, whatever value the last step had, and the animation is
  // removed so that its name is free for the next start.
  container.Play(kBarAnim, [self] {
    if (!self) return;
    self->mAnimating = false;
    self->Draw(static_cast<float>(self->mCount));
    FlitterMiniContainer::Instance(self->gameObject()).RemoveAnim(kBarAnim);
  });
  return true;
}

// Ends a running animation at its final values and does nothing when none runs, so Setup, UnInit
// and Hide can call it freely. The flag drops before the container is touched, so a tween update
// during Stop draws nothing.
void UIPopupArenaLabPlayNoteBodyCardsContent::StopBarAnimation() {
  if (!mAnimating) return;
  mAnimating = false;
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(gameObject());
  if (auto anim = container.GetAnim(kBarAnim)) container.Stop(anim);
  container.RemoveAnim(kBarAnim);
  Draw(static_cast<float>(mCount));
}

// ---- deck row
// ---------------------------------------------------------------------------------------

void UIPopupArenaLabPlayNoteBodyDecksContent::UnInit() {
  // A reused row may have shown both layouts in turn, so any of the three lists can hold cards and
  // all are released.
  Release(mOneDeck);
  Release(mTwoDeck1);
  Release(mTwoDeck2);
}

// Chooses between the one-deck and two-deck layouts; an absent or empty second deck counts as one
// deck. The unused layout is hidden by alpha and keeps its cards, ready for when the row is reused
// for the other kind.
void UIPopupArenaLabPlayNoteBodyDecksContent::Setup(const CS_ArenaLabPlayNoteDataDeck& row,
                                                    int32_t season_idx) {
  m_RankDisplay.Setup(row.rank);
  const bool two = row.deck_2 && !row.deck_2->empty();
  m_OneDeckRoot->set_alpha(two ? 0.0f : 1.0f);
  m_TwoDeckRoot->set_alpha(two ? 1.0f : 0.0f);
  const auto fill = [&](std::vector<engine::Ref<UI_CardSmall>>& cards, engine::GameObject* grid,
                        const std::vector<int32_t>& deck) {
    // Cards are taken only up to four per grid and kept, so a reused row takes none again. Without
    // the break below, a failed take would repeat forever, since the list would not grow.
    while (cards.size() < 4) {
      UI_CardSmall* card = TakeSmallCard(grid, 10);
      if (card == nullptr) break;
      card->gameObject().set_name("Card_" + std::to_string(cards.size() + 1));
      cards.emplace_back(card);
    }
    if (UIGrid* layout = grid->GetComponent<UIGrid>()) layout->Reposition();
    for (size_t i = 0; i < cards.size(); ++i) {
      if (!cards[i]) continue;
      // Cards past the end of the deck are hidden: a deck of three leaves the fourth card off. Ids
      // after the fourth are not drawn.
      const bool shown = i < deck.size();
      cards[i]->SetShow(shown);
      if (shown) SetupOfferedCard(*cards[i], deck[i], season_idx);
    }
  };
  if (two) {
    fill(mTwoDeck1, m_TwoDeckGrid1.get(), row.deck_1);
    fill(mTwoDeck2, m_TwoDeckGrid2.get(), *row.deck_2);
  } else {
    fill(mOneDeck, m_OneDeckGrid.get(), row.deck_1);
  }
  m_Nickname->set_text(row.creator_nickname);
  m_Count->set_text(std::to_string(row.count));
}

// ---- bodies
// -----------------------------------------------------------------------------------------

void UIPopupArenaLabPlayNoteBodyBase::Init(POPUP_ArenaLabPlayNote& popup) {
  // Sets up the list with three callbacks: one for rows made, one for rows removed and one for
  // rows to fill. Must run before Refresh or SetupRow, which do nothing without mPopup.
  mPopup = &popup;
  engine::Ref<UIPopupArenaLabPlayNoteBodyBase> self(this);
  // Only card rows need preparing here. Deck rows take their cards in Setup, when it is known
  // which layout they need.
  const auto made = [](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* row : rows) {
      if (auto* cards = row->ItemComponent<UIPopupArenaLabPlayNoteBodyCardsContent>())
        cards->Init();
    }
  };
  // Both row kinds hold cards borrowed from PrefabManager, and this is where they give them back.
  const auto removed = [](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* row : rows) {
      if (auto* cards = row->ItemComponent<UIPopupArenaLabPlayNoteBodyCardsContent>())
        cards->UnInit();
      if (auto* decks = row->ItemComponent<UIPopupArenaLabPlayNoteBodyDecksContent>())
        decks->UnInit();
    }
  };
  const auto fill = [self](UIDraggablePanel2::Rows rows) {
    if (!self) return;
    for (DP2ListItemBase* row : rows) {
      // Rows not marked for refresh are left as they are, which spares redrawing them and avoids
      // asking for another page because of an unchanged last row.
      if (row->NeedRefresh) self->SetupRow(*row, row->Index());
    }
  };
  // The row type named here must be the component that Body() adds to the template row for the
  // same category.
  if (m_CategoryType == Category::EnterCard) {
    m_List->Init<UIPopupArenaLabPlayNoteBodyCardsContent>(0, made, removed, fill);
  } else {
    m_List->Init<UIPopupArenaLabPlayNoteBodyDecksContent>(0, made, removed, fill);
  }
}

void UIPopupArenaLabPlayNoteBodyBase::UnInit() {
  m_List->ItemDestroy();
}

// The page request stays disarmed until Refresh has drawn data, so rows set up before that can't
// ask for more.
void UIPopupArenaLabPlayNoteBodyBase::Show() {
  UITabButtonBodyBase::Show();
  gameObject().SetActive(true);
  mScrollEnd = false;
}

// Stops the bars while the rows still exist, then empties the data before the list. With no data
// left, RowCount is 0 and SetupRow rejects any index it is still given.
void UIPopupArenaLabPlayNoteBodyBase::Hide() {
  for (int k = 0; k < m_List->gameObject().childCount(); ++k) {
    if (auto* cards = m_List->gameObject()
                          .GetChild(k)
                          .GetComponent<UIPopupArenaLabPlayNoteBodyCardsContent>()) {
      cards->StopBarAnimation();
    }
  }
  mCards.clear();
  mDecks.clear();
  m_List->Refresh(0);
  mScrollEnd = false;
  UITabButtonBodyBase::Hide();
  gameObject().SetActive(false);
}

// Refresh fills only one of the two vectors, the one for this body's category, and this gives the
// size of that one.
size_t UIPopupArenaLabPlayNoteBodyBase::RowCount() const {
  return m_CategoryType == Category::EnterCard ? mCards.size() : mDecks.size();
}

// Redraws from the cache for the popup's current season and round, so the popup must store a new
// selection before calling it. The rows are copied again in full each time, which also brings in a
// page just added. The position is reset only on request, so loading more rows doesn't throw the
// player back to the top.
void UIPopupArenaLabPlayNoteBodyBase::Refresh(bool reset_position) {
  if (!mPopup) return;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const int32_t season = mPopup->CurrentSeasonIDX();
  const int32_t round = mPopup->CurrentRoundIDX();
  // Without a cached record for this round and category the time shown is the minimum date, not
  // the time of some other update.
  const bool cached = arena.GetArenaLabPlayNoteRoundData(season, round, m_CategoryType) != nullptr;
  m_LastUpdate->set_text(
      Text("POPUP_ArenaLabPlayNote_LastUpdateDetail",
           cached ? arena.LastUpdatedPlayArenaLabNote() : KVL::DateTime::MinValue()));
  mCards.clear();
  mDecks.clear();
  mMaxEnterCount = 0;
  if (m_CategoryType == Category::EnterCard) {
    if (auto rows = arena.GetArenaLabPlayNoteEnterCardDirectly(season, round))
      mCards = std::move(*rows);
    // The maximum is taken over all loaded rows before any is drawn, so no ratio exceeds 1. Counts
    // of 80, 40 and 20 give ratios of 1, 0.5 and 0.25.
    for (const auto& row : mCards) mMaxEnterCount = std::max(mMaxEnterCount, row.enter_count);
  } else if (m_CategoryType == Category::WinDeck) {
    if (auto rows = arena.GetArenaLabPlayNoteWinDeckDirectly(season, round))
      mDecks = std::move(*rows);
  } else if (m_CategoryType == Category::CompleteWinDeck) {
    if (auto rows = arena.GetArenaLabPlayNoteCompleteWinDeckDirectly(season, round))
      mDecks = std::move(*rows);
  }
  // Disarmed while the list redraws. In a short list the last row is set up during the redraw
  // itself, and with the flag on it would at once ask for another page, whose answer redraws
  // again. The flag goes back on at the end.
  mScrollEnd = false;
  mStartedBars = false;
  // On only around the list redraw, so rows that scroll into view later are drawn at full length
  // at once.
  mAnimateBars = m_CategoryType == Category::EnterCard && mPopup->FirstAnimation();
  m_List->Refresh(static_cast<int>(RowCount()));
  if (reset_position) m_List->ResetPosition();
  mAnimateBars = false;
  m_NoData->set_alpha(RowCount() == 0 ? 1.0f : 0.0f);
  mScrollEnd = true;
}

// Fills one list row from the copied data and detects the end of the list. The bounds test matters
// because the index comes from the list, while the vectors may have been emptied or become
// shorter.
void UIPopupArenaLabPlayNoteBodyBase::SetupRow(DP2ListItemBase& row, int index) {
  if (index < 0 || index >= static_cast<int>(RowCount()) || !mPopup) return;
  if (row.Target != nullptr) row.Target->set_name("Row_" + std::to_string(index));
  const int32_t season = mPopup->CurrentSeasonIDX();
  if (auto* cards = row.ItemComponent<UIPopupArenaLabPlayNoteBodyCardsContent>()) {
    cards->Setup(mCards[static_cast<size_t>(index)], mMaxEnterCount, season);
    if (mAnimateBars && cards->StartBarAnimation()) mStartedBars = true;
  } else if (auto* decks = row.ItemComponent<UIPopupArenaLabPlayNoteBodyDecksContent>()) {
    decks->Setup(mDecks[static_cast<size_t>(index)], season);
  }
  // With 20 rows loaded, index 19 triggers the request. The flag is cleared first, so scrolling
  // away and back asks only once until the next Refresh arms it again.
  if (index + 1 == static_cast<int>(RowCount()) && mScrollEnd) {
    mScrollEnd = false;
    LoadNextPage();
  }
}

// Asks the server for more of the current selection. Passing its own callback bypasses the popup's
// OnData, so the season header, the round bar and the selection are left alone. The position is
// kept unless the answer says that the record was reset.
void UIPopupArenaLabPlayNoteBodyBase::LoadNextPage() {
  if (m_CategoryType == Category::None || !mPopup) return;
  engine::Ref<UIPopupArenaLabPlayNoteBodyBase> self(this);
  mPopup->Load(mPopup->CurrentSeasonIDX(), mPopup->CurrentRoundIDX(), m_CategoryType, true,
               [self](const ArenaLabPlayNoteRoundBase*, bool is_reset) {
                 if (self) self->Refresh(is_reset);
               });
}

// ---- round bar
// --------------------------------------------------------------------------------------

void UIPopupArenaLabPlayNoteRound::Init(std::function<void(int32_t)> on_round) {
  // The template entry is only a pattern to clone and stays hidden; SetMaxRound switches each
  // clone on.
  mOnRound = std::move(on_round);
  m_Template->SetActive(false);
}

// Entry 0 stands for the whole season and entry n for round n, so a maximum of 5 shows six
// entries. A negative maximum counts as zero and still leaves the whole-season entry.
void UIPopupArenaLabPlayNoteRound::SetMaxRound(int32_t max_round) {
  mMaxRound = std::max(0, max_round);
  // Entries are added but never destroyed. Going from 8 rounds to 5 hides entries 6 to 8 below,
  // and a later longer season shows them again.
  while (static_cast<int32_t>(mEntries.size()) <= mMaxRound) {
    engine::GameObject& entry = engine::Instantiate(*m_Template, &m_Grid->transform());
    entry.SetActive(true);
    entry.set_name("Round_" + std::to_string(mEntries.size()));
    mEntries.emplace_back(&entry);
  }
  for (size_t i = 0; i < mEntries.size(); ++i) {
    engine::GameObject* entry = mEntries[i].get();
    if (entry == nullptr) continue;
    entry->SetActive(static_cast<int32_t>(i) <= mMaxRound);
    if (UILabel* label = entry->GetComponentInChildren<UILabel>(true)) {
      label->set_text(i == 0 ? Text("POPUP_ArenaLabPlayNote_ALL")
                             : Text("POPUP_ArenaLabPlayNote_Round", static_cast<int32_t>(i)));
    }
  }
  if (UIGrid* grid = m_Grid->GetComponent<UIGrid>()) grid->Reposition();
  // Keeps the selection within the new range: with round 7 selected and a new maximum of 5, round
  // 5 becomes selected.
  Select(std::min(mSelected, mMaxRound));
}

// Only moves the highlight and never calls mOnRound, so OnData can use it without starting another
// load. A round outside 0 to mMaxRound is ignored and the old selection stays; SetMaxRound
// therefore has to come first when the season changes.
void UIPopupArenaLabPlayNoteRound::Select(int32_t round) {
  if (round < 0 || round > mMaxRound) return;
  mSelected = round;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    engine::GameObject* entry = mEntries[i].get();
    if (entry == nullptr) continue;
    const bool chosen = static_cast<int32_t>(i) == round;
    if (UISpriteMulti* back = entry->GetComponent<UISpriteMulti>())
      back->set_activeIndex(chosen ? 1 : 0);
    if (UILabel* label = entry->GetComponentInChildren<UILabel>(true)) {
      UIColor::SetLabelTextColor(
          *label, UIColor::GetPresetColor(chosen ? Preset::White : Preset::BeigeStrong));
    }
  }
}

// Finds the clicked entry by comparing objects; its index is the round number. The highlight isn't
// moved here but follows when the popup receives the data.
void UIPopupArenaLabPlayNoteRound::OnEntryClicked() {
  Sound("UI_Button_A");
  const engine::GameObject* clicked =
      UIButton::current != nullptr ? &UIButton::current->gameObject() : nullptr;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i].get() == clicked && mOnRound) mOnRound(static_cast<int32_t>(i));
  }
}

// ---- season drop-down
// ------------------------------------------------------------------------------

void UIPopupArenaLabPlayNoteSeasonButton::Init(int32_t first, int32_t last,
                                               std::function<void(int32_t)> on_season) {
  // Builds one entry for each season from first to last, both included. Entry i stands for season
  // first + i, which OpenList and OnEntryClicked rely on. Entries are appended without clearing,
  // so it is meant to run once per popup.
  mFirst = first;
  mLast = last;
  mOnSeason = std::move(on_season);
  m_Template->SetActive(false);
  for (int32_t season = mFirst; season <= mLast; ++season) {
    engine::GameObject& entry = engine::Instantiate(*m_Template, &m_ListGrid->transform());
    entry.set_name("Season_" + std::to_string(season));
    entry.SetActive(true);
    if (UILabel* label = entry.GetComponentInChildren<UILabel>(true))
      label->set_text(Text("POPUP_ArenaLabPlayNote_Season", season));
    // The last entry has nothing below it to be divided from.
    if (engine::Transform* divider = entry.transform().Find("Divider"))
      divider->gameObject().SetActive(season != mLast);
    mEntries.emplace_back(&entry);
  }
  if (UIGrid* grid = m_ListGrid->GetComponent<UIGrid>()) grid->Reposition();
  // The frame grows with the number of seasons up to the show count; beyond that its height stays
  // fixed and the list scrolls.
  const int shownRows = std::min(static_cast<int>(mEntries.size()), MAX_COMBOBOX_SHOW_COUNT);
  m_ListBackground->set_height(DEFAULT_SIZE + shownRows * kRowHeight);
  CloseList();
}

// The period is added only when the season's information is cached. On opening that may not be so
// yet, which is why OnData calls this again once the first answer is in.
void UIPopupArenaLabPlayNoteSeasonButton::ShowSeason(int32_t season) {
  mShown = season;
  std::string header = Text("POPUP_ArenaLabPlayNote_Season", season);
  if (const ArenaLabPlayNoteSeason* cached =
          PlayerArenaData::Instance().GetArenaLabPlayNoteSeason(season);
      cached != nullptr && cached->m_SeasonInfo) {
    header += "\n" + Text("POPUP_ArenaLabPlayNote_SeasonPeriod", cached->m_SeasonInfo->begin_time,
                          cached->m_SeasonInfo->end_time);
  }
  m_Header->set_text(header);
}

void UIPopupArenaLabPlayNoteSeasonButton::OpenList() {
  mIsOpen = true;
  m_Arrow->set_activeIndex(1);
  m_ListRoot->gameObject().SetActive(true);
  // The shown season's entry at the head of the list.
  const int head = std::clamp(
      mShown - mFirst, 0, std::max(0, static_cast<int>(mEntries.size()) - MAX_COMBOBOX_SHOW_COUNT));
  if (UIScrollView* view = m_ListScroll.get()) {
    // Runs after the list is switched on. The bounds are measured anew, the view goes back to the
    // top, and the content then moves up by the head's rows; without the reset, the offset would
    // add to that of the previous opening.
    view->InvalidateBounds();
    view->ResetPosition();
    view->MoveRelative({0, static_cast<float>(head * kRowHeight), 0});
  }
}

void UIPopupArenaLabPlayNoteSeasonButton::CloseList() {
  mIsOpen = false;
  m_Arrow->set_activeIndex(0);
  m_ListRoot->gameObject().SetActive(false);
}

void UIPopupArenaLabPlayNoteSeasonButton::OnHeaderClicked() {
  Sound("UI_Button_A");
  if (mIsOpen) {
    CloseList();
  } else {
    OpenList();
  }
}

// Turns the clicked entry's index back into a season: with mFirst 4, index 2 is season 6. The list
// closes before the callback, so it is shut even when the popup ignores the choice because that
// season is already shown.
void UIPopupArenaLabPlayNoteSeasonButton::OnEntryClicked() {
  Sound("UI_Button_A");
  const engine::GameObject* clicked =
      UIButton::current != nullptr ? &UIButton::current->gameObject() : nullptr;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i].get() != clicked) continue;
    CloseList();
    if (mOnSeason) mOnSeason(mFirst + static_cast<int32_t>(i));
    return;
  }
}

// Reached through the large button behind the list, so a click outside the entries closes it.
void UIPopupArenaLabPlayNoteSeasonButton::OnBackgroundClicked() {
  Sound("UI_Button_C");
  CloseList();
}

namespace {

// Null when the season isn't cached or came without information. The pointer leads into
// PlayerArenaData's cache, so it is for immediate use; the drop-down keeps the season number and
// looks it up again.
const CS_ArenaLabPlayNoteSeasonInfo* SeasonInfoOf(int32_t season) {
  const ArenaLabPlayNoteSeason* cached =
      PlayerArenaData::Instance().GetArenaLabPlayNoteSeason(season);
  return cached != nullptr && cached->m_SeasonInfo ? &*cached->m_SeasonInfo : nullptr;
}

// Only the first skill of the list counts as the theme. Null when the list is absent or empty.
const SkillInfo* ThemeOf(const CS_ArenaLabPlayNoteSeasonInfo& info) {
  if (!info.theme_skill_list || info.theme_skill_list->empty()) return nullptr;
  return SkillInfoManager::Instance().GetInfoByIntKey(info.theme_skill_list->front());
}

// The deck type is part of the point-card data, so a season without that data counts as single
// deck.
bool IsDualDeck(const CS_ArenaLabPlayNoteSeasonInfo& info) {
  return info.point_card && info.point_card->deck_type == eARENALAB_DeckType::Dual;
}

// Puts the title in a label colour tag; [-] ends the colour so that text after it isn't tinted.
std::string RuleTitle(const std::string& title) {
  return KVL::Format("[E1CF87FF]{0}[-]", title);
}

std::string TitledRule(const std::string& title, const std::string& detail) {
  return KVL::Format("[E1CF87FF]{0}[-]\n - {1}", title, detail);
}

std::string ColouredGrade(int grade) {
  return "[" + UIColor::GetCardGradeColorText(grade) + "]" +
         Text("COMMON_CardGrade_" + std::to_string(grade)) + "[-]";
}

// Puts a comma before each part once there is text, so three parts A, B and C give A,B,C and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
  return joined;
}

}  // namespace

// Shows the icons of the season's rules and remembers the season for the tooltips. Single and dual
// deck exclude each other, and so do duplicate card and point card, which depend on whether
// point-card data is present; a theme can add one more. A season without information hides them
// all. The table is laid out last, so that the icons left showing close up.
void UIPopupArenaLabPlayNoteSeasonButton::ShowRuleIcons(int32_t season) {
  mRuleSeason = season;
  const CS_ArenaLabPlayNoteSeasonInfo* info = SeasonInfoOf(season);
  const auto show = [](const engine::Ref<UIWidget>& icon, bool shown) {
    if (icon) icon->gameObject().SetActive(shown);
  };
  show(m_IconSingleDeck, info != nullptr && !IsDualDeck(*info));
  show(m_IconDualDeck, info != nullptr && IsDualDeck(*info));
  show(m_IconDupCard, info != nullptr && !info->point_card);
  show(m_IconPointCard, info != nullptr && info->point_card.has_value());
  show(m_IconTheme, info != nullptr && ThemeOf(*info) != nullptr);
  if (UITable* table = m_RuleIconTable.get()) table->Reposition();
}

// Builds the tooltip from the season ShowRuleIcons last stored. An empty result means there is
// nothing to explain, and ShowRuleTooltip then opens no tooltip.
std::string UIPopupArenaLabPlayNoteSeasonButton::RuleTooltipText(eRuleIcon icon) const {
  const CS_ArenaLabPlayNoteSeasonInfo* info = SeasonInfoOf(mRuleSeason);
  if (info == nullptr) return {};
  switch (icon) {
    case eRuleIcon::SingleDeck:
      return RuleTitle(Text("POPUP_ArenaLabPlayNote_HelpTooltipSingleDeck"));
    case eRuleIcon::DualDeck:
      return RuleTitle(Text("POPUP_ArenaLabPlayNote_HelpTooltipDualDeck"));
    case eRuleIcon::DupCard: {
      if (!info->offer_card) return {};
      // Collects each grade among the offered cards once and lists the highest first: cards of
      // grades 3, 5, 3 and 4 give 5,4,3. Cards without card information are skipped.
      std::vector<int> grades;
      for (const CardPairDataInfo& card :
           PlayerCardData::CreatePairDataFromOffer(*info->offer_card)) {
        if (card.m_Info != nullptr &&
            std::find(grades.begin(), grades.end(), card.m_Info->Grade) == grades.end()) {
          grades.push_back(card.m_Info->Grade);
        }
      }
      if (grades.empty()) return {};
      std::sort(grades.begin(), grades.end(), std::greater<>());
      std::vector<std::string> parts;
      for (int grade : grades) parts.push_back(ColouredGrade(grade));
      return TitledRule(Text("POPUP_ArenaLabPlayNote_DupCard"),
                        Text("POPUP_ArenaLabPlayNote_OfferCard", Joined(parts)));
    }
    case eRuleIcon::PointCard: {
      if (!info->point_card) return {};
      std::vector<std::string> parts;
      // Each entry becomes the coloured grade name, a colon and its points, in the order of the
      // data; entry.value is the grade.
      for (const CS_ArenaLabMode_PointCard_Data& entry : info->point_card->data_list) {
        parts.push_back(KVL::Format("{0}:{1}", ColouredGrade(entry.value), entry.point));
      }
      return TitledRule(
          Text("POPUP_ArenaLabPlayNote_PointCard"),
          Text("POPUP_ArenaLabPlayNote_OfferPoint", info->point_card->max_point, Joined(parts)));
    }
    case eRuleIcon::Theme: {
      const SkillInfo* theme = ThemeOf(*info);
      if (theme == nullptr) return {};
      return TitledRule(Text(theme->NameKey), theme->GetDescription(true, nullptr));
    }
  }
  return {};
}

void UIPopupArenaLabPlayNoteSeasonButton::ShowRuleTooltip(eRuleIcon icon, UIWidget* target) {
  Sound("UI_ToolTip");
  const std::string text = RuleTooltipText(icon);
  if (text.empty()) return;
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(text, target);
}

// ---- the popup
// --------------------------------------------------------------------------------------

void POPUP_ArenaLabPlayNote::Open(delegatePopupCallback callback) {
  // The callback travels inside the property, which PopupManager takes over. Without a manager the
  // property is dropped here and the callback is never called.
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// Null also when another kind of popup is the current one, because the cast then fails.
POPUP_ArenaLabPlayNote* POPUP_ArenaLabPlayNote::Current() {
  PopupManager* popups = PopupManager::Instance();
  return popups != nullptr ? dynamic_cast<POPUP_ArenaLabPlayNote*>(popups->CurrentPopup())
                           : nullptr;
}

// Null when no body has the category; OnData then still updates the selection but draws no rows.
UIPopupArenaLabPlayNoteBodyBase* POPUP_ArenaLabPlayNote::BodyOf(Category category) const {
  for (const auto& body : m_Bodies) {
    if (body && body->m_CategoryType == category) return body.get();
  }
  return nullptr;
}

// Connects the tabs, the round bar and the season drop-down to Load and sets the starting
// selection. None of the callbacks changes the season, round or category itself; that waits for
// OnData. Choosing a tab or a season goes back to round 0, the whole season.
void POPUP_ArenaLabPlayNote::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  engine::Ref<POPUP_ArenaLabPlayNote> self(this);
  m_TabManager->Init([self](UITabButton* tab, bool) {
    if (!self || tab == nullptr) return;
    auto* body = dynamic_cast<UIPopupArenaLabPlayNoteBodyBase*>(tab->m_Body.get());
    if (body == nullptr) return;
    self->mCurrentBody = body;
    self->Load(self->mCurrentSeasonIDX, 0, body->m_CategoryType, false, nullptr);
  });
  m_Round->Init([self](int32_t round) {
    // Choosing the round already shown asks for nothing. The season callback below has the same
    // test.
    if (self && round != self->mCurrentRoundIDX)
      self->Load(self->mCurrentSeasonIDX, round, self->mCurrentCategory, false, nullptr);
  });
  m_CompleteWinTabLabel->set_text(
      Text("POPUP_ArenaLabPlayNote_CompleteVictorysBtn", season ? season->complete_win_count : 0));
  // The range ends at the current season and holds at most max_show_season entries. Season 12 with
  // 5 to show gives 8 to 12; season 3 with 5 gives 1 to 3, as the start never drops below 1. A
  // show count of zero means every season from 1, and without season data only season 1 is listed.
  const int32_t last = season ? season->season_idx : 1;
  const int32_t shown = season ? season->max_show_season : 0;
  const int32_t first = shown > 0 ? std::max(1, last - shown + 1) : 1;
  m_Season->Init(first, last, [self](int32_t chosen) {
    if (self && chosen != self->mCurrentSeasonIDX)
      self->Load(chosen, 0, self->mCurrentCategory, false, nullptr);
  });
  mCurrentSeasonIDX = last;
  mCurrentRoundIDX = 0;
  // The starting season and round are already stored, so OnData would see no change on the first
  // answer. This makes it draw the header, the rule icons and the round bar anyway.
  mForceUpdate = true;
  // Stays on until a bar has really started, so an empty first answer or a visit to the deck tabs
  // doesn't use up the animation.
  mFirstAnimation = true;
  for (auto& body : m_Bodies) {
    if (body) body->Init(*this);
  }
}

// Puts the controls in a plain state that needs no data: only the whole-season entry, and the
// newest season in the header. The tabs begin last, because their callback loads data and
// everything it touches must be ready.
void POPUP_ArenaLabPlayNote::Begin() {
  PopupBase::Begin();
  m_Round->SetMaxRound(0);
  m_Round->Select(0);
  m_Season->ShowSeason(mCurrentSeasonIDX);
  m_TabManager->Begin(nullptr);
}

// The bodies destroy their rows before the base class shuts the popup down.
void POPUP_ArenaLabPlayNote::UnInit() {
  m_TabManager->UnInit();
  for (auto& body : m_Bodies) {
    if (body) body->UnInit();
  }
  PopupBase::UnInit();
}

// While the season list is open the back key only closes it; the next press goes to the popup.
void POPUP_ArenaLabPlayNote::HandleBackKeyClicked() {
  if (m_Season->IsOpen()) {
    m_Season->CloseList();
    return;
  }
  PopupBase::HandleBackKeyClicked();
}

void POPUP_ArenaLabPlayNote::OnHelpClicked() {
  Sound("UI_ToolTip");
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(Text("POPUP_ArenaLabPlayNote_HelpTooltipArenaLabPlayNote",
                                   season ? season->complete_win_count : 0));
  }
}

// Requests data and routes the answer: to on_data when given, otherwise to OnData. Selection
// changes pass null, while the next-page request passes its own callback. The arguments aren't
// stored here, so the shown selection stays as it was until the answer arrives.
void POPUP_ArenaLabPlayNote::Load(
    int32_t season, int32_t round, Category category, bool from_server,
    std::function<void(const ArenaLabPlayNoteRoundBase*, bool)> on_data) {
  if (category == Category::None) return;
  engine::Ref<POPUP_ArenaLabPlayNote> self(this);
  PlayerArenaData::Instance().GetArenaLabPlayNoteData(
      season, round, category,
      [self, on_data](int32_t s, int32_t r, Category c, const ArenaLabPlayNoteRoundBase* record,
                      bool is_reset) {
        // The answer may come after the popup has gone, and is then dropped.
        if (!self) return;
        if (on_data) {
          on_data(record, is_reset);
        } else {
          self->OnData(s, r, c, is_reset);
        }
      },
      from_server);
}

// Applies an answered selection. The new season and round are compared with the old ones before
// being stored, so the header, icons and round bar are redrawn only on a change or when forced.
// The maximum round is set before Select, which would ignore a round above the old maximum.
void POPUP_ArenaLabPlayNote::OnData(int32_t season, int32_t round, Category category,
                                    bool /*is_reset*/) {
  if (season != mCurrentSeasonIDX || mForceUpdate) {
    m_Season->ShowSeason(season);
    m_Season->ShowRuleIcons(season);
    const ArenaLabPlayNoteSeason* cached =
        PlayerArenaData::Instance().GetArenaLabPlayNoteSeason(season);
    // A season without its information has only the whole-season entry.
    m_Round->SetMaxRound(cached != nullptr && cached->m_SeasonInfo ? cached->m_SeasonInfo->max_round
                                                                   : 0);
  }
  if (round != mCurrentRoundIDX || mForceUpdate) m_Round->Select(round);
  // Stored before the body's Refresh, which reads the season and round back from the popup; the
  // other way round it would draw the previous selection.
  mCurrentSeasonIDX = season;
  mCurrentRoundIDX = round;
  if (category != Category::None) mCurrentCategory = category;
  UIPopupArenaLabPlayNoteBodyBase* body = BodyOf(mCurrentCategory);
  if (body != nullptr) {
    // A new selection starts at the top of the list, whatever the reset flag of the answer says.
    body->Refresh(true);
    // The bars grow once per opening.
    if (mCurrentCategory == Category::EnterCard && mFirstAnimation && body->StartedBars())
      mFirstAnimation = false;
  }
  mForceUpdate = false;
}

// ---- template
// ---------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

// Builds the rank icon and label shared by both row kinds.
void RankParts(const engine::TemplateNode& row, ArenaLabPlayNoteRank& rank) {
  engine::TemplateNode icon = Child(row, "RankIcon", {-420, 0, 0});
  Widget<UISprite>(icon, 56, 56, 4);
  UISpriteMulti& icons = icon.Add<UISpriteMulti>();
  icons.m_UseWidgetDimension = true;
  // The order must match the index ArenaLabPlayNoteRank::Setup picks: ranks 1 to 3 first, then the
  // icon for all others.
  icons.m_SpriteDataList = {{"icon_rank_1"}, {"icon_rank_2"}, {"icon_rank_3"}, {"icon_rank_etc"}};
  rank.m_RankIcon = &icons;
  rank.m_Rank = &Label(row, "Rank", {-420, 0, 0}, 60, 36, 5);
}

// Builds one category's body: its list with a template row, the no-data widget and the update
// time. The row gets exactly one of the two row components, and SetupRow later uses that component
// to tell the kinds apart.
UIPopupArenaLabPlayNoteBodyBase& Body(const engine::TemplateNode& frame, const char* name,
                                      Category category) {
  engine::TemplateNode node = Child(frame, name, {0, -60, 0});
  UIPopupArenaLabPlayNoteBodyBase& body = node.Add<UIPopupArenaLabPlayNoteBodyBase>();
  body.m_CategoryType = category;
  const bool cards = category == Category::EnterCard;
  ListParts parts = List(node, 960, 440, 960, cards ? 110.0f : 150.0f, false, 1, 3);
  Collider(Widget<UISprite>(parts.row, 950, cards ? 100 : 140, 3));
  RankParts(parts.row,
            cards ? parts.row.Add<UIPopupArenaLabPlayNoteBodyCardsContent>().m_RankDisplay
                  : parts.row.Add<UIPopupArenaLabPlayNoteBodyDecksContent>().m_RankDisplay);
  if (cards) {
    // The component was added in the RankParts call above, which kept only its rank display, so it
    // is fetched again here.
    auto& row = *parts.row.object().GetComponent<UIPopupArenaLabPlayNoteBodyCardsContent>();
    row.m_CardParent = &Child(parts.row, "Card", {-320, 0, 0}).object();
    row.m_Bar = &Bar(parts.row, "Bar", {60, 0, 0}, 560, 30, 5);
    engine::TemplateNode barSprite = Child(parts.row, "BarKind", {60, 0, 0});
    Widget<UISprite>(barSprite, 560, 30, 4);
    UISpriteMulti& kinds = barSprite.Add<UISpriteMulti>();
    kinds.m_UseWidgetDimension = true;
    // Index 1 is the bar for rows that reach the maximum count; Setup switches between the two.
    kinds.m_SpriteDataList = {{"gauge_playnote"}, {"gauge_playnote_top"}};
    row.m_BarSprite = &kinds;
    row.m_Count = &Label(parts.row, "Count", {400, 0, 0}, 120, 30, 6);
  } else {
    auto& row = *parts.row.object().GetComponent<UIPopupArenaLabPlayNoteBodyDecksContent>();
    // Both deck layouts stand at the same place in the row, and Setup shows one of them by alpha.
    engine::TemplateNode one = Child(parts.row, "OneDeck", {-80, 0, 0});
    row.m_OneDeckRoot = &Widget<UIWidget>(one, 420, 120, 3);
    row.m_OneDeckGrid = &Child(one, "Grid").object();
    UIGrid& oneGrid = row.m_OneDeckGrid->AddComponent<UIGrid>();
    oneGrid.cellWidth = 100;
    oneGrid.cellHeight = 120;
    engine::TemplateNode two = Child(parts.row, "TwoDeck", {-80, 0, 0});
    row.m_TwoDeckRoot = &Widget<UIWidget>(two, 520, 120, 3);
    row.m_TwoDeckGrid1 = &Child(two, "Grid1", {-130, 0, 0}).object();
    row.m_TwoDeckGrid2 = &Child(two, "Grid2", {130, 0, 0}).object();
    for (engine::GameObject* grid : {row.m_TwoDeckGrid1.get(), row.m_TwoDeckGrid2.get()}) {
      UIGrid& layout = grid->AddComponent<UIGrid>();
      // Narrower than the 100 of the single deck so that two decks fit side by side: four cells
      // take 240, and the grids stand 260 apart.
      layout.cellWidth = 60;
      layout.cellHeight = 120;
    }
    row.m_Nickname = &Label(parts.row, "Nickname", {300, 20, 0}, 200, 30, 5);
    row.m_Count = &Label(parts.row, "Count", {300, -20, 0}, 200, 30, 5);
  }
  body.m_List = &parts.list;
  body.m_NoData = &Widget<UIWidget>(Child(node, "NoData"), 600, 60, 6);
  body.m_LastUpdate = &Label(node, "LastUpdate", {300, 250, 0}, 360, 30, 6);
  return body;
}

// Builds the popup's widget tree and fills the references the classes above use. Handlers are
// given by name, so renaming one means changing its string here too.
void BuildPlayNote(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ArenaLabPlayNote>(b, POPUP_ArenaLabPlayNote::kPopupName, 1040, 760);
  // The category tabs, each with its body.
  engine::TemplateNode tabs = Child(frame, "Tabs", {-100, 300, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  const struct {
    const char* tab;
    const char* body;
    Category category;
  } kTabs[] = {{"Tab_EnterCard", "Body_EnterCard", Category::EnterCard},
               {"Tab_WinDeck", "Body_WinDeck", Category::WinDeck},
               {"Tab_CompleteWinDeck", "Body_CompleteWinDeck", Category::CompleteWinDeck}};
  // The three tabs stand at -220, 0 and 220.
  float x = -220;
  for (const auto& entry : kTabs) {
    engine::TemplateNode tab = Child(tabs, entry.tab, {x, 0, 0});
    x += 220;
    Collider(Widget<UISprite>(tab, 210, 56, 4));
    UITabButton& button = tab.Add<UITabButton>();
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 200, 36, 5);
    // Init writes the season's complete-win count into this tab's name, so the popup keeps the
    // label.
    if (entry.category == Category::CompleteWinDeck) popup.m_CompleteWinTabLabel = button.m_TabName;
    if (entry.category == Category::EnterCard) button.m_IsDefaultSelected = true;
    UIPopupArenaLabPlayNoteBodyBase& body = Body(frame, entry.body, entry.category);
    button.m_Body = &body;
    manager.m_TabButtons.emplace_back(&button);
    popup.m_Bodies.emplace_back(&body);
  }
  popup.m_TabManager = &manager;
  // The round bar.
  engine::TemplateNode rounds = Child(frame, "Rounds", {0, 230, 0});
  UIPopupArenaLabPlayNoteRound& bar = rounds.Add<UIPopupArenaLabPlayNoteRound>();
  engine::TemplateNode roundGrid = Child(rounds, "Grid");
  UIGrid& roundLayout = roundGrid.Add<UIGrid>();
  roundLayout.cellWidth = 110;
  roundLayout.cellHeight = 50;
  bar.m_Grid = &roundGrid.object();
  // The template stands beside the grid, not in it, so the grid doesn't reserve a cell for it. Its
  // clones are placed under the grid.
  engine::TemplateNode entry = Child(rounds, "Template");
  Collider(Widget<UISprite>(entry, 100, 44, 4));
  UISpriteMulti& back = entry.Add<UISpriteMulti>();
  back.m_UseWidgetDimension = true;
  back.m_SpriteDataList = {{"btn_round_off"}, {"btn_round_on"}};
  // The handler is on the bar, not on the entry, so every clone reports to the same object, which
  // finds the clicked one through UIButton::current.
  EventDelegate::Add(entry.Add<UIButton>().onClick, EventDelegate(&bar, "OnEntryClicked"));
  Label(entry, "Label", {}, 96, 30, 5);
  bar.m_Template = &entry.object();
  popup.m_Round = &bar;
  // The season drop-down above everything else in the frame.
  engine::TemplateNode seasonNode = Child(frame, "Season", {-380, 330, 0});
  UIPopupArenaLabPlayNoteSeasonButton& seasons =
      seasonNode.Add<UIPopupArenaLabPlayNoteSeasonButton>();
  engine::TemplateNode header =
      ClickButton(seasonNode, "Header", {}, 240, 56, 20, seasons, "OnHeaderClicked");
  seasons.m_Header = &Label(header, "Text", {}, 220, 50, 21);
  engine::TemplateNode arrow = Child(header, "Arrow", {100, 0, 0});
  Widget<UISprite>(arrow, 24, 24, 21);
  UISpriteMulti& arrows = arrow.Add<UISpriteMulti>();
  arrows.m_UseWidgetDimension = true;
  arrows.m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};
  seasons.m_Arrow = &arrows;
  engine::TemplateNode list = Child(seasonNode, "List", {0, -40, 0});
  seasons.m_ListRoot = &Widget<UIWidget>(list, 240, 400, 20);
  // Larger than the 1040 by 760 frame, and one depth below the list, so entries get their clicks
  // first and the rest closes the list. As a child of the list it catches clicks only while the
  // list is open.
  engine::TemplateNode catcher =
      ClickButton(list, "Background", {0, 0, 0}, 1440, 960, 19, seasons, "OnBackgroundClicked");
  (void)catcher;
  // The height given here is only a start; Init sets it from the number of seasons.
  seasons.m_ListBackground = &Sprite(list, "Frame", {}, 240, 400, 22);
  // Seven rows show at once; more scroll under the clip.
  constexpr int kShownRows = UIPopupArenaLabPlayNoteSeasonButton::MAX_COMBOBOX_SHOW_COUNT;
  constexpr int kRow = UIPopupArenaLabPlayNoteSeasonButton::kRowHeight;
  engine::TemplateNode seasonScroll = Child(list, "Scroll", {0, -30, 0});
  UIPanel& clip = seasonScroll.Add<UIPanel>();
  clip.set_depth(30);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is given by its centre and size. Its top edge lies half a row above the first row's
  // centre, so whole rows show. Seven rows of height 50 would give a centre of 25 - 175 = -150 and
  // a height of 350, reaching from 25 down to -325.
  clip.set_baseClipRegion({0, kRow / 2.0f - kShownRows * kRow / 2.0f, 240, kShownRows * kRow});
  UIScrollView& seasonView = seasonScroll.Add<UIScrollView>();
  seasonView.movement = UIScrollView::Movement::Vertical;
  // A list with few seasons fits the clip and then can't be dragged.
  seasonView.disableDragIfFits = true;
  seasons.m_ListScroll = &seasonView;
  engine::TemplateNode seasonGrid = Child(seasonScroll, "Grid");
  UIGrid& seasonLayout = seasonGrid.Add<UIGrid>();
  seasonLayout.arrangement = UIGrid::Arrangement::Vertical;
  seasonLayout.cellWidth = 240;
  seasonLayout.cellHeight = UIPopupArenaLabPlayNoteSeasonButton::kRowHeight;
  seasons.m_ListGrid = &seasonGrid.object();
  engine::TemplateNode seasonEntry =
      ClickButton(list, "Template", {}, 230, 46, 23, seasons, "OnEntryClicked");
  // Passes a drag that starts on an entry to the scroll view; the entry's own collider would
  // otherwise keep it.
  seasonEntry.Add<UIDragScrollView>();
  Label(seasonEntry, "Label", {}, 220, 40, 24);
  // Init finds this child by the name Divider to hide it on the last season.
  Sprite(seasonEntry, "Divider", {0, -24, 0}, 220, 2, 24);
  seasons.m_Template = &seasonEntry.object();
  // The rule icons beside the drop-down, laid in a row of those shown.
  engine::TemplateNode rules = Child(frame, "Rules", {80, 356, 0});
  seasons.m_RuleIconTable = &Table(rules);
  // Each entry carries the address of the drop-down's reference, so the loop below can fill the
  // five icon fields without naming them.
  const struct {
    const char* name;
    const char* sprite;
    const char* handler;
    engine::Ref<UIWidget>* icon;
  } kRules[] = {
      {"1_SingleDeck", "icon_rule_singledeck", "OnSingleDeckIconClicked",
       &seasons.m_IconSingleDeck},
      {"2_DualDeck", "icon_rule_dualdeck", "OnDualDeckIconClicked", &seasons.m_IconDualDeck},
      {"3_DupCard", "icon_rule_dupcard", "OnDupCardIconClicked", &seasons.m_IconDupCard},
      {"4_PointCard", "icon_rule_pointcard", "OnPointCardIconClicked", &seasons.m_IconPointCard},
      {"5_Theme", "icon_rule_theme", "OnThemeIconClicked", &seasons.m_IconTheme}};
  for (const auto& rule : kRules) {
    engine::TemplateNode icon = ClickButton(rules, rule.name, {}, 52, 52, 6, seasons, rule.handler);
    UISprite& sprite = *icon.object().GetComponent<UISprite>();
    sprite.set_spriteName(rule.sprite);
    *rule.icon = &sprite;
    // Hidden until ShowRuleIcons knows the season's rules, which is when the first answer arrives.
    icon.object().SetActive(false);
  }
  popup.m_Season = &seasons;
  ClickButton(frame, "Btn_Help", {440, 330, 0}, 60, 60, 6, popup, "OnHelpClicked");
  ClickButton(frame, "Btn_Close", {500, 360, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// Registers the builder under the path made from kPopupName, the same name Open gives to
// PopupManager. It has to run before the popup is first opened.
void RegisterPOPUP_ArenaLabPlayNoteTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_ArenaLabPlayNote::kPopupName), BuildPlayNote);
}
