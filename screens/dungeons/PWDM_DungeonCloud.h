#pragma once
// PWDM_DungeonCloud: one cloud of the world dungeon map, from the icon table's cloud rows: it sits
// at its row's position and, while the map shows, drifts off to one side and back, over a length,
// a duration and after a first delay drawn from the map's cloud ranges.
#include "data/WorldMapIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UISprite.h"

class PWDM_DungeonCloud : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_DungeonCloud, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Cloud;
  ENGINE_REFS(m_Cloud)
  ENGINE_OPTIONAL_REFS(mTween)

  // The cloud of that number (the row's idn less 910), placed at its row's position on a map of
  // that scale; the drift waits for Play.
  void Setup(const WorldMapIconInfo::StageData& row, int cloud_number, float map_scale);
  // Drifts by a length from length_range in the row's direction (either side for Both) over a
  // duration from duration_range, there and back, the first time after a delay from delay_range.
  void Play(engine::Vector2 length_range, engine::Vector2 duration_range,
            engine::Vector2 delay_range);
  void Stop();
  float Width() const;
  float X() const { return mHome.x; }
  bool IsPlaying() const;

 private:
  engine::Ref<TweenPosition> mTween;
  engine::Vector3 mHome;
  WorldMapIconInfo::eCloudMoveDir mDir = WorldMapIconInfo::eCloudMoveDir::Both;
};
