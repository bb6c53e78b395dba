#pragma once
// POPUP_RankReward: the reward tiers of a ranking, by rank and then by percentage, with the tier
// the player's ranking falls in highlighted. Shared by every ranked mode.
//
//   POPUP_RankReward::OpenPopup("PAGE_SoulTower_SeasonRankRewardTitle", my_ranking, rankers,
//   table);
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "net/messages/CS_RankRewardData.h"
#include "screens/modes/UIRankRewardItem.h"
#include "ui/PopupBase.h"

class PopupRankRewardProperty : public PopupProperty {
 public:
  PopupRankRewardProperty();
  std::string m_Title;
  // -1: the player has no ranking.
  int64_t m_MyRanking = -1;
  int64_t m_RankerTotal = 0;
  CS_RankRewardData m_RewardData;
};

class POPUP_RankReward : public PopupBase {
  ENGINE_COMPONENT(POPUP_RankReward, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RankReward";

  engine::Ref<UILabel> m_TitleText;
  engine::Ref<UIScrollView> m_Scroller;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIRankRewardItem> m_RewardSource;
  ENGINE_REFS(m_TitleText, m_Scroller, m_RewardGrid, m_RewardSource)
  ENGINE_OPTIONAL_REFS(mRewardInfoList)

  // closed, when given, runs as the popup closes.
  static void OpenPopup(std::string_view title, int64_t my_ranking, int64_t rankers,
                        const CS_RankRewardData& rewards, delegatePopupCallback closed = nullptr);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnDestroyPopup() override;

  // The rows in use, the template first.
  const std::vector<engine::Ref<UIRankRewardItem>>& Rows() const { return mRewardInfoList; }

 private:
  std::vector<engine::Ref<UIRankRewardItem>> mRewardInfoList;
  size_t mShown = 0;
};
