/*
 * Packs the source sizes page by page. Build tries a page at full size, halves its longer side
 * while everything fits but half or more of the area is unused, then hands the leftovers to the
 * next page. FindBestBinPacker runs one trial on copies, so a failed size costs nothing, and
 * MakePage turns the accepted trial into entries. The placed flags link the pages to the final
 * list of unplaced sources.
 */
#include "framework/media/image/AtlasBuilder.h"

#include <algorithm>
#include <optional>

namespace Atlas {

namespace {
constexpr MaxRectsBinPack::FreeRectChoiceHeuristic kHeuristics[] = {
    MaxRectsBinPack::FreeRectChoiceHeuristic::RectBestLongSideFit,
};
}  // namespace

AtlasBuilder::AtlasBuilder(int32_t atlasWidth, int32_t atlasHeight, int32_t maxAllowedAtlasCount,
                           bool bUseFlip)
    : maxAllowedAtlasCount(maxAllowedAtlasCount),
      atlasWidth(atlasWidth),
      atlasHeight(atlasHeight),
      bUseFlip(bUseFlip) {}

AtlasBuilder::Packed AtlasBuilder::FindBestBinPacker(int32_t width, int32_t height,
                                                     const std::vector<RectSize>& rects) const {
  std::optional<Packed> best;
  for (MaxRectsBinPack::FreeRectChoiceHeuristic heuristic : kHeuristics) {
    Packed candidate{MaxRectsBinPack(width, height, bUseFlip), rects, false};
    candidate.allUsed = candidate.packer.Insert(candidate.leftover, heuristic);
    // On equal waste the earlier heuristic stays. The table is not empty, so best holds a value
    // after the loop.
    if (!best || candidate.packer.WastedBinArea() < best->packer.WastedBinArea())
      best = std::move(candidate);
  }
  return std::move(*best);
}

AtlasData AtlasBuilder::MakePage(const Packed& packed, int32_t width, int32_t height,
                                 std::vector<bool>& placed) const {
  AtlasData page;
  page.width = width;
  page.height = height;
  page.occupancy = packed.packer.Occupancy();
  for (const Rect& rect : packed.packer.usedRectangles()) {
    // The first unplaced source of that size as it is, else (when turning is allowed) turned.
    int32_t match = -1;
    bool flipped = false;
    // The packer returns rectangles without saying which source they came from, so they are
    // matched by size. With two 32 x 32 sources the first such rectangle takes index 0 and, as
    // that is now placed, the second takes index 1.
    for (size_t i = 0; i < sourceRects.size() && match < 0; ++i) {
      if (!placed[i] && sourceRects[i].width == rect.width &&
          sourceRects[i].height == rect.height) {
        match = static_cast<int32_t>(i);
      }
    }
    for (size_t i = 0; bUseFlip && i < sourceRects.size() && match < 0; ++i) {
      if (!placed[i] && sourceRects[i].width == rect.height &&
          sourceRects[i].height == rect.width) {
        match = static_cast<int32_t>(i);
        flipped = true;
      }
    }
    if (match < 0) continue;
    placed[static_cast<size_t>(match)] = true;
    page.entries.push_back(AtlasEntry{match, rect.x, rect.y, rect.width, rect.height, flipped});
  }
  return page;
}

int32_t AtlasBuilder::Build() {
  atlases.clear();
  remainingRectIndices.clear();
  oversizeTextures = false;
  std::vector<bool> placed(sourceRects.size(), false);

  const int32_t small = std::min(atlasWidth, atlasHeight);
  const int32_t large = std::max(atlasWidth, atlasHeight);
  for (const RectSize& source : sourceRects) {
    // Sides are compared sorted, so orientation does not matter: on a 1024 x 512 page a 400 x 900
    // source passes. One source that fails ends the build with no pages and every index reported.
    if (std::max(source.width, source.height) > large ||
        std::min(source.width, source.height) > small) {
      for (size_t i = 0; i < sourceRects.size(); ++i)
        remainingRectIndices.push_back(static_cast<int32_t>(i));
      oversizeTextures = true;
      return static_cast<int32_t>(sourceRects.size());
    }
  }

  std::vector<RectSize> working = sourceRects;
  while (!working.empty() && static_cast<int32_t>(atlases.size()) < maxAllowedAtlasCount) {
    int32_t width = atlasWidth;
    int32_t height = atlasHeight;
    bool lastFailed = false;
    // The last pass of this page that held everything, for a grown-back pass that holds nothing.
    std::optional<Packed> lastFit;
    int32_t fitWidth = 0;
    int32_t fitHeight = 0;
    for (int pass = 1;; ++pass) {
      Packed packed = FindBestBinPacker(width, height, working);
      const float occupancy = packed.packer.Occupancy();
      const bool allUsed = packed.allUsed;
      // The side to halve next; at 1 it cannot shrink, so the pass is taken as it is.
      int32_t& larger = width < height ? height : width;
      // The first pass may leave sources over for the next page; a shrunk page must hold them all.
      // A lone 200 x 200 source on a 1024 x 1024 page goes through 512 x 1024, 512 x 512 and 256 x
      // 512 to 256 x 256, where it uses 0.61 and is accepted.
      const bool accepted = (pass == 1 && occupancy > 0.5f) ||
                            (pass > 1 && occupancy > 0.5f && allUsed) || lastFailed ||
                            (allUsed && larger <= 1);
      if (!accepted) {
        if (allUsed) {
          lastFit = std::move(packed);
          fitWidth = width;
          fitHeight = height;
          larger /= 2;
        } else {
          // Doubling the shorter side, or the height when both are equal, undoes the last halving:
          // 256 x 256 returns to 256 x 512. The lastFailed flag then makes the next pass final
          // whatever its occupancy.
          if (width < atlasWidth && height < atlasHeight) {
            if (width < height) {
              width *= 2;
            } else {
              height *= 2;
            }
          }
          lastFailed = true;
        }
        continue;
      }
      if (packed.packer.usedRectangles().empty() && !working.empty()) {
        // A page holding nothing would be followed by the same page again: take the last size that
        // held everything, or end the build when nothing fits at all.
        if (!lastFit) {
          // Emptying the list also ends the outer loop; the sources are still reported, because
          // their placed flags remain false.
          working.clear();
          break;
        }
        packed = std::move(*lastFit);
        width = fitWidth;
        height = fitHeight;
      }
      atlases.push_back(MakePage(packed, width, height, placed));
      working = std::move(packed.leftover);
      break;
    }
  }

  // The working list holds sizes without indices, so the unplaced sources are read from the flags.
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i]) remainingRectIndices.push_back(static_cast<int32_t>(i));
  }
  return static_cast<int32_t>(remainingRectIndices.size());
}

}  // namespace Atlas
