#pragma once
// The template part many lists repeat: a softly clipped panel that holds a recycling list.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIPanel.h"
#include "ui/UIDraggablePanel2.h"

namespace template_parts {

// Clips the node softly to width x height at the depth and makes it a recycling list of cells that
// scrolls along the movement, line_count cells a line; a horizontal list lays its cells in a row.
inline UIDraggablePanel2& ClippedList(const engine::TemplateNode& node, int depth, float width,
                                      float height, UIScrollView::Movement movement,
                                      float cell_width, float cell_height, int line_count) {
  UIPanel& clip = node.Add<UIPanel>();
  clip.set_depth(depth);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, width, height});
  clip.set_clipSoftness({0, 0});
  UIDraggablePanel2& list = node.Add<UIDraggablePanel2>();
  list.movement = movement;
  if (movement == UIScrollView::Movement::Horizontal)
    list.Arrangement = UIDraggablePanel2::EArrangement::Horizontal;
  list.CellWidth = cell_width;
  list.CellHeight = cell_height;
  list.LineCount = line_count;
  return list;
}

}  // namespace template_parts
