#pragma once
// How the map pictures of the world and heavenial maps are laid out: the pieces of a cut picture
// side by side, scaled to the screen's height, the map ending at the width open so far (the piece
// that crosses it cut, the later ones hidden); and where the map stands so a point of it meets the
// screen's centre.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace world_map {

struct Piece {
  float x = 0;         // left edge on the map, scaled
  float width = 0;     // shown width, scaled
  float uv_width = 1;  // the part of the picture shown
  bool shown = true;
};

struct Layout {
  float scale = 1;
  float total_width = 0;  // scaled
  std::vector<Piece> pieces;
  bool drag = false;  // only a map wider than the screen scrolls
};

// sizes: each piece's picture size in pixels. max_width: the map's width in picture pixels,
// or 0 or less for the whole picture.
Layout LayoutPieces(float root_width, float root_height, const std::vector<engine::Vector2>& sizes,
                    float max_width);

// The picture name of piece k (from 0) of a picture cut into count pieces: "{name}_{k+1:00}"
// from two pieces on, else the name itself.
std::string PieceName(std::string_view name, int count, int k);

// The map panel's x that brings the map's x to the screen's centre, kept so the map covers the
// screen: within [root width - map width, 0].
float CenterOffset(float target_x, float map_width, float root_width);

}  // namespace world_map
