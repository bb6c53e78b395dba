/*
 * Fills one reward row from a tier record in a single Init call. The icon and count come from the
 * tier's first reward alone, while the frame, cover, label width and colours follow from the rank
 * type and the place in the order. The range text needs the previous tier as well. UnInit only
 * passes the teardown on to the reward icon.
 */
#include "screens/modes/UIRankRewardItem.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "screens/modes/RankRewardTiers.h"

void UIRankRewardItem::Init(int order, const CS_RankRewardItemData& tier,
                            const CS_RankRewardItemData* previous, bool highlight) {
  m_Reward->Init(nullptr, nullptr, false);
  m_Reward->set_IsIconOnly(true);
  if (!tier.reward_data_list.empty()) {
    const CS_RewardData& first = tier.reward_data_list.front();
    m_Reward->Setup(first);
    m_RewardText->set_text(GlobalData::GetRewardCountText(&first));
  } else {
    m_Reward->SetupEmpty();
    m_RewardText->set_text("");
  }
  m_HighLight->set_alpha(highlight ? 1.0f : 0.0f);
  m_RankText->set_applyGradient(false);
  // Percentage tiers look the same whatever their order. Only the others are told apart: orders 1,
  // 2 and 3 take covers 0, 1 and 2, and order 4 onwards shares cover 3.
  if (tier.rank_type == eRankRewardRankType::Percentage) {
    m_Frame->set_activeIndex(1);
    m_RankText->set_width(static_cast<int>(m_RankTextWidth.y));
    m_RankText->set_fontSize(30);
    m_RankText->ApplyColorPreset("BeigeGraWeak");
    m_Cover->set_activeIndex(4);
  } else {
    m_Frame->set_activeIndex(0);
    m_RankText->set_width(static_cast<int>(m_RankTextWidth.x));
    if (order == 1) {
      m_Cover->set_activeIndex(0);
      m_RankText->set_fontSize(40);
      UIColor::SetLabelTextGradientColor(*m_RankText,
                                         engine::Color(216 / 255.0f, 146 / 255.0f, 66 / 255.0f, 1),
                                         engine::Color(239 / 255.0f, 195 / 255.0f, 42 / 255.0f, 1));
    } else {
      m_Cover->set_activeIndex(order == 2 ? 1 : order == 3 ? 2 : 3);
      m_RankText->set_fontSize(30);
      m_RankText->ApplyColorPreset(order == 2   ? "WhiteGra"
                                   : order == 3 ? "GoldGraStrong"
                                                : "BeigeGraStrong");
    }
  }
  m_RankText->set_text(
      rank_reward_tiers::Localised(rank_reward_tiers::RangeText(tier, previous, false)));
}

void UIRankRewardItem::UnInit() {
  m_Reward->UnInit();
}
