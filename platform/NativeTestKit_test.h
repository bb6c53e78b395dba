#pragma once
// NativeTestKit: what platform tests share: harness options for a platform, and the device, the
// plug-in and the SDK stand-ins back at their defaults (NativeTestKit_test.cpp).
#include <string>

#include "engine/testing/Harness.h"

namespace NativeTestKit {

inline engine::testing::HarnessOptions Options(engine::RuntimePlatform platform) {
  engine::testing::HarnessOptions options;
  options.platform = platform;
  return options;
}

// The application-property table with one row for the editor build (the one tests run as).
void LoadAppProperty(const std::string& rowChildren, const std::string& rowAttributes = "");

void ResetDevice();

}  // namespace NativeTestKit
