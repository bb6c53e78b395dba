/*
 * Turns each backend call into one line of text, appended in call order, so that a test can
 * compare what the audio code sent. Nothing is played, and names are written out at once, so the
 * source and clip need not outlive the call.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "kvl/data/Format.h"

namespace engine {

void RecordingAudioBackend::Start(const AudioVoice& voice) {
  // The optional words bring their own leading space, so a missing one leaves no gap: a looping
  // voice 3 ends its names with " loop" and then " vol=". A null source or clip is written as "-".
  // The start position is not recorded.
  calls_.push_back(KVL::Format("start {0} {1}{2}{3} vol={4} pitch={5} #{6}",
                               voice.source != nullptr ? voice.source->name() : std::string("-"),
                               voice.clip != nullptr ? voice.clip->name() : std::string("-"),
                               voice.oneShot ? " one-shot" : "", voice.loop ? " loop" : "",
                               voice.volume, voice.pitch, static_cast<long long>(voice.id)));
}

void RecordingAudioBackend::Stop(uint64_t voiceId) {
  calls_.push_back(KVL::Format("stop #{0}", static_cast<long long>(voiceId)));
}

void RecordingAudioBackend::SetPaused(uint64_t voiceId, bool paused) {
  // One call gives two different words: voice 3 gives "pause #3" or "resume #3".
  calls_.push_back(
      KVL::Format("{0} #{1}", paused ? "pause" : "resume", static_cast<long long>(voiceId)));
}

void RecordingAudioBackend::SetVolume(uint64_t voiceId, float volume) {
  calls_.push_back(KVL::Format("volume #{0} {1}", static_cast<long long>(voiceId), volume));
}

void RecordingAudioBackend::SetPitch(uint64_t voiceId, float pitch) {
  calls_.push_back(KVL::Format("pitch #{0} {1}", static_cast<long long>(voiceId), pitch));
}

void RecordingAudioBackend::SetListener(float volume, bool paused) {
  // Volume and pause share a line because they arrive together, whichever of them changed.
  calls_.push_back(KVL::Format("listener {0} {1}", volume, paused ? "paused" : "playing"));
}

}  // namespace engine
