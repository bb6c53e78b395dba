#pragma once
// Buff: one lasting effect on a card, made by a Continue or Tick action (or by a command, for the
// defence buff). Times are whole milliseconds of battle time; a lasting buff (duration -100) never
// runs out and no cleanse removes it.
#include <cstdint>

#include "net/messages/Enums.h"

class Buff {
 public:
  using eRemoveType = ::eRemoveType;

  std::int32_t mID = 0;
  eFUNCTION_TYPE mFunction = eFUNCTION_TYPE::None;
  eSKILL_BUFF_TYPE mBuffType = eSKILL_BUFF_TYPE::None;
  eSKILL_ACTION_TYPE mActionType = eSKILL_ACTION_TYPE::Continue;  // Tick buffs process periodically
  eCardActionDamageFlag mFlags =
      eCardActionDamageFlag::None;  // DefenseBuff for the defence command

  // Where it came from: the card, its deck's step, the skill and action; a refresh replaces the
  // buff with the same function, skill and action on the same card.
  std::uint8_t mSourceSide = 255;
  std::uint8_t mSourceIndex = 255;
  std::int32_t mSourceStep = 0;
  std::int32_t mSkillIdn = 0;
  std::int32_t mActionIndex = 0;

  float Duration = 0;          // seconds as the action gave it; -100 lasting
  std::int64_t mRemainMs = 0;  // time left
  std::int64_t mTickMs = 0;    // a Tick buff's period
  std::int64_t mTickRemainMs = 0;
  double mValue = 0;               // its function value in engine units (a count for counted buffs)
  std::int64_t mShieldRemain = 0;  // a shield buff: what it still absorbs
  float ProcessValue = 0;  // the amount a damage or heal over time deals per process; the count
                           // of a counted buff; the skill of a timer
  bool RemoveReserved = false;
  bool mForClientSync = false;  // a copy the server sent; its times are counted by the server

  bool IsLasting() const { return Duration == kLastingDuration; }
  bool IsTick() const { return mActionType == eSKILL_ACTION_TYPE::Tick; }
  bool IsDebuff() const { return mBuffType == eSKILL_BUFF_TYPE::DeBuff; }
  // Seconds left; -100 for a lasting buff.
  float RemainDuration() const;

  static constexpr float kLastingDuration = -100.0f;
};
