/*
 * Passes the reward to the base item, switches the event mark through its alpha, and starts the
 * entry transparent only when a clip will play.
 */
#include "screens/results/UIPWDR_RewardResult.h"

void UIPWDR_RewardResult::InitReward(const CS_RewardData& reward, bool battleEvent) {
  Init(&reward);
  if (UISprite* mark = m_BattleEventIcon.get()) mark->set_alpha(battleEvent ? 1.0f : 0.0f);
}

void UIPWDR_RewardResult::PlayActive(float /*delay*/) {
  Setup();
  if (engine::Animation* clip = m_Animation.get(); clip != nullptr && clip->clip() != nullptr) {
    m_RewardRoot->set_alpha(0);
    clip->Play();
  } else {
    m_RewardRoot->set_alpha(1);
  }
}
