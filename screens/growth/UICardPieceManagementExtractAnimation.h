#pragma once
// UICardPieceManagementExtractAnimation: the guarantee gauge of the card piece page. The page gives
// it a progress value whose whole part is the guarantee grade reached and whose fraction is the way
// to the next grade; the ring counts towards it at CIRCLE_FILL_TIME seconds per whole grade, the
// card picture changes at each grade, and the fee of the shown grade follows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "ui/UIIcon.h"

class UICardPieceManagementExtractAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(UICardPieceManagementExtractAnimation, engine::Behaviour)

 public:
  static constexpr float CIRCLE_FILL_TIME = 0.5f;
  enum class eCardAnimation : int { None = 0, Active = 1, InActive = 2, Change = 3, Idle = 4 };

  engine::Ref<UISprite> m_Card;
  engine::Ref<UISprite> m_Circle;
  engine::Ref<UISprite> m_CircleClone;             // the burst of a grade reached or lost
  engine::Ref<engine::Animation> m_CardAnimation;  // the card picture's four clips
  engine::Ref<UIWidget> m_PercentBG;
  engine::Ref<UILabel> m_PercentText;
  engine::Ref<UIWidget> m_FeeBG;
  engine::Ref<UIIcon> m_FeeType;
  engine::Ref<UILabel> m_FeeText;
  ENGINE_REFS(m_Card, m_Circle, m_PercentBG, m_PercentText, m_FeeBG, m_FeeText)
  ENGINE_OPTIONAL_REFS(m_FeeType, m_CircleClone, m_CardAnimation)

  // The clip of the card animation named after the value ("Active", "InActive", ...).
  static const char* ClipName(eCardAnimation clip);

  void Init();
  void UnInit();
  void StartAnim(float target, bool instant);
  void UpdateFee(int32_t grade);
  void UpdateFee() { UpdateFee(mCurrentGrade); }
  static int32_t GetGrade(float value, float& fraction);
  void Update() override;

  int32_t CurrentGrade() const { return mCurrentGrade; }
  float CurrentValue() const { return mCurrentCircleValue; }
  bool Counting() const { return mCounting; }
  eCardAnimation LastClip() const { return mLastClip; }
  int32_t FeeShown() const { return mLastFeeValue; }

 private:
  void ShowValue(int32_t grade, float fraction);
  void PlayClip(eCardAnimation clip);
  // The second ring: grown (a grade reached) shows full and shrinks away; shrunk (a grade lost)
  // grows in from nothing and hides when it is done.
  void Burst(bool grown, float seconds);
  void OnFeeCount(int32_t value, JQNumericMonitoringType state);

  int32_t mCurrentGrade = 0;
  float mCurrentCircleValue = 0;
  int32_t mTargetGrade = 0;
  float mTargetCircleValue = 0;
  int32_t mLastFeeValue = 0;
  bool mCounting = false;
  float mCountFrom = 0;
  float mCountSeconds = 0;
  float mCountElapsed = 0;
  eCardAnimation mLastClip = eCardAnimation::None;
  std::shared_ptr<JQNumericMonitoringManager> mNumericManager;
  JQNumericMonitoringInt* mNumericFeeMonitor = nullptr;
};
