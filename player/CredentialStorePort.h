#pragma once
// CredentialStorePort: the platform's protected credential storage, where the remembered login
// passwords live instead of the save file. The platform subsystem installs the device's store;
// without one a password is kept in memory for the run only, so nothing secret ever reaches a
// file or a log. Handles name a secret and are not secret themselves.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"

class CredentialStorePort : public ServicePort<CredentialStorePort> {
 public:
  virtual void Store(std::string_view handle, std::string_view secret) {
    memory_[std::string(handle)] = secret;
  }
  virtual std::optional<std::string> Find(std::string_view handle) const {
    const auto found = memory_.find(std::string(handle));
    return found == memory_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  virtual void Remove(std::string_view handle) { memory_.erase(std::string(handle)); }

 private:
  std::map<std::string, std::string> memory_;
};
