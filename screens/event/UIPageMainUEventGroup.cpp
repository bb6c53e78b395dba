/*
 * Lists the entries of UEventNameList as icon buttons and handles their taps: a claimable entry
 * requests its reward, another one jumps to its shortcut. The list in PlayerEventData is the
 * source for opening, listing and tapping, and an absent or empty list keeps the group closed. A
 * take runs from OnPackageBtnClicked through the answer handler to PresentRewards, and the input
 * lock is passed along that path, so each exit has to release it once.
 */
#include "screens/event/UIPageMainUEventGroup.h"

#include <string>
#include <utility>
#include <vector>

#include "app/GameMain.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIPageMainSlidingTemplate.h"
#include "ui/SoundPort.h"

using namespace event_steps;

namespace {

// The list is optional, so it is tested for presence before emptiness. The functions below rely on
// this check before they dereference it.
bool HasNames() {
  const auto& names = PlayerEventData::Instance().UEventNameList();
  return names && !names->empty();
}

// Presents a take's rewards for the group; input stays locked until they have been shown.
engine::Task PresentRewards(std::vector<CS_RewardData> rewards,
                            std::optional<CS_RewardApplyData> apply) {
  // The reward process is itself a task; it is stepped once per frame here so that the unlock
  // below comes after its last step.
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Unlock();
}

}  // namespace

// The name list is checked first, so that with nothing to show the base never begins to open.
bool UIPageMainUEventGroup::Open() {
  if (!HasNames() || !UIPageMainSlidingBase::Open()) return false;
  // The gradient is turned off so that the gray marking the open group is not tinted by it.
  m_IconName->set_applyGradient(false);
  UIColor::SetLabelTextColor(*m_IconName, engine::Color::gray);
  return true;
}

bool UIPageMainUEventGroup::Close(bool forced, bool runCallback) {
  // When the base refuses to close, the label keeps its open colour.
  if (!UIPageMainSlidingBase::Close(forced, runCallback)) return false;
  UIColor::SetLabelTextColor(*m_IconName,
                             UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::WhiteGra));
  return true;
}

// Matches buttons to names by position: existing buttons are refilled, missing ones instantiated,
// surplus ones emptied. If the names have run out while the group is open, it closes and runs its
// callback.
void UIPageMainUEventGroup::UpdateButtons() {
  if (!HasNames()) {
    if (mIsShow) Close(false, true);
    return;
  }
  const std::vector<CS_PlayerUEventNameData>& names = *PlayerEventData::Instance().UEventNameList();
  const int count = static_cast<int>(names.size());
  engine::Ref<UIPageMainUEventGroup> self(this);
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(mBtnList.size())) {
      UIMainGroupButton* copy = engine::Instantiate(*m_GroupBtnDefault, &m_IconGrid->transform());
      if (copy == nullptr) break;
      mBtnList.emplace_back(copy);
    }
    const CS_PlayerUEventNameData& entry = names[static_cast<size_t>(i)];
    UIMainGroupButton& button = *mBtnList[static_cast<size_t>(i)];
    // The index counts down from the number of names: three entries get 3, 2 and 1, so the first
    // name has the highest.
    button.Setup(entry.event_idn, entry.event_title, KVL::Format("icon_event_{0}", entry.icon_id),
                 entry.is_take_enable, count - i, [self](int idn) {
                   if (self) self->OnPackageBtnClicked(idn);
                 });
    button.gameObject().SetActive(true);
  }
  // With five buttons from an earlier listing and two names now, slots 2 to 4 are emptied and kept
  // for reuse.
  for (size_t i = static_cast<size_t>(count); i < mBtnList.size(); ++i) mBtnList[i]->SetupEmpty();
  if (mIsShow) UIPageMainSlidingBase::UpdateButtons();
}

void UIPageMainUEventGroup::OnPackageBtnClicked(int32_t event_idn) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!HasNames()) return;
  // The entry is looked up again by IDN because the list may have changed since the button was set
  // up; an entry that has gone ends the tap.
  const CS_PlayerUEventNameData* entry = nullptr;
  for (const CS_PlayerUEventNameData& name : *PlayerEventData::Instance().UEventNameList()) {
    if (name.event_idn == event_idn) {
      entry = &name;
      break;
    }
  }
  if (entry == nullptr) return;
  // Nothing to claim: the tap becomes a shortcut jump, with null passed when the entry has no
  // target.
  if (!entry->is_take_enable) {
    if (GameMain* main = GameMain::Instance())
      main->ShortcutJump(entry->shortcut_jump ? &*entry->shortcut_jump : nullptr);
    return;
  }
  C2G_UEventRewardTake request;
  request.event_idn = entry->event_idn;
  request.object_idx = entry->object_idx;
  request.is_dcpass_reward = false;
  engine::Ref<UIPageMainUEventGroup> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_UEventRewardTake, G2C_UEventRewardTakeAck>(
          request, [self](const G2C_UEventRewardTakeAck& answer) {
            // The lock is released once on either path: the handler begins by unlocking, and
            // without a group it is done here.
            if (self) {
              self->G2C_UEventRewardTakeAckHandler(answer);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

// Releases the request's lock first, so a failed take leaves input free while the toast shows.
void UIPageMainUEventGroup::G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer) {
  Unlock();
  if (answer.result != eUEventResult::Success) {
    Toast("PAGE_UEvent_TakeFail_" + std::string(KVL::EnumText::ToString(answer.result)));
    return;
  }
  if (answer.real_reward_list) {
    // A second lock, for the presentation; PresentRewards releases it at its end. Without a reward
    // list neither is started.
    Lock();
    // The rewards are copied into the task's own parameters, since the answer is a reference that
    // need not outlive this call while the task runs over many frames.
    StartTask(PresentRewards(*answer.real_reward_list, answer.reward_apply_data), "PresentRewards");
  }
  UpdateButtons();
}

UIPageMainUEventGroup& BuildUIPageMainUEventGroup(const engine::TemplateNode& node) {
  using namespace template_parts;
  UIPageMainUEventGroup& group = SlidingGroup<UIPageMainUEventGroup>(node);
  // The icons are tapped: each copy of the default button takes touches.
  engine::GameObject& button = group.m_GroupBtnDefault->gameObject();
  if (auto* sprite = button.GetComponent<UISprite>()) Collider(*sprite);
  // AddComponent puts the click on the default button itself, so it has to happen before
  // UpdateButtons makes copies of it.
  EventDelegate::Add(button.AddComponent<UIButton>().onClick,
                     EventDelegate(group.m_GroupBtnDefault.get(), "OnBtnClicked"));
  // Open and Close colour this label without a null check, so the group needs it from the start.
  group.m_IconName = &Widget<UILabel>(Child(node, "IconName", {0, -50, 0}), 120, 24, 14);
  return group;
}
