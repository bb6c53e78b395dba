#pragma once
// What the tween kinds need of widgets and audio sources, in one place: finding them on a scene
// object and reading and writing the one property each kind changes.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

namespace flitter_targets {

// The widget on the object, or none.
engine::Component* FindWidget(engine::GameObject& object);
float GetAlpha(engine::Component& widget);
void SetAlpha(engine::Component& widget, float alpha);
engine::Color GetColor(engine::Component& widget);
void SetColor(engine::Component& widget, const engine::Color& color);

// The audio source on the object, or none; AsAudioSource is none for another component.
engine::Component* FindAudioSource(engine::GameObject& object);
engine::Component* AsAudioSource(engine::Component* component);
// x volume, y pitch.
engine::Vector2 GetVolumePitch(engine::Component& source);
void SetVolumePitch(engine::Component& source, engine::Vector2 volumePitch);

}  // namespace flitter_targets
