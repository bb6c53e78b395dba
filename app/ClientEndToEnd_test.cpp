// qvr-client itself against the sandbox: the executable boots its scene and, tapping like a
// player, goes from the splash page through the title, the download, the login and the world
// choice to the game, printing each page and popup and then the account, exiting 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace std::chrono_literals;
using namespace sandboxtest;

using KVL::testing::TempFolder;

// The first file of that name under the folder, or the empty path.
std::filesystem::path FindFile(const std::filesystem::path& folder, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return {};
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ClientEndToEndTest, TheClientPlaysTheStartRoadIntoTheGame) {
  const std::filesystem::path source(QVR_SOURCE_DIR);
  // The scenario from a copy of its folder, so that the patch list can name the served address.
  KVL::testing::TempFolder scenarios, documents;
  std::filesystem::copy(source / "sandbox/scenarios", scenarios.path(), std::filesystem::copy_options::recursive);
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Load(std::filesystem::path(scenarios.path()) / "default.json"),
                  Options(ReadFile(source / "content/NetworkConfig.xml"), &log));
  const std::string patchRoot = "http://127.0.0.1:" + std::to_string(sandbox.HttpPort()) + "/patch/gen1";
  std::string list = ReadFile(std::filesystem::path(scenarios.path()) / "patch/gen1/list.xml.in");
  list.replace(list.find("@PATCH_ROOT@"), 12, patchRoot);
  for (const char* name : {"qvrpatchwl.xml", "qvrpatch2.xml", "qvrpatchcn.xml"}) {
    KVL::testing::TempFolder::WriteText(std::filesystem::path(scenarios.path()) / "patch/gen1" / name, list);
  }
  Process client(QVR_CLIENT_EXE, {"--content", (source / "content").string(), "--login",
                                  "127.0.0.1:" + std::to_string(sandbox.Port(SandboxRole::Login)), "--documents",
                                  documents.path(), "--patch", patchRoot, "--autoplay"});
  std::optional<int> status;
  ASSERT_TRUE(KVL::testing::PollUntil([&] { sandbox.Update(); }, [&] { return (status = client.Wait(1ms)).has_value(); },
                                      "the client's end", 120s))
      << client.Stderr();
  EXPECT_EQ(status, 0) << client.Stderr();
  // The guest question, the second world of two, and the pending patch applied after the login.
  EXPECT_EQ(client.Stdout(),
            "page: PAGE_Splash\n"
            "page: PAGE_Title\n"
            "popup: POPUP_Download\n"
            "popup: POPUP_Message\n"
            "popup: POPUP_WorldSelect\n"
            "popup: POPUP_Download\n"
            "page: PAGE_Main\n"
            "popup: POPUP_NoticeAlert\n"
            "nickname: Aster\n"
            "level: 12\n"
            "points: SP 48/60, gold 15200, gem 340, blue gem 25, BP 20, RP 3/5, AP 5/5, TP 2/3, ether 120, honor 80\n");
  EXPECT_EQ(TempFolder::ReadText(FindFile(documents.path(), "welcome.txt")),
            "The first generation of the start road patch.\n");
}

}  // namespace
