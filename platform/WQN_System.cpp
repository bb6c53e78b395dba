#include "platform/WQN_System.h"

#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/NativePlugin.h"
#include "framework/core/Debug.h"

WQN_System* WQN_System::Instance() {
  static engine::Ref<WQN_System> cache;
  return FindOrCreate(cache);
}

void WQN_System::SetClipboard(const std::string& text) {
  NativeCall("setclipboard", {text});
}

void WQN_System::GetDeviceMemorySize(delegateDeviceMemorySize callback) {
  mCallbackDeviceMemorySize = std::move(callback);
  NativeCall("getDeviceMemorySize", {});
}

void WQN_System::CheckPermission(bool req_only, const std::string& rationale_message,
                                 const std::vector<std::string>& permissions,
                                 delegateCheckPermissions callback) {
  mCallbackCheckPermissions = std::move(callback);
  mCheckPermissionArray = permissions;
  NativeArgs args{req_only, rationale_message};
  for (const std::string& permission : permissions) args.emplace_back(permission);
  NativeCall("checkPermissions", args);
}

void WQN_System::GetNativeLog(int last_count, const std::string& command_args,
                              delegateGetNativeLogCallback callback) {
  mGetNativeLogCallback = std::move(callback);
  if (command_args.empty()) return;
  NativeCall("getNativeLog", {last_count, command_args});
}

void WQN_System::OnReceivedMessage(bool /*is_success*/, const std::string& message) {
  const std::string callname = ParseTo(0, message, "");
  if (callname == "getDeviceMemorySize") {
    WQN_DeviceMemorySize size;
    size.internal_available = ParseTo<int64_t>(1, message, -1);
    size.internal_total = ParseTo<int64_t>(2, message, -1);
    size.external_available = ParseTo<int64_t>(3, message, -1);
    size.external_total = ParseTo<int64_t>(4, message, -1);
    delegateDeviceMemorySize callback = std::move(mCallbackDeviceMemorySize);
    mCallbackDeviceMemorySize = nullptr;
    if (callback) callback(size);
  } else if (callname == "checkPermissions") {
    AnswerPermission(static_cast<eCheckPermissionResult>(
        ParseTo<int>(1, message, static_cast<int>(eCheckPermissionResult::Denied))));
  } else if (callname == "checkNetwork") {
    const auto status = static_cast<eDeviceNetwrokStatus>(ParseTo<int>(1, message, -1));
    if (mCallbackNetworkReceiver) mCallbackNetworkReceiver(status);
  } else if (callname == "getNativeLog") {
    const std::string text = ParseTo(1, message, "");
    if (mGetNativeLogCallback) mGetNativeLogCallback("[NativeLog]:" + text);
  }
}

void WQN_System::AnswerPermission(eCheckPermissionResult result) {
  delegateCheckPermissions callback = std::move(mCallbackCheckPermissions);
  std::vector<std::string> permissions = std::move(mCheckPermissionArray);
  mCallbackCheckPermissions = nullptr;
  mCheckPermissionArray.clear();
  if (callback) callback(result, permissions);
}

void WQN_System::OnAndroidPermission_Granted(const std::string&) {
  AnswerPermission(eCheckPermissionResult::Granted);
}
void WQN_System::OnAndroidPermission_Denied(const std::string&) {
  AnswerPermission(eCheckPermissionResult::NeedRational);
}
void WQN_System::OnAndroidPermission_DeniedDontAskAgain(const std::string&) {
  AnswerPermission(eCheckPermissionResult::Denied);
}

std::string WQN_System::GetClipboard(const std::function<void(const std::string&)>& /*callback*/) {
  if (!IsBound()) return {};
  try {
    return JavaInstance().CallString("getclipboard");
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("WQN_System getclipboard:") + e.what());
    return {};
  }
}

WQN_System::eDeviceNetwrokStatus WQN_System::CheckNetwork() {
  if (IsBound()) {
    try {
      return static_cast<eDeviceNetwrokStatus>(JavaInstance().CallInt("checkNetwork"));
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("WQN_System checkNetwork:") + e.what());
    }
  }
  switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::NotReachable:
      return eDeviceNetwrokStatus::NotConnected;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return eDeviceNetwrokStatus::MobileConnected;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return eDeviceNetwrokStatus::WifiConnected;
  }
  return eDeviceNetwrokStatus::Unknown;
}

bool WQN_System::HasSoftNavigation() {
  if (InEditor() || !IsBound()) return false;
  try {
    return JavaInstance().CallBool("hasSoftNavigation");
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("WQN_System hasSoftNavigation:") + e.what());
    return false;
  }
}

std::string WQN_System::GetDeviceAdID() {
  if (!OnAndroid()) return {};
  try {
    auto& android = engine::sdk::AndroidSystem::Instance();
    if (!android.HasCurrentActivity() || !android.device().hasContentResolver) return {};
    return android.SecureSetting("android_id");
  } catch (const std::exception&) {
    return {};
  }
}

std::string WQN_System::getAndroidExpansionFilePath(std::string& package_name) {
  if (!OnAndroid()) return {};
  try {
    auto& android = engine::sdk::AndroidSystem::Instance();
    if (!android.HasCurrentActivity()) return {};
    package_name = android.ActivityPackageName();
    if (android.ExternalStorageState() != "mounted") return {};
    return android.ExternalStorageDirectory() + "/Android/obb/" + package_name;
  } catch (const std::exception&) {
    return {};
  }
}

void WQN_System::OpenAppSetting(const std::string& android_setting) {
  if (!OnAndroid()) return;
  try {
    auto& android = engine::sdk::AndroidSystem::Instance();
    if (!android.HasCurrentActivity()) return;
    engine::sdk::AndroidSystem::Intent intent;
    intent.action = "android.settings." + android_setting;
    intent.data = "package:" + android.ActivityPackageName();
    intent.categories.emplace_back("android.intent.category.DEFAULT");
    intent.flags = 0x10000000;  // FLAG_ACTIVITY_NEW_TASK
    android.StartActivity(std::move(intent));
  } catch (const std::exception&) {
    // The settings screen is a convenience; a device without it leaves the player where they are.
  }
}
