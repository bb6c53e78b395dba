// UIBattle_UI's mode panels: the raid, arena, duel or training-centre panel made for the battle's
// mode under the mode-panel parent, started with the battle and released with the HUD.
#include "battle/engine/Battle.h"
#include "screens/battle_hud/BattleModePanels.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIDuelMode.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "ui/PrefabManager.h"

namespace {

bool IsDuelGroup(eBattleMode mode) {
  return mode == eBattleMode::Duel || mode == eBattleMode::Duel2;
}

// Also guards later calls to the arena panel, so both the panel and the current mode must agree
// before it is used.
bool IsArenaGroup(eBattleMode mode) {
  return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
         mode == eBattleMode::ArenaLab;
}

// Decides who gets the raid panel. The command waiting calls are narrower and test for Raid alone,
// so the other three modes share the panel without its waiting display.
bool IsRaidPanelMode(eBattleMode mode) {
  return mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss ||
         mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid;
}

}  // namespace

UIBase* UIBattle_UI::ModeUI() const {
  return mModeUI.get();
}
UIBattle_UIRaidMode* UIBattle_UI::RaidMode() const {
  return mRaidMode.get();
}
UIBattle_UIArenaMode* UIBattle_UI::ArenaMode() const {
  return mArenaMode.get();
}
UIBattle_UIDuelMode* UIBattle_UI::DuelMode() const {
  return mDuelMode.get();
}
UIBattle_UITrainingCenterMode* UIBattle_UI::TrainingCenterMode() const {
  return mTrainingCenterMode.get();
}

// Makes at most one panel and stores it twice: in the ref of its own type, for calls only that
// panel has, and in mModeUI, for what all panels share. A mode outside the groups, or a panel that
// can't be made, sets neither, and the calls below then skip it. Refs from an earlier build aren't
// cleared here, so ReleaseModePanel belongs before a second build.
void UIBattle_UI::BuildModePanel(eBattleMode mode) {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  // Without a mode-panel parent the panel hangs under the HUD's own object.
  engine::GameObject* parent = m_UIModeParent ? m_UIModeParent.get() : &gameObject();
  if (IsDuelGroup(mode)) {
    if (auto* panel = prefabs->GetUI<UIBattle_UIDuelMode>(kDuelModePanel, parent)) {
      panel->UIInit(mode, this);
      mDuelMode = panel;
      mModeUI = panel;
    }
  } else if (IsArenaGroup(mode)) {
    if (auto* panel = prefabs->GetUI<UIBattle_UIArenaMode>(kArenaModePanel, parent)) {
      panel->UIInit(mode, this);
      mArenaMode = panel;
      mModeUI = panel;
    }
  } else if (IsRaidPanelMode(mode)) {
    if (auto* panel = prefabs->GetUI<UIBattle_UIRaidMode>(kRaidModePanel, parent)) {
      panel->UIInit(mode);
      mRaidMode = panel;
      mModeUI = panel;
    }
  } else if (mode == eBattleMode::TrainingCenter) {
    // This panel's UIInit takes the battle by reference, so the panel isn't even requested until
    // the page has one.
    Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
    auto* panel = battle != nullptr ? prefabs->GetUI<UIBattle_UITrainingCenterMode>(
                                          kTrainingCenterModePanel, parent)
                                    : nullptr;
    if (panel != nullptr) {
      panel->UIInit(*battle);
      mTrainingCenterMode = panel;
      mModeUI = panel;
    }
  }
}

// The bottom deck becomes the left side of the duel and arena panels and the top deck the right.
// The raid and training-centre panels are given only the top deck.
void UIBattle_UI::StartModePanel(UIBattle_Deck* bottom, UIBattle_Deck* top) {
  if (mDuelMode) mDuelMode->BattleStart(bottom, top);
  if (mArenaMode) mArenaMode->BattleStart(bottom, top);
  if (mRaidMode) mRaidMode->BattleStart(top, 1);
  if (mTrainingCenterMode) mTrainingCenterMode->BattleStart(top);
  // Runs through the base type after the panel's own BattleStart, so PostInit finds the decks
  // already handed over.
  if (mModeUI) mModeUI->PostInit();
}

void UIBattle_UI::ReleaseModePanel() {
  if (mDuelMode) mDuelMode->UIUnInit();
  if (mArenaMode) mArenaMode->UIUnInit();
  if (mRaidMode) mRaidMode->UIUnInit();
  // The pointer is taken before the refs are cleared, as it is still needed for the release.
  // Uninit comes earlier still, while the typed refs can be used, and clearing before ReleaseUI
  // means the HUD no longer refers to a panel that is being given back.
  UIBase* panel = mModeUI.get();
  mDuelMode = nullptr;
  mArenaMode = nullptr;
  mRaidMode = nullptr;
  mTrainingCenterMode = nullptr;
  mModeUI = nullptr;
  if (panel != nullptr) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(panel);
  }
}

void UIBattle_UI::BattleFinished() {
  mUITimeUpdateEnabled = false;
  if (mRaidMode && IsRaidPanelMode(Mode())) mRaidMode->BattleFinished();
  if (mArenaMode && IsArenaGroup(Mode())) mArenaMode->BattleFinished();
}

void UIBattle_UI::OnBattleChat(const std::string& sender, const std::string& text) {
  if (mArenaMode && IsArenaGroup(Mode())) mArenaMode->OnBattleChat(sender, text);
}

// Shows the wait for a command and closes the waiting decks to make room; HideCommandWaiting opens
// them again. The arena panel handles either side, while the raid panel shows only the player's
// own wait.
void UIBattle_UI::ShowCommandWaiting(bool isSelf, float timeout, std::int32_t cardIdn) {
  if (mArenaMode && IsArenaGroup(Mode()))
    mArenaMode->ShowArenaCommandWaiting(isSelf, timeout, m_Menus.m_LB_buttons_grid.get());
  if (mRaidMode && isSelf && Mode() == eBattleMode::Raid)
    mRaidMode->ShowRaidCommandWaiting(true, timeout, cardIdn);
  for (const auto& deck : m_WatingDecks) {
    if (deck) deck->Close(nullptr);
  }
}

void UIBattle_UI::UpdateCommandWaitingTime(bool isSelf, float seconds) {
  if (mArenaMode && IsArenaGroup(Mode()))
    mArenaMode->UpdateArenaCommandWaitingTime(isSelf, seconds);
  if (mRaidMode && Mode() == eBattleMode::Raid) mRaidMode->UpdateRaidCommandWaiting(seconds);
}

void UIBattle_UI::HideCommandWaiting(bool isSelf) {
  if (mArenaMode && IsArenaGroup(Mode())) mArenaMode->HideArenaCommandWaiting(isSelf);
  // The raid panel has no separate hide call: false closes the display, and the time and card are
  // passed as 0.
  if (mRaidMode && Mode() == eBattleMode::Raid) mRaidMode->ShowRaidCommandWaiting(false, 0, 0);
  for (const auto& deck : m_WatingDecks) {
    if (deck) deck->Open(nullptr);
  }
}

void UIBattle_UI::SetupWatingDecks(const CardDeck* left, const CardDeck* right) {
  const eBattleMode mode = Mode();
  // PvPBattle uses the arena panel but gets no waiting decks, so IsArenaGroup would be too wide a
  // test here.
  if (mode != eBattleMode::Arena && mode != eBattleMode::ArenaLab) return;
  if (m_WatingDecks[0]) m_WatingDecks[0]->SetupDeck(left);
  if (m_WatingDecks[1]) m_WatingDecks[1]->SetupDeck(right);
  SetShowWaitingDecks(true);
}

void UIBattle_UI::SetShowWaitingDecks(bool show) {
  for (const auto& deck : m_WatingDecks) {
    if (!deck) continue;
    if (show) {
      deck->Open(nullptr);
    } else {
      deck->Close(nullptr);
    }
  }
}
