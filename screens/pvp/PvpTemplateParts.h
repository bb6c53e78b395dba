#pragma once
// The template parts the PvP screens repeat: labels, sprites, icons, bars, buttons, recycling
// lists whose rows are copies of a child "Row", reward items and deck card slots.
#include <string>

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

namespace pvp_parts {

using namespace template_parts;

// One camera ranks every panel by depth, and a popup's panels start at 0: a page's panels stay
// below zero so each popup lies over the whole page, its lists and its own panels included.
inline constexpr int kPageDepth = -100;
// A page's lists, just over its root.
inline constexpr int kPageListDepth = kPageDepth + 3;
// A panel the page shows over itself, `layer` steps up (its own lists one step higher).
constexpr int PageOverlayDepth(int layer) {
  return kPageDepth + 10 * layer;
}

inline UILabel& Label(const engine::TemplateNode& parent, std::string name,
                      const engine::Vector3& at, int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, std::move(name), at), width, height, depth);
}

inline UISprite& Sprite(const engine::TemplateNode& parent, std::string name,
                        const engine::Vector3& at, int width, int height, int depth,
                        const char* sprite = nullptr) {
  UISprite& s = Widget<UISprite>(Child(parent, std::move(name), at), width, height, depth);
  if (sprite != nullptr) s.set_spriteName(sprite);
  return s;
}

inline UIIcon& Icon(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
                    int size, int depth) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  Widget<UISprite>(node, size, size, depth);
  return node.Add<UIIcon>();
}

inline UIProgressBar& Bar(const engine::TemplateNode& parent, std::string name,
                          const engine::Vector3& at, int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  UISprite& back = Widget<UISprite>(node, width, height, depth);
  UISprite& fill = Widget<UISprite>(Child(node, "Fill"), width, height, depth + 1);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fill;
  return bar;
}

inline UITable& Table(const engine::TemplateNode& node, int columns = 0) {
  UITable& table = node.Add<UITable>();
  table.columns = columns;
  return table;
}

// A recycling list of the given size on the node, rows copied from its child "Row".
struct ListParts {
  UIDraggablePanel2& list;
  engine::TemplateNode row;
};
inline ListParts List(const engine::TemplateNode& node, float width, float height, float cell_width,
                      float cell_height, bool horizontal = false, int line_count = 1,
                      int depth = 2) {
  UIDraggablePanel2& list = ClippedList(
      node, depth, width, height,
      horizontal ? UIScrollView::Movement::Horizontal : UIScrollView::Movement::Vertical,
      cell_width, cell_height, line_count);
  engine::TemplateNode row = Child(node, "Row");
  list.TemplatePrefab = &row.object();
  return {list, row};
}

// A reward item of size x size: its root, icon and count.
template <class Item = UIRewardListItem>
inline Item& RewardItem(const engine::TemplateNode& node, float size, int depth) {
  Item& item = node.Add<Item>();
  item.m_RewardRoot =
      &Widget<UIWidget>(node, static_cast<int>(size), static_cast<int>(size), depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, static_cast<int>(size * 0.8f), static_cast<int>(size * 0.8f), depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  item.m_RewardValue = &Widget<UILabel>(Child(node, "Value", {0, -size * 0.45f, 0}),
                                        static_cast<int>(size), 24, depth + 2);
  return item;
}

// A deck card slot with its collider, card parent and empty frame.
inline UICardDeckCardItem& CardSlot(const engine::TemplateNode& node, int width, int height,
                                    int depth, bool small = false) {
  Collider(Widget<UIWidget>(node, width, height, depth));
  UICardDeckCardItem& slot = node.Add<UICardDeckCardItem>();
  slot.m_CardParent = &Child(node, "Card").object();
  slot.m_EmptyFrame = &Widget<UISprite>(Child(node, "Empty"), width, height, depth + 1);
  slot.m_UseCardSmall = small;
  return slot;
}

// The matchmaking overlay over the page: a cover that takes every touch, and the frame with its
// text, progress bar and cancel button (the page's "OnSearchingCancelClicked").
template <class Page>
void SearchOverlay(const engine::TemplateNode& root, Page& page) {
  engine::TemplateNode node = Child(root, "Search");
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(PageOverlayDepth(4));
  page.m_SearchPanel = &panel;
  UISprite& blocking = Widget<UISprite>(Child(node, "Block"), 1440, 960, 1);
  Collider(blocking);
  page.m_SearchBlock = &blocking;
  engine::TemplateNode frame = Child(node, "Frame");
  page.m_SearchFrame = &Widget<UISprite>(frame, 700, 260, 2);
  page.m_SearchText = &Label(frame, "Text", {0, 60, 0}, 640, 40, 4);
  page.m_SearchProgress = &Bar(frame, "Progress", {0, 0, 0}, 600, 24, 3);
  ClickButton(frame, "Btn_Cancel", {0, -80, 0}, 220, 64, 4, page, "OnSearchingCancelClicked");
}

}  // namespace pvp_parts
