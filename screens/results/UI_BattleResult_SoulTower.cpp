/*
 * Runs three tower result panels: a clear screen for each of the two towers and a defeat screen
 * for the second. The data setters come first, then SetShow(true) starts the presentation, because
 * the coroutines read what the setters stored. On the clear screens the intro animation ends by
 * starting PlayAnimation, which reveals the reward rows, fades in the buttons and presents card
 * rewards; the defeat screen only fades in its root. mBackKeyPossible gates the back key on all
 * three, so it does nothing until the panel's sequence has reached the point that sets the flag.
 */
#include "screens/results/UI_BattleResult_SoulTower.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/SoulTower2Info.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/POPUP_UnlockContents.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/ResultRewardRow.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

// ---- soul tower 1 -------------------------------------------------------------------------------

void UI_BattleResult_SoulTower::Uninit() {
  ResultRewardRow::ReleaseAll(mRewardList);
  mRealRewardList.reset();
  mRewardApplyData.reset();
  // From here on Answer does nothing, so a late button press cannot reach a property that belongs
  // to a finished showing.
  m_PopupProperty = nullptr;
  mButtonsShown = false;
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_SoulTower::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  m_RewardScollPanel->set_depth(AddedPanelDepth() + 10);
}

void UI_BattleResult_SoulTower::SetClearInfo(std::int32_t floor, float seconds) {
  m_Floor->set_text(GlobalData::GetLocalizeText("POPUP_BattleResult_SoulTower_Floor", floor));
  m_Time->set_text("( " + TolvTime::ParserByMinSec(static_cast<double>(seconds), true) + " )");
}

// Must run before SetShow(true), whose coroutine plays the rows built here. An empty list returns
// before anything is stored, and PlayAnimation then skips the reveal because mRewardList has no
// rows.
void UI_BattleResult_SoulTower::SetReward(const std::vector<CS_RewardData>& rewards,
                                          const std::optional<CS_RewardApplyData>& applyData) {
  if (rewards.empty()) {
    m_RewardScollPanel->set_alpha(0);
    return;
  }
  mRealRewardList = rewards;
  mRewardApplyData = applyData;
  m_RewardScollPanel->set_alpha(1);
  bool gold = false, tickets = false;
  for (const CS_RewardData& reward : rewards) {
    // A reward for which Clone gives null gets no row, but it still counts for the buff tips below
    // and stays in mRealRewardList for the card presentation.
    if (UIPWDR_RewardResult* entry =
            ResultRewardRow::Clone(*m_RewardResultSrc, *m_RewardGrid, reward))
      mRewardList.emplace_back(entry);
    gold = gold || reward.reward_type == eREWARD_TYPE::Gold;
    tickets = tickets || reward.reward_type == eREWARD_TYPE::SweepTicket;
  }
  // The order here is the priority for the tip slots: gold first, then the two ticket buffs.
  std::vector<eGameBuffType> tipBuffs;
  if (gold) tipBuffs.push_back(eGameBuffType::SoulTowerGoldUp);
  if (tickets) {
    tipBuffs.push_back(eGameBuffType::SoulTowerSweepTicketCountUp);
    tipBuffs.push_back(eGameBuffType::SoulTowerSweepTicketDrop);
  }
  size_t next = 0;
  // A type without buffs uses up no slot, so the tips stay packed from the front. With gold and
  // tickets rewarded, two slots and no gold buff running, the ticket buffs take slots 0 and 1.
  // Once the slots run out, the remaining types are dropped.
  for (eGameBuffType type : tipBuffs) {
    if (next >= m_GameBuffTips.size()) break;
    std::vector<CS_GameBuffData> buffs = PlayerGameBuffData::Instance().GetBuff(type);
    if (buffs.empty()) continue;
    // A null slot is still counted as used, so the buffs meant for it are not moved on to the next
    // one.
    if (UIGameBuffTip* tip = m_GameBuffTips[next].get())
      tip->PreSetupBuffOnly(std::move(buffs), "gamebuff_event");
    ++next;
  }
  m_RewardResultSrc->gameObject().SetActive(false);
  m_RewardGrid->Reposition();
}

void UI_BattleResult_SoulTower::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  // Overrides the alpha of 1 that SetReward left, so that PlayAnimation can fade the rows in from
  // 0. Without rows that fade is skipped and the panel stays invisible.
  m_RewardScollPanel->set_alpha(0);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_SoulTower>(*this)] {
                                   // The panel may be gone when the animation ends, so the
                                   // reference is checked at that moment instead of capturing a
                                   // bare this.
                                   if (UI_BattleResult_SoulTower* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

// Ends in one of three ways: the second tower's unlock popup, another unlock popup, or no popup.
// Each has its own route to enabling the back key or leaving the screen, so a new exit needs one
// too.
engine::Task UI_BattleResult_SoulTower::PlayAnimation() {
  co_await engine::WaitSeconds{0.2f};
  if (!mRewardList.empty()) {
    m_RewardScoll->set_scrollBarForcedShow(true);
    TweenAlpha::Begin(m_RewardScollPanel->gameObject(), 0.5f, 1.0f);
    co_await ResultRewardRow::RevealEach(*m_RewardScoll, *m_RewardGrid, mRewardList, 0.2f,
                                         [](UIPWDR_RewardResult& entry) { entry.PlayActive(0); });
  }
  // Second half of the tip setup that SetReward began; it waits until the rows have been revealed.
  for (engine::Ref<UIGameBuffTip>& tip : m_GameBuffTips) {
    if (UIGameBuffTip* t = tip.get()) t->SetupBuffOnly();
  }
  // Awaited before the button fade starts, so the buttons appear only after the card presentation
  // has finished.
  co_await ResultRewardRow::PresentCardRewards(mRealRewardList, mRewardApplyData);
  TweenAlpha& fade = TweenAlpha::Begin(m_ButtonWidget->gameObject(), 0.5f, 1.0f);
  mButtonsShown = true;
  PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
  if (tower.TempTower2Unlokced) {
    // Consumed here, so that no later result announces it again.
    tower.TempTower2Unlokced = false;
    POPUP_UnlockContents::OpenPopupCustom(
        "SoulTower2", "POPUP_BattleResult_SoulTower_Tower2Unlocked",
        ScreenCallback(*this, &UI_BattleResult_SoulTower::OnCheckTower2Unlock));
    // The back key stays off while the popup is open; OnCheckTower2Unlock takes over when it
    // answers.
    co_return;
  }
  if (DialoguePort::Get().CheckAllUnlockedPopup(
          ScreenCallback(*this, &UI_BattleResult_SoulTower::OnCloseUnlockPopup))) {
    co_return;
  }
  // No popup pending: the back key follows the buttons' fade (the toolkit's clock).
  EventDelegate::Add(
      fade.onFinished,
      [self = engine::Ref<UI_BattleResult_SoulTower>(*this)] {
        if (UI_BattleResult_SoulTower* panel = self.get()) panel->mBackKeyPossible = true;
      },
      true);
}

// Continues where PlayAnimation stopped, so other unlocks are announced after this popup and not
// on top of it. If there are none, the back key is enabled at once, without waiting for the button
// fade.
void UI_BattleResult_SoulTower::OnCheckTower2Unlock(int, const ValueArray&) {
  if (!DialoguePort::Get().CheckAllUnlockedPopup(
          ScreenCallback(*this, &UI_BattleResult_SoulTower::OnCloseUnlockPopup))) {
    mBackKeyPossible = true;
  }
}

// Leaves the screen directly, without going through Answer, so no button id is reported on this
// path.
void UI_BattleResult_SoulTower::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("");
}

// Reports which button ended the screen: 1 for OK, 2 for the main lobby.
void UI_BattleResult_SoulTower::Answer(int button) {
  if (m_PopupProperty != nullptr) m_PopupProperty->SetCallbackBtnID(button);
}

void UI_BattleResult_SoulTower::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Reported before closing, since Answer has no effect once Uninit has cleared m_PopupProperty.
  Answer(1);
  Close();
}

void UI_BattleResult_SoulTower::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Answer(2);
  Exit("");
}

void UI_BattleResult_SoulTower::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkClick();
}

// ---- soul tower 2 -------------------------------------------------------------------------------

void UI_BattleResult_SoulTower2::Init() {
  UIBattleResultPanel::Init();
  mRewardsShown = false;
  // All stars start hidden; PlayAnimation shows only the earned ones, and the rest stay at 0.
  for (engine::Ref<UISprite>& star : m_StarSprite) {
    if (UISprite* s = star.get()) s->set_alpha(0);
  }
}

void UI_BattleResult_SoulTower2::PostInit() {
  // Loaded ahead of time because PlayAnimation triggers its emitters by this same id. The offset
  // puts it above what the panel draws: a last render queue of 3000 gives 3010.
  HomeEffectPort::Get().LoadEffectImmediate(STAR_EFFECT_ID, m_EffectPanel->lastRenderQueue() + 10);
}

void UI_BattleResult_SoulTower2::Uninit() {
  ResultRewardRow::ReleaseAll(mRewardList);
  mRealRewardList.reset();
  mRewardApplyData.reset();
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_SoulTower2::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  m_RewardPanel->set_depth(AddedPanelDepth() + 10);
  // One above the reward panel, so the stars draw over the rows: an added depth of 20 gives 30 for
  // rewards and 31 for stars.
  m_StarPanel->set_depth(AddedPanelDepth() + 11);
}

// Must precede SetReward, which reads first_clear_time from the stored floor, and SetShow(true),
// whose coroutine reads clear_star and the sweep flag.
void UI_BattleResult_SoulTower2::Setup(const CS_SoulTower2_FloorData& floor, bool sweep) {
  mClearFloorData = floor;
  mIsSweep = sweep;
  m_FloorText->SetText("POPUP_BattleResult_SoulTower2_Floor",
                       std::vector<LocalizeText::Param>{floor.floor});
  m_FloorTable->Reposition();
}

void UI_BattleResult_SoulTower2::SetReward(bool firstClear,
                                           const std::vector<CS_RewardData>& rewards,
                                           const std::optional<CS_RewardApplyData>& applyData) {
  // With no rewards the method ends here, so m_RepeatRewardText keeps whatever text it had.
  if (rewards.empty()) {
    m_RewardScoll->panel()->set_alpha(0);
    return;
  }
  m_RewardScoll->panel()->set_alpha(1);
  mRealRewardList = rewards;
  mRewardApplyData = applyData;
  for (const CS_RewardData& reward : rewards) {
    if (UIRewardListItem* entry = ResultRewardRow::Clone(*m_RewardResultSrc, *m_RewardGrid, reward))
      mRewardList.emplace_back(entry);
  }
  m_RewardResultSrc->gameObject().SetActive(false);
  m_RewardGrid->Reposition();
  if (firstClear) {
    m_RepeatRewardText->SetText("POPUP_BattleResult_SoulTower2_ClearTime",
                                std::vector<LocalizeText::Param>{mClearFloorData.first_clear_time});
  } else {
    m_RepeatRewardText->SetText("POPUP_BattleResult_SoulTower2_RepeatRewardMessage");
  }
}

void UI_BattleResult_SoulTower2::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_SoulTower2>(*this)] {
                                   if (UI_BattleResult_SoulTower2* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

engine::Task UI_BattleResult_SoulTower2::PlayAnimation() {
  // Input stays locked across every wait until UnlockInput below. An early co_return added in
  // between would have to unlock it first.
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
  // A server count above the template's stars plays the stars there are.
  const size_t stars = std::min<size_t>(mClearFloorData.clear_star, m_StarSprite.size());
  if (!mIsSweep) {
    for (size_t i = 0; i < stars; ++i) {
      if (UISprite* star = m_StarSprite[i].get()) star->set_alpha(1);
      // There may be fewer clips than sprites; a star without a clip still appears and plays its
      // effect, only without the clip's wait.
      engine::Animation* clip = i < m_StarAnimaition.size() ? m_StarAnimaition[i].get() : nullptr;
      if (clip != nullptr && clip->clip() != nullptr) {
        clip->Play();
        co_await engine::WaitSeconds{result_animation::ClipLength(clip)};
      }
      // Emitter names count from 1, so the first star plays "Act_1". Three stars with clips of 0.5
      // s take 3 x 0.57 + 0.1 = 1.81 s in all.
      HomeEffectPort::Get().PlayEffectEmitterAll(STAR_EFFECT_ID,
                                                 KVL::Format("{0}_{1}", "Act", i + 1));
      co_await engine::WaitSeconds{0.07f};
    }
    co_await engine::WaitSeconds{0.1f};
  } else {
    // A sweep shows all earned stars at once, with no clips, effects or waits.
    for (size_t i = 0; i < stars; ++i) {
      if (UISprite* star = m_StarSprite[i].get()) star->set_alpha(1);
    }
  }
  co_await ResultRewardRow::RevealEach(*m_RewardScoll, *m_RewardGrid, mRewardList, 0.1f,
                                       [](UIRewardListItem& entry) { entry.Setup(); });
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  mRewardsShown = true;
  result_animation::FadeInButtons(*m_ButtonWidget, *this,
                                  [](UI_BattleResult_SoulTower2& p) { p.mBackKeyPossible = true; });
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCompleteNotification(true);
  // Comes last here, after input is unlocked and the button fade has begun, whereas the first
  // tower's panel presents cards before showing its buttons.
  co_await ResultRewardRow::PresentCardRewards(mRealRewardList, mRewardApplyData);
}

void UI_BattleResult_SoulTower2::OnOKClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Close();
}

void UI_BattleResult_SoulTower2::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOKClicked();
}

// ---- soul tower 2 defeat ------------------------------------------------------------------------

void UI_BattleDefeat_SoulTower2::Setup(std::int32_t floor) {
  m_FloorText->SetText("POPUP_BattleDefeat_SoulTower2_Floor",
                       std::vector<LocalizeText::Param>{floor});
  // Laid out again after the text is set, because the label's width changes with the floor number.
  m_FloorTable->Reposition();
  m_HelpMessage->set_text(SoulTower2Info::GetSoulTower2Info(
      floor, SoulTower2Info::eSoulTower2InfoCategory::FailedDescription));
}

void UI_BattleDefeat_SoulTower2::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0);
    return;
  }
  // No coroutine is needed: the whole root, button included, fades in over half a second, and the
  // end of that fade enables the back key.
  TweenAlpha& fade = TweenAlpha::Begin(m_Root->gameObject(), 0.5f, 1.0f);
  EventDelegate::Add(
      fade.onFinished,
      [self = engine::Ref<UI_BattleDefeat_SoulTower2>(*this)] {
        if (UI_BattleDefeat_SoulTower2* panel = self.get()) panel->mBackKeyPossible = true;
      },
      true);
}

void UI_BattleDefeat_SoulTower2::OnOKClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Close();
}

void UI_BattleDefeat_SoulTower2::HandleBackKeyClicked() {
  // Back acts as a press of OK, sound included, but only after the fade has ended.
  if (mBackKeyPossible) OnOKClicked();
}
