#pragma once
// PWDM_DungeonIcon: one dungeon on the world dungeon map: its picture and name plate at the map
// icon table's positions, greyed while the dungeon is not yet open. A tap on an open dungeon opens
// its stage chooser; dungeon 900 ("Kerkin") is the way back to the home page.
#include <cstdint>

#include "data/WorldMapIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class PAGE_WorldDungeonMap;

class PWDM_DungeonIcon : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_DungeonIcon, engine::Behaviour)

 public:
  static constexpr int KERKIN_IDN = 900;

  engine::Ref<UISprite> m_DungeonIcon;
  engine::Ref<UISprite> m_DungeonNameFrame;
  engine::Ref<UILabel> m_DungeonName;
  ENGINE_REFS(m_DungeonIcon, m_DungeonNameFrame, m_DungeonName)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDungeonClicked)

  int32_t DungeonIDN() const { return mDungeonIDN; }
  int StageIDX() const { return mStageIDX; }
  bool DungeonEnabled() const { return mDungeonEnabled; }

  void Setup(PAGE_WorldDungeonMap& page, const WorldMapIconInfo::StageData& row, int32_t dungeon_idn, float map_scale);
  // Open dungeons show at full alpha; a closed one at half, its plate hidden.
  void SetPlayableDungeon(bool enabled);
  void HideDungeon();
  void UnInit() {}
  void OnDungeonClicked();

 private:
  engine::Ref<PAGE_WorldDungeonMap> mPage;
  int32_t mDungeonIDN = 0;
  int mStageIDX = 0;
  bool mDungeonEnabled = false;
};
