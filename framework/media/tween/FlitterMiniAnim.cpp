#include "framework/media/tween/FlitterMiniAnim.h"

#include <iterator>

FlitterMiniAnim::FlitterMiniAnim(std::string name)
    : m_AnimName(std::move(name)), self_(std::make_shared<FlitterMiniAnim*>(this)) {}

FlitterMiniAnim::~FlitterMiniAnim() = default;

std::string FlitterMiniAnim::AddTween(std::shared_ptr<FlitterMini> tween) {
  std::weak_ptr<FlitterMiniAnim*> self = self_;
  // Start and update notifications mean nothing to a sequence.
  tween->SetCallback(nullptr, nullptr, [self](FlitterMini& completed) {
    if (std::shared_ptr<FlitterMiniAnim*> anim = self.lock()) (*anim)->OnTweenComplete(completed);
  });
  std::string id = tween->id;
  mTweenList.push_back(std::move(tween));
  mCount = static_cast<int32_t>(mTweenList.size());
  return id;
}

void FlitterMiniAnim::AddCallback(std::function<void()> callback, bool oneshot) {
  EventDelegate::Add(onFinished, std::move(callback), oneshot);
}

bool FlitterMiniAnim::Play(callbackForContainer hook) {
  if (IsRunning) return false;
  IsRunning = true;
  mCallbackForContainer = std::move(hook);
  mActiveCount = 0;
  // Count every tween waited for before playing any: a tween that completes while being played (one
  // that disposes itself at its start) must not find the count short.
  for (const auto& tween : mTweenList) {
    if (tween->HasEndlessLoop())
      mHasLoopTween = true;
    else
      ++mActiveCount;
  }
  ++stepping_;
  for (std::size_t i = 0; i < mTweenList.size(); ++i) mTweenList[i]->Play();
  if (--stepping_ == 0) dropped_.clear();
  if (mTweenList.empty()) {
    // Nothing to wait for: finished as soon as played, so that no caller waits for ever.
    mActiveCount = 1;
    CountCompletion();
  }
  return true;
}

void FlitterMiniAnim::OnTweenComplete(FlitterMini& /*tween*/) {
  CountCompletion();
}

// Every completion that leaves nothing to wait for reports; the hook only the first time.
void FlitterMiniAnim::CountCompletion() {
  if (--mActiveCount > 0) return;
  if (!mHasLoopTween) IsRunning = false;
  if (callbackForContainer hook = std::move(mCallbackForContainer)) {
    mCallbackForContainer = nullptr;
    hook(*this);
  }
  RunFinished();
}

void FlitterMiniAnim::RunFinished() {
  EventDelegate::Execute(onFinished);
}

void FlitterMiniAnim::Stop() {
  ++stepping_;
  // Only tweens still running: one that has completed or disposed itself was counted already, and
  // stopping it again would report the sequence finished once more.
  for (std::size_t i = 0; i < mTweenList.size(); ++i) {
    FlitterMini& tween = *mTweenList[i];
    if (tween.isRunning && !tween.isDispose) tween.Stop();
  }
  if (--stepping_ == 0) dropped_.clear();
  mHasLoopTween = false;
  IsRunning = false;
}

void FlitterMiniAnim::Pause(bool pause) {
  for (const auto& tween : mTweenList) tween->Pause(pause);
  IsPause = pause;
}

void FlitterMiniAnim::Clear() {
  IsRunning = false;
  IsPause = false;
  Stop();
  if (stepping_ > 0) {
    dropped_.insert(dropped_.end(), std::make_move_iterator(mTweenList.begin()),
                    std::make_move_iterator(mTweenList.end()));
  }
  mTweenList.clear();
  mCount = 0;
}

void FlitterMiniAnim::Reset() {
  for (const auto& tween : mTweenList) tween->Reset();
}

void FlitterMiniAnim::Update() {
  ++stepping_;
  // A sequence's tweens lie apart in memory: each step asks for a tween a few steps ahead, and
  // for a value tween's table once that tween is at hand, so that their reads overlap this one's.
  constexpr std::size_t kSelfAhead = 8, kTableAhead = 2;
  for (std::size_t i = 0; i < mTweenList.size(); ++i) {
    // A step may change the list: its size and place are read again for each tween.
    const std::shared_ptr<FlitterMini>* const list = mTweenList.data();
    const std::size_t count = mTweenList.size();
    if (i + kSelfAhead < count) list[i + kSelfAhead]->PrefetchSelf();
    if (i + kTableAhead < count) list[i + kTableAhead]->PrefetchTable();
    list[i]->Update();
  }
  if (--stepping_ == 0) dropped_.clear();
}

std::shared_ptr<FlitterMini> FlitterMiniAnim::GetTweenByGUID(std::string_view id) const {
  for (const auto& tween : mTweenList) {
    if (tween->id == id) return tween;
  }
  return nullptr;
}

std::shared_ptr<FlitterMini> FlitterMiniAnim::GetTweenByCustomID(std::string_view customId) const {
  for (const auto& tween : mTweenList) {
    if (tween->customId == customId) return tween;
  }
  return nullptr;
}
