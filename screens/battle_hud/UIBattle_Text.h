#pragma once
// UIBattle_TextContainer: the floating battle texts of one layer (the board's or the top layer's).
// It turns a card action into one or more texts, each starting after a delay, and answers when the
// next text may start. UIBattle_Text: one pooled text, which waits for its delay, follows its card
// while its animation runs and then goes back to the pool.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CardAction.h"
#include "ui/UIIcon.h"

class BattleHudHost;
class SkillBase;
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
  static constexpr float kAnimationTime = 1.0f;  // the float-up clips' length at speed 1

  engine::Ref<UILabel> m_Text;            // words, in the type's gradient
  engine::Ref<UIWidget> m_TextParent;     // what the clips move and fade
  engine::Ref<UILabel> m_SymbolText;      // numbers, as colour-and-character sprite symbols
  engine::Ref<UISpriteMulti> m_Icon;      // 0 critical, 1 block
  engine::Ref<engine::Animation> m_Anim;  // the clips by type
  // A skill's icon left of the words: a frame in the text's top colour, the icon, and a fill
  // that runs up for an increase and down otherwise while the clip plays.
  engine::Ref<UIIcon> m_SkillIconFrame;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIIcon> m_SkillIconFill;
  ENGINE_REFS(m_Text)
  ENGINE_OPTIONAL_REFS(m_TextParent, m_SymbolText, m_Icon, m_Anim, m_SkillIconFrame, m_SkillIcon,
                       m_SkillIconFill)

  void Init(float animSpeed) { mAnimSpeed = animSpeed; }
  // The words, number, icon and skill icon at d, the skill icon's fill above them, its frame on
  // top.
  void SetDepth(int depth);
  // Words (shown as given; `key` names them) or a number, of a type, after a delay, at a scale;
  // `icon` Critical or Block puts that icon over the words; a skill puts its icon left of them.
  void Show(UIBattle_Card* target, eBattleTextType type, std::string key, std::string text,
            float delay, float scale, std::function<void(UIBattle_Text&)> onFinished,
            eBattleTextType icon = eBattleTextType::None, bool number = false,
            const SkillBase* skill = nullptr, bool increase = false);
  // On a card shown large the text shrinks with the large view toward `end` (the size it has off
  // the large view) while the view flies back; 0 for none. Set after Show.
  void SetDynamicScaleEnd(float end) { mDynamicScaleEnd = end; }
  void Update() override;

  bool IsRunning() const { return mIsRunning; }
  bool IsStarted() const { return mIsRunning && mDelay <= 0.0f; }
  eBattleTextType TextType() const { return mTextType; }
  const std::string& Key() const { return mKey; }
  const SkillBase* Skill() const { return mSkill; }
  float StartDelay() const { return mStartDelay; }

  // The clip a type plays, its gradient (top, bottom), and a number's symbol text: colour and
  // sign, then colour and each digit ("rmr1r2r0" for a damage of 120).
  static const char* ClipOf(eBattleTextType type);
  static std::pair<engine::Color, engine::Color> ColorsOf(eBattleTextType type);
  static std::string SymbolTextOf(eBattleTextType type, std::string_view digits);

 private:
  void StartAnimation();
  void ShowSkillIcon(const SkillBase* skill);
  void FollowTarget();
  void Finish();

  bool mIsRunning = false;
  float mDelay = 0;
  float mStartDelay = 0;
  float mPlayed = 0;
  float mAnimSpeed = 1;
  float mDynamicScaleEnd = 0;
  eBattleTextType mTextType = eBattleTextType::None;
  std::string mKey;
  const SkillBase* mSkill = nullptr;
  bool mIncrease = false;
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
  void Word(UIBattle_Card& card, std::string key, eBattleTextType type, float delay,
            eBattleTextType icon = eBattleTextType::None);
  // Words already put together; `key` names them.
  void Text(UIBattle_Card& card, std::string key, std::string shown, eBattleTextType type,
            float delay, eBattleTextType icon = eBattleTextType::None,
            const SkillBase* skill = nullptr, bool increase = false);
  // 1 on a card shown large; else the middle scale, smaller on the enemy side.
  float BaseScale(const UIBattle_Card& card) const;
  // What a text on a card shown large shrinks toward as the view flies back; 0 off the view.
  float DynamicScaleEnd(const UIBattle_Card& card) const;
  // The middle scale, smaller on the enemy side.
  float SideScale(const UIBattle_Card& card) const;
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
  int mFilled = 0;  // texts made while the pool fills itself
  std::vector<UIBattle_Text*> mRunning;
};
