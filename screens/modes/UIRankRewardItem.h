#pragma once
// UIRankRewardItem: one row of the rank-reward popup: the tier's range with its frame, cover and
// colour, its first reward with the count, and the highlight of the tier the player is in.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RankRewardItemData.h"
#include "ui/UIRewardListItem.h"

class UIRankRewardItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIRankRewardItem, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UISpriteMulti> m_Cover;
  engine::Ref<UILabel> m_RankText;
  // x for ranker tiers, y for percentage tiers.
  engine::Vector2 m_RankTextWidth{200, 260};
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UIWidget> m_HighLight;
  ENGINE_REFS(m_Frame, m_Cover, m_RankText, m_Reward, m_RewardText, m_HighLight)

  // order counts from 1; previous is the tier before (null for the first).
  void Init(int order, const CS_RankRewardItemData& tier, const CS_RankRewardItemData* previous,
            bool highlight);
  void UnInit();
  bool Highlighted() const { return m_HighLight->alpha() > 0.0f; }
};
