#pragma once
// PatchTest: a developer's check of the patched icon atlases and of the download popup. It shows
// an equipment, an active skill and a dungeon rune icon, each with the sprite name it asked for,
// and opens the download popup on request.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/UIIcon.h"

class PatchTest : public engine::Behaviour {
  ENGINE_COMPONENT(PatchTest, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_EquipIcon;
  engine::Ref<UILabel> m_EquipIconName;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UILabel> m_SkillIconName;
  engine::Ref<UIIcon> m_RuneIcon;
  engine::Ref<UILabel> m_RuneIconName;
  ENGINE_REFS(m_EquipIcon, m_EquipIconName, m_SkillIcon, m_SkillIconName, m_RuneIcon,
              m_RuneIconName)
  ENGINE_METHODS(OnClickPatch)

  // A patch pass without recovery over a half-dark background.
  void OnClickPatch();

 protected:
  void Start() override;
};
