#include "startup/QVRVoiceAsset.h"

engine::AudioClip* QVRVoiceAsset::MakeVoice(std::string_view name) {
  return LoadClip(BUNDLE_TYPE(), name);
}
