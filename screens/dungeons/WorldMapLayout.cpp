/*
 * Lays the pieces of a map side by side, scaled to the height of the view, and works out how far
 * to shift the map to centre a point. LayoutPieces gives the total width that CenterOffset can
 * take as its map width.
 */
#include "screens/dungeons/WorldMapLayout.h"

#include <algorithm>
#include <cmath>

#include "kvl/data/Format.h"

namespace world_map {

Layout LayoutPieces(float root_width, float root_height, const std::vector<engine::Vector2>& sizes,
                    float max_width) {
  Layout layout;
  if (sizes.empty()) return layout;
  const float height = sizes.front().y;
  layout.scale = height > 0 ? root_height / height : 1.0f;
  // The limit is never narrower than the view; -1 means no limit. At scale 2, a max_width of 1500
  // gives 3000: of three pieces 2000 wide, the second is cut to 1000 with uv_width 0.5 and the
  // third is hidden.
  const float limit =
      max_width > 0 ? std::max(std::round(layout.scale * max_width), root_width) : -1.0f;
  float x = 0;
  for (const engine::Vector2& size : sizes) {
    Piece piece;
    piece.x = x;
    const float full = std::round(layout.scale * size.x);
    piece.width = full;
    if (limit >= 0 && x >= limit) {
      piece.shown = false;
      piece.width = 0;
      piece.uv_width = 0;
    } else if (limit >= 0 && x + full > limit) {
      piece.width = limit - x;
      piece.uv_width = full > 0 ? piece.width / full : 0;
    }
    x += piece.width;
    layout.pieces.push_back(piece);
  }
  layout.total_width = x;
  layout.drag = root_width < layout.total_width;
  return layout;
}

std::string PieceName(std::string_view name, int count, int k) {
  // A single piece keeps the plain name; otherwise the suffix counts from 1, so k 0 gives _01.
  if (count < 2) return std::string(name);
  return KVL::Format("{0}_{1:00}", name, k + 1);
}

float CenterOffset(float target_x, float map_width, float root_width) {
  // Keeps the map's edges from entering the view. With a view of 1000 and a map of 3000, target
  // 1800 gives -1300 and target 200 gives 0. A map narrower than the view stays at 0.
  const float low = std::min(root_width - map_width, 0.0f);
  return std::clamp(root_width * 0.5f - target_x, low, 0.0f);
}

}  // namespace world_map
