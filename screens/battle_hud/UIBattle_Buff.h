#pragma once
// UIBattle_Buff: one buff icon on a battle card (the small card's grid or the large view's), with
// its remaining-time text. UIBattle_BuffEffect: the effect widget of a counting buff. Both come
// from the battle page's pools. PlayingBuffEffectReference: a shared buff effect that plays once
// per card however many icons use it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/Enums.h"

class UIBattle_Card;

struct PlayingBuffEffectReference {
  std::string EffectID;
  int RefCount = 0;
  std::string EmitterName;  // the kept clone
};

class UIBattle_Buff : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Buff, engine::Behaviour)

 public:
  static constexpr float kPermanentDuration = -100.0f;

  // ---- template settings ----
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UISprite> m_Icon;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UISprite> m_Disable;
  ENGINE_OPTIONAL_REFS(m_Frame, m_Icon, m_TimeText, m_Disable)

  // Sets the icon up for a buff of the card (the large view's icon: forLarge).
  void Setup(UIBattle_Card* card, bool forLarge, std::int32_t id, eFUNCTION_TYPE function,
             eSKILL_BUFF_TYPE type, float duration, float remain, float value,
             std::uint64_t sortIdx, std::string effectId);
  // Counts the remaining time down unless frozen (a Freeze buff on the card stops every other
  // icon).
  void Tick(float deltaTime, bool frozen);
  void SetDisable(bool disable);
  // Clears the icon back to its idle state.
  void Clear();

  std::int32_t mBuffID = 0;
  eFUNCTION_TYPE mBuffFunctionType = eFUNCTION_TYPE::None;
  eSKILL_BUFF_TYPE mBuffType = eSKILL_BUFF_TYPE::None;
  float mDuration = 0;
  float mRemainDuration = 0;
  float mProcessValue = 0;
  bool mForLarge = false;
  std::uint64_t mSortIdx = 0;
  std::string mEffectID;
  std::string mEmitterName;
  bool mEffectShared = false;  // holds a count of the card's shared effect
  UIBattle_Card* mCard = nullptr;

 private:
  void ShowTime();
  // The whole seconds the label shows: it is formatted again only when they change, since every
  // buff on every card and large view ticks each frame.
  float mShownSeconds = -1;
};

class UIBattle_BuffEffect : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_BuffEffect, engine::Behaviour)

 public:
  UIBattle_Card* mCard = nullptr;
  std::string mEffectID;
  bool mHasProcessEffect = false;
  std::string mEmitterName;
  int mRefCount = 0;
};
