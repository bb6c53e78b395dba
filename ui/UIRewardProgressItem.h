#pragma once
// UIRewardProgressItem: one reward point on a progress bar: the reward, a title, a dot, and marks
// for taken and not yet reachable. A takeable point bounces, and pressing it takes the reward (the
// click callback gets the point's values); other points open the reward's own tooltip.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIRewardListItem.h"

class UIRewardProgressItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIRewardProgressItem, engine::Behaviour)

 public:
  using DelegateTakeRewardClickCallback = std::function<void(const std::vector<int>& values)>;

  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<TweenScale> m_RewardTakeTween;
  engine::Ref<UISpriteMulti> m_Dot;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UISprite> m_Disable;
  engine::Ref<UISprite> m_Taked;

  ENGINE_REFS(m_Reward, m_RewardTakeTween, m_Dot, m_Title, m_Disable, m_Taked)

  void Init(DelegateTakeRewardClickCallback callback);
  void Setup(const CS_RewardData& reward, std::string_view title, bool taken, bool takeEnabled,
             std::vector<int> callbackValues);
  bool IsTakeEnabled() const { return mIsTakeEnabled; }

 private:
  bool mIsTakeEnabled = false;
  DelegateTakeRewardClickCallback mTakeRewardClickCallback;
  std::vector<int> mClickCallbackValues;
};
