// qvr-client itself against the sandbox: the executable boots its scene and, tapping like a
// player, goes from the splash page through the title, the download, the login and the world
// choice to the game, printing each page and popup and then the account, exiting 0.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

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

// The sandbox with a copy of the default scenario (changed by `change` first), so that the patch
// list can name the served address; the client is run against it with a fresh documents folder.
class StartRoad {
 public:
  // `pingCheckSeconds`: the client's silence check of its connections, from a copy of the content
  // folder; 0 keeps the built-in one.
  explicit StartRoad(const std::function<void(Json&)>& change = {}, int pingCheckSeconds = 0) {
    if (pingCheckSeconds > 0) {
      std::filesystem::copy(source_ / "content", content_.path(),
                            std::filesystem::copy_options::recursive);
      for (const char* name :
           {"NetworkConfig.xml", "NetworkConfig-WL.xml", "NetworkConfig-CN.xml"}) {
        const std::filesystem::path config = std::filesystem::path(content_.path()) / name;
        std::string text = ReadFile(config);
        const std::string builtIn = "PingTime=\"10\" PingCheckTime=\"30\"";
        for (size_t at; (at = text.find(builtIn)) != std::string::npos;) {
          text.replace(at, builtIn.size(),
                       "PingTime=\"1\" PingCheckTime=\"" + std::to_string(pingCheckSeconds) + "\"");
        }
        TempFolder::WriteText(config, text);
      }
      content_path_ = content_.path();
    }
    std::filesystem::copy(source_ / "sandbox/scenarios", scenarios_.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = std::filesystem::path(scenarios_.path()) / "default.json";
    Json scenario = Json::parse(ReadFile(file));
    // A silence check of a few seconds would take the default scenario's slow download for a dead
    // connection: these roads download at once.
    if (pingCheckSeconds > 0) scenario["http"].erase("patch_pace");
    if (change) change(scenario);
    TempFolder::WriteText(file, scenario.dump(1));
    sandbox_ = std::make_unique<Sandbox>(
        Scenario::Load(file), Options(ReadFile(source_ / "content/NetworkConfig.xml"), &log_));
    patchRoot_ = "http://127.0.0.1:" + std::to_string(sandbox_->HttpPort()) + "/patch/gen1";
    std::string list =
        ReadFile(std::filesystem::path(scenarios_.path()) / "patch/gen1/list.xml.in");
    // Every address of the list: the entries' base and the waiting images' base.
    for (size_t at; (at = list.find("@PATCH_ROOT@")) != std::string::npos;)
      list.replace(at, 12, patchRoot_);
    for (const char* name : {"qvrpatchwl.xml", "qvrpatch2.xml", "qvrpatchcn.xml"}) {
      TempFolder::WriteText(std::filesystem::path(scenarios_.path()) / "patch/gen1" / name, list);
    }
  }

  enum class Then { Freeze, Kill };
  // The client's exit status, once it ended within two minutes. Once `until` holds, the sandbox
  // stops answering anything (frozen) or is gone (its sockets closed).
  std::optional<int> Play(Process& client, const std::function<bool()>& until = {},
                          Then then = Then::Freeze) {
    std::optional<int> status;
    bool stopped = false;
    EXPECT_TRUE(KVL::testing::PollUntil(
        [&] {
          if (!stopped && until && until()) {
            stopped = true;
            if (then == Then::Kill) sandbox_.reset();
          }
          if (!stopped) sandbox_->Update();
        },
        [&] { return (status = client.Wait(1ms)).has_value(); }, "the client's end", 120s))
        << client.Stderr();
    return status;
  }
  const Sandbox& sandbox() const { return *sandbox_; }
  std::vector<std::string> Arguments(std::vector<std::string> more) const {
    std::vector<std::string> arguments = {
        "--content",   content_path_.empty() ? (source_ / "content").string() : content_path_,
        "--login",     "127.0.0.1:" + std::to_string(sandbox_->Port(SandboxRole::Login)),
        "--documents", documents_.path(),
        "--patch",     patchRoot_};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
  const std::string& documents() const { return documents_.path(); }

 private:
  const std::filesystem::path source_{QVR_SOURCE_DIR};
  TempFolder scenarios_, documents_, content_;
  std::string content_path_;
  std::vector<std::string> log_;
  std::unique_ptr<Sandbox> sandbox_;
  std::string patchRoot_;
};

TEST(ClientEndToEndTest, TheClientPlaysTheStartRoadIntoTheGame) {
  StartRoad road;
  Process client(QVR_CLIENT_EXE, road.Arguments({"--route", "start"}));
  const std::optional<int> status = road.Play(client);
  EXPECT_EQ(status, 0) << client.Stderr();
  // The guest question, the second world of two, and the pending patch applied after the login;
  // the chat enters its channel on the network's time, somewhere between the login and the end.
  std::string shown = client.Stdout();
  const std::string chat = "chat: channel 1\n";
  const size_t at = shown.find(chat);
  ASSERT_NE(at, std::string::npos) << shown;
  shown.erase(at, chat.size());
  EXPECT_EQ(shown,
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
            "points: SP 48/60, gold 15200, gem 340, blue gem 25, BP 20, RP 3/5, AP 5/5, TP 2/3, "
            "ether 120, honor 80\n");
  EXPECT_EQ(TempFolder::ReadText(FindFile(road.documents(), "welcome.txt")),
            "The first generation of the start road patch.\n");
  // And the sample effect bundle, the icon skin bundle and the catalogue that names them, whole.
  const std::filesystem::path patch =
      std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios/patch/gen1/data/bundle";
  for (const char* file : {"fx/e_fx_sample.qbundle", "atlas/a_skin.qbundle", "info/info.qbundle"}) {
    const std::filesystem::path downloaded =
        FindFile(road.documents(), std::filesystem::path(file).filename().string());
    ASSERT_FALSE(downloaded.empty()) << file;
    EXPECT_EQ(std::filesystem::file_size(downloaded), std::filesystem::file_size(patch / file))
        << file;
  }
}

// The game is entered once the home page has begun and its start-up sequence has run: an account
// with nothing for the home page to show still sees it begin before the client ends.
TEST(ClientEndToEndTest, AnAccountWithNothingToShowStillEntersTheHomePage) {
  StartRoad road([](Json& scenario) {
    scenario["game"]["requests"]["C2G_CheckUpdateData"]["answer"][0]["fields"]
            ["notice_alert_list"] = Json::array();
  });
  TempFolder routes;
  const std::string route = (std::filesystem::path(routes.path()) / "plain.route").string();
  TempFolder::WriteText(route,
                        "scenario default.json\n"
                        "tap PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest\n"
                        "answer yes\n"
                        "pick 2\n"
                        "tap POPUP_WorldSelect/Frame/Btn_Connect\n"
                        "tap PAGE_Title/BackgroundCollider\n");
  Process client(QVR_CLIENT_EXE, road.Arguments({"--route", route}));
  EXPECT_EQ(road.Play(client), 0) << client.Stderr();
  const std::string out = client.Stdout();
  EXPECT_NE(out.find("popup: POPUP_Download\npage: PAGE_Main\nnickname: Aster\n"),
            std::string::npos)
      << out;
}

// --show: what each page and popup shows once it has settled, read from the widgets.
TEST(ClientEndToEndTest, ShowOutlinesWhatEachScreenShows) {
  StartRoad road;
  Process client(QVR_CLIENT_EXE, road.Arguments({"--route", "start", "--show"}));
  EXPECT_EQ(road.Play(client), 0) << client.Stderr();
  const std::string out = client.Stdout();
  for (const char* line : {
           "show: POPUP_Message/Frame/Buttons2/Btn1 (button)\n",
           "show: POPUP_Message/Frame/Buttons2/Btn1/Content/Label \"Yes\"\n",
           "show: POPUP_WorldSelect/Frame/AllWorld/Scroll/Row1/Name \"Stonereach\"\n",
           "show: POPUP_WorldSelect/Frame/Btn_Connect (button)\n",
           "show: POPUP_NoticeAlert/Frame/Scroll/Table/0.Title \"Scheduled maintenance\"\n",
           // The menu bar by the path a route taps it by, its point icons by their sprites, drawn
           // from the icon atlas that the downloaded skin filled.
           "show: UI_Menu/PointTable/0.Point/Text \"48 / 60\"\n",
           "show: UI_Menu/PointTable/1.Point/Icon sprite Icon_Common/icon_rewardtype_Gold\n",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  }
  // Hidden widgets are not shown: the guest question's box has no third button.
  EXPECT_EQ(out.find("Buttons3"), std::string::npos) << out;
  // Every line still comes as it did, the outlines after their page's or popup's line.
  EXPECT_LT(out.find("popup: POPUP_WorldSelect\n"), out.find("show: POPUP_WorldSelect/"));
}

// The exit line names what happened and to which server: the one whose connection ended, whether
// the server ended it or the client's own ping check gave up on a frozen one, and whether the game
// had been entered.
TEST(ClientEndToEndTest, TheExitLineNamesWhatHappenedAndToWhichServer) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::vector<std::string> arguments;
    // Once it holds (given the client's output and the sandbox), the sandbox freezes or is killed.
    std::function<bool(const std::string&, const Sandbox&)> until;
    StartRoad::Then then;
    const char* error;
  };
  const auto atHome = [](const std::string& out, const Sandbox&) {
    return out.find("page: PAGE_Main\n") != std::string::npos;
  };
  const auto askedForWorlds = [](const std::string&, const Sandbox& sandbox) {
    return !sandbox.Record().Of("login", "C2L_LoginV2").empty();
  };
  const auto noWorldList = [](Json& scenario) {
    scenario["login"]["requests"].erase("C2L_LoginV2");
  };
  const auto closedGamePort = [](Json& scenario) {
    for (Json& world : scenario["worlds"]) world["port"] = 1;
  };
  const Case cases[] = {
      {"the sandbox killed at the home page",
       {},
       {"--autoplay"},
       atHome,
       StartRoad::Then::Kill,
       "qvr-client: error: after the game was entered, the game server ended the connection: "
       "UnknownError (100) "
       "Connection closed by the peer\n"},
      {"the game server frozen at the home page",
       {},
       {"--autoplay"},
       atHome,
       StartRoad::Then::Freeze,
       "qvr-client: error: after the game was entered, the game server stopped answering: the "
       "client's ping check "
       "ended the connection, PingCheckError (109)\n"},
      {"the login server frozen before the world list",
       noWorldList,
       {"--world", "2"},
       askedForWorlds,
       StartRoad::Then::Freeze,
       "qvr-client: error: the login server stopped answering: the client's ping check ended the "
       "connection, "
       "PingCheckError (109)\n"},
      {"no game server where the world list says",
       closedGamePort,
       {"--world", "2"},
       {},
       StartRoad::Then::Freeze,
       "qvr-client: error: cannot connect to the game server\n"},
      {"a world the login server does not list",
       {},
       {"--world", "7"},
       {},
       StartRoad::Then::Freeze,
       "qvr-client: error: --world 7: the login server lists no such world (it lists 1 "
       "(Emberfall), 2 (Stonereach))\n"},
      {"a world under maintenance",
       [](Json& scenario) { scenario["worlds"][1]["is_maintenance"] = true; },
       {"--world", "2"},
       {},
       StartRoad::Then::Freeze,
       "qvr-client: error: --world 2: the world Stonereach is under maintenance\n"},
  };
  TempFolder routes;
  // The guest login, then the road waits for whatever comes.
  const std::string waiting = (std::filesystem::path(routes.path()) / "waiting.route").string();
  TempFolder::WriteText(waiting,
                        "scenario default.json\n"
                        "tap PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest\n"
                        "answer yes\n"
                        "wait 60\n");
  // The start road, staying at the home page. Its download comes at once here, so the waiting
  // images that the paced download shows are not awaited.
  const std::string staying = (std::filesystem::path(routes.path()) / "staying.route").string();
  std::string start =
      TempFolder::ReadText(std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/routes/start.route");
  for (size_t at; (at = start.find("expect POPUP_Download/")) != std::string::npos;)
    start.erase(at, start.find('\n', at) + 1 - at);
  TempFolder::WriteText(staying, start + "wait 60\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRoad road(c.change, 2);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(),
                     {"--route", arguments[0] == "--autoplay" ? staying : waiting});
    Process client(QVR_CLIENT_EXE, road.Arguments(arguments));
    const auto until = [&]() -> bool {
      return c.until && c.until(client.Stdout(), road.sandbox());
    };
    EXPECT_EQ(road.Play(client, until, c.then), 1) << client.Stdout();
    EXPECT_EQ(client.Stderr(), c.error);
  }
}

// A documents folder that is full is said once, naming the file and why, whether the road then
// stops (nothing saved yet: the patch cannot be written) or goes on with the saves it had. The
// folder is a small file system of its own, in a user namespace; without those the test is skipped.
TEST(ClientEndToEndTest, AFullDocumentsFolderIsSaidOnceByName) {
  const char* unshare = "/usr/bin/unshare";
  if (!std::filesystem::exists(unshare)) GTEST_SKIP() << "no " << unshare;
  {
    sandboxtest::Process probe(unshare, {"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                                         "mount -t tmpfs tmpfs /mnt"});
    if (probe.Wait(10s) != 0)
      GTEST_SKIP() << "no user namespace with a mount of its own here: " << probe.Stderr();
  }
  struct Case {
    const char* what;
    bool oldSaves;  // a first run saved before the folder filled up
    int status;
    const char* last;  // the start of the last line on stderr; none when the road goes on
  };
  const Case cases[] = {{"an empty folder", false, 1,
                         "qvr-client: error: the patch cannot be saved, the disk is full: "},
                        {"a folder with old saves", true, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRoad road;
    TempFolder folder;
    const std::string mount = (std::filesystem::path(folder.path()) / "documents").string();
    std::filesystem::create_directories(mount);
    const std::string route = (std::filesystem::path(folder.path()) / "start.route").string();
    // With old saves the title signs the remembered guest in by itself: that road has no guest
    // button and no world choice.
    const std::string start =
        TempFolder::ReadText(std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/routes/start.route");
    const std::string returning =
        "scenario default.json\npage PAGE_Title\npopup POPUP_Download\n"
        "tap PAGE_Title/BackgroundCollider\npage PAGE_Main\n"
        "popup POPUP_NoticeAlert\ntap POPUP_NoticeAlert/**/Btn_Next\n";
    const std::string firstRoute = (std::filesystem::path(folder.path()) / "first.route").string();
    TempFolder::WriteText(firstRoute, start + "timeout 5\n");
    TempFolder::WriteText(route, (c.oldSaves ? returning : start) + "timeout 5\n");
    // sh -c SCRIPT sh MOUNT FIRST CLIENT ARGUMENTS...: the folder filled up, after a first run with
    // old saves. The first run, when there is one, plays the start road (its --route given last
    // wins).
    const std::string script =
        std::string(
            "mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 90; mount=$1; first=$2; shift 2; ") +
        (c.oldSaves ? "\"$@\" --route \"$first\" >/dev/null 2>&1 || exit 91; " : "") +
        "dd if=/dev/zero of=\"$mount/filler\" bs=4k >/dev/null 2>&1; exec \"$@\"";
    std::vector<std::string> arguments = {
        "--user", "--map-root-user", "--mount",     "/bin/sh", "-c", script, "sh",
        mount,    firstRoute,        QVR_CLIENT_EXE};
    for (std::string& argument : road.Arguments({"--route", route, "--documents", mount}))
      arguments.push_back(argument);
    Process client(unshare, arguments);
    EXPECT_EQ(road.Play(client), c.status) << client.Stderr();
    // The first file that cannot be written is named: the device save, or with old saves the
    // patch list the sign-in fetches again.
    const std::string file = c.oldSaves ? "qvrpatchwl.xml" : "savemain.dat";
    const std::string warning = "qvr-client: warning: Could not write " + mount + "/" + file +
                                ": No space left on device; the game goes on without saving it\n";
    EXPECT_EQ(client.Stderr().substr(0, warning.size()), warning) << client.Stderr();
    EXPECT_EQ(client.Stderr().find("qvr-client: warning:", 1), std::string::npos)
        << "said once: " << client.Stderr();
    if (c.oldSaves) {
      EXPECT_NE(client.Stdout().find("nickname: Aster\n"), std::string::npos) << client.Stdout();
    }
    if (c.last != nullptr) {
      // The patch stopped on the full disk: the run ends at once on a line that says so.
      const std::string& err = client.Stderr();
      const size_t last = err.rfind('\n', err.size() - 2);
      EXPECT_EQ(err.substr(last + 1, std::string(c.last).size()), c.last) << err;
      EXPECT_NE(err.find("No space left on device\n", last), std::string::npos) << err;
    }
  }
}

// A documents folder that takes no file at all: the start stops at once, before anything is saved
// or fetched, with one line naming the folder and the cause (no warning that the game goes on).
// The folder is a read-only file system of its own, in a user namespace; without those the test
// is skipped.
TEST(ClientEndToEndTest, AReadOnlyDocumentsFolderStopsTheStartAtOnceNamingIt) {
  const char* unshare = "/usr/bin/unshare";
  if (!std::filesystem::exists(unshare)) GTEST_SKIP() << "no " << unshare;
  {
    sandboxtest::Process probe(unshare, {"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                                         "mount -t tmpfs -o ro tmpfs /mnt"});
    if (probe.Wait(10s) != 0)
      GTEST_SKIP() << "no user namespace with a mount of its own here: " << probe.Stderr();
  }
  for (const char* how : {"--autoplay", "--route"}) {
    SCOPED_TRACE(how);
    StartRoad road;
    TempFolder folder;
    const std::string mount = (std::filesystem::path(folder.path()) / "documents").string();
    std::filesystem::create_directories(mount);
    std::vector<std::string> arguments = {
        "--user",      "--map-root-user",
        "--mount",     "/bin/sh",
        "-c",          "mount -t tmpfs -o ro tmpfs \"$1\" || exit 90; shift; exec \"$@\"",
        "sh",          mount,
        QVR_CLIENT_EXE};
    std::vector<std::string> more = {"--documents", mount, how};
    if (std::string_view(how) == "--route") more.push_back("start");
    for (std::string& argument : road.Arguments(more)) arguments.push_back(argument);
    const auto start = std::chrono::steady_clock::now();
    Process client(unshare, arguments);
    EXPECT_EQ(road.Play(client), 1) << client.Stderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s)
        << "at once, not after a step's or the road's time-out";
    EXPECT_EQ(client.Stderr(), "qvr-client: error: the documents folder " + mount +
                                   " cannot be written, so the game cannot start: Could not create "
                                   "a file in the folder of " +
                                   mount + "/.write-check: Read-only file system\n");
    EXPECT_EQ(client.Stdout(), "");
  }
}

// A file-size limit (ulimit -f) does not kill the client at the first write past it: the write
// fails as any failed write does, said once by name, and the run ends on its own terms.
TEST(ClientEndToEndTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheClient) {
  StartRoad road;
  std::vector<std::string> arguments = {"-c", "ulimit -f 0 && exec \"$@\"", "sh", QVR_CLIENT_EXE};
  TempFolder routes;
  const std::string route = (std::filesystem::path(routes.path()) / "start.route").string();
  TempFolder::WriteText(route, TempFolder::ReadText(std::filesystem::path(QVR_SOURCE_DIR) /
                                                    "sandbox/routes/start.route") +
                                   "timeout 5\n");
  for (std::string& argument : road.Arguments({"--route", route})) arguments.push_back(argument);
  Process client("/bin/sh", arguments);
  const std::optional<int> status = road.Play(client);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 128 + SIGXFSZ) << "killed by the limit: " << client.Stderr();
  EXPECT_LE(*status, 1) << client.Stderr();
  const std::string warning = "qvr-client: warning: Could not write " + road.documents() +
                              "/savemain.dat: File too large; the game goes on without saving it\n";
  EXPECT_EQ(client.Stderr().substr(0, warning.size()), warning) << client.Stderr();
  EXPECT_EQ(client.Stderr().find("qvr-client: warning:", 1), std::string::npos)
      << "said once: " << client.Stderr();
}

// A returning player's run without a route: the title signs in by itself and the download popup
// fetches the patch lists. When they do not come, the box waits for a retry nobody gives: the run
// ends at once with one line naming the patch and what failed, in words (no status line, no
// "CODE:").
TEST(ClientEndToEndTest, PatchListsThatDoNotArriveEndARunWithoutARouteNamingThePatch) {
  StartRoad road;
  TempFolder routes;
  const std::string first = (std::filesystem::path(routes.path()) / "first.route").string();
  TempFolder::WriteText(first, TempFolder::ReadText(std::filesystem::path(QVR_SOURCE_DIR) /
                                                    "sandbox/routes/start.route") +
                                   "timeout 5\n");
  {
    Process once(QVR_CLIENT_EXE, road.Arguments({"--route", first}));
    ASSERT_EQ(road.Play(once), 0) << once.Stderr();
  }
  std::vector<std::string> arguments = road.Arguments({});
  const auto patch = std::find(arguments.begin(), arguments.end(), "--patch");
  ASSERT_NE(patch, arguments.end());
  const std::string missing = *(patch + 1) + "/gone";
  *(patch + 1) = missing;
  const auto start = std::chrono::steady_clock::now();
  Process client(QVR_CLIENT_EXE, arguments);
  EXPECT_EQ(road.Play(client), 1) << client.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s) << "at once, not after the run's bound";
  EXPECT_EQ(client.Stderr(), "qvr-client: error: the patch lists did not arrive from " + missing +
                                 ": The update server refused to send the list of updates.\n");
}

}  // namespace
