#pragma once
// UIBattle_TextContainer: the floating battle texts of one layer (the board's or the top layer's).
// It turns a card action into one or more texts, each starting after a delay, and answers when the
// next text may start. UIBattle_Text: one pooled text, which waits for its delay, follows its card
// while its animation runs and then goes back to the pool.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CardAction.h"

class BattleHudHost;
class UIBattle_Card;
class UIBattle_TextContainer;

enum class eBattleTextType : int {
  None = 0,
  Damage = 1,
  Resurrection = 2,
  Heal = 3,
  Miss = 4,
  Critical = 5,
  Block = 6,
  Counter = 7,
  Gold = 8,
  Exp = 9,
  Immune = 10,
  State = 11,
  SkillFuncInc = 12,
  SkillFuncDec = 13,
  ActiveTimeInc = 14,
  ActiveTimeDec = 15,
  StatusInc = 16,
  StatusDec = 17,
  MarkerDamage = 18,
  MarkerState = 19,
  MarkerDeBuff = 20,
  Shield = 21,
};

class UIBattle_Text : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Text, engine::Behaviour)

 public:
  static constexpr float kAnimationTime = 1.0f;  // the float-up clip's length at speed 1

  engine::Ref<UILabel> m_Text;
  ENGINE_REFS(m_Text)

  void Init(float animSpeed) { mAnimSpeed = animSpeed; }
  // Words (a localisation key, shown localised) or a number, of a type, after a delay.
  void Show(UIBattle_Card* target, eBattleTextType type, std::string key, std::string text,
            float delay, std::function<void(UIBattle_Text&)> onFinished);
  void Update() override;

  bool IsRunning() const { return mIsRunning; }
  bool IsStarted() const { return mIsRunning && mDelay <= 0.0f; }
  eBattleTextType TextType() const { return mTextType; }
  const std::string& Key() const { return mKey; }
  float StartDelay() const { return mStartDelay; }

 private:
  void Finish();

  bool mIsRunning = false;
  float mDelay = 0;
  float mStartDelay = 0;
  float mPlayed = 0;
  float mAnimSpeed = 1;
  eBattleTextType mTextType = eBattleTextType::None;
  std::string mKey;
  UIBattle_Card* mTarget = nullptr;
  std::function<void(UIBattle_Text&)> mOnFinished;
};

class UIBattle_TextContainer : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_TextContainer, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_BattleTextParent;
  engine::Ref<UIBattle_Text> m_BattleTextSource;
  int m_TextDefaultPoolCount = 10;
  float m_TextDelayTime = 0.5f;
  float m_TextMiddleScale = 0.8f;
  ENGINE_REFS(m_BattleTextParent, m_BattleTextSource)

  void Init(BattleHudHost& page);
  void UnInit();

  // The texts of one card action from `delay` on; answers the delay of the next text. A marker
  // effect that takes time sets `forcedWaiting`.
  float ShowBattleText(UIBattle_Card& card, const CardAction& action, float delay,
                       bool& forcedWaiting);
  float ShowBattleTextDirect(UIBattle_Card& card, std::string_view key, eBattleTextType type,
                             float delay);
  // The reward effects: experience over every own card (0.38 s apart), gold on one card when
  // there is any. Both answer 0: nothing waits for them.
  float ShowRewardExpText(const std::vector<UIBattle_Card*>& cards, int exp, float delay);
  float ShowRewardGoldText(UIBattle_Card& card, int gold, float delay);
  void Update() override;

  // The texts handed out and not yet back, in the order they were shown.
  const std::vector<UIBattle_Text*>& RunningTexts() const { return mRunning; }
  int IdleCount() const { return mPool ? mPool->GetQueueSize() : 0; }

 private:
  void Word(UIBattle_Card& card, std::string key, eBattleTextType type, float delay);
  void Number(UIBattle_Card& card, int value, bool hidden, eBattleTextType type, float delay);
  UIBattle_Text* Pop();

  // An effect that starts after its delay.
  struct PendingEffect {
    float left = 0;
    std::string id;
    engine::Ref<engine::GameObject> target;
    float scale = 1;
  };
  void PlayEffectLater(std::string id, engine::GameObject& target, float scale, float delay);

  BattleHudHost* mPage = nullptr;
  std::vector<PendingEffect> mPendingEffects;
  float mAnimSpeed = 1.0f;
  std::shared_ptr<WQX_ComponentPool<UIBattle_Text>> mPool;
  std::vector<UIBattle_Text*> mRunning;
};
