#pragma once
// UIPWDR_RewardResult: one reward entry of a result panel's reward row. The panel clones one per
// reward, keeps it hidden, and reveals the entries one by one with PlayActive (the entry's default
// clip brings it in; without a clip it simply shows).
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIRewardListItem.h"

class UIPWDR_RewardResult : public UIRewardListItem {
  ENGINE_COMPONENT(UIPWDR_RewardResult, UIRewardListItem)

 public:
  UIPWDR_RewardResult() = default;
  UIPWDR_RewardResult(const UIPWDR_RewardResult&) = default;

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UISprite> m_BattleEventIcon;
  ENGINE_OPTIONAL_REFS(m_Animation, m_BattleEventIcon)

  // The entry's reward (clicks off), with the battle-event mark when it has one.
  void InitReward(const CS_RewardData& reward, bool battleEvent);
  // Shows the kept reward and plays the appear clip. The delay is not used: callers space the
  // entries themselves.
  void PlayActive(float delay);
};
