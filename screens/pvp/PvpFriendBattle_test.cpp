// A friend battle between two clients against one sandbox: this test's own client challenges (the
// request popup, live against the sandbox's game and arena servers) and a qvr-client program,
// logged in as another account and playing a route, is challenged, accepts and lets its deck
// choice run out; a stray accepted report meanwhile is ignored. The sandbox's relay carries the
// challenge, the answer and both entries; both clients end with the battle built against the
// other player.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/pvp/POPUP_PvPBattle.h"
#include "screens/pvp/PvpScene_test.h"
#include "screens/pvp/PvpTemplates.h"

namespace {

using namespace std::chrono_literals;
using KVL::testing::TempFolder;
using pvp_testing::PvpScene;

const std::filesystem::path kSource{QVR_SOURCE_DIR};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The default road's scenario with two accounts that may fight friend battles with random decks of
// three: the returning guest Aster (the program) and Wren (this test's client, platform id
// "challenger"); the relay on the game and arena servers, and the arena's reconnect answer.
Json FriendBattleScenario(const std::filesystem::path& patch_folder) {
  Json scenario = Json::parse(ReadFile(kSource / "sandbox/scenarios/default.json"));
  Json& login = scenario["game"]["requests"]["C2G_AccountLogin"];
  Json& aster = login["answer"][0]["fields"];
  aster["friend_config"] = {{"flags", "PvPUseRandomDeck"}, {"pvp_reject_timeout", 600}};
  aster["arena_config"] = {{"deck_card_max", 3}, {"deck_max", 3}};
  Json wren = login;
  wren["answer"][0]["fields"]["nick_name"] = "Wren";
  wren["answer"][0]["fields"]["player_idx"] = 100031;
  Json challenger = {{"when", {{"platform_id", "challenger"}}}};
  for (const char* part : {"answer", "push"}) challenger[part] = wren[part];
  login["cases"].insert(login["cases"].begin(), challenger);
  scenario["game"]["pvp"] = {{"wait_timeout_seconds", 600},
                             {"connection_info",
                              {{"host_name", "$arena.host"},
                               {"port", "$arena.port16"},
                               {"contentserver_no", 1},
                               {"deck_select_timeout", 3},
                               {"enter_check_timeout", 30}}}};
  scenario["arena"] = {{"requests",
                        {{"C2CS_ContentReconnect",
                          {{"answer", Json::array({{{"message", "CS2C_ContentReconnectAck"},
                                                    {"fields", {{"socket_userindex", 3}}}}})}}}}},
                       {"pvp",
                        {{"enter",
                          {{"background_image_name", "bg_pvp"},
                           {"command_waiting_timeout", 10},
                           {"command_waiting_alert_time", 5},
                           {"random_seed", 77},
                           {"sync_time_per_seconds", 1.5},
                           {"pause_timeout_sec", 20}}}}}};
  scenario["http"]["patch_folder"] = patch_folder.string();
  return scenario;
}

// The challenged client's road: the guest login into the home page, then the challenge accepted;
// its deck choice runs out (the first deck) and the battle page loads.
constexpr const char* kChallengedRoute =
    "scenario default.json\n"
    "page PAGE_Title\n"
    "tap PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest\n"
    "popup POPUP_Message\n"
    "answer yes\n"
    "popup POPUP_WorldSelect\n"
    "pick 1\n"
    "tap POPUP_WorldSelect/Frame/Btn_Connect\n"
    "popup POPUP_Download\n"
    "tap PAGE_Title/BackgroundCollider\n"
    "page PAGE_Main\n"
    "popup POPUP_NoticeAlert\n"
    "tap POPUP_NoticeAlert/**/Btn_Next\n"
    "timeout 90\n"
    "popup POPUP_PvPBattle\n"
    "tap POPUP_PvPBattle/Frame/Response/Btn_Accept\n"
    "popup POPUP_DeckSelect\n"
    "page PAGE_Battle\n";

TEST(PvpFriendBattleTest, TwoClientsGoFromTheChallengeIntoTheirBattle) {
  engine::testing::Harness h;
  PvpScene s(h);
  TempFolder scenarios, documents, content, routes;
  const std::filesystem::path patch = std::filesystem::path(scenarios.path()) / "patch";
  std::filesystem::copy(kSource / "sandbox/scenarios/patch", patch,
                        std::filesystem::copy_options::recursive);
  // The program's connections unciphered, as the test's client's and the sandbox's are.
  std::filesystem::copy(
      QVR_CLIENT_CONTENT_DIR, content.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (const char* name : {"NetworkConfig.xml", "NetworkConfig-WL.xml", "NetworkConfig-CN.xml"}) {
    const std::filesystem::path config = std::filesystem::path(content.path()) / name;
    std::string text = ReadFile(config);
    for (size_t at; (at = text.find("UseEncrypt=\"True\"")) != std::string::npos;)
      text.replace(at, 17, "UseEncrypt=\"False\"");
    TempFolder::WriteText(config, text);
  }
  const std::string route = (std::filesystem::path(routes.path()) / "challenged.route").string();
  TempFolder::WriteText(route, kChallengedRoute);

  ASSERT_TRUE(s.Start());
  s.Live(FriendBattleScenario(patch).dump());
  Sandbox& sandbox = s.live->sandbox();
  const std::string patchRoot =
      "http://127.0.0.1:" + std::to_string(sandbox.HttpPort()) + "/patch/gen1";
  std::string list = ReadFile(patch / "gen1/list.xml.in");
  list.replace(list.find("@PATCH_ROOT@"), 12, patchRoot);
  for (const char* name : {"qvrpatchwl.xml", "qvrpatch2.xml", "qvrpatchcn.xml"})
    TempFolder::WriteText(patch / "gen1" / name, list);

  // This client logs in as Wren through the sandbox, with one saved arena deck.
  C2G_AccountLogin wren;
  wren.platform_id = "challenger";
  ASSERT_TRUE(PlayerNetwork::Send(wren));
  ASSERT_TRUE(s.Until([] { return PlayerData::Instance().AccountNickName() == "Wren"; },
                      "this client's login"));
  SaveData::Instance().ArenaDeckUpdate(1, {101, 103});

  sandboxtest::Process program(
      QVR_CLIENT_EXE, {"--content", content.path(), "--login",
                       "127.0.0.1:" + std::to_string(sandbox.Port(SandboxRole::Login)),
                       "--documents", documents.path(), "--patch", patchRoot, "--route", route});
  // Frames of this client (with the sandbox pumped) until `done` or the real-time limit.
  const auto sandboxLog = [&] {
    std::string text;
    for (const std::string& line : s.live->log) {
      if (line.find("TimeSync") == std::string::npos) text += line + "\n";
    }
    return text;
  };
  const auto run = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      s.Frames(1);
      program.Wait(1ms);
      if (done()) return true;
    }
    return false;
  };
  ASSERT_TRUE(
      run([&] { return program.Stdout().find("popup: POPUP_NoticeAlert\n") != std::string::npos; },
          120s))
      << program.Stdout() << program.Stderr() << sandboxLog();
  run([] { return false; }, 3s);  // the notice closed, the home page idle

  std::optional<int> closed;
  pvp_screens::OpenPvPBattleRequest("Aster",
                                    [&](int button, const ValueArray&) { closed = button; });
  // Acknowledged and waiting: a stray accepted report of another kind of battle changes nothing.
  ASSERT_TRUE(run(
      [] { return POPUP_PvPBattle::Current() != nullptr && POPUP_PvPBattle::Current()->Waiting(); },
      30s));
  G2C_PvPResponseNotify stray;
  stray.result = ePvPRequestResult::Accept;
  stray.pvp_type = ePvPType::PvPFriend;
  stray.target_nickname = "Aster";
  stray.connection_info = CS_PvPConnectionInfo{};
  stray.connection_info->pvp_key = 999;
  NetworkHandler::Instance().Received_G2C_Packet(stray);
  EXPECT_TRUE(POPUP_PvPBattle::Current()->Waiting());
  EXPECT_EQ(PlayerArenaData::Instance().BattleKey, 0);
  ASSERT_TRUE(run([&] { return closed.has_value(); }, 90s)) << program.Stdout() << program.Stderr();
  EXPECT_EQ(closed, 1) << s.Toast() << "\n" << sandboxLog();
  const std::optional<int> status = [&] {
    std::optional<int> ended;
    run([&] { return (ended = program.Wait(1ms)).has_value(); }, 60s);
    return ended;
  }();
  EXPECT_EQ(status, 0) << program.Stdout() << program.Stderr();
  for (const char* line :
       {"popup: POPUP_PvPBattle\n", "popup: POPUP_DeckSelect\n", "page: PAGE_Battle\n"}) {
    EXPECT_NE(program.Stdout().find(line), std::string::npos) << line << program.Stdout();
  }

  // Both entered with one key: this client its saved deck (the choice ran out: the first deck),
  // the other one of its random decks of three; each battle is against the other player.
  const std::vector<Json> enters = sandbox.Record().Of("arena", "C2CS_PvPEnter");
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(enters[0]["fields"]["pvp_key"], enters[1]["fields"]["pvp_key"]);
  EXPECT_NE(enters[0]["fields"]["pvp_key"], 999);
  std::vector<std::string> names;
  for (const Json& enter : enters) {
    const Json& user = enter["fields"]["battle_user_info"];
    names.push_back(user["user_nickname"].get<std::string>());
    std::vector<int> cards;
    for (const Json& card : user["card_list"]) cards.push_back(card["card_idn"].get<int>());
    if (names.back() == "Wren") {
      EXPECT_EQ(cards, (std::vector<int>{101, 103}));
    }
    if (names.back() == "Aster") {
      EXPECT_EQ(cards.size(), 3u);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Aster", "Wren"}));
  BattleData& data = BattleData::Instance();
  ASSERT_NE(data.mBattle, nullptr);
  EXPECT_EQ(data.mBattle->mBattleMode, eBattleMode::PvPBattle);
  ASSERT_NE(data.mBattle->mPlayerCardDeck_2, nullptr);
  EXPECT_EQ(data.mBattle->mPlayerCardDeck_2->mVSNickName, "Aster");
  EXPECT_EQ(data.mBattle->SyncTimePerSeconds, 1.5f);
}

}  // namespace
