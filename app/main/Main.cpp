// qvr-client: the client's executable. It runs the engine's frame loop over the client's scene:
// GameMain starts up and loads the splash page, which gives way to the title page; the title's
// download popup initialises the game and fetches the patch lists, the login (the platform's
// sign-in and login sequence, QVRLogin, which fills the player models) asks for the world when
// there are several, a pending patch is applied, and the touch to start loads "PAGE_Main". It
// prints each page and popup as it begins and, once the home page's start-up sequence has ended,
// the account.
//
//   qvr-client [--login HOST:PORT] [--world IDN] [--content DIR] [--documents DIR] [--patch URL]
//              [--autoplay] [--route NAME|FILE] [--record FILE] [--show] [--check-texts]
//              [--verbose]
//              [--help]
//
// --autoplay plays the default road, the route "core-loop" (sandbox/routes/core-loop.route: the
// start road into the home page, then a world dungeon stage's battle, its result and home again);
// --route plays another one, such as "start" (guest, yes, a world and connect, touch to start, the
// notice). A route's request steps read the sandbox's record (--record). --show prints each page's
// and popup's outline once it has settled, and each toast as it begins; --check-texts fails the run
// on a shown text, a toast's too, that is a string the client lacks (a string-table key, an
// unfilled "{0}"), printed or not. Under a route the game's time advances 1/60 s a frame however
// long the frame took, so that a road plays the same every run; real play keeps real time. With
// --documents the picture cache is the documents folder's "cache" folder, so that a run writes
// nowhere outside the folder it was given. An IPv6 login address is written in brackets: --login
// [::1]:27010. Exit status 0 when the account logged in and the game was entered (or the route was
// played to its end), 1 on a failure (one line on stderr), 2 on bad usage.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/Alarm.h"
#include "app/BootScene.h"
#include "app/GameMain.h"
#include "app/LoginRoad.h"
#include "app/main/Composition.h"
#include "app/main/ConnectionWatch.h"
#include "app/main/Route.h"
#include "app/main/RoutePlayer.h"
#include "app/main/ShowOutline.h"
#include "app/main/WriteFailureNotice.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "framework/core/WQ_Util.h"
#include "kvl/data/Log.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/NetworkConfigReader.h"
#include "net/dispatch/Network.h"
#include "net/messages/P_LoginV2Data.h"
#include "platform/PlatformStartPort.h"
#include "platform/StartClientPorts.h"
#include "platform/WQN_VideoView.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "screens/home/PAGE_Main.h"
#include "screens/results/ResultTemplates.h"
#include "screens/social/ChattingManagerComponent.h"
#include "startup/PAGE_Splash.h"
#include "startup/PAGE_Title.h"
#include "startup/POPUP_Download.h"
#include "startup/QVRPatch.h"
#include "startup/StartLoginPort.h"
#include "startup/StartupPorts.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"

namespace {

// The game must have been entered within this much real time.
constexpr double kRunSeconds = 120.0;
// One frame at the application's target frame rate (the settings' low quality halves it).
double FrameSeconds() {
  return 1.0 / engine::Application::targetFrameRate();
}

constexpr const char* kUsage =
    "usage: qvr-client [--login HOST:PORT] [--world IDN] [--content DIR] [--documents DIR] "
    "[--patch URL]\n"
    "                  [--autoplay] [--route NAME|FILE] [--record FILE] [--show] [--check-texts] "
    "[--verbose]\n"
    "                  [--help]\n";

// What each option does, for --help; a bad command line gets only the short usage.
constexpr const char* kOptions =
    "\n"
    "  --login HOST:PORT  the login server to connect to, IPv6 in brackets ([::1]:27010)\n"
    "                     (default: the one content/NetworkConfig.xml names)\n"
    "  --world IDN        answer the world choice with this world instead of asking\n"
    "  --content DIR      the client's built-in resources (default: the build's staged content/)\n"
    "  --documents DIR    the documents folder: saves, downloaded data and, in its folder cache,\n"
    "                     the downloaded pictures (default: $XDG_DATA_HOME/qvr-client/documents)\n"
    "  --patch URL        the patch root the download popup fetches its lists from\n"
    "  --autoplay         play the default road (route core-loop) like a player\n"
    "  --route NAME|FILE  play a route of sandbox/routes/ or a route file (implies --autoplay);\n"
    "                     its step list is described in app/main/Route.h\n"
    "  --record FILE      the sandbox's request record that a route's request steps read\n"
    "  --show             print what each page and popup shows once it has settled, and each "
    "toast\n"
    "                     (the rule for what is listed: app/main/ShowOutline.h)\n"
    "  --check-texts      fail the run on a shown text or toast that is a string-table key or an\n"
    "                     unfilled {0}\n"
    "  --verbose          print the session and engine logs and the route's taps\n"
    "  --help             print this text\n"
    "\n"
    "Exits 0 once the home page has run its start-up sequence (or the route has ended), 1 on a\n"
    "failure with one line on stderr, 2 on bad usage.\n";

int Usage(const std::string& problem) {
  std::cerr << "qvr-client: " << problem << "\n" << kUsage;
  return 2;
}

int Failure(const std::string& error, bool prefixed = true) {
  std::cerr << (prefixed ? "qvr-client: error: " : "") << error << "\n";
  return 1;
}

// The value an option takes, as the usage names it; none for an option without a value.
const char* ValueOf(std::string_view option) {
  static constexpr std::pair<std::string_view, const char*> kValues[] = {
      {"--login", "HOST:PORT"}, {"--world", "IDN"}, {"--content", "DIR"},
      {"--documents", "DIR"},   {"--patch", "URL"}, {"--route", "NAME|FILE"},
      {"--record", "FILE"}};
  for (const auto& [name, value] : kValues)
    if (name == option) return value;
  return nullptr;
}

// A route by name (sandbox/routes/NAME.route) or by file.
std::string RouteFile(const std::string& route) {
  if (route.find('/') != std::string::npos || route.ends_with(".route")) return route;
  return std::string(QVR_ROUTES_DIR) + "/" + route + ".route";
}

bool HasPageScreen(const std::string& name) {
  PrefabManager* prefabs = PrefabManager::Instance();
  return prefabs == nullptr || engine::TemplateRegistry::Contains(
                                   prefabs->PrefabPath(PrefabRoot::ePREFAB_TYPE::PAGE, name));
}

bool ParseInt(std::string_view text, int32_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// HOST:PORT, with an IPv6 address in brackets ("[::1]:27010"); the empty text when it reads, else
// what is wrong with it.
std::string ParseServer(std::string_view value, std::string& host, int32_t& port) {
  std::string_view portText;
  if (value.starts_with('[')) {
    const size_t close = value.find("]:");
    if (close == std::string_view::npos || close == 1)
      return "an IPv6 address is written [ADDRESS]:PORT";
    host = std::string(value.substr(1, close - 1));
    portText = value.substr(close + 2);
  } else {
    const size_t colon = value.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return "it takes HOST:PORT";
    host = std::string(value.substr(0, colon));
    if (host.find(':') != std::string::npos) return "an IPv6 address is written [ADDRESS]:PORT";
    portText = value.substr(colon + 1);
  }
  std::string reason;
  if (!KVL::NetworkConfigReader::ParsePort(portText, port, reason)) {
    return "'" + std::string(portText) + "' is no port (1 to 65535)";
  }
  return {};
}

// Without --verbose the pages, popups and the road's outcome are the only output.
std::optional<engine::Log::Listener> InstallLogSinks(bool verbose) {
  if (!verbose) return std::nullopt;
  KVL::Log::_Log = [](const std::string& text) { std::cerr << text << "\n"; };
  return engine::Log::Listen(
      [](const std::string& condition, const std::string&, engine::LogType type) {
        std::cerr << "[" << engine::ToString(type) << "] " << condition << "\n";
      });
}

// The login sequence as the title reaches it, noting how the last login failed. A connect that
// fails is retried once by the title; any other failure, or a second one, ends the run.
class WatchedLogin : public StartLoginPort {
 public:
  // `beforeLogin` runs before every login (the command line's login server); `watch` names the
  // connection that ended.
  WatchedLogin(std::unique_ptr<StartLoginPort> inner, std::function<void()> beforeLogin,
               const ConnectionWatch& watch)
      : inner_(std::move(inner)), beforeLogin_(std::move(beforeLogin)), watch_(watch) {}

  void PlatformLogin(const std::string& loginId, const std::string& loginKey,
                     const std::string& loginName, eLoginTypeFlag loginType, LoginPlatform platform,
                     delegateLoginProcess handler) override {
    if (beforeLogin_) beforeLogin_();
    inner_->PlatformLogin(loginId, loginKey, loginName, loginType, platform,
                          Watch(std::move(handler)));
  }
  void PlatformLoginHack(delegateLoginProcess handler) override {
    if (beforeLogin_) beforeLogin_();
    inner_->PlatformLoginHack(Watch(std::move(handler)));
  }
  void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback) override {
    inner_->CheckPlatformLogin(platform, std::move(callback));
  }
  void PlatformLogout(LoginPlatform platform) override { inner_->PlatformLogout(platform); }
  void Logout(LoginPlatform platform, eLoginTypeFlag loginType) override {
    inner_->Logout(platform, loginType);
  }
  std::string GetWorldName() override { return inner_->GetWorldName(); }
  void ClearLoginHandler() override { inner_->ClearLoginHandler(); }
  void ResetLastLoginTime() override { inner_->ResetLastLoginTime(); }
  const std::vector<P_LoginV2Data>& LoginV2DataList() override { return inner_->LoginV2DataList(); }
  int32_t CurrentWorldIDN() override { return inner_->CurrentWorldIDN(); }
  int32_t LoginV2RefreshTimeout() override { return inner_->LoginV2RefreshTimeout(); }

  // The failure that ends the run, once there is one.
  const std::string& Fatal() const { return fatal_; }

 private:
  delegateLoginProcess Watch(delegateLoginProcess handler) {
    return [this, handler = std::move(handler)](bool success, eLoginProgress progress,
                                                int32_t error, const std::string& message) {
      if (success && progress == eLoginProgress::Login) reachedGame_ = true;
      if (!success) Note(progress, error, message);
      if (handler) handler(success, progress, error, message);
    };
  }
  void Note(eLoginProgress progress, int32_t error, const std::string& message) {
    const bool connectFail = error == static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail);
    if (connectFail && progress != eLoginProgress::GameServerMaintenance && ++connectFails_ < 2)
      return;
    fatal_ = watch_.Failure(
        error, message, reachedGame_ ? KVL::ServerType::GameServer : KVL::ServerType::LoginServer);
  }

  std::unique_ptr<StartLoginPort> inner_;
  std::function<void()> beforeLogin_;
  const ConnectionWatch& watch_;
  int connectFails_ = 0;
  bool reachedGame_ = false;
  std::string fatal_;
};

// --world: the world select answers with that world at once. A world the login server does not
// list, or one under maintenance, would be taken as a cancelled choice and the title would wait
// for ever: that ends the run instead, naming the world.
class FixedWorld : public PlatformStartPort {
 public:
  explicit FixedWorld(int32_t world) : world_(world) {}
  void OpenWorldSelect(WorldSelectAnswer answer) override {
    const std::vector<P_LoginV2Data>& worlds = StartLoginPort::Get().LoginV2DataList();
    const auto listed = std::find_if(worlds.begin(), worlds.end(),
                                     [&](const P_LoginV2Data& w) { return w.world_idn == world_; });
    if (listed == worlds.end()) {
      std::string names;
      for (const P_LoginV2Data& w : worlds)
        names += (names.empty() ? "" : ", ") + std::to_string(w.world_idn) + " (" + w.name + ")";
      failure_ = "--world " + std::to_string(world_) + ": the login server lists no such world" +
                 (names.empty() ? std::string(" (it lists none)") : " (it lists " + names + ")");
      return;
    }
    if (listed->is_maintenance) {
      failure_ = "--world " + std::to_string(world_) + ": the world " + listed->name +
                 " is under maintenance";
      return;
    }
    if (answer) answer(1, world_);
  }
  // Why the world could not be chosen, once it could not.
  const std::string& Failure() const { return failure_; }

 private:
  int32_t world_;
  std::string failure_;
};

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) would kill the client at the first write past it: ignored, that
  // write fails with "File too large" and is told as any write that fails.
  std::signal(SIGXFSZ, SIG_IGN);
  LoginRoad::Settings settings;
  std::string content = QVR_CONTENT_DIR;
  bool verbose = false;
  bool autoplay = false;
  bool show = false;
  bool checkTexts = false;
  std::string documents, patchURL, routeName, recordFile;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (const char* value = ValueOf(arg); value != nullptr && i + 1 >= argc)
      return Usage(std::string(arg) + " is missing its value (" + std::string(arg) + " " + value +
                   ")");
    if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--help") {
      std::cout << kUsage << kOptions;
      return 0;
    } else if (arg == "--autoplay") {
      autoplay = true;
    } else if (arg == "--route") {
      routeName = argv[++i];
      autoplay = true;
    } else if (arg == "--record") {
      recordFile = argv[++i];
    } else if (arg == "--show") {
      show = true;
    } else if (arg == "--check-texts") {
      checkTexts = true;
    } else if (arg == "--documents") {
      documents = argv[++i];
    } else if (arg == "--patch") {
      patchURL = argv[++i];
      while (patchURL.ends_with('/')) patchURL.pop_back();
    } else if (arg == "--login") {
      const std::string_view value = argv[++i];
      if (const std::string problem = ParseServer(value, settings.loginHost, settings.loginPort);
          !problem.empty()) {
        return Usage("--login " + std::string(value) + ": " + problem);
      }
    } else if (arg == "--world") {
      if (!ParseInt(argv[++i], settings.worldIdn) || settings.worldIdn <= 0)
        return Usage("--world takes a world number");
    } else if (arg == "--content") {
      content = argv[++i];
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }

  const std::optional<engine::Log::Listener> logListener = InstallLogSinks(verbose);
  const WriteFailureNotice writeFailures(std::cerr);
  std::optional<Route> route;
  if (autoplay) {
    try {
      route = Route::Load(RouteFile(routeName.empty() ? "core-loop" : routeName));
    } catch (const Route::Error& e) {
      return Failure(e.what());
    }
    if (!route->device.empty()) engine::Application::set_deviceUniqueIdentifier(route->device);
    // Posing as a phone: the platform layer then talks to the native stand-in's modules, which
    // answer as a device would (its video view plays the prologue's videos).
    if (route->platform == "android")
      engine::Application::set_platform(engine::RuntimePlatform::Android);
  }
  if (!documents.empty()) {
    engine::Application::SetPaths(engine::Application::PathsWithDocuments(documents));
  }
  // A documents folder that takes no file stops the start before anything tries to save there.
  if (const std::string failure = PAGE_Splash::DocumentsStartFailure(); !failure.empty())
    return Failure(failure);
  if (!patchURL.empty()) StartupPorts::App().patchURL = patchURL;
  engine::Resources::SetRoot(content);
  Composition::RegisterTemplates();
  const auto* resource = engine::Resources::Load<engine::TextAsset>("NetworkConfig");
  if (resource == nullptr)
    return Failure("NetworkConfig does not exist in Resource (the content folder " + content + ")");
  pugi::xml_document config;
  if (const pugi::xml_parse_result parsed = config.load_string(resource->text().c_str()); !parsed) {
    return Failure(std::string("NetworkConfig is no XML document: ") + parsed.description());
  }
  settings.config = config;
  try {
    // The connections read the configuration at start-up, so a bad one stops the client here.
    LoginRoad check(settings);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  // A route's game time moves in fixed steps; real play's with the steady clock.
  engine::ManualClock gameClock;
  engine::Engine engine(autoplay ? &gameClock : nullptr);
  // The connections' configuration is read when the game initialises; the login server given on
  // the command line replaces its address for every login.
  ConnectionWatch connections;
  auto watched = std::make_unique<WatchedLogin>(
      StartClientPorts::MakeLogin(),
      [&settings] {
        if (!settings.loginHost.empty())
          Network::Instance().SetCustomLoginHost(settings.loginHost, settings.loginPort);
      },
      connections);
  const WatchedLogin& login = *watched;
  Composition::Overrides overrides;
  overrides.login = std::move(watched);
  const FixedWorld* fixedWorld = nullptr;
  if (settings.worldIdn > 0) {
    auto world = std::make_unique<FixedWorld>(settings.worldIdn);
    fixedWorld = world.get();
    overrides.worldSelect = std::move(world);
  }
  Composition::InstallPorts(std::move(overrides));
  const BootScene::Objects scene = BootScene::Build();
  // The framework's task host: web pictures (banners, event and notice pictures) load on it.
  scene.managers->AddComponent<WQ_Util>();
  std::optional<RoutePlayer> player;
  if (route) player.emplace(std::move(*route), engine.scene(), recordFile, std::cout);
  if (player) player->SetPatchRoot(patchURL);
  if (player && verbose)
    player->OnTap([](const std::string& step) { std::cerr << "autoplay: " << step << "\n"; });
  const bool outlines = show || checkTexts;
  ShowSchedule shows(show ? &std::cout : nullptr);
  // A toast is checked as it begins: it is often gone before any screen has settled.
  struct ToastWatch {
    explicit ToastWatch(ShowSchedule* schedule) {
      if (schedule != nullptr)
        Alarm::onShow = [schedule](std::string_view text) { schedule->Toast(text); };
    }
    ~ToastWatch() { Alarm::onShow = nullptr; }
  } toasts(outlines ? &shows : nullptr);
  // Entered: the home page has begun, after its load ran the start-up sequence's first steps.
  bool entered = false;
  scene.main->set_ActionLogListener(
      [&](eGAME_ACTION_LOG_TYPE type, std::span<const std::string> parameters) {
        const std::string name = parameters.empty() ? std::string() : parameters.front();
        const auto begun = [&](RoutePlayer::Screen screen, const std::string& line) {
          std::cout << line << std::endl;
          if (player) player->Begun(screen, name);
          if (outlines) shows.Begun(name, engine::Time::frameCount());
        };
        if (type == eGAME_ACTION_LOG_TYPE::PLF) {
          begun(RoutePlayer::Screen::Page, "page: " + name);
          if (name == "PAGE_Main") {
            entered = true;
            connections.SetEntered();
          }
        } else if (type == eGAME_ACTION_LOG_TYPE::POF) {
          begun(RoutePlayer::Screen::Popup, "popup: " + name);
        } else if (type == eGAME_ACTION_LOG_TYPE::PL && !HasPageScreen(name)) {
          // A page of a screen not built yet: the road reached it, and it shows nothing.
          begun(RoutePlayer::Screen::Page, "page: " + name + " (no screen yet)");
        }
      });
  // ---- the battle screen: the decided line, and the route's battle step plays it out on auto
  PAGE_Battle::onBattleDecided = [&](const std::string& line) {
    std::cout << line << std::endl;
    if (player) player->Begun(RoutePlayer::Screen::Battle, "decided");
  };
  if (player) {
    player->OnBattle([] {
      PAGE_Battle* battle = PAGE_Battle::Current();
      if (battle == nullptr) return false;
      if (battle->IsBattleBegin() && !battle->IsCurrentAutoBattle()) battle->SetAutoBattle(true);
      return true;
    });
  }
  // A patch the full disk stopped: its box quits the game, and the run ends now, saying why.
  std::string patchFailure;
  POPUP_Download::onDiskFull = [&](const std::string& error) {
    patchFailure = "the patch cannot be saved, the disk is full: " + error;
  };
  // Patch lists that did not arrive: their box waits for a retry, which a route gives (or its step
  // times out naming itself); without a route nobody would, and the run ends now, naming the patch.
  std::string patchListFailure;
  POPUP_Download::onListsFailed = [&](const std::string& words) {
    patchListFailure =
        "the patch lists did not arrive from " + StartupPorts::PatchURL() + ": " + words;
  };
  UI_Dialogue::onTalkBegin = [&](int scene) {
    std::cout << "talk: " << scene << std::endl;
    if (player) player->Begun(RoutePlayer::Screen::Talk, std::to_string(scene));
  };
  UI_Dialogue::onGuideBegin = [&](int scene, int step) {
    const std::string name = std::to_string(scene) + "/" + std::to_string(step);
    std::cout << "guide: " << name << std::endl;
    if (player) player->Begun(RoutePlayer::Screen::Guide, name);
  };
  // ---- the native video view: each video's answers
  WQN_VideoView::onAnswer = [&](const std::string& video, const std::string& answer) {
    std::cout << "video: " << video << " " << answer << std::endl;
    if (player && !answer.starts_with("prepared")) player->Begun(RoutePlayer::Screen::Video, video);
  };
  // ---- the chat: each channel the chat manager enters
  ChattingManagerComponent::onChannelEntered = [&](int channel) {
    std::cout << "chat: channel " << channel << std::endl;
    if (player) player->Begun(RoutePlayer::Screen::Chat, std::to_string(channel));
  };

  // The desktop player's frame loop, paced to the frame rate on the steady clock.
  const engine::IClock& clock = engine.clock();
  const engine::SteadyClock realClock;
  const double start = realClock.Now();
  double nextFrame = start;
  // Each frame's missing strings on stderr; the run fails once the frame's outlines are out.
  const auto checked = [&](const std::vector<std::string>& missing) {
    if (!checkTexts) return true;
    for (const std::string& line : missing) std::cerr << "missing string: " << line << "\n";
    return missing.empty();
  };
  bool portsChecked = false;
  // Entered, the client stays until the home page's start-up sequence has ended, or until the
  // tutorial, which holds that sequence back, waits on screen for the player.
  auto settled = [] {
    const PAGE_Main* home = PAGE_Main::Current();
    return home != nullptr && (home->IsStartupSequenceOver() || DialoguePort::Get().IsShow());
  };
  // With a route, the run ends with its last step, once a home page that began has settled.
  const auto done = [&] {
    if (!player) return entered && settled();
    return player->Finished() && (PAGE_Main::Current() == nullptr || (entered && settled()));
  };
  // A route's steps have their own bounds (its videos and battles take their own time): for a
  // route the bound on the way into the game counts from its last step.
  double boundFrom = start;
  while (!engine.hasQuit() && !done()) {
    if (player && !player->Finished()) boundFrom = realClock.Now();
    if (!entered && realClock.Now() - boundFrom > kRunSeconds) {
      if (!patchListFailure.empty()) return Failure(patchListFailure);
      if (QVRPatch::Instance().FetchingLists()) {
        return Failure("the patch lists from " + StartupPorts::PatchURL() +
                       " did not arrive within 120 s: the update server did not answer");
      }
      return Failure(scene.main->CurrentPageName() + " did not lead into the game within 120 s" +
                     (autoplay ? std::string() : std::string(" (--autoplay plays through it)")));
    }
    if (!connections.Fatal().empty()) return Failure(connections.Fatal());
    if (!login.Fatal().empty()) return Failure(login.Fatal());
    if (fixedWorld != nullptr && !fixedWorld->Failure().empty())
      return Failure(fixedWorld->Failure());
    if (!patchFailure.empty()) return Failure(patchFailure);
    if (!player && !patchListFailure.empty()) return Failure(patchListFailure);
    if (!PAGE_Splash::StartFailure().empty()) return Failure(PAGE_Splash::StartFailure());
    if (player) {
      player->Step(clock.Now());
      if (!player->Failure().empty()) return Failure(player->Failure(), false);
    }
    const double frameSeconds = FrameSeconds();
    if (autoplay) gameClock.Advance(frameSeconds);
    engine.Tick();
    // Once the shell's scene has started, every port of a built subsystem is in place.
    if (!portsChecked) {
      portsChecked = true;
      if (const std::vector<std::string> missing = Composition::MissingPorts(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        return Failure("start-up left the ports of built subsystems on their safe answers: " +
                       names);
      }
    }
    if (outlines && !checked(shows.Frame(engine.scene(), engine::Time::frameCount()))) {
      return Failure("a shown text is a string the client lacks (lines above)");
    }
    nextFrame += frameSeconds;
    const double wait = nextFrame - realClock.Now();
    if (wait > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else {
      nextFrame = realClock.Now();
    }
  }
  if (outlines && !checked(shows.Frame(engine.scene(), -1))) {
    return Failure("a shown text is a string the client lacks (lines above)");
  }
  if (!PAGE_Splash::StartFailure().empty()) return Failure(PAGE_Splash::StartFailure());
  if (!done() || !PlayerDataBaseManager::mIsLogin())
    return Failure("the client quit before the game was entered");
  const PlayerData& account = PlayerData::Instance();
  std::cout << "nickname: " << account.AccountNickName() << "\n"
            << "level: " << account.AccountLevel() << "\n"
            << "points: " << LoginRoad::PointsOfPlayer() << "\n";
  engine.RequestQuit();
  return 0;
}
