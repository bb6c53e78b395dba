#pragma once
// The popup open and close clips, made in code and registered as resources under
// "AnimationClip/Anim_Popup_{Default|Soft}_{Open|Close}" (the popup manager loads them by those
// paths; the None type has none). They animate the target widget's scale and, where the widget
// toolkit binds it, its "alpha":
//   Default_Open   0.25 s  scale 0.7 -> 1.05 -> 1, alpha 0 -> 1 in the first 0.15 s
//   Default_Close  0.15 s  scale 1 -> 0.8, alpha 1 -> 0
//   Soft_Open      0.3 s   scale 0.95 -> 1, alpha 0 -> 1
//   Soft_Close     0.2 s   alpha 1 -> 0
namespace engine {

void RegisterPopupClips();

}  // namespace engine
