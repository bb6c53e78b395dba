#pragma once
// Atlas::MaxRectsBinPack: one page packed with the maximal-rectangles method. The free space is
// kept as the list of all maximal free rectangles (they may overlap); each placement splits every
// free rectangle it touches and drops those contained in another. Ties go to the first candidate in
// list order, so the same input always packs the same way.
#include <cstdint>
#include <vector>

#include "framework/media/image/AtlasRect.h"

namespace Atlas {

class MaxRectsBinPack {
 public:
  enum class FreeRectChoiceHeuristic {
    // The free rectangle that leaves the smallest longer leftover side (then the smallest shorter).
    RectBestLongSideFit,
  };

  MaxRectsBinPack(int32_t width, int32_t height, bool allowFlip);

  // Places rectangles one at a time, always the best-scoring one of the list, while any fits;
  // each placed size leaves the list. True when the list is empty at the end.
  bool Insert(std::vector<RectSize>& rects, FreeRectChoiceHeuristic method);

  // In placement order, with the placed (possibly turned) size.
  const std::vector<Rect>& usedRectangles() const { return used_; }
  // Placed area / page area (0 for a page without area).
  float Occupancy() const;
  int64_t WastedBinArea() const { return static_cast<int64_t>(width_) * height_ - usedArea_; }

 private:
  struct Score {
    int64_t primary;
    int64_t secondary;
  };
  bool FindPosition(int32_t w, int32_t h, Rect& node, Score& score) const;
  void Place(const Rect& node);
  void SplitFreeNode(const Rect& freeNode, const Rect& usedNode);
  void PruneFreeList();

  int32_t width_;
  int32_t height_;
  bool allowFlip_;
  int64_t usedArea_ = 0;
  std::vector<Rect> used_;
  std::vector<Rect> free_;
  std::vector<Rect> split_;  // scratch for the pieces of one placement
};

}  // namespace Atlas
