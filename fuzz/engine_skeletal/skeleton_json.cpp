// Skeleton descriptions from bundles: any text gives skeleton data or a reason, and the data that
// comes out keeps its rules (events in order, within their animation).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/skeletal/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto skeleton = engine::skeletal::SkeletonData::FromJson(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (skeleton == nullptr) return error.empty() ? (__builtin_trap(), 0) : 0;
  for (const auto& a : skeleton->animations()) {
    for (size_t i = 0; i < a->events.size(); ++i) {
      if (a->events[i].time > a->duration || (i > 0 && a->events[i].time < a->events[i - 1].time))
        __builtin_trap();
    }
  }
  return 0;
}
