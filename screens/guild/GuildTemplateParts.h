#pragma once
// The template parts the guild screens share: the member row of their recycling lists, and the
// list and row of the popups that list players.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

class UIAtlas;
class UIPageGuildBoard;
class UIPageGuildInformationSkill;
class UIPageGuildSkill;
class UIPageGuildListContent;
class UI_GuildEmblem;

namespace guild_parts {

inline constexpr float kMemberRowWidth = 900.0f;
inline constexpr float kMemberRowHeight = 110.0f;
inline constexpr float kPlayerRowHeight = 110.0f;

// A member row on the node: card, rank icon, level, badge and name, status text, supporter and
// profile buttons; tapping the row opens the player's actions.
UIPageGuildListContent& MemberRow(const engine::TemplateNode& row);

// The atlas of the emblem symbols ("guild_emblem_01" on) and patterns ("guild_sub_01" on).
UIAtlas* EmblemAtlas();
// The emblem's three layers on the node, size units square.
UI_GuildEmblem& Emblem(const engine::TemplateNode& root, int size);

// The board tab under the page's bodies.
UIPageGuildBoard& BoardTab(const engine::TemplateNode& bodies);

// The skills tab under the page's bodies, and the read-only skill grid on a node.
UIPageGuildSkill& SkillTab(const engine::TemplateNode& bodies);
void SkillView(const engine::TemplateNode& node, UIPageGuildInformationSkill& view);

// A vertical recycling list of player rows on the node.
inline UIDraggablePanel2& PlayerList(const engine::TemplateNode& node, float width, float height) {
  return template_parts::ClippedList(node, 2, width, height, UIScrollView::Movement::Vertical,
                                     width, kPlayerRowHeight, 1);
}

// A player row of a popup list: key card, "level and name", last connection; Row is a
// UIPopupGuildPlayerRow and the caller adds its buttons.
template <class Row>
Row& PlayerRow(const engine::TemplateNode& row, float width) {
  using namespace template_parts;
  Row& content = row.Add<Row>();
  Widget<UISprite>(row, static_cast<int>(width), static_cast<int>(kPlayerRowHeight) - 8, 4);
  engine::TemplateNode card = Child(row, "Card", {-width / 2 + 60, 0, 0});
  Widget<UITexture>(card, 90, 90, 5);
  content.m_UserCard = &card.template Add<WQYarrow_ImageLoader>();
  content.m_GuildMemberName =
      &Widget<UILabel>(Child(row, "Name", {-width / 2 + 260, 20, 0}), 280, 32, 5);
  content.m_LastConnect =
      &Widget<UILabel>(Child(row, "LastConnect", {-width / 2 + 260, -25, 0}), 280, 28, 5);
  return content;
}

}  // namespace guild_parts
