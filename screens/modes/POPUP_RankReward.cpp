/*
 * Shows a ranking's reward tiers as a list of rows, with the player's own tier highlighted.
 * OpenPopup packs the caller's data into a record for the popup manager, and Init later sorts the
 * tiers and lays them out. Rows are kept between openings and grow in number by cloning a
 * template; the popup's destruction removes the clones.
 */
#include "screens/modes/POPUP_RankReward.h"

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "screens/modes/RankRewardTiers.h"
#include "ui/PopupManager.h"

PopupRankRewardProperty::PopupRankRewardProperty() {
  m_PopupName = POPUP_RankReward::kPopupName;
}

void POPUP_RankReward::OpenPopup(std::string_view title, int64_t my_ranking, int64_t rankers,
                                 const CS_RankRewardData& rewards, delegatePopupCallback closed) {
  auto record = std::make_unique<PopupRankRewardProperty>();
  record->m_Title = std::string(title);
  record->m_MyRanking = my_ranking;
  record->m_RankerTotal = rankers;
  record->m_RewardData = rewards;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_RankReward::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupRankRewardProperty* prop = PropertyAs<PopupRankRewardProperty>();
  if (prop == nullptr) return;
  m_TitleText->set_text(GlobalData::GetLocalizeText(prop->m_Title));
  const std::vector<CS_RankRewardItemData> tiers = rank_reward_tiers::Sorted(
      prop->m_RewardData.item_list ? *prop->m_RewardData.item_list
                                   : std::vector<CS_RankRewardItemData>{});
  // The template itself is row 0, so three tiers need two clones, Reward_1 and Reward_2.
  if (mRewardInfoList.empty()) mRewardInfoList.emplace_back(m_RewardSource.get());
  while (mRewardInfoList.size() < tiers.size()) {
    UIRankRewardItem* clone = engine::Instantiate(*m_RewardSource, &m_RewardGrid->transform());
    clone->gameObject().set_name("Reward_" + std::to_string(mRewardInfoList.size()));
    mRewardInfoList.emplace_back(clone);
  }
  const int highlight =
      rank_reward_tiers::HighlightIndex(tiers, prop->m_MyRanking, prop->m_RankerTotal);
  for (size_t j = 0; j < mRewardInfoList.size(); ++j) {
    UIRankRewardItem* row = mRewardInfoList[j].get();
    if (row == nullptr) continue;
    // Rows left from a longer table are hidden and kept for a later opening.
    row->gameObject().SetActive(j < tiers.size());
    if (j >= tiers.size()) continue;
    // Each row also gets the tier before it, null for the first.
    row->Init(static_cast<int>(j) + 1, tiers[j], j > 0 ? &tiers[j - 1] : nullptr,
              static_cast<int>(j) == highlight);
  }
  mShown = tiers.size();
  m_RewardGrid->Reposition();
  m_Scroller->ResetPosition();
}

void POPUP_RankReward::UnInit() {
  // Undoes the rows Init set up, not the hidden ones after them.
  for (size_t j = 0; j < mShown && j < mRewardInfoList.size(); ++j) {
    if (UIRankRewardItem* row = mRewardInfoList[j].get()) row->UnInit();
  }
  mShown = 0;
  PopupBase::UnInit();
}

void POPUP_RankReward::OnDestroyPopup() {
  // Starts at 1 because row 0 is the template, which wasn't cloned here.
  for (size_t j = 1; j < mRewardInfoList.size(); ++j) {
    if (UIRankRewardItem* row = mRewardInfoList[j].get()) engine::Destroy(&row->gameObject());
  }
  mRewardInfoList.clear();
}
