/*
 * Shows one card's exp and level and counts them up to the after-battle values. Setup stores the
 * starting values, UpdateExpAndLevel chooses the counters, and Update advances them and drops each
 * when it is done. With a level gain the gauge fills once per level and then hands over to a final
 * pass; without one a single counter runs. Reset returns the cell to the values Setup stored.
 */
#include "screens/results/UIPWDR_CardResult.h"

#include <cmath>

#include "base/GlobalData.h"
#include "framework/core/WQX_Text.h"
#include "player/PlayerCardData.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/PrefabManager.h"

namespace {

constexpr const char* kMaxLevelText = "POPUP_BattleResult_WorldDungeonSweep_MAXLevel";

}  // namespace

bool UIPWDR_CardResult::AtCap(std::int32_t level) const {
  return level >= PlayerCardData::Instance().mCardConfig().card_level_max;
}

void UIPWDR_CardResult::ShowGauge(float value, bool atCap) {
  if (atCap) {
    m_ExpPercentText->set_text(GlobalData::GetLocalizeText(kMaxLevelText));
    if (UIProgressBar* bar = m_ExpProgress.get()) bar->set_value(1);
    return;
  }
  m_ExpPercentText->set_text(WQX_Text::PercentDetailString(value, 2));
  if (UIProgressBar* bar = m_ExpProgress.get()) bar->set_value(value);
}

void UIPWDR_CardResult::ShowLevel(std::int32_t level) {
  mShownLevel = level;
  if (UI_CardMiddle* card = mCardMiddle.get()) card->UpdateLevel(level);
}

// Playing and halting the effect both build this name from mCardIDN, so they address the same copy
// only while the cell keeps its card; UnSet sets the id to 0.
std::string UIPWDR_CardResult::EffectCopyName() const {
  return "Act_" + std::to_string(mCardIDN);
}

void UIPWDR_CardResult::Init() {
  if (UIProgressBar* bar = m_ExpProgress.get()) bar->set_value(0);
  m_ExpPercentText->set_text("0%");
  // A widget still held from an earlier Init is kept, so a repeated call does not borrow a second
  // one.
  if (!mCardMiddle) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", &gameObject());
      if (UI_CardMiddle* card = mCardMiddle.get()) card->AddWidgetsDepth(0, 30);
    }
  }
}

void UIPWDR_CardResult::Setup(std::int32_t cardIdn, std::int32_t level, float expAmount,
                              const CS_CardData& card) {
  SetActive(true);
  mCardIDN = cardIdn;
  mPrevLevel = level;
  mResultLevel = level;
  mPrevExpAmount = expAmount;
  mCardData = card;
  ShowGauge(expAmount, AtCap(level));
  if (UI_CardMiddle* widget = mCardMiddle.get())
    widget->Setup(static_cast<const CS_CardBaseData&>(card), false);
  ShowLevel(level);
}

void UIPWDR_CardResult::SetActive(bool active) {
  mIsActive = active;
  gameObject().SetActive(active);
}

void UIPWDR_CardResult::UnSet() {
  mCardIDN = 0;
  if (UI_CardMiddle* card = mCardMiddle.get()) card->UnSet();
}

void UIPWDR_CardResult::UnInit() {
  if (UI_CardMiddle* card = mCardMiddle.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
  }
  mCardMiddle = nullptr;
  mCardData.reset();
  mLevelNum.reset();
  mExpGaugeNum.reset();
  mExpGaugeLevelupNum.reset();
}

void UIPWDR_CardResult::Reset() {
  if (!mLevelUpEffectID.empty())
    HomeEffectPort::Get().HaltEffect(mLevelUpEffectID, EffectCopyName());
  ShowLevel(mPrevLevel);
  ShowGauge(mPrevExpAmount, AtCap(mPrevLevel));
  // Counters left running would overwrite the restored level and gauge on the next Update.
  mLevelNum.reset();
  mExpGaugeNum.reset();
  mExpGaugeLevelupNum.reset();
}

void UIPWDR_CardResult::UpdateExpAndLevel(float expAmount, std::int32_t level, float countTime,
                                          const std::string& levelUpEffectId) {
  mLevelUpEffectID = levelUpEffectId;
  mUpdateExpAmount = expAmount;
  mResultLevel = level;
  // From level 5 to 7 the gauge runs from the old exp to full, then from 0 to full, 0.2 seconds
  // each, while the level counts over 0.4 seconds; the final pass adds 0.5. countTime matters only
  // when no level is gained.
  if (level > mPrevLevel) {
    const std::int32_t gained = level - mPrevLevel;
    mLevelupPassesLeft = gained;
    mExpGaugeLevelupNum.emplace(mPrevExpAmount, 1.0f, LEVELUP_PASS_TIME);
    mLevelNum.emplace(mPrevLevel, level, LEVELUP_PASS_TIME * static_cast<float>(gained));
  } else {
    mExpGaugeNum.emplace(mPrevExpAmount, expAmount, countTime);
  }
}

void UIPWDR_CardResult::Update() {
  if (mLevelNum) {
    mLevelNum->Update();
    ShowLevel(mLevelNum->Value());
    if (mLevelNum->Value() >= mResultLevel) mLevelNum.reset();
  }
  if (mExpGaugeNum) {
    const bool ended = mExpGaugeNum->Update();
    const float value = mExpGaugeNum->Value();
    ShowGauge(value, value > 1.0f || AtCap(mResultLevel));
    if (ended) mExpGaugeNum.reset();
  }
  if (mExpGaugeLevelupNum) {
    const bool ended = mExpGaugeLevelupNum->Update();
    // The cap is judged by the old level here, so a card that reaches the cap in this battle still
    // shows its filling gauge; the final pass judges by mResultLevel.
    ShowGauge(mExpGaugeLevelupNum->Value(), AtCap(mPrevLevel));
    if (ended) {
      HomeEffectPort::Get().PlayEffectEmitterStaticName(mLevelUpEffectID, "Act", EffectCopyName(),
                                                        0.4f, false, &gameObject(), false);
      if (--mLevelupPassesLeft > 0) {
        mExpGaugeLevelupNum.emplace(0.0f, 1.0f, LEVELUP_PASS_TIME);
      } else {
        mExpGaugeLevelupNum.reset();
        // The mExpGaugeNum step above has already been passed in this call, so the final pass
        // first advances on the next Update.
        mExpGaugeNum.emplace(0.0f, mUpdateExpAmount, FINAL_PASS_TIME);
      }
    }
  }
}
