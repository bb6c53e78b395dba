// The step drop rewards of the dungeons: the step answer's gold and experience as effects on the
// cards, its card pieces and equipment as icons that drop from the beaten enemy cards and fly
// into the HUD's reward counter, before the beaten deck leaves.
#include <algorithm>

#include "battle/engine/Battle.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/messages/DungeonMessages.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/battle_hud/UIBattle_UI.h"

namespace {

using battle_steps::WaitUntilDone;

CS_RewardData Reward(eREWARD_TYPE type, int value, int count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

}  // namespace

engine::Task PAGE_Battle::_Process_BattleReward(WaitEventDelegate* wait,
                                                const G2C_WorldDungeonStageStepAck& ack) {
  float rewardWait = 0;
  float cardDelay = 0;
  int gold = 0;
  int exp = 0;
  UIBattle_Deck* enemy = GetEnemyDeck();
  UIBattle_TextContainer* texts = m_BattleTop->m_TextContainer.get();
  for (const CS_WorldDungeonStepReward& record : ack.reward_list) {
    // A record for a card outside the beaten deck still counts, but shows nothing.
    if (UIBattle_Card* card = enemy->GetCard(record.monster_idx - 1)) {
      cardDelay = texts->ShowRewardGoldText(*card, record.gold_point, 0);
      std::vector<CS_RewardData> drops;
      if (record.card_piece > 0)
        drops.push_back(
            Reward(eREWARD_TYPE::CardPieceIDN, record.monster_card_idn, record.card_piece));
      if (record.equipment_count > 0) {
        drops.push_back(
            Reward(eREWARD_TYPE::EquipmentIDN, record.equipment_idn, record.equipment_count));
      }
      if (!drops.empty())
        cardDelay = std::max(cardDelay, m_BattleUI->ShowReward(*card, drops, cardDelay));
      rewardWait = std::max(rewardWait, cardDelay);
    }
    gold += record.gold_point;
    exp += record.exp;
  }
  m_BattleUI->PlayRewardGold(gold, rewardWait);
  if (exp > 0)
    rewardWait += texts->ShowRewardExpText(GetSelfDeck()->GetBattleCards(), exp, cardDelay);
  co_await FinishStepRewards(wait, enemy, rewardWait);
}

engine::Task PAGE_Battle::FinishStepRewards(WaitEventDelegate* wait, UIBattle_Deck* enemy,
                                            float rewardWait) {
  wait->AddWaitTime(0.2f);
  co_await WaitUntilDone(wait);
  if (mBattle != nullptr && mBattle->CurrentEnemyStep() - 1 < mBattle->DungeonStageStepMax) {
    enemy->DestroyDeck(wait, mBattle->mBattleMode);
  }
  wait->AddWaitTime(rewardWait);
  co_await WaitUntilDone(wait);
  wait->AddWaitTime(m_BattleUI->TakeReward());
  co_await WaitUntilDone(wait);
  // The last flight may land a frame after its time: the counter is complete before it hides.
  // NOLINTBEGIN(cert-flp30-c): seconds waited, a frame at a time
  for (float late = 0; m_BattleUI->FlyingRewardCount() > 0 && late < 1.0f;
       late += engine::Time::unscaledDeltaTime()) {
    // NOLINTEND(cert-flp30-c)
    co_await engine::NextFrame{};
  }
  m_BattleUI->RewardFinish();
}
