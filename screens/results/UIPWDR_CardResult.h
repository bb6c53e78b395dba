#pragma once
// UIPWDR_CardResult: one deck card's exp cell on a result panel: the card, its exp gauge and
// percentage, and a count-up from the before-battle exp and level to the after-battle ones, with a
// level-up effect at the end of every gained level's gauge pass. The counters run on game time and
// are advanced by the cell's own update.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "framework/media/widgets/JQNumeric.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "net/messages/CS_CardData.h"
#include "ui/UI_CardMiddle.h"

class UIPWDR_CardResult : public engine::Behaviour {
  ENGINE_COMPONENT(UIPWDR_CardResult, engine::Behaviour)

 public:
  static constexpr float LEVELUP_PASS_TIME = 0.2f;
  static constexpr float FINAL_PASS_TIME = 0.5f;

  engine::Ref<UILabel> m_ExpPercentText;
  engine::Ref<UIProgressBar> m_ExpProgress;
  ENGINE_REFS(m_ExpPercentText)
  ENGINE_OPTIONAL_REFS(m_ExpProgress, mCardMiddle)

  void Init();
  void Setup(std::int32_t cardIdn, std::int32_t level, float expAmount, const CS_CardData& card);
  void SetActive(bool active);
  void UnSet();
  void UnInit();
  void Reset();
  void UpdateExpAndLevel(float expAmount, std::int32_t level, float countTime,
                         const std::string& levelUpEffectId);
  void PlayLevelUP() {}
  void Update() override;

  std::int32_t CardIDN() const { return mCardIDN; }
  bool IsActive() const { return mIsActive; }
  std::int32_t ShownLevel() const { return mShownLevel; }
  bool IsCounting() const { return mLevelNum || mExpGaugeNum || mExpGaugeLevelupNum; }

 private:
  bool AtCap(std::int32_t level) const;
  void ShowGauge(float value, bool atCap);
  void ShowLevel(std::int32_t level);
  std::string EffectCopyName() const;

  engine::Ref<UI_CardMiddle> mCardMiddle;
  bool mIsActive = false;
  std::int32_t mCardIDN = 0;
  float mPrevExpAmount = 0;
  std::int32_t mPrevLevel = 0;
  std::int32_t mResultLevel = 0;
  std::int32_t mShownLevel = 0;
  std::optional<CS_CardData> mCardData;
  float mUpdateExpAmount = 0;
  std::string mLevelUpEffectID;
  std::optional<JQNumeric> mLevelNum;
  std::optional<JQNumericFloat> mExpGaugeNum;
  std::optional<JQNumericFloat> mExpGaugeLevelupNum;
  std::int32_t mLevelupPassesLeft = 0;
};
