/*
 * Delays work by reposting it to the main-thread queue with a falling count: 3 becomes 2, then 1,
 * then runs.
 */
#include "engine/sdk/SdkCallbacks.h"

#include <utility>

#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

void PostAfterFrames(int frames, std::function<void()> work) {
  if (!work) return;
  MainThreadQueue::Instance().Post([frames, work = std::move(work)]() mutable {
    if (frames > 1) {
      PostAfterFrames(frames - 1, std::move(work));
    } else {
      work();
    }
  });
}

}  // namespace engine::sdk
