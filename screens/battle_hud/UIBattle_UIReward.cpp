// The HUD's reward drops: icons that fall from a beaten card, wait on the board and fly into the
// reward counter, and the gold counter's count-up.
#include <algorithm>

#include "battle/engine/Battle.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "kvl/data/Format.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardReward.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"

namespace {

// Sweep tickets get one icon for each ticket, while other rewards get a single icon whatever their
// count.
bool IsSweepTicket(const CS_RewardData& reward) {
  return reward.reward_type == eREWARD_TYPE::SweepTicket;
}

void PlayAnimation(engine::GameObject& object) {
  if (auto* anim = object.GetComponent<engine::Animation>()) anim->Play();
}

}  // namespace

// -1 tells a mode without a pool apart from a pool whose queue is empty, which gives 0.
int UIBattle_UI::IdleRewardCount() const {
  return mBattleRewardPool ? mBattleRewardPool->GetQueueSize() : -1;
}

float UIBattle_UI::ShowReward(UIBattle_Card& card, const CS_RewardData& reward, float delay) {
  return ShowReward(card, std::vector<CS_RewardData>{reward}, delay);
}

// Returns the delay after the last reward, so a caller can chain the next drop to it. Three sweep
// tickets and one gold reward of 500 make total 4, with index running from 0 to 3. The delay grows
// once for each reward, so the three tickets fall together.
float UIBattle_UI::ShowReward(UIBattle_Card& card, const std::vector<CS_RewardData>& rewards,
                              float delay) {
  // A mode without drops has no pool: its rewards are not shown.
  if (!mBattleRewardPool) return delay;
  // Counted before the first drop because PlayDrop is told the total along with the icon's own
  // index. A negative ticket count adds nothing here and makes no icon below.
  int total = 0;
  for (const CS_RewardData& reward : rewards)
    total += IsSweepTicket(reward) ? std::max(0, reward.reward_count) : 1;
  if (m_Rewards.m_RewardRoot) m_Rewards.m_RewardRoot->set_alpha(1.0f);
  if (Mode() == eBattleMode::RaidGuildCrackBoss) total = 1;  // its drops do not spread
  const engine::Vector3 from = card.RewardPosition();
  int index = 0;
  for (const CS_RewardData& reward : rewards) {
    const int copies = IsSweepTicket(reward) ? reward.reward_count : 1;
    for (int i = 0; i < copies; ++i) {
      UIBattle_CardReward* icon = mBattleRewardPool->POP();
      // An exhausted pool ends only this reward's copies. The loop goes on to the next reward and
      // the delay still grows.
      if (icon == nullptr) break;
      icon->gameObject().SetActive(true);
      icon->Setup(&reward);
      icon->PlayDrop(from, total, index++, delay);
      // Icons wait in this list until TakeReward sends them off.
      mTakeRewardList.push_back(icon);
    }
    delay += m_Rewards.m_RewardDelayTime;
  }
  return delay;
}

// Without a counter icon the drops fly to the world origin.
float UIBattle_UI::TakeReward() {
  const engine::Vector3 target = m_Rewards.m_RewardIcon
                                     ? m_Rewards.m_RewardIcon->transform().position()
                                     : engine::Vector3::zero;
  return TakeReward(target);
}

// Starts the waiting icons one delay step apart and returns the largest value TakePlay gave, or 0
// when none waits.
float UIBattle_UI::TakeReward(const engine::Vector3& target) {
  float latest = 0;
  float delay = 0;
  // The list is emptied before the first icon starts, so a second call cannot send the same icons
  // again. A moved-from vector has no guaranteed content, hence the explicit clear.
  std::vector<UIBattle_CardReward*> waiting = std::move(mTakeRewardList);
  mTakeRewardList.clear();
  for (UIBattle_CardReward* icon : waiting) {
    // Raised before TakePlay gets the callback that lowers it again, so the count is right even if
    // the callback comes at once.
    ++mFlyingRewardCount;
    latest = std::max(latest, icon->TakePlay(target, delay, [this, icon] { OnRewardTaken(icon); }));
    delay += m_Rewards.m_RewardDelayTime;
  }
  return latest;
}

// The icon is stopped and emptied before it returns to the pool, so the next POP does not hand out
// one still showing this reward.
void UIBattle_UI::OnRewardTaken(UIBattle_CardReward* reward) {
  if (mFlyingRewardCount > 0) --mFlyingRewardCount;
  if (auto* anim = reward->gameObject().GetComponent<engine::Animation>()) anim->Stop();
  reward->SetupEmpty();
  if (mBattleRewardPool) mBattleRewardPool->Release(reward);
  PlayRewardItem();
}

// Counts arrived icons, not the amounts in the rewards: an icon for 500 gold adds 1.
void UIBattle_UI::PlayRewardItem() {
  ++mRewardItemCountValue;
  // The crack boss's count is the raid panel's.
  if (Mode() == eBattleMode::RaidGuildCrackBoss) {
    UIBattle_UIRaidMode* raid = RaidMode();
    if (raid != nullptr && raid->m_GuildCrackBossInfo.m_RewardCountText) {
      raid->m_GuildCrackBossInfo.m_RewardCountText->set_text(std::to_string(mRewardItemCountValue));
    }
    // Leaves even when the raid label is missing, so the ordinary counter stays untouched in this
    // mode.
    return;
  }
  if (m_Rewards.m_RewardText)
    m_Rewards.m_RewardText->set_text(std::to_string(mRewardItemCountValue));
  if (m_Rewards.m_RewardIcon) PlayAnimation(m_Rewards.m_RewardIcon->gameObject());
}

// Hides the drops by alpha alone; the next ShowReward sets it back to 1.
void UIBattle_UI::RewardFinish() {
  if (m_Rewards.m_RewardRoot) m_Rewards.m_RewardRoot->set_alpha(0.0f);
}

// Sets both totals at once, without a count-up. Later arrivals continue from these values.
void UIBattle_UI::SetRewardTotals(int gold, int items) {
  mGoldValue = gold;
  mRewardItemCountValue = items;
  if (m_Rewards.m_RewardGoldText) m_Rewards.m_RewardGoldText->set_text(KVL::Format("{0:N0}", gold));
  if (m_Rewards.m_RewardText) m_Rewards.m_RewardText->set_text(std::to_string(items));
}

void UIBattle_UI::PlayRewardGold(int gold, float seconds) {
  if (!mMonitorManager) return;
  // Drops an earlier count-up so that two monitors do not write to the same label.
  mMonitorManager->Clear();
  UILabel* text = m_Rewards.m_RewardGoldText.get();
  auto monitor =
      std::make_unique<JQNumericMonitoringInt>([this] { return mGoldValue; },
                                               [text](int value, JQNumericMonitoringType) {
                                                 if (text != nullptr)
                                                   text->set_text(KVL::Format("{0:N0}", value));
                                               },
                                               seconds);
  // The count-up starts from the value shown now.
  mMonitorManager->Add(std::move(monitor));
  // Raised only after the monitor was added: with 1000 shown and 250 won, the label runs from 1000
  // to 1250.
  mGoldValue += gold;
}

// Entries merge when type and value both match, so counts of 2 and 3 become one entry of 5.
// Otherwise the reward gets an entry of its own.
void UIBattle_UI::AddHitDropTakedReward(const CS_RewardData& reward) {
  for (CS_RewardData& taken : mTakedHitDropRewardList) {
    if (taken.reward_type == reward.reward_type && taken.reward_value == reward.reward_value) {
      taken.reward_count += reward.reward_count;
      return;
    }
  }
  mTakedHitDropRewardList.push_back(reward);
}
