#pragma once
// UIMessageReward: one reward line of the message box: the reward's icon, a title naming it, the
// count (red when the player holds fewer) and, with a membership discount, the discounted count and
// the rate.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIRewardListItem.h"

class UIMessageReward : public UIRewardListItem {
  ENGINE_COMPONENT(UIMessageReward, UIRewardListItem)

 public:
  engine::Vector2 m_CountXWidth{
      220.0f, 279.0f};  // the count label's width with (x) and without (y) a discount
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_CountText;
  engine::Ref<UILabel> m_DiscountText;
  engine::Ref<UITable> m_ValueTable;

  ENGINE_REFS(m_Title, m_CountText, m_DiscountText, m_ValueTable)

  // The reward, the title key (empty: "POPUP_RewardUse"), the membership discount rate (0: none)
  // and the reward types the discount applies to (empty: all).
  virtual void Setup(const CS_RewardData& reward, std::string_view titleKey, float discount,
                     const std::vector<eREWARD_TYPE>& discountOnlyTypes);
  using UIRewardListItem::Setup;

  // What the line was given (before any discount).
  const CS_RewardData& reward() const { return mReward; }
  const std::string& titleKey() const { return mTitleKey; }
  float discount() const { return mDiscount; }

 private:
  CS_RewardData mReward;
  std::string mTitleKey;
  float mDiscount = 0.0f;
};
