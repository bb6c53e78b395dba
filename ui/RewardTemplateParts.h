#pragma once
// Template parts of reward rows (UIRewardListItem) that every screen's row shares.
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

namespace template_parts {

// A reward row's badge picture: a badge reward shows in its own icon, in the place and at the size
// and depth of the row's reward icon, which must be set already.
inline UIIcon& RewardBadgeIcon(UIRewardListItem& row) {
  UIIcon& icon = *row.m_RewardIcon;
  engine::Transform& place = icon.transform();
  engine::TemplateNode badge =
      Child(engine::TemplateNode(place.parent()->gameObject()), "BadgeIcon", place.localPosition());
  const UIWidget* size = icon.gameObject().GetComponent<UIWidget>();
  Widget<UISprite>(badge, size != nullptr ? size->width() : 60,
                   size != nullptr ? size->height() : 60, size != nullptr ? size->depth() : 1);
  UIIcon& shown = badge.Add<UIIcon>();
  row.m_RewardBadgeIcon = &shown;
  return shown;
}

// A reward row's frame behind an icon reward, in the place and at the size of the row's reward
// icon (which must be set already) and just below it; the row hides it when an item widget, which
// draws its own frame, shows the reward.
inline UISprite& RewardFrame(UIRewardListItem& row) {
  UIIcon& icon = *row.m_RewardIcon;
  engine::Transform& place = icon.transform();
  engine::TemplateNode frame =
      Child(engine::TemplateNode(place.parent()->gameObject()), "IconFrame", place.localPosition());
  const UIWidget* size = icon.gameObject().GetComponent<UIWidget>();
  UISprite& sprite = Widget<UISprite>(frame, size != nullptr ? size->width() + 10 : 70,
                                      size != nullptr ? size->height() + 10 : 70,
                                      size != nullptr ? size->depth() - 1 : 0);
  sprite.set_spriteName("frm_reward_icon");
  sprite.set_type(UISprite::Type::Sliced);
  row.m_RewardFrame = &sprite;
  return sprite;
}

}  // namespace template_parts
