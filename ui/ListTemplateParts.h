#pragma once
// The template step the scroll lists repeat: a soft-clipped panel of the list's size on a node,
// with a vertical UIDraggablePanel2 of that cell size and line count on the same node.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIPanel.h"
#include "ui/UIDraggablePanel2.h"

namespace template_parts {

inline UIDraggablePanel2& VerticalList(const engine::TemplateNode& node, float width, float height,
                                       float cellWidth, float cellHeight, int lineCount,
                                       int depth = 2) {
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(depth);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, width, height});
  panel.set_clipSoftness({0, 0});
  UIDraggablePanel2& list = node.Add<UIDraggablePanel2>();
  list.movement = UIScrollView::Movement::Vertical;
  list.CellWidth = cellWidth;
  list.CellHeight = cellHeight;
  list.LineCount = lineCount;
  return list;
}

}  // namespace template_parts
