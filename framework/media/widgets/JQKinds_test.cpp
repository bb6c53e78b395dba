// Every JQ animation type on headless scene objects, started from transition elements as the game
// starts them: moves in their three modes, colour and audio fades, punches, shakes and crashes,
// clips, sprite sizes, flips, white-outs, panel fades, and the event clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/YarrowShader.h"
#include "framework/media/audio/WQ_Audio.h"
#include "framework/media/widgets/AnimatePosition.h"
#include "framework/media/widgets/AnimateScale.h"
#include "framework/media/widgets/AnimateWhiteOut.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQEventClips.h"
#include "framework/media/widgets/JQOffsetAnimation.h"
#include "framework/media/widgets/JQTransition.h"
#include "framework/media/widgets/PunchPosition.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

// Compares axis by axis, so a failure tells which component is off. The default tolerance leaves
// room for the float error of angles that went through a rotation.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Receives the messages the event clips send.
class Receiver : public engine::Behaviour {
  ENGINE_COMPONENT(Receiver, engine::Behaviour)
  ENGINE_METHODS(OnHit)

 public:
  // Counts instead of setting a flag, so that a message delivered twice fails the check for
  // exactly one hit.
  void OnHit() { ++hits; }
  int hits = 0;
};

// A card that hands its sprite to shaders.
class Card : public engine::Behaviour, public IYarrowShaderObject {
  ENGINE_COMPONENT(Card, engine::Behaviour)

 public:
  // The list holds a null widget until sprite is set, so a test sets it before it starts an
  // animation that asks for the widgets.
  std::vector<UIWidget*> CollectShaderWidgets() override { return {sprite}; }
  UISprite* sprite = nullptr;
};

// Runs single-element transitions in frames of a quarter second, so a pass of one second is seen
// at p = 0.25, 0.5, 0.75 and 1. The members are built in their order here: the harness must stand
// before the pump and the subject are made, and the transition goes away before the harness does.
class JQKindsTest : public ::testing::Test {
 protected:
  // A transition of one element on the subject; fill sets the element's parameters.
  JQTransition& Play(ANIM_TYPE type, const std::function<void(AnimParams&)>& fill) {
    // Replaces the transition of an earlier Play. The subject stays the same and keeps what
    // earlier runs left on it, so a test that plays several times resets its values itself.
    transition = std::make_unique<JQTransition>("element");
    transition->mainSubject = &subject;
    AnimParams& params = transition->AddElement(type);
    // Cleared before fill runs, so that z moves too unless the test locks it again.
    params.lockValZ = false;
    fill(params);
    // Installed before Start because a transition whose element cannot start, or has nothing to
    // run, ends within Start. The count goes on over several Plays; a test that needs it per run
    // sets ends to 0 first.
    transition->onEndDelegates.push_back([this](JQTransition&) { ++ends; });
    transition->Start();
    return *transition;
  }
  // Frames until the transition's animations are done (at most 200).
  void Finish() {
    // The limit of 200 frames, 50 seconds of game time, keeps an animation that does not end from
    // hanging the test.
    for (int i = 0; i < 200 && !transition->runningAnims.Empty(); ++i) h.Frames(1);
    // A fatal failure here returns from Finish only; the calling test goes on with its own checks.
    ASSERT_TRUE(transition->runningAnims.Empty());
  }
  engine::Transform& T() { return subject.transform(); }

  engine::testing::Harness h{{.dt = 0.25f}};
  // The comma expression runs StartAnimationPump as part of the member initialisation, after the
  // harness and before the subject.
  bool pump = (JQAnimator::StartAnimationPump(), true);
  GameObject& subject = GameObject::Create("Subject");
  std::unique_ptr<JQTransition> transition;
  int ends = 0;
};

// ---- The pump ----

// An animation that stops others as it ends, some right behind it in the walk (among those the
// pump asks for ahead) and one far off: the stopped ones are not stepped again, every other one
// is stepped once a frame.
TEST_F(JQKindsTest, AnimationsStoppedDuringAStepAreNotSteppedAndTheRestAreOnce) {
  const auto linear = JQAnimation::GetInterpolator(JQAnimation::EASING_TYPE::Linear);
  std::vector<GameObject*> objects;
  std::vector<AnimatePosition*> anims;
  for (int i = 0; i < 20; ++i) {
    objects.push_back(&GameObject::Create("Mover"));
    // The last started is stepped first; it ends in its first step.
    const float duration = i == 19 ? 0.25f : 1.0f;
    anims.push_back(AnimatePosition::Do(*objects.back(), ANIM_MODE::FromTo, Vector3::zero,
                                        Vector3(4, 0, 0), linear, duration, 0.0f));
  }
  // Indices into anims. The walk goes from 19 downwards, so 18, 17 and 15 come soon after the
  // mover that stops them, while 2 is near the end.
  const std::vector<int> stopped = {18, 17, 15, 11, 2};
  // Set after Do has registered the mover, which is early enough because no frame has run yet.
  anims[19]->completedDelegate = [&](JQAnimation&) {
    for (int i : stopped) anims[i]->Stop();
  };
  // The first frame shows that the movers stopped in mid-walk are skipped in that same walk, the
  // second that they stay out. The others cover 4 units in 4 frames, so x equals the frame number;
  // a mover stepped twice in the first frame would stand at 2.
  for (int frame = 1; frame <= 2; ++frame) {
    h.Frames(1);
    for (int i = 0; i < 19; ++i) {
      const bool halted = std::find(stopped.begin(), stopped.end(), i) != stopped.end();
      EXPECT_FLOAT_EQ(objects[i]->transform().localPosition().x,
                      halted ? 0.0f : static_cast<float>(frame))
          << i << " in frame " << frame;
    }
  }
  EXPECT_FLOAT_EQ(objects[19]->transform().localPosition().x, 4.0f);
  // Of the 20 movers one has ended and five were stopped, which leaves 14 registered.
  EXPECT_EQ(JQAnimator::Count(), 19 - static_cast<int>(stopped.size()));
}

// ---- Moves ----

TEST_F(JQKindsTest, MovesEndWhereTheirModeSays) {
  // What vec and vec2 mean depends on the mode: By takes vec as the change (a factor for scale),
  // To takes it as the destination, and FromTo goes from vec to vec2. atStart is what the subject
  // shows right after Play, before a frame has run.
  struct Case {
    const char* what;
    ANIM_TYPE type;
    ANIM_MODE mode;
    Vector3 initial, vec, vec2, atStart, atEnd;
  };
  // A scale by a factor works per axis: z goes from 0.5 to 0.5 * 1 = 0.5. From-to positions have x
  // and y of both ends moved away from zero to whole units, so 1.2 becomes 2, -3.5 becomes -4 and
  // 10.1 becomes 11, while z keeps its 0.4.
  const Case cases[] = {
      {"scale by a factor",
       ANIM_TYPE::Scale,
       ANIM_MODE::By,
       {1, 1, 0.5f},
       {2, 2, 1},
       {},
       {1, 1, 0.5f},
       {2, 2, 0.5f}},
      {"scale to", ANIM_TYPE::Scale, ANIM_MODE::To, {1, 1, 1}, {3, 2, 1}, {}, {1, 1, 1}, {3, 2, 1}},
      {"rotation by",
       ANIM_TYPE::Rotate,
       ANIM_MODE::By,
       {0, 0, 10},
       {0, 0, 90},
       {},
       {0, 0, 10},
       {0, 0, 100}},
      {"rotation from-to",
       ANIM_TYPE::Rotate,
       ANIM_MODE::FromTo,
       {},
       {0, 0, 20},
       {0, 0, 60},
       {0, 0, 20},
       {0, 0, 60}},
      {"position from-to, x and y whole",
       ANIM_TYPE::Translate,
       ANIM_MODE::FromTo,
       {},
       {1.2f, -3.5f, 0.4f},
       {10.1f, 0, 0.4f},
       {2, -4, 0.4f},
       {11, 0, 0.4f}},
      {"position by",
       ANIM_TYPE::Translate,
       ANIM_MODE::By,
       {3, 1, 0},
       {2, 0, 0},
       {},
       {3, 1, 0},
       {5, 1, 0}},
      {"position to",
       ANIM_TYPE::Translate,
       ANIM_MODE::To,
       {3, 1, 0},
       {-2, 0, 0},
       {},
       {3, 1, 0},
       {-2, 0, 0}},
  };
  // The same starts and ends are expected with boolVal clear and set, so the flag may change the
  // steps in between but not where a move begins or ends.
  for (bool round : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (round ? ", rounding" : ""));
      // All three properties are set for each case, since the subject still carries the result of
      // the case before.
      T().set_localScale(c.type == ANIM_TYPE::Scale ? c.initial : Vector3::one);
      T().set_localEulerAngles(c.type == ANIM_TYPE::Rotate ? c.initial : Vector3::zero);
      T().set_localPosition(c.type == ANIM_TYPE::Translate ? c.initial : Vector3::zero);
      Play(c.type, [&](AnimParams& p) {
        p.mode = c.mode;
        p.vec = c.vec;
        p.vec2 = c.vec2;
        p.duration = 1.0f;
        p.boolVal = round;
      });
      auto value = [&] {
        if (c.type == ANIM_TYPE::Scale) return T().localScale();
        if (c.type == ANIM_TYPE::Rotate) return T().localEulerAngles();
        return T().localPosition();
      };
      // Checked without a frame in between: with no delay, a from-to move puts its begin value on
      // the subject during the start.
      ExpectNear(c.atStart, value());
      Finish();
      ExpectNear(c.atEnd, value());
    }
  }
}

// A locked axis keeps what the subject had before the start: y stays 7 and z stays 3, although
// vec2 asks for 10 on both.
TEST_F(JQKindsTest, PositionLocksAndRoundingPerStep) {
  T().set_localPosition({0, 7, 3});
  Play(ANIM_TYPE::Translate, [](AnimParams& p) {
    p.mode = ANIM_MODE::FromTo;
    p.vec2 = {10, 10, 10};
    p.duration = 1.0f;
    p.lockValY = true;
    p.lockValZ = true;
    p.boolVal = true;  // whole units at every step
  });
  // One frame is a quarter of the pass from 0 to 10, so x would be 2.5 before rounding.
  h.Frames(1);
  ExpectNear({3, 7, 3}, T().localPosition());  // 2.5 rounded away from zero
  Finish();
  ExpectNear({10, 7, 3}, T().localPosition());
}

TEST_F(JQKindsTest, ByModeStartsWhereTheSubjectStandsWhenTheDelayEnds) {
  Play(ANIM_TYPE::Translate, [](AnimParams& p) {
    p.mode = ANIM_MODE::By;
    p.vec = {2, 0, 0};
    p.duration = 0.5f;
    p.delay = 0.5f;
  });
  // Uses up only half of the delay, so the subject is moved while the animation still waits. Had
  // the start been read in Play, the move would end at 2 instead of 12.
  h.Frames(1);
  T().set_localPosition({10, 0, 0});
  Finish();
  ExpectNear({12, 0, 0}, T().localPosition());
}

// Three passes of 4 units each: chained they run 0 to 4, 4 to 8 and 8 to 12; restarted, each
// begins at 0 again and the last ends at 4.
TEST_F(JQKindsTest, ByModeLoopsGoOnFromTheLastEndUnlessTheyRestart) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    T().set_localPosition(Vector3::zero);
    Play(ANIM_TYPE::Translate, [&](AnimParams& p) {
      p.mode = ANIM_MODE::By;
      p.vec = {4, 0, 0};
      p.duration = -1.0f;
      p.repeatCount = 3;
      p.restartOnRepeat = restart;
    });
    Finish();
    EXPECT_EQ(T().localPosition().x, restart ? 4.0f : 12.0f);
  }
}

TEST_F(JQKindsTest, ARestartInByModeAddsTheDeltaAgainScaleIncluded) {
  // By takes the vector as a factor here: from scale 1 the end is 1 * 2 = 2, which makes the delta
  // 1. Two frames of 0.25 cover the whole duration.
  auto* anim = AnimateScale::Do(subject, ANIM_MODE::By, Vector3(2, 2, 2), nullptr, 0.5f, 0.0f);
  h.Frames(2);
  ExpectNear({2, 2, 2}, T().localScale());
  // The animation has already ended, so this relies on the object staying alive after its pass and
  // keeping the delta it worked out then.
  anim->Start();
  h.Frames(2);
  ExpectNear({3, 3, 3}, T().localScale());  // start (2) plus the delta (1), not twice the scale
}

// ---- Colour and audio ----

TEST_F(JQKindsTest, SpriteAndMaterialColoursFade) {
  auto& sprite = subject.AddComponent<UISprite>();
  Play(ANIM_TYPE::FadeSprite, [](AnimParams& p) {
    p.color = Color::red;
    p.color2 = Color(0, 0, 1, 0);
    p.duration = 1.0f;
  });
  EXPECT_EQ(sprite.color(), Color::red);
  h.Frames(2);
  // Half of the way from (1, 0, 0, 1) to (0, 0, 1, 0). These values are exact in binary, so the
  // colours can be compared without a tolerance.
  EXPECT_EQ(sprite.color(), Color(0.5f, 0, 0.5f, 0.5f));
  Finish();
  EXPECT_EQ(sprite.color(), Color(0, 0, 1, 0));

  engine::Material shared(&engine::Shader::Register("Unlit/Color"));
  shared.set_color(Color::white);
  auto& renderer = subject.AddComponent<engine::MeshRenderer>();
  renderer.set_sharedMaterial(&shared);
  // By adds the colour channel by channel: white plus (0, 0, 0, -1) leaves the colour as it is and
  // takes alpha from 1 to 0.
  Play(ANIM_TYPE::FadeMaterial, [](AnimParams& p) {
    p.mode = ANIM_MODE::By;
    p.color = Color(0, 0, 0, -1);
    p.duration = 1.0f;
  });
  Finish();
  EXPECT_EQ(renderer.material()->color(), Color(1, 1, 1, 0));
  EXPECT_EQ(shared.color(), Color::white);  // the renderer's own instance was faded
  // The registry is static, so the shader registered above would still be there for later tests.
  engine::Shader::ResetRegistry();
}

TEST_F(JQKindsTest, AudioFadesMoveOneProperty) {
  auto& source = subject.AddComponent<engine::AudioSource>();
  source.set_volume(0.8f);
  Play(ANIM_TYPE::TuneAudio, [](AnimParams& p) {
    p.floatVal = 1.0f;
    p.floatVal2 = 2.0f;
    p.duration = 1.0f;
  });
  Finish();
  EXPECT_EQ(source.pitch(), 2.0f);
  // Only the pitch may move; the volume set before the start must still be there.
  EXPECT_EQ(source.volume(), 0.8f);

  // From-to sets the begin volume at once only without a delay.
  for (float delay : {1.0f, 0.0f}) {
    SCOPED_TRACE(delay);
    source.set_volume(0.8f);
    Play(ANIM_TYPE::FadeAudio, [&](AnimParams& p) {
      p.floatVal = 0.2f;
      p.floatVal2 = 0.6f;
      p.duration = 1.0f;
      p.delay = delay;
    });
    EXPECT_FLOAT_EQ(source.volume(), delay > 0.0f ? 0.8f : 0.2f);
    // Three frames are 0.75 seconds. With the delay of 1 the fade has not begun and the volume is
    // still 0.8; without it, it stands at 0.2 + 0.75 * 0.4 = 0.5.
    h.Frames(3);
    EXPECT_FLOAT_EQ(source.volume(), delay > 0.0f ? 0.8f : 0.5f);
    Finish();
    EXPECT_FLOAT_EQ(source.volume(), 0.6f);
  }
}

// The subject has none of the components these elements work on. Such an element must count as
// done at once, or its transition would wait for a report that no animation can give.
TEST_F(JQKindsTest, ElementsWhoseComponentIsMissingDoNotStart) {
  for (ANIM_TYPE type : {ANIM_TYPE::FadeSprite, ANIM_TYPE::FadeMaterial, ANIM_TYPE::FadeAudio,
                         ANIM_TYPE::TuneAudio, ANIM_TYPE::AnimClip}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Each Play adds to the count, so it starts at 0 for each type.
    ends = 0;
    Play(type, [](AnimParams& p) { p.duration = 1.0f; });
    EXPECT_TRUE(transition->runningAnims.Empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(JQAnimator::Count(), 0);
  }
}

// ---- Punches, shakes, crashes ----

TEST(JQPunchTest, APunchCrossesItsStartEveryThreeTwentiethsAndEndsThere) {
  // Has a harness of its own because a punch is back at its start at multiples of 0.15 of the
  // pass, which the fixture's frames of 0.25 would miss.
  engine::testing::Harness h{{.dt = 0.15f}};
  GameObject& subject = GameObject::Create("Subject");
  subject.transform().set_localPosition({1, 2, 3});
  auto* punch = PunchPosition::Do(subject, Vector3(10, 0, 0), 1.0f, 0.0f);
  // Six frames reach p = 0.9. The amplitude is 10, so a step that missed a crossing would show far
  // above the tolerance.
  for (int k = 1; k <= 6; ++k) {
    h.Frames(1);
    EXPECT_NEAR(subject.transform().localPosition().x, 1.0f, 1e-3f) << "at p = " << 0.15f * k;
  }
  // The seventh frame reaches 1.05 seconds and so passes the end, where the start position has to
  // be back exactly and not just closely.
  h.Frames(1);
  EXPECT_FALSE(punch->running);
  EXPECT_EQ(subject.transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(JQKindsTest, APunchScaleElementStartsFromTheUnitScaleAndEndsThere) {
  // A scale other than 1 shows that the element does not punch around what it finds: the start
  // overwrites it with the unit scale.
  T().set_localScale({3, 3, 3});
  Play(ANIM_TYPE::PunchScale, [](AnimParams& p) {
    p.vec = {1, 1, 0};
    p.duration = 1.0f;
  });
  EXPECT_EQ(T().localScale(), Vector3::one);
  // A quarter of the pass is not a multiple of 0.15, so the swing is not at a crossing here.
  h.Frames(1);
  EXPECT_NE(T().localScale(), Vector3::one);
  Finish();
  EXPECT_EQ(T().localScale(), Vector3::one);
}

// Two oscillations over one second cross the start every quarter second, which is each frame of
// the fixture. With another number of oscillations, such as 1.5, the first frame would already
// show an offset.
TEST_F(JQKindsTest, AShakePassesThroughItsStartEveryHalfOscillation) {
  T().set_localPosition({1, 1, 1});
  Play(ANIM_TYPE::Shake, [](AnimParams& p) {
    p.vec = {2, 3, 4};
    p.floatVal = 2.0f;
    p.duration = 1.0f;
  });
  for (int k = 1; k <= 3; ++k) {  // p = 0.25, 0.5, 0.75
    h.Frames(1);
    ExpectNear({1, 1, 1}, T().localPosition(), 1e-5f);
  }
  Finish();
  EXPECT_EQ(T().localPosition(), Vector3(1, 1, 1));
}

TEST_F(JQKindsTest, AShakeRotationSwingsTheAnglesAndComesBack) {
  Play(ANIM_TYPE::ShakeRotation, [](AnimParams& p) {
    p.vec = {0, 0, 30};
    p.floatVal = 0.25f;  // a quarter oscillation over the pass: the peak at its end
    p.duration = 1.0f;
  });
  // At p = 0.5 an eighth of an oscillation is done: 30 * sin(pi / 4) is about 21.2 degrees, with
  // no decay in it.
  h.Frames(2);
  EXPECT_NEAR(T().localEulerAngles().z, 30.0f * std::sin(0.25f * 3.14159265f), 1e-2f);
  // The sine is at its peak when the pass ends, so the angles return to zero only because the end
  // puts the start back.
  Finish();
  ExpectNear(Vector3::zero, T().localEulerAngles());
}

TEST_F(JQKindsTest, SmoothCrashesDieDownLinearly) {
  for (ANIM_TYPE type : {ANIM_TYPE::SmoothCrash, ANIM_TYPE::CrashRotation}) {
    SCOPED_TRACE(static_cast<int>(type));
    // In vec2 is the number of oscillations per axis. At p = 0.5 the sine is 1 and the linear
    // decay leaves 1 - 0.5, so 8 * 0.5 = 4 remains on z, for positions and angles alike.
    Play(type, [](AnimParams& p) {
      p.vec = {0, 0, 8};
      p.vec2 = {0, 0, 0.5f};  // half an oscillation: the sine peaks at p = 0.5
      p.duration = 1.0f;
    });
    h.Frames(2);
    Vector3 value = type == ANIM_TYPE::SmoothCrash ? T().localPosition() : T().localEulerAngles();
    EXPECT_NEAR(value.z, 4.0f, 1e-3f);  // half the magnitude left
    Finish();
    value = type == ANIM_TYPE::SmoothCrash ? T().localPosition() : T().localEulerAngles();
    ExpectNear(Vector3::zero, value);
  }
}

TEST_F(JQKindsTest, ACrashShakesWithinADecayingRangeAroundWhereItStands) {
  // The seed makes the draws repeatable. The checks still rest on bounds and not on the values
  // drawn.
  engine::Random::InitState(7);
  Play(ANIM_TYPE::Crash, [](AnimParams& p) {
    p.vec = {10, 0, 0};
    p.duration = 1.0f;
    p.delay = 0.25f;
  });
  T().set_localPosition({5, 0, 0});  // during the delay: the centre moves here
  // This frame is spent on the delay, so the next three are p = 0.25, 0.5 and 0.75.
  h.Frames(1);
  // The range is the magnitude times what is left of the pass: 10 * 0.75, 10 * 0.5 and 10 * 0.25.
  // The y magnitude is 0, so y must not move at all.
  float bounds[] = {7.5f, 5.0f, 2.5f};
  for (float bound : bounds) {
    h.Frames(1);
    EXPECT_LE(std::fabs(T().localPosition().x - 5.0f), bound);
    EXPECT_EQ(T().localPosition().y, 0.0f);
  }
  Finish();
  EXPECT_EQ(T().localPosition(), Vector3(5, 0, 0));
}

TEST_F(JQKindsTest, NegativeMagnitudesAreDrawnOncePerRun) {
  engine::Random::InitState(3);
  // A negative magnitude asks for a random one: -5 gives a value from 1 to 5.
  Play(ANIM_TYPE::Crash, [](AnimParams& p) {
    p.vec = {-5, 0, 0};
    p.duration = 1.0f;
  });
  // The cast is not checked at run time. It holds because the transition has just one element and
  // its type is a crash; the pointer is used only while that animation still runs.
  auto* crash = static_cast<JQOffsetAnimation*>(transition->runningAnims.Head()->val);
  float drawn = crash->magnitude.x;
  EXPECT_GE(drawn, 1.0f);
  EXPECT_LE(drawn, 5.0f);
  // Three of the four frames of the pass, so that a draw repeated per step would show.
  h.Frames(3);
  EXPECT_EQ(crash->magnitude.x, drawn);
}

// ---- Clips ----

TEST_F(JQKindsTest, AClipPlaysAfterItsDelayAndEndsWhenItStopsPlaying) {
  engine::AnimationClip clip("Hit", 0.5f);
  auto& player = subject.AddComponent<engine::Animation>();
  // With automatic play off, only the transition can start the clip.
  player.set_playAutomatically(false);
  player.AddClip(&clip, "Hit");
  Play(ANIM_TYPE::AnimClip, [](AnimParams& p) {
    p.strVal = "Hit";
    p.delay = 0.5f;
  });
  h.Frames(1);
  EXPECT_FALSE(player.IsPlaying("Hit"));
  // Unlike the event clips, which act one frame after their delay has run out, the clip is already
  // playing in this frame.
  h.Frames(1);  // the delay runs out: the clip starts at once
  EXPECT_TRUE(player.IsPlaying("Hit"));
  EXPECT_EQ(ends, 0);
  for (int i = 0; i < 10 && player.IsPlaying("Hit"); ++i) h.Frames(1);
  // The animation notices the stop in its own step, which may come before the player's within a
  // frame, so one more frame is given before the end is checked.
  h.Frames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(transition->runningAnims.Empty());
}

// ---- Widgets ----

TEST_F(JQKindsTest, SpriteSizesGrowPerPassAndKeepLockedAxes) {
  struct Case {
    bool restart;
    int width;
  };
  // Three passes add 3 * 20 to the width of 100 when they go on from the last end, and 20 when
  // each begins at 100 again.
  for (const Case& c : {Case{false, 160}, Case{true, 120}}) {
    SCOPED_TRACE(c.restart);
    // The second case finds the sprite that the first one added and uses it again.
    UISprite* found = subject.GetComponent<UISprite>();
    UISprite& sprite = found != nullptr ? *found : subject.AddComponent<UISprite>();
    sprite.SetDimensions(100, 50);
    Play(ANIM_TYPE::SpriteSize, [&](AnimParams& p) {
      p.mode = ANIM_MODE::By;
      p.vec = {20, 40, 0};
      // The pass length is the value without its sign: one frame of 0.25 is half of it, which
      // makes the width 100 + 10 = 110.
      p.duration = -0.5f;
      p.repeatCount = 3;
      p.restartOnRepeat = c.restart;
      p.lockValY = true;
    });
    h.Frames(1);
    EXPECT_EQ(sprite.width(), 110);
    Finish();
    EXPECT_EQ(sprite.width(), c.width);
    EXPECT_EQ(sprite.height(), 50);
  }
}

TEST_F(JQKindsTest, AFlipShowsTheBackHalfWayAndTurnsBackAtTheEnd) {
  GameObject& front = GameObject::Create("Front", &T());
  GameObject& back = GameObject::Create("Back", &T());
  // A renderer below the back object shows that hiding and showing reaches its children as well.
  GameObject& backChild = GameObject::Create("Art", &back.transform());
  auto& backRenderer = back.AddComponent<engine::MeshRenderer>();
  auto& childRenderer = backChild.AddComponent<engine::MeshRenderer>();
  Play(ANIM_TYPE::Flipping, [&](AnimParams& p) {
    p.targetSubject = &front;
    p.targetSubject2 = &back;
    p.vec = {0, 0, 0};
    p.vec2 = {0, 180, 0};
    p.duration = 1.0f;
  });
  // At the start the back is hidden through its renderers, while the front goes away later by
  // being deactivated.
  EXPECT_FALSE(backRenderer.enabled());
  EXPECT_FALSE(childRenderer.enabled());
  h.Frames(2);  // p = 0.5: not past half yet
  EXPECT_TRUE(front.activeSelf());
  h.Frames(1);
  EXPECT_FALSE(front.activeSelf());
  EXPECT_TRUE(backRenderer.enabled());
  EXPECT_TRUE(childRenderer.enabled());
  // At p = 0.75 the turn is at 135 degrees, and the back side adds 180. The directions are
  // compared because one rotation can be written with different angles, such as 315 and -45.
  Quaternion shown = T().localRotation();
  ExpectNear(Quaternion::Euler({0, 135 + 180, 0}) * Vector3::forward, shown * Vector3::forward);
  Finish();
  // The turn ends at 180 and the added 180 makes it 360, which faces forward again.
  ExpectNear(Vector3::forward, T().localRotation() * Vector3::forward);
}

TEST_F(JQKindsTest, AWhiteOutHoldsItsShaderGroupUntilItsEnd) {
  engine::Shader& base = engine::Shader::Register("Unlit/Transparent Colored");
  engine::Shader::Register(AnimateWhiteOut::kShaderName);
  engine::Material atlasMaterial(&base);
  UIAtlas atlas{"cards"};
  atlas.set_spriteMaterial(&atlasMaterial);
  atlas.AddSprite({"icon", 0, 0, 10, 10});
  auto& sprite = subject.AddComponent<UISprite>();
  sprite.set_atlas(&atlas);
  sprite.set_spriteName("icon");
  // The widgets to whiten are found through the Card, so it is on the subject before the
  // transition starts.
  subject.AddComponent<Card>().sprite = &sprite;
  Play(ANIM_TYPE::WhiteOut, [](AnimParams& p) {
    p.color = Color::white;
    p.floatVal = 0.0f;
    p.floatVal2 = 1.0f;
    p.duration = 1.0f;
  });
  // No group is taken at the start, even without a delay; the steps do that.
  EXPECT_EQ(sprite.customShaderGroupID(), -1);
  h.Frames(2);
  EXPECT_NE(sprite.customShaderGroupID(), -1);
  ASSERT_TRUE(sprite.onRender());
  // Nothing is drawn here, so the test calls the render callback itself on a material of its own
  // and reads what it wrote. After two of four frames the amount is halfway from 0 to 1.
  engine::Material drawn(&base);
  sprite.onRender()(&drawn);
  EXPECT_FLOAT_EQ(drawn.GetFloat("_Amount"), 0.5f);
  EXPECT_EQ(drawn.GetColor("_Color"), Color::white);
  Finish();
  EXPECT_EQ(sprite.customShaderGroupID(), -1);
  EXPECT_FALSE(sprite.onRender());
  // These caches and the registry are static and would carry over into later tests. The caches are
  // emptied before the shaders are.
  YarrowShader::DestroyCachedMaterials();
  YarrowShader::mCachedShader.clear();
  engine::Shader::ResetRegistry();
}

TEST_F(JQKindsTest, APanelFadeMovesThePanelsAlpha) {
  auto& panel = subject.AddComponent<UIPanel>();
  Play(ANIM_TYPE::FadeAlpha, [](AnimParams& p) {
    p.floatVal = 1.0f;
    p.floatVal2 = 0.0f;
    p.duration = 1.0f;
  });
  h.Frames(1);
  // A quarter of the way from 1 to 0.
  EXPECT_FLOAT_EQ(panel.alpha(), 0.75f);
  Finish();
  EXPECT_EQ(panel.alpha(), 0.0f);
}

// ---- Event clips ----

TEST_F(JQKindsTest, EventClipsActWhenTheirDelayEnds) {
  GameObject& other = GameObject::Create("Other");
  auto& receiver = other.AddComponent<Receiver>();
  auto& animate = other.AddComponent<JQAnimate>();
  auto replay = std::make_unique<JQTransition>("wobble");
  replay->AddElement(ANIM_TYPE::Scale).vec = {2, 2, 2};
  // Long enough that the transition is still running when the case that starts it looks.
  replay->animParams[0].duration = 1.0f;
  animate.AddTransition(std::move(replay));
  animate.ForceStart();
  std::vector<engine::AudioClip*> played;
  // The hook is static and refers to the local vector, so it has to be taken out before the test
  // returns.
  ObjectWQAudioClip::del = [&](engine::AudioClip* clip) { played.push_back(clip); };
  engine::AudioClip sound("boom", 1.0f);

  struct Case {
    const char* what;
    ANIM_TYPE type;
    std::function<void(AnimParams&)> fill;
    std::function<bool()> acted;
  };
  // The order counts: other starts active, so it is deactivated first, which makes the activation
  // a real change and leaves it active for the message and the transition.
  const Case cases[] = {
      {"deactivate", ANIM_TYPE::Deactivate, [&](AnimParams& p) { p.targetSubject = &other; },
       [&] { return !other.activeSelf(); }},
      {"activate", ANIM_TYPE::Activate, [&](AnimParams& p) { p.targetSubject = &other; },
       [&] { return other.activeSelf(); }},
      {"send a message", ANIM_TYPE::SendMessage,
       [&](AnimParams& p) {
         p.targetSubject = &other;
         p.strVal = "OnHit";
       },
       [&] { return receiver.hits == 1; }},
      {"play a transition", ANIM_TYPE::JQAnimateClip,
       [&](AnimParams& p) {
         p.targetSubject = &other;
         p.strVal = "wobble";
       },
       [&] { return animate.IsRunning(); }},
      {"play a sound", ANIM_TYPE::WQAudioClip, [&](AnimParams& p) { p.audioClip = &sound; },
       [&] { return played.size() == 1 && played[0] == &sound; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ends = 0;
    Play(c.type, [&](AnimParams& p) {
      // Set before the case fills in its own parameters, none of which touch the delay.
      p.delay = 0.25f;
      c.fill(p);
    });
    EXPECT_FALSE(c.acted());
    h.Frames(1);  // the delay runs out
    EXPECT_FALSE(c.acted());
    // The delay used up the first frame; the clip's pass has no length, so this step ends it and
    // the action follows.
    h.Frames(1);
    EXPECT_TRUE(c.acted());
    EXPECT_EQ(ends, 1);
  }
  ObjectWQAudioClip::del = nullptr;
}

TEST_F(JQKindsTest, ASoundClipIsSilentAtVolumeZero) {
  int played = 0;
  ObjectWQAudioClip::del = [&](engine::AudioClip*) { ++played; };
  ObjectWQAudioClip::volume = 0.0f;
  engine::AudioClip sound("boom", 1.0f);
  Play(ANIM_TYPE::WQAudioClip, [&](AnimParams& p) { p.audioClip = &sound; });
  // The clip still ends and reports to its transition; only the sound is left out.
  Finish();
  EXPECT_EQ(played, 0);
  // Both are static members, so the values other tests count on are put back.
  ObjectWQAudioClip::volume = 1.0f;
  ObjectWQAudioClip::del = nullptr;
}

// Relies on the hook being empty, which the tests that install one see to at their end.
TEST_F(JQKindsTest, ASoundClipWithoutAHookPlaysAsAOneShotOfTheAudioManager) {
  GameObject& manager = GameObject::Create("Audio");
  manager.AddComponent<WQ_Audio>();
  engine::AudioClip sound("boom", 1.0f);
  Play(ANIM_TYPE::WQAudioClip, [&](AnimParams& p) {
    p.audioClip = &sound;
    p.delay = 0.25f;
  });
  // The source is there as soon as the manager component is added, before a sound has been asked
  // for.
  auto* ring = h.Find<engine::AudioSource>("Audio/OneShotSound-0");
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->isPlaying());
  Finish();
  // The sound lasts one second and the clip is done well before that, so the source is still
  // playing.
  EXPECT_TRUE(ring->isPlaying());
}

TEST_F(JQKindsTest, ADestroyClipDestroysItsSubjectAndASpriteClipDoesNothing) {
  Play(ANIM_TYPE::SpriteClip, [](AnimParams&) {});
  // The start succeeds with nothing registered, so the transition is over when Play returns.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(JQAnimator::Count(), 0);
  // The Ref turns false when the object is destroyed, so it can be asked afterwards, when subject
  // must no longer be used.
  engine::Ref<GameObject> alive(&subject);
  Play(ANIM_TYPE::Destroy, [](AnimParams& p) { p.delay = 0.25f; });
  // One frame for the delay, one for the action and one to spare.
  h.Frames(3);
  EXPECT_FALSE(alive);
}

}  // namespace
