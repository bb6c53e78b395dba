#pragma once
// FlitterMiniAnim: a live tween sequence. All its tweens play together, each after its own delay,
// and the sequence reports finished (the container's hook once, then the finished callbacks) when
// every tween it waits for has completed. It does not wait for a tween with an endless loop: such a
// sequence reports when its other tweens are done and stays running until stopped.
//
// The sequence owns its tweens; a caller that keeps one (to change an argument) shares it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EventDelegate.h"
#include "framework/media/tween/FlitterMini.h"

class FlitterMiniAnim {
 public:
  using callbackForContainer = std::function<void(FlitterMiniAnim&)>;

  explicit FlitterMiniAnim(std::string name = {});
  ~FlitterMiniAnim();
  FlitterMiniAnim(const FlitterMiniAnim&) = delete;
  FlitterMiniAnim& operator=(const FlitterMiniAnim&) = delete;

  // Hooks the tween's callbacks to this sequence (replacing any it had), appends it, returns its
  // id.
  std::string AddTween(std::shared_ptr<FlitterMini> tween);
  void AddCallback(std::function<void()> callback, bool oneshot = true);

  // Plays every tween (a running one is not restarted); false when the sequence is running. The
  // hook is called once, when this play finishes. A sequence without tweens finishes at once.
  bool Play(callbackForContainer hook = nullptr);
  // Stops every running tween (end values applied; each completion counts), then the sequence.
  void Stop();
  void Pause(bool pause);
  // Stops as Stop does, then drops every tween.
  void Clear();
  // Back to the first pass for every tween.
  void Reset();
  // One step of every tween, in the order added.
  void Update();

  const std::vector<std::shared_ptr<FlitterMini>>& TweenList() const { return mTweenList; }
  bool HasLoopTween() const { return mHasLoopTween; }
  // The first tween with that id or custom id (exact), or none.
  std::shared_ptr<FlitterMini> GetTweenByGUID(std::string_view id) const;
  std::shared_ptr<FlitterMini> GetTweenByCustomID(std::string_view customId) const;

  void OnTweenStart(FlitterMini&) {}
  void OnTweenUpdate(FlitterMini&, const FlitterMini::Value&) {}
  void OnTweenComplete(FlitterMini& tween);

  std::string m_AnimName;
  bool IsRunning = false;
  bool IsPause = false;
  bool _header_toggle = true;             // authoring display state
  std::vector<EventDelegate> onFinished;  // one-shot entries are dropped as they run

 private:
  friend class FlitterMiniContainer;  // runs the finished callbacks of a refused play
  void CountCompletion();
  void RunFinished();

  std::vector<std::shared_ptr<FlitterMini>> mTweenList;
  int32_t mCount = 0;
  int32_t mActiveCount = 0;  // may go below 0
  bool mHasLoopTween = false;
  callbackForContainer mCallbackForContainer;
  // The tweens' completion callbacks reach this sequence through a weak handle to it, so that a
  // tween kept by a caller after the sequence is gone calls nothing.
  std::shared_ptr<FlitterMiniAnim*> self_;
  // Tweens dropped while being stepped stay alive until the step is over.
  int stepping_ = 0;
  std::vector<std::shared_ptr<FlitterMini>> dropped_;
};
