/*
 * Checks that an effect template document turns into the right objects, or fails with a message
 * that says where. Two tests build documents into the scene and read the particle system, emitters
 * and JQAnimate back through their public fields. Two more are table-driven and call only
 * Validate, so they test reading without making objects. The last packs documents into a bundle
 * and loads them by entry name, which joins the reader to the asset code. Error texts are compared
 * as substrings that include the field path, so rewording a message or changing how a path is
 * written breaks these tables.
 */
#include "fx/particles/CLEffectTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQTransition.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLParameters.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

using TemplateTest = ParticleScene;

// The values written here are meant to be told apart after loading: the emitter's Duration of 1
// differs from the system's 3, and its endTime of 1.5 differs from both. A field copied to the
// wrong object would therefore show up.
TEST_F(TemplateTest, AuthoredFieldsArriveByName) {
  // TextureMapKeys has two ids but TextureMapValues has one entry, which pairs with "a". The
  // emitter asks for "b" on purpose, to reach the case of an id without a value.
  CLParticleSystem& system = Make(R"({ "name": "UI_Test",
    "system": { "Duration": 3, "SingleShot": true, "TextureMapKeys": ["a", "b"],
                "TextureMapValues": [{ "offset": [0.1, 0.2], "scale": [2, 3], "rect": [0, 0.5, 0.25, 0.5] }] },
    "layers": [{ "name": "Add", "shader": "Test/Add", "RenderQueue": 3100 }],
    "emitters": [{ "name": "Act", "layer": "Add", "Delay": 0.25, "Duration": 1, "LaunchRate": 12, "Billboard": "Horizontal2D",
                   "TextureGUIDs": ["b"], "endTime": 1.5,
                   "shape": { "type": "CLRectEmitter", "Scale": [4, 2, 1], "Heading": "Random2D" },
                   "parameters": [{ "type": "CLParticleColorTimeline", "Colors": [{ "t": 0, "Color": [1, 0, 0, 1] },
                                                                                  { "t": 1, "Color": [0, 0, 1, 1] }] }],
                   "callbacks": [{ "CallbackType": "PlayEmitter", "StringParam": "Hit", "CallbackTime": 0.5 }] }] })");
  EXPECT_EQ(system.name(), "UI_Test");
  EXPECT_TRUE(system.SingleShot);
  EXPECT_FLOAT_EQ(system.Duration, 3);
  // An ASSERT rather than an EXPECT, because the lines below call front(), which is undefined on
  // an empty list.
  ASSERT_EQ(system.Layer().size(), 1u);
  EXPECT_EQ(system.Layer().front()->RenderQueue, 3100);
  EXPECT_EQ(system.Layer().front()->Material()->shader()->name(), "Test/Add");
  CLEmitter& act = *system.GetEmitter("Act");
  EXPECT_FLOAT_EQ(act.Delay, 0.25f);
  EXPECT_EQ(act.Billboard(), CLBillboard::Horizontal2D);
  // Compares addresses, not contents: the layer name "Add" must resolve to the very layer object
  // the system holds, not to an equal copy.
  EXPECT_EQ(act.Layer.get(), system.Layer().front().get());
  // One id in TextureGUIDs gives one frame, even though that id has no rectangle.
  ASSERT_EQ(act.FramesUV().size(), 1u);
  ASSERT_TRUE(act.FramesUV()[0].has_value());  // "b" has no entry of its own: an empty frame
  EXPECT_EQ(act.FramesUV()[0]->rect.width, 0.0f);
  // The shape's "type" string selects the concrete class, so the dynamic type is what gets
  // checked. Heading is then read through the base type.
  EXPECT_NE(dynamic_cast<CLRectEmitter*>(act.EmitterType()), nullptr);
  EXPECT_EQ(act.EmitterType()->Heading, CLEmitterTypeHeading::Random2D);
  EXPECT_EQ(act.FindParameter<CLParticleColorTimeline>()->Colors.size(), 2u);
  // The callback holder is optional, so it must be seen to have a value before the next line
  // dereferences it.
  ASSERT_TRUE(act.EmitterEventCallback.has_value());
  EXPECT_EQ(act.EmitterEventCallback->CallbackDataArray[0].StringParam, "Hit");
  // endTime is written among the emitter's own fields but lands on a separate ParticleTime
  // component of the same game object.
  EXPECT_FLOAT_EQ(act.gameObject().GetComponent<ParticleTime>()->endTime, 1.5f);
}

// An emitter's "animate" is its JQAnimate: named transitions of typed elements with their
// parameters, modes and easings by name, and the defaults of AnimParams for what is not written.
TEST_F(TemplateTest, AnEmittersTransitionsArriveAsItsJQAnimate) {
  // The two transitions cover both sides of each default: "Scale" writes its mode and easing while
  // "PunchPosition" leaves them out, and lockValZ is left out there but written as false for
  // "WhiteOut". The negative duration and the defaultAnim of -1 are also accepted by the reader.
  CLParticleSystem& system = Make(R"({ "emitters": [{ "name": "Act",
    "animate": { "playAnimOnEnable": true, "defaultAnim": -1, "transitions": [
      { "name": "self", "elements": [
        { "type": "Scale", "mode": "FromTo", "delay": 0.1, "duration": 0.5, "easing": "BackOut",
          "vec": [0, 0, 1], "vec2": [1.5, 1.5, 1] },
        { "type": "PunchPosition", "duration": -0.25, "repeatCount": 2, "pingPong": true, "vec": [0, 8, 0] }] },
      { "name": "enemy", "donotStartPlayAll": true, "useSequentialAnimation": true, "elements": [
        { "type": "WhiteOut", "color": [1, 0.5, 0, 1], "floatVal2": 1, "SequentialIndex": 1,
          "lockValZ": false, "strVal": "x" }] }] } }] })");
  const JQAnimate* animate = system.GetEmitter("Act")->gameObject().GetComponent<JQAnimate>();
  ASSERT_NE(animate, nullptr);
  EXPECT_TRUE(animate->playAnimOnEnable);
  EXPECT_EQ(animate->defaultAnim, -1);
  ASSERT_EQ(animate->transitions.size(), 2u);
  const JQTransition& self = *animate->transitions[0];
  EXPECT_EQ(self.name, "self");
  // animationTypes and animParams are parallel lists: entry i of one describes the same element as
  // entry i of the other. Checking the whole list also fixes the order, which must be the order
  // written in the document.
  ASSERT_EQ(self.animationTypes,
            (std::vector<JQAnimation::ANIM_TYPE>{JQAnimation::ANIM_TYPE::Scale,
                                                 JQAnimation::ANIM_TYPE::PunchPosition}));
  const AnimParams& grow = self.animParams[0];
  EXPECT_EQ(grow.mode, JQAnimation::ANIM_MODE::FromTo);
  EXPECT_FLOAT_EQ(grow.delay, 0.1f);
  EXPECT_FLOAT_EQ(grow.duration, 0.5f);
  EXPECT_EQ(grow.easing, JQAnimation::EASING_TYPE::BackOut);
  EXPECT_EQ(grow.vec2, engine::Vector3(1.5f, 1.5f, 1));
  // Each record points back to the transition that owns it. The test compares with the address of
  // the transition stored in the JQAnimate, so a pointer to a temporary made while reading would
  // fail.
  EXPECT_EQ(grow.m_transition, &self);
  const AnimParams& punch = self.animParams[1];
  EXPECT_EQ(punch.mode, JQAnimation::ANIM_MODE::FromTo);  // the record's own default
  EXPECT_EQ(punch.easing, JQAnimation::EASING_TYPE::Linear);
  EXPECT_EQ(punch.repeatCount, 2);
  EXPECT_TRUE(punch.pingPong);
  // Not written for this element, so true is the default. The "WhiteOut" element below shows that
  // a written false overrides it.
  EXPECT_TRUE(punch.lockValZ);
  const JQTransition& enemy = *animate->transitions[1];
  EXPECT_TRUE(enemy.donotStartPlayAll);
  EXPECT_TRUE(enemy.useSequentialAnimation);
  const AnimParams& white = enemy.animParams[0];
  EXPECT_EQ(white.color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(white.floatVal2, 1.0f);
  EXPECT_EQ(white.SequentialIndex, 1);
  EXPECT_FALSE(white.lockValZ);
  EXPECT_EQ(white.strVal, "x");
  // An emitter without one has none.
  EXPECT_EQ(Make(R"({ "emitters": [{ "name": "Plain" }] })")
                .GetEmitter("Plain")
                ->gameObject()
                .GetComponent<JQAnimate>(),
            nullptr);
}

// A document that does not describe an effect fails with the path of the field at fault.
TEST_F(TemplateTest, BadDocumentsFailWithTheFieldPath) {
  // `error` is the part of the message that must appear, starting with the document's name as
  // passed to Validate.
  struct Case {
    const char* document;
    const char* error;
  };
  // Each document holds a single fault, so the expected path has one possible answer. A path is
  // the document name, then ".field" for an object member and "[i]" for a zero-based array entry.
  // For a missing required field, as with the element that has only a duration, the path still
  // ends in the absent field's name, ".type". A repeated texture id is reported on the whole
  // array, without an index.
  const Case cases[] = {
      {"{ not json", "fx/Bad: not a JSON document"},
      {R"({ "sytem": {} })", "fx/Bad.sytem: unknown field"},
      {R"({ "system": { "Duration": "long" } })", "fx/Bad.system.Duration: expected a number"},
      {R"({ "system": { "TextureMapKeys": ["a", "a"] } })",
       "fx/Bad.system.TextureMapKeys: a texture id is given twice"},
      {R"({ "emitters": [{ "layer": "Nope" }] })",
       "fx/Bad.emitters[0].layer: no layer named \"Nope\""},
      {R"({ "emitters": [{ "shape": { "type": "CLStar" } }] })",
       "fx/Bad.emitters[0].shape.type: unknown shape"},
      {R"({ "emitters": [{ "parameters": [{ "type": "CLParticleSize", "Base": [1] }] }] })",
       "fx/Bad.emitters[0].parameters[0].Base: expected 2 numbers"},
      {R"({ "emitters": [{ "callbacks": [{ "CallbackType": "Explode" }] }] })",
       "fx/Bad.emitters[0].callbacks[0].CallbackType: unknown value \"Explode\""},
      {R"({ "emitters": [{ "parameters": [{ "type": "CLParticleColorFixed", "Colors": [] }] }] })",
       "fx/Bad.emitters[0].parameters[0].Colors: expected a non-empty array"},
      {R"({ "emitters": [{ "IsTrail": true }] })",
       "fx/Bad.emitters[0].IsTrail: a top-level emitter cannot be a trail"},
      {R"({ "layers": [{ "LayerBlocksize": 0 }] })",
       "fx/Bad.layers[0].LayerBlocksize: expected 1 to 100000"},
      {R"({ "emitters": [{ "shape": { "type": "CLMeshSurfaceEmitter", "Triangles": [[[0, 0, 0], [1, 0, 0]]] } }] })",
       "fx/Bad.emitters[0].shape.Triangles[0]: expected 3 points"},
      {R"({ "emitters": [{ "animate": { "transition": [] } }] })",
       "fx/Bad.emitters[0].animate.transition: unknown field"},
      {R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [{ "duration": 1 }] }] } }] })",
       "fx/Bad.emitters[0].animate.transitions[0].elements[0].type: an element needs its animation "
       "type"},
      {R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [{ "type": "__FadeText" }] }] } }] })",
       "fx/Bad.emitters[0].animate.transitions[0].elements[0].type: unknown value \"__FadeText\""},
      {R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [{ "type": "Scale", "easing": "Wobble" }] }] } }] })",
       "fx/Bad.emitters[0].animate.transitions[0].elements[0].easing: unknown value \"Wobble\""},
      {R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [{ "type": "Scale", "target": "Hit" }] }] } }] })",
       "fx/Bad.emitters[0].animate.transitions[0].elements[0].target: unknown field"},
      {R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [{ "type": "Scale", "vec": [1, 2] }] }] } }] })",
       "fx/Bad.emitters[0].animate.transitions[0].elements[0].vec: expected 3 numbers"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy a later one.
    std::string error;
    EXPECT_FALSE(CLEffectTemplate::Validate(c.document, "fx/Bad", error)) << c.document;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// What one template may cost has bounds, and a template past one fails when it is read, with one
// line, rather than exhausting the stack or the memory when it is built or played.
TEST_F(TemplateTest, TemplatesPastTheirBoundsFailWhenRead) {
  // Joins copies with the separator between them and none at the ends: "{}" three times gives
  // "{},{},{}", which fits straight into a JSON array. Path building passes an empty separator
  // instead.
  const auto repeat = [](const std::string& part, int times, const char* separator = ",") {
    std::string out;
    for (int k = 0; k < times; ++k) out += (k > 0 ? separator : "") + part;
    return out;
  };
  // Gives depth + 1 levels of emitters, because the outer document already opens one array around
  // the innermost "{}". So nested(0) is one level, nested(15) reaches the limit of 16, and
  // nested(16) is the first to fail.
  const auto nested = [](int depth) {
    std::string open, close;
    for (int k = 0; k < depth; ++k) {
      open += R"({ "emitters": [)";
      close += "] }";
    }
    return R"({ "emitters": [)" + open + "{}" + close + "] }";
  };
  // Names the layers L0, L1 and so on, so they are distinct and a failure can only come from their
  // number or the sum of their thresholds.
  const auto layers = [&](int count, int threshold) {
    std::string list;
    for (int k = 0; k < count; ++k) {
      // The explicit std::string is needed: the separator and the literal are both plain character
      // pointers, which cannot be added together.
      list += (k > 0 ? "," : "") + std::string(R"({ "name": "L)") + std::to_string(k) +
              R"(", "LayerThreshold": )" + std::to_string(threshold) + " }";
    }
    return R"({ "layers": [)" + list + "] }";
  };
  struct Case {
    const char* what;
    std::string document;
    std::string error;  // empty: read
  };
  // Cases sit on both sides of a limit where they can. Launch sums cover the whole template: two
  // rates of 60000 make 120000 and fail at the second emitter, while 1000 emitters launching 100
  // each make exactly 100000 and pass. A trail multiplies: 1000 particles with 200 each add
  // 200000. The thousand large layers fail at index 1, before the count limit at index 64 is
  // reached, so thresholds are summed as layers are read.
  const Case cases[] = {
      {"16 levels", nested(15), ""},
      {"17 levels", nested(16),
       "fx/Big.emitters[0]" + repeat(".emitters[0]", 15, "") +
           ".emitters: emitters nested more than 16 levels deep"},
      {"4000 levels", nested(4000), "emitters nested more than 16 levels deep"},
      {"1000 emitters", R"({ "emitters": [)" + repeat("{}", 1000) + "] }", ""},
      {"1001 emitters", R"({ "emitters": [)" + repeat("{}", 1001) + "] }",
       "fx/Big.emitters[1000]: more than 1000 emitters"},
      {"instant launches within each cap",
       R"({ "emitters": [)" + repeat(R"({ "InstantLaunch": 100000, "LaunchRate": 0 })", 2) + "] }",
       "fx/Big.emitters[1]: the emitters launch more than 100000 particles in a second"},
      {"rates within each cap",
       R"({ "emitters": [)" + repeat(R"({ "LaunchRate": 60000 })", 2) + "] }",
       "fx/Big.emitters[1]: the emitters launch more than 100000 particles in a second"},
      {"a trail for each particle",
       R"({ "emitters": [{ "InstantLaunch": 1000, "LaunchRate": 0, "emitters": [{ "IsTrail": true, "InstantLaunch": 200, "LaunchRate": 0 }] }] })",
       "fx/Big.emitters[0].emitters[0]: the emitters launch more than 100000 particles in a "
       "second"},
      {"many small emitters",
       R"({ "emitters": [)" + repeat(R"({ "InstantLaunch": 100, "LaunchRate": 0 })", 1000) + "] }",
       ""},
      {"65 transitions",
       R"({ "emitters": [{ "animate": { "transitions": [)" + repeat("{}", 65) + "] } }] }",
       "fx/Big.emitters[0].animate.transitions: more than 64 transitions"},
      {"65 elements",
       R"({ "emitters": [{ "animate": { "transitions": [{ "elements": [)" +
           repeat(R"({ "type": "Scale" })", 65) + "] }] } }] }",
       "fx/Big.emitters[0].animate.transitions[0].elements: more than 64 elements"},
      {"64 layers", layers(64, 100), ""},
      {"65 layers", layers(65, 1), "fx/Big.layers[64]: more than 64 layers"},
      {"a thousand layers at the largest threshold", layers(1000, 100000),
       "fx/Big.layers[1].LayerThreshold: the system's and layers' thresholds add up to more than "
       "100000"},
      {"a system and a layer at the largest threshold",
       R"({ "system": { "ParticleThreshold": 100000 }, "layers": [{ "LayerThreshold": 1 }] })",
       "fx/Big.layers[0].LayerThreshold: the system's and layers' thresholds add up to more than "
       "100000"},
      {"a document past its size",
       R"({ "name": ")" + std::string(CLEffectTemplate::kMaxBytes, 'x') + R"(" })",
       "fx/Big: larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    // Names the case in failure output by its short label, since a document here can be over four
    // million characters long.
    SCOPED_TRACE(c.what);
    std::string error;
    // An empty expected error stands for success, so one comparison covers both the accepted and
    // the rejected documents.
    EXPECT_EQ(CLEffectTemplate::Validate(c.document, "fx/Big", error), c.error.empty()) << error;
    if (!c.error.empty()) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// In a bundle the "{0}.prefab" entry holds the document; a broken one does not load and says why.
TEST_F(TemplateTest, BundlesLoadEffectEntries) {
  // Registers the loader for the "template.effect" kind, which the LoadAsset calls below depend
  // on.
  CLEffectTemplate::RegisterEffectTemplateKind();
  engine::AssetBundlePacker packer("e_test");
  ASSERT_TRUE(packer.Add("template.effect", "UI_Ok.prefab", OneEmitter(R"("LaunchRate": 1)")));
  // Packing does not check the document against the effect format, so Add succeeds here and the
  // fault appears only when the entry is loaded.
  ASSERT_TRUE(packer.Add("template.effect", "UI_Broken.prefab", R"({ "emitters": 3 })"));
  std::string bytes, error;
  ASSERT_TRUE(packer.Pack(bytes, error)) << error;
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromMemory(bytes);
  ASSERT_NE(bundle, nullptr);
  engine::GameObject* ok = bundle->LoadAsset<engine::GameObject>("UI_Ok.prefab");
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(ok->GetComponent<CLParticleSystem>(), nullptr);
  // The broken entry gives null by itself; the good one beside it in the same bundle has already
  // loaded.
  EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("UI_Broken.prefab"), nullptr);
  // For a bundled effect the document name in the message is built from "Effects/", the bundle's
  // name and the entry's name, with the field path following as usual.
  EXPECT_TRUE(harness_.log().Contains(
      engine::LogType::Warning, "Effects/e_test/UI_Broken.prefab.emitters: expected an array"));
  bundle->Unload(true);
}

}  // namespace
