/*
 * Plays the chosen sound, or nothing while no manager instance exists.
 */
#include "fx/UIPlaySoundOneShotWhenClicked.h"

void UIPlaySoundOneShotWhenClicked::OnClick() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(m_PlaySound);
}
