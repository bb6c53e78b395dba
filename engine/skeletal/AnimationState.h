#pragma once
// engine::skeletal::AnimationState: which animations of a skeleton play, on numbered tracks.
//
// Each track plays one entry at a time and may queue more. SetAnimation replaces what the track
// plays (the old entry ends) and starts the new one at once; AddAnimation queues an entry to start
// after a delay measured on the entry before it (a delay of 0 or less: when the entry before it
// completes its current loop, or its single run, plus the delay). Update advances every track by
// its time: user events fire as their times pass, Complete fires at the end of every loop (once
// for an entry that does not loop, which then holds its last frame), and a queued entry whose time
// has come ends the one before it and starts.
//
// Listeners, on the state (every track) and on each entry, are called in this order for one
// change: the old entry's End, the new entry's Start; Event and Complete as time passes. The entry
// handed to a listener is valid during the call; keep a Ref<TrackEntry> to use one later (it reads
// null once the entry has ended).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/skeletal/SkeletonData.h"

namespace engine::skeletal {

class TrackEntry;

// Subscribers by id, so that a listener can be removed again.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  uint64_t Subscribe(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Unsubscribe(uint64_t id) {
    for (auto& h : handlers_) {
      if (h.id == id) h.handler = nullptr;
    }
  }
  // Handlers added while calling wait for the next call; removed ones are skipped at once.
  void operator()(Args... args) {
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].handler) {
        Handler copy = handlers_[i].handler;
        copy(args...);
      }
    }
    std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
  }
  bool empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  uint64_t lastId_ = 0;
};

class TrackEntry final : public Object {
 public:
  const AnimationData& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return trackIndex_; }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  float timeScale = 1.0f;
  // Seconds played since it started.
  float trackTime() const { return trackTime_; }
  // Its place in its animation.
  float animationTime() const;
  float delay() const { return delay_; }
  bool isComplete() const { return duration() <= 0.0f || trackTime_ >= duration(); }
  float duration() const { return animation_->duration; }

  std::function<void(TrackEntry&)> onStart, onEnd, onComplete;
  std::function<void(TrackEntry&, const Event&)> onEvent;

 private:
  friend class AnimationState;
  TrackEntry(const AnimationData& animation, int track, bool loop)
      : animation_(&animation), trackIndex_(track), loop_(loop) {}

  const AnimationData* animation_;
  int trackIndex_;
  bool loop_;
  float trackTime_ = 0.0f;
  float delay_ = 0.0f;
  std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 64;

  explicit AnimationState(const SkeletonData& data) : data_(&data) {}
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Null, with a warning, for an unknown animation or a track out of range.
  TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  void Update(float deltaTime);
  float timeScale = 1.0f;

  Signal<TrackEntry&> Start, End, Complete;
  Signal<TrackEntry&, const Event&> EventFired;

  // The names of the animations the tracks play, in track order, joined by ", "; "<none>" when
  // none.
  std::string ToString() const;

 private:
  const AnimationData* Find(int track, std::string_view name) const;
  void Begin(TrackEntry& entry);
  void Finish(std::unique_ptr<TrackEntry> entry);
  void Advance(int track, float deltaTime);

  const SkeletonData* data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

}  // namespace engine::skeletal
