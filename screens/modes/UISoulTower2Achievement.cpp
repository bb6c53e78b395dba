/*
 * Shows the steps of one achievement group as rows of a scroll view and lets the player take the
 * reward of the current step. Init picks the group, copies its step list and registers the
 * callbacks through which the scroll view prepares, fills and frees the rows. A tap on a takeable
 * row goes back to the owning widget, which sends the request, refreshes the rows on the answer
 * and then presents the rewards in a task. Progress is read afresh from PlayerAchieveData at each
 * refresh and is not kept here.
 */
#include "screens/modes/UISoulTower2Achievement.h"

#include "base/GlobalData.h"
#include "data/AchievementInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/modes/ModesWidgets.h"

// ---- a step row
// ----------------------------------------------------------------------------------

void UISoulTowerAchievementContent::Init(UISoulTower2Achievement& owner) {
  UIRewardListItem::Init(nullptr, nullptr, true);
  set_IsIconOnly(true);
  mSoulTowerAchievement = &owner;
}

// Writes each visual state both on and off, so a row that showed another step before keeps nothing
// of it.
void UISoulTowerAchievementContent::Setup(const AchievementStepInfo& step, bool received,
                                          bool disabled, bool takeable) {
  m_StarText->set_text(KVL::Format("x{0}", step.AchieveValue));
  m_StarTable->Reposition();
  m_ReceivedIcon->set_alpha(received ? 1.0f : 0.0f);
  m_Disable->set_alpha(disabled ? 1.0f : 0.0f);
  mIsEnableTake = takeable;
  m_EanbleTake->set_alpha(takeable ? 1.0f : 0.0f);
  m_TweenScale->set_enabled(takeable);
  // A takeable step pulses from the start of its tween. Otherwise the scale is put back to one,
  // since a tween disabled midway could leave the row at an in-between size.
  if (takeable) {
    m_TweenScale->ResetToBeginning();
    m_TweenScale->PlayForward();
  } else {
    m_TweenScale->transform().set_localScale(engine::Vector3::one);
  }
  for (engine::Ref<TweenRotation>& spin : m_TweenRotations) {
    if (!spin) continue;
    spin->set_enabled(takeable);
    if (takeable) spin->PlayForward();
  }
  UIRewardListItem::Setup(step.RewardType, step.RewardValue, step.RewardCount);
}

// Taking the reward replaces the tooltip for a takeable step. The flag dates from the last Setup,
// so OnTakeReward checks the player's progress again before it sends anything.
void UISoulTowerAchievementContent::OnClick() {
  if (mIsEnableTake) {
    modes::SoundA();
    if (mSoulTowerAchievement) mSoulTowerAchievement->OnTakeReward();
    return;
  }
  DrawTooltip(true);
}

// ---- the widget
// ----------------------------------------------------------------------------------

const AchievementInfo* UISoulTower2Achievement::Info() const {
  return AchievementInfoManager::Instance().GetInfoByGroupType(mAchievementGroupType);
}

// Can be called again to switch groups: the title and step list are replaced, while the scroll
// view callbacks are registered only once until UnInit.
void UISoulTower2Achievement::Init(eACHIEVE_GROUP_TYPE group) {
  mAchievementGroupType = group;
  const AchievementInfo* info = Info();
  if (info == nullptr) return;
  for (engine::Ref<UIWidget>& widget : m_NeedUpdateAchors) {
    if (widget) widget->UpdateAnchors();
  }
  if (UIWidget* back = m_ScrollBar->backgroundWidget.get()) {
    if (UIWidget* fore = m_ScrollBar->foregroundWidget.get()) fore->set_width(back->width());
  }
  m_Title->set_text(GlobalData::GetLocalizeText(info->NameKey));
  mAchievementStepInfoList = info->StepList;
  if (!mIsInit) {
    // The callbacks run after Init has returned, so they hold a Ref and test it before using the
    // widget.
    engine::Ref<UISoulTower2Achievement> self(this);
    m_AchievementScrollView->Init<UISoulTowerAchievementContent>(
        0,
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UISoulTowerAchievementContent>()) item->Init(*self);
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UISoulTowerAchievementContent>()) item->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (self) self->SetupRows(rows);
        });
    mIsInit = true;
  }
  Refresh(true);
}

// Redraws the rows and the star counter, which reads 0 out of the maximum while there is no
// progress data. With instant set, the list is asked to jump to the current step at once.
void UISoulTower2Achievement::Refresh(bool instant) {
  const AchievementInfo* info = Info();
  if (info == nullptr) return;
  m_AchievementScrollView->Refresh(static_cast<int>(mAchievementStepInfoList.size()));
  const PlayerAchieveData::AchievementProgress* data =
      PlayerAchieveData::Instance().GetAchievementData(info->IDN);
  m_StarCountText->set_text(
      KVL::Format("{0} / {1}", data != nullptr ? data->progress_value : 0, info->GetProgressMax()));
  m_StarTable->Reposition();
  // Steps count from 1 and rows from 0, so achieve_step 3 centres row 2. The lower bound keeps a
  // step of 0 from asking for row -1.
  if (data != nullptr)
    m_AchievementScrollView->UpdateHeadIndexMoveOnCenter(std::max(data->achieve_step - 1, 0),
                                                         instant);
}

// Without progress data, step 1 counts as the current one and nothing is takeable. Rows that need
// no refresh, or whose index lies outside the step list, are left as they are.
void UISoulTower2Achievement::SetupRows(UIDraggablePanel2::Rows rows) {
  const AchievementInfo* info = Info();
  const PlayerAchieveData::AchievementProgress* data =
      info != nullptr ? PlayerAchieveData::Instance().GetAchievementData(info->IDN) : nullptr;
  const int current = data != nullptr ? data->achieve_step : 1;
  const bool completed = data != nullptr && data->is_completed;
  const bool finished = data != nullptr && data->m_IsFinished;
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    if (!row->NeedRefresh || index < 0 ||
        index >= static_cast<int>(mAchievementStepInfoList.size()))
      continue;
    auto* item = row->ItemComponent<UISoulTowerAchievementContent>();
    if (item == nullptr) continue;
    const AchievementStepInfo& step = mAchievementStepInfoList[static_cast<size_t>(index)];
    item->gameObject().set_name("Step_" + std::to_string(step.AchieveStep));
    // A finished achievement marks all its steps as received, including the current one, which the
    // comparison below would leave open. Otherwise, with step 3 current, steps 1 and 2 are
    // received and disabled, step 3 is enabled and takeable once completed, and step 4 onwards is
    // only disabled.
    if (finished) {
      item->Setup(step, true, true, false);
    } else {
      item->Setup(step, step.AchieveStep < current, step.AchieveStep != current,
                  completed && step.AchieveStep == current);
    }
  }
}

// Hides by transparency alone; neither the object's active state nor the rows are touched.
void UISoulTower2Achievement::SetShow(bool show) {
  mIsShow = show;
  m_Root->set_alpha(show ? 1.0f : 0.0f);
}

// Resetting mIsInit makes the next Init register the scroll view callbacks again after its items
// were destroyed.
void UISoulTower2Achievement::UnInit() {
  if (mIsInit && m_AchievementScrollView) m_AchievementScrollView->ItemDestroy();
  mIsInit = false;
}

// Sends nothing unless the current step is completed and the achievement is not yet finished,
// whatever the tapped row showed.
void UISoulTower2Achievement::OnTakeReward() {
  const AchievementInfo* info = Info();
  if (info == nullptr) return;
  const PlayerAchieveData::AchievementProgress* data =
      PlayerAchieveData::Instance().GetAchievementData(info->IDN);
  if (data == nullptr || !data->is_completed || data->m_IsFinished) return;
  // Taken before sending and released once: by the answer's handler, or at the end of this method
  // when the request could not be sent.
  modes::Lock();
  C2G_AchievementTakeReward request;
  request.achievement_idn = info->IDN;
  engine::Ref<UISoulTower2Achievement> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
          request, [self](const G2C_AchievementTakeRewardAck& ack) {
            // The widget may be gone when the answer comes, so its own steps are guarded, but the
            // unlock runs regardless; otherwise the lock would outlive the widget.
            if (self) self->Refresh(false);
            modes::Unlock();
            if (self && ack.reward_data) {
              self->StartTask(
                  self->PresentRewards(ack.real_reward_list.value_or(std::vector<CS_RewardData>{}),
                                       ack.reward_data),
                  "PresentRewards");
            }
          });
  if (!sent) modes::Unlock();
}

// Takes its arguments by value because the coroutine goes on after the answer they came from is
// gone. It advances the inner task one step per frame until that has finished.
engine::Task UISoulTower2Achievement::PresentRewards(std::vector<CS_RewardData> rewards,
                                                     std::optional<CS_RewardApplyData> delta) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(delta), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
}
