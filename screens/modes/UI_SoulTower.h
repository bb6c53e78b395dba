#pragma once
// UI_SoulTower: the drawing of one tower on the soul tower page: a vertical recycling list of floor
// rows between the tower's top and bottom art, floor 1 at the top for tower 1 and at the bottom
// for tower 2, and the quick clear's animation, which climbs the list floor by floor marking each
// cleared floor.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIBase.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_SoulTower;

class UI_SoulTower : public UIBase {
  ENGINE_COMPONENT(UI_SoulTower, UIBase)

 public:
  enum class eTOWER_DIRECTION : int { ToBelow = 0, ToAbobe = 1 };

  engine::Ref<engine::Transform> m_TowerTrans;
  engine::Ref<UIWidget> m_TowerTop;
  engine::Ref<engine::Transform> m_TowerBottomAnchor;
  engine::Ref<UIWidget> m_TowerBottom;
  engine::Ref<UIDraggablePanel2> m_TowerScroll;
  ENGINE_REFS(m_TowerTrans, m_TowerTop, m_TowerBottomAnchor, m_TowerBottom, m_TowerScroll)
  ENGINE_OPTIONAL_REFS(mMainPage)

  void Setup(PAGE_SoulTower& page, UIWidget& root, int32_t floor_count, eTOWER_DIRECTION direction);
  // Centres the list on the floor's row (row -1 for a floor not listed).
  void MoveToFloor(int32_t floor, bool instant);
  // Climbs to the floor, one floor per quick_clear_anim_speed seconds, then runs the end action.
  engine::Task AnimClearFloorAnim(int32_t to_clear_floor, std::function<void()> end_action);
  void Uninit() override;
  // Redraws every row (a new play state).
  void Refresh();
  void RedrawSelection(int32_t selected_floor);
  // Every row showing a floor now; the users of tower 1 rows redrawn.
  void UpdateUsers();

  const std::vector<int32_t>& FloorList() const { return mFloorList; }
  eTOWER_DIRECTION Direction() const { return mTowerDir; }
  bool IsRunningClearAnim() const { return mIsRunningClearAnim; }
  int32_t CurrentClearFloor() const { return mCurrentClearFloor; }
  // The list's content height (rows × cell height).
  float ContentHeight() const;

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);

  engine::Ref<PAGE_SoulTower> mMainPage;
  eTOWER_DIRECTION mTowerDir = eTOWER_DIRECTION::ToBelow;
  std::vector<int32_t> mFloorList;
  bool mIsRunningClearAnim = false;
  int32_t mCurrentClearFloor = 0;
};
