/*
 * Lays out a tower as a recycling list of floor rows and runs the quick clear animation over it.
 * Setup builds mFloorList, whose order decides which floor each row shows, and SetupRows fills the
 * rows from it whenever the list redraws. The animation works through the same path: it changes
 * mCurrentClearFloor and refreshes the list, and SetupRows turns that into clear marks. Uninit
 * drops the rows, the floors and the page.
 */
#include "screens/modes/UI_SoulTower.h"

#include <algorithm>
#include <memory>

#include "engine/ui/UIPanel.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/UISoulTower2FloorItem.h"
#include "screens/modes/UISoulTowerFloorItem.h"

void UI_SoulTower::Setup(PAGE_SoulTower& page, UIWidget& root, int32_t floor_count,
                         eTOWER_DIRECTION direction) {
  mMainPage = &page;
  mTowerDir = direction;
  // Index 0 is the top row. For three floors, ToBelow gives 1, 2, 3 and the other direction gives
  // 3, 2, 1.
  mFloorList.clear();
  for (int32_t i = 1; i <= floor_count; ++i)
    mFloorList.push_back(direction == eTOWER_DIRECTION::ToBelow ? i : floor_count - i + 1);
  if (auto* panel = m_TowerScroll->gameObject().GetComponent<UIPanel>()) {
    panel->set_baseClipRegion(
        {0, 0, static_cast<float>(root.width()), static_cast<float>(root.height())});
  }
  m_TowerScroll->SetHeight(static_cast<float>(root.height()));
  engine::Ref<UI_SoulTower> self(this);
  m_TowerScroll->Init<UISoulTowerFloorItemBase>(
      static_cast<int>(mFloorList.size()),
      [self](UIDraggablePanel2::Rows rows) {
        // Uninit clears mMainPage, so the page is checked here as well as the component itself.
        if (!self || !self->mMainPage) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UISoulTowerFloorItemBase>())
            item->Init(*self->mMainPage);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UISoulTowerFloorItemBase>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
  // The top and bottom art sit just outside the list's ends.
  const engine::Bounds bounds = m_TowerScroll->scrollBounds();
  m_TowerTop->transform().set_localPosition({bounds.center.x, bounds.max().y - 4, 0});
  m_TowerBottomAnchor->set_localPosition({bounds.center.x, bounds.min().y + 4, 0});
  // The tower stands in the left quarter of the page, its bottom art inside the page.
  const float row_width = m_TowerScroll->CellWidth;
  engine::Vector3 at = m_TowerTrans->localPosition();
  // Puts the middle of a row on a quarter of the root's width: a root 1280 wide and rows of 400
  // give 320 - 200 = 120.
  at.x = root.width() * 0.25f - row_width * 0.5f;
  m_TowerTrans->set_localPosition(at);
  const float bottom_left = at.x - m_TowerBottom->width() * 0.5f;
  const float root_left = -root.width() * 0.5f;
  if (bottom_left > root_left) {
    at.x -= bottom_left - root_left;
    m_TowerTrans->set_localPosition(at);
  }
  m_TowerScroll->ResetPosition();
  m_TowerScroll->Refresh(static_cast<int>(mFloorList.size()));
}

void UI_SoulTower::SetupRows(UIDraggablePanel2::Rows rows) {
  const int32_t selected = mMainPage ? mMainPage->CurrentSelectedFloor() : 0;
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    // Rows not marked for refresh keep their content, and rows outside mFloorList have no floor to
    // show.
    if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(mFloorList.size())) continue;
    auto* item = row->ItemComponent<UISoulTowerFloorItemBase>();
    if (item == nullptr) continue;
    const int position = index + 1;
    item->gameObject().set_name("Floor_" + std::to_string(mFloorList[static_cast<size_t>(index)]));
    // During the animation, the row at mCurrentClearFloor plays its mark and the rows above it
    // just show theirs: at 3, row 3 plays and rows 1 and 2 are marked. Positions count from the
    // top, so they equal floor numbers in a ToBelow list. Outside the animation both flags are
    // false and the mark is hidden.
    item->Setup(mFloorList[static_cast<size_t>(index)],
                mIsRunningClearAnim && position == mCurrentClearFloor,
                mIsRunningClearAnim && position <= mCurrentClearFloor);
    item->UpdateSelectedFloor(selected);
  }
}

void UI_SoulTower::MoveToFloor(int32_t floor, bool instant) {
  const auto found = std::find(mFloorList.begin(), mFloorList.end(), floor);
  const int row = found == mFloorList.end() ? -1 : static_cast<int>(found - mFloorList.begin());
  m_TowerScroll->UpdateHeadIndexMoveOnCenter(row, instant);
}

// Each round scrolls to a row, waits for the scroll to report its arrival, marks the row and
// pauses. A to_clear_floor of 0 skips the rounds and goes straight to the end action.
engine::Task UI_SoulTower::AnimClearFloorAnim(int32_t to_clear_floor,
                                              std::function<void()> end_action) {
  // Starting from 0 keeps all rows unmarked while the list scrolls to the first one.
  mCurrentClearFloor = 0;
  mIsRunningClearAnim = true;
  const auto& play = PlayerSoulTowerData::Instance().PlayData();
  const float wait = play ? play->quick_clear_anim_speed : 0.0f;
  // A slow climb rings every floor; a fast one only its first and last.
  const bool every_floor = wait >= 0.3f;
  for (int32_t i = 1; i <= to_clear_floor; ++i) {
    // The list keeps the callback: it must not point into this task's frame.
    auto arrived = std::make_shared<bool>(false);
    m_TowerScroll->UpdateHeadIndexMoveOnCenter(i - 1, false, [arrived] { *arrived = true; });
    // A plain pointer in the condition: the compiler destroys an owning capture of a co_await's
    // temporary twice; the scroll's callback and this frame keep the flag alive.
    const bool* done = arrived.get();
    co_await engine::WaitUntil{[done] { return *done; }};
    // Must be set before the refresh, since SetupRows reads it to choose the row that plays.
    mCurrentClearFloor = i;
    m_TowerScroll->Refresh();
    // With a wait of 0.1 and five floors, the sound plays at floors 1 and 5; with a wait of 0.3 it
    // plays at all five.
    if (every_floor || i == 1 || i == to_clear_floor) modes::SoundA();
    co_await engine::WaitRealtime{wait};
  }
  // The end action runs while the animation flag is still set, so a redraw made inside it still
  // shows the clear marks.
  if (end_action) end_action();
  mIsRunningClearAnim = false;
}

void UI_SoulTower::Refresh() {
  m_TowerScroll->Refresh(static_cast<int>(mFloorList.size()));
}

// Passes on the selection without calling Setup, so floor texts, rewards and clear marks stay
// untouched.
void UI_SoulTower::RedrawSelection(int32_t selected_floor) {
  for (DP2ListItemBase* row : m_TowerScroll->GetList()) {
    if (row->Index() < 0 || row->Index() >= static_cast<int>(mFloorList.size())) continue;
    if (auto* item = row->ItemComponent<UISoulTowerFloorItemBase>())
      item->UpdateSelectedFloor(selected_floor);
  }
}

void UI_SoulTower::UpdateUsers() {
  for (DP2ListItemBase* row : m_TowerScroll->GetList()) {
    if (row->Index() < 0 || row->Index() >= static_cast<int>(mFloorList.size())) continue;
    // Rows of another type have no such component and are skipped.
    if (auto* item = row->ItemComponent<UISoulTowerFloorItem>()) item->UpdateUser();
  }
}

float UI_SoulTower::ContentHeight() const {
  return static_cast<float>(mFloorList.size()) * m_TowerScroll->CellHeight;
}

void UI_SoulTower::Uninit() {
  if (m_TowerScroll) m_TowerScroll->ItemDestroy();
  // With no floors and no page, a late init or redraw callback from the list finds nothing to do.
  mFloorList.clear();
  mMainPage = nullptr;
  mIsRunningClearAnim = false;
  UIBase::Uninit();
}
