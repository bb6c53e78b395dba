#pragma once
// WQN_NativeUtil: the package name and the device locale, read with direct Java calls. Not a
// bridge module. Off Android (the editor and the desktop client) both answer empty.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WQN_NativeUtil : public engine::Behaviour {
  ENGINE_COMPONENT(WQN_NativeUtil, engine::Behaviour)

 public:
  static constexpr const char* kReceiverName = "WQN_NativeUtil";

  struct LocaleData {
    std::string country_code;
    std::string country_name;
    std::string langauge_code;
    std::string language_name;
    bool is_set = false;
  };

  static WQN_NativeUtil* Instance();

  // The current activity's package name; empty on any failure.
  std::string GetAndroidPackageName();
  // The device's default locale, read once; a failed read is logged and gives what was read.
  const LocaleData& GetLocale();

 protected:
  void Awake() override;

 private:
  LocaleData mLocaleData;
};
