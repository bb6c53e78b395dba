#pragma once
// UITrainingCenter_SkillInfo: the training boss's first buff skill: its icon and name, and its
// tooltip on a tap.
#include <cstdint>

#include "data/SkillInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

class UITrainingCenter_SkillInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UITrainingCenter_SkillInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_root;
  engine::Ref<UIIcon> m_iconSkill;
  engine::Ref<UILabel> m_lblName;
  ENGINE_REFS(m_root, m_iconSkill, m_lblName)
  ENGINE_METHODS(OnSkillIconClick)

  void Setup(int32_t skill_idn);
  void OnSkillIconClick();
  const SkillInfo* Skill() const { return mSkillInfo; }

 private:
  const SkillInfo* mSkillInfo = nullptr;
};
