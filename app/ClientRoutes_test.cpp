// qvr-client's routes, by running it: a route that cannot be read is refused at once with its file
// and line, and a step that does not happen ends the run within its bound, naming the step and
// where the client was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "kvl/testing/TempFolder.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace std::chrono_literals;
using KVL::testing::TempFolder;

// Each row runs in a client process and temporary folder of its own, so no row sees another's
// files. A row passes when the client ends by itself with a non-zero status and one line on stderr
// that begins with the expected text.
TEST(ClientRoutesTest, ABadRouteOrAStepThatDoesNotHappenEndsTheRunWithOneLine) {
  struct Case {
    const char* what;
    const char* route;
    const char* error;  // the start of the client's error line; @ROUTE@ stands for the route's file
  };
  const Case cases[] = {
      {"an unknown step", "scenario default.json\npage PAGE_Title\njump PAGE_Main\n",
       "qvr-client: error: @ROUTE@:3: unknown step 'jump'"},
      {"a missing argument", "scenario default.json\n\ntap\n",
       "qvr-client: error: @ROUTE@:3: tap takes a path"},
      {"an argument too many", "scenario default.json\npage PAGE_Title PAGE_Main\n",
       "qvr-client: error: @ROUTE@:2: page takes a page name"},
      {"no answer", "scenario default.json\nanswer maybe\n",
       "qvr-client: error: @ROUTE@:2: answer takes yes or no"},
      {"no row", "scenario default.json\npick 0\n",
       "qvr-client: error: @ROUTE@:2: pick takes a row number from 1"},
      {"no channel", "scenario default.json\nchat one\n",
       "qvr-client: error: @ROUTE@:2: chat takes a channel number from 1"},
      {"no seconds", "scenario default.json\nwait soon\n",
       "qvr-client: error: @ROUTE@:2: wait takes seconds"},
      {"an empty text", "scenario default.json\nexpect A/B \"\"\n",
       "qvr-client: error: @ROUTE@:2: expect takes a path and a text"},
      {"a gauge above 1", "scenario default.json\nexpect A/B gauge 1.5\n",
       "qvr-client: error: @ROUTE@:2: gauge takes a value from 0 to 1"},
      {"a shown thing without its words", "scenario default.json\nexpect A/B card\n",
       "qvr-client: error: @ROUTE@:2: card takes IDN grade G level L"},
      {"no scenario", "# a road\npage PAGE_Title\n",
       "qvr-client: error: @ROUTE@: the route names no scenario"},
      {"a path that never appears",
       "scenario default.json\ntimeout 2\npage PAGE_Title\ntap PAGE_Title/Nowhere\n",
       "autoplay: step 2 (tap PAGE_Title/Nowhere) timed out after 2 s on PAGE_Title"},
      {"a page that never begins", "scenario default.json\ntimeout 1.5\npage PAGE_Nowhere\n",
       "autoplay: step 1 (page PAGE_Nowhere) timed out after 1.5 s on PAGE_"},
      {"a battle without a battle page", "scenario default.json\nbattle\n",
       "autoplay: step 1 (battle) failed: no battle on "},
      {"an unknown developer option", "scenario default.json\noption Nowhere\n",
       "autoplay: step 1 (option Nowhere) failed: no developer option 'Nowhere'"},
      {"a request without the record", "scenario default.json\nrequest C2G_AccountAgree\n",
       "autoplay: step 1 (request C2G_AccountAgree) failed: no record file (--record FILE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::filesystem::path file = std::filesystem::path(folder.path()) / "bad.route";
    TempFolder::WriteText(file, c.route);
    // Started before the process is launched, so the measured time includes the client's start-up.
    const auto start = std::chrono::steady_clock::now();
    // No server answers: the road never gets past the title's patch check.
    sandboxtest::Process client(
        QVR_CLIENT_EXE,
        {"--documents", (std::filesystem::path(folder.path()) / "documents").string(), "--patch",
         "http://127.0.0.1:1/patch", "--route", file.string()});
    // This wait is longer than the 12 seconds checked below, so a client that is merely slow still
    // yields its status and stderr for the checks, while one that hangs gives an empty status.
    const std::optional<int> status = client.Wait(30s);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An ASSERT, because the next line dereferences the status. It leaves the whole test, so the
    // remaining rows do not run after a hang.
    ASSERT_TRUE(status.has_value()) << "the client did not end";
    EXPECT_NE(*status, 0);
    std::string error = c.error;
    // The 7 is the length of "@ROUTE@". Rows that expect an autoplay line have no marker and stay
    // as they are.
    if (const size_t at = error.find("@ROUTE@"); at != std::string::npos)
      error.replace(at, 7, file.string());
    // Only the beginning is compared, so a row may leave out the end of the line.
    EXPECT_EQ(client.Stderr().substr(0, error.size()), error) << client.Stderr();
    // Counting line ends makes an extra log line fail the row, and also an error without its
    // newline.
    EXPECT_EQ(std::count(client.Stderr().begin(), client.Stderr().end(), '\n'), 1)
        << client.Stderr();
    // Within the step's bound, and a route that cannot be read before the engine starts.
    EXPECT_LT(seconds, 12.0);
  }
}

// An empty status from Wait does not equal 0, so a client that hangs fails here too. The 18 is the
// length of "usage: qvr-client " with its last space.
TEST(ClientRoutesTest, HelpPrintsTheUsage) {
  sandboxtest::Process client(QVR_CLIENT_EXE, {"--help"});
  EXPECT_EQ(client.Wait(10s), 0);
  EXPECT_EQ(client.Stdout().substr(0, 18), "usage: qvr-client ");
  EXPECT_NE(client.Stdout().find("--route NAME|FILE"), std::string::npos);
  EXPECT_EQ(client.Stderr(), "");
}

}  // namespace
