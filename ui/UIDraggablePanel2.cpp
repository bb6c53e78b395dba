#include "ui/UIDraggablePanel2.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

int CeilDiv(int n, int d) {
  return n <= 0 ? 0 : (n + d - 1) / d;
}

}  // namespace

UIDraggablePanel2::UIDraggablePanel2(const UIDraggablePanel2& other)
    : UIScrollView(other),
      Arrangement(other.Arrangement),
      CellWidth(other.CellWidth),
      CellHeight(other.CellHeight),
      LineCount(other.LineCount),
      AddDragScrollView(other.AddDragScrollView),
      TemplatePrefab(other.TemplatePrefab),
      Swipe(other.Swipe),
      SwipeDragAmount(other.SwipeDragAmount),
      Infinity(other.Infinity),
      m_BoundSpace(other.m_BoundSpace) {}

UIDraggablePanel2::~UIDraggablePanel2() = default;

// ---- the pool ----

void DP2RowRing::Rebuild(std::vector<DP2ListItemBase*> order) {
  size_ = order.size();
  start_ = 0;
  slots_ = std::move(order);
  slots_.reserve(2 * size_);
  for (size_t i = 0; i < size_; ++i) slots_.push_back(slots_[i]);
}

void DP2RowRing::push_back(DP2ListItemBase* row) {
  std::vector<DP2ListItemBase*> order(begin(), end());
  order.push_back(row);
  Rebuild(std::move(order));
}

void DP2RowRing::resize(size_t size) {
  if (size >= size_) return;
  Rebuild(std::vector<DP2ListItemBase*>(begin(), begin() + size));
}

void DP2RowRing::clear() {
  Rebuild({});
}

// ---- derived counts ----

UIPanel* UIDraggablePanel2::Panel() const {
  return panel();
}

UIDraggablePanel2::Geometry UIDraggablePanel2::GridOrigin() const {
  Geometry g;
  if (UIPanel* p = Panel()) {
    const Vector4 clip = p->baseClipRegion();
    const Vector2 soft = p->clipSoftness();
    g.x0 = clip.x - (clip.z - CellWidth + soft.x) * 0.5f;
    g.y0 = clip.y + (clip.w - CellHeight + soft.y) * 0.5f;
    g.clipW = clip.z;
    g.clipH = clip.w;
  }
  return g;
}

UIDraggablePanel2::Geometry UIDraggablePanel2::Grid() const {
  // The counts take a division each: the last grid is kept while everything it is made of stays
  // the same to the bit. Compared value by value, as they are read (a copy to compare at once
  // would be read back across the stores that made it).
  const UIPanel* p = Panel();
  const Vector4 clip = p != nullptr ? p->baseClipRegion() : Vector4(0.0f, 0.0f, 0.0f, 0.0f);
  const Vector2 soft = p != nullptr ? p->clipSoftness() : Vector2::zero;
  const float values[GridInputs::kValues] = {clip.x, clip.y, clip.z,    clip.w,
                                             soft.x, soft.y, CellWidth, CellHeight};
  GridInputs& in = mGridInputs;
  bool same = in.valid && in.panel == (p != nullptr) && in.lineCount == LineCount &&
              in.arrangement == Arrangement;
  for (int i = 0; i < GridInputs::kValues; ++i)
    same = same && std::bit_cast<uint32_t>(values[i]) == in.bits[i];
  if (same) return mGrid;
  Geometry g = GridOrigin();
  const int lines = std::max(1, LineCount);
  g.maxCol = Arrangement == EArrangement::Vertical
                 ? lines
                 : std::max(1, Mathf::CeilToInt(g.clipW / CellWidth));
  g.maxRow = Arrangement == EArrangement::Horizontal
                 ? lines
                 : std::max(1, Mathf::CeilToInt(g.clipH / CellHeight));
  for (int i = 0; i < GridInputs::kValues; ++i) in.bits[i] = std::bit_cast<uint32_t>(values[i]);
  in.lineCount = LineCount;
  in.arrangement = Arrangement;
  in.panel = p != nullptr;
  in.valid = true;
  mGrid = g;
  return g;
}

int UIDraggablePanel2::maxCol() const {
  return Grid().maxCol;
}

int UIDraggablePanel2::maxRow() const {
  return Grid().maxRow;
}

int UIDraggablePanel2::constrainMaxCol() const {
  if (Arrangement == EArrangement::Vertical) return std::max(1, LineCount);
  return Mathf::ToInt(Grid().clipW / CellWidth);
}

int UIDraggablePanel2::constrainMaxRow() const {
  if (Arrangement == EArrangement::Horizontal) return std::max(1, LineCount);
  return Mathf::ToInt(Grid().clipH / CellHeight);
}

int UIDraggablePanel2::LineLength() const {
  return Arrangement == EArrangement::Horizontal ? maxRow() : maxCol();
}

int UIDraggablePanel2::endMatrixIndex() const {
  const int l = LineLength();
  return CeilDiv(mItemMaxCount, l) * l;
}

int UIDraggablePanel2::HeadIDX() const {
  const Vector3 local = PanelLocalPosition();
  if (Arrangement == EArrangement::Horizontal) {
    return Mathf::RoundToInt((mFirstPosition.x - local.x) / CellWidth) * maxRow();
  }
  return Mathf::RoundToInt(-(mFirstPosition.y - local.y) / CellHeight) * maxCol();
}

int UIDraggablePanel2::RestrictHeadIDX() const {
  return Mathf::Clamp(HeadIDX(), 0, endMatrixIndex() - LineLength());
}

Vector2 UIDraggablePanel2::CellPosition(int v) const {
  return CellPosition(Grid(), v);
}

Vector2 UIDraggablePanel2::CellPosition(const Geometry& g, int v) const {
  if (Arrangement == EArrangement::Vertical) {
    return {g.x0 + CellWidth * static_cast<float>(v % g.maxCol),
            g.y0 - CellHeight * static_cast<float>(v / g.maxCol)};
  }
  return {g.x0 + CellWidth * static_cast<float>(v / g.maxRow),
          g.y0 - CellHeight * static_cast<float>(v % g.maxRow)};
}

void UIDraggablePanel2::ComputeMinShowCount() {
  mMinShowCount =
      Arrangement == EArrangement::Vertical ? maxCol() * (maxRow() + 1) : maxRow() * (maxCol() + 1);
}

Vector3 UIDraggablePanel2::PanelLocalPosition() const {
  return transform().localPosition();
}

// ---- screen operations ----

void UIDraggablePanel2::Init(int count, InitDelegate initCallback, RemoveDelegate removeCallback,
                             ChangeIndexDelegate changeCallback) {
  if (TemplatePrefab) {
    engine::Transform& t = TemplatePrefab->transform();
    t.set_localPosition({NOT_USE_ITEM_POSITION, NOT_USE_ITEM_POSITION, t.localPosition().z});
  } else {
    engine::Log::Warning(name() + ": UIDraggablePanel2 without a row template makes no rows");
  }
  if (UIPanel* p = Panel()) mBasePanelOffset = p->clipOffset();
  UpdateBasePanelSize();
  mBasePanelLocalPosition = PanelLocalPosition();
  mFirstPosition = PanelLocalPosition();
  mPrevPosition = PanelLocalPosition();

  mInitCallback = std::move(initCallback);
  mRemoveCallback = std::move(removeCallback);
  mChangedIndexCallback = std::move(changeCallback);
  mItemMaxCount = std::max(0, count);
  ComputeMinShowCount();

  const int make = std::min(mItemMaxCount, mMinShowCount);
  for (int i = 0; i < make && TemplatePrefab; ++i) mList.push_back(&MakeRow(i));
  Relink();

  if (mInitCallback) mInitCallback(GetList());
  if (Swipe) AddSwipeHandlers();
  mIsRunRefresh = false;
}

DP2ListItemBase& UIDraggablePanel2::MakeRow(int index) {
  engine::GameObject& object = engine::Instantiate(*TemplatePrefab, &transform(), false);
  if (AddDragScrollView && object.GetComponent<UIDragScrollView>() == nullptr) {
    object.AddComponent<UIDragScrollView>().scrollView = this;
  }
  return mRecords.emplace_back(index, &object);
}

void UIDraggablePanel2::Relink() {
  for (size_t i = 0; i < mList.size(); ++i) {
    mList[i]->Prev = i > 0 ? mList[i - 1] : nullptr;
    mList[i]->Next = i + 1 < mList.size() ? mList[i + 1] : nullptr;
  }
}

void UIDraggablePanel2::Refresh(int itemCount) {
  itemCount = std::max(0, itemCount);
  mIsRunRefresh = true;
  const int old = mItemMaxCount;
  if (itemCount != old) {
    mItemMaxCount = itemCount;
    CalculatePosition();
    ComputeMinShowCount();
    const size_t want = static_cast<size_t>(std::min(mItemMaxCount, mMinShowCount));
    if (want < mList.size()) {
      for (size_t i = want; i < mList.size(); ++i) {
        DP2ListItemBase* row = mList[i];
        if (row->Target) {
          engine::Transform& t = row->Target->transform();
          t.set_localPosition({NOT_USE_ITEM_POSITION, NOT_USE_ITEM_POSITION, t.localPosition().z});
        }
        row->mPlacedAt = DP2ListItemBase::kUnplaced;
        row->Prev = row->Next = nullptr;
        m_StackSpare.push_back(row);
      }
      mList.resize(want);
      Relink();
    } else if (want > mList.size() && TemplatePrefab) {
      std::vector<DP2ListItemBase*> made;
      while (mList.size() < want) {
        DP2ListItemBase* row = nullptr;
        if (!m_StackSpare.empty()) {
          row = m_StackSpare.back();
          m_StackSpare.pop_back();
        } else {
          row = &MakeRow(0);
          made.push_back(row);
        }
        DP2ListItemBase* tail = Tail();
        row->set_Index(tail != nullptr ? tail->Index() + 1 : 0);
        row->viewIndex = tail != nullptr ? tail->viewIndex + 1 : 0;
        mList.push_back(row);
      }
      Relink();
      if (mInitCallback) mInitCallback(Rows(made));
    }
    const int size = static_cast<int>(mList.size());
    if (old > mItemMaxCount && size > 0 && size == mMinShowCount) {
      SetIndexHeadtoTail(std::max(0, Head()->Index() - (old - mItemMaxCount)));
      // The content keeps its place while the count shrinks; rows that now lie before it are
      // re-indexed to where it is, so that the view does not stay blank until the next drag.
      const Vector3 local = PanelLocalPosition();
      const Vector2 p(mBasePanelOffset.x + (mFirstPosition.x - local.x),
                      mBasePanelOffset.y + (mFirstPosition.y - local.y));
      const int l = LineLength(), e = endMatrixIndex();
      const int at =
          Arrangement == EArrangement::Horizontal
              ? l * Mathf::CeilToInt((p.x + CellWidth * static_cast<float>(maxCol())) / CellWidth)
              : l * Mathf::CeilToInt((CellHeight * static_cast<float>(maxRow()) - p.y) /
                                     CellHeight);
      const int lastIdx = e > mMinShowCount ? e - 1 : S() + size - 1;
      const int t = Mathf::Clamp(at - 1, -S(), lastIdx + S());
      if (t > Tail()->Index()) SetIndexTailtoHead(t);
    }
  }
  for (DP2ListItemBase* row : mList) row->NeedRefresh = true;
  UpdatePositionDP2();
  SendCallback();
}

void UIDraggablePanel2::ItemDestroy() {
  if (mRemoveCallback) mRemoveCallback(GetList());
  for (DP2ListItemBase* row : mList) {
    if (row->Target) engine::Destroy(row->Target.get());
  }
  mList.clear();
  if (!m_StackSpare.empty()) {
    std::vector<DP2ListItemBase*> spares(m_StackSpare.rbegin(), m_StackSpare.rend());
    if (mRemoveCallback) mRemoveCallback(Rows(spares));
    for (DP2ListItemBase* row : spares) {
      if (row->Target) engine::Destroy(row->Target.get());
    }
    m_StackSpare.clear();
  }
  mRecords.clear();
  if (Swipe) RemoveSwipeHandlers();
  mIsRunRefresh = false;
}

DP2ListItemBase* UIDraggablePanel2::GetItem(int index) const {
  for (DP2ListItemBase* row : mList) {
    if (row->Index() == index) return row;
  }
  return nullptr;
}

int UIDraggablePanel2::GetRealShowCount() const {
  int n = 0;
  for (const DP2ListItemBase* row : mList) {
    if (row->Index() >= 0 && row->Index() < mItemMaxCount) ++n;
  }
  return n;
}

void UIDraggablePanel2::SetHeight(float height) {
  if (UIPanel* p = Panel()) {
    const Vector4 clip = p->baseClipRegion();
    p->set_baseClipRegion({clip.x, clip.y, clip.z, height});
  }
  UpdateBasePanelSize();
}

void UIDraggablePanel2::UpdateBasePanelSize() {
  if (UIPanel* p = Panel()) mBasePanelSize = p->GetViewSize();
}

engine::Bounds UIDraggablePanel2::bounds() {
  const Geometry g = GridOrigin();
  float left = g.x0 - CellWidth * 0.5f;
  float top = g.y0 + CellHeight * 0.5f;
  float right = 0.0f, bottom = 0.0f;
  const float lines = static_cast<float>(CeilDiv(mItemMaxCount, std::max(1, LineCount)));
  if (Arrangement == EArrangement::Horizontal) {
    left -= m_BoundSpace.x;
    right = left + CellWidth * lines + m_BoundSpace.x + m_BoundSpace.y;
    bottom = top - CellHeight * static_cast<float>(LineCount);
  } else {
    right = left + CellWidth * static_cast<float>(LineCount);
    top += m_BoundSpace.x;
    bottom = top - CellHeight * lines - (m_BoundSpace.x + m_BoundSpace.y);
  }
  engine::Bounds b;
  b.SetMinMax({std::min(left, right), std::min(bottom, top), 0.0f},
              {std::max(left, right), std::max(bottom, top), 0.0f});
  return b;
}

engine::Bounds UIDraggablePanel2::scrollBounds() {
  engine::Bounds b = bounds();
  Vector3 lo = b.min(), hi = b.max();
  if (Arrangement == EArrangement::Horizontal) {
    lo.x += m_BoundSpace.x;
    hi.x -= m_BoundSpace.y;
  } else {
    lo.y += m_BoundSpace.y;
    hi.y -= m_BoundSpace.x;
  }
  b.SetMinMax(lo, hi);
  return b;
}

// ---- re-indexing and placing ----

// A row's view index and item: a new item marks it for refresh, and rows past the count are
// cleared of the mark as SendCallback would do first.
inline void UIDraggablePanel2::Reindex(DP2ListItemBase& row, int viewIndex, int index, int count) {
  row.viewIndex = viewIndex;
  row.set_Index(index);
  if (index >= count) row.NeedRefresh = false;
}

// The pool from view index `head` on; in swipe mode the indices before the list wrap to its end.
inline UIDraggablePanel2::IndexFrom UIDraggablePanel2::IndexHeadtoTail(int head) const {
  return {head, Swipe, true, mItemMaxCount};
}

// The pool up to view index `tail`; in swipe mode the indices past the list wrap to its start.
inline UIDraggablePanel2::IndexFrom UIDraggablePanel2::IndexTailtoHead(int tail) const {
  return {tail - static_cast<int>(mList.size()) + 1, Swipe, false, mItemMaxCount};
}

inline int UIDraggablePanel2::IndexFrom::operator()(int v) const {
  if (!swipe) return v;
  if (wrapBefore) return v < 0 ? v + count : v;
  return v >= count ? v - count : v;
}

void UIDraggablePanel2::SetIndexHeadtoTail(int head) {
  SetIndex(IndexHeadtoTail(head));
}

void UIDraggablePanel2::SetIndexTailtoHead(int tail) {
  SetIndex(IndexTailtoHead(tail));
}

void UIDraggablePanel2::SetIndex(const IndexFrom& from) {
  const int count = mItemMaxCount;
  for (size_t i = 0; i < mList.size(); ++i) {
    const int v = from.head + static_cast<int>(i);
    Reindex(*mList[i], v, from(v), count);
  }
}

void UIDraggablePanel2::RelinkAfterRotate(size_t cut) {
  // A rotation keeps every neighbour but those at the old ends and at the cut.
  const size_t size = mList.size();
  if (cut == 0 || cut >= size) return;
  mList[cut - 1]->Next = mList[cut];
  mList[cut]->Prev = mList[cut - 1];
  mList.front()->Prev = nullptr;
  mList.back()->Next = nullptr;
}

void UIDraggablePanel2::RotatePool(size_t n, bool towardHead) {
  if (n == 0 || n >= mList.size()) return;
  mList.Rotate(n, towardHead);
}

void UIDraggablePanel2::MoveLineToHead(int line) {
  const size_t size = mList.size();
  if (size < 2) return;
  const size_t n = static_cast<size_t>(line) % size;
  RotatePool(n, true);
  RelinkAfterRotate(n);
}

void UIDraggablePanel2::MoveLineToTail(int line) {
  const size_t size = mList.size();
  if (size < 2) return;
  const size_t n = static_cast<size_t>(line) % size;
  RotatePool(n, false);
  RelinkAfterRotate(size - n);
}

void UIDraggablePanel2::UpdatePositionDP2() {
  UpdatePositionDP2(Grid(), true);
}

void UIDraggablePanel2::UpdatePositionDP2(const Geometry& g, bool full) {
  PlaceRows(g, full, nullptr);
}

// A scroll re-indexes the pool and places its rows in one pass over them.
void UIDraggablePanel2::ReindexAndPlace(const Geometry& g, const IndexFrom& from) {
  PlaceRows(g, false, &from);
}

void UIDraggablePanel2::PlaceRows(const Geometry& g, bool full, const IndexFrom* reindex) {
  // Pool rows hold consecutive view indices, so from a non-negative one the cell steps along the
  // grid instead of being divided out per row; any other index is divided out as CellPosition does.
  const bool vertical = Arrangement == EArrangement::Vertical;
  const int across = vertical ? g.maxCol : g.maxRow;
  const int count = mItemMaxCount;
  const float x0 = g.x0, y0 = g.y0, cellW = CellWidth, cellH = CellHeight;
  // A scroll by a line leaves most rows in their cells: they need not be looked at while the grid
  // is the one they were placed in.
  PlacedGrid& placed = mPlacedGrid;
  const bool sameGrid = !full && placed.valid && placed.x0 == x0 && placed.y0 == y0 &&
                        placed.cellW == cellW && placed.cellH == cellH && placed.across == across &&
                        placed.vertical == vertical;
  placed = {x0, y0, cellW, cellH, across, vertical, true};
  int last = -2, along = 0, at = 0;  // view index, its line and its place in the line
  // Kept in locals: the stores to the rows could otherwise be the pool or the re-index.
  DP2ListItemBase* const* rows = mList.data();
  const size_t size = mList.size();
  const IndexFrom from = reindex != nullptr ? *reindex : IndexFrom{};
  for (size_t i = 0; i < size; ++i) {
    DP2ListItemBase* row = rows[i];
    if (reindex != nullptr) {
      const int v = from.head + static_cast<int>(i);
      Reindex(*row, v, from(v), count);
    }
    const int v = row->viewIndex;
    const int placedAt = row->Index() < count ? v : DP2ListItemBase::kParked;
    engine::GameObject* target = row->Target.get();
    if (sameGrid && row->mPlacedAt == placedAt && row->mPlacedObject == target) continue;
    row->mPlacedAt = placedAt;
    row->mPlacedObject = target;
    if (last >= 0 && v == last + 1) {
      if (++at == across) {
        at = 0;
        ++along;
      }
    } else {
      along = v / across;
      at = v % across;
    }
    last = v;
    if (target == nullptr) continue;
    engine::Transform& t = target->transform();
    const Vector3& now = t.localPosition();
    Vector3 want(NOT_USE_ITEM_POSITION, NOT_USE_ITEM_POSITION, now.z);
    if (row->Index() < count) {
      want.x = x0 + cellW * static_cast<float>(vertical ? at : along);
      want.y = y0 - cellH * static_cast<float>(vertical ? along : at);
    }
    // A row that keeps its cell is left alone: setting the same place would only mark it moved.
    if (!(want.x == now.x && want.y == now.y)) t.set_localPosition(want);
  }
}

void UIDraggablePanel2::SendCallback(bool parkedCleared) {
  if (!parkedCleared) {
    for (DP2ListItemBase* row : mList) {
      if (row->Index() >= mItemMaxCount) row->NeedRefresh = false;
    }
  }
  if (mChangedIndexCallback) mChangedIndexCallback(GetList());
  for (DP2ListItemBase* row : mList) row->NeedRefresh = false;
}

void UIDraggablePanel2::UpdateCurrentPosition() {
  if (mUpdating) return;
  mUpdating = true;
  const Vector3 local = PanelLocalPosition();
  const Vector3 p(mBasePanelOffset.x + (mFirstPosition.x - local.x),
                  mBasePanelOffset.y + (mFirstPosition.y - local.y), mFirstPosition.z - local.z);
  const int size = static_cast<int>(mList.size());
  const Geometry g = Grid();
  const int l = Arrangement == EArrangement::Horizontal ? g.maxRow : g.maxCol;
  // The count in whole lines, kept from the last update while count and line are the same: a
  // division would hold up every update.
  if (mEndFor.count != mItemMaxCount || mEndFor.line != l) {
    mEndFor = {mItemMaxCount, l, CeilDiv(mItemMaxCount, l) * l};
  }
  const int e = mEndFor.end;
  const int s = S();
  const bool recycle = mItemMaxCount > size || Swipe;

  bool towardHead = false;
  int target = 0;
  if (Arrangement == EArrangement::Horizontal) {
    towardHead = p.x < mPrevPosition.x;
    if (towardHead) {
      target = recycle ? l * Mathf::ToInt(p.x / CellWidth) : 0;
    } else {
      target =
          recycle
              ? l * Mathf::CeilToInt((p.x + CellWidth * static_cast<float>(g.maxCol)) / CellWidth)
              : mItemMaxCount;
    }
  } else {
    towardHead = p.y > mPrevPosition.y;
    if (towardHead) {
      target = recycle ? l * Mathf::ToInt(-p.y / CellHeight) : 0;
    } else {
      target =
          recycle
              ? l * Mathf::CeilToInt((CellHeight * static_cast<float>(g.maxRow) - p.y) / CellHeight)
              : mItemMaxCount;
    }
  }

  if (towardHead) {
    const int h = Mathf::Clamp(target, -s, e + s - l);
    DP2ListItemBase* head = Head();
    if (head != nullptr && head->Index() != h && h <= e - size) {
      MoveLineToHead(l);
      ReindexAndPlace(g, IndexHeadtoTail(h));
      SendCallback(true);
    }
  } else {
    const int lastIdx = e > mMinShowCount ? e - 1 : s + size - 1;
    const int t = Mathf::Clamp(target - 1, -s, lastIdx + s);
    DP2ListItemBase* tail = Tail();
    if (tail != nullptr && tail->Index() != lastIdx && t > tail->Index()) {
      MoveLineToTail(l);
      ReindexAndPlace(g, IndexTailtoHead(t));
      SendCallback(true);
    }
  }
  mPrevPosition = p;
  mUpdating = false;
  if (m_PostUpdateCallback) m_PostUpdateCallback();
}

void UIDraggablePanel2::CalculatePosition() {
  UIPanel* p = Panel();
  if (p == nullptr) return;
  InvalidateBounds();
  const engine::Bounds b = bounds();
  const Vector3 offset =
      p->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
  SpringPanel::Begin(gameObject(), PanelLocalPosition() + offset, 8.0f);
}

// ---- moves ----

void UIDraggablePanel2::MoveContent(const Vector3& relative) {
  ++mDirectMove;
  MoveRelative(relative);
  --mDirectMove;
}

bool UIDraggablePanel2::RestrictNow(bool instant, std::function<void()> finished) {
  ++mDirectMove;
  const bool moved = RestrictWithinBounds(instant, true, true, std::move(finished));
  --mDirectMove;
  return moved;
}

void UIDraggablePanel2::SpringTo(const Vector3& target, float strength,
                                 std::function<void()> finished,
                                 PositionEndCallback position_end_callback) {
  SpringPanel& spring = SpringPanel::Begin(gameObject(), target, strength);
  spring.onFinished = std::move(finished);
  if (position_end_callback)
    EventDelegate::Add(spring.onFinishedMulti, std::move(position_end_callback), true);
}

void UIDraggablePanel2::JumpTo(const Vector3& target) {
  engine::Transform& t = transform();
  const Vector3 moved = target - t.localPosition();
  t.set_localPosition(target);
  if (UIPanel* p = Panel())
    p->set_clipOffset(Vector2(p->clipOffset().x - moved.x, p->clipOffset().y - moved.y));
  DisableSpring();
}

void UIDraggablePanel2::OnPositionFinished() {
  if (Swipe && mSwipeChangeIndexCallback)
    mSwipeChangeIndexCallback(mSwipeCurrentIndex, false, true);
}

void UIDraggablePanel2::OnSwipeChangeCallback(int idx, bool begin, bool finished) {
  if (begin) mSwipeCurrentIndex = idx;
  if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(idx, begin, finished);
}

// ---- paging ----

void UIDraggablePanel2::ScrollMoveToNextItem() {
  if (mList.size() < 2) return;
  const int step = movement == Movement::Vertical ? maxCol() : maxRow();
  const int n = RestrictHeadIDX() + step;
  if (endMatrixIndex() >= n + constrainMaxCol() * constrainMaxRow()) {
    if (Swipe) {
      mSwipeCurrentIndex = n;
      if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(n, true, false);
    }
    UpdateHeadIndexMoveOnTop(n, false);
    return;
  }
  if (!Infinity) return;
  const Vector3 local = PanelLocalPosition();
  if (movement == Movement::Vertical) {
    MoveContent({0.0f, -CellHeight - local.y, 0.0f});
  } else {
    MoveContent({CellWidth - local.x, 0.0f, 0.0f});
  }
  UpdateCurrentPosition();
  if (Swipe) {
    mSwipeCurrentIndex = 0;
    if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(0, true, false);
  }
  engine::Ref<UIDraggablePanel2> self(this);
  if (!RestrictNow(dragEffect == DragEffect::None, [self] {
        if (self) self->OnPositionFinished();
      })) {
    OnPositionFinished();
  }
}

void UIDraggablePanel2::ScrollMoveToPrevItem() {
  if (mList.size() < 2) return;
  const int step = movement == Movement::Vertical ? maxCol() : maxRow();
  const int n = RestrictHeadIDX() - step;
  if (n >= 0) {
    if (Swipe) {
      mSwipeCurrentIndex = n;
      if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(n, true, false);
    }
    UpdateHeadIndexMoveOnTop(n, false);
    return;
  }
  if (!Infinity) return;
  const Vector3 local = PanelLocalPosition();
  const engine::Bounds b = bounds();
  if (movement == Movement::Vertical) {
    MoveContent({0.0f, b.size().y - local.y, 0.0f});
  } else {
    MoveContent({-(b.size().x + local.x), 0.0f, 0.0f});
  }
  UpdateCurrentPosition();
  if (Swipe) {
    mSwipeCurrentIndex = endMatrixIndex() - 1;
    if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(mSwipeCurrentIndex, true, false);
  }
  engine::Ref<UIDraggablePanel2> self(this);
  if (!RestrictNow(dragEffect == DragEffect::None, [self] {
        if (self) self->OnPositionFinished();
      })) {
    OnPositionFinished();
  }
}

// ---- positioning by head index ----

void UIDraggablePanel2::ForceHeadIndexMove(int head_idx) {
  const float line = static_cast<float>(head_idx / LineLength());
  engine::Transform& t = transform();
  Vector3 local = t.localPosition();
  Vector2 clip = mBasePanelOffset;
  if (Arrangement == EArrangement::Horizontal) {
    local.x = mBasePanelLocalPosition.x - CellWidth * line;
    clip.x = mBasePanelOffset.x + CellWidth * line;
  } else {
    local.y = mBasePanelLocalPosition.y + CellHeight * line;
    clip.y = mBasePanelOffset.y - CellHeight * line;
  }
  t.set_localPosition(local);
  if (UIPanel* p = Panel()) p->set_clipOffset(clip);
  // A spring still running (the constraining move of a Refresh just before) would pull the content
  // back to where it was.
  DisableSpring();
  mSwipeCurrentIndex = head_idx;
  UpdateCurrentPosition();
}

void UIDraggablePanel2::UpdateHeadIndexMoveOnTop(int head_idx, bool instant,
                                                 PositionEndCallback position_end_callback) {
  const float line = static_cast<float>(head_idx / LineLength());
  Vector3 target = PanelLocalPosition();
  if (Arrangement == EArrangement::Horizontal) {
    float d = CellWidth * line;
    const float clipW = Grid().clipW;
    if (head_idx >= 1) {
      const float rest = CellWidth * static_cast<float>(mItemMaxCount / maxRow()) - d;
      if (rest < clipW) d -= clipW - rest;
    }
    target.x = mBasePanelLocalPosition.x - d;
  } else {
    target.y = mBasePanelLocalPosition.y + CellHeight * line;
  }
  engine::Ref<UIDraggablePanel2> self(this);
  if (instant) {
    SpringTo(
        target, 10000.0f,
        [self] {
          if (!self) return;
          self->UpdateCurrentPosition();
          self->OnPositionFinished();
        },
        std::move(position_end_callback));
  } else {
    SpringTo(
        target, 8.0f,
        [self] {
          if (self) self->OnPositionFinished();
        },
        std::move(position_end_callback));
  }
  mSwipeCurrentIndex = head_idx;
}

void UIDraggablePanel2::AdjustConstrainHeadIndex(int head_idx, bool immediate,
                                                 PositionEndCallback position_end_callback) {
  UIPanel* p = Panel();
  if (p == nullptr) return;
  transform().set_localPosition(mBasePanelLocalPosition);
  p->set_clipOffset(mBasePanelOffset);
  const Vector3 local = PanelLocalPosition();
  const Vector4 clip = p->finalClipRegion();
  const float line = static_cast<float>(head_idx / LineLength());
  float ax = 0.0f, ay = 0.0f;
  if (Arrangement == EArrangement::Horizontal) {
    ax = -CellWidth * line;
    ay = local.y;
  } else {
    ax = local.x;
    ay = CellHeight * line;
  }
  ax += clip.x + clip.z * 0.5f;
  ay -= clip.y + clip.w * 0.5f;
  Vector3 offset =
      p->CalculateConstrainOffset(Vector2(ax - CellWidth, ay), Vector2(ax, ay + CellHeight));
  if (Arrangement == EArrangement::Horizontal) {
    offset.y = 0.0f;
  } else {
    offset.x = 0.0f;
  }
  offset.z = 0.0f;
  engine::Ref<UIDraggablePanel2> self(this);
  if (immediate) {
    transform().set_localPosition(local - offset);
    p->set_clipOffset(Vector2(p->clipOffset().x + offset.x, p->clipOffset().y + offset.y));
    DisableSpring();
    UpdateCurrentPosition();
    UpdateScrollbars(false);
    OnPositionFinished();
    if (position_end_callback) position_end_callback();
  } else {
    SpringTo(
        local - offset, 8.0f,
        [self] {
          if (self) self->OnPositionFinished();
        },
        std::move(position_end_callback));
  }
}

void UIDraggablePanel2::CenterMove(const Vector3& target, bool instant,
                                   PositionEndCallback position_end_callback) {
  engine::Ref<UIDraggablePanel2> self(this);
  if (instant) {
    JumpTo(target);
    UpdateScrollbars(false);
    UpdateCurrentPosition();
    OnPositionFinished();
    RestrictNow(true);
    if (position_end_callback) position_end_callback();
    return;
  }
  if (!(target == PanelLocalPosition())) {
    SpringTo(
        target, 8.0f,
        [self] {
          if (!self) return;
          self->OnPositionFinished();
          self->RestrictNow(true);
        },
        std::move(position_end_callback));
    return;
  }
  // Already there: a caller waiting for the end of the move must not wait for ever.
  if (position_end_callback) position_end_callback();
}

void UIDraggablePanel2::UpdateHeadIndexMoveOnCenter(int head_idx, bool instant,
                                                    PositionEndCallback position_end_callback) {
  const float line = static_cast<float>(head_idx / LineLength());
  const Geometry g = Grid();
  const Vector2 space = m_BoundSpace;
  Vector3 target = PanelLocalPosition();
  if (Arrangement == EArrangement::Horizontal) {
    target.x = Mathf::Clamp(
        mBasePanelSize.x * 0.5f - CellWidth * 0.5f + mBasePanelLocalPosition.x - CellWidth * line,
        -(space.y + mBasePanelLocalPosition.x +
          CellWidth * static_cast<float>(mItemMaxCount / maxRow()) - g.clipW),
        mBasePanelLocalPosition.x + space.x);
  } else {
    target.y =
        Mathf::Clamp(mBasePanelLocalPosition.y + CellHeight * line -
                         (CellHeight * 0.5f + mBasePanelSize.y * 0.5f),
                     mBasePanelLocalPosition.y - space.x,
                     space.y + mBasePanelLocalPosition.y +
                         CellHeight * static_cast<float>(mItemMaxCount / maxCol()) - g.clipH);
  }
  mSwipeCurrentIndex = head_idx;
  CenterMove(target, instant, std::move(position_end_callback));
}

void UIDraggablePanel2::UpdateHeadIndexMoveOnCenterRenew(
    int head_idx, bool instant, PositionEndCallback position_end_callback) {
  if (GetRealShowCount() < (Arrangement == EArrangement::Horizontal ? maxCol() : maxRow())) return;
  const float line = static_cast<float>(head_idx / LineLength());
  const Geometry g = Grid();
  const Vector2 space = m_BoundSpace;
  Vector3 target = PanelLocalPosition();
  if (Arrangement == EArrangement::Horizontal) {
    target.x = Mathf::Clamp(
        mBasePanelSize.x * 0.5f - CellWidth * 0.5f + mBasePanelLocalPosition.x - CellWidth * line,
        -(space.y + mBasePanelLocalPosition.x +
          CellWidth * static_cast<float>(mItemMaxCount / maxRow()) - g.clipW),
        mBasePanelLocalPosition.x + space.x);
  } else {
    target.y = Mathf::Clamp(mBasePanelLocalPosition.y + CellHeight * line,
                            mBasePanelLocalPosition.y - space.x,
                            space.x + mBasePanelLocalPosition.y +
                                CellHeight * static_cast<float>(mItemMaxCount / maxCol()));
  }
  mSwipeCurrentIndex = head_idx;
  CenterMove(target, instant, std::move(position_end_callback));
}

// ---- the scroll view's overrides ----

void UIDraggablePanel2::SetDragAmount(float x, float y, bool updateScrollbars) {
  const bool snap = Swipe && mIsRunRefresh;
  if (snap) {
    float& amount = Arrangement == EArrangement::Vertical ? y : x;
    const float step = Mathf::Clamp01(1.0f / static_cast<float>(endMatrixIndex() - 1));
    int page = 0;
    if (step != 0.0f) {
      page = Mathf::RoundToInt(amount / step);
      amount = step * static_cast<float>(page);
    }
    if (page != RestrictHeadIDX()) {
      mSwipeCurrentIndex = page;
      if (mSwipeChangeIndexCallback) mSwipeChangeIndexCallback(page, true, false);
    }
  }
  UIScrollView::SetDragAmount(x, y, updateScrollbars);
  if (snap) UIScrollView::UpdateScrollbars(false);
  UpdateCurrentPosition();
}

void UIDraggablePanel2::MoveRelative(const Vector3& relative) {
  if (Swipe && mDirectMove == 0) {
    mSwipeTotalMovePos += relative;
    return;
  }
  UIScrollView::MoveRelative(relative);
}

void UIDraggablePanel2::Press(bool pressed) {
  if (!Swipe) {
    UIScrollView::Press(pressed);
    return;
  }
  if (pressed) {
    // A press in swipe mode keeps the coast and the paging spring going.
    const Vector3 momentum = currentMomentum();
    SpringPanel* spring = GetComponent<SpringPanel>();
    const bool springing = spring != nullptr && spring->enabled();
    UIScrollView::Press(true);
    set_currentMomentum(momentum);
    if (springing) spring->set_enabled(true);
    return;
  }
  ++mDirectMove;
  UIScrollView::Press(false);
  --mDirectMove;
}

void UIDraggablePanel2::UpdateScrollbars(bool recalculateBounds) {
  UIScrollView::UpdateScrollbars(recalculateBounds);
  UpdateCurrentPosition();
}

// ---- swipe handlers ----

void UIDraggablePanel2::AddSwipeHandlers() {
  if (mSwipeHandlersAdded) return;
  mSwipeHandlersAdded = true;
  mSavedDragStarted = onDragStarted;
  mSavedDragFinished = onDragFinished;
  engine::Ref<UIDraggablePanel2> self(this);
  OnDragNotification started = mSavedDragStarted, finished = mSavedDragFinished;
  onDragStarted = [self, started] {
    if (self) self->OnSwipeDragStart();
    if (started) started();
  };
  onDragFinished = [self, finished] {
    if (self) self->OnSwipeDragFinish();
    if (finished) finished();
  };
}

void UIDraggablePanel2::RemoveSwipeHandlers() {
  if (!mSwipeHandlersAdded) return;
  mSwipeHandlersAdded = false;
  onDragStarted = std::move(mSavedDragStarted);
  onDragFinished = std::move(mSavedDragFinished);
  mSavedDragStarted = nullptr;
  mSavedDragFinished = nullptr;
}

void UIDraggablePanel2::OnSwipeDragStart() {
  mSwipeOldMovePos = PanelLocalPosition();
  mSwipeTotalMovePos = PanelLocalPosition();
}

void UIDraggablePanel2::OnSwipeDragFinish() {
  const float d = movement == Movement::Vertical ? mSwipeOldMovePos.y - mSwipeTotalMovePos.y
                                                 : mSwipeTotalMovePos.x - mSwipeOldMovePos.x;
  if (d < -SwipeDragAmount) {
    ScrollMoveToNextItem();
  } else if (d > SwipeDragAmount) {
    ScrollMoveToPrevItem();
  }
}
