/*
 * Turns one Setup call into a point's look and its press behaviour. The press arrives through the
 * reward's tooltip callback, so Setup decides between taking and the ordinary tooltip by setting
 * or clearing that callback.
 */
#include "ui/UIRewardProgressItem.h"

void UIRewardProgressItem::Init(DelegateTakeRewardClickCallback callback) {
  mTakeRewardClickCallback = std::move(callback);
  if (m_Reward) m_Reward->Init(nullptr);
}

void UIRewardProgressItem::Setup(const CS_RewardData& reward, std::string_view title, bool taken,
                                 bool takeEnabled, std::vector<int> callbackValues) {
  mClickCallbackValues = std::move(callbackValues);
  m_Reward->Setup(reward);
  m_Title->set_text(title);
  // An already taken point can't be taken again: takeEnabled true with taken true still gives
  // false.
  mIsTakeEnabled = takeEnabled && !taken;
  m_Disable->set_alpha(mIsTakeEnabled ? 0.0f : 0.5f);
  m_Taked->set_alpha(taken ? 1.0f : 0.0f);
  if (mIsTakeEnabled) {
    engine::Ref<UIRewardProgressItem> self(this);
    m_Reward->set_TooltipCallback([self](UIWidget*, const CS_RewardData&) {
      if (self && self->mTakeRewardClickCallback)
        self->mTakeRewardClickCallback(self->mClickCallbackValues);
    });
    m_RewardTakeTween->set_enabled(true);
    m_RewardTakeTween->ResetToBeginning();
    m_RewardTakeTween->PlayForward();
  } else {
    // Rewound before it is disabled, so a point that was bouncing isn't left at a mid-bounce
    // scale.
    m_RewardTakeTween->ResetToBeginning();
    m_RewardTakeTween->set_enabled(false);
    m_Reward->set_TooltipCallback(nullptr);
  }
  m_Dot->set_activeIndex(mIsTakeEnabled || taken ? 1 : 0);
}
