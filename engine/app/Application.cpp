/*
 * Keeps the process-wide application settings in one static State that the Application functions
 * read and write. Paths, language and device id are worked out at the first request and then
 * cached, unless a setter filled them before. The device id may be read from or stored in the
 * documents folder, so SetPaths has to come before the first request for it. Reset puts everything
 * back, and the next request reads the environment again.
 */
#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/MD5String.h"
#include "kvl/data/WholeFile.h"

namespace engine {

namespace {

// An empty optional means not worked out yet; a setter fills the same slot, which keeps the
// detection from running.
struct State {
  RuntimePlatform platform = RuntimePlatform::WindowsPlayer;
  std::optional<Application::Paths> paths;
  std::vector<std::string> openedURLs;
  std::optional<SystemLanguage> language;
  std::optional<std::string> deviceId;
  std::string deviceModel = "PC";
  std::string operatingSystem = "Linux";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool quitRequested = false;
  int targetFrameRate = 60;
};

State& TheState() {
  static State state;
  return state;
}

std::string FromEnvironment(const char* variable, const char* homeFallback) {
  const char* value = std::getenv(variable);
  // Only an absolute path is taken from the variable; an unset, empty or relative one falls back
  // to the home folder, and without HOME to /tmp. With HOME=/home/u, the fallback ".cache" gives
  // /home/u/.cache.
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/" + homeFallback;
}

const Application::Paths& ThePaths() {
  State& state = TheState();
  if (!state.paths) state.paths = Application::DefaultPaths();
  return *state.paths;
}

// Accepts only the form MakeDeviceId produces, 32 lowercase hex digits, so a cut or edited file is
// not taken for an id.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

using KVL::Ascii::Lower;

// Guest sign-in uses the device id as login id and key, so it must differ between machines and stay
// the same across runs: a digest of the machine's id (never the raw id), else a random id kept in
// the documents folder.
// Every path returns the one variable id, so that it is returned in place (a move of a string
// known to be 32 long misleads GCC 12's bounds check).
std::string MakeDeviceId() {
  std::string id;
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(file);
    std::string machine;
    // Reads one word, so the line's end is not part of the digest; a file that is missing or empty
    // leads on to the next.
    if (in >> machine && !machine.empty()) {
      // The text before the machine's id is part of the digest: changing it would give every such
      // machine a new id, and with it a new guest login.
      id = Lower(KVL::MD5String::GetHashString("qvr-client device " + machine));
      return id;
    }
  }
  std::filesystem::path stored =
      std::filesystem::path(Application::persistentDataPath()) / "device-id";
  std::string why;
  // A kept id is one short line: a file of any other size is no id (and is not read whole).
  if (const auto kept = KVL::WholeFile::TryRead(stored.string(), why, 64)) {
    // Trailing line ends and spaces are dropped, since the check below wants exactly 32
    // characters.
    id.assign(kept->begin(), kept->end());
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
      id.pop_back();
    if (IsDeviceId(id)) return id;
  }
  std::random_device entropy;
  std::string bytes;
  // Sixteen random bytes go through the same digest, so the result has the form IsDeviceId accepts
  // in the next run.
  for (int i = 0; i < 16; ++i) bytes += static_cast<char>(entropy() & 0xff);
  id = Lower(KVL::MD5String::GetHashString(bytes));
  std::error_code error;
  std::filesystem::create_directories(stored.parent_path(), error);
  // The id is written under a temporary name and renamed, so an interrupted write does not leave
  // part of an id under the final name.
  std::filesystem::path temporary = stored;
  temporary += ".tmp";
  {
    // The stream closes at the end of this block, before the rename.
    std::ofstream out(temporary, std::ios::trunc);
    out << id;
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  // Skipped when an earlier step failed. The error_code overload reports a failure instead of
  // throwing, and the id is returned in either case.
  if (!error) std::filesystem::rename(temporary, stored, error);
  if (error) Log::Warning("The device id could not be stored; it holds for this run only.");
  return id;
}

// Matches by prefix, so "ko_KR.UTF-8" is Korean. The order matters for Chinese: the regions with
// traditional script must be tested before the plain "zh", which would match them too.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  auto starts = [&](std::string_view prefix) { return locale.substr(0, prefix.size()) == prefix; };
  if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO"))
    return SystemLanguage::ChineseTraditional;
  if (starts("zh")) return SystemLanguage::ChineseSimplified;
  if (starts("ko")) return SystemLanguage::Korean;
  if (starts("ja")) return SystemLanguage::Japanese;
  if (starts("en")) return SystemLanguage::English;
  if (starts("fr")) return SystemLanguage::French;
  if (starts("de")) return SystemLanguage::German;
  if (starts("es")) return SystemLanguage::Spanish;
  if (starts("pt")) return SystemLanguage::Portuguese;
  if (starts("ru")) return SystemLanguage::Russian;
  if (starts("th")) return SystemLanguage::Thai;
  if (starts("id")) return SystemLanguage::Indonesian;
  if (starts("vi")) return SystemLanguage::Vietnamese;
  // No locale, or the neutral C one such as "C.UTF-8", counts as English; a real locale outside
  // the list, such as "it_IT", is Unknown.
  if (locale.empty() || locale == "C" || locale == "POSIX" || starts("C."))
    return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

}  // namespace

const char* ToString(SystemLanguage language) {
  // There is no default label, so a compiler that checks enum switches can point out a language
  // added without a name. Unknown and values outside the enum reach the return at the end.
  switch (language) {
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Indonesian:
      return "Indonesian";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
    case SystemLanguage::Unknown:
      break;
  }
  return "Unknown";
}

RuntimePlatform Application::platform() {
  return TheState().platform;
}
void Application::set_platform(RuntimePlatform platform) {
  TheState().platform = platform;
}

bool Application::isMobilePlatform() {
  RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

// False before an engine exists as well as after it has quit.
bool Application::isPlaying() {
  return Engine::Current() != nullptr && !Engine::Current()->hasQuit();
}

const std::string& Application::persistentDataPath() {
  return ThePaths().persistentData;
}
const std::string& Application::streamingAssetsPath() {
  return ThePaths().streamingAssets;
}
const std::string& Application::temporaryCachePath() {
  return ThePaths().temporaryCache;
}
void Application::SetPaths(Paths paths) {
  TheState().paths = std::move(paths);
}

// Documents and content share the data folder, while the cache has a root of its own and can be
// cleared apart from them.
Application::Paths Application::DefaultPaths() {
  std::string data = FromEnvironment("XDG_DATA_HOME", ".local/share") + "/qvr-client";
  std::string cache = FromEnvironment("XDG_CACHE_HOME", ".cache") + "/qvr-client";
  return {data + "/documents", data + "/content", cache};
}

Application::Paths Application::PathsWithDocuments(std::string documents) {
  Paths paths = DefaultPaths();
  // Must come before the next statement, which moves documents away. The streaming assets path
  // keeps its default.
  paths.temporaryCache = (std::filesystem::path(documents) / "cache").string();
  paths.persistentData = std::move(documents);
  return paths;
}

bool Application::OpenURL(std::string_view url) {
  // Without a colon, find gives npos and the whole text becomes the scheme; the test for "://"
  // below then refuses it.
  auto scheme = url.substr(0, url.find(':'));
  std::string lower;
  for (char c : scheme) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // "://" has to start at the first colon, so "mailto:" is refused, while "HTTPS" in capitals
  // passes through its lowered copy.
  bool web = url.find("://") == scheme.size() && (lower == "http" || lower == "https");
  if (!web) {
    Log::Warning("OpenURL refused a non-web address: " + std::string(url));
    return false;
  }
  // An accepted address is only recorded, for openedURLs to return; nothing is launched here.
  TheState().openedURLs.emplace_back(url);
  return true;
}

const std::vector<std::string>& Application::openedURLs() {
  return TheState().openedURLs;
}

SystemLanguage Application::systemLanguage() {
  State& state = TheState();
  if (!state.language) {
    const char* locale = std::getenv("LC_ALL");
    // LC_ALL takes precedence over LANG, and a variable set to an empty string counts as unset.
    if (locale == nullptr || locale[0] == '\0') locale = std::getenv("LANG");
    state.language = LanguageFromLocale(locale != nullptr ? locale : "");
  }
  return *state.language;
}

void Application::set_systemLanguage(SystemLanguage language) {
  TheState().language = language;
}
const std::string& Application::deviceUniqueIdentifier() {
  State& state = TheState();
  // The first call may read and write files; later ones return the cached id.
  if (!state.deviceId) state.deviceId = MakeDeviceId();
  return *state.deviceId;
}
void Application::set_deviceUniqueIdentifier(std::string id) {
  TheState().deviceId = std::move(id);
}
const std::string& Application::deviceModel() {
  return TheState().deviceModel;
}
const std::string& Application::operatingSystem() {
  return TheState().operatingSystem;
}
NetworkReachability Application::internetReachability() {
  return TheState().reachability;
}
void Application::set_internetReachability(NetworkReachability r) {
  TheState().reachability = r;
}

void Application::Quit() {
  // The flag is set even when no engine exists, so quitRequested still reports an early Quit.
  TheState().quitRequested = true;
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

int Application::targetFrameRate() {
  return TheState().targetFrameRate;
}

void Application::set_targetFrameRate(int rate) {
  // A rate below 1 becomes 60, so readers that divide by it do not meet zero: -1 gives 60, 30
  // stays 30.
  TheState().targetFrameRate = rate >= 1 ? rate : 60;
}

bool Application::quitRequested() {
  return TheState().quitRequested;
}

// This destroys the strings behind references returned earlier by the path and device id getters,
// so callers must not keep those across a Reset.
void Application::Reset() {
  TheState() = State();
}

}  // namespace engine
