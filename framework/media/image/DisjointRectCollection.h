#pragma once
// Atlas::DisjointRectCollection: a set of rectangles none of which overlap; a check on packing
// results. Rectangles of zero width or height take no room and are never stored.
#include <vector>

#include "framework/media/image/AtlasRect.h"

namespace Atlas {

class DisjointRectCollection {
 public:
  // Stores r and answers true when it overlaps none of the stored ones; an overlapping one is
  // refused (false). A zero-sized one is accepted without being stored.
  bool Add(const Rect& r) {
    if (r.width == 0 || r.height == 0) return true;
    if (!Disjoint(r)) return false;
    rects.push_back(r);
    return true;
  }
  bool Disjoint(const Rect& r) const {
    if (r.width == 0 || r.height == 0) return true;
    for (const Rect& stored : rects) {
      if (!IsDisjoint(stored, r)) return false;
    }
    return true;
  }
  // One lies wholly left of, right of, above or below the other; touching edges do not overlap.
  static bool IsDisjoint(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
  }
  void Clear() { rects.clear(); }

  std::vector<Rect> rects;
};

}  // namespace Atlas
