#pragma once
// The template parts the modes' screens repeat: labels, sprites, multi-sprites, progress bars,
// reward rows, tables and grids, clipped recycling lists, and the ranking list and its row that
// other ranked screens build into their own templates.
#include <string>

#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

class UIGameRankingList;
class UISimpleRankingRewardList;

namespace modes_parts {

using template_parts::Child;
using template_parts::ClickButton;
using template_parts::Widget;

inline UILabel& Label(const engine::TemplateNode& parent, std::string name,
                      const engine::Vector3& at, int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, std::move(name), at), width, height, depth);
}
inline UISprite& Sprite(const engine::TemplateNode& parent, std::string name,
                        const engine::Vector3& at, int width, int height, int depth) {
  return Widget<UISprite>(Child(parent, std::move(name), at), width, height, depth);
}
// A label showing the text of a string-table key.
UILabel& KeyLabel(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
                  int width, int height, int depth, std::string key);
// A sprite with `states` named states ("<name>_0" ...), state 0 shown.
UISpriteMulti& Multi(const engine::TemplateNode& parent, std::string name,
                     const engine::Vector3& at, int width, int height, int depth, int states);
UIIcon& Icon(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
             int size, int depth);
// A bar whose foreground sprite fills along its width.
UIProgressBar& Bar(const engine::TemplateNode& parent, std::string name, const engine::Vector3& at,
                   int width, int height, int depth);
UITable& Table(const engine::TemplateNode& node, int columns);
UIGrid& Grid(const engine::TemplateNode& node, float cell_width, float cell_height,
             bool horizontal);
// A reward of size x size on the node: its root, icon and value.
UIRewardListItem& Reward(const engine::TemplateNode& node, float size, int depth);
// A texture shown by an image loader.
WQYarrow_ImageLoader& Image(const engine::TemplateNode& parent, std::string name,
                            const engine::Vector3& at, int width, int height, int depth);
// A vertical recycling list of width x height whose rows copy the returned child "Row".
engine::TemplateNode List(const engine::TemplateNode& node, int depth, float width, float height,
                          float cell_height, UIDraggablePanel2*& list);
engine::TemplateNode HorizontalList(const engine::TemplateNode& node, int depth, float width,
                                    float height, float cell_width, UIDraggablePanel2*& list);

// A ranking list of width x height with the own row below it (when `own_row`), rows of the height.
UIGameRankingList& RankingList(const engine::TemplateNode& node, int depth, float width,
                               float height, float row_height, bool own_row);
// One tier row of a tier list with `slots` reward icons, on the row component (the shared row or
// one derived from it) that the caller added to `node`.
UISimpleRankingRewardList& SimpleRankingRewardList(const engine::TemplateNode& node,
                                                   UISimpleRankingRewardList& tier, int depth,
                                                   int slots);

}  // namespace modes_parts
