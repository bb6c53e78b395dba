/*
 * Plays animations on numbered tracks, where each track owns its current entry and that entry owns
 * the queue behind it through next_. Update advances the current entry, which fires events and
 * loop ends, and then hands the track to queued entries whose delay has passed. Listeners may
 * change tracks while they are called, so the code checks after such calls that the entry is still
 * there before it goes on.
 */
#include "engine/skeletal/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine::skeletal {

// With a duration of 0.5 and a track time of 1.2, a looping entry is at 0.2 and a non-looping one
// holds 0.5.
float TrackEntry::animationTime() const {
  const float d = duration();
  if (d <= 0.0f) return 0.0f;
  return loop_ ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

AnimationState::~AnimationState() = default;

const AnimationData* AnimationState::Find(int track, std::string_view name) const {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning("AnimationState: track " + std::to_string(track) + " is out of range");
    return nullptr;
  }
  const AnimationData* animation = data_->FindAnimation(name);
  if (animation == nullptr)
    Log::Warning("AnimationState: no animation \"" + std::string(name) + "\" in " + data_->name());
  return animation;
}

// The entry's own onStart may replace the entry, which frees it; the Ref then reads null and the
// state's Start is skipped.
void AnimationState::Begin(TrackEntry& entry) {
  Ref<TrackEntry> alive(entry);
  if (entry.onStart) entry.onStart(entry);
  if (alive) Start(entry);
}

// Takes ownership, so the entry is already off its track but stays alive through both End calls,
// and is freed on return together with its queue.
void AnimationState::Finish(std::unique_ptr<TrackEntry> entry) {
  if (entry == nullptr) return;
  if (entry->onEnd) entry->onEnd(*entry);
  End(*entry);
  // Queued entries after it never started: they go without events.
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const AnimationData* animation = Find(track, animationName);
  if (animation == nullptr) return nullptr;
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  std::unique_ptr<TrackEntry> old = std::move(tracks_[track]);
  // The new entry takes the slot before the old one ends, so an End listener that asks for the
  // current entry sees the new one.
  tracks_[track].reset(new TrackEntry(*animation, track, loop));
  TrackEntry* entry = tracks_[track].get();
  Finish(std::move(old));
  // An End listener may have put something else on the track; then this entry is gone and must not
  // be started.
  if (track < static_cast<int>(tracks_.size()) && tracks_[track].get() == entry) Begin(*entry);
  return track < static_cast<int>(tracks_.size()) && tracks_[track].get() == entry ? entry
                                                                                   : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop,
                                         float delay) {
  const AnimationData* animation = Find(track, animationName);
  if (animation == nullptr) return nullptr;
  if (track >= static_cast<int>(tracks_.size()) || tracks_[track] == nullptr) {
    TrackEntry* entry = SetAnimation(track, animationName, loop);
    // On an empty track the delay becomes negative track time: a delay of 0.5 starts at -0.5, and
    // events wait until zero is reached.
    if (entry != nullptr) entry->trackTime_ = -std::max(delay, 0.0f);
    return entry;
  }
  TrackEntry* last = tracks_[track].get();
  while (last->next_ != nullptr) last = last->next_.get();
  if (delay <= 0.0f) {
    const float d = last->duration();
    if (d > 0.0f && last->loop_) {
      // Finds the end of the loop now playing: with a duration of 0.5 and a track time of 1.2, two
      // loops are done and the result is 0.5 * 3 = 1.5, plus the given delay.
      delay += d * (1.0f + std::floor(std::max(last->trackTime_, 0.0f) / d));
    } else {
      delay += std::max(d, last->trackTime_);
    }
  }
  last->next_.reset(new TrackEntry(*animation, track, loop));
  last->next_->delay_ = std::max(delay, 0.0f);
  return last->next_.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].get() : nullptr;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Finish(std::move(tracks_[track]));
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Advance(int track, float deltaTime) {
  TrackEntry* entry = tracks_[track].get();
  Ref<TrackEntry> alive(entry);
  const float before = entry->trackTime_;
  entry->trackTime_ += deltaTime * entry->timeScale;
  const float after = entry->trackTime_;
  const float d = entry->duration();
  // Nothing is passed while time stands still, runs backwards or is still below zero.
  if (after <= before || after < 0.0f) return;

  // Events and loop ends passed in this step, in time order.
  const float from = std::max(before, 0.0f);
  // Steps cover the times after `from` up to and including `end`, so an event on a boundary fires
  // once. The first step also takes in time 0, which would otherwise be left out.
  const bool fromStart = before <= 0.0f;
  // An entry without length completes once, on the step that leaves time zero.
  if (d <= 0.0f) {
    if (fromStart && after >= 0.0f) {
      if (entry->onComplete) entry->onComplete(*entry);
      if (alive) Complete(*entry);
    }
    return;
  }
  const float end = entry->loop_ ? after : std::min(after, d);
  // One pass per loop touched: a step from 0.9 to 2.1 with a duration of 1 visits passes 0, 1 and
  // 2 and completes two loops.
  for (int pass = static_cast<int>(std::floor(from / d)); alive && pass * d <= end && pass < 100000;
       ++pass) {
    const float base = pass * d;
    for (const Event& e : entry->animation_->events) {
      const float at = base + e.time;
      const bool include = at > from || (fromStart && pass == 0 && at >= from);
      if (!include || at > end) continue;
      if (entry->onEvent) entry->onEvent(*entry, e);
      if (!alive) return;
      EventFired(*entry, e);
      if (!alive) return;
    }
    const float loopEnd = base + d;
    if (loopEnd > from && loopEnd <= end) {
      if (entry->onComplete) entry->onComplete(*entry);
      if (alive) Complete(*entry);
    }
    if (!entry->loop_) break;
  }
}

void AnimationState::Update(float deltaTime) {
  deltaTime *= timeScale;
  for (size_t track = 0; track < tracks_.size(); ++track) {
    if (tracks_[track] == nullptr) continue;
    Advance(static_cast<int>(track), deltaTime);
    // Queued entries whose delay has passed take over, with the time left over.
    while (track < tracks_.size() && tracks_[track] != nullptr &&
           tracks_[track]->next_ != nullptr &&
           tracks_[track]->trackTime_ >= tracks_[track]->next_->delay_) {
      std::unique_ptr<TrackEntry> old = std::move(tracks_[track]);
      // Track time past the delay, turned back into unscaled time because Advance applies the next
      // entry's own scale: 0.2 over at scale 2 leaves 0.1. The lower bound avoids dividing by
      // zero.
      const float leftover =
          (old->trackTime_ - old->next_->delay_) / std::max(old->timeScale, 1e-6f);
      // The queue has to leave the old entry first, or Finish would free it along with that entry.
      tracks_[track] = std::move(old->next_);
      TrackEntry* entry = tracks_[track].get();
      Finish(std::move(old));
      // A listener changed the track during End; what it put there advances from the next Update
      // on.
      if (track >= tracks_.size() || tracks_[track].get() != entry) break;
      Begin(*entry);
      if (track >= tracks_.size() || tracks_[track].get() != entry) break;
      if (leftover > 0.0f) Advance(static_cast<int>(track), leftover);
    }
  }
}

std::string AnimationState::ToString() const {
  std::string out;
  for (const auto& entry : tracks_) {
    if (entry == nullptr) continue;
    if (!out.empty()) out += ", ";
    out += entry->animationName();
  }
  return out.empty() ? "<none>" : out;
}

}  // namespace engine::skeletal
