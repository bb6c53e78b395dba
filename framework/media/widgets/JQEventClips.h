#pragma once
// The JQ event clips: animation types that do one thing when their delay ends. Each runs for its
// delay and ends at the first step after it; its end first stops the animation (which reports to
// the transition) and then acts. Their target is the element's targetSubject or, without one, the
// subject (not for ObjectDestroy and ObjectWQAudioClip, which use the subject and the clip).
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQAnimation.h"

class JQEventClip : public JQAnimation {
 public:
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void DoAnim() override {}
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::GameObject> target;

 protected:
  JQEventClip(ANIM_TYPE animType, bool usesTarget)
      : JQAnimation(animType), usesTarget_(usesTarget) {}
  // Reads what the clip needs from its element.
  virtual void Configure(AnimParams& /*params*/) {}
  virtual void Act() = 0;
  void _end() override;

 private:
  bool usesTarget_;
};

// Activates the target.
class ObjectActivate final : public JQEventClip {
 public:
  ObjectActivate() : JQEventClip(ANIM_TYPE::Activate, true) {}

 protected:
  void Act() override;
};

// Deactivates the target.
class ObjectDeactivate final : public JQEventClip {
 public:
  ObjectDeactivate() : JQEventClip(ANIM_TYPE::Deactivate, true) {}

 protected:
  void Act() override;
};

// Destroys the subject.
class ObjectDestroy final : public JQEventClip {
 public:
  ObjectDestroy() : JQEventClip(ANIM_TYPE::Destroy, false) {}

 protected:
  void Act() override;
};

// Sends the message named by the element's strVal to the target; a receiver is required.
class ObjectSendMessage final : public JQEventClip {
 public:
  ObjectSendMessage() : JQEventClip(ANIM_TYPE::SendMessage, true) {}
  std::string Method;

 protected:
  void Configure(AnimParams& params) override;
  void Act() override;
};

// Plays the transition named by the element's strVal on the target's JQAnimate, when it has one.
class ObjectJQAnimateClip final : public JQEventClip {
 public:
  ObjectJQAnimateClip() : JQEventClip(ANIM_TYPE::JQAnimateClip, true) {}
  std::string animName;

 protected:
  void Configure(AnimParams& params) override;
  void Act() override;
};

// Plays the element's audio clip once: through the play hook `del` when one is installed, else as a
// one-shot of the audio manager. Nothing plays while the static volume is 0 or less.
class ObjectWQAudioClip final : public JQEventClip {
 public:
  ObjectWQAudioClip() : JQEventClip(ANIM_TYPE::WQAudioClip, false) {}
  engine::Ref<engine::AudioClip> audio;

  static inline std::function<void(engine::AudioClip*)> del;
  static inline float volume = 1.0f;

 protected:
  void Configure(AnimParams& params) override;
  void Act() override;
};

// Does nothing: its start succeeds without registering anything.
class ObjectSpriteClip final : public JQEventClip {
 public:
  ObjectSpriteClip() : JQEventClip(ANIM_TYPE::SpriteClip, true) {}
  bool Start(engine::GameObject* subject, AnimParams& params) override;

 protected:
  void Act() override {}
};
