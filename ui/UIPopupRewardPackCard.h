#pragma once
// UIPopupRewardPackCard: one card pack of the reward pack popup: a stack of card backs with the
// count left. A tap reveals the top card: it flips out of the stack toward the middle, the
// card-make part shows it until OK, and it joins the popup's normal rewards (as pieces when the
// player had it already).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_RewardPackCardData.h"
#include "ui/UIIcon.h"

class POPUP_RewardPack;

class UIPopupRewardPackCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupRewardPackCard, engine::Behaviour)

 public:
  static constexpr float kFlyOut = 100.0f;  // how far a card flies aside

  std::vector<engine::Ref<UIIcon>> m_CardIcon;  // stacked card backs, index 0 on top
  engine::Ref<UISprite> m_CheckBlock;           // shown once every card is open
  engine::Ref<UILabel> m_RewardCountText;

  ENGINE_REFS(m_CardIcon, m_CheckBlock, m_RewardCountText)
  ENGINE_OPTIONAL_REFS(mPopupRewardPack)
  ENGINE_METHODS(OnCllickedCard)

  // index from 1 among total packs.
  void Init(POPUP_RewardPack& popup, const CS_RewardPackCardData& pack, int index, int total);
  void UnInit();
  // Cards not yet opened.
  int Count() const { return static_cast<int>(mRewardList.size()); }
  const std::vector<CS_RewardData>& GetRewardCardList() const {
    return mPackCardData.card_reward_list;
  }
  bool Animating() const { return mAnimating; }
  void OnCllickedCard();
  engine::Task OpenAll();
  engine::Task OpenCard(CS_RewardData card);
  // Where the top card flies to before it turns to the middle: the middle pack's stays, those
  // before it go left, those after it right.
  static float TargetOffset(int index, int total);

 private:
  engine::Ref<POPUP_RewardPack> mPopupRewardPack;
  CS_RewardPackCardData mPackCardData;
  std::vector<CS_RewardData> mRewardList;
  bool mAnimating = false;
  int mUIIndex = 0;
  int mUITotal = 0;
};
