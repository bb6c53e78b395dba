/*
 * Plays clips on a game object by name, as states with their own time, speed, layer and weight.
 * Enabled components sit on a shared list that one Update hook advances. Play, CrossFade and Blend
 * change state fields without posing anything; Advance then moves fades and times, fires events,
 * has Sample write the mixed values and calls the finished callbacks last. Sample mixes against
 * base values captured before its first write, which are dropped once nothing plays.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationBinding.h"
#include "engine/app/EngineHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Shared list of the enabled animations and the hook that drives them. The pointers do not own, so
// a component has to take itself off the list before it dies.
struct Registry {
  std::vector<Animation*> playing;
  // Works on a copy made of Refs, because a callback may enable, disable or destroy animations
  // during the walk. A destroyed one turns null and is passed over.
  EngineHook hook{Phase::Update, [] {
                    std::vector<Ref<Animation>> list(registry().playing.begin(),
                                                     registry().playing.end());
                    const float dt = Time::deltaTime();
                    for (const auto& animation : list) {
                      if (animation) animation->Advance(dt);
                    }
                  }};
  static Registry& registry();
};

Registry& Registry::registry() {
  static Registry r;
  return r;
}

// Maps a state's running time onto the clip. For a length of 2, time 2.5 samples at 0.5 in Loop,
// at 1.5 in PingPong and at 2 otherwise. An empty clip is caught first, as there is nothing to
// wrap by.
float SampleTime(ClipWrapMode mode, float time, float length) {
  if (length <= 0.0f) return 0.0f;
  switch (mode) {
    case ClipWrapMode::Loop:
      return Mathf::Repeat(time, length);
    case ClipWrapMode::PingPong:
      return Mathf::PingPong(time, length);
    default:
      return Mathf::Clamp(time, 0.0f, length);
  }
}

}  // namespace

// Copies the setup of the states but not their progress: time, weight, fade and callback stay at
// their defaults, so the copy starts out stopped even if the source is playing.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip_(other.clip_),
      playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_) {
  for (const auto& s : other.states_) {
    auto copy = std::make_unique<AnimationState>();
    copy->name_ = s->name_;
    copy->clip_ = s->clip_;
    copy->speed = s->speed;
    copy->wrapMode = s->wrapMode;
    copy->layer = s->layer;
    states_.push_back(std::move(copy));
  }
}

Animation::~Animation() {
  if (registered_) {
    auto& list = Registry::registry().playing;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void Animation::OnEnable() {
  Registry& r = Registry::registry();
  // A second entry in the list would advance the animation twice per update.
  if (!registered_) {
    r.playing.push_back(this);
    registered_ = true;
  }
  r.hook.Ensure();
  // Disabling leaves the states as they are, so a state that was playing carries on from its old
  // time and automatic play does not interfere.
  if (playAutomatically_ && clip_ && !isPlaying()) Play();
}

void Animation::OnDisable() {
  auto& list = Registry::registry().playing;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  registered_ = false;
}

// Overwrites modes set on single states too, and AddClip gives the new mode to states added later.
void Animation::set_wrapMode(ClipWrapMode mode) {
  wrapMode_ = mode;
  for (auto& s : states_) s->wrapMode = mode;
}

// States are held by unique_ptr, so the returned pointer survives growth of the list, but not the
// removal of that state.
AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->name_ == name) return s.get();
  }
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) const {
  return Find(name);
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
  if (clip == nullptr) {
    Log::Error("Animation.AddClip: no clip for '" + name + "'");
    return;
  }
  // A state of the same name is replaced, along with its progress and callback. This must come
  // before name is moved from.
  RemoveClip(name);
  auto s = std::make_unique<AnimationState>();
  s->name_ = std::move(name);
  s->clip_ = clip;
  s->wrapMode = wrapMode_;
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [&](const auto& s) { return s->name_ == name; }),
                states_.end());
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  AnimationState* s = Find(name);
  return s != nullptr ? s->clip() : nullptr;
}

// The state's own mode goes first, then the clip's, then Once: a Default state on a Loop clip
// loops.
ClipWrapMode Animation::EffectiveMode(const AnimationState& state) const {
  if (state.wrapMode != ClipWrapMode::Default) return state.wrapMode;
  if (state.clip_ && state.clip_->wrapMode() != ClipWrapMode::Default)
    return state.clip_->wrapMode();
  return ClipWrapMode::Once;
}

bool Animation::Play(PlayMode mode) {
  AnimationClip* clip = clip_.get();
  if (clip == nullptr) return false;
  // The default clip gets its state on first use, under the clip's own name.
  if (Find(clip->name()) == nullptr) AddClip(clip, clip->name());
  return Play(clip->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* target = Find(name);
  if (target == nullptr) {
    Log::Warning("The animation state " + std::string(name) +
                 " could not be played because it couldn't be found!");
    return false;
  }
  // StopAll ends the other states on all layers; otherwise just those sharing the target's layer
  // stop.
  for (auto& s : states_) {
    if (s.get() != target && (mode == PlayMode::StopAll || s->layer == target->layer))
      StopState(*s);
  }
  // A state that is already playing keeps its time, so repeated calls do not restart it. A stopped
  // one begins at 0, or at its end when the speed is negative.
  if (!target->enabled_) target->time_ = target->speed < 0.0f ? target->length() : 0.0f;
  target->enabled_ = true;
  // Full weight and a cleared fade also rescue a state that was on its way out.
  target->weight_ = 1.0f;
  target->fadeRate_ = 0.0f;
  target->stopWhenFaded_ = false;
  Registry::registry().hook.Ensure();
  return true;
}

// The callback runs once, when a Once state reaches its end by itself. Stopping or fading out the
// state drops it uncalled.
bool Animation::Play(std::string_view name, std::function<void()> finished) {
  if (!Play(name)) return false;
  Find(name)->finished_ = std::move(finished);
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* target = Find(name);
  if (target == nullptr) {
    Log::Warning("The animation state " + std::string(name) +
                 " could not be played because it couldn't be found!");
    return;
  }
  // Without a duration there is nothing to divide by, so the switch is immediate.
  if (fadeLength <= 0.0f) {
    Play(name, mode);
    return;
  }
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled_ ||
        (mode != PlayMode::StopAll && s->layer != target->layer))
      continue;
    s->fadeTarget_ = 0.0f;
    // The rate is meant for a full weight: with a fade of 0.5 seconds it is 2 per second, so a
    // state at weight 0.5 is gone after 0.25 seconds.
    s->fadeRate_ = 1.0f / fadeLength;
    s->stopWhenFaded_ = true;
  }
  Blend(name, 1.0f, fadeLength);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* s = Find(name);
  if (s == nullptr) {
    Log::Warning("The animation state " + std::string(name) +
                 " could not be played because it couldn't be found!");
    return;
  }
  if (!s->enabled_) {
    s->enabled_ = true;
    s->time_ = s->speed < 0.0f ? s->length() : 0.0f;
    // A state started here rises from nothing, unlike in Play, which sets the full weight at once.
    s->weight_ = 0.0f;
  }
  // Fading to zero ends the state; any higher target keeps it running, even if an earlier fade was
  // going to stop it.
  s->stopWhenFaded_ = targetWeight <= 0.0f;
  if (fadeLength <= 0.0f) {
    s->weight_ = targetWeight;
    s->fadeRate_ = 0.0f;
    if (s->stopWhenFaded_) StopState(*s);
  } else {
    s->fadeTarget_ = targetWeight;
    s->fadeRate_ = std::fabs(targetWeight - s->weight_) / fadeLength;
    // A rate of 0 means "no fade" to Advance. A state already at its target gets a non-zero rate,
    // so that Advance still visits it and can stop it.
    if (s->fadeRate_ == 0.0f) s->fadeRate_ = 1.0f / fadeLength;
  }
  Registry::registry().hook.Ensure();
}

// Resets progress and drops the callback without calling it. The posed properties keep their last
// values.
void Animation::StopState(AnimationState& s) {
  s.enabled_ = false;
  s.time_ = 0.0f;
  s.weight_ = 0.0f;
  s.fadeRate_ = 0.0f;
  s.stopWhenFaded_ = false;
  s.finished_ = nullptr;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
  // bound_ holds indices into bases_, so the two are cleared together. The next play captures its
  // base values anew.
  bases_.clear();
  bound_.clear();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) s->time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s != nullptr && s->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

// Fires what lies between two running times, which keep growing over the loops. A step that stands
// still or goes backwards fires nothing.
void Animation::FireEvents(AnimationState& s, float from, float to) {
  AnimationClip* clip = s.clip();
  if (clip == nullptr || clip->events().empty() || to <= from) return;
  const float length = clip->length();
  const bool repeats = EffectiveMode(s) == ClipWrapMode::Loop && length > 0.0f;
  auto fire = [&](const AnimationEvent& e) {
    gameObject().SendMessage(e.functionName, e.argument, MessageOptions::RequireReceiver);
  };
  // Each pass over the clip fires the events in (from, to]; a pass that begins within the step
  // fires its time-0 events too, as does the very first step of a play.
  float start = from;
  // For a loop of length 2, a step from 1.5 to 4.5 covers (1.5, 2], [2, 4] and [4, 4.5]. The pass
  // limit bounds the work when a step is huge compared with the clip.
  for (int pass = 0; start < to && pass < 1000; ++pass) {
    const float base = repeats ? std::floor(start / length) * length : 0.0f;
    const float end = repeats ? std::min(to, base + length) : std::min(to, length);
    const bool includeStart = pass > 0 || from <= 0.0f;
    for (const AnimationEvent& e : clip->events()) {
      const float at = base + e.time;
      if ((at > start || (includeStart && at >= start)) && at <= end) fire(e);
    }
    // Other modes make a single pass that ends at the clip's length.
    if (!repeats) return;
    start = end;
  }
  // A step ending exactly on a loop boundary leaves the loop before the next pass begins, so its
  // time-0 events fire here. The next step starts above 0 and excludes its own start, so they do
  // not fire twice.
  if (repeats && std::fmod(to, length) == 0.0f) {
    for (const AnimationEvent& e : clip->events()) {
      if (e.time <= 0.0f) fire(e);
    }
  }
}

void Animation::Advance(float deltaTime) {
  // An event receiver may destroy this component; self then reads as null and the function leaves
  // without touching members.
  Ref<Animation> self(this);
  std::vector<AnimationState*> ended;
  for (auto& owned : states_) {
    AnimationState& s = *owned;
    if (!s.enabled_) continue;
    if (s.fadeRate_ != 0.0f) {
      const float step = s.fadeRate_ * deltaTime;
      s.weight_ = s.weight_ < s.fadeTarget_ ? std::min(s.weight_ + step, s.fadeTarget_)
                                            : std::max(s.weight_ - step, s.fadeTarget_);
      if (s.weight_ == s.fadeTarget_) {
        s.fadeRate_ = 0.0f;
        // A state that has faded out is stopped before its time moves, so it fires no more events
        // and is not sampled.
        if (s.stopWhenFaded_ && s.weight_ <= 0.0f) {
          StopState(s);
          continue;
        }
      }
    }
    const float from = s.time_;
    s.time_ += deltaTime * s.speed;
    const float length = s.length();
    const ClipWrapMode mode = EffectiveMode(s);
    if (s.speed >= 0.0f) FireEvents(s, from, s.time_);
    if (!self) return;
    // Ended states are just noted here. Stopping them at once would zero their weight and Sample
    // would miss the final pose.
    if (mode == ClipWrapMode::Once && (s.speed >= 0.0f ? s.time_ >= length : s.time_ <= 0.0f))
      ended.push_back(&s);
  }
  Sample();
  std::vector<std::function<void()>> callbacks;
  for (AnimationState* s : ended) {
    // The callback is moved out first because StopState clears it.
    if (s->finished_) callbacks.push_back(std::move(s->finished_));
    StopState(*s);
  }
  // Done before the callbacks, so that a play started by one of them captures fresh base values.
  if (!isPlaying()) {
    bases_.clear();
    bound_.clear();
  }
  // Comes last and runs from a local list, as a callback may start another clip or destroy this
  // component.
  for (auto& callback : callbacks) callback();
}

void Animation::Sample() {
  std::vector<Mix> mixes = std::move(mixes_);  // a setter may sample this animation again
  mixes.clear();
  int weighted = 0;
  for (const auto& owned : states_) {
    const AnimationState& s = *owned;
    if (s.enabled_ && s.weight_ > 0.0f && s.clip() != nullptr) ++weighted;
  }
  for (const auto& owned : states_) {
    const AnimationState& s = *owned;
    AnimationClip* clip = s.clip();
    if (!s.enabled_ || s.weight_ <= 0.0f || clip == nullptr) continue;
    const float t = SampleTime(EffectiveMode(s), s.time_, clip->length());
    for (const auto& curve : clip->curves()) {
      // A clip holds one curve per path and property: only states together need mixing.
      auto it =
          weighted < 2 ? mixes.end() : std::find_if(mixes.begin(), mixes.end(), [&](const Mix& m) {
            return m.curve->path == curve.path && m.curve->property == curve.property;
          });
      if (it == mixes.end()) {
        mixes.push_back({&curve, 0.0f, 0.0f});
        it = mixes.end() - 1;
      }
      // Sums the weights and the weighted values per property; the division or the fill from the
      // base follows below.
      it->weight += s.weight_;
      it->weighted += s.weight_ * curve.curve.Evaluate(t);
    }
  }
  // The counters tell of reparenting, renames and curve edits, after which a path may lead
  // elsewhere or a curve pointer may be stale. bases_ stays, since it is keyed by path and
  // property.
  if (boundParenting_ != Scene::parentingGeneration() || boundRenames_ != Object::renames() ||
      boundCurveEdits_ != AnimationClip::curveEdits()) {
    bound_.clear();
    boundParenting_ = Scene::parentingGeneration();
    boundRenames_ = Object::renames();
    boundCurveEdits_ = AnimationClip::curveEdits();
  }
  for (const Mix& m : mixes) {
    const AnimationClip::Curve& curve = *m.curve;
    // A binding whose target has been destroyed does not match, so the path is looked up again.
    auto bound = std::find_if(bound_.begin(), bound_.end(),
                              [&](const Bound& b) { return b.curve == &curve && b.target; });
    if (bound == bound_.end()) {
      Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
      if (target == nullptr) continue;
      Bound fresh{&curve, Ref<Transform>(target), AnimationBinding::Resolve(curve.property)};
      auto base = std::find_if(bases_.begin(), bases_.end(), [&](const Base& b) {
        return b.path == curve.path && b.property == curve.property;
      });
      // The current value is read once, before this property's first write; reading it later would
      // take an animated value for the base.
      if (base == bases_.end()) {
        const auto current = AnimationBinding::Get(target->gameObject(), fresh.property);
        if (!current.has_value()) continue;
        bases_.push_back({curve.path, curve.property, *current});
        base = bases_.end() - 1;
      }
      // Stored as an index because bases_ may reallocate when it grows.
      fresh.base = static_cast<size_t>(base - bases_.begin());
      bound_.push_back(std::move(fresh));
      bound = bound_.end() - 1;
    }
    const float baseValue = bases_[bound->base].value;
    // Below a total weight of 1 the base fills the rest: base 10 and value 20 at weight 0.25 give
    // 12.5. From 1 upwards it is an average: 20 and 40, both at weight 1, give 30.
    const float value =
        m.weight >= 1.0f ? m.weighted / m.weight : baseValue * (1.0f - m.weight) + m.weighted;
    AnimationBinding::Set(bound->target->gameObject(), bound->property, value);
  }
  // Hands the buffer back so that the next sample can reuse its capacity.
  mixes_ = std::move(mixes);
}

}  // namespace engine
