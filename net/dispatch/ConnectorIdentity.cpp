#include "net/dispatch/ConnectorIdentity.h"

#include "base/GlobalData.h"
#include "data/PlayerLocalizePort.h"
#include "engine/app/Application.h"
#include "kvl/data/EnumNames.h"

ConnectorIdentity ConnectorIdentity::Current() {
  ConnectorIdentity id;
  id.serviceType = std::string(KVL::EnumText::ToString(GlobalData::g_ServiceType()));
  id.version = GlobalData::VERSION_STRING();
  id.applicationIdentifier = static_cast<int16_t>(GlobalData::g_ApplicationIdentifier());
  id.runtimePlatform = RuntimePlatformCode(engine::Application::platform());
  id.deviceLanguage = PlayerLocalizePort::Get().LastLoadedLocalize();
  if (id.deviceLanguage.empty()) id.deviceLanguage = GlobalData::g_DefaultLocalize();
  id.revision = GlobalData::XBUILD_REVISION();
  return id;
}

int16_t ConnectorIdentity::RuntimePlatformCode(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::WindowsPlayer:
      return 2;
    case engine::RuntimePlatform::WindowsEditor:
      return 7;
    case engine::RuntimePlatform::IPhonePlayer:
      return 8;
    case engine::RuntimePlatform::Android:
      return 11;
  }
  return 2;
}
