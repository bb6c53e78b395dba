/*
 * Shows the unsaved play cards as a scroll list with one row per deck group, and sends them to the
 * server on request. Init picks the list, registers its row callbacks and then calls Refresh,
 * which copies the play cards into mCardList; the callbacks hand that copy to the rows, and each
 * row gives its slots their cards. The current group is held by the page: swipes, tabs and the
 * change button set it there, and OnChagneDeckGroupIDX brings the list and tabs into line with it.
 */
#include "screens/arenalab/UIPageArenaLabElementDeck.h"

#include "base/TolvTime.h"
#include "data/ArenaLabRecordRules.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Bytes.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerNetwork.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/pvp/PvpShell.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;

// CheckValidCards' codes for a deck group the season cannot hold.
constexpr int kGroupOutsideDual = -1000;
constexpr int kGroupOutsideSingle = -1001;

}  // namespace

// ---- a row: one deck group
// -----------------------------------------------------------------------

void UIPageArenaLabElementDeckContent::Init(PAGE_ArenaLab& page, bool is_modify) {
  mCards.clear();
  std::vector<UIPageArenaLabCard*> slots;
  m_Grid->GetComponentsInChildren(slots, true);
  uint8_t position = 1;
  for (UIPageArenaLabCard* slot : slots) {
    // Positions start at 1 and become the slot's DeckIDX, while GetCard takes a zero-based index:
    // the third slot has DeckIDX 3 and is returned by GetCard(2).
    slot->Init(page, position++, is_modify);
    mCards.emplace_back(slot);
  }
}

void UIPageArenaLabElementDeckContent::UnInit() {
  for (auto& slot : mCards) {
    if (slot) slot->UnInit();
  }
  mCards.clear();
  // Rows in use are numbered from 1, so 0 keeps a released row from matching a group in the
  // element's GetCard.
  mDeckGroup = 0;
}

void UIPageArenaLabElementDeckContent::Setup(const std::vector<CS_ArenaLabPlayCardData>& cards,
                                             uint8_t deck_group) {
  mDeckGroup = deck_group;
  for (auto& slot : mCards) {
    if (!slot) continue;
    const CS_ArenaLabPlayCardData* shown = nullptr;
    for (const CS_ArenaLabPlayCardData& card : cards) {
      // The search runs to the end, so the last of several entries for the same position wins.
      // With no match, shown stays null and the slot is emptied.
      if (card.deck_group_idx == deck_group && card.deck_idx == slot->DeckIDX) shown = &card;
    }
    slot->Setup(shown, deck_group);
  }
}

UIPageArenaLabCard* UIPageArenaLabElementDeckContent::GetCard(int position) const {
  return position >= 0 && position < static_cast<int>(mCards.size())
             ? mCards[static_cast<size_t>(position)].get()
             : nullptr;
}

// ---- the deck element
// -----------------------------------------------------------------------------

void UIPageArenaLabElementDeck::Init(PAGE_ArenaLab& page, bool is_modify, bool is_dualdeck) {
  UIPageArenaLabElement::Init(page);
  mIsModify = is_modify;
  mIsDual = is_dualdeck;
  // Both halves of the background show the one picture decoded from the asset.
  for (WQYarrow_ImageLoader* loader : {m_BackGroundLeft.get(), m_BackGroundRight.get()}) {
    // The loaders let go of the old picture before mBackGround is replaced. They are handed a raw
    // pointer, so mBackGround has to stay set while they show it.
    if (loader != nullptr) loader->UnSet();
  }
  if (!m_AssetBackGround)
    m_AssetBackGround = engine::Resources::Load<engine::TextAsset>(kBackGroundAssetPath);
  mBackGround = m_AssetBackGround
                    ? std::shared_ptr<engine::Texture2D>(WQX_Bytes::ImageLoad(*m_AssetBackGround))
                    : nullptr;
  if (mBackGround) {
    for (WQYarrow_ImageLoader* loader : {m_BackGroundLeft.get(), m_BackGroundRight.get()}) {
      if (loader != nullptr) loader->SetupByTexture(mBackGround.get());
    }
  }
  const auto show = [](const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  };
  show(m_TabButtonRoot, is_dualdeck);
  show(m_DeckChangeBtn, is_dualdeck);
  // A dual deck uses the small list with a row per tab, a single deck the large list with one row.
  // mRowCount and mCurrentDeckScroll must be set before the list is initialised below.
  if (is_dualdeck) {
    engine::Ref<UIPageArenaLabElementDeck> self(this);
    if (m_TabButtonManager) {
      m_TabButtonManager->Init([self](UITabButton* button, bool is_first) {
        if (self) self->OnChangedTab(button, is_first);
      });
    }
    mRowCount = GroupCount();
    m_DeckScrollLarge->gameObject().SetActive(false);
    mCurrentDeckScroll = m_DeckScrollSmall;
  } else {
    mRowCount = 1;
    m_DeckScrollSmall->gameObject().SetActive(false);
    mCurrentDeckScroll = m_DeckScrollLarge;
  }
  UIDraggablePanel2& list = *mCurrentDeckScroll;
  list.gameObject().SetActive(true);
  engine::Ref<UIPageArenaLabElementDeck> self(this);
  list.Init<UIPageArenaLabElementDeckContent>(
      mRowCount,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || !self->mPageArenaLab) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabElementDeckContent>())
            content->Init(*self->mPageArenaLab, self->mIsModify);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabElementDeckContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= self->mRowCount) continue;
          // Row indexes start at 0 and deck groups at 1, so index 1 shows group 2. The range check
          // above keeps index + 1 within mRowCount.
          const auto group = static_cast<uint8_t>(index + 1);
          if (row->Target) row->Target->set_name("Group" + std::to_string(group));
          if (auto* content = row->ItemComponent<UIPageArenaLabElementDeckContent>())
            content->Setup(self->mCardList, group);
        }
      });
  list.SetSwipeChangeIndexCallback([self](int index, bool begin, bool /*finished*/) {
    if (!begin || !self || !self->mPageArenaLab || index < 0 || index >= self->mRowCount) return;
    self->mPageArenaLab->set_CurrentDeckGroupIDX(static_cast<uint8_t>(index + 1));
  });
  PlayerArenaData& arena = PlayerArenaData::Instance();
  show(m_DeckSaveBtn, arena.CheckArenaLabStep() != PlayerArenaData::eArenaLabStep::InBattle);
  const auto& season = arena.ArenaLab_season_data();
  // A missing season counts as using the play note, so the theme icon and play note button appear.
  // The theme button takes their place when the flag is set.
  const bool noPlayNote = season && HasAnyFlag(season->flags, eArenaLabSeasonFlag::NotUsePlayNote);
  show(m_ThemeIconRoot, !noPlayNote);
  show(m_PlayNoteButtonRoot, !noPlayNote);
  show(m_ThemeButtonRoot, noPlayNote);
  show(m_BattleHistoryButtonRoot, season && season->enable_battle_history);
  // Comes after the list and its callbacks are in place, since it fills mCardList and then has the
  // list refresh its rows.
  Refresh();
  OnChagneDeckGroupIDX();
}

// Falls back to 2 when there is no tab manager or it has no buttons.
int UIPageArenaLabElementDeck::GroupCount() const {
  return m_TabButtonManager && !m_TabButtonManager->m_TabButtons.empty()
             ? static_cast<int>(m_TabButtonManager->m_TabButtons.size())
             : 2;
}

void UIPageArenaLabElementDeck::UnInit() {
  for (WQYarrow_ImageLoader* loader : {m_BackGroundLeft.get(), m_BackGroundRight.get()}) {
    if (loader != nullptr) loader->UnSet();
  }
  // Dropped after the loaders above are unset, because they were given this texture as a raw
  // pointer.
  mBackGround.reset();
  if (m_TabButtonManager) m_TabButtonManager->UnInit();
  if (UIDraggablePanel2* list = mCurrentDeckScroll.get()) {
    list->ResetPosition();
    list->ItemDestroy();
  }
  // With this reference empty, Refresh and OnChagneDeckGroupIDX skip the list and GetCard returns
  // null until the next Init.
  mCurrentDeckScroll = nullptr;
  UIPageArenaLabElement::UnInit();
}

// mCardList is emptied first, so missing play cards give empty slots and not the previous deck.
// The copy must be renewed before the list refreshes, as the row callback reads it.
void UIPageArenaLabElementDeck::Refresh() {
  mCardList.clear();
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  if (cards != nullptr && *cards) mCardList = **cards;
  if (UIDraggablePanel2* list = mCurrentDeckScroll.get()) list->Refresh(mRowCount);
}

// Follows the page's group, turning group 2 into list index 1. A single deck has nothing to
// follow.
void UIPageArenaLabElementDeck::OnChagneDeckGroupIDX() {
  if (!mIsDual || !mPageArenaLab) return;
  const uint8_t group = mPageArenaLab->CurrentDeckGroupIDX();
  if (UIDraggablePanel2* list = mCurrentDeckScroll.get())
    list->UpdateHeadIndexMoveOnCenter(group - 1, false);
  UITabButton* tab = group == 2   ? m_DeckGroupButton_2.get()
                     : group == 1 ? m_DeckGroupButton_1.get()
                                  : nullptr;
  // A tab that is already selected is left alone, so a change that began with a tap on it does not
  // select it again.
  if (m_TabButtonManager && tab != nullptr && m_TabButtonManager->CurrentSelectedButton() != tab) {
    m_TabButtonManager->OnTabButton(tab, false, false);
  }
}

void UIPageArenaLabElementDeck::OnChangedTab(UITabButton* button, bool is_first) {
  // The tab manager's first notification is ignored, so setting up the tabs does not overwrite the
  // group the page already holds.
  if (is_first || !mPageArenaLab) return;
  mPageArenaLab->set_CurrentDeckGroupIDX(
      button != nullptr && button == m_DeckGroupButton_2.get() ? 2 : 1);
}

// Rows are matched by the group they were last set up with, not by list index. The result is null
// when no row holds the group or the position is out of range.
UIPageArenaLabCard* UIPageArenaLabElementDeck::GetCard(int position, uint8_t deck_group) const {
  const UIDraggablePanel2* list = mCurrentDeckScroll.get();
  if (list == nullptr) return nullptr;
  for (DP2ListItemBase* row : list->GetList()) {
    auto* content = row->ItemComponent<UIPageArenaLabElementDeckContent>();
    if (content != nullptr && content->DeckGroup() == deck_group) return content->GetCard(position);
  }
  return nullptr;
}

// Checks run before anything is sent: an empty deck, then the season's rules, then the waiting
// time. A deck turned away by the first two does not start a new wait.
void UIPageArenaLabElementDeck::OnClickedSaveDeck() {
  Sound("UI_Button_A");
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto* cards = arena.GetArenaLabPlayCards();
  const auto& season = arena.ArenaLab_season_data();
  if (!season || cards == nullptr || !*cards || (*cards)->empty()) {
    Toast("PAGE_ArenaLab_DeckIsEmpty");
    return;
  }
  const int code = CheckValidCards(*season, &**cards);
  if (code != 0) {
    Toast("PAGE_ArenaLab_CardEquipOfferInvalid", code);
    // Just the two group codes empty the play cards; after any other code the cards stay as they
    // are and can be corrected.
    if (code == kGroupOutsideDual || code == kGroupOutsideSingle) {
      arena.ClearArenaLabPlayCards();
      Refresh();
    }
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (now < mEnableDeckSaveTime) {
    Toast("PAGE_ArenaLab_DeckSaveTimeoutAlarm");
    return;
  }
  // With a deck_save_timeout of 5, a save at second 100 blocks taps until second 105, when the
  // next one passes. The wait is set before sending, so it also applies when the send fails or the
  // server refuses.
  mEnableDeckSaveTime = now.AddSeconds(season->deck_save_timeout);
  const auto& play = arena.ArenaLab_play_data();
  const auto& round = arena.ArenaLab_round_data();
  C2G_ArenaLabDeckSave request;
  request.season_idx = season->season_idx;
  request.round_idx = round ? round->round_idx : 0;
  request.mode_point = play ? play->mode_point : 0;
  request.selected_card_list = **cards;
  Lock();
  // The answer's handler releases the lock, and a false return releases it here instead. The
  // handler captures nothing, so it does not depend on this element still existing.
  if (!PlayerNetwork::SendAwaited<C2G_ArenaLabDeckSave, G2C_ArenaLabDeckSaveAck>(
          request, [](const G2C_ArenaLabDeckSaveAck& ack) {
            Unlock();
            if (ack.result != eArenaLabResultType::Success) {
              PlayerArenaData::ArenaLabResultMessage(ack.result);
              return;
            }
            Toast("PAGE_ArenaLab_WarringMessageOnSetDeck");
          })) {
    Unlock();
  }
}

void UIPageArenaLabElementDeck::OnClickedVoteBanCard() {
  Sound("UI_Button_A");
  PlayerArenaData::Instance().OpenPopupVoteBanCard();
}

void UIPageArenaLabElementDeck::OnClickedTheme() {
  Sound("UI_ToolTip");
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  // Stays null when there is no season, no theme list or no matching skill, and the tooltip then
  // shows the empty text. Just the first theme skill is described.
  const SkillInfo* theme = nullptr;
  if (season && season->theme_skill_list && !season->theme_skill_list->empty()) {
    theme = SkillInfoManager::Instance().GetInfoByIntKey(season->theme_skill_list->front());
  }
  const std::string text = theme != nullptr
                               ? Text("PAGE_ArenaLab_EnterThemeDescriptionPrefix",
                                      Text(theme->NameKey), theme->GetDescription(true, nullptr))
                               : Text("PAGE_ArenaLab_ThemeEmpty");
  auto tooltip = std::make_unique<TooltipDynamicTextProperty>();
  UIWidget* anchor = m_ThemeButtonRoot ? m_ThemeButtonRoot->GetComponent<UIWidget>() : nullptr;
  tooltip->Setup(anchor, {text});
  tooltip->SetCharacterSpacing(0, 17);
  tooltip->SetFontSizes({28});
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

void UIPageArenaLabElementDeck::OnBattleHistoryClick() {
  Sound("UI_Button_A");
  // The callback holds the page and not this element, and refreshes it when the popup closes with
  // button 1.
  engine::Ref<PAGE_ArenaLab> page = mPageArenaLab;
  POPUP_ArenaLabBattleHistory::OpenPopup([page](int button, const ValueArray&) {
    if (page && button == 1) page->Refresh();
  });
}

void UIPageArenaLabElementDeck::OnDeckGroupIDXChangeClick() {
  Sound("UI_Button_A");
  if (!mPageArenaLab) return;
  // Wraps past the last group: with two groups, 2 becomes 3, which exceeds the count and turns
  // into 1.
  const int next = mPageArenaLab->CurrentDeckGroupIDX() + 1;
  mPageArenaLab->set_CurrentDeckGroupIDX(static_cast<uint8_t>(next > GroupCount() ? 1 : next));
}

void UIPageArenaLabElementDeck::OnPlayNoteClick() {
  Sound("UI_Button_A");
  POPUP_ArenaLabPlayNote::Open(nullptr);
}
