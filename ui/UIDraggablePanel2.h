#pragma once
// UIDraggablePanel2: the recycling scroll list. It shows any number of data items with a small pool
// of rows copied from one row template: the lines the view can show plus one spare line. As the
// content scrolls, whole lines move from one end of the pool to the other and take new data
// indices; the screen is told which rows need new content.
//
//   list.Init<UIMailRow>(0, OnRowsMade, OnRowsRemoved, [&](UIDraggablePanel2::Rows rows) {
//     for (DP2ListItemBase* row : rows) {
//       if (row->NeedRefresh) row->ItemComponent<UIMailRow>()->Setup(mails[row->Index()]);
//     }
//   });
//   list.Refresh(static_cast<int>(mails.size()));   // whenever the data change
//   ...
//   list.ItemDestroy();                              // when the screen goes
//
// Rules:
// - Callbacks get the rows as a span over the pool in display order (head first); it is valid for
//   the call only. Rows whose Index is the item count or more arrive without NeedRefresh and are
//   parked at (3000, 3000); the screen leaves them alone.
// - The init callback sees each row object exactly once; rows leaving the pool wait on a spare
//   stack and come back without it.
// - The content is the list's own object (the panel's): positions are the scroll view's.
// - Swipe mode pages one line at a time; drags then only measure, they do not move the content.
//
// Sections: the row record; settings; screen operations; positioning and paging; the scroll view's
// overrides; internals.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIScrollView.h"

// ---- the row record ----

// One row of the pool: a plain record, not a component and no base of the screens' rows.
class alignas(64) DP2ListItemBase {
 public:
  DP2ListItemBase(int index, engine::GameObject* target)
      : viewIndex(index), Target(target), mIndex(index) {}

  int viewIndex = -1;  // grid slot (may run past the count; -1 is the wrap slot in swipe mode)
  engine::Ref<engine::GameObject> Target;
  // Neighbours as rows move; the pool order of the list is what counts.
  DP2ListItemBase* Prev = nullptr;
  DP2ListItemBase* Next = nullptr;
  bool NeedRefresh = true;

  // The data index the row shows; a new value marks the row for refresh.
  int Index() const { return mIndex; }
  void set_Index(int index) {
    if (index != mIndex) NeedRefresh = true;
    mIndex = index;
  }

  // The row component of type T, fetched from Target on the first call and cached; later calls
  // give the cached one, or null when it is no T.
  template <class T>
  T* ItemComponent() {
    engine::Component* cached = mComponent.get();
    if (cached == nullptr) {
      if (!Target) return nullptr;
      T* found = Target->GetComponent<T>();
      mComponent = found;
      mComponentAs = found;
      mComponentAsKey = &kAsKey<T>;
      return found;
    }
    // The type the component was fetched as is asked again on every refresh: no cast for it.
    if (mComponentAsKey == &kAsKey<T>) return static_cast<T*>(mComponentAs);
    return engine::AsComponent<T>(cached);
  }

 private:
  friend class UIDraggablePanel2;
  static constexpr int kUnplaced = -0x7fffffff - 1;  // placed by no position update yet
  static constexpr int kParked = -0x7fffffff;
  // One address per type, naming the type mComponentAs is.
  template <class T>
  static constexpr char kAsKey = 0;

  // What a scroll reads of every row comes first, in the record's first cache line; the component
  // is read for the rows that get new items only.
  int mIndex = -1;
  // What the list's last position update gave Target: the view index (kParked when parked) and
  // the object it was then.
  int mPlacedAt = kUnplaced;
  const engine::GameObject* mPlacedObject = nullptr;
  engine::Ref<engine::Component> mComponent;
  // mComponent as the type it was fetched as (valid while mComponent reads non-null).
  void* mComponentAs = nullptr;
  const void* mComponentAsKey = nullptr;
};

// The pool of rows in display order, held twice over: rows [start, start + size) of the slots are
// the order, so that turning it (a line from one end to the other) only moves the start.
class DP2RowRing {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  DP2ListItemBase* const* data() const { return slots_.data() + start_; }
  DP2ListItemBase* const* begin() const { return data(); }
  DP2ListItemBase* const* end() const { return data() + size_; }
  DP2ListItemBase* operator[](size_t i) const { return data()[i]; }
  DP2ListItemBase* front() const { return data()[0]; }
  DP2ListItemBase* back() const { return data()[size_ - 1]; }

  void push_back(DP2ListItemBase* row);
  void resize(size_t size);  // shrinks only
  void clear();
  // The last n rows to the front (toward the head), or the first n to the back.
  void Rotate(size_t n, bool towardHead) {
    start_ = towardHead ? (start_ + size_ - n) % size_ : (start_ + n) % size_;
  }

 private:
  void Rebuild(std::vector<DP2ListItemBase*> order);

  std::vector<DP2ListItemBase*> slots_;  // the order twice, from slot 0
  size_t start_ = 0;
  size_t size_ = 0;
};

class UIDraggablePanel2 : public UIScrollView {
  ENGINE_COMPONENT(UIDraggablePanel2, UIScrollView)

 public:
  enum class EArrangement { Vertical = 0, Horizontal = 1 };
  using Rows = std::span<DP2ListItemBase* const>;
  using InitDelegate = std::function<void(Rows initItems)>;
  using RemoveDelegate = std::function<void(Rows removeItems)>;
  using ChangeIndexDelegate = std::function<void(Rows Nowitems)>;
  using SwipeChangeIndexDelegate = std::function<void(int index, bool begin, bool finished)>;
  using PositionEndCallback = std::function<void()>;

  static constexpr float NOT_USE_ITEM_POSITION = 3000.0f;

  UIDraggablePanel2() = default;
  // A copy takes the settings of the placed list, not its pool or callbacks.
  UIDraggablePanel2(const UIDraggablePanel2& other);
  ~UIDraggablePanel2() override;

  // ---- settings (the screen's set-up) ----
  EArrangement Arrangement = EArrangement::Vertical;
  float CellWidth = 100.0f;
  float CellHeight = 100.0f;
  int LineCount = 1;  // items per line across the scroll direction
  bool AddDragScrollView = true;
  engine::Ref<engine::GameObject> TemplatePrefab;
  bool Swipe = false;
  float SwipeDragAmount = 10.0f;
  bool Infinity = true;
  engine::Vector2 m_BoundSpace;  // x before the first line, y after the last
  std::function<void()> m_PostUpdateCallback;

  ENGINE_REFS(TemplatePrefab)

  // ---- screen operations ----
  // Makes the pool (at most count rows, none placed yet). T names the row component type only.
  template <class T>
  void Init(int count, InitDelegate initCallback, RemoveDelegate removeCallback,
            ChangeIndexDelegate changeCallback) {
    Init(count, std::move(initCallback), std::move(removeCallback), std::move(changeCallback));
  }
  void Init(int count, InitDelegate initCallback, RemoveDelegate removeCallback,
            ChangeIndexDelegate changeCallback);
  // The common binding of rows to their owner: each made row's Content gets Init(owner), each
  // removed one UnInit(), and each row that needs a refresh (owner.*setupRow)(content, index).
  template <class Content, class Owner>
  void InitBoundRows(Owner& owner, void (Owner::*setupRow)(Content&, int)) {
    engine::Ref<Owner> self(&owner);
    Init<Content>(
        0,
        [self](Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<Content>()) content->Init(*self);
          }
        },
        [](Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<Content>()) content->UnInit();
          }
        },
        [self, setupRow](Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (!row->NeedRefresh) continue;
            if (auto* content = row->ItemComponent<Content>())
              (self.get()->*setupRow)(*content, row->Index());
          }
        });
  }
  // The data changed: every row is set up again.
  void Refresh(int itemCount);
  void Refresh() { Refresh(mItemMaxCount); }
  // Hands every row (pool and spares) to the remove callback and destroys it. The count stays.
  void ItemDestroy();

  // The first row showing that item, or null.
  DP2ListItemBase* GetItem(int index) const;
  Rows GetList() const { return Rows(mList.data(), mList.size()); }
  // Rows that show an item (0 <= Index < count).
  int GetRealShowCount() const;
  // The panel's base clip height (centre and width kept).
  void SetHeight(float height);
  void UpdateBasePanelSize();
  engine::Bounds scrollBounds();

  const ChangeIndexDelegate& ChangedIndexCallback() const { return mChangedIndexCallback; }
  void set_ChangedIndexCallback(ChangeIndexDelegate callback) {
    mChangedIndexCallback = std::move(callback);
  }
  void SetSwipeChangeIndexCallback(SwipeChangeIndexDelegate callback) {
    mSwipeChangeIndexCallback = std::move(callback);
  }
  int SwipeCurrentIndex() const { return mSwipeCurrentIndex; }
  int ItemMaxCount() const { return mItemMaxCount; }
  int MinShowCount() const { return mMinShowCount; }
  bool IsRunRefresh() const { return mIsRunRefresh; }

  // ---- derived counts ----
  int maxCol() const;
  int maxRow() const;
  int constrainMaxCol() const;
  int constrainMaxRow() const;
  // The count rounded up to whole lines.
  int endMatrixIndex() const;
  // The item index at the top-left of the view now, and that kept inside the list.
  int HeadIDX() const;
  int RestrictHeadIDX() const;
  // Where the row of a view index sits.
  engine::Vector2 CellPosition(int viewIndex) const;

  // ---- positioning and paging ----
  void ScrollMoveToNextItem();
  void ScrollMoveToPrevItem();
  // At once: the line of the item at the top.
  void ForceHeadIndexMove(int head_idx);
  void UpdateHeadIndexMoveOnTop(int head_idx, bool instant,
                                PositionEndCallback position_end_callback = nullptr);
  // Just far enough that the item's line lies inside the view.
  void AdjustConstrainHeadIndex(int head_idx, bool immediate,
                                PositionEndCallback position_end_callback = nullptr);
  // The item's line in the middle of the view (kept inside the list). The end callback runs when
  // the move ends, and at once when the list already is there.
  void UpdateHeadIndexMoveOnCenter(int head_idx, bool instant,
                                   PositionEndCallback position_end_callback = nullptr);
  void UpdateHeadIndexMoveOnCenterRenew(int head_idx, bool instant,
                                        PositionEndCallback position_end_callback = nullptr);
  void OnSwipeChangeCallback(int idx, bool begin, bool finished);
  // Moves lines and re-indexes rows to match the content's position (after every move).
  void UpdateCurrentPosition();

  // ---- the scroll view's overrides ----
  engine::Bounds bounds() override;
  void SetDragAmount(float x, float y, bool updateScrollbars) override;
  // Outside swipe mode the content moves; in swipe mode the move is only added up.
  void MoveRelative(const engine::Vector3& relative) override;
  void Press(bool pressed) override;
  // Also runs the position update, so that every spring step and scroll-bar move re-indexes.
  void UpdateScrollbars(bool recalculateBounds) override;

 private:
  // The grid as the panel's clip region gives it now.
  struct Geometry {
    float x0 = 0.0f, y0 = 0.0f;  // centre of the first cell
    float clipW = 0.0f, clipH = 0.0f;
    int maxCol = 1, maxRow = 1;
  };
  Geometry Grid() const;
  // Grid without the counts (maxCol, maxRow stay 1): the first cell and the clip size.
  Geometry GridOrigin() const;
  UIPanel* Panel() const;
  engine::Vector2 CellPosition(const Geometry& g, int viewIndex) const;
  int LineLength() const;
  int S() const { return Swipe ? 1 : 0; }
  DP2ListItemBase* Head() const { return mList.empty() ? nullptr : mList.front(); }
  DP2ListItemBase* Tail() const { return mList.empty() ? nullptr : mList.back(); }
  void ComputeMinShowCount();
  DP2ListItemBase& MakeRow(int index);
  void Relink();
  // Relinks after the pool was rotated so that the old head now sits at `cut`.
  void RelinkAfterRotate(size_t cut);
  // Moves the pool's last n rows to its front (toward the head), or its first n to its back.
  void RotatePool(size_t n, bool towardHead);
  void SetIndexHeadtoTail(int head);
  void SetIndexTailtoHead(int tail);
  // The view indices of the pool (consecutive from head) and the item each shows.
  struct IndexFrom {
    int head = 0;
    bool swipe = false, wrapBefore = false;
    int count = 0;
    int operator()(int viewIndex) const;
  };
  IndexFrom IndexHeadtoTail(int head) const;
  IndexFrom IndexTailtoHead(int tail) const;
  void SetIndex(const IndexFrom& from);
  static void Reindex(DP2ListItemBase& row, int viewIndex, int index, int count);
  // One line from the tail to the head, or back.
  void MoveLineToHead(int line);
  void MoveLineToTail(int line);
  void UpdatePositionDP2();
  // Without `full`, a row that the last update already put in the cell it has now (same object,
  // same grid) is passed over without reading its transform; a full one checks every row.
  void UpdatePositionDP2(const Geometry& g, bool full);
  // SetIndex and UpdatePositionDP2(g, false) in one pass.
  void ReindexAndPlace(const Geometry& g, const IndexFrom& from);
  void PlaceRows(const Geometry& g, bool full, const IndexFrom* reindex);
  // parkedCleared: the re-indexing just before cleared NeedRefresh of rows past the count.
  void SendCallback(bool parkedCleared = false);
  void CalculatePosition();
  void OnPositionFinished();
  // Moves the content whatever the mode (positioning, restricting, paging).
  void MoveContent(const engine::Vector3& relative);
  bool RestrictNow(bool instant, std::function<void()> finished = nullptr);
  // Springs the content to a target; the finish runs `finished`, then the one-shot callback.
  void SpringTo(const engine::Vector3& target, float strength, std::function<void()> finished,
                PositionEndCallback position_end_callback);
  // Moves the content to a target at once (clip offset the opposite way), stopping a spring.
  void JumpTo(const engine::Vector3& target);
  void CenterMove(const engine::Vector3& target, bool instant,
                  PositionEndCallback position_end_callback);
  void AddSwipeHandlers();
  void RemoveSwipeHandlers();
  void OnSwipeDragStart();
  void OnSwipeDragFinish();
  engine::Vector3 PanelLocalPosition() const;

  engine::Vector2 mBasePanelOffset;
  engine::Vector2 mBasePanelSize;
  engine::Vector3 mBasePanelLocalPosition;
  int mItemMaxCount = 1;
  bool mIsRunRefresh = false;
  engine::Vector3 mFirstPosition;
  engine::Vector3 mPrevPosition;
  // Every record the list made (pool and spares); the pool and the spare stack point into it. A
  // deque keeps them side by side in a few blocks and never moves one as more are made.
  std::deque<DP2ListItemBase> mRecords;
  DP2RowRing mList;
  std::vector<DP2ListItemBase*> m_StackSpare;
  int mMinShowCount = 0;
  ChangeIndexDelegate mChangedIndexCallback;
  InitDelegate mInitCallback;
  RemoveDelegate mRemoveCallback;
  int mSwipeCurrentIndex = -1;
  engine::Vector3 mSwipeOldMovePos;
  engine::Vector3 mSwipeTotalMovePos;
  SwipeChangeIndexDelegate mSwipeChangeIndexCallback;
  // The scroll view's drag notifications as they were before the swipe handlers were added.
  bool mSwipeHandlersAdded = false;
  OnDragNotification mSavedDragStarted;
  OnDragNotification mSavedDragFinished;
  // What Grid() was last worked out from: the base clip region, the clip softness and the cell
  // width and height as bits, the line count and the arrangement; and its answer.
  struct GridInputs {
    static constexpr int kValues = 8;
    uint32_t bits[kValues] = {};
    int lineCount = 0;
    EArrangement arrangement = EArrangement::Vertical;
    bool panel = false;
    bool valid = false;
  };
  mutable GridInputs mGridInputs;
  mutable Geometry mGrid;
  // The grid of the last position update, which the rows' placed cells refer to.
  struct PlacedGrid {
    float x0 = 0.0f, y0 = 0.0f, cellW = 0.0f, cellH = 0.0f;
    int across = 0;
    bool vertical = true;
    bool valid = false;
  };
  PlacedGrid mPlacedGrid;
  struct EndIndex {
    int count = -1, line = 0, end = 0;
  };
  EndIndex mEndFor;        // endMatrixIndex for a count and line length
  int mDirectMove = 0;     // inside an own move: MoveRelative moves even in swipe mode
  bool mUpdating = false;  // inside the position update
};
