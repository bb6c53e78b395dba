#pragma once
// The object templates of the battle HUD's mode panels ("Prefabs/UI/UI_BattleUIRaidMode",
// "UI_BattleUIArenaMode", "UI_BattleUIDuelMode", "UI_BattleUITrainingCenterMode"), which the HUD
// root makes under its mode-panel parent for the battle's mode.
inline constexpr const char* kRaidModePanel = "UI_BattleUIRaidMode";
inline constexpr const char* kArenaModePanel = "UI_BattleUIArenaMode";
inline constexpr const char* kDuelModePanel = "UI_BattleUIDuelMode";
inline constexpr const char* kTrainingCenterModePanel = "UI_BattleUITrainingCenterMode";

void RegisterBattleModePanelTemplates();
