/*
 * Lays out an ordered list of child objects in a row or column inside a widget's box or, without
 * one, the camera's view. Start finds the camera and root and does the first layout; Update
 * repeats it when the screen or widget size changes. UpdateArrange measures the children, works
 * out the gaps and a starting edge, then moves a cursor along the axis. Changing the list or one
 * child's active state does not arrange by itself, so the caller runs UpdateArrange afterwards.
 */
#include "ui/UIArrange.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/ui/YarrowTools.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Pivot = UIWidget::Pivot;

void UIArrange::Awake() {
  if (!m_RelativeWidget) m_RelativeWidget = GetComponent<UIWidget>();
}

void UIArrange::FindCameraAndRoot() {
  // A camera that is already assigned is kept; the root is looked up on each call.
  if (!uiCamera) uiCamera = YarrowTools::FindCameraForLayer(gameObject().layer());
  mRoot = YarrowTools::FindInParents<UIRoot>(&gameObject());
}

void UIArrange::Start() {
  FindCameraAndRoot();
  UpdateArrange(mArrangeActiveOnly);
  // Set last, so Update does nothing until the camera and root are known and the first layout is
  // done.
  mStarted = true;
}

void UIArrange::Update() {
  if (!mStarted) return;
  Vector2 screen(static_cast<float>(engine::Screen::width()),
                 static_cast<float>(engine::Screen::height()));
  // Without a widget this compares mRect with itself, so only a change of screen size counts.
  Vector2 rect = m_RelativeWidget ? m_RelativeWidget->localSize() : mRect;
  if (screen != mScreen || rect != mRect) UpdateArrange(mArrangeActiveOnly);
}

bool UIArrange::Area(float& width, float& height) const {
  if (m_RelativeWidget) {
    width = static_cast<float>(m_RelativeWidget->width());
    height = static_cast<float>(m_RelativeWidget->height());
    return true;
  }
  if (!uiCamera) return false;
  engine::Rect rect = uiCamera->pixelRect();
  width = rect.width;
  height = rect.height;
  // Converts pixels to the root's units: a view of 1920 by 1080 with an active height of 720 is
  // scaled by 2/3 to 1280 by 720.
  if (mRoot && mRoot->pixelSizeAdjustment() != 1.0f && rect.height > 0.0f) {
    float scale = static_cast<float>(mRoot->activeHeight()) / rect.height;
    width *= scale;
    height *= scale;
  }
  return true;
}

// The usable width after both margins, cut to a whole number: 1280 with margins 20 and 30 gives
// 1230. It is 0 when there is neither a widget nor a camera.
int UIArrange::Width() const {
  float w = 0.0f, h = 0.0f;
  if (!Area(w, h)) return 0;
  return static_cast<int>(w - m_LeftRightMargin.x - m_LeftRightMargin.y);
}

int UIArrange::Height() const {
  float w = 0.0f, h = 0.0f;
  if (!Area(w, h)) return 0;
  return static_cast<int>(h - m_TopBottomMargin.x - m_TopBottomMargin.y);
}

void UIArrange::UpdateArrange(bool activeOnly) {
  mArrangeActiveOnly = activeOnly;
  // The sizes are stored before the early return below; otherwise Update would call this again
  // each frame while there is nothing to arrange.
  mScreen = Vector2(static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height()));
  if (m_RelativeWidget) mRect = m_RelativeWidget->localSize();

  std::vector<GameObject*> children;
  for (const engine::Ref<GameObject>& child : m_ChildOrderArray) {
    if (child && (!activeOnly || child->activeSelf())) children.push_back(child.get());
  }
  float W = 0.0f, H = 0.0f;
  if (m_ArrangeType == ArrangeType::None || children.empty() || !Area(W, H)) return;

  // Each child's box and the totals.
  mBounds.clear();
  float sumW = 0.0f, sumH = 0.0f;
  for (GameObject* child : children) {
    engine::Bounds box;
    if (m_BoundAllChildWidget) {
      box = YarrowTools::CalculateRelativeWidgetBounds(child->transform());
    } else if (const UIWidget* widget = child->GetComponent<UIWidget>()) {
      box = engine::Bounds(Vector3::zero, Vector3(static_cast<float>(widget->width()),
                                                  static_cast<float>(widget->height()), 0.0f));
    }
    // A child without a widget still adds a box, because mBounds and children are read with the
    // same index later.
    mBounds.push_back(box);
    sumW += box.size().x;
    sumH += box.size().y;
  }

  const float left = m_LeftRightMargin.x, right = m_LeftRightMargin.y;
  const float top = m_TopBottomMargin.x, bottom = m_TopBottomMargin.y;
  const int count = static_cast<int>(children.size());
  float spaceX = 0.0f, spaceY = 0.0f;
  if (count > 1) {
    // With W 600 and three children of 100, the gap is 300 / 2 = 150. Counting the ends makes it
    // 300 / 3 = 100, with half a gap, 50, at each end. Children too large for the area give a
    // negative gap and overlap.
    const float n = static_cast<float>(m_IncludeSpaceBeginEnd ? count : count - 1);
    spaceX = (W - sumW - left - right) / n;
    spaceY = (H - sumH - top - bottom) / n;
  }
  const float endsX = m_IncludeSpaceBeginEnd ? spaceX / 2.0f : 0.0f;
  const float endsY = m_IncludeSpaceBeginEnd ? spaceY / 2.0f : 0.0f;

  const bool centreOne = count == 1 && m_CenterByChildCountOne;
  Vector2 start;
  if (!centreOne) {
    switch (m_ArrangeDirection) {
      case ArrangeDirection::Left2Right:
        start = {-W / 2.0f + left + endsX, 0.0f};
        break;
      case ArrangeDirection::Right2Left:
        start = {W / 2.0f - right - endsX, 0.0f};
        break;
      case ArrangeDirection::Top2Bottom:
        start = {0.0f, H / 2.0f - top - endsY};
        break;
      case ArrangeDirection::Bottom2Top:
        start = {0.0f, bottom - H / 2.0f + endsY};
        break;
      case ArrangeDirection::Center:
        // Center begins at the same edges as Left2Right and Top2Bottom; the shift at the end does
        // the centring.
        start = {-W / 2.0f + left + endsX, H / 2.0f - top - endsY};
        break;
    }
  }
  // The start was worked out from the middle of the box, but positions count from the pivot. For a
  // width of 600 and a left pivot, -300 becomes 0.
  if (m_RelativeWidget) {
    const float w = static_cast<float>(m_RelativeWidget->width());
    const float h = static_cast<float>(m_RelativeWidget->height());
    const Pivot pivot = m_RelativeWidget->pivot();
    if (pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft)
      start.x += w / 2.0f;
    if (pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight)
      start.x -= w / 2.0f;
    if (pivot == Pivot::TopLeft || pivot == Pivot::Top || pivot == Pivot::TopRight)
      start.y -= h / 2.0f;
    if (pivot == Pivot::BottomLeft || pivot == Pivot::Bottom || pivot == Pivot::BottomRight)
      start.y += h / 2.0f;
  }

  // A single child is centred along the arranged axis only. Its other coordinate stays, and
  // margins play no part.
  if (centreOne) {
    engine::Transform& t = children.front()->transform();
    Vector3 p = t.localPosition();
    if (m_ArrangeType == ArrangeType::Horizontal) p.x = start.x;
    if (m_ArrangeType == ArrangeType::Vertical) p.y = start.y;
    t.set_localPosition(p);
    return;
  }

  if (m_Orderly) {
    // The fixed gap replaces the even one. With m_OrderlyWithRelationSize it does so only while
    // the children are smaller than the area, so an overfull row keeps its computed gap and stays
    // inside.
    if (!m_OrderlyWithRelationSize || sumW < W) spaceX = m_OrderlySpace;
    if (!m_OrderlyWithRelationSize || sumH < H) spaceY = m_OrderlySpace;
  }

  const bool vertical = m_ArrangeType == ArrangeType::Vertical;
  const bool horizontal = m_ArrangeType == ArrangeType::Horizontal;
  const ArrangeDirection d = m_ArrangeDirection;
  Vector2 cursor = start;
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = children[i]->transform();
    const Vector3 own = t.localPosition();
    const float halfW = mBounds[i].size().x / 2.0f;
    const float halfH = mBounds[i].size().y / 2.0f;
    // The axis that is not arranged goes to 0 unless locked. On the arranged axis the branches
    // below overwrite a lock.
    Vector3 p(m_LockX ? own.x : 0.0f, m_LockY ? own.y : 0.0f, own.z);
    if (vertical && (d == ArrangeDirection::Top2Bottom || d == ArrangeDirection::Center)) {
      p.y = cursor.y - halfH;
      cursor.y = p.y - (spaceY + halfH);
    } else if (vertical && d == ArrangeDirection::Bottom2Top) {
      p.y = cursor.y + halfH;
      cursor.y = p.y + spaceY + halfH;
    } else if (horizontal && (d == ArrangeDirection::Left2Right || d == ArrangeDirection::Center)) {
      // The cursor marks the child's near edge and p its middle. From -300 with width 100 and gap
      // 150, the children land at -250, 0 and 250.
      p.x = cursor.x + halfW;
      cursor.x = p.x + spaceX + halfW;
    } else if (horizontal && d == ArrangeDirection::Right2Left) {
      p.x = cursor.x - halfW;
      cursor.x = p.x - (spaceX + halfW);
    }
    t.set_localPosition(p);
  }

  // Evenly spaced children already spread over the area, so only the fixed gap needs a shift.
  if (d != ArrangeDirection::Center || !m_Orderly) return;
  Vector3 shift;
  if (vertical) {
    const float span = std::fabs(start.y) + std::fabs(cursor.y);
    if (H > span) shift.y = -span / 2.0f;
  } else if (horizontal) {
    const float length = cursor.x - start.x;
    if (W > length) shift.x = (W - length) / 2.0f;
  }
  for (GameObject* child : children)
    child->transform().set_localPosition(child->transform().localPosition() + shift);
}

void UIArrange::AddChild(GameObject* child) {
  if (child == nullptr) return;
  // The transform is reset after the new parent is set, so these values are relative to this
  // object.
  child->transform().SetParent(&transform(), false);
  child->transform().set_localPosition(Vector3::zero);
  child->transform().set_localScale(Vector3::one);
  m_ChildOrderArray.emplace_back(child);
}

// Only takes the entry out of the order; the object keeps its parent and active state. Later
// children move down one index, and an index outside the list is ignored.
void UIArrange::RemoveChild(int index) {
  if (index >= 0 && index < GetCount()) m_ChildOrderArray.erase(m_ChildOrderArray.begin() + index);
}

// Turns on the first count children and the rest off: 2 of 5 leaves indices 0 and 1. UpdateArrange
// stores activeOnly, so later automatic layouts use it too.
void UIArrange::SetActiveByCount(int count, bool activeOnly) {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_ChildOrderArray[i]) m_ChildOrderArray[i]->SetActive(i < count);
  }
  UpdateArrange(activeOnly);
}

void UIArrange::SetActiveIndex(int index, bool active) {
  if (GameObject* child = GetChildObject(index)) child->SetActive(active);
}

void UIArrange::SetActiveAndArrange(const std::vector<int>& activeIndices) {
  for (int i = 0; i < GetCount(); ++i) {
    if (!m_ChildOrderArray[i]) continue;
    // Repeated indices and ones outside the list have no effect.
    bool on = std::find(activeIndices.begin(), activeIndices.end(), i) != activeIndices.end();
    m_ChildOrderArray[i]->SetActive(on);
  }
  // Passing true closes the gaps that the inactive children would leave.
  UpdateArrange(true);
}

GameObject* UIArrange::GetChildObject(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_ChildOrderArray[index].get();
}
