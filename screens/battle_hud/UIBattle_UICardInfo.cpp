// UIBattle_UI's card info window: made with the HUD under the page's front panel, opened for a
// held card once the battle has started, closed by the routines that take the screen.
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/PrefabManager.h"

// Keeps one window in mUIBattleCardInfo: BuildBattleCardInfo fills the ref, ReleaseBattleCardInfo
// empties it, and the methods in between test it first, so without a window they do nothing or
// answer false. Opening also needs the flag set through SetBattleCardInfoEnabled, while closing
// and pausing ignore that flag.
UI_BattleCardInfo* UIBattle_UI::BattleCardInfo() const {
  return mUIBattleCardInfo.get();
}

void UIBattle_UI::BuildBattleCardInfo() {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || mPageBattle == nullptr) return;
  // Without a front panel the window hangs under the HUD's own object.
  engine::GameObject* front = mPageBattle->UIFrontPanel();
  auto* info = prefabs->GetUI<UI_BattleCardInfo>(kBattleCardInfoTemplate,
                                                 front != nullptr ? front : &gameObject());
  if (info == nullptr) return;
  info->Init(this, static_cast<float>(m_MainRoot->width()),
             static_cast<float>(m_MainRoot->height()));
  // Stored only after Init has run, so the other methods never reach a window that lacks its owner
  // and size.
  mUIBattleCardInfo = info;
}

void UIBattle_UI::ReleaseBattleCardInfo() {
  UI_BattleCardInfo* info = mUIBattleCardInfo.get();
  // Cleared before the release, so a call arriving while the window is being released finds none.
  mUIBattleCardInfo = nullptr;
  if (info != nullptr && PrefabManager::Instance() != nullptr)
    PrefabManager::Instance()->ReleaseUI(info);
}

void UIBattle_UI::ShowBattleCardInfo(UIBattle_Card* card) {
  if (!mBattleCardInfoEnabled || !mUIBattleCardInfo || card == nullptr) return;
  mUIBattleCardInfo->Setup(card);
  mUIBattleCardInfo->Open();
}

void UIBattle_UI::HideBattleCardInfo() {
  if (mUIBattleCardInfo) mUIBattleCardInfo->Close();
}

void UIBattle_UI::HideBattleCardInfoIfThis(UIBattle_Card* card) {
  if (mUIBattleCardInfo) mUIBattleCardInfo->CloseIfThis(card);
}

bool UIBattle_UI::IsOpenUIBattleCardInfo() const {
  return mUIBattleCardInfo && mUIBattleCardInfo->IsOpen();
}

void UIBattle_UI::BattleCardInfoUpdatePause(bool pause) {
  if (mUIBattleCardInfo) mUIBattleCardInfo->UpdatePause = pause;
}
