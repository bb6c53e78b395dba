/*
 * Answers Java-side queries from a settable device record, once a platform check has passed.
 * Queries read device_, while StartActivity and SetSystemUiVisibility append to lists that Reset
 * empties. UI-thread work and the advertising identifier go through the main-thread queue, so
 * neither callback runs inside the call that asked for it.
 */
#include "engine/sdk/AndroidSystem.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

AndroidSystem& AndroidSystem::Instance() {
  static AndroidSystem system;
  return system;
}

// Called first by the methods that stand for Java calls, so off Android this error wins over a
// missing activity; what names the refused call in the message.
void AndroidSystem::RequireJava(std::string_view what) {
  if (Application::platform() != RuntimePlatform::Android) {
    throw JavaException("JNI: no Java machine on this platform (" + std::string(what) + ")");
  }
}

bool AndroidSystem::HasCurrentActivity() const {
  RequireJava("currentActivity");
  return device_.hasActivity;
}

std::string AndroidSystem::ActivityPackageName() const {
  RequireJava("getPackageName");
  if (!device_.hasActivity) throw JavaException("java.lang.NullPointerException: currentActivity");
  return device_.packageName;
}

void AndroidSystem::RunOnUiThread(std::function<void()> work) const {
  RequireJava("runOnUiThread");
  // The activity is checked when the work is posted, not when it runs.
  if (!device_.hasActivity) throw JavaException("java.lang.NullPointerException: currentActivity");
  MainThreadQueue::Instance().Post(std::move(work));
}

void AndroidSystem::StartActivity(Intent intent) {
  RequireJava("startActivity");
  if (!device_.hasActivity) throw JavaException("java.lang.NullPointerException: currentActivity");
  // Thrown before the intent is recorded, so started_ holds only the activities that did start.
  if (device_.startActivityThrows)
    throw JavaException("android.content.ActivityNotFoundException: " + intent.action);
  started_.push_back(std::move(intent));
}

std::string AndroidSystem::SecureSetting(std::string_view name) const {
  RequireJava("Settings$Secure.getString");
  // Either missing piece ends in the same exception, as the resolver is reached through the
  // activity.
  if (!device_.hasActivity || !device_.hasContentResolver) {
    throw JavaException("java.lang.NullPointerException: getContentResolver");
  }
  // An unknown setting name gives an empty string, not an exception.
  return name == "android_id" ? device_.androidId : std::string();
}

std::string AndroidSystem::ExternalStorageState() const {
  RequireJava("Environment.getExternalStorageState");
  return device_.externalStorageState;
}

std::string AndroidSystem::ExternalStorageDirectory() const {
  RequireJava("Environment.getExternalStorageDirectory");
  return device_.externalStorageDirectory;
}

void AndroidSystem::RequestAdvertisingIdentifier(
    std::function<void(const std::string&)> answer) const {
  RequireJava("AdvertisingIdClient.getAdvertisingIdInfo");
  // The identifier is copied at the time of the request, so a later change to the device or a
  // Reset does not affect an answer already queued.
  MainThreadQueue::Instance().Post([id = device_.advertisingId, answer = std::move(answer)] {
    if (answer) answer(id);
  });
}

AndroidSystem::Locale AndroidSystem::DefaultLocale() const {
  RequireJava("Locale.getDefault");
  if (device_.localeThrows) throw JavaException("java.lang.RuntimeException: locale unavailable");
  return device_.locale;
}

bool AndroidSystem::HasWindow() const {
  RequireJava("getWindow");
  // Without an activity this returns false, where ActivityPackageName would throw.
  return device_.hasActivity && device_.hasWindow;
}

void AndroidSystem::SetSystemUiVisibility(int32_t flags) {
  RequireJava("setSystemUiVisibility");
  uiVisibility_.push_back(flags);
}

void AndroidSystem::Reset() {
  // Work already posted to the main-thread queue is not withdrawn here.
  device_ = Device{};
  started_.clear();
  uiVisibility_.clear();
}

}  // namespace engine::sdk
