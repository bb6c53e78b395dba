#pragma once
// FlitterMiniContainer: the scene component that holds an object's named tween sequences. It builds
// the live sequences from the authored descriptions once, plays, stops and pauses them by name, and
// steps the running ones every frame while it is enabled. Every play that starts a sequence enables
// it; it disables itself when no sequence is running, so an idle container costs nothing per frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/media/tween/FlitterMiniAnim.h"
#include "framework/media/tween/FlitterMiniAnimData.h"

class FlitterMiniContainer : public engine::Behaviour {
  ENGINE_COMPONENT(FlitterMiniContainer, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_TweenAnimDataList)

 public:
  FlitterMiniContainer() = default;
  // A copy carries the authored descriptions; its sequences are built afresh.
  FlitterMiniContainer(const FlitterMiniContainer& other);

  // The container on the object; one added there is disabled before it is returned.
  static FlitterMiniContainer& Instance(engine::GameObject& object);
  // A new empty sequence, not added anywhere.
  static std::shared_ptr<FlitterMiniAnim> CreateAnim(std::string name);

  void AddAnim(std::shared_ptr<FlitterMiniAnim> anim);
  // Stops the named sequence and drops it from the sequences (not from the running list).
  void RemoveAnim(std::string_view name);
  // Builds the sequences from the descriptions, once unless reload is asked for.
  void Load(bool reload);
  // The first sequence of that name, or none.
  std::shared_ptr<FlitterMiniAnim> GetAnim(std::string_view name);
  const std::vector<std::shared_ptr<FlitterMiniAnim>>& TweenAnimList() const {
    return mTweenAnimList;
  }

  // Plays the named sequence, stopping it first when it is running. The form with a callback adds
  // it as one-shot and returns false, never calling it, when there is no such sequence.
  void Play(std::string_view name);
  bool Play(std::string_view name, std::function<void()> onFinished);
  // Plays the sequence; a running one refuses and runs its finished callbacks at once.
  void PlayAnim(const std::shared_ptr<FlitterMiniAnim>& anim);
  void PlayAnim(const std::shared_ptr<FlitterMiniAnim>& anim, std::function<void()> onFinished);
  // Stops the sequence (end values applied) and drops it from the running list.
  void Stop(const std::shared_ptr<FlitterMiniAnim>& anim);
  void Stop(std::string_view name);
  // Stops every running sequence once and empties the running list.
  void StopAll();
  void Pause(std::string_view name, bool pause);
  // The hook of every play.
  void OnAnimFinished(FlitterMiniAnim& anim);
  void RemoveRunning(std::string_view name);
  bool IsAnimRunning(const FlitterMiniAnim& anim) const;

  std::vector<FlitterMiniAnimData> m_TweenAnimDataList;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DisableWhenIdle();

  std::vector<std::shared_ptr<FlitterMiniAnim>> mTweenAnimList;
  std::vector<std::shared_ptr<FlitterMiniAnim>> mRunningAnims;
  std::vector<std::shared_ptr<FlitterMiniAnim>> walk_;  // the running list as a step began
  bool mLoaded = false;
};
