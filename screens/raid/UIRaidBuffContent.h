#pragma once
// UIRaidBuffContent: one buff of the raid lobby's buff list: the buff skill's icon; a click opens the
// skill's tooltip.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

class UIRaidBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaidBuffContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIWidget> m_SkillRoot;
  ENGINE_REFS(m_SkillIcon, m_SkillRoot)
  ENGINE_METHODS(OnClicked)

  void Setup(int32_t skill_idn);
  int32_t SkillIDN() const { return mSkillIDN; }
  void OnClicked();

 private:
  int32_t mSkillIDN = 0;
};
