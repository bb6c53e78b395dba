// qvr-patch: one headless patch pass: fetches the patch lists from the patch root URL, brings the
// build's data folder in DIR up to date (DIR/qvrdatawl for the desktop build of the WL region; the
// size alert is taken as accepted) and stores the lists in DIR.
//
//   qvr-patch --url URL --documents DIR [--content DIR] [--verbose]
//
// Prints a line per entry ("ID verdict" and "failed" when it failed), then "patch ok" or
// "patch failed: " with the failed IDs or the reason. Exit status 0 only on success, 1 on a
// failed pass, 2 on bad usage.
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/ValueText.h"
#include "startup/QVRBuildInfoAsset.h"
#include "startup/QVRPatch.h"
#include "startup/StartupPorts.h"

namespace {

struct Host : engine::Behaviour {};

int Usage(const std::string& problem) {
  std::cerr << "qvr-patch: " << problem << "\n"
            << "usage: qvr-patch --url URL --documents DIR [--content DIR] [--verbose]\n";
  return 2;
}

// Runs frames until the task has ended.
void RunToEnd(engine::Engine& engine, const engine::TaskHandle& task) {
  while (task.running()) {
    engine.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// "\nA\nB" -> "A B"
std::string IdList(std::string_view error) {
  std::string out;
  size_t start = 0;
  while (start <= error.size()) {
    size_t end = error.find('\n', start);
    if (end == std::string_view::npos) end = error.size();
    if (end > start) {
      if (!out.empty()) out += ' ';
      out += error.substr(start, end - start);
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) fails the write that passes it instead of killing the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string url, documents, content = QVR_CONTENT_DIR;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--url" || arg == "--documents" || arg == "--content";
    if (takesValue && i + 1 >= argc) return Usage(std::string(arg) + " is missing its value");
    if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--url") {
      url = argv[++i];
    } else if (arg == "--documents") {
      documents = argv[++i];
    } else if (arg == "--content") {
      content = argv[++i];
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }
  if (url.empty() || documents.empty()) return Usage("--url and --documents are needed");
  while (url.ends_with('/')) url.pop_back();

  engine::Log::SetHook(
      [verbose](const std::string& text, const std::string&, engine::LogType type) {
        if (verbose || type != engine::LogType::Log)
          std::cerr << engine::ToString(type) << ": " << text << "\n";
      });
  engine::Application::SetPaths(engine::Application::PathsWithDocuments(documents));
  engine::Resources::SetRoot(content);

  // The build information says which build this is, and so its region and data folder.
  QVRBuildInfoAsset::InstallInGlobalData();
  GlobalData::Init();
  StartupPorts::App().patchURL = url;

  engine::Engine engine;
  Host& host = engine::GameObject::Create("qvr-patch").AddComponent<Host>();
  QVRPatch& patch = QVRPatch::Instance();

  std::string fetchError;
  bool fetched = false;
  RunToEnd(engine,
           host.StartTask(patch.Begin(false, [&](bool complete, float, const std::string& error) {
             if (complete) fetched = true;
             if (!error.empty()) fetchError = error;
           })));
  if (!fetched) {
    std::cout << "patch failed: "
              << (fetchError.empty() ? "the patch list was not fetched" : fetchError) << "\n";
    return 1;
  }

  std::string passError;
  bool completed = false;
  RunToEnd(engine, host.StartTask(patch.CheckPatchInfo(
                       nullptr,
                       [&](const std::string& error, bool) {
                         completed = true;
                         passError = error;
                       },
                       [](int64_t, bool) {})));
  for (const auto& entry : patch.NewList()) {
    std::cout << entry->ID << " " << ValueText::Name(entry->RuntimeIsNewVersionType)
              << (entry->IsFailed ? " failed" : "") << "\n";
  }
  if (!completed) {
    std::cout << "patch failed: the pass did not complete\n";
    return 1;
  }
  if (!passError.empty()) {
    const bool diskFull = passError.starts_with(QVRPatch::DISKFULL_PREFIX);
    std::cout << "patch failed: " << (diskFull ? passError : IdList(passError)) << "\n";
    return 1;
  }
  std::cout << "patch ok\n";
  return 0;
}
