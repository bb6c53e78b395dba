#pragma once
// UIRaidBuffContent: one buff of the raid lobby's buff list: the buff skill's icon (the common
// skill icon, taken from the widget pool); a click opens the skill's tooltip.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "ui/UI_Skill.h"

class UIRaidBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaidBuffContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_SkillRoot;
  ENGINE_REFS(m_SkillRoot)
  ENGINE_OPTIONAL_REFS(mSkill)
  ENGINE_METHODS(OnClicked)

  void Init();
  void UnInit();
  void Setup(int32_t skill_idn);
  int32_t SkillIDN() const { return mSkillIDN; }
  const UI_Skill* SkillIcon() const { return mSkill.get(); }
  void OnClicked();

 private:
  engine::Ref<UI_Skill> mSkill;
  int32_t mSkillIDN = 0;
};
