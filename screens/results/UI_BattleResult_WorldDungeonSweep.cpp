/*
 * Presents a sweep's result and settles which deck receives the card exp. SetReward and
 * SetPlayerInfo load the data, SetShow(true) runs the opening animation, and PlayAnimation then
 * counts the exp, reveals the rewards and brings in the buttons. Deck changes arrive through
 * OnSweepDeckChanged, which plays a stored preview or requests one; OK sends the selected deck,
 * and its ack closes the panel or opens the level-up popup. The state these steps share is
 * mSweepApplyKey (-1 when there is nothing left to apply), mCurrentSelectedDeckIdx and the
 * per-deck records in mCachedDeckCardForSweep. The list's rows and those records use the same
 * index, which is not the deck_idx.
 */
#include "screens/results/UI_BattleResult_WorldDungeonSweep.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WQX_Text.h"
#include "net/dispatch/Network.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/ResultAnimation.h"
#include "ui/SoundPort.h"

namespace {

constexpr const char* kLevelText = "POPUP_BattleResult_WorldDungeonSweep_Level";
constexpr const char* kMaxLevelText = "POPUP_BattleResult_WorldDungeonSweep_MAXLevel";

// Steps a task by hand, once a frame, until it reports that it is done, so a caller that awaits
// this waits for the whole inner task.
engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

// Taken before each request goes out. The matching UnlockInput comes from the ack handler, or from
// the sender when the send fails; without it the input would stay locked.
void LockInput() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}
void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// Exp totals are cumulative, so the level's start is subtracted first: with a level running from
// 100 to 300 and exp 150, the result is 50 / 200 = 0.25. The range is tested before the division
// because a capped card has none. The result is not clamped.
float UI_BattleResult_WorldDungeonSweep::LevelFraction(const CS_CardExpData_Level& exp) {
  const int range = exp.level_next_exp - exp.level_prev_exp;
  if (range == 0) return 0.0f;
  const float fraction =
      static_cast<float>(exp.exp - exp.level_prev_exp) / static_cast<float>(range);
  return std::isnan(fraction) ? 0.0f : fraction;
}

// A short-lived helper over the panel's widgets. The entries themselves stay in mRewardList, which
// is how the row that SetReward fills can be revealed by a second helper in PlayAnimation.
ResultRewardRow UI_BattleResult_WorldDungeonSweep::RewardRow() {
  return ResultRewardRow(*m_RewardScoll, *m_RewardGrid, *m_RewardResultSrc, m_GameBuffTips,
                         m_CardExpBuffTip.get(), mRewardList);
}

// Bundles the account widgets, texts and timings for both uses: SetPlayerInfo shows the starting
// level with it, and PlayAnimation hands it to the counting task.
ResultAccountExp UI_BattleResult_WorldDungeonSweep::AccountExp() const {
  return {m_PlayerLevel,
          m_ExpPercent,
          m_ExpProgressBar,
          kLevelText,
          kMaxLevelText,
          "UI_WorldDungeonSweepResult_Exp",
          1.0f,
          LEVELUP_COUNTING_TIME,
          0.0f,
          NUMERIC_COUNTING_TIME};
}

// Copies the before-battle records, so they must be in BattleData by now; the copies outlast the
// clearing in Uninit. With the key at -1, OK merely closes the panel until SetPlayerInfo supplies
// a real one.
void UI_BattleResult_WorldDungeonSweep::Init() {
  UIBattleResultPanel::Init();
  mAlreadyApply = false;
  mSweepApplyKey = -1;
  mPresentationEnded = false;
  BattleData& battle = BattleData::Instance();
  mPrevBattleInfo = battle.mPrevBattleInfo;
  mPrevStageInfo = battle.mPrevStageInfo;
  mDeckChangeClickEnable = false;
  mIsDeckChanging = false;
}

// Loads the level-up effect ahead of the previews that name it, at a render queue above the effect
// panel's last one so that it draws on top. Uninit destroys it.
void UI_BattleResult_WorldDungeonSweep::PostInit() {
  HomeEffectPort::Get().LoadEffectImmediate(LEVEL_UP_EFFECT_ID,
                                            m_EffectPanel->lastRenderQueue() + 10);
}

// The base call comes first because AddedPanelDepth is read after it. Cards and rewards share one
// depth: an added depth of 30 puts both at 40.
void UI_BattleResult_WorldDungeonSweep::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  m_CardPanel->set_depth(AddedPanelDepth() + 10);
  m_RewardPanel->set_depth(AddedPanelDepth() + 10);
}

// Undoes Init, PostInit and the set-up calls. The list's rows go before the deck records that
// their refresh callback reads, and the base class is released last.
void UI_BattleResult_WorldDungeonSweep::Uninit() {
  ResultRewardRow::Release(mRewardList);
  HomeEffectPort::Get().DestroyEffect(LEVEL_UP_EFFECT_ID);
  BattleData::Instance().ClearPrevBattleInfo();
  m_CardScroll->ItemDestroy();
  mCachedDeckCardForSweep.clear();
  mRealRewardList.reset();
  mRewardApplyData.reset();
  mAccountLevelUpData.reset();
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_WorldDungeonSweep::SetReward(
    int dungeonRuneCount, const std::vector<CS_RewardData>& rewards,
    const std::optional<CS_RewardApplyData>& applyData) {
  // Nothing is stored for an empty list, so mRealRewardList stays unset and PlayAnimation skips
  // the card popups.
  if (rewards.empty()) {
    m_RewardScoll->panel()->set_alpha(0);
    return;
  }
  m_RewardScoll->panel()->set_alpha(1);
  mRealRewardList = rewards;
  mRewardApplyData = applyData;
  std::optional<CS_RewardData> rune;
  // dungeonRuneCount is the stage's new total, not the gain. With 2 runes before and 5 now, an
  // extra entry of 3 is added; with no increase, or no before-battle record, there is none.
  if (mPrevBattleInfo && dungeonRuneCount > mPrevBattleInfo->m_StageRuneCount) {
    rune.emplace();
    rune->reward_type = eREWARD_TYPE::C_DungeonRune;
    rune->reward_value = mPrevStageInfo ? mPrevStageInfo->m_StageIdx : 0;
    rune->reward_count = dungeonRuneCount - mPrevBattleInfo->m_StageRuneCount;
  }
  ResultRewardRow row = RewardRow();
  row.AddRewards(rewards, rune);
  row.Finish();
}

// Fills the account part with its values from before the battle and builds one record per
// non-empty deck. It must run before SetShow(true), since PlayAnimation reads the records, the
// selected deck and the level-up data set here.
void UI_BattleResult_WorldDungeonSweep::SetPlayerInfo(
    const CS_ExpData& exp, const std::optional<CS_AccountLevelData>& levelUp,
    std::uint8_t sweepDeckIdx, std::int64_t applyKey, eBattleMode mode) {
  mCachedDeckCardForSweep.clear();
  mSweepApplyKey = applyKey;
  mAccountLevelUpData = levelUp;
  mBattleMode = mode;
  mCardExpData = exp;
  PlayerData& player = PlayerData::Instance();
  const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
  m_PlayerName->set_text(player.AccountNickName());
  AccountExp().ShowLevel(prevLevel);
  // With the flag set, the label shows what the account really gained; otherwise it shows the
  // nominal reward. An account that stays at 900 exp with a reward of 50 reads +0 with the flag
  // and +50 without it.
  const int plus = player.mGameConfig().HasFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax)
                       ? exp.account_exp - (mPrevBattleInfo ? mPrevBattleInfo->m_AccountExp : 0)
                       : exp.reward_account_exp;
  std::string plusText(1, '+');
  plusText += std::to_string(plus);
  m_PlusExp->set_text(plusText);
  static const std::vector<eGameBuffType> kExpBuffs = {eGameBuffType::DungeonExpUp,
                                                       eGameBuffType::DungeonSweepExpUp};
  UIGameBuffTip::CheckGameBuffTip(m_PlusExp.get(), 0, true, &kExpBuffs);
  const float amount = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
  // Bar and percentage start at the before-battle amount, the same value PlayAnimation counts
  // from. An account already at the level cap gets the max-level text instead of a percentage.
  m_ExpProgressBar->set_value(amount);
  m_ExpPercent->set_text(prevLevel < player.mGameConfig().account_level_max
                             ? WQX_Text::PercentDetailString(amount, 0)
                             : GlobalData::GetLocalizeText(kMaxLevelText));
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (const CS_CardDeckData& deck : cards.mCardDeckList()) {
    // Skipping empty decks makes row indices drift from deck_idx, so lookups by deck go through
    // IndexOfDeck.
    if (deck.IsEmpty()) continue;
    CachedDeckCardForSweep record;
    record.m_Deck = deck;
    const bool sweepDeck = deck.deck_idx == sweepDeckIdx;
    // The sweep deck's gain came with the result, so its record counts as cached from the start
    // and needs no request. The other decks stay uncached until they are first shown.
    if (sweepDeck) {
      record.m_IsCached = true;
      record.m_ExpList = exp.card_exp_level_list;
      mCurrentSelectedDeckIdx = deck.deck_idx;
    }
    for (std::int32_t idn : deck.CollectCardIDNs()) {
      const CS_CardData* card = cards.GetCard(idn);
      if (card == nullptr) continue;
      // The card exp has not been given yet, so the player's current card data still serves as the
      // state before the gain.
      BattleData::PrevBattleCardData prev;
      prev.m_CardData = *card;
      prev.m_Exp = card->exp;
      prev.m_ExpAmount = card->GetNextLevelExpAmount();
      prev.m_Level = card->level;
      CachedCardPairForSweep pair;
      pair.m_PrevCard = prev;
      if (sweepDeck && exp.card_exp_level_list) {
        for (const CS_CardExpData_Level& entry : *exp.card_exp_level_list) {
          if (entry.card_idn != idn) continue;
          pair.m_ExpData = entry;
          // Keeps the largest level gain in the deck, which sets the length of its preview. Cards
          // going from 10 to 12 and from 5 to 6 give 2, so CountingTime returns 0.2 * 2 + 0.5 =
          // 0.9 seconds.
          record.m_MaxCardLevelUpCount =
              std::max(record.m_MaxCardLevelUpCount, entry.level - card->level);
        }
      }
      record.m_PrevCardList.push_back(prev);
      record.m_CardPairDatas.push_back(std::move(pair));
    }
    mCachedDeckCardForSweep.push_back(std::move(record));
  }
  // A single deck leaves nothing to page to, so endless scrolling, swiping and the change callback
  // are all switched off.
  const bool browsing = mCachedDeckCardForSweep.size() > 1;
  m_CardScroll->Infinity = browsing;
  m_CardScroll->Swipe = browsing;
  // The list's callbacks capture this reference instead of a bare pointer and test it before use,
  // because they can be called after the panel is gone.
  const engine::Ref<UI_BattleResult_WorldDungeonSweep> self(*this);
  m_CardScroll->Init<UIPWDR_CardResultGroup>(
      static_cast<int>(mCachedDeckCardForSweep.size()), &UIPWDR_CardResultGroup::InitRows,
      &UIPWDR_CardResultGroup::UnInitRows, [self](UIDraggablePanel2::Rows rows) {
        UI_BattleResult_WorldDungeonSweep* panel = self.get();
        if (panel == nullptr) return;
        const std::vector<CachedDeckCardForSweep>& records = panel->mCachedDeckCardForSweep;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Skips rows that need no redraw and rows whose index has no record behind it, which
          // keeps the lookup below within bounds.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(records.size())) continue;
          const CachedDeckCardForSweep& record = records[static_cast<size_t>(index)];
          if (auto* group = row->ItemComponent<UIPWDR_CardResultGroup>())
            group->Setup(record.m_Deck.deck_idx, record.m_PrevCardList);
        }
      });
  if (browsing) {
    m_CardScroll->SetSwipeChangeIndexCallback([self](int index, bool begin, bool finished) {
      if (UI_BattleResult_WorldDungeonSweep* panel = self.get())
        panel->OnSweepDeckChanged(index, begin, finished);
    });
  } else {
    m_CardScroll->SetSwipeChangeIndexCallback(nullptr);
  }
  // The cards stay invisible until PlayAnimation shows them, after the opening animation.
  m_CardScroll->panel()->set_alpha(0);
}

// Hiding only fades the root to 0.01. Showing keeps the buttons invisible and plays the opening
// animation, whose end callback starts PlayAnimation; m_Animation is optional and may be null
// here.
void UI_BattleResult_WorldDungeonSweep::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  result_animation::PlayOrFinish(
      m_Animation.get(), [self = engine::Ref<UI_BattleResult_WorldDungeonSweep>(*this)] {
        if (UI_BattleResult_WorldDungeonSweep* panel = self.get()) {
          if (AlarmManager* alarms = AlarmManager::Instance())
            alarms->Show("POPUP_BattleResult_WorldDungeonSweep_DeckSelectAlarm");
          panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
        }
      });
}

// Turns a deck_idx into a row index. With decks 0, 2 and 3 filled, deck 2 is found at row 1.
// Returns -1 for a deck without a record.
int UI_BattleResult_WorldDungeonSweep::IndexOfDeck(std::uint8_t deckIdx) const {
  for (size_t i = 0; i < mCachedDeckCardForSweep.size(); ++i) {
    if (mCachedDeckCardForSweep[i].m_Deck.deck_idx == deckIdx) return static_cast<int>(i);
  }
  return -1;
}

// Does nothing when the index is out of range, the list has no row for it, or the deck has no exp
// list. All cards of the deck get the same duration, so a card gaining one level counts as long as
// the one gaining most.
void UI_BattleResult_WorldDungeonSweep::Preview(int index) {
  if (index < 0 || index >= static_cast<int>(mCachedDeckCardForSweep.size())) return;
  const CachedDeckCardForSweep& deck = mCachedDeckCardForSweep[static_cast<size_t>(index)];
  DP2ListItemBase* row = m_CardScroll->GetItem(index);
  UIPWDR_CardResultGroup* group =
      row != nullptr ? row->ItemComponent<UIPWDR_CardResultGroup>() : nullptr;
  if (group == nullptr || !deck.m_ExpList) return;
  const float seconds = CountingTime(deck);
  for (const CS_CardExpData_Level& entry : *deck.m_ExpList) {
    group->UpdateExpAndLevel(entry.card_idn, LevelFraction(entry), entry.level, seconds,
                             LEVEL_UP_EFFECT_ID);
  }
}

// Runs the presentation in order: cards and account exp start counting, then the rewards appear,
// then the card popups, and last the arrows and buttons.
engine::Task UI_BattleResult_WorldDungeonSweep::PlayAnimation() {
  m_CardScroll->panel()->set_alpha(1);
  m_CardScroll->Refresh(static_cast<int>(mCachedDeckCardForSweep.size()));
  const int index = IndexOfDeck(mCurrentSelectedDeckIdx);
  const bool browsing = mCachedDeckCardForSweep.size() > 1;
  // Announces a change as begun, by hand, so the rows are reset and OK is greyed before the list
  // moves to the sweep deck.
  if (m_CardScroll->Swipe) m_CardScroll->OnSwipeChangeCallback(index, true, false);
  // The move's end announces the swipe's end, which previews the row again or asks for it.
  m_CardScroll->UpdateHeadIndexMoveOnTop(std::max(index, 0), true);
  if (index >= 0 && mCachedDeckCardForSweep[static_cast<size_t>(index)].m_IsCached) Preview(index);
  m_RewardScoll->set_scrollBarForcedShow(true);
  {
    PlayerData& account = PlayerData::Instance();
    const int prevLevel =
        mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : account.AccountLevel();
    const float begin = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
    const int newLevel = mAccountLevelUpData ? mAccountLevelUpData->account_level : prevLevel;
    std::optional<CS_AccountLevelData> levelUp;
    // A level-up is handed on only when the level really rose; otherwise the bar counts within the
    // current level.
    if (mAccountLevelUpData && newLevel > prevLevel) levelUp = mAccountLevelUpData;
    // Started as a task of its own and not awaited, so the exp counts while the rewards are being
    // revealed.
    StartTask(ResultAccountExp::Count(AccountExp(), prevLevel, begin,
                                      account.GetAccountNextLevelExpAmount(), levelUp,
                                      mCardExpData.account_exp),
              "PlayExpAni");
  }
  ResultRewardRow row = RewardRow();
  co_await row.Reveal();
  PlayerData& player = PlayerData::Instance();
  if (mRealRewardList &&
      !player.mGameConfig().HasFlag(eGameConfigFlag::DisableDungeonRewardCardEffect)) {
    std::vector<CS_RewardData> cards;
    for (const CS_RewardData& reward : *mRealRewardList) {
      if (reward.reward_type == eREWARD_TYPE::CardIDN) cards.push_back(reward);
    }
    if (!cards.empty()) {
      // Only rewards of type CardIDN get the popup. Awaiting it holds back the arrows and buttons
      // until the popups are done.
      co_await StepEachFrame(player.RealRewardProcess(std::move(cards), mRewardApplyData, false,
                                                      eREWARD_EFFECT_ID::UI_GetItem, true));
    }
  }
  // The arrows may act from here on, while OnOkBtnClick ignores presses as long as mIsDeckChanging
  // is set; the end of the fade clears it.
  mDeckChangeClickEnable = true;
  mIsDeckChanging = true;
  const float arrows = browsing ? 1.0f : 0.0f;
  m_LeftBtn->set_alpha(arrows);
  m_RightBtn->set_alpha(arrows);
  // The back key and the deck arrows follow the buttons' fade (the toolkit's clock).
  result_animation::FadeInButtons(*m_ButtonWidget, *this, [](UI_BattleResult_WorldDungeonSweep& p) {
    p.mBackKeyPossible = true;
    p.mIsDeckChanging = false;
    p.mPresentationEnded = true;
  });
}

// A begun change selects the deck, greys OK and returns early. A finished one previews the deck or
// requests its gain, then falls through to the end, where OK is enabled again.
void UI_BattleResult_WorldDungeonSweep::OnSweepDeckChanged(int index, bool begin, bool finished) {
  // The exp has already been given, so there is no deck left to choose and the panel closes.
  if (mSweepApplyKey == -1) {
    Close();
    return;
  }
  if (index >= 0 && index < static_cast<int>(mCachedDeckCardForSweep.size())) {
    CachedDeckCardForSweep& record = mCachedDeckCardForSweep[static_cast<size_t>(index)];
    // Set at the start of a change too, so the selection always names the row being moved to; OK
    // sends this value.
    mCurrentSelectedDeckIdx = record.m_Deck.deck_idx;
    if (begin) {
      m_OkBtnDisabler->SetDisable(true);
      for (DP2ListItemBase* row : m_CardScroll->GetList()) {
        if (auto* group = row->ItemComponent<UIPWDR_CardResultGroup>()) group->Reset();
      }
      return;
    }
    if (finished && record.m_IsCached) {
      Preview(index);
    } else if (finished) {
      // The request is asynchronous and OK is enabled again below, so the input lock is what holds
      // the player back until the answer arrives.
      LockInput();
      C2G_WorldDungeonSweepDeckChange request;
      request.apply_key = mSweepApplyKey;
      request.deck_idx = record.m_Deck.deck_idx;
      const bool sent =
          Network::Instance()
              .SendAwaitedPacket<C2G_WorldDungeonSweepDeckChange,
                                 G2C_WorldDungeonSweepDeckChangeAck>(
                  request, [self = engine::Ref<UI_BattleResult_WorldDungeonSweep>(*this)](
                               const G2C_WorldDungeonSweepDeckChangeAck& ack) {
                    if (UI_BattleResult_WorldDungeonSweep* panel = self.get())
                      panel->G2C_WorldDungeonSweepDeckChangeAckHandler(ack);
                  });
      if (!sent) UnlockInput();  // no answer will come; the deck stays unpreviewed
    }
  }
  mIsDeckChanging = false;
  m_OkBtnDisabler->SetDisable(false);
}

// Stores the gain on the deck named in the ack, whichever row is showing. The unlock comes first
// so that the early return for an unknown deck cannot leave the input locked.
void UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepDeckChangeAckHandler(
    const G2C_WorldDungeonSweepDeckChangeAck& ack) {
  UnlockInput();
  const int index = IndexOfDeck(ack.deck_idx);
  if (index < 0) return;
  CachedDeckCardForSweep& record = mCachedDeckCardForSweep[static_cast<size_t>(index)];
  // Set even when the ack carries no list: the deck then previews nothing and is not asked for
  // again.
  record.m_IsCached = true;
  record.m_ExpList = ack.card_exp_level_list;
  if (ack.card_exp_level_list) {
    for (CachedCardPairForSweep& pair : record.m_CardPairDatas) {
      for (const CS_CardExpData_Level& entry : *ack.card_exp_level_list) {
        if (entry.card_idn != pair.m_PrevCard.m_CardData.card_idn) continue;
        pair.m_ExpData = entry;
        // Must be up to date before Preview, which derives its counting time from it.
        record.m_MaxCardLevelUpCount =
            std::max(record.m_MaxCardLevelUpCount, entry.level - pair.m_PrevCard.m_Level);
      }
    }
  }
  // Counts only if this deck is still the one on show; otherwise the stored gain waits until the
  // player returns to it.
  if (index == m_CardScroll->SwipeCurrentIndex()) Preview(index);
}

// The click sound plays even when the press is ignored. mIsDeckChanging blocks OK during the move,
// until OnSweepDeckChanged reports its end.
void UI_BattleResult_WorldDungeonSweep::Step(int delta) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mDeckChangeClickEnable) return;
  mIsDeckChanging = true;
  if (delta < 0) {
    m_CardScroll->ScrollMoveToPrevItem();
  } else {
    m_CardScroll->ScrollMoveToNextItem();
  }
}

void UI_BattleResult_WorldDungeonSweep::OnLeftDeckClick() {
  Step(-1);
}
void UI_BattleResult_WorldDungeonSweep::OnRightDeckClick() {
  Step(1);
}

// Sends the selected deck for the card exp. Presses are ignored while a deck change runs or an
// apply is already on its way; without a pending key, OK simply closes the panel.
void UI_BattleResult_WorldDungeonSweep::OnOkBtnClick() {
  if (GameMain::Instance() == nullptr || mSweepApplyKey == -1) {
    Close();
    return;
  }
  if (mIsDeckChanging || mAlreadyApply) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  SaveData::Instance().set_LastSelectedCardDeckIdx(mCurrentSelectedDeckIdx);
  // Set before sending, so a second press cannot send the same key again while the answer is
  // outstanding.
  mAlreadyApply = true;
  LockInput();
  C2G_WorldDungeonSweepCardExpApply request;
  request.apply_key = mSweepApplyKey;
  request.deck_idx = mCurrentSelectedDeckIdx;
  const bool sent = Network::Instance()
                        .SendAwaitedPacket<C2G_WorldDungeonSweepCardExpApply,
                                           G2C_WorldDungeonSweepCardExpApplyAck>(
                            request, [self = engine::Ref<UI_BattleResult_WorldDungeonSweep>(*this)](
                                         const G2C_WorldDungeonSweepCardExpApplyAck& ack) {
                              if (UI_BattleResult_WorldDungeonSweep* panel = self.get())
                                panel->G2C_WorldDungeonSweepCardExpApplyAckHandler(ack);
                            });
  if (!sent) {
    // Nothing was applied: OK may be pressed again.
    mAlreadyApply = false;
    UnlockInput();
  }
}

// Clears the key first, which marks the exp as given: any later OK or deck change closes the panel
// instead of sending. With level-up data the panel stays open under the popup, and the popup's
// callbacks decide what follows.
void UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepCardExpApplyAckHandler(
    const G2C_WorldDungeonSweepCardExpApplyAck&) {
  UnlockInput();
  mSweepApplyKey = -1;
  if (mBattleMode == eBattleMode::WorldDungeon || mBattleMode == eBattleMode::HeavenialDungeon) {
    SaveData::Instance().set_LastSelectedCardDeckIdx(mCurrentSelectedDeckIdx);
  }
  if (!mAccountLevelUpData) {
    Close();
    return;
  }
  // The old level and SP values come from the panel's own copy of the before-battle record, with 0
  // standing in when there is none.
  const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : 0;
  POPUP_AccountLevelUp::OpenPopup(
      prevLevel, mAccountLevelUpData->account_level,
      mPrevBattleInfo ? mPrevBattleInfo->m_AccountNowSP : 0,
      mAccountLevelUpData->update_sp_by_levelup,
      mPrevBattleInfo ? mPrevBattleInfo->m_AccountMaxSP : 0,
      mAccountLevelUpData->update_maxsp_by_levelup,
      ScreenCallback(*this, &UI_BattleResult_WorldDungeonSweep::OnCloseAccountLevelUpPopup),
      ScreenCallback(*this, &UI_BattleResult_WorldDungeonSweep::OnCloseUnlockPopup));
}

void UI_BattleResult_WorldDungeonSweep::OnCloseAccountLevelUpPopup(int, const ValueArray&) {
  Close();
}

// Leaves for the main page instead of just closing the panel, as the level-up popup's own callback
// does.
void UI_BattleResult_WorldDungeonSweep::OnCloseUnlockPopup(int, const ValueArray&) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
}

// The back key confirms like OK, giving the exp to the selected deck; it does not cancel. It has
// no effect until the buttons have faded in.
void UI_BattleResult_WorldDungeonSweep::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkBtnClick();
}
