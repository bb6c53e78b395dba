#pragma once
// engine::Application: what the game asks of the platform. The client runs as the desktop player on
// Linux; tests may pose as another platform. Everything outside the process is a setting here
// (folders, language, device identity) so that tests decide it.
//
// Folders default under the user's data folder ($XDG_DATA_HOME, else ~/.local/share) and cache
// folder ($XDG_CACHE_HOME, else ~/.cache), in "qvr-client": documents in ".../documents", read-only
// content in ".../content", the temporary cache in the cache folder.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { WindowsPlayer, WindowsEditor, Android, IPhonePlayer };

enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  French,
  German,
  Spanish,
  Portuguese,
  Russian,
  Thai,
  Indonesian,
  Vietnamese,
};
const char* ToString(SystemLanguage language);

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform platform);
  static bool isEditor() { return platform() == RuntimePlatform::WindowsEditor; }
  static bool isMobilePlatform();
  // True while an engine runs its frame loop (not in tool code without one).
  static bool isPlaying();

  static const std::string& persistentDataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& temporaryCachePath();
  struct Paths {
    std::string persistentData;
    std::string streamingAssets;
    std::string temporaryCache;
  };
  static void SetPaths(Paths paths);
  static Paths DefaultPaths();
  // The default folders with the documents folder given; the temporary cache moves into it, as its
  // folder "cache", so that a run given a documents folder of its own writes nowhere else.
  static Paths PathsWithDocuments(std::string documents);

  // Opens a web address in the browser: recorded (headless there is none). Only http and https
  // addresses are accepted; others are refused with a warning.
  static bool OpenURL(std::string_view url);
  static const std::vector<std::string>& openedURLs();

  // From LANG / LC_ALL unless set.
  static SystemLanguage systemLanguage();
  static void set_systemLanguage(SystemLanguage language);
  // 32 lower-case hexadecimal digits, the same on every run on this machine, unless set.
  static const std::string& deviceUniqueIdentifier();
  static void set_deviceUniqueIdentifier(std::string id);
  static const std::string& deviceModel();
  static const std::string& operatingSystem();
  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability reachability);

  // The frames a second the frame loop aims at (60 unless set); values below 1 count as 60.
  static int targetFrameRate();
  static void set_targetFrameRate(int rate);

  // Ends the application at the close of the current frame (OnApplicationQuit first).
  static void Quit();
  static bool quitRequested();

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace engine
