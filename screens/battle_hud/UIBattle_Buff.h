#pragma once
// UIBattle_Buff: one buff icon on a battle card (the small card's grid or the large view's), with
// its remaining-time text. UIBattle_BuffEffect: the effect widget of a counting buff. Both come
// from the battle page's pools. PlayingBuffEffectReference: a shared buff effect that plays once
// per card however many icons use it.
#include <cstdint>
#include <functional>
#include <string>

#include "battle/engine/Buff.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/Enums.h"

class Card;
class UIBattle_Card;
class UIBattle_BuffEffect;
class TweenAlpha;
class WaitEventDelegate;
namespace engine {
class Animation;
}

struct PlayingBuffEffectReference {
  std::string EffectID;
  int RefCount = 0;
  std::string EmitterName;  // the kept clone
};

class UIBattle_Buff : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Buff, engine::Behaviour)

 public:
  static constexpr float kPermanentDuration = -100.0f;
  static constexpr float kFadeSeconds = 0.2f;
  using FinishedCallback = std::function<void(UIBattle_Buff&)>;

  // ---- template settings ----
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UISprite> m_Icon;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UISprite> m_Disable;
  engine::Ref<engine::Animation> m_TimeTextAnim;  // plays while the time counts down
  engine::Ref<engine::Animation> m_IconAnim;      // a process or a deletion
  ENGINE_OPTIONAL_REFS(m_Frame, m_Icon, m_TimeText, m_Disable, m_TimeTextAnim, m_IconAnim, mEffect,
                       mFade)

  // Sets the icon up for a buff of the card (the large view's icon: forLarge). The frame fades in
  // over kFadeSeconds, added to the wait, unless the icon's view is not on screen.
  void Setup(UIBattle_Card* card, bool forLarge, std::int32_t id, eFUNCTION_TYPE function,
             eSKILL_BUFF_TYPE type, float duration, float remain, float value,
             std::uint64_t sortIdx, std::string effectId, WaitEventDelegate* wait, bool clientCopy);
  // Counts the remaining time down unless frozen (a Freeze buff on the card stops every other
  // icon) or held (the card's defence buff while its cool time pauses: HeldBuffId).
  void Tick(float deltaTime, bool frozen, std::int32_t heldBuffId);
  // The buff whose time stands still on the card this frame; 0 when none.
  static std::int32_t HeldBuffId(const Card* card);
  void SetDisable(bool disable);
  // The card's process of the buff: the value kept, the icon's animation and its process effect.
  void BuffProcess(float value);
  // The icon's effect (its effect widget's, or the card's shared one); answers the one-off play's
  // length.
  float PlayEffect(bool process, std::string_view emitter, bool ignoreReferenceCheck);
  // Lowers the shared count; a forced stop halts at once.
  bool StopEffect(bool forced);
  // The buff leaves: Freeze and InstantKill show their end first; a shown icon fades out.
  void Remove(Buff::eRemoveType type, WaitEventDelegate* wait, FinishedCallback finished,
              bool cardShownLarge);
  // The icon leaves at once, with no effect, fade or wait.
  void RemoveImmediate(FinishedCallback finished);
  // Clears the icon back to its idle state.
  void Clear();

  // What a tick reads stands together (a frame ticks every icon of every card).
  std::int32_t mBuffID = 0;
  eFUNCTION_TYPE mBuffFunctionType = eFUNCTION_TYPE::None;
  eSKILL_BUFF_TYPE mBuffType = eSKILL_BUFF_TYPE::None;
  float mDuration = 0;
  float mRemainDuration = 0;
  // The icon counts the engine's buff down (not a server copy, not the large view's icon).
  bool mRealBuff = false;

 private:
  // The whole seconds the label shows: it is formatted again only when they change.
  float mShownSeconds = -1;
  bool mTimeAnimPlaying = false;

 public:
  float mProcessValue = 0;
  bool mForLarge = false;
  std::uint64_t mSortIdx = 0;
  std::string mEffectID;
  std::string mEmitterName;
  bool mEffectShared = false;  // holds a count of the card's shared effect
  UIBattle_Card* mCard = nullptr;
  engine::Ref<UIBattle_BuffEffect> mEffect;  // a counting buff's effect widget

 private:
  void ShowTime();
  void Finish(Buff::eRemoveType type, WaitEventDelegate* wait, bool cardShownLarge);
  engine::Task RemoveAfter(float seconds, Buff::eRemoveType type, bool cardShownLarge);
  bool OnScreen(bool cardShownLarge) const { return mForLarge == cardShownLarge; }

  FinishedCallback mFinished;
  engine::Ref<TweenAlpha> mFade;
};

class UIBattle_BuffEffect : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_BuffEffect, engine::Behaviour)

 public:
  UIBattle_Card* mCard = nullptr;
  std::string mEffectID;
  bool mHasProcessEffect = false;
  std::string mEmitterName;
  int mRefCount = 0;
  std::uint32_t mKeptEmitterUse = 0;  // counts plays of its kept emitter

  void Setup(UIBattle_Card& card, std::string effectId);
  // Plays like the card's shared effect, on this widget: a process play only with a process effect.
  float PlayEffect(bool process, std::string_view emitter, bool ignoreReferenceCheck);
  // Lowers the count; true when it reached 0 (the effect halted).
  bool StopEffect(bool forced);
};
