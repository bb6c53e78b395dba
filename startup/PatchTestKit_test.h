#pragma once
// Test kit for patch passes: the sandbox's HTTP role serving a patch folder that the test fills,
// a harness whose documents folder holds the client's data, and runners for the fetch and the
// passes with a watchdog (frames of a little real time, 20 s at most).
//
//   PatchTestKit kit;
//   kit.ServeList(R"(<Patch BaseURL="$base" Version="1.0.1"> ... </Patch>)");   // "$base": the
//   data URL kit.Serve("data/d/a.txt", "hello"); ASSERT_TRUE(kit.Fetch()); PatchTestKit::Pass pass
//   = kit.RunPass();
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Path.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "sandbox/SandboxHttpServer.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRPatch.h"
#include "startup/StartupPorts.h"

namespace patchtest {

using KVL::testing::TempFolder;

struct Host : engine::Behaviour {};

inline uint32_t Crc(const std::string& bytes) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class PatchTestKit {
 public:
  // One progress report of a pass, as the download popup receives it.
  struct Report {
    int32_t count = 0;
    int32_t total = 0;
    float progress = 0.0f;
    int32_t index = 0;
    eQVRPatch_ApplyState state = eQVRPatch_ApplyState::Download;
    int64_t totalSize = 0;
    int64_t downloaded = 0;
    bool showSizes = false;
  };
  struct Pass {
    bool completed = false;
    std::string error;
    bool retry = false;
    std::vector<int64_t> sizeChecks;  // the sizes the size check was asked about
    std::vector<Report> reports;      // in the order they came
  };

  PatchTestKit()
      : server_(std::filesystem::path(served_.path()), {}, nullptr, nullptr,
                SandboxHttpServer::Limits{}),
        host_(engine::GameObject::Create("PatchHost").AddComponent<Host>()) {
    StartupPorts::Reset();
    GlobalData::Reset();
    QVRPatch::ClearInstance();
    QVRBundleManager::Reset();
    server_.Start(0);
    StartupPorts::App().patchURL = Url("1.0/win");
  }
  ~PatchTestKit() {
    QVRBundleManager::Reset();
    QVRPatch::ClearInstance();
    StartupPorts::Reset();
    GlobalData::Reset();
    server_.Stop();
  }

  QVRPatch& patch() { return QVRPatch::Instance(); }
  engine::testing::Harness& harness() { return h_; }

  // "http://127.0.0.1:{port}/patch/{path}"
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.Port()) + "/patch/" + path;
  }
  // Places a file in the served folder.
  void Serve(const std::string& path, const std::string& bytes) {
    TempFolder::WriteText(served_ / path, bytes);
  }
  void Unserve(const std::string& path) { std::filesystem::remove(served_ / path); }
  // The main (and common) list; "$base" stands for the data URL, "$common" for the common list's
  // URL.
  void ServeList(const std::string& xml) {
    Serve("1.0/win/" + QVRPatch::PATCH_FILE_NAME(), Expand(xml));
  }
  void ServeCommon(const std::string& xml) {
    Serve("1.0/win/" + QVRPatch::COMMON_FILE_NAME(), Expand(xml));
  }
  std::string Expand(const std::string& xml) const {
    return Replace(Replace(xml, "$base", Url("data")), "$common",
                   Url("1.0/win/" + QVRPatch::COMMON_FILE_NAME()));
  }

  // A path in the client's data folder.
  std::string Data(const std::string& relative) const { return URLData::GetDataFilePath(relative); }
  std::string ReadData(const std::string& relative) const {
    return TempFolder::ReadText(Data(relative));
  }
  void WriteData(const std::string& relative, const std::string& bytes) {
    TempFolder::WriteText(Data(relative), bytes);
  }
  bool HasData(const std::string& relative) const {
    return std::filesystem::exists(Data(relative));
  }
  // The stored main list's text ("" when none is stored).
  std::string StoredList() const {
    const std::string path = WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME());
    return std::filesystem::exists(path) ? TempFolder::ReadText(path) : std::string();
  }

  // Runs the fetch; true when it completed without an error.
  bool Fetch(bool recovery = false) {
    fetchError.clear();
    bool complete = false;
    Run(host_.StartTask(patch().Begin(recovery, [&](bool done, float, const std::string& error) {
      complete = complete || done;
      if (!error.empty()) fetchError = error;
    })));
    return complete && fetchError.empty();
  }
  Pass RunPass() {
    Pass pass;
    Run(host_.StartTask(
        patch().CheckPatchInfo(Recorder(pass), Completion(pass),
                               [&](int64_t size, bool) { pass.sizeChecks.push_back(size); })));
    return pass;
  }
  Pass RunRetry() {
    Pass pass;
    Run(host_.StartTask(patch().RetryDownload(Recorder(pass), Completion(pass))));
    return pass;
  }
  // Fetch and pass in one; the pass's outcome.
  Pass Update() {
    EXPECT_TRUE(Fetch()) << fetchError;
    return RunPass();
  }

  std::string fetchError;

 private:
  static QVRPatch::delegatePatchCallback Recorder(Pass& pass) {
    return
        [&pass](int32_t count, int32_t total, float progress, int32_t index,
                eQVRPatch_ApplyState state, int64_t totalSize, int64_t downloaded, bool showSizes) {
          pass.reports.push_back(
              Report{count, total, progress, index, state, totalSize, downloaded, showSizes});
        };
  }
  static QVRPatch::delegatePatchComplete Completion(Pass& pass) {
    return [&pass](const std::string& error, bool retry) {
      pass.completed = true;
      pass.error = error;
      pass.retry = retry;
    };
  }
  void Run(const engine::TaskHandle& task) {
    ASSERT_TRUE(KVL::testing::PollUntil([&] { h_.Frames(1); }, [&] { return !task.running(); },
                                        "the patch task's end", std::chrono::seconds(20),
                                        std::chrono::microseconds(300)));
  }

  engine::testing::Harness h_;
  TempFolder served_;
  SandboxHttpServer server_;
  Host& host_;
};

}  // namespace patchtest
