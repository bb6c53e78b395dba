#pragma once
// How the SDK stand-ins answer: between frames, through the main-thread queue, never inside the
// call that asked, as the platform's SDKs deliver their callbacks back to the main thread.
#include <functional>

namespace engine::sdk {

// Runs the work at the start of the frame that is `frames` frames ahead (at least the next one).
void PostAfterFrames(int frames, std::function<void()> work);

}  // namespace engine::sdk
