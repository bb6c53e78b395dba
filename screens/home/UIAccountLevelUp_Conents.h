#pragma once
// UIAccountLevelUp_Conents: one row of the level-up popup that names a content the new level
// opens: its text by key, its background on or off.
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"

class UIAccountLevelUp_Conents : public engine::Behaviour {
  ENGINE_COMPONENT(UIAccountLevelUp_Conents, engine::Behaviour)

 public:
  engine::Ref<LocalizeText> m_WhatOpen;
  engine::Ref<UISprite> m_BG;
  ENGINE_REFS(m_WhatOpen, m_BG)

  // The row's text is the key's; the background shows only when `bg` is set.
  void Setup(std::string_view textKey, bool bg);
};
