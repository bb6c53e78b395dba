#pragma once
// CLEffectTemplate: the effect template format, one JSON document per effect, its authored fields
// named as the particle classes name them:
//
//   { "name": "UI_GetItem",
//     "system": { "Duration": 2, "SingleShot": true, "TextureMapKeys": ["star"],
//                 "TextureMapValues": [{ "offset": [0, 0], "scale": [1, 1], "rect": [0, 0, 0.5, 0.5] }] },
//     "layers": [{ "name": "Add", "shader": "Particles/Additive", "RenderQueue": 3000 }],
//     "emitters": [{ "name": "Act", "layer": "Add", "Duration": 1, "LaunchRate": 20, "TextureGUIDs": ["star"],
//                    "shape": { "type": "CLCircleEmitter", "Scale": [1, 1, 1] },
//                    "parameters": [{ "type": "CLParticleLifetime", "Base": 0.5 }],
//                    "callbacks": [{ "CallbackType": "PlayEmitter", "StringParam": "Hit", "CallbackTime": 0.5 }],
//                    "endTime": 1, "emitters": [] }] }
//
// Vectors and colours are arrays, curves arrays of [time, value] or [time, value, in, out] keys,
// enumerations their value names. An unknown field, a wrong type or a dangling layer name fails
// the whole template with the path of the offending field.
//
// In the effect bundles an effect's "{0}.prefab" entry has the kind "template.effect" and holds
// the document; RegisterEffectTemplateKind teaches bundles to load it.
#include <string>
#include <string_view>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/GameObject.h"

class CLEffectTemplate {
 public:
  static constexpr std::string_view kBundleKind = "template.effect";

  // Builds the effect described by the document as the builder's root; false with the reason
  // ("<where>: <field path>: <what>") when it does not describe one. `where` names the document.
  static bool Build(engine::TemplateBuilder& builder, std::string_view document, std::string_view where,
                    std::string& error);
  // Checks a document without building anything.
  static bool Validate(std::string_view document, std::string_view where, std::string& error);
  // Registers the document as a template at the resource path (a bad document fails its build,
  // logged with the path); false with the reason when it does not parse.
  static bool Register(const std::string& path, std::string document, std::string& error);
  // Lets asset bundles load "template.effect" entries.
  static void RegisterEffectTemplateKind();
};
