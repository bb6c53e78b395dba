// qvr-patch, the built executable, against the sandbox's HTTP role: its lines and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "kvl/testing/TempFolder.h"
#include "sandbox/SandboxHttpServer.h"
#include "startup/PatchTestKit_test.h"

namespace {

using KVL::testing::TempFolder;

// One run of the tool: status keeps -1 when the pipe could not be opened, and is -1 too when the
// tool did not exit by itself, for instance when a signal ended it.
struct Outcome {
  int status = -1;
  std::string out;
};

// With `errors`, its standard error is read too (after its output).
Outcome RunTool(const std::string& arguments, bool errors = false) {
  Outcome outcome;
  FILE* pipe = ::popen(
      (std::string(QVR_PATCH_TOOL) + " " + arguments + (errors ? " 2>&1" : " 2>/dev/null")).c_str(),
      "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.out += buffer;
  // The output is read to its end before pclose, which waits for the process and returns a wait
  // status, not an exit code: an exit code of 2 has to be taken out with WEXITSTATUS.
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(PatchToolTest, OnePassPrintsEachEntryAndSucceedsOnlyWhenAllDid) {
  GlobalData::Reset();  // the region of the shipped build information: WL
  TempFolder served, documents;
  SandboxHttpServer server(std::filesystem::path(served.path()), {}, nullptr, nullptr,
                           SandboxHttpServer::Limits{});
  // Port 0 asks for any free port, so the URL can be built only after Start.
  server.Start(0);
  const std::string root = "http://127.0.0.1:" + std::to_string(server.Port()) + "/patch";
  TempFolder::WriteText(served / "data/d/a.txt", "hello");
  // The size 5 and the CRC both match "hello", so entry a can succeed; extra adds further entries
  // behind it.
  auto list = [&](const std::string& extra) {
    return "<Patch BaseURL=\"" + root +
           "/data\" Version=\"1.0\" Checksum=\"CRC\"><List>"
           "<E ID=\"a\" Location=\"d\" FileName=\"a.txt\" PatchType=\"Download\" Version=\"2\" "
           "FileSize=\"5\" FileCRC=\"" +
           std::to_string(patchtest::Crc("hello")) + "\"/>" + extra + "</List></Patch>";
  };
  const std::string arguments = "--url " + root + "/1.0/win --documents " + documents.path();

  TempFolder::WriteText(served / ("1.0/win/" + QVRPatch::PATCH_FILE_NAME()), list(""));
  Outcome ok = RunTool(arguments);
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_EQ(ok.out, "a PatchNew\npatch ok\n");
  EXPECT_EQ(TempFolder::ReadText(documents / (URLData::DATA_FILE_ROOT() + "/d/a.txt")), "hello");

  // The second list keeps entry a as it was, so the tool, run on the same documents folder,
  // reports None for it; b.txt is never served, so the entry gone fails and turns the exit status
  // to 1.
  TempFolder::WriteText(served / ("1.0/win/" + QVRPatch::PATCH_FILE_NAME()),
                        list("<E ID=\"gone\" Location=\"d\" FileName=\"b.txt\" "
                             "PatchType=\"Download\" FileSize=\"1\"/>"));
  Outcome failed = RunTool(arguments);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "a None\ngone PatchNew failed\npatch failed: gone\n");

  // A URL without a list is a failed pass and gives 1; leaving out --url is a usage error and
  // gives 2.
  EXPECT_EQ(RunTool("--url " + root + "/nowhere --documents " + documents.path()).status, 1);
  EXPECT_EQ(RunTool("--documents " + documents.path()).status, 2);
}

// An option given last without its value says so, instead of calling it an unknown argument.
TEST(PatchToolTest, AnOptionWithoutItsValueIsNamed) {
  for (const char* option : {"--url", "--documents", "--content"}) {
    SCOPED_TRACE(option);
    // --verbose goes first so that the tested option is the last argument, with nothing after it
    // to take as its value.
    const Outcome outcome = RunTool(std::string("--verbose ") + option, true);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.out.find(std::string(option) + " is missing its value"), std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.out.find("unknown argument"), std::string::npos) << outcome.out;
  }
}

}  // namespace
