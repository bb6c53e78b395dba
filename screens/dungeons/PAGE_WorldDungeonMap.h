#pragma once
// PAGE_WorldDungeonMap: the campaign map of the world dungeons. It places one icon per dungeon of
// the map icon table up to the highest dungeon, opens those up to the one after the last cleared,
// asks for the achievements when it begins, and, coming back from a battle, re-opens the stage
// chooser of the last selected dungeon. The map picture (cut into pieces) is scaled to the
// screen's height and ends a little past the first dungeon not open yet; the map stands on the
// current dungeon, clouds drift over it, and a dungeon opened by the last clear plays its opening
// effect before its icon opens.
//
// Parameters: [0] dungeon idn (int), [1] stage (byte), [2] difficulty; a dungeon above 0 is a
// shortcut, which fetches the dungeon's stages and opens its chooser at that stage. A dungeon
// above 999 shows the heavenial map instead: one icon per stage of the heavenial dungeons, whose
// taps open the stage panel.
//
// The icon layer is the map's scroll view: a drag moves it sideways within the map, and every
// centring springs the same layer.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DungeonDropItemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/PWDM_DungeonCloud.h"
#include "screens/dungeons/PWDM_DungeonIcon.h"
#include "screens/dungeons/PWDM_DungeonStage.h"
#include "screens/dungeons/PWDM_HeavenialDungeonInfo.h"
#include "screens/dungeons/PWDM_HeavenialStageIcon.h"
#include "ui/PageBase.h"
#include "ui/PopupProperty.h"

// The map's scroll view: it drags within the map widget alone, not within the icons, plates and
// clouds that may stand out past the map's ends.
class UIWorldMapScrollView : public UIScrollView {
  ENGINE_COMPONENT(UIWorldMapScrollView, UIScrollView)

 public:
  engine::Ref<UIWidget> m_Map;
  ENGINE_OPTIONAL_REFS(m_Map)

  engine::Bounds bounds() override;
};

class PAGE_WorldDungeonMap : public PageBase {
  ENGINE_COMPONENT(PAGE_WorldDungeonMap, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_WorldDungeonMap";
  static constexpr int KERKIN_IDN = 900;
  static constexpr int CLOUD_BEGIN_IDN = 910;
  static constexpr int HEAVENIAL_BEGIN_IDN = 1000;
  static constexpr const char* DUNGEON_OPEN_EFFECT_ID = "UI_DungeonOpen";
  static constexpr float DUNGEON_OPEN_ENABLE_OFFSET_TIME = 2.0f;
  static constexpr int m_MaxMaxWidthPlus = 500;

  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<PWDM_DungeonIcon> m_IconTemplate;
  engine::Ref<PWDM_HeavenialStageIcon> m_StageIconTemplate;
  engine::Ref<PWDM_DungeonStage> m_DungeonStage;
  engine::Ref<PWDM_HeavenialDungeonInfo> m_DungeonInfoTemplate;
  // The map's full width, and the screen it is seen through (measured when the map is laid out).
  float m_MapWidth = 1440;
  float m_RootWidth = 1440;
  float m_RootHeight = 960;
  // The map picture (the first piece; further pieces are its copies beside it), the widget that
  // spans the map (and takes the drags that no icon takes), and the cloud copied for each cloud
  // row.
  engine::Ref<WQYarrow_ImageLoader> m_BackgroundTemplate;
  engine::Ref<UIWidget> m_MapWidget;
  engine::Ref<PWDM_DungeonCloud> m_CloudTemplate;
  // The scroll view on the icon layer that drags the map.
  engine::Ref<UIWorldMapScrollView> m_MapScroll;
  ENGINE_REFS(m_IconParent, m_IconTemplate, m_StageIconTemplate, m_DungeonStage)
  // The heavenial map's difficulty tabs, shown while the stage panel is closed.
  engine::Ref<engine::GameObject> m_DifficultyTabs;
  std::array<engine::Ref<UISprite>, 3> m_DifficultyTabSprites;
  ENGINE_OPTIONAL_REFS(m_DungeonInfoTemplate, m_DifficultyTabs, m_DifficultyTabSprites,
                       mDungeonIcons, mHeavenialStageIcons, mHeavenialDungeonInfos,
                       m_BackgroundTemplate, m_MapWidget, m_CloudTemplate, mBackgrounds, mClouds,
                       m_MapScroll)
  ENGINE_METHODS(OnNormalTabClicked, OnHardTabClicked, OnVeryHardTabClicked)

  // The shortcut text "dungeon|stage|difficulty": a stage outside 1..255 is 1 and an unknown
  // difficulty Normal.
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  // In heavenial mode with the stage panel open, the back key closes the panel.
  bool HandleBackKeyClicked() override;
  bool ProcessWhenPageBack() override { return HandleBackKeyClicked(); }

  ePORTAL_CONTENS PortalContents() const { return mPortalContents; }
  // A stage icon's tap: the stage panel at that stage.
  void OnDungeonStageClicked(int32_t dungeon, uint8_t stage, eDUNGEON_DIFFICULTY difficulty);
  void BackToTheBGOnHeavenial();
  // The heavenial map at another difficulty: its stage icons, the dungeons' star achievements and
  // an open stage panel follow it; with focus the map goes to the highest stage playable there.
  void ChangeDifficulty(eDUNGEON_DIFFICULTY difficulty, bool focus = false);
  // The highest heavenial stage playable at the difficulty (by dungeon, then stage); false when
  // none.
  bool FindMaxEnableHeavenialStage(eDUNGEON_DIFFICULTY difficulty, int32_t& dungeon,
                                   uint8_t& stage) const;
  // The heavenial map springs so the stage's icon meets the screen's centre, as far as the map
  // reaches; a stage without an icon moves nothing.
  void CenterOnHeavenialStage(int32_t dungeon, uint8_t stage, bool instant);
  // The stage the drop guide asked for: the entry of this dungeon and difficulty, else the highest
  // one the player can reach, at its highest stage. False without a playable entry.
  bool PickTargetStage(int32_t& dungeon, uint8_t& stage);
  const std::vector<DungeonDropItemInfo>& TargetDropItemList() const { return mTargetDropItemList; }
  eDUNGEON_DIFFICULTY Difficulty() const { return mCustomDifficulty; }
  void OnNormalTabClicked() { OnTabClicked(eDUNGEON_DIFFICULTY::Normal); }
  void OnHardTabClicked() { OnTabClicked(eDUNGEON_DIFFICULTY::Hard); }
  void OnVeryHardTabClicked() { OnTabClicked(eDUNGEON_DIFFICULTY::VeryHard); }
  // Brings a heavenial stage into view beside the open stage panel (x: the panel's offset, width:
  // its frame), its dungeon's title following it; a reset takes the map and the titles back.
  // Without a matching stage icon nothing moves.
  void DoStageMoveToMapCenter(bool is_reset, bool instant, int32_t dungeon, uint8_t stage, float x,
                              float width);
  const std::vector<engine::Ref<PWDM_HeavenialStageIcon>>& HeavenialStageIcons() const {
    return mHeavenialStageIcons;
  }
  const std::vector<engine::Ref<PWDM_HeavenialDungeonInfo>>& HeavenialDungeonInfos() const {
    return mHeavenialDungeonInfos;
  }
  // The dungeon icons' rewards and the star steps of every heavenial dungeon panel, against the
  // achievement records.
  void RefreshAchievement();
  struct IconAchievement {
    eACHIEVE_GROUP_TYPE group = eACHIEVE_GROUP_TYPE::None;
    AchievementStepInfo step;
    bool complete = false;
  };
  // What a world dungeon's icon shows: the clear achievement when its current step asks for this
  // dungeon, else the dungeon's star achievement at its current step; none once all are taken.
  static std::optional<IconAchievement> WorldIconAchievement(int32_t dungeon);

  void SaveCurrentIDNAndStageAndDifficulty(int32_t dungeon, uint8_t stage,
                                           eDUNGEON_DIFFICULTY difficulty);
  // A tap on an open dungeon's icon.
  void OnDungeonIconClicked(const PWDM_DungeonIcon& icon);
  bool WorldDungeonNewOpen = false;
  const std::vector<engine::Ref<PWDM_DungeonIcon>>& DungeonIcons() const { return mDungeonIcons; }
  int32_t CurrentDungeonIDN() const { return mCurrentDungeonIDN; }

  // The world map springs so the dungeon's icon meets the screen's centre (at once when instant),
  // as far as the map reaches; a dungeon without an icon moves nothing.
  void CenterOnDungeon(int32_t dungeon, bool instant);
  // The map's x on the icon layer where it stands at rest.
  float MapHomeX() const { return mIconParentHome.x; }
  float MapScale() const { return mMapScale; }
  bool MapDragEnabled() const { return mMapDragEnabled; }
  // A tutorial leads the player: the basic guide is due or the page's script runs a guide.
  static bool TutorialRuns();
  // The map's width open so far in picture pixels (-1: the whole picture).
  float MaxWidth() const { return mMaxWidth; }
  const std::vector<engine::Ref<WQYarrow_ImageLoader>>& Backgrounds() const { return mBackgrounds; }
  const std::vector<engine::Ref<PWDM_DungeonCloud>>& Clouds() const { return mClouds; }
  // The picture name of the map: the world's, or the heavenial one of the difficulty.
  static std::string BackgroundName(ePORTAL_CONTENS contents, eDUNGEON_DIFFICULTY difficulty);

 private:
  // Asks for the shortcut dungeon's stages, then opens its stage (or says it is not open yet).
  engine::Task OpenShortcut();
  void OnTabClicked(eDUNGEON_DIFFICULTY difficulty);
  void ShowTabs(bool show);
  void InitAchievements();
  engine::Task BuildHeavenial();
  // Sets every piece's picture (only a changed one reloads), waits for them, and the first time
  // lays the map out to the screen's height.
  engine::Task UpdateBackGround();
  void ApplyLayout();
  void BuildClouds();
  // The dungeon opened by the last clear: the effect on its icon, then the icon opens.
  engine::Task NewOpenEffect(int32_t dungeon);
  // After layout: marks the map new-open when the next dungeon's effect has not played yet.
  engine::Task CheckNewOpen(int32_t last_complete);
  // What the achievements' answer lets the page do next.
  void OnAchievementsAnswered();
  // A stage the drop guide marks on the heavenial map.
  bool IsTargetStage(int32_t dungeon, uint8_t stage) const;
  void OnStagePopupClosed();
  delegatePopupCallback StagePopupClosed();
  // Springs the map layer to that offset from where it rests.
  void SpringMapTo(float offset, float strength);

  int32_t mCustomDungeonIDN = 0;
  uint8_t mCustomStageIDX = 1;
  eDUNGEON_DIFFICULTY mCustomDifficulty = eDUNGEON_DIFFICULTY::Normal;
  bool isShortCut = false;
  std::vector<DungeonDropItemInfo> mTargetDropItemList;
  int32_t mCurrentDungeonIDN = 1;
  engine::Vector3 mIconParentHome;
  std::vector<engine::Ref<PWDM_DungeonIcon>> mDungeonIcons;
  ePORTAL_CONTENS mPortalContents = ePORTAL_CONTENS::WorldDungeon;
  std::vector<engine::Ref<PWDM_HeavenialStageIcon>> mHeavenialStageIcons;
  std::vector<engine::Ref<PWDM_HeavenialDungeonInfo>> mHeavenialDungeonInfos;
  std::vector<engine::Ref<WQYarrow_ImageLoader>> mBackgrounds;
  std::vector<engine::Ref<PWDM_DungeonCloud>> mClouds;
  float mMapScale = 1.0f;
  bool mMapDragEnabled = false;
  bool mIsFirstUpdateBackGround = true;
  float mMaxWidth = -1;
  bool mOpenEffectLoaded = false;
  int32_t mPendingOpenEffect = 0;
};

void RegisterPAGE_WorldDungeonMapTemplate();
