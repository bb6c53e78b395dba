/*
 * Runs a buff icon from Setup to its return through a finished callback, and counts the uses of a
 * counting buff's effect widget. Setup fills the icon, Tick moves its clock and label, and Remove
 * or RemoveImmediate ends it, both passing through Clear before the callback gets the icon. Effect
 * calls go to the widget in mEffect when there is one, otherwise to the card. A zero mBuffID marks
 * an idle icon, which Tick skips.
 */
#include "screens/battle_hud/UIBattle_Buff.h"

#include <cmath>
#include <cstdio>

#include "battle/engine/Card.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WaitEventDelegate.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"

namespace {

void SetPlaying(const engine::Ref<engine::Animation>& animation, bool play) {
  if (!animation) return;
  if (play) {
    animation->Play();
  } else {
    animation->Stop();
  }
}

}  // namespace

void UIBattle_Buff::Setup(UIBattle_Card* card, bool forLarge, std::int32_t id,
                          eFUNCTION_TYPE function, eSKILL_BUFF_TYPE type, float duration,
                          float remain, float value, std::uint64_t sortIdx, std::string effectId,
                          WaitEventDelegate* wait, bool clientCopy) {
  gameObject().SetActive(true);
  mCard = card;
  mForLarge = forLarge;
  mBuffID = id;
  mBuffFunctionType = function;
  mBuffType = type;
  mDuration = duration;
  mRemainDuration = remain;
  mRealBuff = false;
  // Icons that fail these tests keep the passed remaining time, and Tick counts them down by
  // deltaTime instead of reading the engine's buff.
  if (!forLarge && !clientCopy && card != nullptr && card->GetCard() != nullptr) {
    // A real buff counts its own time: the icon starts where the buff stands.
    if (const Buff* buff = card->GetCard()->GetBuff(id); buff != nullptr && !buff->mForClientSync) {
      mRealBuff = true;
      mRemainDuration = buff->RemainDuration();
    }
  }
  mProcessValue = value;
  mSortIdx = sortIdx;
  // With an empty effect id the large view's icon never starts an effect: PlayEffect returns 0 for
  // it.
  mEffectID = forLarge ? std::string() : std::move(effectId);
  // An effect widget has to be attached after Setup, since this drops whatever was there.
  mEffect = nullptr;
  if (m_Frame) {
    int frame = 0;
    // The type wins over the duration: a DeBuff lasting kPermanentDuration gets frame 2, and frame
    // 3 is left to permanent buffs of neither type.
    if (type == eSKILL_BUFF_TYPE::DeBuff) {
      frame = 2;
    } else if (type == eSKILL_BUFF_TYPE::Buff) {
      frame = 1;
    } else if (duration == kPermanentDuration) {
      frame = 3;
    }
    m_Frame->set_activeIndex(frame);
  }
  if (m_Icon) m_Icon->set_spriteName("icon_buff_" + std::to_string(static_cast<int>(function)));
  // The frame fades in where its view is on screen; elsewhere it is simply there.
  const bool shownNow = card != nullptr && OnScreen(card->IsCardLarge());
  // A fade still running from earlier would go on writing the alpha set below.
  if (mFade) mFade->set_enabled(false);
  if (m_Frame) {
    if (shownNow) {
      m_Frame->set_alpha(0.0f);
      if (UISprite* sprite = m_Frame->mSprite()) {
        TweenAlpha& fade = TweenAlpha::Begin(sprite->gameObject(), kFadeSeconds, 1.0f);
        fade.from = 0.0f;
        mFade = &fade;
      }
      if (wait != nullptr) wait->AddWaitTime(kFadeSeconds);
    } else {
      m_Frame->set_alpha(1.0f);
    }
  }
  // A remaining time of 0 or more never rounds to -1, so ShowTime writes the label even when the
  // new buff starts on the number shown before.
  mShownSeconds = -1;
  mTimeAnimPlaying = false;
  // Zero and the negative kPermanentDuration both mean untimed: the label stays empty and Tick
  // returns early.
  if (duration > 0) {
    ShowTime();
    SetPlaying(m_TimeTextAnim, true);
    mTimeAnimPlaying = true;
  } else if (m_TimeText) {
    m_TimeText->set_text("");
  }
  SetDisable(false);
}

std::int32_t UIBattle_Buff::HeldBuffId(const Card* card) {
  return card != nullptr && card->mPauseDecreaseDefenseReaminCoolTime ? card->mFireDefenseBuffId
                                                                      : 0;
}

void UIBattle_Buff::Tick(float deltaTime, bool frozen, std::int32_t heldBuffId) {
  if (mBuffID == 0 || mDuration <= 0) return;
  if (frozen && mBuffFunctionType != eFUNCTION_TYPE::Freeze) {
    // Under a freeze every other icon holds still, its time shown whole.
    if (mTimeAnimPlaying) {
      SetPlaying(m_TimeTextAnim, false);
      mTimeAnimPlaying = false;
      if (m_TimeText) m_TimeText->set_alpha(1.0f);
    }
    // Leaving here also skips the countdown. An icon counted by deltaTime keeps its remaining time
    // through the freeze, while a real one reads its buff again on the next unfrozen tick.
    return;
  }
  // Without this return the block below would restart the text animation that was stopped when the
  // time ran out.
  if (mRemainDuration <= 0) return;
  if (!mTimeAnimPlaying) {
    SetPlaying(m_TimeTextAnim, true);
    mTimeAnimPlaying = true;
  }
  const Card* card = mRealBuff && mCard != nullptr ? mCard->GetCard() : nullptr;
  const Buff* buff = card != nullptr ? card->GetBuff(mBuffID) : nullptr;
  // A live engine buff comes first, so the held id matters only to icons without one. Once the
  // buff is reserved for removal, the icon counts on by itself from the last time read.
  if (buff != nullptr && !buff->RemoveReserved) {
    mRemainDuration = std::max(0.0f, buff->RemainDuration());
  } else if (heldBuffId == mBuffID) {
    // The defence buff stands still while its cool time does.
  } else {
    mRemainDuration = std::max(0.0f, mRemainDuration - deltaTime);
  }
  if (mRemainDuration <= 0) {
    SetPlaying(m_TimeTextAnim, false);
    mTimeAnimPlaying = false;
  }
  ShowTime();
}

void UIBattle_Buff::SetDisable(bool disable) {
  if (m_Disable) m_Disable->set_alpha(disable ? 1.0f : 0.0f);
  if (mForLarge) return;
  // The buff's effect on the card darkens with it: its own effect widget's, else the shared one.
  const float darkness = disable ? 0.9f : 0.0f;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (const UIBattle_BuffEffect* effect = mEffect.get()) {
    // A widget with no emitter name darkens nothing; the shared emitter is not tried in its place.
    if (!effect->mEmitterName.empty())
      effects.SetEmitterRootColorDarkness(effect->mEffectID, effect->mEmitterName, darkness);
  } else if (!mEffectID.empty() && !mEmitterName.empty()) {
    effects.SetEmitterRootColorDarkness(mEffectID, mEmitterName, darkness);
  }
}

void UIBattle_Buff::BuffProcess(float value) {
  // The value is stored even when the icon is large or hidden behind the large view; only the
  // animation and effect are skipped.
  mProcessValue = value;
  if (mForLarge || mCard == nullptr || mCard->IsCardLarge()) return;
  SetPlaying(m_IconAnim, true);
  PlayEffect(true, "Hit", false);
}

float UIBattle_Buff::PlayEffect(bool process, std::string_view emitter, bool ignoreReferenceCheck) {
  if (mForLarge || mEffectID.empty() || mCard == nullptr) return 0.0f;
  if (UIBattle_BuffEffect* effect = mEffect.get())
    return effect->PlayEffect(process, emitter, ignoreReferenceCheck);
  return mCard->PlayBuffEffect(*this, process, emitter, ignoreReferenceCheck);
}

bool UIBattle_Buff::StopEffect(bool forced) {
  if (mCard == nullptr) return false;
  if (UIBattle_BuffEffect* effect = mEffect.get()) return effect->StopEffect(forced);
  mCard->StopBuffEffect(*this, forced);
  // For a shared effect true means only that the card was asked to stop it, whereas a widget
  // answers whether it really halted.
  return true;
}

void UIBattle_Buff::Remove(Buff::eRemoveType type, WaitEventDelegate* wait,
                           FinishedCallback finished, bool cardShownLarge) {
  mFinished = std::move(finished);
  const eFUNCTION_TYPE function = mBuffFunctionType;
  SetPlaying(m_TimeTextAnim, false);
  mTimeAnimPlaying = false;
  if (!mForLarge && !cardShownLarge && type == Buff::eRemoveType::None &&
      (function == eFUNCTION_TYPE::Freeze || function == eFUNCTION_TYPE::InstantKill)) {
    // Freeze and instant kill show their end before the icon goes.
    const float seconds = PlayEffect(false, "Finish", false);
    // The wait is extended now because RemoveAfter hands Finish no wait; on this path the closing
    // fade adds nothing to it.
    if (wait != nullptr) wait->AddWaitTime(seconds);
    StopEffect(false);
    StartTask(RemoveAfter(seconds, type, cardShownLarge), "buff-finish");
    return;
  }
  Finish(type, wait, cardShownLarge);
}

engine::Task UIBattle_Buff::RemoveAfter(float seconds, Buff::eRemoveType type,
                                        bool cardShownLarge) {
  if (seconds > 0) co_await engine::WaitSeconds{seconds};
  Finish(type, nullptr, cardShownLarge);
}

void UIBattle_Buff::Finish(Buff::eRemoveType type, WaitEventDelegate* wait, bool cardShownLarge) {
  StopEffect(false);
  const auto finish = [this] {
    // The callback is moved out first, so it may reuse the icon and set a new mFinished without
    // destroying the function that is running. It runs after Clear and therefore sees mBuffID as
    // 0.
    FinishedCallback done = std::move(mFinished);
    mFinished = nullptr;
    Clear();
    if (done) done(*this);
  };
  // With nothing to fade, the callback runs before Finish returns, so a caller of Remove must be
  // ready to get the icon back during the call.
  if (!OnScreen(cardShownLarge) || !m_Frame || m_Frame->mSprite() == nullptr) {
    finish();
    return;
  }
  if (type == Buff::eRemoveType::DeleteState) {
    SoundPort::Get().PlayOneShot("UI_BuffDelete");
    SetPlaying(m_IconAnim, true);
  }
  // Stops a fade-in that has not ended, which would pull the alpha up against the fade-out.
  if (mFade) mFade->set_enabled(false);
  if (wait != nullptr) wait->AddWaitTime(kFadeSeconds);
  TweenAlpha& fade = TweenAlpha::Begin(m_Frame->mSprite()->gameObject(), kFadeSeconds, 0.0f);
  fade.onFinished.emplace_back(finish, true);
  mFade = &fade;
}

void UIBattle_Buff::RemoveImmediate(FinishedCallback finished) {
  // The forced stop halts the widget whatever its count. The unforced one below also reaches an
  // effect shared through the card, and must precede Clear, which empties mEffectID and mEffect.
  if (UIBattle_BuffEffect* effect = mEffect.get()) effect->StopEffect(true);
  SetPlaying(m_TimeTextAnim, false);
  mTimeAnimPlaying = false;
  StopEffect(false);
  Clear();
  if (finished) finished(*this);
}

void UIBattle_Buff::Clear() {
  mBuffID = 0;
  mBuffFunctionType = eFUNCTION_TYPE::None;
  mBuffType = eSKILL_BUFF_TYPE::None;
  mEffectID.clear();
  mEmitterName.clear();
  mEffectShared = false;
  mRealBuff = false;
  mEffect = nullptr;
  if (mFade) mFade->set_enabled(false);
  mFade = nullptr;
  // A fade-out ends at alpha 0; the next use must not inherit an invisible frame.
  if (m_Frame) m_Frame->set_alpha(1.0f);
}

void UIBattle_Buff::ShowTime() {
  if (mDuration <= 0) {
    if (!m_TimeText) return;
    m_TimeText->set_text("");
    mShownSeconds = -1;
    return;
  }
  // Rounded as "%.0f" rounds (to nearest, ties to even). The label is looked at only when the
  // seconds change: every icon shows its time each frame.
  const float seconds = std::nearbyint(mRemainDuration);
  // From 3.4 down to 2.6 the rounded value stays 3 and the label is left alone; at 2.5 the tie
  // goes to the even 2 and the text is written again.
  if (seconds == mShownSeconds || !m_TimeText) return;
  mShownSeconds = seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(mRemainDuration));
  m_TimeText->set_text(text);
}

// ---- the counting buffs' effect widget ----

void UIBattle_BuffEffect::Setup(UIBattle_Card& card, std::string effectId) {
  gameObject().SetActive(true);
  mCard = &card;
  mEffectID = std::move(effectId);
  mRefCount = 0;
  mEmitterName.clear();
  // Process plays are refused until the owner sets this flag, which has to happen after Setup.
  mHasProcessEffect = false;
}

float UIBattle_BuffEffect::PlayEffect(bool process, std::string_view emitter,
                                      bool ignoreReferenceCheck) {
  if (mCard == nullptr || mEffectID.empty()) return 0.0f;
  // Checked before the count rises, so a refused process play takes no use that would need a stop.
  if (process && !mHasProcessEffect) return 0.0f;
  ++mRefCount;
  // A normal play starts the effect only for the first use: 0 becomes 1 and plays, 1 becomes 2 and
  // returns 0. An ignoring play always starts it but takes a use only from 0: at 2 the count goes
  // to 3 and back to 2.
  if (!ignoreReferenceCheck && mRefCount != 1) return 0.0f;
  if (ignoreReferenceCheck && mRefCount > 1) --mRefCount;
  return mCard->PlayBuffEffectOn(*this, emitter);
}

bool UIBattle_BuffEffect::StopEffect(bool forced) {
  if (mCard == nullptr) return false;
  // Two uses need two unforced stops: 2 to 1 returns false, 1 to 0 halts. The floor at 0 keeps an
  // extra stop from making the count negative, which would stop the next play from reaching 1.
  mRefCount = forced ? 0 : std::max(0, mRefCount - 1);
  if (mRefCount > 0) return false;
  mCard->HaltBuffEffect(*this);
  return true;
}
