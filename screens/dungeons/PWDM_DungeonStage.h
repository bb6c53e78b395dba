#pragma once
// PWDM_DungeonStage: the stage panel of the map's heavenial mode: one stage at one difficulty with
// its title, SP cost, monsters, possible equipment drops, daily count, sweep buttons and ready
// button. Ready stores the choice and
// loads "PAGE_Support" with the panel's battle mode; its refusals and sweeps are those of the
// stage chooser (DungeonStageReady, DungeonStageSweep). The panel is closed until Setup opens it,
// slides in and out between its show and hide marks, and catches taps only while open. Its story
// button shows the dungeon's story, which closes whenever the panel opens or closes.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/DungeonDropInfo.h"
#include "data/DungeonStepInfo.h"
#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/DungeonStageCount.h"
#include "screens/dungeons/PWDM_DungeonStageCardDeck.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardSmall.h"

class DungeonStageInfo;

class PAGE_WorldDungeonMap;

class PWDM_DungeonStage : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_DungeonStage, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<engine::BoxCollider> m_ClickerCollider;
  engine::Ref<UILabel> m_DungeonTitle;
  engine::Ref<UILabel> m_CostSPCountText;
  engine::Ref<engine::GameObject> m_StagePrevBtn;
  engine::Ref<engine::GameObject> m_StageNextBtn;
  DungeonStageButtons m_Buttons;
  ENGINE_REFS(m_Panel, m_ClickerCollider, m_DungeonTitle, m_CostSPCountText, m_StagePrevBtn,
              m_StageNextBtn, m_Buttons)
  // The monsters' small cards come from the widget pool; the drops are copies of the template.
  engine::Ref<UITable> m_MonsterTable;
  // Shown over the first monster while the stage is its dungeon's boss stage.
  engine::Ref<UISprite> m_BossMark;
  engine::Ref<UITable> m_DropTable;
  engine::Ref<UIRewardListItem> m_DropTemplate;
  engine::Ref<PWDM_DungeonStageCardDeck> m_CardDeck;
  // The slide: the moving object, its two marks and the move buttons' root that fades with it.
  engine::Ref<engine::GameObject> m_PositionObj;
  engine::Ref<engine::GameObject> m_ShowPosition;
  engine::Ref<engine::GameObject> m_HidePosition;
  engine::Ref<UIWidget> m_StageMoveRoot;
  // The story: its button's two sprites (state 0 closed, 1 open), the panel, its scroll and text.
  engine::Ref<UISpriteMulti> m_StoryBtnSprite;
  engine::Ref<UISpriteMulti> m_StoryBtnIconSprite;
  engine::Ref<UIWidget> m_StoryPanel;
  engine::Ref<UIScrollView> m_StoryScroll;
  engine::Ref<LocalizeText> m_StoryText;
  ENGINE_OPTIONAL_REFS(mPageMap, m_MonsterTable, m_BossMark, m_DropTable, m_DropTemplate,
                       m_CardDeck, mMonsterCards, mDropRows, m_PositionObj, m_ShowPosition,
                       m_HidePosition, m_StageMoveRoot, m_StoryBtnSprite, m_StoryBtnIconSprite,
                       m_StoryPanel, m_StoryScroll, m_StoryText)
  ENGINE_METHODS(OnReadyClicked, OnSweep_1_Clicked, OnSweep_2_Clicked, OnBGClicked,
                 OnStageMovePrevClicked, OnStageMoveNextClicked, OnStoryClicked,
                 OnStoryClosedClicked)

  void Init(ePORTAL_CONTENS contents, PAGE_WorldDungeonMap& page);
  void Setup(int32_t dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);
  // Opens or closes the panel; unless is_init the page brings the stage into view or back.
  void SetShow(bool show, bool instant = false, bool is_init = false);
  void CheckDailyPlayCountAndSweep();
  // The previous button hides on the first stage of the first dungeon; the next one shows once the
  // stage is complete and it is not the last stage of the highest dungeon.
  void CheckStagePrevNextBtn();
  void OnStageMovePrevClicked();
  void OnStageMoveNextClicked();
  void UnInit();

  bool IsOpen() const { return mIsOpen; }
  int32_t DungeonIDN() const { return mDungeonIDN; }
  uint8_t StageIDX() const { return mStageIDX; }
  eDUNGEON_DIFFICULTY Difficulty() const { return mDifficulty; }
  ePORTAL_CONTENS DungeonContents() const { return mDungeonContents; }
  const DungeonStageCount& Count() const { return mCount; }
  const std::vector<DungeonMonsterInfo>& MonsterList() const { return mMonsterList; }
  const std::vector<DungeonDropEquipInfo>& DropEquipmentList() const { return mDropEquipmentList; }

  // The stage's monsters at the difficulty; on a boss stage the difficulty's boss comes first.
  static std::vector<DungeonMonsterInfo> Monsters(const DungeonStageInfo& stage,
                                                  eDUNGEON_DIFFICULTY difficulty, bool boss_stage);
  // The equipment that may drop: entries not above the difficulty, the first of each equipment,
  // highest grade first, then the rarer drop first.
  static std::vector<DungeonDropEquipInfo> DropEquipments(
      const DungeonDropStageInfo* drops, eDUNGEON_DIFFICULTY difficulty,
      const std::function<int(std::string_view)>& grade);

  // The deck widget's: a deck change is the saved last selected deck; the edit button and a tap on
  // an empty slot lead to the card management page with the panel's battle mode.
  void OnCardClicked(int32_t card_idn);
  void OnChangeDeck(uint8_t deck);
  void OnCardDeckEditClicked();

  void OnReadyClicked();
  void OnSweep_1_Clicked();
  void OnSweep_2_Clicked();
  void OnBGClicked();
  // The story button opens or closes the story; its close button closes it.
  void OnStoryClicked();
  void OnStoryClosedClicked();
  bool IsShowStory() const { return mIsShowStory; }

 protected:
  void Update() override;

 private:
  DungeonStageSweep Sweep();
  void ShowLists();
  void ShowBossMark();
  void ShowStory(bool show);

  engine::Ref<PAGE_WorldDungeonMap> mPageMap;
  bool mIsOpen = false;
  bool mIsShowStory = false;
  int32_t mDungeonIDN = 0;
  uint8_t mStageIDX = 0;
  eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
  int32_t mUseSP = 2147483647;
  ePORTAL_CONTENS mDungeonContents = ePORTAL_CONTENS::WorldDungeon;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  DungeonStageCount mCount;
  float tmp_one_sec = 0.0f;
  bool mIsBossStage = false;
  std::vector<DungeonMonsterInfo> mMonsterList;
  std::vector<DungeonDropEquipInfo> mDropEquipmentList;
  std::vector<engine::Ref<UI_CardSmall>> mMonsterCards;
  std::vector<engine::Ref<UIRewardListItem>> mDropRows;
};
