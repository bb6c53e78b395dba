/*
 * Sets up three sample icons at start, copying each one's sprite name into its label, and opens
 * the download popup on a click.
 */
#include "startup/PatchTest.h"

#include "startup/POPUP_Download.h"

void PatchTest::Start() {
  m_EquipIcon->SetupEquipmentIcon("ArmorA");
  m_EquipIconName->set_text(m_EquipIcon->IconName());
  m_SkillIcon->SetupSkillIcon("Active", "AcidPoison");
  m_SkillIconName->set_text(m_SkillIcon->IconName());
  m_RuneIcon->SetupDungeonRuneIcon(1, 1, true);
  m_RuneIconName->set_text(m_RuneIcon->IconName());
}

void PatchTest::OnClickPatch() {
  POPUP_Download::OpenPopup(false, 0.5f, nullptr);
}
