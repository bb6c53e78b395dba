// The expansion-file download: a whole file arrives at its destination, anything less never does.
#include "startup/PatchOBBInfo.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

// An empty behaviour, needed because StartTask is called on a component.
struct Host : engine::Behaviour {};

// Serves three variants of one 300000-byte body from a local HTTP server on its own thread: with a
// length, chunked without a length, and cut off half way. Download() runs one transfer against it
// by stepping frames.
class PatchOBBInfoTest : public ::testing::Test {
 protected:
  PatchOBBInfoTest() {
    server.Get("/obb/main.obb", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
    });
    server.Get("/obb/chunked.obb", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider(
          "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
            // Slowly, so that the client reports progress while it receives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // 300000 bytes go out as 36 pieces of 8192 and a last one of 5088, after which done()
            // closes the body.
            const size_t n = std::min<size_t>(8192, body.size() - offset);
            sink.write(body.data() + offset, n);
            if (offset + n == body.size()) sink.done();
            return true;
          });
    });
    server.Get("/obb/cut.obb", [this](const httplib::Request&, httplib::Response& res) {
      // Announces 600000 bytes but sends 300000, so the client sees the connection end before the
      // promised length.
      res.set_content_provider(body.size() * 2, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // the connection drops half way
                                 sink.write(body.data(), body.size());
                                 return true;
                               });
    });
    // Binding comes before the thread starts, so port is known to the test without waiting for the
    // server.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PatchOBBInfoTest() override {
    // The server thread reads body and server, so it has to be stopped and joined before the
    // members are destroyed.
    server.stop();
    thread.join();
  }

  // The reports of one download of file to the destination.
  std::vector<std::string> Download(const std::string& file, const std::string& destination) {
    pugi::xml_document doc;
    const std::string xml = "<OBB VER=\"3\" URL=\"http://127.0.0.1:" + std::to_string(port) +
                            "/obb\" Main=\"" + file + "\"/>";
    doc.load_string(xml.c_str());
    PatchOBBInfo obb(doc.child("OBB"));
    EXPECT_TRUE(obb.IsValidURL());
    std::vector<std::string> reports;
    // The task works on the local obb and writes to the local reports, so the function must not
    // return before the task has ended.
    engine::TaskHandle task = host.StartTask(
        obb.OBBDownload(destination, [&](bool complete, float progress, const std::string& error) {
          // Only endings are recorded, as "complete " or "failed " and the error text. Progress
          // reports vary with timing, so just the latest value is kept.
          if (complete || !error.empty())
            reports.push_back((complete ? "complete " : "failed ") + error);
          else
            last = progress;
        }));
    EXPECT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !task.running(); },
                                        "the download's end", std::chrono::seconds(10),
                                        std::chrono::microseconds(300)));
    EXPECT_FALSE(obb.IsDownloading());
    return reports;
  }

  // Members are initialised in this order, so the harness exists before the host object is
  // created.
  engine::testing::Harness h;
  Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string body = std::string(300000, 'o');
  float last = 0.0f;
  TempFolder folder;
};

TEST_F(PatchOBBInfoTest, AWholeFileReplacesTheDestination) {
  TempFolder::WriteText(folder / "main.3.obb", "an older expansion file");
  EXPECT_EQ(Download("main.obb", folder / "main.3.obb"), (std::vector<std::string>{"complete "}));
  EXPECT_EQ(TempFolder::ReadText(folder / "main.3.obb"), body);
  // The destination is the only entry left, which shows that the staging name is gone after the
  // move.
  EXPECT_EQ(TempFolder::List(folder.path()), (std::vector<std::string>{"main.3.obb"}));
}

TEST_F(PatchOBBInfoTest, WithoutALengthProgressIsTheBytesWritten) {
  // Nothing creates the "obb" folder beforehand, so the download has to make it.
  EXPECT_EQ(Download("chunked.obb", folder / "obb/main.obb"),
            (std::vector<std::string>{"complete "}));
  EXPECT_EQ(TempFolder::ReadText(folder / "obb/main.obb"), body);
  // Without a content length the divisor stays 1, so one written piece of 8192 bytes already gives
  // a progress of 8192.
  EXPECT_GT(last, 1.0f);
}

TEST_F(PatchOBBInfoTest, AFailedDownloadLeavesNoPartialFile) {
  struct Case {
    const char* file;
    const char* state;
  };
  // The server has no handler for missing.obb and answers 404, which counts as a failure status.
  // The cut body fails in the transport instead, hence the other state.
  for (const Case& c : {Case{"missing.obb", "[Finished] 404"}, Case{"cut.obb", "[Error]"}}) {
    TempFolder::WriteText(folder / "main.obb", "kept");
    const std::vector<std::string> reports = Download(c.file, folder / "main.obb");
    // An assertion that ends the test, because the next line reads reports[0].
    ASSERT_EQ(reports.size(), 1u) << c.file;
    EXPECT_TRUE(reports[0].starts_with(std::string("failed ") + c.state)) << reports[0];
    EXPECT_EQ(TempFolder::ReadText(folder / "main.obb"), "kept") << c.file;
    EXPECT_EQ(TempFolder::List(folder.path()), (std::vector<std::string>{"main.obb"})) << c.file;
  }
}

}  // namespace
