/*
 * Runs the duel page's widgets: the deck editor, the opponent slots, the panel with an opponent's
 * cards and the top ranker's box. The deck editor keeps just the chosen deck type and reads the
 * deck afresh from PlayerDuelData at each refresh, so edits appear after Refresh. Card widgets are
 * borrowed from PrefabManager in Init and returned in UnInit, so the two calls have to be paired.
 * Clicks leave through stored callbacks or the page, and most hiding is done with alpha, which
 * leaves objects active.
 */
#include "screens/pvp/DuelWidgets.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDuelData.h"
#include "screens/pvp/PAGE_Duel.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/PrefabManager.h"
#include "ui/TooltipManager.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

std::string N0(int64_t value) {
  return KVL::FormatNumber(value, "N0");
}

// Returns null when there is no prefab manager or it yields no card, so callers must test the
// result. A card taken here goes back through GiveBack.
UI_CardSmall* TakeSmallCard(engine::GameObject* parent, int depth, int label_depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card =
      prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", parent) : nullptr;
  if (card != nullptr) card->AddWidgetsDepth(depth, label_depth);
  return card;
}

// Takes the reference itself so that it can be cleared after the release; a second call then finds
// no card and does nothing. Without a manager the reference is just dropped.
void GiveBack(engine::Ref<UI_CardSmall>& card) {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && card)
    prefabs->ReleaseUI(card.get());
  card = nullptr;
}

}  // namespace

// ---- the version-2 duel deck
// ---------------------------------------------------------------------

void UIPageDuelDeckTypeButton::Init(UIPageDuelDeck& deck) {
  mDeck = &deck;
  m_Name->set_text(Text("PAGE_Duel_DeckType_" + ToName(m_DuelType)));
}

void UIPageDuelDeckTypeButton::SetOn(bool on) {
  m_Button->set_activeIndex(on ? 1 : 0);
  UIColor::SetLabelTextColor(
      *m_Name, UIColor::GetPresetColor(on ? Preset::WhiteGra : Preset::BeigeGraStrong));
}

void UIPageDuelDeckTypeButton::OnClicked() {
  Sound("UI_Button_A");
  if (mDeck) mDeck->OnTypeSelected(m_DuelType);
}

// Finds the neighbour of a card, skipping empty slots and wrapping at both ends. For the deck 11,
// 0, 22, 33 the list is 11, 22, 33: a step of +1 from 33 gives 11, and -1 from 11 gives 33. With
// fewer than two cards, or a card not in the deck, the same card comes back.
int32_t UIPageDuelDeck::Step(const std::vector<int32_t>& deck, int32_t card_idn, int direction) {
  std::vector<int32_t> cards;
  for (int32_t idn : deck) {
    if (idn > 0) cards.push_back(idn);
  }
  const auto at = std::find(cards.begin(), cards.end(), card_idn);
  if (cards.size() < 2 || at == cards.end()) return card_idn;
  const int count = static_cast<int>(cards.size());
  // Adding count first keeps the left side of % from going negative: index 0 with -1 and three
  // cards gives 2, where -1 % 3 would give -1 in C++.
  const int index = (static_cast<int>(at - cards.begin()) + direction + count) % count;
  return cards[static_cast<size_t>(index)];
}

void UIPageDuelDeck::Init(eDuelDeckType type, UICardDeckCardItem::CardClickCallback click) {
  mCurrentSelectDeckType = type;
  mClick = std::move(click);
  for (size_t i = 0; i < m_TypeButtons.size(); ++i) {
    if (!m_TypeButtons[i]) continue;
    // Just the first type button is initialised; the others are switched off, and Refresh skips
    // them by testing activeSelf.
    if (i == 0) {
      m_TypeButtons[i]->Init(*this);
    } else {
      m_TypeButtons[i]->gameObject().SetActive(false);
    }
  }
  m_FightingPower->set_text("0");
  engine::Ref<UIPageDuelDeck> self(this);
  // The list starts with no rows; Refresh supplies the count. The callbacks hold a reference they
  // can test instead of a bare this.
  m_CardList->Init<UICardDeckCardItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) {
            // Slots are numbered from 1, while GetCardIDN below takes the index from 0. The click
            // goes through mClick at call time, so the row does not hold its own copy of the
            // callback.
            slot->Init(row->Index() + 1, [self](int32_t idn) {
              if (self && self->mClick) self->mClick(idn);
            });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const CS_DuelDeckData deck =
            PlayerDuelData::Instance().GetDuelDeck(self->mCurrentSelectDeckType);
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          auto* slot = row->ItemComponent<UICardDeckCardItem>();
          if (slot == nullptr) continue;
          slot->gameObject().set_name("Slot_" + std::to_string(row->Index() + 1));
          const int32_t idn = deck.GetCardIDN(row->Index());
          if (idn > 0) {
            slot->Setup(idn);
          } else {
            slot->SetupEmpty();
          }
        }
      });
  if (UITable* table = m_ButtonTable.get()) table->Reposition();
}

void UIPageDuelDeck::UnInit() {
  m_CardList->ItemDestroy();
}

void UIPageDuelDeck::SetShow(bool show) {
  m_Root->set_alpha(show ? 1.0f : 0.0f);
}

void UIPageDuelDeck::Refresh(bool reset_position) {
  m_DeckType->set_text(Text("PAGE_Duel_DeckType_" + ToName(mCurrentSelectDeckType)));
  PlayerDuelData& duel = PlayerDuelData::Instance();
  const CS_DuelDeckData deck = duel.GetDuelDeck(mCurrentSelectDeckType);
  int64_t power = 0;
  for (int32_t idn : deck.card_idns) {
    // An id without a card in the player's collection, such as the 0 of an empty slot, adds
    // nothing to the power.
    if (const CS_CardData* card = PlayerCardData::Instance().GetCard(idn))
      power += card->fighting_power;
  }
  m_FightingPower->set_text(N0(power));
  for (auto& button : m_TypeButtons) {
    if (button && button->gameObject().activeSelf())
      button->SetOn(button->m_DuelType == mCurrentSelectDeckType);
  }
  // One row for each slot the config allows, not for each card, so free slots show as empty rows.
  m_CardList->Refresh(duel.DuelConfig().deck_card_max);
  if (reset_position) m_CardList->ResetPosition();
  if (UITable* table = m_ButtonTable.get()) table->Reposition();
}

void UIPageDuelDeck::OnTypeSelected(eDuelDeckType type) {
  if (type == mCurrentSelectDeckType) return;
  mCurrentSelectDeckType = type;
  Refresh(true);
}

void UIPageDuelDeck::OnClearDeckClicked() {
  Sound("UI_Button_A");
  PlayerDuelData& duel = PlayerDuelData::Instance();
  const CS_DuelDeckData deck = duel.GetDuelDeck(mCurrentSelectDeckType);
  // Clears by writing 0, the empty mark, to each position. The loop runs over a local copy, so its
  // bound stays fixed while DuelDeckUpdate changes the stored deck.
  for (size_t i = 0; i < deck.card_idns.size(); ++i)
    duel.DuelDeckUpdate(mCurrentSelectDeckType, static_cast<int32_t>(i), 0);
  Refresh(false);
}

int32_t UIPageDuelDeck::GetPrevCardIDN(int32_t card_idn) const {
  const int32_t idn =
      Step(PlayerDuelData::Instance().GetDuelDeck(mCurrentSelectDeckType).card_idns, card_idn, -1);
  // Although the method is const, it records the card in the page's shared memory, so the page
  // knows which card's detail was reached last.
  PAGE_Duel::DuelMemory().OpenPopupCardDetailIDN = idn;
  return idn;
}

int32_t UIPageDuelDeck::GetNextCardIDN(int32_t card_idn) const {
  const int32_t idn =
      Step(PlayerDuelData::Instance().GetDuelDeck(mCurrentSelectDeckType).card_idns, card_idn, 1);
  PAGE_Duel::DuelMemory().OpenPopupCardDetailIDN = idn;
  return idn;
}

// ---- opponent slots
// ------------------------------------------------------------------------------

void UIDuel_OtherUser::Init(PAGE_Duel& page, StartCallback start) {
  mPageDuel = &page;
  mStart = std::move(start);
  // The test keeps a repeated Init from borrowing a second card and losing the first.
  if (!mCardSmall) mCardSmall = TakeSmallCard(m_CardParent.get(), 20, 50);
  m_RandomCard->set_alpha(0.0f);
}

void UIDuel_OtherUser::UnInit() {
  GiveBack(mCardSmall);
}

void UIDuel_OtherUser::Setup(const CS_DuelUser& user, bool hidden) {
  mDuelUser = user;
  // A hidden opponent is still stored in full: OnStartClicked passes the real user on, while
  // OnFaceClicked refuses to show the cards.
  mIsRandomUser = hidden;
  m_Root->set_alpha(1.0f);
  if (hidden) {
    if (mCardSmall) mCardSmall->SetShow(false);
    m_RandomCard->set_alpha(1.0f);
    m_Name->set_text(Text("PAGE_Duel_RandomUserNickname"));
    m_Rank->set_text(Text("PAGE_Duel_RandomUserRank"));
    m_Power->set_text(Text("PAGE_Duel_RandomUserPower"));
    return;
  }
  m_RandomCard->set_alpha(0.0f);
  if (mCardSmall) {
    if (!user.card_list.empty()) {
      mCardSmall->SetShow(true);
      mCardSmall->Setup(user.card_list.front());
    } else {
      mCardSmall->SetShow(false);
    }
  }
  int64_t power = 0;
  for (const CS_AttributeCardBaseData& card : user.card_list) power += card.fighting_power;
  m_Name->set_text(user.user_nickname);
  m_Rank->set_text(N0(user.ranking));
  m_Power->set_text(N0(power));
}

// Empties the slot but keeps the borrowed card widget for the next Setup; UnInit is what returns
// it. With the user reset, clicks do nothing.
void UIDuel_OtherUser::Unset() {
  mDuelUser.reset();
  mIsRandomUser = false;
  if (mCardSmall) mCardSmall->UnSet();
  m_Name->set_text("");
  m_Rank->set_text("");
  m_Power->set_text("");
  m_Root->set_alpha(0.0f);
}

void UIDuel_OtherUser::OnStartClicked() {
  if (mDuelUser && mStart) mStart(*mDuelUser);
}

void UIDuel_OtherUser::OnFaceClicked() {
  if (!mDuelUser || mIsRandomUser || !mPageDuel) return;
  Sound("UI_ToolTip");
  const engine::Vector3 at =
      m_CardsInfoAnchor ? m_CardsInfoAnchor->position() : transform().position();
  mPageDuel->OpenOtherUserCards(at, *mDuelUser);
}

// ---- the opponent's cards
// ------------------------------------------------------------------------

void UIDuel_OtherUserCardsInfo::Init(int depth, int label_depth, int count) {
  if (mIsInit) return;
  mIsInit = true;
  for (int i = 0; i < count; ++i) {
    UI_CardSmall* card = TakeSmallCard(&m_Grid->gameObject(), depth, label_depth);
    // Stops at the first failure, so mCards may be shorter than count; Setup therefore loops over
    // mCards.
    if (card == nullptr) break;
    card->gameObject().set_name("Card_" + std::to_string(i + 1));
    mCards.emplace_back(card);
  }
  const int width = m_SpaceFrameWidth + count * static_cast<int>(m_Grid->cellWidth);
  // With a space of 40, cells of 100 and 5 cards the width is 540. If the minimum is 600, the
  // frame keeps the width it already has.
  if (width > m_FrameMinWidth) m_Frame->set_width(width);
  if (UIWidget* background = m_NameBackground.get()) {
    engine::Vector3 at = background->transform().localPosition();
    at.x = static_cast<float>(m_Frame->width()) / 2.0f;
    background->transform().set_localPosition(at);
  }
  m_Grid->Reposition();
  m_Panel->set_alpha(0.0f);
}

void UIDuel_OtherUserCardsInfo::UnInit() {
  for (auto& card : mCards) GiveBack(card);
  mCards.clear();
  mIsInit = false;
}

void UIDuel_OtherUserCardsInfo::Setup(const engine::Vector3& world_position,
                                      const CS_DuelUser& user) {
  m_Frame->transform().set_position(world_position);
  SetShow(true);
  m_Name->set_text(user.user_nickname);
  m_LevelText->set_text(Text("PAGE_Duel_OtherUserLevel", user.user_level));
  if (UITable* table = m_NameTable.get()) table->Reposition();
  for (size_t i = 0; i < mCards.size(); ++i) {
    UI_CardSmall* card = mCards[i].get();
    if (card == nullptr) continue;
    // Slots beyond the opponent's list are made transparent, or they would still show cards of the
    // opponent viewed before.
    if (i < user.card_list.size() && user.card_list[i].card_idn > 0) {
      card->Setup(user.card_list[i]);
      card->SetAlpha(1.0f);
    } else {
      card->SetAlpha(0.0f);
    }
  }
}

void UIDuel_OtherUserCardsInfo::SetShow(bool show) {
  // Activates the object when needed but never deactivates it; hiding changes alpha alone.
  if (show && !gameObject().activeSelf()) gameObject().SetActive(true);
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
}

// ---- the top ranker
// ------------------------------------------------------------------------------

void UIDuelTopInfo::Setup(const CS_DuelTopInfo& info) {
  if (!mImageLoaded && m_Congratulation && !m_CongratulationAsset.empty()) {
    m_Congratulation->SetupByResource(m_CongratulationAsset, true);
    mImageLoaded = true;
  }
  mIsSetted = true;
  mTopInfo = info;
  m_Root->set_alpha(1.0f);
  m_WinCount->set_text(Text("PAGE_Duel_TopInfoWinCountValue", info.win_count));
  ShowTitle();
  const bool rewards = info.reward_list && !info.reward_list->empty();
  m_RewardTable->gameObject().SetActive(rewards);
  if (rewards) {
    const CS_RewardData& first = info.reward_list->front();
    // The box shows just the first reward; this button appears when there are more to open.
    m_MoreRewards->gameObject().SetActive(info.reward_list->size() > 1);
    m_RewardValue->set_text(N0(first.reward_count));
    m_RewardIcon->SetupRewardIcon(&first);
    m_RewardTable->Reposition();
  }
}

void UIDuelTopInfo::ShowTitle() {
  mIsTitleShow = true;
  mCountdown = TITLE_SHOW_KEEP_TIME;
  m_KeepTime->set_text(Text("PAGE_Duel_TopInfoTitle"));
}

void UIDuelTopInfo::Unset() {
  mIsSetted = false;
  mTopInfo.reset();
  if (m_Congratulation) m_Congratulation->UnSet();
  mImageLoaded = false;
  m_Root->set_alpha(0.0f);
}

void UIDuelTopInfo::Update() {
  if (!mIsSetted || !mTopInfo) return;
  mCountdown -= engine::Time::unscaledDeltaTime();
  if (mCountdown > 0) return;
  // Once the title's time is up, the text is renewed about once a second. It is computed from the
  // clock each time, so the overshoot dropped here adds no drift.
  mCountdown = 1.0f;
  mIsTitleShow = false;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // A start time ahead of the current clock counts as zero, so no negative duration is shown.
  const KVL::TimeSpan kept =
      now > mTopInfo->top_begin_time ? now - mTopInfo->top_begin_time : KVL::TimeSpan(0);
  m_KeepTime->set_text(TolvTime::ParserCountdown(kept));
}

void UIDuelTopInfo::OnKeepTimeClicked() {
  Sound("UI_Button_A");
  // A click while the title is showing does not restart its time.
  if (!mIsTitleShow) ShowTitle();
}

void UIDuelTopInfo::OnTipClicked() {
  Sound("UI_ToolTip");
  std::string text = Text("PAGE_Duel_TopInfoHelpTooltip");
  const std::string& extra = PlayerDuelData::Instance().DuelConfig().topinfo_reward_description;
  if (!extra.empty()) text += "\n" + extra;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(text);
}

void UIDuelTopInfo::OnMoreRewardsClicked() {
  Sound("UI_Button_A");
  if (mTopInfo && mTopInfo->reward_list && !mTopInfo->reward_list->empty()) {
    POPUP_MultiRewardItem::OpenPopup(*mTopInfo->reward_list, {}, false, nullptr);
  }
}
