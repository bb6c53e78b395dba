// The bundle load job against a real HTTP server on loopback, and file URLs.
#include "framework/core/WQX_AssetBundle.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQ_Util.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using namespace std::chrono_literals;

std::string PackedBundle() {
  engine::AssetBundlePacker packer("greetings");
  packer.AddText("hello", "hello from the bundle");
  std::string bytes, error;
  EXPECT_TRUE(packer.Pack(bytes, error)) << error;
  return bytes;
}

struct Owner : engine::Behaviour {};

class WQX_AssetBundleTest : public ::testing::Test {
 protected:
  WQX_AssetBundleTest() {
    // Reads the fixture's bundle on the server's thread. This needs no lock, because bundle is
    // const and, being declared before server, outlives it.
    server.Get("/greetings.bundle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(bundle, "application/octet-stream");
    });
    // Answers with success and bytes that are no bundle, so the download passes and the job fails
    // at making the bundle.
    server.Get("/junk.bundle", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("junk", "text/plain");
    });
    server.Get("/versioned.bundle", [this](const httplib::Request& req, httplib::Response& res) {
      queries.push_back(req.has_param("refresh") ? "refresh=" + req.get_param_value("refresh")
                                                 : "plain");
      res.set_content(bundle, "application/octet-stream");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~WQX_AssetBundleTest() override {
    // The thread is joined while the members its handlers use still exist.
    server.stop();
    thread.join();
    engine::AssetBundle::UnloadAllAssetBundles(true);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // Logs reports in order, each prefixed with the job's id, and after a completion one more line
  // for the asset. The asset is read inside the handler, so the checks cover the bundle's content
  // as well as its arrival.
  std::shared_ptr<WQX_AssetBundle> Make(const std::string& url) {
    return std::make_shared<WQX_AssetBundle>(
        "bundle-1", url,
        [this](const std::string& id, float progress) {
          lines.push_back(id + " progress");
          (void)progress;
        },
        [this](const std::string& id, engine::AssetBundle* loaded) {
          lines.push_back(id + " complete");
          auto* text = loaded->LoadAsset<engine::TextAsset>("hello");
          lines.push_back(text != nullptr ? text->text() : "no asset");
        },
        [this](const std::string& id, const std::string& error) {
          lines.push_back(id + " " + error);
        });
  }
  // Frames with a little real time each until the task ends (at most 10 s).
  void Run(engine::TaskHandle task) {
    // On a timeout ASSERT leaves just this helper; the test goes on to its own checks.
    ASSERT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !task.running(); },
                                        "the task's end", 10s, 1ms));
  }
  // The lines after the progress reports, which must all come first.
  std::vector<std::string> Ending() {
    // Skips the leading progress lines but keeps a later one, which then fails the comparison:
    // {progress, progress, complete, text} gives {complete, text}.
    size_t i = 0;
    while (i < lines.size() && lines[i] == "bundle-1 progress") ++i;
    return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
  }

  const std::string bundle = PackedBundle();
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::vector<std::string> queries;  // written on the server's thread, read after the job
  engine::testing::Harness h;
  Owner& owner = engine::GameObject::Create("Owner").AddComponent<Owner>();
  std::vector<std::string> lines;
};

TEST_F(WQX_AssetBundleTest, DownloadsReportProgressThenTheLoadedBundle) {
  // The job's shared_ptr is a temporary gone after this statement; the task keeps the job alive
  // until it ends.
  Run(owner.StartTask(Make(Url("/greetings.bundle"))->Load()));
  EXPECT_EQ(lines.front(), "bundle-1 progress");
  EXPECT_EQ(Ending(), (std::vector<std::string>{"bundle-1 complete", "hello from the bundle"}));
}

TEST_F(WQX_AssetBundleTest, FailuresNameTheirStep) {
  TempFolder folder;
  TempFolder::WriteText(folder / "local.bundle", bundle);
  struct Case {
    std::string url;
    std::vector<std::string> ending;
  };
  // Each failure stops at a different step: no URL at (2), an unknown path at (3), junk bytes at
  // (4). The file URL is the case that succeeds, and it needs no server.
  const Case cases[] = {
      {"", {"bundle-1 (2)URL is Null or Empty"}},
      {Url("/absent.bundle"), {"bundle-1 (3)404 Not Found"}},
      {Url("/junk.bundle"), {"bundle-1 (4)bundle is null!"}},
      {"file://" + (folder / "local.bundle"), {"bundle-1 complete", "hello from the bundle"}},
  };
  for (const Case& c : cases) {
    lines.clear();
    auto job = Make(c.url);
    // Load can finish before it returns, as a job stopped by its first check may. That is why
    // lines is cleared beforehand and a task already done is not handed to the owner.
    engine::Task task = job->Load();
    if (!task.done()) Run(owner.StartTask(std::move(task)));
    EXPECT_EQ(Ending(), c.ending) << c.url;
    engine::AssetBundle::UnloadAllAssetBundles(true);
  }
}

TEST_F(WQX_AssetBundleTest, ACancelledJobReportsNothingMore) {
  auto job = Make(Url("/greetings.bundle"));
  engine::TaskHandle task = owner.StartTask(job->Load());
  // Cleared after the start, so what counts is what comes after the cancel. Run still expects the
  // task to end.
  lines.clear();
  job->Cancel();
  Run(task);
  EXPECT_TRUE(lines.empty());
}

TEST_F(WQX_AssetBundleTest, AVersionAsksForItsOwnAddressAndTheDownloadCanBeKept) {
  TempFolder folder;
  // Version 3 adds the refresh parameter and 0 leaves the address plain; the order of this list is
  // the order expected in queries.
  for (const int version : {3, 0}) {
    auto job = Make(Url("/versioned.bundle"));
    job->SetVersion(version);
    job->WriteToFile(folder / ("kept" + std::to_string(version) + ".bundle"));
    lines.clear();
    Run(owner.StartTask(job->Load()));
    EXPECT_EQ(Ending(), (std::vector<std::string>{"bundle-1 complete", "hello from the bundle"}));
    engine::AssetBundle::UnloadAllAssetBundles(true);
  }
  // Also shows one request per load, as an extra one would add an entry.
  EXPECT_EQ(queries, (std::vector<std::string>{"refresh=3", "plain"}));
  // The direct write is done when the task ends, so the file can be read at once.
  EXPECT_EQ(TempFolder::ReadText(folder / "kept3.bundle"), bundle);
}

TEST_F(WQX_AssetBundleTest, BytesAndEncipheredBytesLoadOrSayWhyNot) {
  std::vector<uint8_t> plain(bundle.begin(), bundle.end());
  std::vector<uint8_t> enciphered;
  ASSERT_TRUE(WQX_Bytes::BytesDESEncrypt(plain, "k3y-8chr", enciphered));
  // No progress handler is set, so each job leaves exactly one line, its end.
  auto bytesJob = [this](std::vector<uint8_t> bytes) {
    return std::make_shared<WQX_AssetBundle>(
        "bundle-1", std::move(bytes), nullptr,
        [this](const std::string& id, engine::AssetBundle* loaded) {
          lines.push_back(id + " complete " +
                          loaded->LoadAsset<engine::TextAsset>("hello")->text());
        },
        [this](const std::string& id, const std::string& error) {
          lines.push_back(id + " " + error);
        });
  };
  auto cipherJob = [this](std::vector<uint8_t> bytes, std::string key) {
    return std::make_shared<WQX_AssetBundle>(
        "bundle-1", std::move(bytes), std::move(key), nullptr,
        [this](const std::string& id, engine::AssetBundle*) { lines.push_back(id + " complete"); },
        [this](const std::string& id, const std::string& error) {
          lines.push_back(id + " " + error);
        });
  };
  struct Case {
    const char* what;
    std::shared_ptr<WQX_AssetBundle> job;
    // Empty when the exact failure text is not fixed.
    std::string line;
  };
  // The key "short" is not empty, so it passes the first check and the cipher refuses it at (3);
  // the empty key stops at (2), where the text gives its length, 0. The wrong key has a valid
  // length: it can break the padding and fail at (3), or yield junk that fails at a later step.
  const Case cases[] = {
      {"bytes", bytesJob(plain), "bundle-1 complete hello from the bundle"},
      {"no bytes", bytesJob({}), "bundle-1 (2)Bytes array is Null or Empty!"},
      {"no bundle", bytesJob({'j', 'u', 'n', 'k'}), "bundle-1 (4)bundle is null"},
      {"enciphered", cipherJob(enciphered, "k3y-8chr"), "bundle-1 complete"},
      {"a key of the wrong length", cipherJob(enciphered, "short"),
       "bundle-1 (3)Invalid input or key!"},
      {"no key", cipherJob(enciphered, ""),
       "bundle-1 (2)Bytes is null or key is invalid(key of 0 characters)"},
      {"the wrong key", cipherJob(enciphered, "other-k3"), ""},
  };
  for (const Case& c : cases) {
    lines.clear();
    engine::Task task = c.job->Load();
    if (!task.done()) Run(owner.StartTask(std::move(task)));
    ASSERT_EQ(lines.size(), 1u) << c.what;
    if (!c.line.empty()) {
      EXPECT_EQ(lines[0], c.line) << c.what;
    } else
      EXPECT_NE(lines[0].find("bundle-1 ("), std::string::npos) << c.what << ": " << lines[0];
    engine::AssetBundle::UnloadAllAssetBundles(true);
  }
}

TEST_F(WQX_AssetBundleTest, TheTaskHostStartsBundleLoads) {
  engine::GameObject::Create("WQ_Util").AddComponent<WQ_Util>();
  std::vector<std::string> names;
  WQ_Util::LoadAssetBundle(
      "b", Url("/greetings.bundle"), nullptr,
      [&](const std::string& id, engine::AssetBundle* loaded) {
        // The id "b" comes from the call, while "greetings" is the name packed into the bundle, so
        // the line shows that both arrive.
        names.push_back(id + ":" + loaded->name());
      },
      nullptr);
  // The result is not checked here: after a timeout names is empty and the comparison fails.
  KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !names.empty(); }, "the bundle", 10s,
                          1ms);
  EXPECT_EQ(names, (std::vector<std::string>{"b:greetings"}));
}

}  // namespace
