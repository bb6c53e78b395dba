#pragma once
// UISimpleRankingRewardList: one reward tier of a ranking in a tier list: its rank range, the
// cover of the top ranks and up to as many reward icons as its grid holds. The arena's reward
// popups and the arena lab's reward page derive their tier rows from it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_RankRewardItemData.h"
#include "ui/UIRewardListItem.h"

class UISimpleRankingRewardList : public engine::Behaviour {
  ENGINE_COMPONENT(UISimpleRankingRewardList, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Cover;
  engine::Ref<UILabel> m_RankText;
  // x without a cover, y with one.
  engine::Vector2 m_RankTextWidth{144, 84};
  engine::Vector2 m_RankTextPosition{-204, -164};
  int m_DefaultCoverIndex = -1;
  engine::Ref<UIGrid> m_RewardsGrid;
  ENGINE_REFS(m_RankText, m_RewardsGrid)
  ENGINE_OPTIONAL_REFS(m_Cover, mRewards)

  virtual void Init();
  virtual void UnInit();
  // order counts from 1; previous is the tier before (null for the first).
  virtual void SetupRank(int order, const CS_RankRewardItemData& tier,
                         const CS_RankRewardItemData* previous);
  void SetupReward(const std::vector<CS_RewardData>& rewards);

  const std::vector<engine::Ref<UIRewardListItem>>& Rewards() const { return mRewards; }

 private:
  bool ShowCover(int index);

  std::vector<engine::Ref<UIRewardListItem>> mRewards;
};
