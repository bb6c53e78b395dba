#pragma once
// PWDM_DungeonIcon: one dungeon on the world dungeon map: its picture and name plate at the map
// icon table's positions, greyed while the dungeon is not yet open. A tap on an open dungeon opens
// its stage chooser; dungeon 900 ("Kerkin") is the way back to the home page. Beside it the map
// shows the dungeon's next clear or star achievement: its reward, a caption of what it asks, and a
// tap that takes the reward once it is complete.
#include <array>
#include <cstdint>
#include <optional>

#include "data/AchievementInfo.h"
#include "data/WorldMapIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/EventMissionMessages.h"
#include "ui/UIRewardListItem.h"

struct CS_PageMainContentOpenWithValueData;
class UIMainUnlockTemplate;

class PAGE_WorldDungeonMap;

class PWDM_DungeonIcon : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_DungeonIcon, engine::Behaviour)

 public:
  static constexpr int KERKIN_IDN = 900;

  engine::Ref<UISprite> m_DungeonIcon;
  engine::Ref<UISprite> m_DungeonNameFrame;
  engine::Ref<UILabel> m_DungeonName;
  ENGINE_REFS(m_DungeonIcon, m_DungeonNameFrame, m_DungeonName)
  // The achievement's reward and its captions: the plain one, or the star icon with the stars
  // asked.
  engine::Ref<UIRewardListItem> m_RewardIcon;
  std::array<engine::Ref<UISprite>, 4> m_RewardArrow;
  engine::Ref<UITable> m_StarTable;
  engine::Ref<UISprite> m_StarRewardIcon;
  engine::Ref<UILabel> m_StarRewardTitle;
  engine::Ref<UILabel> m_NormalRewardTittle;
  // The lock hint above the plate: the date a dungeon that waits to open opens on.
  engine::Ref<UIMainUnlockTemplate> m_UnlockTemplate;
  // Where the page's effects on this dungeon play.
  engine::Ref<engine::GameObject> m_EffectPosition;
  ENGINE_OPTIONAL_REFS(mPage, m_RewardIcon, m_RewardArrow, m_StarTable, m_StarRewardIcon,
                       m_StarRewardTitle, m_NormalRewardTittle, m_UnlockTemplate, m_EffectPosition)
  ENGINE_METHODS(OnDungeonClicked, OnRewardIconClicked)

  int32_t DungeonIDN() const { return mDungeonIDN; }
  int StageIDX() const { return mStageIDX; }
  bool DungeonEnabled() const { return mDungeonEnabled; }

  void Setup(PAGE_WorldDungeonMap& page, const WorldMapIconInfo::StageData& row,
             int32_t dungeon_idn, float map_scale);
  // Open dungeons show at full alpha; a closed one at half, its plate hidden (the plate fading
  // over the time when asked). A closed one with open data keeps its plate at half and shows the
  // lock hint.
  void SetPlayableDungeon(bool enabled, bool tween_alpha = false, float alpha_time = 0.0f,
                          const CS_PageMainContentOpenWithValueData* open_data = nullptr);
  void HideDungeon();
  // Shows the step's reward for the group; nothing while the dungeon still waits to open.
  void SetupRewardIcon(eACHIEVE_GROUP_TYPE group, const AchievementStepInfo& step,
                       bool is_complete);
  void UnInitRewardIcon();
  void UnInit() { UnInitRewardIcon(); }
  void OnDungeonClicked();
  // A complete reward is taken; anything else sends nothing.
  void OnRewardIconClicked();
  eACHIEVE_GROUP_TYPE AchieveGroupType() const { return achieve_group_type; }
  bool IsComplete() const { return mIsComplate; }

 private:
  engine::Ref<PAGE_WorldDungeonMap> mPage;
  int32_t mDungeonIDN = 0;
  int mStageIDX = 0;
  bool mDungeonEnabled = false;
  bool mIsComplate = false;
  eACHIEVE_GROUP_TYPE achieve_group_type = eACHIEVE_GROUP_TYPE::None;

  engine::Task ShowTakenReward(G2C_AchievementTakeRewardAck ack);
};
