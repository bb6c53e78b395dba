#pragma once
// What the framework needs to know of the platform it runs on: which kind of build is running and
// where the platform keeps the application's folders. The application fills it in at start-up;
// tests set their own. Linux runs as the desktop player.
#include <string>

struct HostPlatform {
  enum class Build {
    Phone,            // Android, iOS
    WindowsDesktop,   // the desktop player (also Linux)
    MacDesktop,
    DevelopmentHost,  // the development editor
  };

  Build build = Build::WindowsDesktop;
  std::string persistentDataPath;   // the application's persistent writable data folder
  std::string temporaryCachePath;   // the platform's temporary cache folder of the application
  std::string streamingAssetsPath;  // the read-only content folder inside the installed package
  std::string dataPath;             // the application's data folder (the project's "Assets" folder in the editor)

  bool IsDevelopmentHost() const { return build == Build::DevelopmentHost; }

  static HostPlatform& Current() {
    static HostPlatform current;
    return current;
  }
};
