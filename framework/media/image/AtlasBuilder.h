#pragma once
// Atlas::AtlasBuilder: packs a list of rectangle sizes (sprite images) into at most
// maxAllowedAtlasCount pages of at most atlasWidth x atlasHeight, each page shrunk by halving its
// sides while more than half of it stays used. Reports per page where each source went and whether
// it was turned, and which sources did not fit.
//
// The build always ends: an empty list builds no page, a side is never halved below 1, and a page
// that would hold nothing is never made: the page takes the last size that held everything, or,
// when nothing fits at all, the build ends (every later page would be the same).
#include <cstdint>
#include <vector>

#include "framework/media/image/AtlasRect.h"
#include "framework/media/image/MaxRectsBinPack.h"

namespace Atlas {

class AtlasBuilder {
 public:
  AtlasBuilder(int32_t atlasWidth, int32_t atlasHeight, int32_t maxAllowedAtlasCount,
               bool bUseFlip);

  void AddRect(int32_t width, int32_t height) { sourceRects.push_back(RectSize{width, height}); }
  // Packs the sources; returns the number of sources not placed.
  int32_t Build();
  const std::vector<AtlasData>& GetAtlasData() const { return atlases; }
  // Indices of the sources not placed, in index order.
  const std::vector<int32_t>& GetRemainingRectIndices() const { return remainingRectIndices; }
  // A source exceeded the page size in both orientations.
  bool HasOversizeTextures() const { return oversizeTextures; }

 private:
  struct Packed {
    MaxRectsBinPack packer;
    std::vector<RectSize> leftover;
    bool allUsed;
  };
  Packed FindBestBinPacker(int32_t width, int32_t height, const std::vector<RectSize>& rects) const;
  AtlasData MakePage(const Packed& packed, int32_t width, int32_t height,
                     std::vector<bool>& placed) const;

  int32_t maxAllowedAtlasCount;
  int32_t atlasWidth;
  int32_t atlasHeight;
  bool bUseFlip;
  std::vector<RectSize> sourceRects;
  std::vector<AtlasData> atlases;
  std::vector<int32_t> remainingRectIndices;
  bool oversizeTextures = false;
};

}  // namespace Atlas
