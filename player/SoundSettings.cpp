/*
 * Copies the six settings between a SoundSettings value and the attributes of an XML node; Read
 * and Write must use the same attribute names, or a saved setting comes back as its default.
 */
#include "player/SoundSettings.h"

#include <algorithm>

#include "framework/core/WQX_XML.h"

SoundSettings SoundSettings::Read(const pugi::xml_node& setting) {
  // Supplies the fallbacks, so the default values are kept in one place, the member initializers
  // of the struct.
  const SoundSettings d;
  SoundSettings s;
  // Clamping follows parsing: a stored 1.7 becomes 1 and -0.2 becomes 0.
  s.musicVolume =
      std::clamp(WQX_XML::ParseAttribute(setting, "MusicVolume", d.musicVolume), 0.0f, 1.0f);
  s.soundVolume =
      std::clamp(WQX_XML::ParseAttribute(setting, "SoundVolume", d.soundVolume), 0.0f, 1.0f);
  s.bgmOff = WQX_XML::ParseAttribute(setting, "BGMOff", d.bgmOff);
  s.effectSoundOff = WQX_XML::ParseAttribute(setting, "EffectSoundOff", d.effectSoundOff);
  s.vibration = WQX_XML::ParseAttribute(setting, "Vibration", d.vibration);
  s.lowQuality = WQX_XML::ParseAttribute(setting, "LowQuality", d.lowQuality);
  return s;
}

void SoundSettings::Write(pugi::xml_node& setting) const {
  WQX_XML::AddAttribute(setting, "MusicVolume", musicVolume);
  WQX_XML::AddAttribute(setting, "SoundVolume", soundVolume);
  WQX_XML::AddAttribute(setting, "BGMOff", bgmOff);
  WQX_XML::AddAttribute(setting, "EffectSoundOff", effectSoundOff);
  WQX_XML::AddAttribute(setting, "Vibration", vibration);
  WQX_XML::AddAttribute(setting, "LowQuality", lowQuality);
}
