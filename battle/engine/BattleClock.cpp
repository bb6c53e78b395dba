// Battle's clock: Tick, TickReal and the per-millisecond order of events.
//
// One millisecond, for each side (own, then enemy) and each card in index order:
//   1. a card waiting to revive counts down (and does nothing else);
//   2. buffs in the order they were added: time left, then a Tick buff's period (it processes when
//      the period ends), then expiry; a frozen card counts down only its Freeze buffs;
//   3. casting progresses (not while stunned, asleep or frozen) and completes;
//   4. cool-downs decrease (not while frozen);
//   5. the gauge fills (not while casting, stunned, asleep, frozen or full).
// Then each deck's use-item cool-downs, and the battle time moves on.
//
// Between two events nothing depends on the order, so Tick jumps over quiet milliseconds in one
// step (AdvanceQuietly) and runs only the millisecond of an event one card at a time. Setting
// mStepEveryMillisecond runs every millisecond the slow way; both give the same battle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/engine/Battle.h"
#include "battle/engine/SkillResolver.h"
#include "battle/engine/rules/BattleRules.h"

namespace {

// Stands for "nothing is coming". Tick takes the smaller of this and what is left of the frame, so
// the whole remainder then runs quietly. The quartering leaves headroom for arithmetic on it.
constexpr std::int64_t kNoEvent = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t GaugeRate(const Card& card) {
  return BattleRules::GaugeRatePerMs(card.ReadFunction(eFUNCTION_TYPE::RatioActiveTime));
}

std::int64_t SkillRate(const Card& card) {
  return BattleRules::GaugeRatePerMs(card.ReadFunction(eFUNCTION_TYPE::RatioSkillTime));
}

bool IsFrozen(const Card& card) {
  return card.FunctionSum(eFUNCTION_TYPE::Freeze) > 0;
}

// Stops at zero, so 300 less 1000 gives 0. Nothing happens when such a counter runs out, which is
// why MsUntilNextEvent can leave cool-downs out.
void CountDown(std::int64_t& remain, std::int64_t amount) {
  if (remain > 0) remain = std::max<std::int64_t>(0, remain - amount);
}

// Skill cool-downs are held in rate units, milliseconds times the skill rate, so a faster rate
// shortens them. The defense cool-down is in plain milliseconds and stands still while its pause
// flag is set.
void AdvanceTimers(Card& card, std::int64_t ms, std::int64_t skill_rate) {
  for (auto& skill : card.mActiveSkillList) CountDown(skill->mCoolRemain, ms * skill_rate);
  for (auto& act : card.mDynamicSkillList) CountDown(act->mCoolRemain, ms * skill_rate);
  if (!card.mPauseDecreaseDefenseReaminCoolTime) CountDown(card.mDefenseCoolRemainMs, ms);
}

// Item cool-downs lose a fixed 1000 units per millisecond, whatever the cards' rates are.
void AdvanceDeckTimers(CardDeck* deck, std::int64_t ms) {
  if (deck == nullptr) return;
  CountDown(deck->mUseItemGlobalCoolRemainMs, ms);
  for (auto& item : deck->mUseItemSkillList) CountDown(item->mCoolRemain, ms * 1000);
}

}  // namespace

// A ready card marked m_ManualActivated counts only while last_auto_ is set; otherwise it does not
// hold the clock.
bool Battle::AnyReadyCard() const {
  for (const CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    for (const auto& card : deck->mCardList) {
      if (card->IsReady() && !(card->m_ManualActivated && !last_auto_)) return true;
    }
  }
  return false;
}

// Tick asks this before each step. MsUntilNextEvent, AdvanceQuietly and RunMillisecond use both
// current decks without a null check and rely on the answer given here.
bool Battle::ClockHeld() const {
  if (state_ != eState::Running || HasBattleAction()) return true;
  if (mPlayerCardDeck_1 == nullptr || mPlayerCardDeck_2 == nullptr) return true;
  if (mPlayerCardDeck_1->IsWiped() || mPlayerCardDeck_2->IsWiped()) return true;
  return AnyReadyCard();
}

std::int64_t Battle::Tick(float delta) {
  if (state_ == eState::Created || IsFinished()) {
    carry_us_ = 0;
    return 0;
  }
  const double us = static_cast<double>(delta) * 1e6;
  // Written as a negation so that a NaN delta is turned away along with zero and negative ones.
  if (!(us > 0)) return 0;
  // One call adds at most 1000 seconds. Example of the carry: 16700 microseconds run 16 ms and
  // leave 700; the next 16700 make 17400, so 17 ms run and 400 stay.
  carry_us_ += std::llround(std::min(us, 1e9));
  const std::int64_t available = carry_us_ / 1000;
  carry_us_ %= 1000;
  std::int64_t ran = 0;
  if (WithServerSide()) {
    MirrorMilliseconds(available);
    ran = available;
  } else {
    while (ran < available) {
      if (ClockHeld()) {
        carry_us_ = 0;
        break;
      }
      const std::int64_t next = mStepEveryMillisecond ? 1 : MsUntilNextEvent();
      if (next > 1) {
        // Stops one millisecond short of the event. With the event 5 ms away and 16 available, 4
        // pass quietly and the fifth goes through RunMillisecond; with only 3 available, all 3 are
        // quiet and the next frame finds the event 2 ms away.
        const std::int64_t quiet = std::min(next - 1, available - ran);
        AdvanceQuietly(quiet);
        ran += quiet;
        if (ran >= available) break;
      }
      // Cleared first, because NoteClockEvent may set it from inside RunMillisecond.
      event_this_ms_ = false;
      RunMillisecond();
      ++ran;
      if (event_this_ms_ || ClockHeld()) {
        carry_us_ = 0;
        break;
      }
    }
  }
  const double seconds = static_cast<double>(ran) / 1000.0;
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    if (deck != nullptr) deck->BattleTime_ActiveTotal += seconds;
  }
  return ran;
}

// Takes the nearest of all revivals, buff ends, buff periods, cast ends and gauge fills, at the
// current rates. An answer that is too early only costs a slow millisecond, but one that is too
// late would let AdvanceQuietly run past an event without handling it. A new kind of timed event
// therefore has to be added here too.
std::int64_t Battle::MsUntilNextEvent() const {
  std::int64_t next = kNoEvent;
  for (const CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    for (const auto& owned : deck->mCardList) {
      const Card& card = *owned;
      if (card.IsDead()) {
        if (card.mWaitResurrection)
          next = std::min(next, std::max<std::int64_t>(1, card.mAutoResurrectionWaitTime));
        continue;
      }
      const bool frozen = IsFrozen(card);
      for (const Buff& b : card.mBuffList) {
        if (frozen && b.mFunction != eFUNCTION_TYPE::Freeze) continue;
        // A timer already at zero or below still needs a RunMillisecond to be handled, so it
        // counts as due in the next one.
        if (!b.IsLasting()) next = std::min(next, std::max<std::int64_t>(1, b.mRemainMs));
        if (b.IsTick()) next = std::min(next, std::max<std::int64_t>(1, b.mTickRemainMs));
      }
      const bool disabled = card.IsDisabled();
      // Neither cast nor gauge moves on a disabled card. Its buffs were counted above, so the end
      // of the disabling buff is still found.
      if (disabled) continue;
      if (card.mCastingSkill != nullptr) {
        next = std::min(next,
                        BattleRules::MsUntilFull(card.mCastingSkill->mCastProgress,
                                                 card.mCastingSkill->mCastFull, SkillRate(card)));
      } else if (!card.IsGaugeFull()) {
        next = std::min(
            next, BattleRules::MsUntilFull(card.mGaugeProgress, card.mGaugeFull, GaugeRate(card)));
      }
    }
  }
  return next;
}

// Needs ms to be smaller than MsUntilNextEvent's answer. No timer can then run out, so the
// resolver is not called and buff times go down unclamped: 5 ms left less 4 leaves 1 for
// RunMillisecond to finish.
void Battle::AdvanceQuietly(std::int64_t ms) {
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    for (auto& owned : deck->mCardList) {
      Card& card = *owned;
      if (card.IsDead()) {
        if (card.mWaitResurrection) card.mAutoResurrectionWaitTime -= ms;
        continue;
      }
      const bool frozen = IsFrozen(card);
      for (Buff& b : card.mBuffList) {
        if (frozen && b.mFunction != eFUNCTION_TYPE::Freeze) continue;
        if (!b.IsLasting()) b.mRemainMs -= ms;
        if (b.IsTick()) b.mTickRemainMs -= ms;
      }
      const bool disabled = card.IsDisabled();
      const std::int64_t skill_rate = SkillRate(card);
      if (card.mCastingSkill != nullptr && !disabled)
        card.mCastingSkill->mCastProgress += ms * skill_rate;
      // Only freezing stops the cool-downs; a card disabled in another way keeps recovering.
      if (!frozen) AdvanceTimers(card, ms, skill_rate);
      if (card.mCastingSkill == nullptr && !disabled && !card.IsGaugeFull()) {
        card.mGaugeProgress = std::min(card.mGaugeFull, card.mGaugeProgress + ms * GaugeRate(card));
      }
    }
  }
  AdvanceDeckTimers(mPlayerCardDeck_1, ms);
  AdvanceDeckTimers(mPlayerCardDeck_2, ms);
  sim_ms_ += ms;
}

void Battle::RunMillisecond() {
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    for (std::size_t c = 0; c < deck->mCardList.size(); ++c) {
      Card& card = *deck->mCardList[c];
      if (card.IsDead()) {
        if (card.mWaitResurrection && --card.mAutoResurrectionWaitTime <= 0)
          resolver_->ReviveAfterWait(card);
        continue;
      }
      // Buffs added while this card's buffs run wait for the next millisecond.
      const bool frozen = IsFrozen(card);
      // Buffs are walked by id because processing or expiring one may change the list and shift
      // the indexes. The buffer is a shared member, so nothing called from the loop below may
      // refill it.
      scratch_ids_.clear();
      for (const Buff& b : card.mBuffList) {
        if (!frozen || b.mFunction == eFUNCTION_TYPE::Freeze) scratch_ids_.push_back(b.mID);
      }
      auto find = [&card](std::int32_t id) -> std::size_t {
        for (std::size_t i = 0; i < card.mBuffList.size(); ++i) {
          if (card.mBuffList[i].mID == id) return i;
        }
        return card.mBuffList.size();
      };
      for (std::int32_t id : scratch_ids_) {
        std::size_t i = find(id);
        if (i >= card.mBuffList.size()) continue;
        Buff& b = card.mBuffList[i];
        // Time left goes down before the period is checked, and expiry comes last, so a period
        // ending on the buff's final millisecond still counts. A 3000 ms buff with a 1000 ms
        // period, both starting full, processes three times and then expires.
        if (!b.IsLasting()) --b.mRemainMs;
        if (b.IsTick() && --b.mTickRemainMs <= 0) {
          // The period is reloaded before ProcessBuff, since the reference may no longer be valid
          // afterwards. The minimum of 1 keeps a zero period from staying due.
          b.mTickRemainMs += std::max<std::int64_t>(1, b.mTickMs);
          resolver_->ProcessBuff(card, i);
          if (card.IsDead()) break;
          i = find(id);
          if (i >= card.mBuffList.size()) continue;
        }
        if (!card.mBuffList[i].IsLasting() && card.mBuffList[i].mRemainMs <= 0) {
          resolver_->ExpireBuff(card, i);
          if (card.IsDead()) break;
        }
      }
      if (card.IsDead()) continue;
      // Read after the buffs have run, so a stun that ended in this millisecond already lets the
      // cast or gauge move.
      const bool disabled = card.IsDisabled();
      const std::int64_t skill_rate = SkillRate(card);
      if (card.mCastingSkill != nullptr && !disabled) {
        ActiveSkillBase& skill = *card.mCastingSkill;
        skill.mCastProgress += skill_rate;
        if (skill.mCastProgress >= skill.mCastFull) resolver_->CompleteCast(card);
      }
      // Frozen, disabled and dead are asked again from here on, because completing the cast may
      // have changed the card.
      if (!IsFrozen(card)) AdvanceTimers(card, 1, skill_rate);
      if (card.mCastingSkill == nullptr && !card.IsDisabled() && !card.IsDead() &&
          !card.IsGaugeFull()) {
        card.mGaugeProgress = std::min(card.mGaugeFull, card.mGaugeProgress + GaugeRate(card));
        // The clock moves on only after both sides have run, so cards filling in the same
        // millisecond get equal ready times and neither side gains from being handled first.
        if (card.IsGaugeFull()) card.mReadyMs = sim_ms_;
      }
    }
  }
  AdvanceDeckTimers(mPlayerCardDeck_1, 1);
  AdvanceDeckTimers(mPlayerCardDeck_2, 1);
  ++sim_ms_;
}

// Moves counters only: no buff is processed or expired, no cast completes and no card revives.
// Values wait at zero or full until the server's records settle them. Missing decks are accepted,
// as this path does not pass ClockHeld.
void Battle::MirrorMilliseconds(std::int64_t ms) {
  if (ms <= 0) return;
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    for (auto& owned : deck->mCardList) {
      Card& card = *owned;
      if (card.IsDead()) continue;
      for (Buff& b : card.mBuffList) {
        if (!b.IsLasting()) b.mRemainMs = std::max<std::int64_t>(0, b.mRemainMs - ms);
      }
      const std::int64_t skill_rate = SkillRate(card);
      if (card.mCastingSkill != nullptr) {
        card.mCastingSkill->mCastProgress = std::min(
            card.mCastingSkill->mCastFull, card.mCastingSkill->mCastProgress + ms * skill_rate);
      }
      AdvanceTimers(card, ms, skill_rate);
      if (card.mCastingSkill == nullptr) {
        card.mGaugeProgress = std::min(card.mGaugeFull, card.mGaugeProgress + ms * GaugeRate(card));
      }
    }
  }
  AdvanceDeckTimers(mPlayerCardDeck_1, ms);
  AdvanceDeckTimers(mPlayerCardDeck_2, ms);
  sim_ms_ += ms;
}

void Battle::SetFinishTimeout(KVL::DateTime begin, KVL::DateTime finish) {
  mTime_BeginTime = begin;
  mTime_FinishTime = finish;
}

// Runs apart from Tick, so play time goes on while records or a ready card hold the battle clock.
bool Battle::TickReal(float delta, KVL::DateTime now) {
  if (IsFinished()) return false;
  if (!mBattlePlayTimeRealStart || !(delta > 0)) return true;
  const std::int64_t us = std::llround(std::min(static_cast<double>(delta), 3600.0) * 1e6);
  const double dt = static_cast<double>(us) / 1e6;
  play_include_pause_us_ += us;
  if (!Time_PlayTotal_Pause) play_us_ += us;
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    deck->BattleTime_PlayTotalIncludePause += dt;
    if (!Time_PlayTotal_Pause) deck->BattleTime_PlayTotal += dt;
  }
  // Server-run battles keep their totals but are not ended from here.
  if (WithServerSide() || state_ == eState::Created) return true;
  const float play_time = static_cast<float>(Time_PlayTotal());
  if (mTime_FinishTime && now >= *mTime_FinishTime) {
    FinishWith(MyBattleIndex(), eBATTLE_FORCED_FINISHED_REASON::TimeFinished, play_time, false);
    return false;
  }
  bool expired = false;
  switch (mUITimeType) {
    case eCheckBattleTimeType::PlayTotal:
      // A limit of zero means no limit.
      expired = Timeout_PlayTotal > 0 && Time_PlayTotal() >= Timeout_PlayTotal;
      break;
    case eCheckBattleTimeType::PlayTotalIncludePause:
      expired = Timeout_PlayTotal > 0 && Time_PlayTotalIncludePause() >= Timeout_PlayTotal;
      break;
    case eCheckBattleTimeType::ActiveTime:
      expired = Timeout_ActiveTotal > 0 && Time_ActiveTotal() >= Timeout_ActiveTotal;
      break;
  }
  if (expired) {
    FinishWith(MyBattleIndex(), eBATTLE_FORCED_FINISHED_REASON::TimeExpired, play_time, false);
    return false;
  }
  // Catches up on every whole second passed. Going from 0.9 to 3.2 calls the event three times,
  // each with the total of 3.2. The finish is checked each time because a handler may end the
  // battle.
  while (Time_PlayTotal() >= next_event_second_ && !IsFinished()) {
    mBattleEvent.OnPlayTime(*this, Time_PlayTotal());
    next_event_second_ += 1;
  }
  return true;
}

void Battle::SetTime_PlayTotal(double seconds) {
  // Negative and NaN values become zero, and the cap keeps the microseconds within 64 bits.
  play_us_ = seconds > 0 ? std::llround(std::min(seconds, 1e9) * 1e6) : 0;
}
