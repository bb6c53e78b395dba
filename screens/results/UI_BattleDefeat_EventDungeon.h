#pragma once
// UI_BattleDefeat_EventDungeon: the panel of a lost event dungeon battle (or one whose win
// condition failed). It shows the next defeat tip, shared in turn with the world dungeon defeat,
// and offers the exits of the event dungeon result: Retry, Event dungeon and Main lobby.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/results/UIBattleResultPanel.h"
#include "ui/PopupProperty.h"

class UI_BattleDefeat_EventDungeon : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_EventDungeon, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_EventDungeon";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_Imageloader;
  engine::Ref<UILabel> m_TipTitle;
  engine::Ref<UILabel> m_TipDescription;
  ENGINE_REFS(m_Root, m_TipTitle, m_TipDescription)
  ENGINE_OPTIONAL_REFS(m_Imageloader)
  ENGINE_METHODS(OnRetryClick, OnWorldMapClick, OnMainLobbyClick)

  void Uninit() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx);

  void OnRetryClick();
  void OnWorldMapClick();
  void OnMainLobbyClick();
  void OnCheckCallback(int button, const ValueArray& parameters);
  void OnDungeonStartCallback(bool success);

 private:
  std::int32_t mDungeonIndx = 0;
  std::uint8_t mStageIndex = 0;
};
