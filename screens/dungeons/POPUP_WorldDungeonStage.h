#pragma once
// POPUP_WorldDungeonStage: the stage chooser of one world dungeon, which a dungeon icon of the map
// opens: one button per stage (those not yet open greyed), the chosen stage's title and SP cost,
// and the ready button with the daily count or the cost of a priced play. Ready stores the chosen
// dungeon, stage, difficulty and stars in PlayerDungeonData and loads "PAGE_Support" with no
// parameters; its refusals are those of the stage panel (DungeonStageReady). Below the stage's
// cost a row of equipment icons (PWDM_DungeonStageEquipItem) shows what the stage may drop at the
// difficulty, as the stage panel orders its drops.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_WorldDungeonStageData.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/DungeonStageCount.h"
#include "screens/dungeons/PWDM_DungeonStageEquipItem.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_WorldDungeonStage;

class PopupWorldDungeonStageProperty : public PopupProperty {
 public:
  int32_t m_DungeonIDN = 0;
  std::optional<CS_WorldDungeonStageData>
      m_StageData;  // the stage to open at; the highest open one without
  bool m_IsNewOpen = false;
  eDUNGEON_DIFFICULTY m_Difficulty = eDUNGEON_DIFFICULTY::Normal;
};

// One stage button of the chooser.
class UIWorldDungeonStageButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIWorldDungeonStageButton, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Sprite;
  engine::Ref<UILabel> m_Label;
  ENGINE_REFS(m_Sprite, m_Label)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClicked)

  void Setup(POPUP_WorldDungeonStage& popup, uint8_t stage, bool enabled, bool selected);
  uint8_t Stage() const { return mStage; }
  void OnClicked();

 private:
  engine::Ref<POPUP_WorldDungeonStage> mPopup;
  uint8_t mStage = 0;
  bool mEnabled = false;
};

class POPUP_WorldDungeonStage : public PopupBase {
  ENGINE_COMPONENT(POPUP_WorldDungeonStage, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_WorldDungeonStage";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIGrid> m_StageGrid;
  engine::Ref<UIWorldDungeonStageButton> m_StageTemplate;
  engine::Ref<UILabel> m_StageTitle;
  engine::Ref<UILabel> m_CostSPCountText;
  DungeonStageButtons m_Buttons;
  // The drop slots, best first; a slot with no drop hides its icon.
  std::vector<engine::Ref<PWDM_DungeonStageEquipItem>> m_DropItems;
  ENGINE_REFS(m_Title, m_StageGrid, m_StageTemplate, m_StageTitle, m_CostSPCountText, m_Buttons,
              m_DropItems)
  ENGINE_OPTIONAL_REFS(mStageButtons)
  ENGINE_METHODS(OnReadyClicked, OnSweep_1_Clicked, OnSweep_2_Clicked)

  static void OpenPopup(int32_t dungeon_idn, std::optional<CS_WorldDungeonStageData> stage_data,
                        bool is_new_open, eDUNGEON_DIFFICULTY difficulty,
                        delegatePopupCallback callback, float block_alpha);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;

  int32_t DungeonIDN() const { return mDungeonIDN; }
  uint8_t StageIDX() const { return mStageIDX; }
  const DungeonStageCount& Count() const { return mCount; }
  void OnStageClicked(uint8_t stage);
  void OnReadyClicked();
  void OnSweep_1_Clicked();
  void OnSweep_2_Clicked();

 protected:
  void Update() override;

 private:
  void ShowStage();
  DungeonStageSweep Sweep();

  std::vector<engine::Ref<UIWorldDungeonStageButton>> mStageButtons;
  int32_t mDungeonIDN = 0;
  uint8_t mStageIDX = 1;
  eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
  DungeonStageCount mCount;
  int32_t mUseSP = 0;
  float mOneSecond = 0.0f;
};

void RegisterPOPUP_WorldDungeonStageTemplate();
