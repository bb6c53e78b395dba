#pragma once
// engine::sdk::AndroidSystem: the Android system classes that the game reaches with direct Java
// calls (the hosting activity, its package and content resolver, the secure settings, the
// external storage, the default locale, intents, the window's decor view), as a stand-in with
// settings that tests choose.
//
//   auto& android = engine::sdk::AndroidSystem::Instance();
//   android.device().packageName = "com.example.game";
//   std::string id = android.SecureSetting("android_id");   // throws JavaException off Android
//
// Rules:
// - Every call throws JavaException unless the application runs as the Android player: only there
//   is a Java machine to call, so callers check the platform or catch the exception.
// - The UI thread is the start of the next frame: RunOnUiThread posts to the main-thread queue, so
//   work posted there runs after the call that posted it returns, in the order posted.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// A failed Java call (class or method not found, no Java machine, an exception on the Java side).
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AndroidSystem {
 public:
  struct Locale {
    std::string country = "US";
    std::string displayCountry = "United States";
    std::string language = "en";
    std::string displayLanguage = "English";
  };

  // An intent the game started (startActivity).
  struct Intent {
    std::string action;
    std::string data;  // the address ("package:com.example.game")
    std::vector<std::string> categories;
    int32_t flags = 0;
  };

  // What the device answers; tests change these.
  struct Device {
    bool hasActivity = true;  // the engine's player class holds a current activity
    bool hasContentResolver = true;
    bool hasWindow = true;
    std::string packageName = "com.tolvane.qvr";
    std::string androidId = "5f2b9c0e7a1d4c36";
    std::string externalStorageState = "mounted";
    std::string externalStorageDirectory = "/storage/emulated/0";
    Locale locale;
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool localeThrows = false;  // the locale's reads fail on the Java side
    bool startActivityThrows = false;
  };

  static AndroidSystem& Instance();

  Device& device() { return device_; }

  // ---- the engine's player class and the activity
  // Whether the player class holds a current activity (throws off Android).
  bool HasCurrentActivity() const;
  std::string ActivityPackageName() const;
  void RunOnUiThread(std::function<void()> work) const;
  void StartActivity(Intent intent);

  // ---- android.provider.Settings$Secure through the activity's content resolver
  std::string SecureSetting(std::string_view name) const;

  // ---- android.os.Environment
  std::string ExternalStorageState() const;
  std::string ExternalStorageDirectory() const;

  // ---- the advertising identifier, answered between frames
  void RequestAdvertisingIdentifier(std::function<void(const std::string& id)> answer) const;

  // ---- java.util.Locale.getDefault
  Locale DefaultLocale() const;

  // ---- the window's decor view: setSystemUiVisibility (on the UI thread)
  bool HasWindow() const;
  void SetSystemUiVisibility(int32_t flags);

  // ---- what the game did, for tests
  const std::vector<Intent>& startedActivities() const { return started_; }
  const std::vector<int32_t>& systemUiVisibilityCalls() const { return uiVisibility_; }

  // Back to the default device, with nothing recorded.
  void Reset();

 private:
  // Throws unless the application is the Android player.
  static void RequireJava(std::string_view what);

  Device device_;
  std::vector<Intent> started_;
  std::vector<int32_t> uiVisibility_;
};

}  // namespace engine::sdk
