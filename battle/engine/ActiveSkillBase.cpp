/*
 * Keeps a command skill's cast and cool-down gauges in whole units and reports them as seconds and
 * fractions. The Sync_ methods follow the server: a cast links the skill and its card to each
 * other. A firing, a cancel or a newer cast undoes both ends through EndSyncCast.
 */
#include "battle/engine/ActiveSkillBase.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/Card.h"

namespace {

constexpr double kUnitsPerSecond = 1e6;

// The cap of 1e9 seconds keeps the product at 1e15, well within 64 bits.
std::int64_t Units(float seconds) {
  return seconds > 0 ? std::llround(static_cast<double>(std::min(seconds, 1e9f)) * kUnitsPerSecond)
                     : 0;
}

float Seconds(std::int64_t units) {
  return static_cast<float>(static_cast<double>(units) / kUnitsPerSecond);
}

}  // namespace

float ActiveSkillBase::RemainCastingTime() const {
  return IsCasting() ? Seconds(mCastFull - mCastProgress) : 0;
}

float ActiveSkillBase::RemainCastingTimePercent() const {
  if (!IsCasting()) return 0;
  return static_cast<float>(static_cast<double>(mCastFull - mCastProgress) /
                            static_cast<double>(mCastFull));
}

float ActiveSkillBase::RemainCoolTime() const {
  return IsUsedUp() ? -1.0f : Seconds(mCoolRemain);
}

float ActiveSkillBase::RemainCoolTimePercent() const {
  // Tested first: StartCoolTime leaves mCoolFull at 0 for a used-up skill, and the next check
  // would report it as ready.
  if (IsUsedUp()) return 1;
  if (mCoolFull <= 0) return 0;
  return static_cast<float>(static_cast<double>(mCoolRemain) / static_cast<double>(mCoolFull));
}

void ActiveSkillBase::StartCoolTime() {
  if (CoolTime() < 0) {
    mCoolRemain = -1;
    mCoolFull = 0;
    return;
  }
  mCoolFull = Units(CoolTime());
  mCoolRemain = mCoolFull;
}

void ActiveSkillBase::SetRemainCoolTime(float seconds) {
  if (seconds < 0) {
    mCoolRemain = -1;
    return;
  }
  mCoolRemain = Units(seconds);
  // Keeps the fraction at 1 or below: 12 seconds left of 10 becomes 12 of 12.
  mCoolFull = std::max(mCoolFull, mCoolRemain);
}

void ActiveSkillBase::EndSyncCast() {
  mCastProgress = 0;
  mCastFull = 0;
  // A card that has moved on to another skill keeps that cast.
  if (mSyncCastOwner != nullptr && mSyncCastOwner->mCastingSkill == this) {
    mSyncCastOwner->mCastingSkill = nullptr;
    mSyncCastOwner->mCastingTarget = nullptr;
  }
  mSyncCastOwner = nullptr;
}

void ActiveSkillBase::Sync_CastingSkill_Action(Card& owner, float casting_time, Card* target) {
  if (owner.mCastingSkill != nullptr && owner.mCastingSkill != this)
    owner.mCastingSkill->EndSyncCast();
  EndSyncCast();
  const std::int64_t full = Units(casting_time);
  if (full <= 0) return;  // nothing to wait for: the firing follows
  mCastFull = full;
  mSyncCastOwner = &owner;
  owner.mCastingSkill = this;
  owner.mCastingTarget = target;
}

void ActiveSkillBase::Sync_FireSkill_Action(float cool_time) {
  EndSyncCast();
  // The gauge shows the share of the skill's own cool-down still to run.
  if (CoolTime() > 0) mCoolFull = Units(CoolTime());
  SetRemainCoolTime(cool_time);
}

void ActiveSkillBase::Sync_CastingCancel_Action(float) {
  EndSyncCast();
}

void ActiveSkillBase::Sync_SkillCooltimeUpdate_Action(float time) {
  SetRemainCoolTime(time);
}
