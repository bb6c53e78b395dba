#pragma once
// UI_BattleDefeat_WorldDungeon: the panel of a lost world or heavenial dungeon battle. It shows one
// tip with a picture, taken in turn from the image row "POPUP_BattleDefeat" (the player model keeps
// the position of the next one), and offers the world map, the main page, a retry of the stage and
// the previous stage (both through WorldDungeonStageRestart). When its buttons have faded in it
// offers the package popups meant for a defeat, and the back key works.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/Enums.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/WorldDungeonStageRestart.h"

class UI_BattleDefeat_WorldDungeon : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_WorldDungeon, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_WorldDungeon";

  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<WQYarrow_ImageLoader> m_Imageloader;
  engine::Ref<UILabel> m_TipTitle;
  engine::Ref<UILabel> m_TipDescription;
  engine::Ref<engine::GameObject> m_PrevButton;
  engine::Ref<UITable> m_ButtonTable;
  ENGINE_REFS(m_ButtonWidget, m_TipTitle, m_TipDescription, m_PrevButton, m_ButtonTable)
  ENGINE_OPTIONAL_REFS(m_Imageloader)
  ENGINE_METHODS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick, OnPrevStageClick)

  void Init() override;
  void Uninit() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx, eDUNGEON_DIFFICULTY difficulty,
                    eBattleMode mode);

  void OnWorldMapClick();
  void OnMainLobbyClick();
  void OnRetryClick();
  void OnPrevStageClick();

 private:
  void LoadTip();
  void OnAnimFinished();

  std::int32_t mDungeonIndx = -1;
  std::uint8_t mStageIndex = 0;
  eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::None;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  std::optional<WorldDungeonStageRestart> mRestart;
};
