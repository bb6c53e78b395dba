#pragma once
// SoundSettings: the sound and display settings that both the device save (SaveMainData) and the
// account save (SaveUserData) keep, as the attributes of their files' "Setting" node:
// "MusicVolume", "SoundVolume" (each 0 to 1), "BGMOff", "EffectSoundOff", "Vibration",
// "LowQuality".
#include <pugixml.hpp>

struct SoundSettings {
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
  bool bgmOff = false;
  bool effectSoundOff = false;
  bool vibration = false;
  bool lowQuality = false;

  bool operator==(const SoundSettings&) const = default;

  // An attribute that is missing or does not read keeps the default; volumes are clamped.
  static SoundSettings Read(const pugi::xml_node& setting);
  // Appends the six attributes in the files' order.
  void Write(pugi::xml_node& setting) const;
};
