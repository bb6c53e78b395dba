#pragma once
// CLEffectTemplate: the effect template format, one JSON document per effect, its authored fields
// named as the particle classes name them:
//
//   { "name": "UI_GetItem",
//     "system": { "Duration": 2, "SingleShot": true, "TextureMapKeys": ["star"],
//                 "TextureMapValues": [{ "offset": [0, 0], "scale": [1, 1], "rect": [0, 0, 0.5,
//                 0.5] }] },
//     "layers": [{ "name": "Add", "shader": "Particles/Additive", "RenderQueue": 3000 }],
//     "emitters": [{ "name": "Act", "layer": "Add", "Duration": 1, "LaunchRate": 20,
//     "TextureGUIDs": ["star"],
//                    "shape": { "type": "CLCircleEmitter", "Scale": [1, 1, 1] },
//                    "parameters": [{ "type": "CLParticleLifetime", "Base": 0.5 }],
//                    "callbacks": [{ "CallbackType": "PlayEmitter", "StringParam": "Hit",
//                    "CallbackTime": 0.5 }], "endTime": 1, "emitters": [],
//                    "animate": { "transitions": [{ "name": "self", "elements": [
//                      { "type": "Scale", "mode": "FromTo", "duration": 0.3,
//                        "easing": "BackOut", "vec": [0, 0, 1], "vec2": [1, 1, 1] }] }] } }] }
//
// An emitter's "animate" is its JQAnimate: its transitions, each a list of elements of an
// animation type (ANIM_TYPE names) with the fields of their AnimParams (modes and easings by name).
// Elements name no other object: targets fall back to the emitter itself. A transform connector's
// "Source" names a registered template by path; each particle carries a copy of it.
//
// Vectors and colours are arrays, curves arrays of [time, value] or [time, value, in, out] keys,
// enumerations their value names. An image shape carries its picture as
// "Image": { "width": W, "height": H, "pixels": [[r, g, b, a], ...] }, rows from the bottom. An
// unknown field, a wrong type or a dangling layer name fails the whole template with the path of
// the offending field. So does a template past the bounds below, which keep what one effect may
// cost in memory and time far below what a device has: its size, how deep emitters nest, how many
// emitters and layers it has, the particles its system and layers allocate up front (their
// thresholds), and the particles its emitters launch in a second (instant launches and peak rates,
// a trail's for each particle it follows).
//
// In the effect bundles an effect's "{0}.prefab" entry has the kind "template.effect" and holds
// the document; RegisterEffectTemplateKind teaches bundles to load it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/GameObject.h"

class CLEffectTemplate {
 public:
  static constexpr std::string_view kBundleKind = "template.effect";
  static constexpr size_t kMaxBytes = 4 << 20;
  static constexpr int kMaxDepth = 16;
  static constexpr int kMaxEmitters = 1000;
  static constexpr size_t kMaxLayers = 64;
  static constexpr int64_t kMaxParticles = 100000;
  static constexpr int kMaxImageSide = 1024;            // of an image shape's picture
  static constexpr size_t kMaxTransitions = 64;         // JQ transitions of one emitter
  static constexpr size_t kMaxTransitionElements = 64;  // elements of one transition

  // Builds the effect described by the document as the builder's root; false with the reason
  // ("<where>: <field path>: <what>") when it does not describe one. `where` names the document.
  static bool Build(engine::TemplateBuilder& builder, std::string_view document,
                    std::string_view where, std::string& error);
  // Checks a document without building anything.
  static bool Validate(std::string_view document, std::string_view where, std::string& error);
  // Registers the document as a template at the resource path (a bad document fails its build,
  // logged with the path); false with the reason when it does not parse.
  static bool Register(const std::string& path, std::string document, std::string& error);
  // Lets asset bundles load "template.effect" entries.
  static void RegisterEffectTemplateKind();
};
