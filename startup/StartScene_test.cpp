#include "startup/StartScene_test.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "startup/PAGE_Title.h"

namespace start_testing {

void FakeLogin::Note(std::string call) {
  calls.push_back(std::move(call));
  callTimes.push_back(engine::Time::time());
}

StartScene::StartScene(engine::testing::Harness& harness, bool realSplash)
    : h(harness),
      shell(harness),
      server_(std::filesystem::path(served_.path()), {}, nullptr, nullptr,
              SandboxHttpServer::Limits{}) {
  StartupPorts::Reset();
  QVRPatch::ClearInstance();
  QVRBundleManager::Reset();
  StartScreens::Register();
  if (!realSplash) shell_testing::RegisterRecordingPage("PAGE_Splash");
  shell_testing::RegisterRecordingPage("PAGE_Main");
  shell_testing::RegisterRecordingPage("PAGE_Prolog");
  auto fakeLogin = std::make_unique<FakeLogin>();
  login = fakeLogin.get();
  StartLoginPort::Install(std::move(fakeLogin));
  auto fakeAccount = std::make_unique<FakeAccount>();
  account = fakeAccount.get();
  StartAccountPort::Install(std::move(fakeAccount));
  server_.Start(0);
  StartupPorts::App().patchURL = Url("list");
  ServeList("<Patch BaseURL=\"$base\" Version=\"1.0\" Checksum=\"CRC\"><List/></Patch>");
}

StartScene::~StartScene() {
  server_.Stop();
  StartLoginPort::Reset();
  StartAccountPort::Reset();
  QVRBundleManager::Reset();
  QVRPatch::ClearInstance();
  StartupPorts::Reset();
  // The connections keep the listeners and state a test left (a request still waiting for its
  // answer, say); each test starts with fresh ones.
  Network::ClearInstance();
  NetworkContent::ClearInstance();
}

std::string StartScene::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(server_.Port()) + "/patch/" + path;
}

void StartScene::Serve(const std::string& path, const std::string& bytes) {
  TempFolder::WriteText(served_ / path, bytes);
}
void StartScene::Unserve(const std::string& path) {
  std::filesystem::remove(served_ / path);
}

void StartScene::ServeList(const std::string& xml) {
  std::string text = xml;
  const std::string base = Url("data");
  for (size_t at = text.find("$base"); at != std::string::npos;
       at = text.find("$base", at + base.size())) {
    text.replace(at, 5, base);
  }
  Serve("list/" + QVRPatch::PATCH_FILE_NAME(), text);
}

bool StartScene::OpenTitleToButtons() {
  // The splash page has no entries here, so it gives way to the title at once.
  return KVL::testing::PollUntil([&] { h.Frames(1); },
                                 [&] {
                                   auto titles = engine::FindObjectsOfType<PAGE_Title>();
                                   return !titles.empty() && titles.front()->LoginButtonsShown();
                                 },
                                 "the title's login buttons");
}

GameServer::GameServer(engine::testing::Harness& harness, const std::string& requests)
    : h(harness),
      run(Scenario::Parse(std::string("{") + dispatchtest::kWorlds + R"(, "game": {"requests": {
            "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck"}]})" +
                              (requests.empty() ? "" : ", " + requests) + "}}}",
                          ".")) {
  hook_ = h.engine().AddPhaseHook(engine::Phase::Update, [this] { run.Frame(); });
  Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game),
                                          dispatchtest::kWorldKey);
  EXPECT_TRUE(Until([] { return Network::Instance().is_Connected(); }, "the game connection"));
}

GameServer::~GameServer() {
  h.engine().RemovePhaseHook(hook_);
}

bool GameServer::Until(const std::function<bool()>& done, const char* what) {
  return KVL::testing::PollUntil([this] { h.Frames(1); }, done, what);
}

std::vector<Json> GameServer::Received(const char* className) const {
  std::vector<Json> fields;
  for (const Json& entry : run.sandbox->Record().Of("game", className))
    fields.push_back(entry["fields"]);
  return fields;
}

}  // namespace start_testing
