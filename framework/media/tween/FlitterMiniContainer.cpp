#include "framework/media/tween/FlitterMiniContainer.h"

#include <algorithm>

FlitterMiniContainer::FlitterMiniContainer(const FlitterMiniContainer& other)
    : engine::Behaviour(other), m_TweenAnimDataList(other.m_TweenAnimDataList) {}

FlitterMiniContainer& FlitterMiniContainer::Instance(engine::GameObject& object) {
  if (FlitterMiniContainer* present = object.GetComponent<FlitterMiniContainer>()) return *present;
  auto& added = object.AddComponent<FlitterMiniContainer>();
  added.set_enabled(false);
  return added;
}

std::shared_ptr<FlitterMiniAnim> FlitterMiniContainer::CreateAnim(std::string name) {
  return std::make_shared<FlitterMiniAnim>(std::move(name));
}

void FlitterMiniContainer::Awake() {
  Load(false);
}
void FlitterMiniContainer::Start() {
  Load(false);
}

void FlitterMiniContainer::AddAnim(std::shared_ptr<FlitterMiniAnim> anim) {
  mTweenAnimList.push_back(std::move(anim));
}

void FlitterMiniContainer::RemoveAnim(std::string_view name) {
  std::shared_ptr<FlitterMiniAnim> anim = GetAnim(name);
  if (!anim) return;
  anim->Stop();
  std::erase(mTweenAnimList, anim);
}

void FlitterMiniContainer::Load(bool reload) {
  if (mLoaded && !reload) return;
  mLoaded = true;
  mTweenAnimList.clear();
  for (const FlitterMiniAnimData& data : m_TweenAnimDataList)
    mTweenAnimList.push_back(data.Make(gameObject()));
}

std::shared_ptr<FlitterMiniAnim> FlitterMiniContainer::GetAnim(std::string_view name) {
  Load(false);
  for (const auto& anim : mTweenAnimList) {
    if (anim->m_AnimName == name) return anim;
  }
  return nullptr;
}

void FlitterMiniContainer::Play(std::string_view name) {
  Play(name, nullptr);
}

bool FlitterMiniContainer::Play(std::string_view name, std::function<void()> onFinished) {
  std::shared_ptr<FlitterMiniAnim> anim = GetAnim(name);
  if (!anim) return false;
  PlayAnim(anim, std::move(onFinished));
  return true;
}

void FlitterMiniContainer::PlayAnim(const std::shared_ptr<FlitterMiniAnim>& anim,
                                    std::function<void()> onFinished) {
  // NOLINTBEGIN(performance-unnecessary-copy-initialization): alive through its callbacks
  std::shared_ptr<FlitterMiniAnim> keep = anim;
  // NOLINTEND(performance-unnecessary-copy-initialization)
  // Through the container's own Stop, so that a sequence that stays running (an endless tween)
  // leaves the running list before it joins it again.
  if (keep->IsRunning) Stop(keep);
  if (onFinished) keep->AddCallback(std::move(onFinished), true);
  PlayAnim(keep);
}

void FlitterMiniContainer::PlayAnim(const std::shared_ptr<FlitterMiniAnim>& anim) {
  // NOLINTBEGIN(performance-unnecessary-copy-initialization): alive through its callbacks
  std::shared_ptr<FlitterMiniAnim> keep = anim;
  // NOLINTEND(performance-unnecessary-copy-initialization)
  engine::Ref<FlitterMiniContainer> self(this);
  bool started = keep->Play([self](FlitterMiniAnim& finished) {
    if (FlitterMiniContainer* container = self.get()) container->OnAnimFinished(finished);
  });
  if (!started) {
    keep->RunFinished();  // a running sequence refuses; its waiters hear at once
    return;
  }
  // A sequence that finished while being played (nothing to wait for) is not stepped.
  if (!keep->IsRunning) return;
  mRunningAnims.push_back(keep);
  if (!enabled()) set_enabled(true);
}

void FlitterMiniContainer::Stop(const std::shared_ptr<FlitterMiniAnim>& anim) {
  // NOLINTBEGIN(performance-unnecessary-copy-initialization): alive through its callbacks
  std::shared_ptr<FlitterMiniAnim> keep = anim;
  // NOLINTEND(performance-unnecessary-copy-initialization)
  keep->Stop();
  std::erase(mRunningAnims, keep);
  DisableWhenIdle();
}

void FlitterMiniContainer::Stop(std::string_view name) {
  if (std::shared_ptr<FlitterMiniAnim> anim = GetAnim(name)) Stop(anim);
}

void FlitterMiniContainer::StopAll() {
  // Each sequence running now, once, whatever their finish hooks do to the list meanwhile.
  std::vector<std::shared_ptr<FlitterMiniAnim>> stopping = mRunningAnims;
  for (const auto& anim : stopping) anim->Stop();
  mRunningAnims.clear();
  DisableWhenIdle();
}

void FlitterMiniContainer::Pause(std::string_view name, bool pause) {
  if (std::shared_ptr<FlitterMiniAnim> anim = GetAnim(name)) anim->Pause(pause);
}

void FlitterMiniContainer::OnAnimFinished(FlitterMiniAnim& anim) {
  // By identity: another sequence of the same name keeps running.
  if (!anim.HasLoopTween()) {
    auto it = std::find_if(
        mRunningAnims.begin(), mRunningAnims.end(),
        [&](const std::shared_ptr<FlitterMiniAnim>& running) { return running.get() == &anim; });
    if (it != mRunningAnims.end()) mRunningAnims.erase(it);
  }
  DisableWhenIdle();
}

void FlitterMiniContainer::RemoveRunning(std::string_view name) {
  auto it = std::find_if(
      mRunningAnims.begin(), mRunningAnims.end(),
      [&](const std::shared_ptr<FlitterMiniAnim>& running) { return running->m_AnimName == name; });
  if (it != mRunningAnims.end()) mRunningAnims.erase(it);
}

bool FlitterMiniContainer::IsAnimRunning(const FlitterMiniAnim& anim) const {
  return std::any_of(
      mRunningAnims.begin(), mRunningAnims.end(),
      [&](const std::shared_ptr<FlitterMiniAnim>& running) { return running.get() == &anim; });
}

void FlitterMiniContainer::DisableWhenIdle() {
  if (mRunningAnims.empty() && enabled()) set_enabled(false);
}

void FlitterMiniContainer::Update() {
  // Walk the list as it stood: a sequence that finishes and leaves does not make the walk skip the
  // next one, and one stopped by another's callback is not stepped after it left.
  walk_.assign(mRunningAnims.begin(), mRunningAnims.end());
  for (const auto& anim : walk_) {
    if (IsAnimRunning(*anim)) anim->Update();
  }
  walk_.clear();
}
