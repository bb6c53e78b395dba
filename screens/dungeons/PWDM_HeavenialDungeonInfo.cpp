/*
 * Shows a heavenial dungeon's star progress and lets the player take the step rewards. Init places
 * the panel with its rewards hidden; InitAchieve then counts stars and gives each achievement step
 * an item in a neutral state. RefreshAchievement has to follow, as it alone compares the steps
 * with the player's record and turns on the finished marks and pulses. A tap on a step that may be
 * taken goes back to the panel, which sends the request, plays the reward and refreshes the steps.
 */
#include "screens/dungeons/PWDM_HeavenialDungeonInfo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfo.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/TweenAlpha.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"

namespace {

constexpr int32_t kFirstHeavenial = 1001;
constexpr int kStarDungeons = 5;

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// ---- a step
// ---------------------------------------------------------------------------------------

void PWDM_HeavenialAchieveReward::Init(PWDM_HeavenialDungeonInfo& owner) {
  mDungeonInfo = &owner;
}

void PWDM_HeavenialAchieveReward::SetPulse(bool on) {
  TweenScale* pulse = m_TakeEnableTween.get();
  if (pulse == nullptr) return;
  pulse->set_enabled(on);
  // Switching the tween off leaves the scale wherever the pulse had got to, so the normal size is
  // put back by hand.
  if (!on) pulse->gameObject().transform().set_localScale({1, 1, 1});
}

void PWDM_HeavenialAchieveReward::Setup(eACHIEVE_GROUP_TYPE group,
                                        const AchievementStepInfo& step) {
  mAchieveGroupType = group;
  mAchieveData = step;
  if (UIWidget* root = m_RewardRoot.get()) root->set_alpha(1);
  UIRewardListItem::Setup(step.RewardType, step.RewardValue, step.RewardCount);
  m_StepCountText->set_text(
      GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_Reward_ClearStar", step.AchieveValue));
  // An item can be set up again for another difficulty, so the mark and pulse left by its former
  // step are cleared.
  mIsTakeEnable = false;
  m_FinishedIcon->set_alpha(0);
  SetPulse(false);
}

void PWDM_HeavenialAchieveReward::CheckRefresh() {
  // Cleared before the early returns: without a table row or a player record the step can't be
  // taken, while its mark and pulse stay as they were.
  mIsTakeEnable = false;
  if (!mAchieveData) return;
  const AchievementInfo* achievement =
      AchievementInfoManager::Instance().GetInfoByGroupType(mAchieveGroupType);
  if (achievement == nullptr) return;
  const PlayerAchieveData::AchievementProgress* record =
      PlayerAchieveData::Instance().GetAchievementData(achievement->IDN);
  if (record == nullptr) return;
  // The record holds the step the player is on. With achieve_step 2, step 1 gets the finished
  // mark, step 2 may be taken once is_completed is set, and step 3 shows neither. When the whole
  // achievement is finished, each step gets the mark.
  if (!record->m_IsFinished && mAchieveData->AchieveStep >= record->achieve_step) {
    mIsTakeEnable = mAchieveData->AchieveStep == record->achieve_step && record->is_completed;
    m_FinishedIcon->set_alpha(0);
    SetPulse(mIsTakeEnable);
    return;
  }
  m_FinishedIcon->set_alpha(1);
  SetPulse(false);
}

// A step that can't be taken, whether finished or not yet reached, shows its reward tooltip
// instead.
void PWDM_HeavenialAchieveReward::OnClick() {
  if (mIsTakeEnable) {
    if (PWDM_HeavenialDungeonInfo* owner = mDungeonInfo.get())
      owner->TakeAchievement(mAchieveGroupType);
    return;
  }
  Tooltip_Draw(true);
}

// ---- the dungeon --------------------------------------------------------------------------------

eACHIEVE_GROUP_TYPE PWDM_HeavenialDungeonInfo::StarGroup(int32_t dungeon_idn,
                                                         eDUNGEON_DIFFICULTY difficulty) {
  // Dungeon 1003 gives index 2, which at Hard leads to the group two after
  // HeavenialHard1_ClearStar. 1000 and 1006 fall outside the range and get None.
  const int index = dungeon_idn - kFirstHeavenial;
  if (index < 0 || index >= kStarDungeons) return eACHIEVE_GROUP_TYPE::None;
  eACHIEVE_GROUP_TYPE first = eACHIEVE_GROUP_TYPE::Heavenial1_ClearStar;
  if (difficulty == eDUNGEON_DIFFICULTY::Hard)
    first = eACHIEVE_GROUP_TYPE::HeavenialHard1_ClearStar;
  if (difficulty == eDUNGEON_DIFFICULTY::VeryHard)
    first = eACHIEVE_GROUP_TYPE::HeavenialVeryHard1_ClearStar;
  if (difficulty != eDUNGEON_DIFFICULTY::Normal && difficulty != eDUNGEON_DIFFICULTY::Hard &&
      difficulty != eDUNGEON_DIFFICULTY::VeryHard) {
    return eACHIEVE_GROUP_TYPE::None;
  }
  // This needs the five groups of a difficulty to have consecutive enum values in dungeon order; a
  // value inserted among them would shift the result.
  return static_cast<eACHIEVE_GROUP_TYPE>(static_cast<int>(first) + index);
}

void PWDM_HeavenialDungeonInfo::Init(const WorldMapIconInfo& row, float map_scale) {
  mDungeonIDN = row.DungeonIDN;
  m_Title->SetText(
      DungeonInfo::GetDungeonInfoOnlyKey(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name));
  // The y of the table row is negated: a title at (100, 50) with scale 2 lands at (200, -100). The
  // result is kept as the place MoveToPosition returns to.
  mInitPosition = {row.TitlePosition.x * map_scale, -row.TitlePosition.y * map_scale, 0};
  m_Root->transform().set_localPosition(mInitPosition);
  // While this is null, MoveToPosition doesn't fade the reward row and RefreshAchievement does
  // nothing.
  mAchievementData = nullptr;
  m_AchieveRoot->set_alpha(0);
  m_AchieveRewardSrc->gameObject().SetActive(false);
}

void PWDM_HeavenialDungeonInfo::InitAchieve(const AchievementInfo* achievement,
                                            eDUNGEON_DIFFICULTY difficulty) {
  // A dungeon without star steps keeps the panel as it was, so straight after Init the reward row
  // stays hidden.
  if (achievement == nullptr || achievement->StepList.empty()) return;
  m_AchieveRoot->set_alpha(1);
  mAchievementData = achievement;
  const std::vector<AchievementStepInfo>& steps = achievement->StepList;
  if (mAchieveRewardList.size() != steps.size()) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
      engine::GameObject& copy =
          engine::Instantiate(m_AchieveRewardSrc->gameObject(), &m_AchieveGrid->transform());
      copy.set_name("Step_" + std::to_string(mAchieveRewardList.size() + 1));
      auto* step = copy.GetComponent<PWDM_HeavenialAchieveReward>();
      step->Init(*this);
      mAchieveRewardList.emplace_back(step);
    }
    for (std::size_t k = steps.size(); k < mAchieveRewardList.size(); ++k) {
      if (mAchieveRewardList[k]) mAchieveRewardList[k]->gameObject().SetActive(false);
    }
  }
  // The bar is full at the highest star count among the steps, wherever that step stands in the
  // list. With steps at 10, 20 and 30 stars, 12 earned stars fill it to 0.4.
  int needed = 0;
  for (const AchievementStepInfo& step : steps) needed = std::max(needed, step.AchieveValue);
  mStarsEarned = 0;
  if (PlayerDungeonData::WorldDungeonCacheData* dungeon =
          PlayerDungeonData::Instance().GetDungeonData(mDungeonIDN)) {
    for (const CS_WorldDungeonStageData& stage : dungeon->mWorldDungeonStageList) {
      // Stars from other difficulties don't count; with no data for the dungeon the total stays 0.
      if (stage.difficulty == difficulty) mStarsEarned += stage.result_star;
    }
  }
  std::string stars(1, 'x');
  stars += std::to_string(mStarsEarned);
  m_TotalStarCount->set_text(stars);
  m_AchieveProgress->set_value(
      needed > 0 ? static_cast<float>(mStarsEarned) / static_cast<float>(needed) : 0.0f);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    PWDM_HeavenialAchieveReward* step = mAchieveRewardList[k].get();
    if (step == nullptr) continue;
    // The items are copies of a source that Init switched off, so they have to be switched on
    // here.
    step->gameObject().SetActive(true);
    step->Setup(achievement->AchieveGroup, steps[k]);
  }
  // The grid is laid out last, once it is settled which items are active.
  m_AchieveGrid->Reposition();
}

void PWDM_HeavenialDungeonInfo::UnInit() {
  mAchievementData = nullptr;
  for (auto& step : mAchieveRewardList) {
    if (PWDM_HeavenialAchieveReward* s = step.get()) {
      s->UnInit();
      engine::Destroy(&s->gameObject());
    }
  }
  mAchieveRewardList.clear();
}

void PWDM_HeavenialDungeonInfo::SetAchievementShow(bool show) {
  m_AchieveRoot->set_alpha(show ? 1.0f : 0.0f);
}

void PWDM_HeavenialDungeonInfo::MoveToPosition(bool is_reset, float x) {
  engine::GameObject& root = m_Root->gameObject();
  if (is_reset) {
    // A reset springs back to the place stored by Init; a move aside changes only x and keeps the
    // current height.
    SpringPosition::Begin(root, mInitPosition, 8.0f);
  } else {
    const engine::Vector3 now = root.transform().localPosition();
    SpringPosition::Begin(root, {x, now.y, now.z}, 8.0f);
  }
  // The reward row fades out as the panel moves aside and back in on its return. The check keeps
  // an empty row from fading in for a dungeon without star steps.
  if (mAchievementData != nullptr)
    TweenAlpha::Begin(m_AchieveRoot->gameObject(), 0.5f, is_reset ? 1.0f : 0.0f);
}

void PWDM_HeavenialDungeonInfo::RefreshAchievement() {
  if (mAchievementData == nullptr) return;
  for (auto& step : mAchieveRewardList) {
    // Items that are switched off stand for no step of the current achievement and are passed
    // over.
    if (PWDM_HeavenialAchieveReward* s = step.get(); s != nullptr && s->gameObject().activeSelf())
      s->CheckRefresh();
  }
}

void PWDM_HeavenialDungeonInfo::TakeAchievement(eACHIEVE_GROUP_TYPE group) {
  const AchievementInfo* achievement = AchievementInfoManager::Instance().GetInfoByGroupType(group);
  if (achievement == nullptr) return;
  // Locked before sending, so a second tap can't ask for the same reward while the answer is
  // pending. An unknown group has already returned above, without touching the input lock.
  Lock();
  C2G_AchievementTakeReward request;
  request.achievement_idn = achievement->IDN;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
          request, [self = engine::Ref<PWDM_HeavenialDungeonInfo>(*this)](
                       const G2C_AchievementTakeRewardAck& ack) {
            // The panel may be destroyed before the answer arrives. The callback therefore holds a
            // Ref, not a bare this, and a panel that is gone reads as null here.
            PWDM_HeavenialDungeonInfo* info = self.get();
            if (!ack.reward_data || info == nullptr) {
              Unlock();
              return;
            }
            info->StartTask(info->ShowTakenReward(ack), "ShowTakenReward");
          });
  if (!sent) Unlock();
}

// The answer is taken by value because the task runs on over later frames, when the callback's
// reference is no longer valid.
engine::Task PWDM_HeavenialDungeonInfo::ShowTakenReward(G2C_AchievementTakeRewardAck ack) {
  if (ack.real_reward_list) {
    // The reward presentation is stepped once a frame until it ends. Input stays locked meanwhile,
    // and this task's refresh of the steps comes after it.
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        *ack.real_reward_list, ack.reward_data, false, eREWARD_EFFECT_ID::UI_GetItem, false);
    while (present.Step()) co_await engine::NextFrame{};
  }
  Unlock();
  RefreshAchievement();
}
