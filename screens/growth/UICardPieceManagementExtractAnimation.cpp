/*
 * Runs a gauge value towards a target frame by frame and turns each change of its whole part into
 * a card picture, a clip, a ring burst and a fee. StartAnim either draws the target at once or
 * stores a start value and a duration, from which Update works out the value, splits it with
 * GetGrade and draws it with ShowValue. The fee takes a second path: UpdateFee sets mLastFeeValue,
 * and a numeric monitor, driven from Update, reads it and writes the label through OnFeeCount.
 * Init must come first, as it builds that monitor.
 */
#include "screens/growth/UICardPieceManagementExtractAnimation.h"

#include <cmath>
#include <vector>

#include "base/UIColor.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "screens/growth/CardPieceExtractionRules.h"
#include "ui/DialoguePort.h"
#include "ui/UIGameBuffTip.h"

namespace {

const std::vector<eGameBuffType> kFeeDiscount{eGameBuffType::CardPieceExtractionDiscount};

}  // namespace

void UICardPieceManagementExtractAnimation::Init() {
  m_Card->transform().set_localScale({0, 0, 0});
  m_PercentText->set_text("0 %");
  m_PercentBG->set_alpha(0.0f);
  m_Circle->set_fillAmount(0.0f);
  mCurrentCircleValue = 0;
  mCurrentGrade = 0;
  mTargetCircleValue = 0;
  m_FeeBG->set_alpha(0.0f);
  m_FeeText->set_text("");
  mLastFeeValue = 0;
  mCounting = false;
  if (UISprite* clone = m_CircleClone.get()) {
    clone->set_alpha(0.0f);
    clone->transform().set_localScale({0, 0, 0});
  }
  mNumericManager = std::make_shared<JQNumericMonitoringManager>();
  // The monitor reads mLastFeeValue through a raw this, so it must not run after this component is
  // gone. UnInit clears the manager and drops the pointer for that reason.
  mNumericFeeMonitor = &mNumericManager->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastFeeValue; },
      [this](int32_t value, JQNumericMonitoringType state) { OnFeeCount(value, state); }, 0.5f));
}

void UICardPieceManagementExtractAnimation::UnInit() {
  mCounting = false;
  if (mNumericManager) mNumericManager->Clear();
  mNumericFeeMonitor = nullptr;
}

const char* UICardPieceManagementExtractAnimation::ClipName(eCardAnimation clip) {
  switch (clip) {
    case eCardAnimation::Active:
      return "Active";
    case eCardAnimation::InActive:
      return "InActive";
    case eCardAnimation::Change:
      return "Change";
    case eCardAnimation::Idle:
      return "Idle";
    case eCardAnimation::None:
      break;
  }
  return "";
}

void UICardPieceManagementExtractAnimation::PlayClip(eCardAnimation clip) {
  // Recorded even without an animation component, because StartAnim later asks whether a clip was
  // ever requested.
  mLastClip = clip;
  engine::Animation* anim = m_CardAnimation.get();
  if (anim == nullptr) return;
  // InActive has no follow-up, since idling would bring back a card that has just gone, and Idle
  // is where the chain from Active and Change ends.
  if (clip == eCardAnimation::InActive || clip == eCardAnimation::Idle) {
    anim->Play(ClipName(clip));
    return;
  }
  // Once the card has come alive or changed it idles.
  engine::Ref<UICardPieceManagementExtractAnimation> self(this);
  anim->Play(ClipName(clip), [self] {
    if (self) self->PlayClip(eCardAnimation::Idle);
  });
}

void UICardPieceManagementExtractAnimation::Burst(bool grown, float seconds) {
  UISprite* clone = m_CircleClone.get();
  if (clone == nullptr) return;
  // A loss that starts exactly on a whole value, such as 2.0, has no fraction left to drain, so
  // the ring is hidden instead of being tweened over zero seconds.
  if (!grown && seconds <= 0) {
    clone->set_alpha(0.0f);
    return;
  }
  clone->set_fillAmount(1.0f);
  const float from = grown ? 1.0f : 0.0f;
  const float to = grown ? 0.0f : 1.0f;
  clone->transform().set_localScale({from, from, 1});
  clone->set_alpha(from);
  TweenScale::Begin(clone->gameObject(), seconds, {to, to, 1});
  TweenAlpha& fade = TweenAlpha::Begin(clone->gameObject(), seconds, to);
  // Drops callbacks an earlier burst may have left on this tween, so they don't pile up; a shrunk
  // burst adds its own below.
  fade.onFinished.clear();
  if (!grown) {
    engine::Ref<UISprite> ring(clone);
    fade.onFinished.emplace_back(
        [ring] {
          if (ring) ring->set_alpha(0.0f);
        },
        true);
  }
}

void UICardPieceManagementExtractAnimation::OnFeeCount(int32_t value,
                                                       JQNumericMonitoringType state) {
  if (state == JQNumericMonitoringType::Reset) return;
  m_FeeText->set_text(KVL::Format("{0:N0}", value));
  // The discount tip waits for the end of the count, when the label shows the final fee; UpdateFee
  // hides it before a new count.
  if (state == JQNumericMonitoringType::Finish && value > 0)
    UIGameBuffTip::CheckGameBuffTip(m_FeeText.get(), value, false, &kFeeDiscount);
}

// Splits a progress value by taking off whole units: 2.25 gives grade 2 and fraction 0.25. An
// exact 1.0 is already grade 1 with an empty ring, not grade 0 with a full one.
int32_t UICardPieceManagementExtractAnimation::GetGrade(float value, float& fraction) {
  int32_t grade = 0;
  while (value >= 1.0f) {
    value -= 1.0f;
    ++grade;
  }
  fraction = value;
  return grade;
}

void UICardPieceManagementExtractAnimation::ShowValue(int32_t grade, float fraction) {
  m_PercentText->set_text(WQX_Text::PercentDetailString(fraction, 2));
  // The percent background hides only near the very start, below 0.1 % at grade 0. From grade 1 on
  // it stays, even when the fraction is back at 0.
  m_PercentBG->set_alpha(grade == 0 && fraction < 0.001f ? 0.0f : 1.0f);
  m_Circle->set_fillAmount(fraction);
}

void UICardPieceManagementExtractAnimation::StartAnim(float target, bool instant) {
  // Compares with the target, not with the value on show, so asking again for the same target
  // during a count doesn't restart it.
  if (target == mTargetCircleValue) return;
  DialoguePort::Get().CustomEvent("UICardPieceManagementExtractAnimation_Start", this);
  mTargetCircleValue = target;
  float fraction = 0;
  const int32_t grade = GetGrade(target, fraction);
  mTargetGrade = grade;
  if (instant) {
    ShowValue(grade, fraction);
    UpdateFee(grade);
    if (grade >= 1) {
      m_Card->set_spriteName(KVL::Format("img_cardG{0}", grade));
      m_Card->transform().set_localScale({1, 1, 1});
      PlayClip(eCardAnimation::Idle);
    } else if (mLastClip != eCardAnimation::None) {
      PlayClip(eCardAnimation::InActive);
    }
    return;
  }
  // A count always ends with AnimationEnd, so the tutorial may hold input over it (an instant
  // change has no end and raises only Start).
  DialoguePort::Get().CustomEvent("UICardPieceManagementExtractAnimation_AnimationStart", this);
  mCounting = true;
  mCountFrom = mCurrentCircleValue;
  mCountElapsed = 0;
  // Time grows with distance, so the speed is the same for any jump: from 0.4 to 2.2 is 1.8
  // grades, or 0.9 s.
  mCountSeconds = CIRCLE_FILL_TIME * std::fabs(target - mCurrentCircleValue);
  // The first loss is played when the count starts, not when the grade drops. From 2.4 down to 0.3
  // the ring burst lasts 0.4 * 0.5 = 0.2 s, just until the count reaches 2.0; Update starts the
  // next one there.
  if (grade < mCurrentGrade) {
    PlayClip(mCurrentGrade == 1 ? eCardAnimation::InActive : eCardAnimation::Change);
    float current = 0;
    GetGrade(mCurrentCircleValue, current);
    Burst(false, current * CIRCLE_FILL_TIME);
  }
}

void UICardPieceManagementExtractAnimation::Update() {
  if (mNumericManager) mNumericManager->Update();
  if (!mCounting) return;
  mCountElapsed += engine::Time::deltaTime();
  const bool ended = mCountElapsed >= mCountSeconds;
  // Ending on the stored target avoids rounding drift, and testing ended first keeps a count of
  // zero length from dividing by zero.
  const float value =
      ended ? mTargetCircleValue
            : mCountFrom + (mTargetCircleValue - mCountFrom) * (mCountElapsed / mCountSeconds);
  mCurrentCircleValue = value;
  float fraction = 0;
  const int32_t grade = GetGrade(value, fraction);
  ShowValue(grade, fraction);
  if (grade != mCurrentGrade) {
    if (grade >= 1) {
      m_Card->set_spriteName(KVL::Format("img_cardG{0}", grade));
      m_Card->transform().set_localScale({1, 1, 1});
    }
    if (grade > mCurrentGrade) {
      PlayClip(mCurrentGrade == 0 ? eCardAnimation::Active : eCardAnimation::Change);
      // A frame long enough to cross several grades still gives one clip and one burst, for the
      // grade it lands on.
      Burst(true, CIRCLE_FILL_TIME);
    } else if (grade >= 1 && mTargetGrade < grade) {
      PlayClip(grade == 1 ? eCardAnimation::InActive : eCardAnimation::Change);
      Burst(false, CIRCLE_FILL_TIME);
    }
    mCurrentGrade = grade;
    UpdateFee(grade);
  }
  if (ended) {
    // Cleared before the event, so that a handler calling StartAnim keeps the new count running.
    mCounting = false;
    DialoguePort::Get().CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd", this);
  }
}

void UICardPieceManagementExtractAnimation::UpdateFee(int32_t grade) {
  const CS_CardPieceExtractionGuaranteeInfo* entry =
      PlayerCardData::Instance().GetCardPieceExtractionGuranteeInfo(grade);
  if (entry == nullptr || entry->fee <= 0) {
    mLastFeeValue = 0;
    m_FeeBG->set_alpha(0.0f);
    m_FeeText->set_text("");
    return;
  }
  m_FeeBG->set_alpha(1.0f);
  if (m_FeeType) m_FeeType->SetupPointIcon(entry->fee_type);
  // The label counts to the undiscounted fee; the tip beside it shows a discount once it is there.
  mLastFeeValue = entry->fee;
  UIGameBuffTip::HideUI(m_FeeText.get());
  // The colour is decided by CardPieceExtractionRules::Fee, while the label counts to entry->fee,
  // so the two can rest on different amounts.
  const bool short_of =
      PlayerData::Instance().GetPoint(entry->fee_type) < CardPieceExtractionRules::Fee(*entry);
  m_FeeText->set_color(UIColor::GetPresetColor(short_of ? UIColor::eCOLOR_PRE_SET::Red
                                                        : UIColor::eCOLOR_PRE_SET::White));
}
