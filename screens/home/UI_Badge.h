#pragma once
// UI_Badge: a profile's badge: the badge table's icon for a badge number and, for a season badge,
// the season under it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIIcon.h"

class UI_Badge : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Badge, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<UISprite> m_sprBadge;
  engine::Ref<UILabel> m_lblSeason;
  ENGINE_REFS(m_iconBadge, m_sprBadge)
  ENGINE_OPTIONAL_REFS(m_lblSeason)

  // Nothing for a badge number below 1; an unknown number keeps the icon it had.
  void Setup(int badgeIdn, int seasonValue);
};
