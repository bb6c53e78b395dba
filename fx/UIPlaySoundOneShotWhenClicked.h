#pragma once
// UIPlaySoundOneShotWhenClicked: a widget component that plays one interface sound each time its
// widget is clicked, through the sound manager.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "fx/SoundManager.h"

class UIPlaySoundOneShotWhenClicked : public engine::Behaviour {
  ENGINE_COMPONENT(UIPlaySoundOneShotWhenClicked, engine::Behaviour)

 public:
  eSoundPreload m_PlaySound = eSoundPreload::UI_Button_A;

  void OnClick();
  ENGINE_METHODS(OnClick)
};
