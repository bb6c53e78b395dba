#pragma once
// UIBattle_CardReward: one reward icon that drops from a beaten battle card, waits on the board
// and then flies into the HUD's reward counter. The HUD root pools them (UIBattle_UI).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "ui/UIRewardListItem.h"

class UIBattle_CardReward : public UIRewardListItem {
  ENGINE_COMPONENT(UIBattle_CardReward, UIRewardListItem)

 public:
  static constexpr float REWARD_DROP_DISTANCE = 0.5f;

  float m_ScaleAnimDuration = 0.3f;
  float m_CurveAnimDuration = 0.3f;
  float m_TakeAnimDuration = 0.2f;
  // Its world height is the drops' landing height.
  engine::Ref<engine::Transform> m_RewardPosition;
  ENGINE_OPTIONAL_REFS(m_RewardPosition)

  // Where the icon lands: spread over REWARD_DROP_DISTANCE for more than two, 0.1 either side
  // for two, straight below for one.
  static engine::Vector3 DropPoint(const engine::Vector3& from, int total, int index,
                                   float landingY);

  // Drops from `from` after `delay`: grows from nothing while it falls to its landing point.
  void PlayDrop(const engine::Vector3& from, int total, int index, float delay);
  // Shrinks while flying to `target` after `delay`; `finished` runs at the end. Answers the end
  // time (the flight's length plus the delay).
  float TakePlay(const engine::Vector3& target, float delay, std::function<void()> finished);

  eREWARD_TYPE RewardType() const;

 private:
  void OnDropLanded();
  void OnTaken();

  std::function<void()> mTakeFinished;
};
