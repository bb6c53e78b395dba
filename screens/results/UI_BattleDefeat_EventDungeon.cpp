/*
 * Fades the defeat panel in with a tip and turns its buttons into exits or a new start of the same
 * dungeon. SetStageInfo supplies the dungeon that a retry uses. A retry runs as a chain: the entry
 * check answers OnCheckCallback, which asks BattleData to start the stage, which answers
 * OnDungeonStartCallback. Each answer goes through a Ref to the panel and is dropped when the
 * panel is gone.
 */
#include "screens/results/UI_BattleDefeat_EventDungeon.h"

#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/ui/TweenAlpha.h"
#include "player/PlayerEventDungeonData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/results/DefeatTip.h"
#include "ui/SoundPort.h"

void UI_BattleDefeat_EventDungeon::Uninit() {
  if (WQYarrow_ImageLoader* loader = m_Imageloader.get()) loader->UnSet();
  mDungeonIndx = 0;
  mStageIndex = 0;
  UIBattleResultPanel::Uninit();
}

void UI_BattleDefeat_EventDungeon::SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx) {
  mDungeonIndx = dungeonIdn;
  mStageIndex = stageIdx;
}

void UI_BattleDefeat_EventDungeon::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0);
    return;
  }
  defeat_tip::ShowNext(m_Imageloader.get(), *m_TipTitle, *m_TipDescription,
                       "POPUP_BattleDefeat_EventDungeon_Tip");
  // The back key waits for this 0.5 s fade: mBackKeyPossible turns true in its finish handler, so
  // an early press does nothing.
  TweenAlpha& fade = TweenAlpha::Begin(m_Root->gameObject(), 0.5f, 1.0f);
  EventDelegate::Add(
      fade.onFinished,
      [self = engine::Ref<UI_BattleDefeat_EventDungeon>(*this)] {
        if (UI_BattleDefeat_EventDungeon* panel = self.get()) panel->mBackKeyPossible = true;
      },
      true);
}

void UI_BattleDefeat_EventDungeon::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnWorldMapClick();
}

void UI_BattleDefeat_EventDungeon::OnRetryClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // If the last run had a supporter type, retry leads to the support page instead of starting from
  // here, and the entry check below is skipped.
  if (BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
    Exit("PAGE_Support");
    return;
  }
  PlayerEventDungeonData::Instance().CheckDungeonEntry(
      mDungeonIndx, [self = engine::Ref<UI_BattleDefeat_EventDungeon>(*this)](int button) {
        if (UI_BattleDefeat_EventDungeon* panel = self.get()) panel->OnCheckCallback(button, {});
      });
}

void UI_BattleDefeat_EventDungeon::OnCheckCallback(int button, const ValueArray&) {
  // Only button 1 goes on; any other answer leaves the panel open for another choice.
  if (button != 1) return;
  // With no saved event dungeon deck the list stays empty and the start request is still made.
  std::vector<std::int32_t> cards;
  if (const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetEventDungeonSelected())
    cards = deck->card_idns;
  BattleData::Instance().EventDungeonStageStart(
      mDungeonIndx, cards, std::nullopt,
      [self = engine::Ref<UI_BattleDefeat_EventDungeon>(*this)](bool success) {
        if (UI_BattleDefeat_EventDungeon* panel = self.get())
          panel->OnDungeonStartCallback(success);
      });
}

void UI_BattleDefeat_EventDungeon::OnDungeonStartCallback(bool success) {
  // The panel closes whether or not the start worked; only a success records the retry as the page
  // the battle was entered from.
  if (success) BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeonMap_Retry";
  Close();
}

void UI_BattleDefeat_EventDungeon::OnWorldMapClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_EventDungeon");
}

void UI_BattleDefeat_EventDungeon::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}
