#pragma once
// UISoulTower2FloorItem: a floor row of tower 2: locked above the floor the player may play, its
// stars once cleared, its first-clear or repeat reward, and the selection: the selected row's
// highlight flickers between random alphas for random durations (ranges set on the widget).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/modes/UISoulTowerFloorItemBase.h"
#include "ui/UIRewardListItem.h"

class UISoulTower2FloorItem : public UISoulTowerFloorItemBase {
  ENGINE_COMPONENT(UISoulTower2FloorItem, UISoulTowerFloorItemBase)

 public:
  engine::Ref<UISpriteMulti> m_FloorFrame;
  engine::Ref<UISpriteMulti> m_FloorOpen;
  engine::Ref<UIWidget> m_FloorSelected;
  engine::Vector2 m_FloorSelectedEffectDurationMinMax{0.4f, 1.2f};
  engine::Vector2 m_FloorSelectedEffectAlphaMinMax{0.3f, 0.8f};
  engine::Ref<UIWidget> m_FloorTextBG;
  engine::Ref<UILabel> m_FloorText;
  engine::Color m_FloorSelectedColor{1, 0.85f, 0.4f, 1};
  engine::Color m_FloorUnselectedColor{0.45f, 0.4f, 0.35f, 1};
  engine::Ref<UISpriteMulti> m_RewardFrame;
  engine::Ref<UIRewardListItem> m_FirstReward;
  engine::Ref<engine::GameObject> m_Locked;
  engine::Ref<engine::GameObject> m_ClearStarBG;
  std::vector<engine::Ref<UISpriteMulti>> m_ClearStart;
  ENGINE_REFS(m_FloorFrame, m_FloorOpen, m_FloorSelected, m_FloorTextBG, m_FloorText, m_RewardFrame,
              m_FirstReward, m_Locked, m_ClearStarBG, m_ClearStart)
  ENGINE_OPTIONAL_REFS(mHighlightTween)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_SoulTower& page) override;
  void UnInit() override;
  void Setup(int32_t floor, bool play_clear_anim, bool show_clear) override;
  void SetupEmpty() override;
  void UpdateSelectedFloor(int32_t floor) override;
  void OnClick();

  bool IsLocked() const { return mIsLocked; }
  bool IsHighlighted() const { return mSelectedEffectPlay; }

 protected:
  void Update() override;

 private:
  bool mIsLocked = true;
  bool mSelectedEffectPlay = false;
  float mHighlightTimer = 0.0f;
  engine::Ref<TweenAlpha> mHighlightTween;
};
