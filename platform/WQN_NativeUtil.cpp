#include "platform/WQN_NativeUtil.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/sdk/AndroidSystem.h"
#include "framework/core/Debug.h"

WQN_NativeUtil* WQN_NativeUtil::Instance() {
  static engine::Ref<WQN_NativeUtil> cache;
  if (WQN_NativeUtil* cached = cache.get()) return cached;
  WQN_NativeUtil* found = engine::FindObjectOfType<WQN_NativeUtil>(true);
  if (found == nullptr)
    found = &engine::GameObject::Create(kReceiverName).AddComponent<WQN_NativeUtil>();
  cache = found;
  return found;
}

void WQN_NativeUtil::Awake() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

std::string WQN_NativeUtil::GetAndroidPackageName() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return {};
  try {
    return engine::sdk::AndroidSystem::Instance().ActivityPackageName();
  } catch (const std::exception&) {
    return {};
  }
}

const WQN_NativeUtil::LocaleData& WQN_NativeUtil::GetLocale() {
  if (mLocaleData.is_set || engine::Application::platform() != engine::RuntimePlatform::Android)
    return mLocaleData;
  try {
    const engine::sdk::AndroidSystem::Locale locale =
        engine::sdk::AndroidSystem::Instance().DefaultLocale();
    mLocaleData.country_code = locale.country;
    mLocaleData.country_name = locale.displayCountry;
    mLocaleData.langauge_code = locale.language;
    mLocaleData.language_name = locale.displayLanguage;
    mLocaleData.is_set = true;
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
  }
  return mLocaleData;
}
