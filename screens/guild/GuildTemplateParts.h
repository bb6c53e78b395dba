#pragma once
// The template parts the guild screens share: the member row of their recycling lists.
#include "engine/assets/TemplateBuilder.h"

class UIPageGuildListContent;

namespace guild_parts {

inline constexpr float kMemberRowWidth = 900.0f;
inline constexpr float kMemberRowHeight = 110.0f;

// A member row on the node: card, rank icon, level, badge and name, status text, supporter and
// profile buttons; tapping the row opens the player's actions.
UIPageGuildListContent& MemberRow(const engine::TemplateNode& row);

}  // namespace guild_parts
