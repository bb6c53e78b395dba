#pragma once
// StartScene: the start flow's tests run in the shell's test scene with the start pages and popups
// registered (the splash page a recording one unless asked), a patch server on loopback (an empty
// first list unless a test serves another), and fakes of the login sequence and the account.
// "PAGE_Main" and "PAGE_Prolog" are recording pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "sandbox/SandboxHttpServer.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRPatch.h"
#include "startup/StartAccountPort.h"
#include "startup/StartLoginPort.h"
#include "startup/StartScreens.h"
#include "startup/StartupPorts.h"

namespace start_testing {

using KVL::testing::TempFolder;

// The login sequence: every call is noted ("PlatformLogin:3", "Hack"), with the engine's time, and
// answered by `answer` (by default: Connect, then Finished).
class FakeLogin : public StartLoginPort {
 public:
  std::vector<std::string> calls;
  std::vector<float> callTimes;
  std::function<void(const delegateLoginProcess&)> answer =
      [](const delegateLoginProcess& handler) {
        handler(true, eLoginProgress::Connect, 0, "");
        handler(true, eLoginProgress::Finished, 0, "");
      };
  std::vector<P_LoginV2Data> worlds;
  std::string lastLoginKey;
  int32_t currentWorld = 0;
  int32_t refreshTimeout = 10;

  void PlatformLogin(const std::string&, const std::string& loginKey, const std::string&,
                     eLoginTypeFlag, LoginPlatform platform,
                     delegateLoginProcess handler) override {
    lastLoginKey = loginKey;
    Note("PlatformLogin:" + std::to_string(static_cast<int>(platform)));
    if (answer) answer(handler);
  }
  void PlatformLoginHack(delegateLoginProcess handler) override {
    Note("Hack");
    if (answer) answer(handler);
  }
  const std::vector<P_LoginV2Data>& LoginV2DataList() override { return worlds; }
  int32_t CurrentWorldIDN() override { return currentWorld; }
  int32_t LoginV2RefreshTimeout() override { return refreshTimeout; }

 private:
  void Note(std::string call);
};

class FakeAccount : public StartAccountPort {
 public:
  bool loggedIn = false;
  std::set<eLOGIN_HAS_FLAG> flags;
  std::set<eLOGINPOST_HAS_FLAG> postFlags;
  bool IsLogin() override { return loggedIn; }
  bool HasLoginFlag(eLOGIN_HAS_FLAG flag) override { return flags.contains(flag); }
  void RemoveLoginFlag(eLOGIN_HAS_FLAG flag) override { flags.erase(flag); }
  bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG flag) override { return postFlags.contains(flag); }
  void RemoveLoginPostFlag(eLOGINPOST_HAS_FLAG flag) override { postFlags.erase(flag); }
};

class StartScene {
 public:
  // With `realSplash` the splash page is the start flow's own (which loads the title at once);
  // else it is a recording page and nothing of the start flow runs by itself.
  explicit StartScene(engine::testing::Harness& h, bool realSplash = false);
  ~StartScene();
  StartScene(const StartScene&) = delete;
  StartScene& operator=(const StartScene&) = delete;

  // "http://127.0.0.1:{port}/patch/{path}"
  std::string Url(const std::string& path) const;
  // The first list; "$base" stands for the data folder's URL.
  void ServeList(const std::string& xml);
  void Serve(const std::string& path, const std::string& bytes);
  void Unserve(const std::string& path);

  // Loads the title page and runs until it offers the login buttons (the download popup closed).
  bool OpenTitleToButtons();

  engine::testing::Harness& h;
  shell_testing::ShellScene shell;
  FakeLogin* login = nullptr;
  FakeAccount* account = nullptr;

 private:
  TempFolder served_;
  SandboxHttpServer server_;
};

// The sandbox's game server with these requests (the "requests" object's members), the client's
// network connected to it and pumped with the engine's frames.
class GameServer {
 public:
  GameServer(engine::testing::Harness& h, const std::string& requests);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Frames until done, within the poll loop's time limit.
  bool Until(const std::function<bool()>& done, const char* what);
  // The fields of each request of that class the server received.
  std::vector<Json> Received(const char* className) const;

  engine::testing::Harness& h;
  dispatchtest::NetworkRun run;

 private:
  engine::Engine::HookId hook_ = 0;
};

}  // namespace start_testing
