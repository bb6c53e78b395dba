/*
 * Draws one stage of the heavenial map with its stars, title and completed or playable mark, and
 * answers its tap. Init fixes the stage and its position; Setup then reads the player's records
 * for one difficulty and stores whether the stage is completed and playable. Titles and taps go by
 * these stored results, so Setup has to run again after the records or the difficulty change.
 */
#include "screens/dungeons/PWDM_HeavenialStageIcon.h"

#include "base/UIColor.h"
#include "data/DungeonInfoManager.h"
#include "kvl/data/Format.h"
#include "player/PlayerDungeonData.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "ui/SoundPort.h"

namespace {

constexpr int32_t kFirstHeavenial = 1001;

bool Complete(int32_t dungeon, int32_t stage, eDUNGEON_DIFFICULTY difficulty) {
  // The range is checked before the cast to uint8_t, where 256 would wrap to 0.
  if (stage < 1 || stage > 255) return false;
  const CS_WorldDungeonStageData* record =
      PlayerDungeonData::Instance().GetStageData(dungeon, static_cast<uint8_t>(stage), difficulty);
  return record != nullptr && record->is_complete;
}

// Shows the mark and plays its animation, or stops it and hides the mark.
void ShowMark(engine::GameObject* mark, engine::Animation* animation, bool show) {
  // The mark is made active before its animation starts, and the animation stops before the mark
  // goes off. Either of the two may be absent.
  if (animation != nullptr) {
    if (show) {
      if (mark != nullptr) mark->SetActive(true);
      if (animation->clip() != nullptr) animation->Play();
    } else {
      animation->Stop();
    }
  }
  if (mark != nullptr) mark->SetActive(show);
}

}  // namespace

bool PWDM_HeavenialStageIcon::Playable(int32_t dungeon_idn, uint8_t stage_idx,
                                       eDUNGEON_DIFFICULTY difficulty, bool& completed) {
  // The out value is written before the first return, so callers can rely on it whatever the
  // result.
  completed = Complete(dungeon_idn, stage_idx, difficulty);
  if (completed) return true;
  if (difficulty != eDUNGEON_DIFFICULTY::Normal) {
    // Above Normal, the dungeon must be open at that difficulty, and any stage but the first also
    // needs the one before it completed at the same difficulty.
    return PlayerDungeonData::Instance().IsEnableDungoneOnDifficulty(dungeon_idn, difficulty) &&
           (stage_idx == 1 || Complete(dungeon_idn, stage_idx - 1, difficulty));
  }
  if (stage_idx >= 2) return Complete(dungeon_idn, stage_idx - 1, eDUNGEON_DIFFICULTY::Normal);
  if (dungeon_idn == kFirstHeavenial) return true;
  const int32_t previous = dungeon_idn - 1;
  // The first stage of a later dungeon opens with the last stage of the dungeon before it: stage 1
  // of 1003 needs the final stage of 1002 on Normal.
  return Complete(previous, DungeonInfoManager::Instance().GetLastStage(previous),
                  eDUNGEON_DIFFICULTY::Normal);
}

void PWDM_HeavenialStageIcon::Init(PAGE_WorldDungeonMap& page,
                                   const WorldMapIconInfo::StageData& row, int32_t dungeon_idn,
                                   float map_scale) {
  mPageMap = &page;
  mDungeonIDN = dungeon_idn;
  mStageIDX = static_cast<uint8_t>(row.StageIDX);
  m_PositionRoot->transform().set_localPosition(
      {row.IconPosition.x * map_scale, -row.IconPosition.y * map_scale, 0});
  // The dungeon's last stage uses the second sprite of each play icon.
  const bool last = row.StageIDX == DungeonInfoManager::Instance().GetLastStage(dungeon_idn);
  for (const engine::Ref<UISpriteMulti>& mark : m_PlayStageIcons) {
    if (UISpriteMulti* sprite = mark.get()) sprite->set_activeIndex(last ? 1 : 0);
  }
}

void PWDM_HeavenialStageIcon::Setup(eDUNGEON_DIFFICULTY difficulty, bool target_alert) {
  const CS_WorldDungeonStageData* record =
      PlayerDungeonData::Instance().GetStageData(mDungeonIDN, mStageIDX, difficulty);
  m_StarRoot->SetActive(record != nullptr);
  for (size_t k = 0; k < m_Stars.size(); ++k) {
    // A result of 2 stars lights the entries at 0 and 1; without a record they are all unlit.
    if (m_Stars[k])
      m_Stars[k]->set_activeIndex(record != nullptr && record->result_star >= k + 1 ? 1 : 0);
  }
  mIsPlayable = Playable(mDungeonIDN, mStageIDX, difficulty, mIsCompleted);
  // Both marks are cleared first, because a repeated Setup may find another one showing. A
  // completed stage also counts as playable, so completion is tested first below.
  ShowMark(m_CompletedRoot.get(), m_CompletedAnim.get(), false);
  ShowMark(m_PlayableRoot.get(), m_PlayableAnim.get(), false);
  // Stage 2 of dungeon 1003 reads 3-2.
  mStageTitleText = KVL::Format("{0}-{1}", mDungeonIDN - 1000, static_cast<int>(mStageIDX));
  // Must come after Playable, since the title colour depends on both stored flags.
  ShowTitle(false);
  if (mIsCompleted) {
    ShowMark(m_CompletedRoot.get(), m_CompletedAnim.get(), true);
  } else if (mIsPlayable) {
    ShowMark(m_PlayableRoot.get(), m_PlayableAnim.get(), true);
  }
  ShowMark(m_TargetAlertIcon.get(), m_TargetAlertAnim.get(), target_alert);
  mDifficulty = difficulty;
}

void PWDM_HeavenialStageIcon::SetSelected(bool selected) {
  ShowTitle(selected);
}

void PWDM_HeavenialStageIcon::ShowTitle(bool selected) {
  m_StageTitle->set_text(mStageTitleText);
  const auto preset = selected                      ? UIColor::eCOLOR_PRE_SET::Green
                      : mIsCompleted || mIsPlayable ? UIColor::eCOLOR_PRE_SET::White
                                                    : UIColor::eCOLOR_PRE_SET::BeigeStrong;
  UIColor::SetLabelTextColor(*m_StageTitle, UIColor::GetPresetColor(preset));
  m_SelectedIcon->set_alpha(selected ? 1.0f : 0.0f);
}

void PWDM_HeavenialStageIcon::OnStageClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mPageMap) return;
  if (mIsPlayable) {
    mPageMap->OnDungeonStageClicked(mDungeonIDN, mStageIDX, mDifficulty);
    return;
  }
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  // Asking about stage 1 tells whether the difficulty itself is still closed. If so, the alarm
  // names the difficulty one enum value lower, Normal for Hard; otherwise the notice is about the
  // stage before.
  if (mDifficulty != eDUNGEON_DIFFICULTY::Normal &&
      !model.IsEnableEnterDungeon(mDungeonIDN, 1, mDifficulty)) {
    PlayerDungeonData::ShowAlarmToNeedClearPrevDifficult(
        static_cast<eDUNGEON_DIFFICULTY>(static_cast<uint8_t>(mDifficulty) - 1));
  } else if (!model.IsEnableEnterDungeon(mDungeonIDN, mStageIDX, mDifficulty)) {
    PlayerDungeonData::ShowAlarmToNeedClearPrevStage();
  }
}
