#pragma once
// TuneAudio: moves the pitch of an audio source. Mode FromTo sets the begin pitch at once only when
// there is no delay.
#include "framework/media/widgets/JQAudioSourceAnimation.h"

class TuneAudio
    : public JQAudioSourceAnimation<TuneAudio, JQAnimation::ANIM_TYPE::TuneAudio,
                                    &engine::AudioSource::pitch, &engine::AudioSource::set_pitch> {
};
