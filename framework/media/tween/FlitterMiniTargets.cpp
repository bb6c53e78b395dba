#include "framework/media/tween/FlitterMiniTargets.h"

// Widgets and audio sources are not in this build yet: no object has one, so fade, colour and audio
// tweens find none (fade and colour run and write nothing; audio reports its missing source).
namespace flitter_targets {

engine::Component* FindWidget(engine::GameObject&) { return nullptr; }
float GetAlpha(engine::Component&) { return 0.0f; }
void SetAlpha(engine::Component&, float) {}
engine::Color GetColor(engine::Component&) { return {}; }
void SetColor(engine::Component&, const engine::Color&) {}

engine::Component* FindAudioSource(engine::GameObject&) { return nullptr; }
engine::Component* AsAudioSource(engine::Component*) { return nullptr; }
engine::Vector2 GetVolumePitch(engine::Component&) { return {}; }
void SetVolumePitch(engine::Component&, engine::Vector2) {}

}  // namespace flitter_targets
