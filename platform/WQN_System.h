#pragma once
// WQN_System: the native bridge module of the Android system services: permissions, clipboard,
// device memory, network state, soft navigation, the app settings screen, the expansion-file
// folder and the native log. Without the Java side (the editor, the desktop client, a failed
// bind) the direct calls give their defaults and the asynchronous ones are dropped unanswered.
//
//   WQN_System::Instance()->CheckPermission(false, "", {"android.permission.CAMERA"},
//       [](WQN_System::eCheckPermissionResult result, const std::vector<std::string>& asked) { ...
//       });
//
// One running call of each kind: a second memory query or permission check before the answer
// replaces the first one's callback, so only the last caller is answered.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/WQN_NativeBase.h"

class WQN_System : public WQN_NativeBase {
  ENGINE_COMPONENT(WQN_System, WQN_NativeBase)
  ENGINE_METHODS(OnAndroidPermission_Granted, OnAndroidPermission_Denied,
                 OnAndroidPermission_DeniedDontAskAgain)

 public:
  static constexpr const char* kReceiverName = "WQN_System";
  static constexpr const char* kAndroidClassName = "com.tolvane.wqn.system.WQN_System";

  struct WQN_DeviceMemorySize {
    int64_t internal_available = 0;
    int64_t internal_total = 0;
    int64_t external_available = 0;
    int64_t external_total = 0;
  };
  enum class eCheckPermissionResult : int { Granted = 1, Denied = 2, NeedRational = 3 };
  enum class eDeviceNetwrokStatus : int {
    Unknown = -1,
    NotConnected = 0,
    WifiDisconnected = 10,
    WifiConnecting = 11,
    WifiConnected = 12,
    MobileDisconnected = 20,
    MobileConnecting = 21,
    MobileConnected = 22,
  };
  using delegateDeviceMemorySize = std::function<void(const WQN_DeviceMemorySize&)>;
  using delegateCheckPermissions =
      std::function<void(eCheckPermissionResult, const std::vector<std::string>&)>;
  using delegateCheckNetworkReceiver = std::function<void(eDeviceNetwrokStatus)>;
  using delegateGetNativeLogCallback = std::function<void(const std::string&)>;

  static WQN_System* Instance();

  std::string GetAndroidClassName() const override { return kAndroidClassName; }
  std::string GetReceiverName() const override { return kReceiverName; }
  void OnReceivedMessage(bool is_success, const std::string& message) override;

  // ---- asynchronous calls
  void SetClipboard(const std::string& text);
  void GetDeviceMemorySize(delegateDeviceMemorySize callback);
  void CheckPermission(bool req_only, const std::string& rationale_message,
                       const std::vector<std::string>& permissions,
                       delegateCheckPermissions callback);
  // Stores the callback; sends nothing when command_args is empty.
  void GetNativeLog(int last_count, const std::string& command_args,
                    delegateGetNativeLogCallback callback);
  // The receiver of network-state replies; kept for later replies.
  void SetCallbackNetworkReceiver(delegateCheckNetworkReceiver callback) {
    mCallbackNetworkReceiver = std::move(callback);
  }

  // ---- direct calls
  // The callback is not used: the text is the answer.
  std::string GetClipboard(const std::function<void(const std::string&)>& callback = {});
  // Without the Java side, the engine's reachability.
  eDeviceNetwrokStatus CheckNetwork();
  bool HasSoftNavigation();
  static bool IsNetworkConnected(eDeviceNetwrokStatus status) {
    return status == eDeviceNetwrokStatus::WifiConnected ||
           status == eDeviceNetwrokStatus::MobileConnected;
  }
  std::string GetDeviceAdID();
  // The folder of the app's expansion files; package_name becomes the activity's package.
  std::string getAndroidExpansionFilePath(std::string& package_name);
  void OpenAppSetting(const std::string& android_setting);
  void NativeOpenUrl(const std::string& /*url*/) {}

  // ---- replies by name of the permission dialog (one text: the permission)
  void OnAndroidPermission_Granted(const std::string& permission);
  void OnAndroidPermission_Denied(const std::string& permission);
  void OnAndroidPermission_DeniedDontAskAgain(const std::string& permission);

  WQN_System() = default;

 private:
  void AnswerPermission(eCheckPermissionResult result);

  delegateDeviceMemorySize mCallbackDeviceMemorySize;
  delegateCheckPermissions mCallbackCheckPermissions;
  std::vector<std::string> mCheckPermissionArray;
  delegateCheckNetworkReceiver mCallbackNetworkReceiver;
  delegateGetNativeLogCallback mGetNativeLogCallback;
};
