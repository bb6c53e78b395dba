// A native bridge reply by name, as the plug-in sends it: cut into the success flag and the
// call's pieces, then read piece by piece as the modules read them. A reply that cuts rebuilds
// to the same pieces after the call name; nothing throws past the cut.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/ValueText.h"
#include "platform/WQN_NativeBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> separators{WQN_NativeBase::kRecvSeparator};

  bool success = false;
  std::string message, error;
  if (!WQN_NativeBase::CutReply(text, separators, success, message, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::vector<std::string> all = WQN_NativeBase::SplitAt(text, separators);
  std::vector<std::string> pieces = WQN_NativeBase::SplitAt(message, separators);
  // The rebuilt text ends with one separator, so its last piece is empty.
  if (pieces.empty() || !pieces.back().empty()) __builtin_trap();
  pieces.pop_back();
  if (pieces.size() + 1 != all.size()) __builtin_trap();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != all[i + 1]) __builtin_trap();
    int64_t number = 0;
    bool flag = false;
    std::string why;
    ValueText::Read(pieces[i], number, why);
    ValueText::Read(pieces[i], flag, why);
  }
  return 0;
}
