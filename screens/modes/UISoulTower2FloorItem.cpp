/*
 * Draws one floor row and its selection highlight. Setup works out from the info table and the
 * player's tower data whether the floor is locked, open or cleared, and picks the matching reward.
 * UpdateSelectedFloor starts or stops the highlight, and Update then keeps it flickering until the
 * selection changes or the row is torn down. A floor id of 0 marks a row without a floor, which
 * can be neither selected nor clicked.
 */
#include "screens/modes/UISoulTower2FloorItem.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_SoulTower.h"

namespace {

// Null both when there is no play data and when that data has no entry for the floor, so callers
// need a single check.
const CS_SoulTower2_FloorData* FloorData(int32_t floor) {
  const auto& play = PlayerSoulTowerData::Instance().Play_2_Data();
  return play ? play->GetFloorData(floor) : nullptr;
}

}  // namespace

void UISoulTower2FloorItem::Init(PAGE_SoulTower& page) {
  UISoulTowerFloorItemBase::Init(page);
  m_FirstReward->Init(nullptr, nullptr, false);
  m_FirstReward->set_IsIconOnly(true);
  m_FloorSelected->set_alpha(0.0f);
}

void UISoulTower2FloorItem::UnInit() {
  m_FirstReward->UnInit();
  mSelectedEffectPlay = false;
  UISoulTowerFloorItemBase::UnInit();
}

// The floor id and lock are reset before the lookup, so a row given an unknown floor does not keep
// the id of the one it showed before.
void UISoulTower2FloorItem::Setup(int32_t floor, bool play_clear_anim, bool show_clear) {
  mFloorIdn = 0;
  mIsLocked = false;
  const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
  if (row == nullptr || !mPageSoulTower) {
    SetupEmpty();
    return;
  }
  UISoulTowerFloorItemBase::Setup(floor, play_clear_anim, show_clear);
  PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
  const auto& play = towers.Play_2_Data();
  // Without play data nothing is available, so floor 1 and up are locked. With 5 available, floor
  // 5 is open and floor 6 is locked.
  const int32_t available = play ? play->AvailableFloor() : 0;
  mIsLocked = available < floor;
  m_FloorFrame->set_activeIndex(row->FloorType == eSOULTOWER2_FLOORTYPE::BOSS ? 1 : 0);
  const CS_SoulTower2_FloorData* data = FloorData(floor);
  const bool cleared = play && play->ExistClear(floor);
  // Done ahead of the lock check so that a locked floor shows its first-clear reward too.
  if (!cleared) {
    m_RewardFrame->gameObject().SetActive(true);
    m_RewardFrame->set_activeIndex(0);
    m_FirstReward->m_TooltipTitle =
        GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_FirstRewardTitle", floor);
    m_FirstReward->Setup(row->FirstClearReward);
  }
  if (mIsLocked) {
    m_Locked->SetActive(true);
    m_FloorTextBG->gameObject().SetActive(false);
    m_FloorText->set_text("");
    m_ClearStarBG->SetActive(false);
    return;
  }
  m_Locked->SetActive(false);
  m_FloorTextBG->gameObject().SetActive(true);
  m_FloorText->set_text(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_Floor", floor));
  m_FloorFrame->gameObject().SetActive(true);
  if (!cleared) {
    m_ClearStarBG->SetActive(false);
    m_FloorText->set_applyGradient(false);
    UIColor::SetLabelTextColor(*m_FloorText,
                               UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong));
    return;
  }
  m_ClearStarBG->SetActive(true);
  // With 2 stars, entries 0 and 1 get the lit sprite and the rest the unlit one; a floor without
  // data counts as 0 stars.
  const int stars = data != nullptr ? data->clear_star : 0;
  for (size_t i = 0; i < m_ClearStart.size(); ++i) {
    if (m_ClearStart[i]) m_ClearStart[i]->set_activeIndex(stars >= static_cast<int>(i) + 1 ? 1 : 0);
  }
  m_FloorText->set_applyGradient(true);
  const CS_SoulTowerFloorRepeatRewardData* repeat =
      towers.FindRepeatReward(ePORTAL_CONTENS::SoulTower2, floor);
  // A cleared floor shows a reward only if the config flag is on and a repeat reward exists for
  // it. Otherwise the frame is hidden and an empty record replaces the previous reward.
  if (HasAnyFlag(towers.Tower2_Config().flags, eSoulTower_2_Flags::ShowRepeatReward) &&
      repeat != nullptr) {
    m_RewardFrame->gameObject().SetActive(true);
    m_RewardFrame->set_activeIndex(1);
    m_FirstReward->m_TooltipTitle =
        GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_RepeatRewardTitle");
    m_FirstReward->Setup(static_cast<const CS_RewardData&>(*repeat));
  } else {
    m_RewardFrame->gameObject().SetActive(false);
    m_FirstReward->Setup(CS_RewardData{});
  }
}

void UISoulTower2FloorItem::SetupEmpty() {
  UISoulTowerFloorItemBase::SetupEmpty();
  m_Locked->SetActive(true);
  m_FloorTextBG->gameObject().SetActive(false);
  m_FloorText->set_text("");
  m_ClearStarBG->SetActive(false);
}

// Each call first returns the row to its unselected look, so calling it on all rows with the new
// floor also clears the old selection.
void UISoulTower2FloorItem::UpdateSelectedFloor(int32_t floor) {
  mSelectedEffectPlay = false;
  // Stopped before the alpha is set, or the running tween could overwrite it.
  if (mHighlightTween) mHighlightTween->set_enabled(false);
  m_FloorSelected->set_alpha(0.0f);
  const auto& play = PlayerSoulTowerData::Instance().Play_2_Data();
  m_FloorOpen->set_activeIndex(play && play->ExistClear(mFloorIdn) ? 1 : 0);
  if (mFloorIdn == 0 || floor != mFloorIdn) {
    m_FloorTextBG->set_color(m_FloorUnselectedColor);
    return;
  }
  m_FloorTextBG->set_color(m_FloorSelectedColor);
  // The selected row uses sprite 0 even if the floor is cleared, overriding the choice made above.
  m_FloorOpen->set_activeIndex(0);
  m_FloorSelected->set_alpha(1.0f);
  // The highlight begins with a fade from full to nothing over 0.2 seconds. The timer gets the
  // same length, so Update waits for the fade to end before the first random flicker.
  mHighlightTween = &TweenAlpha::Begin(m_FloorSelected->gameObject(), 0.2f, 0.0f);
  mHighlightTimer = 0.2f;
  mSelectedEffectPlay = true;
}

// Counts down in unscaled time, so the pace of the flicker does not depend on the game's time
// scale.
void UISoulTower2FloorItem::Update() {
  if (!mSelectedEffectPlay) return;
  if (mHighlightTimer > 0.0f) {
    mHighlightTimer -= engine::Time::unscaledDeltaTime();
    return;
  }
  // A new flicker: from full to a random alpha over a random time.
  const float duration = engine::Random::Range(m_FloorSelectedEffectDurationMinMax.x,
                                               m_FloorSelectedEffectDurationMinMax.y);
  m_FloorSelected->set_alpha(1.0f);
  TweenAlpha& tween = TweenAlpha::Begin(m_FloorSelected->gameObject(), duration,
                                        engine::Random::Range(m_FloorSelectedEffectAlphaMinMax.x,
                                                              m_FloorSelectedEffectAlphaMinMax.y));
  // Begin is given only the length and the target alpha, so the starting alpha is set here.
  tween.from = 1.0f;
  mHighlightTween = &tween;
  // Matching the timer to the tween keeps one flicker from cutting off another: a 0.8 second fade
  // is followed by 0.8 seconds of waiting.
  mHighlightTimer = duration;
}

// The sound plays for any click, also on a locked or empty row, where nothing else happens.
void UISoulTower2FloorItem::OnClick() {
  modes::SoundA();
  if (mIsLocked || mFloorIdn < 1 || !mPageSoulTower) return;
  mPageSoulTower->Tower2_InfoUpdateFloor(mFloorIdn);
}
