/*
 * Collects the reward items under the grid once in Init, then fills the row for a tier in
 * SetupRank. The cover is settled first, because whether one shows decides the label's width,
 * position and, for lower ranks, its colour. SetupReward then spreads the tier's rewards over the
 * collected items, so Init has to run before it.
 */
#include "screens/modes/UISimpleRankingRewardList.h"

#include "screens/modes/RankRewardTiers.h"

// Clearing the list first lets Init run again without collecting an item twice. Grid children
// without a UIRewardListItem are passed over.
void UISimpleRankingRewardList::Init() {
  mRewards.clear();
  engine::Transform& grid = m_RewardsGrid->transform();
  for (int i = 0; i < grid.childCount(); ++i) {
    if (auto* item = grid.GetChild(i)->gameObject().GetComponent<UIRewardListItem>()) {
      item->Init(nullptr, nullptr, false);
      item->set_IsIconOnly(true);
      mRewards.emplace_back(item);
    }
  }
}

void UISimpleRankingRewardList::UnInit() {
  for (engine::Ref<UIRewardListItem>& item : mRewards) {
    if (item) item->UnInit();
  }
}

// Returns whether a cover is really showing, which the caller uses for the layout. An index
// outside the sprites hides the cover: with 3 sprites, order 4 asks for index 3 and gets none, and
// the default index of -1 does the same for percentage tiers.
bool UISimpleRankingRewardList::ShowCover(int index) {
  UISpriteMulti* cover = m_Cover.get();
  const bool shown = cover != nullptr && index >= 0 && index < cover->Count();
  if (cover != nullptr) {
    cover->gameObject().SetActive(shown);
    if (shown) cover->set_activeIndex(index);
  }
  return shown;
}

void UISimpleRankingRewardList::SetupRank(int order, const CS_RankRewardItemData& tier,
                                          const CS_RankRewardItemData* previous) {
  bool covered = false;
  const char* preset = "BeigeGraWeak";
  if (tier.rank_type == eRankRewardRankType::Percentage) {
    covered = ShowCover(m_DefaultCoverIndex);
  } else {
    covered = ShowCover(order - 1);
    preset = order == 1   ? "GuildName"
             : order == 2 ? "WhiteGra"
             : order == 3 ? "GoldGraStrong"
             : covered    ? "BeigeGraStrong"
                          : "BeigeGraWeak";
  }
  // The cover takes the left of the row: the label narrows and moves right beside it.
  m_RankText->set_width(static_cast<int>(covered ? m_RankTextWidth.y : m_RankTextWidth.x));
  engine::Vector3 at = m_RankText->transform().localPosition();
  at.x = covered ? m_RankTextPosition.y : m_RankTextPosition.x;
  m_RankText->transform().set_localPosition(at);
  m_RankText->ApplyColorPreset(preset);
  m_RankText->set_text(
      rank_reward_tiers::Localised(rank_reward_tiers::RangeText(tier, previous, true)));
  SetupReward(tier.reward_data_list);
}

// Works through the items, not the rewards: with 5 items and 3 rewards the last two are emptied,
// and with 7 rewards the last two are not shown.
void UISimpleRankingRewardList::SetupReward(const std::vector<CS_RewardData>& rewards) {
  for (size_t i = 0; i < mRewards.size(); ++i) {
    UIRewardListItem* item = mRewards[i].get();
    if (item == nullptr) continue;
    if (i < rewards.size()) {
      item->gameObject().SetActive(true);
      item->Setup(rewards[i]);
    } else {
      item->SetupEmpty();
    }
  }
}
