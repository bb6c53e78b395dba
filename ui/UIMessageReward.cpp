#include "ui/UIMessageReward.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"

void UIMessageReward::Setup(const CS_RewardData& reward, std::string_view titleKey, float discount,
                            const std::vector<eREWARD_TYPE>& discountOnlyTypes) {
  gameObject().SetActive(true);
  mReward = reward;
  mTitleKey = std::string(titleKey);
  mDiscount = discount;
  // An empty list restricts nothing: the callers pass one only when the discount is limited.
  const std::vector<eREWARD_TYPE>* onlyTypes =
      discountOnlyTypes.empty() ? nullptr : &discountOnlyTypes;
  const CS_RewardData shown =
      discount > 0.0f ? GameCalculator::CalcMembershipDiscount(reward, discount, onlyTypes)
                      : reward;
  Init(&shown);
  set_IsIconOnly(true);
  UIRewardListItem::Setup(&shown);

  if (m_Title) {
    m_Title->set_text(GlobalData::GetLocalizeText(
        titleKey.empty() ? std::string_view("POPUP_RewardUse") : titleKey,
        GlobalData::GetRewardNameText(&shown, false)));
  }
  const int held = shown.reward_type == eREWARD_TYPE::GuildPoint
                       ? PlayerPort::Get().GuildPoint()
                       : PlayerPort::Get().GetHaveItemCount(shown);
  const std::string count = KVL::Format("{0:N0}", shown.reward_count);
  if (m_CountText) {
    m_CountText->set_text(held < shown.reward_count ? UIColor::GetColorizePreSetString(
                                                          count, UIColor::eCOLOR_PRE_SET::RedGra)
                                                    : count);
  }
  const bool discounted =
      discount > 0.0f &&
      (discountOnlyTypes.empty() || std::find(discountOnlyTypes.begin(), discountOnlyTypes.end(),
                                              shown.reward_type) != discountOnlyTypes.end());
  if (m_CountText) {
    if (discounted) {
      m_CountText->set_overflowMethod(UILabel::Overflow::ResizeFreely);
      if (static_cast<float>(m_CountText->width()) > m_CountXWidth.x) {
        m_CountText->set_overflowMethod(UILabel::Overflow::ShrinkContent);
        m_CountText->set_width(static_cast<int>(m_CountXWidth.x));
      }
    } else {
      // A line shown with a discount before resized freely; a fixed width needs a fixed label.
      m_CountText->set_overflowMethod(UILabel::Overflow::ShrinkContent);
      m_CountText->set_width(static_cast<int>(m_CountXWidth.y));
    }
  }
  if (m_DiscountText) {
    m_DiscountText->set_text(discounted ? KVL::Format("(-{0:P0})", discount) : std::string());
  }
  if (m_ValueTable) m_ValueTable->Reposition();
}
