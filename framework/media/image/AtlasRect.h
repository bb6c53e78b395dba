#pragma once
// The rectangle records of atlas packing: source sizes, placed rectangles, and what a page holds.
#include <cstdint>
#include <vector>

namespace Atlas {

struct RectSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  Rect Copy() const { return *this; }
  // a lies within b; edges may coincide.
  static bool IsContainedIn(const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width &&
           a.y + a.height <= b.y + b.height;
  }
};

// One source placed on a page. With flipped the source is turned by 90 degrees, so w and h are its
// height and width.
struct AtlasEntry {
  int32_t index = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  bool flipped = false;
};

struct AtlasData {
  int32_t width = 0;
  int32_t height = 0;
  float occupancy = 0.0f;  // placed area / page area
  std::vector<AtlasEntry> entries;

  // The page's entry of that source, or null.
  const AtlasEntry* FindEntryWithIndex(int32_t index) const {
    for (const AtlasEntry& entry : entries) {
      if (entry.index == index) return &entry;
    }
    return nullptr;
  }
};

}  // namespace Atlas
