/*
 * Shows a defeat tip, fades the buttons in and offers a new start of the lost stage or of the one
 * before it. Init creates the restart helper, SetStageInfo then tells it and the panel which stage
 * and mode were played, and the retry and previous-stage buttons both start through it. The back
 * key waits for the end of the fade, and Uninit drops the helper, after which those two buttons
 * only play their sound.
 */
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"

#include <string>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfoManager.h"
#include "engine/ui/TweenAlpha.h"
#include "player/PlayerData.h"
#include "player/PlayerPackageData.h"
#include "screens/results/DefeatTip.h"
#include "screens/results/ResultAnimation.h"
#include "ui/SoundPort.h"

void UI_BattleDefeat_WorldDungeon::Init() {
  m_PrevButton->SetActive(true);
  if (const std::optional<BattleData::PrevStageInfo>& stage =
          BattleData::Instance().mPrevStageInfo) {
    // The previous-stage button goes away when there is nothing to step back to. Stage 1 of
    // dungeon 5 on Normal keeps it if dungeon 4 exists; stage 1 on another difficulty loses it in
    // either case. Without stage info it stays visible.
    if (stage->m_StageIdx == 1 &&
        (stage->m_Difficulty != eDUNGEON_DIFFICULTY::Normal ||
         DungeonInfoManager::Instance().GetInfoByIntKey(stage->m_DungeonIdn - 1) == nullptr)) {
      m_PrevButton->SetActive(false);
    }
  }
  // The table is laid out after the button's state is settled, so that the row fits the buttons
  // that are shown.
  m_ButtonTable->Reposition();
  UIBattleResultPanel::Init();
  mRestart.emplace(*this, false);
}

void UI_BattleDefeat_WorldDungeon::Uninit() {
  if (WQYarrow_ImageLoader* loader = m_Imageloader.get()) loader->UnSet();
  mDungeonIndx = -1;
  mStageIndex = 0;
  mDifficulty = eDUNGEON_DIFFICULTY::None;
  mRestart.reset();
  UIBattleResultPanel::Uninit();
}

void UI_BattleDefeat_WorldDungeon::SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                                                eDUNGEON_DIFFICULTY difficulty, eBattleMode mode) {
  mDungeonIndx = dungeonIdn;
  mStageIndex = stageIdx;
  mDifficulty = difficulty;
  mBattleMode = mode;
  // The mode reaches the helper only if Init has already created it, so Init has to run first.
  if (mRestart) mRestart->set_BattleMode(mode);
}

void UI_BattleDefeat_WorldDungeon::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_ButtonWidget->set_alpha(0);
    return;
  }
  LoadTip();
  result_animation::FadeInButtons(*m_ButtonWidget, *this,
                                  [](UI_BattleDefeat_WorldDungeon& p) { p.OnAnimFinished(); });
}

void UI_BattleDefeat_WorldDungeon::LoadTip() {
  defeat_tip::ShowNext(m_Imageloader.get(), *m_TipTitle, *m_TipDescription,
                       "POPUP_BattleDefeat_WorldDungeon_Tip");
}

void UI_BattleDefeat_WorldDungeon::OnAnimFinished() {
  if (const std::optional<BattleData::PrevStageInfo>& stage =
          BattleData::Instance().mPrevStageInfo) {
    // The package popup check uses the stage kept in BattleData, not the members set by
    // SetStageInfo, and is skipped when no stage is stored there. The back key is enabled either
    // way.
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(
        eIAPPackagePopupCondition::WorldDungeonDefeat, stage->m_DungeonIdn, stage->m_StageIdx,
        static_cast<int32_t>(stage->m_Difficulty), "");
  }
  mBackKeyPossible = true;
}

void UI_BattleDefeat_WorldDungeon::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnWorldMapClick();
}

void UI_BattleDefeat_WorldDungeon::OnWorldMapClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_WorldDungeonMap");
}

void UI_BattleDefeat_WorldDungeon::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}

void UI_BattleDefeat_WorldDungeon::OnRetryClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mRestart) mRestart->CheckDungeonStart(mDungeonIndx, mStageIndex, mDifficulty);
}

void UI_BattleDefeat_WorldDungeon::OnPrevStageClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mRestart) return;
  // From stage 1 the step goes to the last stage of the dungeon numbered one lower, on the same
  // difficulty; if that dungeon does not exist nothing starts. From stage 3 it goes to stage 2 of
  // the same dungeon.
  if (mStageIndex == 1) {
    const DungeonInfo* previous = DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIndx - 1);
    if (previous == nullptr) return;
    mRestart->CheckDungeonStart(mDungeonIndx - 1, previous->GetLastStage(), mDifficulty);
    return;
  }
  mRestart->CheckDungeonStart(mDungeonIndx, static_cast<std::uint8_t>(mStageIndex - 1),
                              mDifficulty);
}
