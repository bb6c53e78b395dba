// qvr-client: the client's executable. It runs the engine's frame loop over the client's scene:
// GameMain starts up and loads the splash page, which gives way to the title page; the title's
// download popup initialises the game and fetches the patch lists, the login (the login road as
// the start pages' login sequence) asks for the world when there are several, a pending patch is
// applied, and the touch to start loads "PAGE_Main". It prints each page and popup as it begins
// and, once "PAGE_Main" is asked for, the account, and leaves with the normal disconnect code.
//
//   qvr-client [--login HOST:PORT] [--world IDN] [--content DIR] [--documents DIR] [--patch URL]
//              [--autoplay] [--verbose]
//
// --autoplay taps through the start road like a player (guest, yes, a world and connect, touch to
// start). An IPv6 login address is written in brackets: --login [::1]:27010.
// Exit status 0 when the account logged in and the game was entered, 1 on a failure (one line on
// stderr), 2 on bad usage.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <pugixml.hpp>

#include "app/BootScene.h"
#include "app/GameMain.h"
#include "app/LoginRoad.h"
#include "app/main/Autoplay.h"
#include "app/main/RoadLogin.h"
#include "engine/core/Scene.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "kvl/data/Log.h"
#include "kvl/net/NetworkConfigReader.h"
#include "startup/PAGE_Title.h"
#include "startup/StartScreens.h"
#include "startup/StartupPorts.h"

namespace {

constexpr float kRoadTimeoutSeconds = 30.0f;
// The game must have been entered within this much of the engine's time.
constexpr double kRunSeconds = 120.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

int Usage(const std::string& problem) {
  std::cerr << "qvr-client: " << problem << "\n"
            << "usage: qvr-client [--login HOST:PORT] [--world IDN] [--content DIR] [--documents DIR] [--patch URL]\n"
            << "                  [--autoplay] [--verbose]\n";
  return 2;
}

int Failure(const std::string& error) {
  std::cerr << "qvr-client: error: " << error << "\n";
  return 1;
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
    if (close == std::string_view::npos || close == 1) return "an IPv6 address is written [ADDRESS]:PORT";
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
  return engine::Log::Listen([](const std::string& condition, const std::string&, engine::LogType type) {
    std::cerr << "[" << engine::ToString(type) << "] " << condition << "\n";
  });
}

}  // namespace

int main(int argc, char** argv) {
  LoginRoad::Settings settings;
  std::string content = QVR_CONTENT_DIR;
  bool verbose = false;
  bool autoplay = false;
  std::string documents, patchURL;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--autoplay") {
      autoplay = true;
    } else if (arg == "--documents" && hasValue) {
      documents = argv[++i];
    } else if (arg == "--patch" && hasValue) {
      patchURL = argv[++i];
      while (patchURL.ends_with('/')) patchURL.pop_back();
    } else if (arg == "--login" && hasValue) {
      const std::string_view value = argv[++i];
      if (const std::string problem = ParseServer(value, settings.loginHost, settings.loginPort);
          !problem.empty()) {
        return Usage("--login " + std::string(value) + ": " + problem);
      }
    } else if (arg == "--world" && hasValue) {
      if (!ParseInt(argv[++i], settings.worldIdn) || settings.worldIdn <= 0)
        return Usage("--world takes a world number");
    } else if (arg == "--content" && hasValue) {
      content = argv[++i];
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }

  const std::optional<engine::Log::Listener> logListener = InstallLogSinks(verbose);
  if (!documents.empty()) {
    engine::Application::Paths paths = engine::Application::DefaultPaths();
    paths.persistentData = documents;
    engine::Application::SetPaths(paths);
  }
  if (!patchURL.empty()) StartupPorts::App().patchURL = patchURL;
  engine::Resources::SetRoot(content);
  BootScene::RegisterResources();
  StartScreens::Register();
  StartScreens::Install();
  const auto* resource = engine::Resources::Load<engine::TextAsset>("NetworkConfig");
  if (resource == nullptr)
    return Failure("NetworkConfig does not exist in Resource (the content folder " + content + ")");
  pugi::xml_document config;
  if (const pugi::xml_parse_result parsed = config.load_string(resource->text().c_str()); !parsed) {
    return Failure(std::string("NetworkConfig is no XML document: ") + parsed.description());
  }
  settings.config = config;
  try {
    // The road's connections read the configuration now, so a bad one stops the client here.
    LoginRoad check(settings);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  auto login = std::make_unique<RoadLogin>(settings, kRoadTimeoutSeconds);
  RoadLogin& road = *login;
  StartLoginPort::Install(std::move(login));

  engine::Engine engine;
  const BootScene::Objects scene = BootScene::Build();
  bool entered = false;
  scene.main->set_ActionLogListener([&](eGAME_ACTION_LOG_TYPE type, std::span<const std::string> parameters) {
    const std::string name = parameters.empty() ? std::string() : parameters.front();
    if (type == eGAME_ACTION_LOG_TYPE::PLF) {
      std::cout << "page: " << name << std::endl;
    } else if (type == eGAME_ACTION_LOG_TYPE::POF) {
      std::cout << "popup: " << name << std::endl;
    } else if (type == eGAME_ACTION_LOG_TYPE::PL && name == "PAGE_Main") {
      entered = true;
    }
  });

  // The desktop player's frame loop, paced to the frame rate on the engine's clock.
  Autoplay player;
  const engine::IClock& clock = engine.clock();
  const double start = clock.Now();
  double nextFrame = start;
  while (!engine.hasQuit() && !entered) {
    if (clock.Now() - start > kRunSeconds) {
      return Failure(scene.main->CurrentPageName() + " did not lead into the game within 120 s" +
                     (autoplay ? std::string() : std::string(" (--autoplay plays through it)")));
    }
    // A login that failed for good shows the title's buttons again.
    if (const LoginRoad* last = road.Road(); last != nullptr && last->GetState() == LoginRoad::State::Failed) {
      for (PAGE_Title* title : engine::FindObjectsOfType<PAGE_Title>()) {
        if (title->LoginButtonsShown()) return Failure(last->Error());
      }
    }
    if (autoplay) {
      const int taps = player.Taps();
      player.Step();
      if (verbose && player.Taps() != taps) std::cerr << "autoplay: tap " << player.LastTap() << "\n";
    }
    engine.Tick();
    nextFrame += kFrameSeconds;
    const double wait = nextFrame - clock.Now();
    if (wait > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else {
      nextFrame = clock.Now();
    }
  }
  const LoginRoad* last = road.Road();
  if (!entered || last == nullptr || !last->Succeeded()) {
    return Failure("the client quit before the game was entered");
  }
  const LoginRoad::Account& account = last->GetAccount();
  std::cout << "nickname: " << account.nickname << "\n"
            << "level: " << account.level << "\n"
            << "points: " << LoginRoad::PointsText(account.points) << "\n";
  engine.RequestQuit();
  return 0;
}
