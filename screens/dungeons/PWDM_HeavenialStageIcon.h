#pragma once
// PWDM_HeavenialStageIcon: one stage of a heavenial dungeon on the map: its number "d-s", its
// stars, its three play-stage marks (lit on the dungeon's last stage), and whether it is completed
// or playable at the map's difficulty, each with its animation, and the target alert of a drop
// guide. A tap on a playable stage opens the stage panel through the page; a closed one tells why.
#include <array>
#include <cstdint>

#include <string>

#include "data/WorldMapIconInfo.h"
#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/Enums.h"

class PAGE_WorldDungeonMap;

class PWDM_HeavenialStageIcon : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_HeavenialStageIcon, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_PositionRoot;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_StageTitle;
  engine::Ref<UISprite> m_SelectedIcon;
  engine::Ref<engine::GameObject> m_StarRoot;
  std::array<engine::Ref<UISpriteMulti>, 3> m_Stars;
  engine::Ref<engine::GameObject> m_CompletedRoot;
  engine::Ref<engine::Animation> m_CompletedAnim;
  engine::Ref<engine::GameObject> m_PlayableRoot;
  engine::Ref<engine::Animation> m_PlayableAnim;
  std::array<engine::Ref<UISpriteMulti>, 3> m_PlayStageIcons;
  engine::Ref<engine::GameObject> m_TargetAlertIcon;
  engine::Ref<engine::Animation> m_TargetAlertAnim;
  ENGINE_REFS(m_PositionRoot, m_Root, m_StageTitle, m_SelectedIcon, m_StarRoot, m_Stars,
              m_CompletedRoot, m_PlayableRoot, m_PlayStageIcons, m_TargetAlertIcon)
  ENGINE_OPTIONAL_REFS(m_CompletedAnim, m_PlayableAnim, m_TargetAlertAnim, mPageMap)
  ENGINE_METHODS(OnStageClicked)

  int32_t DungeonIDN() const { return mDungeonIDN; }
  uint8_t StageIDX() const { return mStageIDX; }
  bool IsCompleted() const { return mIsCompleted; }
  bool IsPlayable() const { return mIsPlayable; }

  void Init(PAGE_WorldDungeonMap& page, const WorldMapIconInfo::StageData& row, int32_t dungeon_idn,
            float map_scale);
  void Setup(eDUNGEON_DIFFICULTY difficulty, bool target_alert);
  void SetSelected(bool selected);
  void ActiveDungeon() { gameObject().SetActive(true); }
  void HideDungeon() { gameObject().SetActive(false); }
  void UnInit() {}
  void OnStageClicked();
  const std::string& StageTitleText() const { return mStageTitleText; }

  // Whether the stage may be played at the difficulty, and whether it is completed there: a
  // completed stage is; stage 1 of the first heavenial dungeon always is at Normal; otherwise the
  // stage before it (or the previous dungeon's last stage) must be completed, and above Normal the
  // dungeon must be open at the difficulty.
  static bool Playable(int32_t dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                       bool& completed);

 private:
  void ShowTitle(bool selected);

  engine::Ref<PAGE_WorldDungeonMap> mPageMap;
  int32_t mDungeonIDN = 0;
  uint8_t mStageIDX = 0;
  std::string mStageTitleText;
  bool mIsCompleted = false;
  bool mIsPlayable = false;
  eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
};
