#pragma once
// ActiveSkillBase: a skill that a card uses as a command, with its casting and cool-down state.
// Both count in gauge units (one second at normal speed is 1,000,000) and progress at the card's
// skill speed. A remaining cool-down below 0 means the skill cannot be used again.
#include <cstdint>

#include "battle/engine/SkillBase.h"

class ActiveSkillBase : public SkillBase {
 public:
  using SkillBase::SkillBase;

  std::int64_t mCastProgress = 0;
  std::int64_t mCastFull = 0;    // 0 while not casting
  std::int64_t mCoolRemain = 0;  // -1: used up
  std::int64_t mCoolFull = 0;
  bool mHasCooltimeWithServer = false;

  float CastingTime() const { return mDesign->casting_time; }
  float CoolTime() const { return mDesign->cool_time; }
  bool IsCasting() const { return mCastFull > 0; }
  bool IsUsedUp() const { return mCoolRemain < 0; }
  bool IsReady() const { return mCoolRemain == 0; }

  // Seconds at normal speed, and the fraction still to go (0 when idle).
  float RemainCastingTime() const;
  float RemainCastingTimePercent() const;
  float RemainCoolTime() const;  // -1 when used up
  float RemainCoolTimePercent() const;

  // The cool-down starts over from the skill's CoolTime; a negative CoolTime uses the skill up.
  void StartCoolTime();
  void SetRemainCoolTime(float seconds);
  // Mirrors of the server's skill actions (server-run battles, where nothing is simulated here).
  // A cast makes the skill the owner's casting one for that many seconds, aimed at target (or
  // none); a firing, its cancel or a cast of no time ends it. A firing's value is the server's
  // remaining cool-down (below 0: used up).
  void Sync_CastingSkill_Action(Card& owner, float casting_time, Card* target);
  void Sync_FireSkill_Action(float cool_time);
  void Sync_CastingCancel_Action(float time);
  void Sync_SkillCooltimeUpdate_Action(float time);

 private:
  void EndSyncCast();

  Card* mSyncCastOwner = nullptr;  // the card whose casting this skill is, by the server's cast
};
