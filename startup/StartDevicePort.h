#pragma once
// StartDevicePort: the device's runtime permissions and its settings screen as the download popup
// asks for them, and its clipboard (WQN_System on Android). This base is a device without a
// permission dialog or a clipboard: every permission is granted at once, no settings screen opens
// and a copied text goes nowhere.
//
//   StartDevicePort::Get().CheckPermission(false, "", {"android.permission.READ_EXTERNAL_STORAGE"},
//       [](StartDevicePort::ePermissionResult result) { ... });
#include <functional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"

class StartDevicePort : public ServicePort<StartDevicePort> {
 public:
  enum class ePermissionResult : int { Granted = 1, Denied = 2, NeedRational = 3 };
  using delegatePermission = std::function<void(ePermissionResult result)>;

  // requestOnly asks without the device's own check first; the answer may come frames later.
  virtual void CheckPermission(bool /*requestOnly*/, const std::string& /*rationale*/,
                               const std::vector<std::string>& /*permissions*/,
                               delegatePermission callback) {
    if (callback) callback(ePermissionResult::Granted);
  }
  // The system screen of that name ("APPLICATION_DETAILS_SETTINGS").
  virtual void OpenAppSetting(const std::string& /*setting*/) {}
  virtual void SetClipboard(const std::string& /*text*/) {}
};
