#pragma once
// FadeAudio: fades the volume of an audio source. Mode FromTo sets the begin volume at once only
// when there is no delay; with one the volume stays as it is until the delay ends.
#include "framework/media/widgets/JQAudioSourceAnimation.h"

class FadeAudio : public JQAudioSourceAnimation<FadeAudio, JQAnimation::ANIM_TYPE::FadeAudio,
                                                &engine::AudioSource::volume,
                                                &engine::AudioSource::set_volume> {};
