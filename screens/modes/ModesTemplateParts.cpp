/*
 * Builds node trees for the modes' screens out of small helpers that add a child node, put a
 * widget and a component on it and wire the component's fields. The larger parts stack these
 * helpers: the ranking list makes a clipped list, fills its template row and hands both to the
 * list component. Positions are offsets from the parent node's origin, so edges are worked out as
 * plus or minus half a width or height.
 */
#include "screens/modes/ModesTemplateParts.h"

#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/ui/UIButton.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/modes/UISimpleRankingRewardList.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SpriteStates.h"

namespace modes_parts {

UILabel& KeyLabel(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
                  int width, int height, int depth, std::string key) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  UILabel& label = Widget<UILabel>(node, width, height, depth);
  // The label gets no text here; the component on the same node carries the key.
  node.Add<LocalizeText>().m_Key = std::move(key);
  return label;
}

// The node name doubles as the sprite name prefix: "RankBG" with 2 states lists "RankBG_0" and
// "RankBG_1". Renaming a node therefore also changes the sprites it asks for.
UISpriteMulti& Multi(const engine::TemplateNode& parent, std::string name,
                     const engine::Vector3& at, int width, int height, int depth, int states) {
  // The name is copied, not moved, because the sprite names below still need it.
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& sprite = Widget<UISprite>(node, width, height, depth);
  std::vector<std::string> sprites;
  for (int i = 0; i < states; ++i) sprites.push_back(name + "_" + std::to_string(i));
  UISpriteMulti& multi = template_parts::SpriteStates(node, sprites);
  sprite.set_spriteName(name + "_0");
  return multi;
}

UIIcon& Icon(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
             int size, int depth) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  Widget<UISprite>(node, size, size, depth);
  return node.Add<UIIcon>();
}

UIProgressBar& Bar(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
                   int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  UISprite& back = Widget<UISprite>(node, width, height, depth);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  // The foreground starts at the bar's left edge and has a left pivot, so it grows rightwards from
  // there. For a 200 wide bar the node stands at x -100. Its depth is one higher, which draws it
  // over the background.
  UISprite& fore =
      Widget<UISprite>(Child(node, "Foreground", {-width / 2.0f, 0, 0}), width, height, depth + 1);
  fore.set_pivot(UIPivot::Left);
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fore;
  return bar;
}

UITable& Table(const engine::TemplateNode& node, int columns) {
  UITable& table = node.Add<UITable>();
  table.columns = columns;
  return table;
}

UIGrid& Grid(const engine::TemplateNode& node, float cell_width, float cell_height,
             bool horizontal) {
  UIGrid& grid = node.Add<UIGrid>();
  grid.arrangement = horizontal ? UIGrid::Arrangement::Horizontal : UIGrid::Arrangement::Vertical;
  grid.cellWidth = cell_width;
  grid.cellHeight = cell_height;
  // Cells are ordered by node name, not by the order they were added, so the names given to
  // children decide the layout.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  return grid;
}

// Sizes and depths derive from the arguments: with size 80 the icon is 64 square and the value
// label is 80 wide, centred 36 below the middle. The icon lies one depth above the root and the
// value two, so the number stays readable over the icon.
UIRewardListItem& Reward(const engine::TemplateNode& node, float size, int depth) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot =
      &Widget<UIWidget>(node, static_cast<int>(size), static_cast<int>(size), depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  item.m_AddWidgetDepth = depth + 1;
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, static_cast<int>(size * 0.8f), static_cast<int>(size * 0.8f), depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(node, "Value", {0, -size * 0.45f, 0}),
                                        static_cast<int>(size), 24, depth + 2);
  return item;
}

WQYarrow_ImageLoader& Image(const engine::TemplateNode& parent, std::string name,
                            const engine::Vector3& at, int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  Widget<UITexture>(node, width, height, depth);
  return node.Add<WQYarrow_ImageLoader>();
}

// The returned row is still empty: the caller fills it as the template, and gets the list
// component through the reference parameter. A cell is as wide as the list, so rows stack in one
// column.
engine::TemplateNode List(const engine::TemplateNode& node, int depth, float width, float height,
                          float cell_height, UIDraggablePanel2*& list) {
  UIDraggablePanel2& drag = template_parts::ClippedList(
      node, depth, width, height, UIScrollView::Movement::Vertical, width, cell_height, 1);
  engine::TemplateNode row = Child(node, "Row");
  drag.TemplatePrefab = &row.object();
  list = &drag;
  return row;
}

// The sideways counterpart of List: here a cell takes the list's full height and the caller gives
// its width.
engine::TemplateNode HorizontalList(const engine::TemplateNode& node, int depth, float width,
                                    float height, float cell_width, UIDraggablePanel2*& list) {
  UIDraggablePanel2& drag = template_parts::ClippedList(
      node, depth, width, height, UIScrollView::Movement::Horizontal, cell_width, height, 1);
  engine::TemplateNode row = Child(node, "Row");
  drag.TemplatePrefab = &row.object();
  list = &drag;
  return row;
}

namespace {

// A row's value line: its icon and value laid out by the table from its left edge, which stands
// so far left of the row's right edge that both fit inside the row (and the list's clipping).
void Detail(DetailBase& detail, const engine::TemplateNode& root, float row_width) {
  // In a 600 wide row the line starts at x 90; an icon of 30 and a value of 170 end at 290,
  // leaving 10 before the edge at 300. Widening either one uses up that margin.
  engine::TemplateNode line = Child(root, "Detail", {row_width / 2 - 210, -11, 0});
  detail.m_Root = &root.object();
  detail.m_DetailTable = &Table(line, 0);
  detail.m_DetailIcon = &Multi(line, "1_Icon", {}, 30, 30, 6, 2);
  detail.m_DetailValue = &Label(line, "2_Value", {}, 170, 26, 6);
}

// Lays out one template row with fixed widget depths from 3 for the background to 6 for the detail
// texts. Widths follow the row, but the columns on the left are fixed offsets from its left edge,
// so a narrow row squeezes the name first.
void RankingRow(const engine::TemplateNode& row, float width, float height) {
  engine::Ref<UIWidget> root =
      &Widget<UIWidget>(row, static_cast<int>(width), static_cast<int>(height), 3);
  UIGameRankingListItem& item = row.Add<UIGameRankingListItem>();
  template_parts::Collider(*root);
  UIButton& button = row.Add<UIButton>();
  // The handler is bound by its name as a string, so renaming the method on the item means
  // changing it here too.
  EventDelegate::Add(button.onClick, EventDelegate(&item, "OnClickPopupProfile"));
  item.m_RankBG =
      &Multi(row, "RankBG", {}, static_cast<int>(width), static_cast<int>(height), 3, 2);
  item.m_RankFrame = &Multi(row, "RankFrame", {-width / 2 + 50, 0, 0}, 70, 70, 4, 4);
  item.m_RankNum = &Label(row, "RankNum", {-width / 2 + 50, 0, 0}, 70, 36, 5);
  // Three lines right of the card: the name, the guild (second detail only) and the value.
  const float text_left = -width / 2 + 175;
  // The label spans from text_left to 10 short of the right edge, and its centre is the mean of
  // both. For a width of 600 that is -125 to 290: centre 82.5, width 415.
  item.m_RankName = &Label(row, "RankName", {(text_left + width / 2 - 10) / 2, 24, 0},
                           static_cast<int>(width / 2 - 10 - text_left), 28, 5);
  item.m_DetailBG =
      &Multi(row, "DetailBG", {width / 2 - 160, 0, 0}, 300, static_cast<int>(height) - 10, 4, 2);
  // Card and emblem parents share one spot, 130 from the left edge, just before the text column
  // begins at 175.
  item.m_CardSmallParent = &Child(row, "Card", {-width / 2 + 130, 0, 0}).object();
  item.m_GuildEmblemParent = &Child(row, "Emblem", {-width / 2 + 130, 0, 0}).object();
  engine::TemplateNode one = Child(row, "DetailOne");
  item.m_DetailOne = &one.Add<DetailBase>();
  // Both details get their value line at the same place, so the value does not move between the
  // two layouts.
  Detail(*item.m_DetailOne, one, width);
  engine::TemplateNode two = Child(row, "DetailTwo");
  DetailTwo& detailTwo = two.Add<DetailTwo>();
  Detail(detailTwo, two, width);
  // The guild line: a small emblem (or icon), then the name up to the row's right edge.
  detailTwo.m_DetailLeftIcon =
      &Sprite(two, "0_LeftIcon", {text_left + 20, 0, 0}, 30, 30, 6).gameObject();
  // Same reckoning as the name, with the left edge moved 40 right to clear the icon: for a width
  // of 600 it runs from -85 to 290, so its centre is 102.5 and its width 375.
  detailTwo.m_DetailLeftValue =
      &Label(two, "0_LeftValue", {(text_left + 40 + width / 2 - 10) / 2, 0, 0},
             static_cast<int>(width / 2 - 10 - text_left - 40), 26, 6);
  engine::TemplateNode emblem = Child(two, "0_LeftEmblem", {text_left + 20, 0, 0});
  // The emblem is shrunk to 0.4 through its parent's scale, which applies to whatever is placed
  // under it.
  emblem.object().transform().set_localScale({0.4f, 0.4f, 1});
  detailTwo.m_DetailLeftUIParent = &emblem.object();
  item.m_DetailTwo = &detailTwo;
}

}  // namespace

UIGameRankingList& RankingList(const engine::TemplateNode& node, int depth, float width,
                               float height, float row_height, bool own_row) {
  UIPanel& root = node.Add<UIPanel>();
  root.set_depth(depth);
  UIGameRankingList& list = node.Add<UIGameRankingList>();
  list.m_RootPanel = &root;
  engine::TemplateNode loading = Child(node, "LoadingText", {0, 0, 0});
  Widget<UILabel>(loading, static_cast<int>(width), 36, 10);
  list.m_LoadingText = &loading.Add<LocalizeText>();
  // The own row takes its height from the bottom of the list. With height 500 and row height 100,
  // the scroll is 400 high and centred at 50, covering -150 to 250, and the own row is centred at
  // -200, covering -250 to -150. Without an own row the scroll fills the whole height.
  engine::TemplateNode scroll = Child(node, "Scroll", {0, own_row ? row_height / 2 : 0, 0});
  UIDraggablePanel2* drag = nullptr;
  engine::TemplateNode row =
      List(scroll, depth + 1, width, own_row ? height - row_height : height, row_height, drag);
  // The row is drawn 4 lower than its cell, which leaves a gap between neighbouring rows.
  RankingRow(row, width, row_height - 4);
  list.m_RankScroll = drag;
  list.m_RankItemTemplate = &row.object();
  // Without an own row the position is not assigned here and keeps its initial value.
  if (own_row)
    list.m_MyRankPosition = &Child(node, "MyRank", {0, -height / 2 + row_height / 2, 0}).object();
  return list;
}

// Fills in a tier component that the caller already owns on the node and returns that same one,
// which lets a derived row type reuse the layout.
UISimpleRankingRewardList& SimpleRankingRewardList(const engine::TemplateNode& node,
                                                   UISimpleRankingRewardList& tier, int depth,
                                                   int slots) {
  Widget<UISprite>(node, 560, 100, depth);
  tier.m_Cover = &Multi(node, "Cover", {-220, 0, 0}, 80, 80, depth + 1, 3);
  tier.m_RankText = &Label(node, "RankText", {-204, 0, 0}, 144, 36, depth + 2);
  engine::TemplateNode grid = Child(node, "Rewards", {60, 0, 0});
  tier.m_RewardsGrid = &Grid(grid, 90, 90, true);
  // Icons of 80 in cells of 90 leave 10 between them. The grid sorts by name, so the index in the
  // name keeps single-digit slots in order. With no slots the grid stays empty.
  for (int i = 0; i < slots; ++i) Reward(Child(grid, "Reward_" + std::to_string(i)), 80, depth + 2);
  return tier;
}

}  // namespace modes_parts
