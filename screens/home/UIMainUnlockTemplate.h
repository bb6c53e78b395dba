#pragma once
// UIMainUnlockTemplate: the lock hint over a content icon (the home page's and the dungeon map's):
// a text and the content's open-wait frame.
#include <cstdint>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UIOpenWaitAlarm;

class UIMainUnlockTemplate : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainUnlockTemplate, engine::Behaviour)

 public:
  engine::Ref<LocalizeText> m_Text;
  engine::Ref<UIOpenWaitAlarm> m_OpenWaitAlarm;
  ENGINE_OPTIONAL_REFS(m_Text, m_OpenWaitAlarm)

  void Setup(std::string_view contentName) { Setup(contentName, 0); }
  void Setup(std::string_view contentName, int32_t value);
  void SetText(std::string_view key);
  void SetActive(bool active);
};
