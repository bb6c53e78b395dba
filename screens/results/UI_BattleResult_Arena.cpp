/*
 * Fills and runs the two panels that close an arena battle, from the first numbers to the page the
 * player leaves for. The caller hands over rank and reward data first and then calls
 * SetShow(true), because the animations read the stored values. On the result panel two events
 * arrive in either order, the end of the league step and the server's reward push; flags hold the
 * experience and the promotion rewards back until both have happened. On the defeat panel a league
 * fall puts a popup between the fade and the buttons. In both, the back key starts working when
 * the button fade ends.
 */
#include "screens/results/UI_BattleResult_Arena.h"

#include <algorithm>
#include <utility>

#include "base/GlobalData.h"
#include "data/GameCalculator.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/media/widgets/JQNumericLong.h"
#include "kvl/data/Format.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/POPUP_ArenaLeagueUpdate.h"
#include "screens/results/ResultAnimation.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"

namespace {

// These lists are handed to the buff tips by address, so they live at namespace scope and the
// pointers stay valid as long as the program runs.
const std::vector<eGameBuffType> kRatingBuff = {eGameBuffType::ArenaRatingPointUp};
const std::vector<eGameBuffType> kBPBuff = {eGameBuffType::ArenaBPUp};
const std::vector<eGameBuffType> kCardExpBuff = {eGameBuffType::CardExpUp};

// Drives another task by hand, one step per frame, until Step reports that it is done. The task is
// taken by value so that it lives in this coroutine's frame across the waits.
engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

// Fades the widget in over 0.5 s; then the callback.
void FadeIn(UIWidget& widget, std::function<void()> finished) {
  // Only the target alpha is given, so the callers hide the widget beforehand.
  TweenAlpha& fade = TweenAlpha::Begin(widget.gameObject(), 0.5f, 1.0f);
  EventDelegate::Add(fade.onFinished, std::move(finished), true);
}

std::string GradeText(eARENA_LEAGUE_TIER tier, std::uint8_t division, const char* leagueKey) {
  return PlayerArenaData::GetArenaTierName(tier, division) + " " +
         GlobalData::GetLocalizeText(leagueKey);
}

}  // namespace

// Fills one reward row. With groupedCount a count of 1500 reads "1,500", without it "1500". The
// table is laid out after the texts and the icon are set, since their sizes decide the positions.
void ArenaRewardLine::Show(const CS_RewardData& reward, bool groupedCount) const {
  text->set_text(GlobalData::GetLocalizeText("POPUP_BattleDefeat_Arena_BattleReward",
                                             GlobalData::GetRewardNameText(&reward, false)));
  // Clears a tip left by an earlier reward; it comes back below only for BP.
  UIGameBuffTip::HideUI(count.get());
  count->set_text(groupedCount ? KVL::Format("{0:N0}", reward.reward_count)
                               : std::to_string(reward.reward_count));
  icon->SetupRewardIcon(reward.reward_type, reward.reward_value);
  table->Reposition();
  if (reward.reward_type == eREWARD_TYPE::BP)
    UIGameBuffTip::CheckGameBuffTip(count.get(), 0, true, &kBPBuff);
}

// ---- the result
// -----------------------------------------------------------------------------------

void UI_BattleResult_Arena::Init() {
  UIBattleResultPanel::Init();
  // Both waits start closed, so a push that arrives during the count is stored and not shown.
  mIsWatingPromotionReward = true;
  mRewardExpEffetWait = true;
  mRewardExpEffected = false;
  mRewardExpData.reset();
  promotion_real_reward_list.clear();
  promotion_apply_data.reset();
  // The listener holds a Ref and tests it on each push, so a push that outlives the panel is
  // dropped. It is kept in a member because Uninit has to remove the same delegate.
  mPushListener =
      [self = engine::Ref<UI_BattleResult_Arena>(*this)](const G2C_ArenaBattleRewardApply& push) {
        if (UI_BattleResult_Arena* panel = self.get())
          panel->G2C_ArenaBattleRewardApplyHandler(push);
      };
  NetworkHandler::Instance().Add_G2C_Handler(mPushListener, false);
}

void UI_BattleResult_Arena::Uninit() {
  NetworkHandler::Instance().Remove_G2C_Handler(mPushListener);
  mPushListener = nullptr;
  UIBattleResultPanel::Uninit();
}

// Sets the labels and keeps the values that PlayAnimation and the league popup read later. The
// score label starts at the old points, while the gain shows the difference at once: 1200 to 1230
// gives 30.
void UI_BattleResult_Arena::SetRankData(const std::string& nickname, eARENA_LEAGUE_TYPE league,
                                        eARENA_LEAGUE_TIER tier, std::uint8_t division,
                                        int /*oldRanking*/, int newRanking, int oldPoint,
                                        float /*battleTime*/, int newPoint, bool leagueUp) {
  mLeague = league;
  mTier = tier;
  mDivision = division;
  mOldPoint = oldPoint;
  mNewPoint = newPoint;
  m_Tier->SetupArenaTierDivision(tier, division, m_Division.get());
  m_gradeText->set_text(GradeText(tier, division, "POPUP_BattleResult_Arena_League"));
  m_Score->set_text(KVL::Format("{0:N0}", oldPoint));
  UIGameBuffTip::HideUI(m_ScoreUp.get());
  m_ScoreUp->set_text(
      GlobalData::GetLocalizeText("POPUP_BattleResult_Arena_Point", newPoint - oldPoint));
  m_RankText->SetText("POPUP_BattleResult_Arena_Rank",
                      std::vector<LocalizeText::Param>{std::to_string(newRanking)});
  m_ArenaPlayer->SetText("POPUP_BattleResult_Arena_Win",
                         std::vector<LocalizeText::Param>{nickname});
  mIsLeagueUp = leagueUp;
  m_ScoreTable->Reposition();
  UIGameBuffTip::CheckGameBuffTip(m_ScoreUp.get(), 0, true, &kRatingBuff);
}

// Shows the first reward that counts as a point and passes over the others: a card followed by
// 1500 BP shows "1,500". With an empty list, or none that is a point, the whole block is hidden.
void UI_BattleResult_Arena::SetReward(const std::vector<CS_RewardData>& rewards) {
  auto point = std::find_if(rewards.begin(), rewards.end(), [](const CS_RewardData& r) {
    return GameCalculator::Reward2Point(r.reward_type) != ePOINT_TYPE::None;
  });
  if (point != rewards.end()) {
    m_RewardTable->gameObject().SetActive(true);
    ArenaRewardLine{m_RewardTable, m_RewardText, m_RewardCount, m_RewardIcon}.Show(*point, true);
    m_RewardParent->set_alpha(1);
    m_RewardParentTable->Reposition();
  } else {
    m_RewardTable->gameObject().SetActive(false);
    m_RewardParent->set_alpha(0);
  }
  // The experience row stays off until DoRewardExp has something to show.
  m_EXPTable->gameObject().SetActive(false);
}

// Showing hides the bottom widget, plays the opening animation and then starts the count. The
// finish callback goes through a Ref because the panel may be gone by then.
void UI_BattleResult_Arena::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_Root->set_alpha(1);
  m_BottomWidget->set_alpha(0);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_Arena>(*this)] {
                                   if (UI_BattleResult_Arena* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

// Counts the points up, then ends the league step: directly when there is no promotion, or through
// the league popup, whose callback is the same method.
engine::Task UI_BattleResult_Arena::PlayAnimation() {
  JQNumericLong points(mOldPoint, mNewPoint, 0.5f);
  for (;;) {
    const bool ended = points.Update();
    // Written before the check for the end, so the counter's last value also reaches the label.
    m_Score->set_text(KVL::Format("{0:N0}", points.Value()));
    m_ScoreTable->Reposition();
    if (ended) break;
    co_await engine::NextFrame{};
  }
  if (!mIsLeagueUp) {
    // -999 marks a call without a click, which keeps the button sound silent.
    OnLeagueUpdatePopupClick(-999, {});
    co_return;
  }
  co_await engine::WaitSeconds{0.5f};
  auto record = std::make_unique<PopupArenaLeagueUpdateProperty>();
  record->m_Callback = ScreenCallback(*this, &UI_BattleResult_Arena::OnLeagueUpdatePopupClick);
  record->m_League = mLeague;
  record->m_Tier = mTier;
  record->m_Division = mDivision;
  record->m_IsWin = true;
  record->m_LeagueChanged = mLeague != BattleData::Instance().ArenaLeague;
  POPUP_ArenaLeagueUpdate::OpenPopup(std::move(record));
}

// The end of the league step. It fades the buttons in, lets the held rewards go, and looks for
// unlock popups unless a level-up popup has just opened.
void UI_BattleResult_Arena::OnLeagueUpdatePopupClick(int button, const ValueArray&) {
  if (button != -999) SoundPort::Get().PlayOneShot("UI_Button_A");
  FadeIn(*m_BottomWidget, [self = engine::Ref<UI_BattleResult_Arena>(*this)] {
    if (UI_BattleResult_Arena* panel = self.get()) panel->mBackKeyPossible = true;
  });
  // Both flags must fall before DoRewardExp is called: it returns at once while the wait is set,
  // and an experience push that came early would stay unseen.
  mRewardExpEffetWait = false;
  mIsWatingPromotionReward = false;
  if (!DoRewardExp()) {
    DialoguePort::Get().CheckAllUnlockedPopup(
        ScreenCallback(*this, &UI_BattleResult_Arena::OnCloseUnlockPopup));
  }
}

// Called by the push and by the end of the league step; whichever comes second does the work, and
// mRewardExpEffected keeps it to one time. The result says whether a level-up popup was opened,
// not whether experience was shown: an award of 75 without a level-up shows "+75" and returns
// false.
bool UI_BattleResult_Arena::DoRewardExp() {
  if (mRewardExpEffected || mRewardExpEffetWait || !mRewardExpData) return false;
  mRewardExpEffected = true;
  m_EXPTable->gameObject().SetActive(true);
  std::string expText(1, '+');
  expText += std::to_string(mRewardExpData->reward_account_exp);
  m_EXPCount->set_text(expText);
  UIGameBuffTip::CheckGameBuffTip(m_EXPCount.get(), 0, true, &kCardExpBuff);
  m_EXPTable->Reposition();
  // SetReward leaves this block transparent when there is no point reward, and the experience row
  // would stay invisible with it.
  m_RewardParent->set_alpha(1);
  m_RewardParentTable->Reposition();
  PlayerData& player = PlayerData::Instance();
  if (!mRewardExpData->account_level_data || !player.mPrevAccountLevelData()) return false;
  // Copied before the stored data is cleared, since the popup needs the old level and the clearing
  // ends the original. With it cleared, the same level-up is not presented again.
  const PlayerData::PrevAccountLevelData before = *player.mPrevAccountLevelData();
  player.ClearPrevAccountLevelData();
  const CS_AccountLevelData& up = *mRewardExpData->account_level_data;
  POPUP_AccountLevelUp::OpenPopup(
      before.m_AccountLevel, up.account_level, before.m_AccountNowSP, up.update_sp_by_levelup,
      before.m_AccountMaxSP, up.update_maxsp_by_levelup, nullptr,
      ScreenCallback(*this, &UI_BattleResult_Arena::OnCloseUnlockPopup));
  return true;
}

// Stores the push and tries to show it. The result of DoRewardExp is not needed here, as the check
// for unlock popups belongs to the end of the league step.
void UI_BattleResult_Arena::G2C_ArenaBattleRewardApplyHandler(
    const G2C_ArenaBattleRewardApply& push) {
  mRewardExpData = push.exp_data;
  if (push.is_promotion_reward && push.apply_data) {
    // A missing list becomes an empty one. Both members are set before the task starts because it
    // reads them.
    promotion_real_reward_list = push.real_reward_list.value_or(std::vector<CS_RewardData>{});
    promotion_apply_data = push.apply_data;
    StartTask(ShowPromoteReward(), "ShowPromoteReward");
  }
  DoRewardExp();
}

// Waits out the league step, so the promotion rewards do not cover the league popup. If the step
// is already over, the loop falls through at once.
engine::Task UI_BattleResult_Arena::ShowPromoteReward() {
  while (mIsWatingPromotionReward) co_await engine::NextFrame{};
  co_await StepEachFrame(
      PlayerData::Instance().RealRewardProcess(promotion_real_reward_list, promotion_apply_data,
                                               false, eREWARD_EFFECT_ID::UI_GetItem, true));
}

void UI_BattleResult_Arena::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Arena");
}

void UI_BattleResult_Arena::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}

// Serves the unlock check and the level-up popup alike, so closing either one leaves for the main
// page.
void UI_BattleResult_Arena::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("PAGE_Main");
}

void UI_BattleResult_Arena::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkClick();
}

// ---- the defeat
// -----------------------------------------------------------------------------------

void UI_BattleDefeat_Arena::UpdateRankData(const std::string& nickname, eARENA_LEAGUE_TIER tier,
                                           std::uint8_t division, int ranking, float /*battleTime*/,
                                           int oldPoint, int newPoint, bool leagueDown) {
  // Kept for the league popup, which SetShow opens after the fade. The points are not counted
  // here: the new total shows at once, and a fall from 1200 to 1180 passes -20 to the text.
  mTier = tier;
  mDivision = division;
  mLeagueDown = leagueDown;
  m_Tier->SetupArenaTierDivision(tier, division, m_Division.get());
  m_gradeText->set_text(GradeText(tier, division, "POPUP_BattleDefeat_Arena_League"));
  m_scoreNum->set_text(KVL::Format("{0:N0}", newPoint));
  m_downScoreNum->set_text(
      GlobalData::GetLocalizeText("POPUP_BattleDefeat_Arena_Point", newPoint - oldPoint));
  m_LeagueRankText->SetText("POPUP_BattleDefeat_Arena_Rank",
                            std::vector<LocalizeText::Param>{std::to_string(ranking)});
  m_arenaUser->SetText("POPUP_BattleDefeat_Arena_Lost", std::vector<LocalizeText::Param>{nickname});
  m_ScoreTable->Reposition();
}

// Takes the first reward whatever its type, unlike the result panel, and writes its count without
// grouping.
void UI_BattleDefeat_Arena::SetReward(const std::vector<CS_RewardData>& rewards) {
  if (rewards.empty()) {
    m_RewardParent->set_alpha(0);
    return;
  }
  m_RewardParent->set_alpha(1);
  ArenaRewardLine{m_RewardTable, m_RewardText, m_RewardCount, m_RewardIcon}.Show(rewards.front(),
                                                                                 false);
}

// Fades the panel in and then branches. Without a league fall the unlock check and the buttons
// follow directly; with one, the buttons wait until the league popup reports back.
void UI_BattleDefeat_Arena::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  FadeIn(*m_Root, [self = engine::Ref<UI_BattleDefeat_Arena>(*this)] {
    UI_BattleDefeat_Arena* panel = self.get();
    if (panel == nullptr) return;
    if (!panel->mLeagueDown) {
      DialoguePort::Get().CheckAllUnlockedPopup(
          ScreenCallback(*panel, &UI_BattleDefeat_Arena::OnCloseUnlockPopup));
      panel->ShowButtons();
      return;
    }
    auto record = std::make_unique<PopupArenaLeagueUpdateProperty>();
    // UpdateRankData receives no league, so it is read from BattleData.
    record->m_League = BattleData::Instance().ArenaLeague;
    record->m_Tier = panel->mTier;
    record->m_Division = panel->mDivision;
    record->m_Callback = ScreenCallback(*panel, &UI_BattleDefeat_Arena::OnLeagueUpdatePopupClick);
    POPUP_ArenaLeagueUpdate::OpenPopup(std::move(record));
  });
}

void UI_BattleDefeat_Arena::ShowButtons() {
  FadeIn(*m_ButtonWidget, [self = engine::Ref<UI_BattleDefeat_Arena>(*this)] {
    if (UI_BattleDefeat_Arena* panel = self.get()) panel->mBackKeyPossible = true;
  });
}

// Reached from the popup's callback alone, so the click sound needs no check for a marker value as
// on the result panel.
void UI_BattleDefeat_Arena::OnLeagueUpdatePopupClick(int, const ValueArray&) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ShowButtons();
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleDefeat_Arena::OnCloseUnlockPopup));
}

void UI_BattleDefeat_Arena::OnOKClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Arena");
}

void UI_BattleDefeat_Arena::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  Exit("PAGE_Main");
}

void UI_BattleDefeat_Arena::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("PAGE_Main");
}

// Acts as the OK button, with its sound and return page, once the buttons have faded in.
void UI_BattleDefeat_Arena::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOKClick();
}
