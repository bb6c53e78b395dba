// The patcher against a hostile patch server: lists and entries that name local files, bodies
// longer than the list declares (or without end), and lists nested or sized past any real list.
// Each must fail clearly and leave the data folder and the stored list as they were.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "startup/PatchTestKit_test.h"

namespace {

using KVL::testing::TempFolder;
using patchtest::Crc;
using patchtest::PatchTestKit;

namespace fs = std::filesystem;

// Serves "/endless/..." as a body that never ends, "/long/..." as 4096 bytes and "/deep" and
// "/wide" as lists shaped past a list's bounds.
class HostileServer {
 public:
  // Routes are registered and the port is bound before the thread starts, so Url() works once the
  // constructor returns. The wait for is_running() keeps a short test from calling stop() before
  // the server listens.
  HostileServer() {
    server_.Get(R"(/endless/.*)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](size_t, httplib::DataSink& sink) {
                                         // httplib calls the provider again after a write that
                                         // succeeds, and nothing here calls sink.done(), so the
                                         // body goes on until the connection closes or the server
                                         // stops. sent_ grows before the write, so it counts a
                                         // block even when that write fails.
                                         const std::string block(8192, 'x');
                                         sent_ += block.size();
                                         return sink.write(block.data(), block.size());
                                       });
    });
    server_.Get(R"(/long/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'y'), "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HostileServer() {
    // join() returns once stop() has ended listen_after_bind(); in the other order it would wait
    // forever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Bytes the endless body handed to the connection so far.
  size_t sent() const { return sent_; }
  httplib::Server& server() { return server_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the server adds to it on its own threads while the test reads it through
  // sent().
  std::atomic<size_t> sent_{0};
};

// A missing root counts as no files. The iterator promises no order, which does no harm here
// because the tests expect at most one file.
std::vector<std::string> DataFiles(const PatchTestKit& kit) {
  std::vector<std::string> files;
  const fs::path root = kit.Data("");
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files.push_back(entry.path().lexically_relative(root).generic_string());
  }
  return files;
}

std::string List(const std::string& entries) {
  return R"(<Patch BaseURL="$base" Version="1.0.1" Checksum="CRC"><List>)" + entries +
         "</List></Patch>";
}

TEST(QVRPatchHostileTest, AnEntryDownloadsFromWebAddressesOnly) {
  TempFolder local;
  const std::string secret = "a file of the player's system";
  TempFolder::WriteText(local / "data/secret.txt",
                        secret);  // where the entry's Location and FileName lead
  // Size and checksum are the true ones of the local file, so a copy of it would pass both checks;
  // the refusal has to come from the address.
  const std::string sum = "FileSize=\"" + std::to_string(secret.size()) + "\" FileCRC=\"" +
                          std::to_string(Crc(secret)) + "\"";
  for (const std::string& url :
       {"file://" + local.path(), "FILE://" + local.path(), "file:" + local.path()}) {
    PatchTestKit kit;
    kit.ServeList(
        List(R"(<E ID="s" Location="data" FileName="secret.txt" PatchType="Download" Url=")" + url +
             "\" " + sum + "/>" +
             R"(<E ID="t" Location="data" FileName="secret.txt" PatchType="Config" Url=")" + url +
             "\" " + sum + "/>"));
    const PatchTestKit::Pass pass = kit.Update();
    EXPECT_TRUE(pass.completed) << url;
    // A failed entry adds a line break and its ID, so this text means that both the Download and
    // the Config entry were refused.
    EXPECT_EQ(pass.error, "\ns\nt") << url;
    EXPECT_EQ(DataFiles(kit), std::vector<std::string>{}) << url;
    EXPECT_EQ(kit.StoredList(), "") << url;
  }
}

TEST(QVRPatchHostileTest, ABodyStopsAtItsDeclaredSize) {
  struct Case {
    const char* what;
    std::string path;  // on the hostile server
    std::string patchType;
    std::string check;
  };
  // Both hostile bodies run past these 46 bytes, "/long" by 4050, so a patcher that read to the
  // end of the body would hang or store too much.
  const std::string noCrc = R"(FileSize="46" FileCRC="0")";
  const std::string crc = R"(FileSize="46" FileCRC="12345")";
  const std::vector<Case> cases = {
      {"an endless body, no checksum", "/endless", "Download", noCrc},
      {"an endless body with a checksum", "/endless", "Download", crc},
      {"an endless body by the loader", "/endless", "Asset", noCrc},
      {"a longer body, no checksum", "/long", "Download", noCrc},
      {"a longer body by the loader", "/long", "Config", noCrc},
  };
  for (const Case& c : cases) {
    HostileServer hostile;
    PatchTestKit kit;
    kit.WriteData("data/a.txt", "the installed file");
    kit.ServeList(List(R"(<E ID="a" Location="data" FileName="a.txt" Url=")" + hostile.Url(c.path) +
                       "\" PatchType=\"" + c.patchType + "\" " + c.check + "/>"));
    const PatchTestKit::Pass pass = kit.Update();
    EXPECT_TRUE(pass.completed) << c.what;
    EXPECT_EQ(pass.error, "\na") << c.what;
    EXPECT_EQ(kit.ReadData("data/a.txt"), "the installed file") << c.what;
    EXPECT_EQ(DataFiles(kit), std::vector<std::string>{"data/a.txt"})
        << c.what << ": no partial file stays";
    ASSERT_EQ(kit.patch().NewList().size(), 1u);
    // The count of received bytes must stop at the declared size as well, not just the file.
    EXPECT_LE(kit.patch().NewList()[0]->DownSize(), 46) << c.what;
    EXPECT_EQ(kit.StoredList(), "") << c.what;
  }
}

TEST(QVRPatchHostileTest, AnEntryWithoutAChecksumIsCheckedByItsSize) {
  struct Case {
    const char* body;
    const char* error;
  };
  // With FileCRC="0" the length decides: the first body has 19 bytes and installs, the second has
  // 5 and fails entry a.
  for (const Case& c : {Case{"exactly 19 bytes!!!", ""}, Case{"short", "\na"}}) {
    PatchTestKit kit;
    kit.Serve("data/data/a.txt", c.body);
    kit.ServeList(List(
        R"(<E ID="a" Location="data" FileName="a.txt" PatchType="Download" FileSize="19" FileCRC="0"/>)"));
    const PatchTestKit::Pass pass = kit.Update();
    EXPECT_EQ(pass.error, c.error) << c.body;
    EXPECT_EQ(kit.HasData("data/a.txt"), std::string(c.error).empty()) << c.body;
  }
}

TEST(QVRPatchHostileTest, AListPastAListsBoundsIsRefusedWhole) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<d>";
  for (int i = 0; i < 20000; ++i) deep += "</d>";
  std::string wide;
  for (int i = 0; i < 70000; ++i) wide += "<e/>";
  struct Case {
    const char* what;
    std::string list;
    const char* error;
  };
  const std::string entry =
      R"(<E ID="a" Location="data" FileName="a.txt" PatchType="Download" FileSize="3"/>)";
  // Levels count from the root: Patch, List, E and D make four, so the x inside D is the fifth and
  // enough for a refusal. The third case nests after a complete Patch element, whose good entry
  // must not be taken either.
  const std::vector<Case> cases = {
      {"nested in the list", List(deep), "deeper than 4 levels"},
      {"nested in an entry's delta", List(R"(<E FileName="a" FileSize="1"><D><x/></D></E>)"),
       "deeper than 4 levels"},
      {"nested beside the list", List(entry) + "<x>" + deep + "</x>", "deeper than 4 levels"},
      {"too many entries", List(wide), "more than 65536 elements"},
  };
  for (const Case& c : cases) {
    PatchTestKit kit;
    kit.Serve("data/data/a.txt", "abc");
    kit.ServeList(c.list);
    EXPECT_FALSE(kit.Fetch()) << c.what;
    EXPECT_NE(kit.fetchError.find(c.error), std::string::npos) << c.what << ": " << kit.fetchError;
    EXPECT_TRUE(kit.patch().NewList().empty()) << c.what;
    EXPECT_EQ(kit.StoredList(), "") << c.what;
  }
}

TEST(QVRPatchHostileTest, AListWithoutEndIsCutAtTheListLimit) {
  HostileServer hostile;
  PatchTestKit kit;
  // The list itself now comes from the endless body. No entry declares a size for it, so a limit
  // on lists has to end the download.
  StartupPorts::App().patchURL = hostile.Url("/endless");
  EXPECT_FALSE(kit.Fetch());
  EXPECT_NE(kit.fetchError.find("longer than its limit"), std::string::npos) << kit.fetchError;
  // The bound of 64 MiB is loose on purpose of the count: sent() includes blocks handed to the
  // connection that the patcher may not have read.
  EXPECT_LT(hostile.sent(), size_t{64} << 20);
}

TEST(QVRPatchHostileTest, ACommonListPastTheBoundsAddsNothing) {
  PatchTestKit kit;
  kit.ServeCommon(
      R"(<PatchCommon BaseURL="$base"><List><E FileName="a"><delta/></E></List></PatchCommon>)");
  // The main list is empty, so an entry in NewList could come from the common list alone. Dropping
  // that list must not fail the fetch.
  kit.ServeList(
      R"(<Patch BaseURL="$base" Version="1.0.1"><DataURL Common="$common"/><List/></Patch>)");
  EXPECT_TRUE(kit.Fetch()) << kit.fetchError;
  EXPECT_TRUE(kit.patch().NewList().empty());
}

}  // namespace
