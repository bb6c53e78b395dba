#include "startup/QVRSoundAsset.h"

engine::AudioClip* QVRSoundAsset::MakeSound(std::string_view name) {
  return LoadClip(BUNDLE_TYPE(), name);
}
