// The two-stage bundle package over a loopback HTTP server.
#include "framework/core/WQX_AssetBundlePackage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/bundles/AssetBundlePacker.h"
#include "engine/core/Behaviour.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_Text.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using namespace std::chrono_literals;

// The cipher takes keys of exactly 8 characters, and this one has 8.
constexpr const char* kKey = "pkg-key8";

std::string Pack(const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& texts) {
  engine::AssetBundlePacker packer(name);
  for (const auto& [asset, text] : texts) packer.AddText(asset, text);
  std::string bytes, error;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and these helpers return a
  // string.
  EXPECT_TRUE(packer.Pack(bytes, error)) << error;
  return bytes;
}

std::string Cipher(const std::string& text) {
  std::string out;
  EXPECT_TRUE(WQX_Text::DESEncrypt(text, kKey, out));
  return out;
}

// A package: the description, and the inner bundle as the text asset "real".
std::string Package(bool security, bool withInfo = true) {
  // With security, the inner bundle, asset name and type are enciphered under kKey, but BundleName
  // stays "real" in plain text because the package looks it up as read. Without withInfo the
  // carrier holds just "real", which makes the first stage end at the missing description.
  std::string inner = Pack("inner", {{"greeting", "hello from inside"}});
  std::string name = "sprite", type = "Texture2D";
  if (security) {
    std::vector<uint8_t> enciphered;
    EXPECT_TRUE(WQX_Bytes::BytesDESEncrypt(std::vector<uint8_t>(inner.begin(), inner.end()), kKey,
                                           enciphered));
    inner.assign(enciphered.begin(), enciphered.end());
    name = Cipher(name);
    type = Cipher(type);
  }
  const std::string info =
      std::string("<?xml version=\"1.0\"?><AssetBundleInfo><BundleName>real</BundleName>") +
      "<BundleVersion>3</BundleVersion><Security>" + (security ? "true" : "false") +
      "</Security><mAssetInfos><AssetInfo><AssetName>" + name + "</AssetName><AssetType>" + type +
      "</AssetType></AssetInfo></mAssetInfos></AssetBundleInfo>";
  std::vector<std::pair<std::string, std::string>> texts = {{"real", inner}};
  if (withInfo) texts.emplace_back("_WQ_ASSET_INFO_", info);
  return Pack(security ? "carrier-secure" : (withInfo ? "carrier" : "carrier-bare"), texts);
}

struct Owner : engine::Behaviour {};

class WQX_AssetBundlePackageTest : public ::testing::Test {
 protected:
  WQX_AssetBundlePackageTest() {
    for (const auto& [path, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"/plain.pkg", Package(false)},
                                                          {"/secure.pkg", Package(true)},
                                                          {"/bare.pkg", Package(false, false)}}) {
      // Copies the bytes into the handler, since the list they come from is a temporary that ends
      // with the loop.
      server.Get(path, [bytes = bytes](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/octet-stream");
      });
    }
    // Binding before the thread starts makes the port known to Make; the wait below keeps requests
    // from coming before the server listens.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~WQX_AssetBundlePackageTest() override {
    // stop makes listen_after_bind return; without it join would keep waiting.
    server.stop();
    thread.join();
    engine::AssetBundle::UnloadAllAssetBundles(true);
  }

  // Logs a run as short lines: consecutive progress reports collapse into one "progress", while
  // their values go to progresses. Three reports and a completion give {"progress", "complete"}.
  std::shared_ptr<WQX_AssetBundlePackage> Make(const std::string& path,
                                               const std::string& key = "") {
    return std::make_shared<WQX_AssetBundlePackage>(
        owner, "http://127.0.0.1:" + std::to_string(port) + path, key,
        [this] { lines.push_back("complete"); },
        [this](float progress) {
          if (lines.empty() || lines.back() != "progress") lines.push_back("progress");
          progresses.push_back(progress);
        },
        [this](const std::string& error) { lines.push_back("error " + error); });
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      h.Frames(1);
      // Gives the server's thread real time to answer between frames.
      std::this_thread::sleep_for(1ms);
    }
  }
  // Frames until the package reported its end (at most 10 s).
  void RunToEnd() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // A last line other than "progress" counts as the end, so lines must be cleared before the
    // next run. On timeout nothing fails here; the caller's checks on lines do.
    auto ended = [&] { return !lines.empty() && lines.back() != "progress"; };
    while (!ended() && std::chrono::steady_clock::now() < deadline) RunFrames(1);
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Declared before owner, so the harness exists when owner's initializer creates the game object.
  engine::testing::Harness h;
  Owner& owner = engine::GameObject::Create("Owner").AddComponent<Owner>();
  std::vector<std::string> lines;
  std::vector<float> progresses;
};

TEST_F(WQX_AssetBundlePackageTest, BothStagesLoadTheInnerBundle) {
  for (const bool secure : {false, true}) {
    lines.clear();
    progresses.clear();
    auto package = Make(secure ? "/secure.pkg" : "/plain.pkg", secure ? kKey : "");
    package->BeginLoad();
    RunToEnd();
    EXPECT_EQ(lines, (std::vector<std::string>{"progress", "complete"})) << secure;
    // ASSERT, because the next line dereferences the loaded asset.
    ASSERT_TRUE(package->BundleContains("greeting")) << secure;
    EXPECT_EQ(package->BundleLoad<engine::TextAsset>("greeting")->text(), "hello from inside");
    EXPECT_EQ(package->BundleInfo().BundleVersion, 3);
    ASSERT_EQ(package->BundleInfo().mAssetInfos.size(), 1u);
    EXPECT_EQ(package->BundleInfo().mAssetInfos[0].AssetName, "sprite") << "deciphered when secure";
    EXPECT_EQ(package->BundleInfo().mAssetInfos[0].AssetType, "Texture2D");
    // The first stage is the first half of the progress.
    const auto second =
        std::find_if(progresses.begin(), progresses.end(), [](float p) { return p > 0.5f; });
    EXPECT_TRUE(std::all_of(progresses.begin(), second, [](float p) { return p <= 0.5f; }));
    // Starts at the first value above 0.5, so a first-stage report arriving after the second stage
    // began would break the order.
    EXPECT_TRUE(std::is_sorted(second, progresses.end()));
    package->Unload(true);
    EXPECT_FALSE(package->BundleContains("greeting"));
  }
}

TEST_F(WQX_AssetBundlePackageTest, FailuresAreReportedOnceAndStopThePackage) {
  struct Case {
    const char* path;
    const char* key;
    std::string error;
  };
  // The bare carrier fails on its missing description. With the key "short" the download succeeds
  // and the first enciphered asset name fails, so the text comes from the cipher without a step
  // number. The absent path fails inside the first job, which adds "(3)".
  const Case cases[] = {
      {"/bare.pkg", "", "error Bundle information is null!"},
      {"/secure.pkg", "short", "error Key length must be 8 character!"},
      {"/absent.pkg", "", "error (3)404 Not Found"},
  };
  for (const Case& c : cases) {
    lines.clear();
    auto package = Make(c.path, c.key);
    package->BeginLoad();
    RunToEnd();
    // Three more frames let a second report show up, if one were made, before the count.
    RunFrames(3);
    ASSERT_FALSE(lines.empty()) << c.path;
    EXPECT_EQ(lines.back(), c.error) << c.path;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("error"); }),
              1)
        << c.path;
    EXPECT_TRUE(package->IsFail());
    EXPECT_FALSE(package->BundleContains("greeting"));
  }
}

TEST_F(WQX_AssetBundlePackageTest, ACancelledPackageReportsNothing) {
  auto package = Make("/plain.pkg");
  package->BeginLoad();
  package->Cancel();
  // Drops anything reported before the cancel; the frames that follow must add nothing.
  lines.clear();
  RunFrames(20);
  EXPECT_TRUE(lines.empty());
}

TEST_F(WQX_AssetBundlePackageTest, AKeptDownloadIsReadBackNextTime) {
  TempFolder folder;
  auto first = Make("/plain.pkg");
  // Asks for the background, yet the file is complete once the run has ended, because the package
  // writes directly.
  first->WriteToFile(folder / "plain.pkg", true);
  first->BeginLoad();
  RunToEnd();
  EXPECT_FALSE(first->IsFileLoad());
  first->Unload(true);
  engine::AssetBundle::UnloadAllAssetBundles(true);

  lines.clear();
  // The server has no such path, so completing proves that the bytes came from the kept file.
  auto again = Make("/absent.pkg");
  again->WriteToFile(folder / "plain.pkg");
  again->BeginLoad();
  RunToEnd();
  EXPECT_TRUE(again->IsFileLoad());
  EXPECT_EQ(lines.back(), "complete");
  EXPECT_TRUE(again->BundleContains("greeting"));
}

}  // namespace
