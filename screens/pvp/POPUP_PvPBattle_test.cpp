// The friend battle popup with its requests kept and answered by the test: which accepted-challenge
// reports start the entry, what each answer and refusal sends and shows, and the decks a battle
// offers.
#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetworkPort.h"
#include "player/SaveData.h"
#include "screens/pvp/POPUP_PvPBattle.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;
using OpenType = POPUP_PvPBattle::eOpenType;

constexpr const char* kPopup = "**/POPUP_PvPBattle/Frame/";
constexpr int64_t kKey = 0x5151;

G2C_PvPResponseNotify Accepted(ePvPType type) {
  G2C_PvPResponseNotify notify;
  notify.result = ePvPRequestResult::Accept;
  notify.pvp_type = type;
  notify.target_nickname = "Birch";
  CS_PvPConnectionInfo info;
  info.pvp_key = kKey;
  info.host_name = "127.0.0.1";
  info.port = 1;
  info.deck_select_timeout = 5;
  info.enter_check_timeout = 10;
  notify.connection_info = info;
  return notify;
}

class PvPBattlePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login({}, [](G2C_AccountLoginAck& login) {
      CS_FriendConfig friends;
      friends.pvp_reject_timeout = 630;  // 10 min 30 s: shown in its largest unit
      login.friend_config = friends;
    });
    s_.CaptureRequests();
  }
  // The popup of that side against Birch, shown.
  POPUP_PvPBattle* Open(OpenType side, int wait_seconds = 600) {
    POPUP_PvPBattle::OpenPopup(
        side, ePvPType::PvPUser, side == OpenType::Response ? 200031 : 0, "Birch", wait_seconds,
        [this](int button, const ValueArray&) { closed_.push_back(button); });
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    return POPUP_PvPBattle::Current();
  }
  void AckRequest(ePvPRequestResult result,
                  std::optional<KVL::DateTime> reject_end = std::nullopt) {
    G2C_PvPRequestAck ack;
    ack.pvp_type = ePvPType::PvPUser;
    ack.res_nickname = "Birch";
    ack.result = result;
    ack.wait_timeout_seconds = 600;
    if (reject_end) {
      _P_PvPRequestFailReason reason;
      reason.reject_end_time = *reject_end;
      ack.fail_reason = reason;
    }
    s_.Answer("C2G_PvPRequest", ack);
    s_.Frames(2);
  }
  bool Shown() const { return POPUP_PvPBattle::Current() != nullptr; }
  // A button whose click may close the popup at once (so the click's target is gone with it),
  // pressed through the hit-test at its place.
  void TapClosing(const std::string& path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
  }
  void CloseAll() {
    if (POPUP_PvPBattle* popup = POPUP_PvPBattle::Current()) popup->Close();
    ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the popup's close", 120));
    PlayerArenaData::Instance().BattleKey = 0;
  }
  // The warnings of reports ignored so far.
  size_t Ignored() {
    const auto warnings = h_.log().warnings();
    return static_cast<size_t>(
        std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
          return line.find("that this popup does not wait for is ignored") != std::string::npos;
        }));
  }
  std::vector<ePvPRequestResult> Responses() const {
    std::vector<ePvPRequestResult> sent;
    for (const auto* request : s_.Sent("C2G_PvPResponse"))
      sent.push_back(request->As<C2G_PvPResponse>().result);
    return sent;
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  std::vector<int> closed_;
};

// The time-out option names the friend configuration's answer time in its largest unit.
TEST_F(PvPBattlePopupTest, TheTimeOutOptionNamesTheAnswerTimeInItsLargestUnit) {
  const ScopedEnglishStringTable english;
  Open(OpenType::Response);
  EXPECT_EQ(s_.Label(std::string(kPopup) + "Response/Opt_RejectTimeout/Text"),
            "Refuse automatically after 10m");
}

// An accepted-challenge report starts the content entry only while the popup waits for one, and
// only for its own kind of battle; any other is logged and ignored.
TEST_F(PvPBattlePopupTest, OnlyTheAwaitedAcceptStartsTheEntry) {
  struct Case {
    const char* what;
    OpenType side;
    bool awaiting;  // the request acknowledged, or the own Accept sent
    ePvPType kind;
    bool enters;
  };
  const Case cases[] = {
      {"a request not yet acknowledged", OpenType::Request, false, ePvPType::PvPUser, false},
      {"an acknowledged request, another kind of battle", OpenType::Request, true,
       ePvPType::PvPFriend, false},
      {"an acknowledged request", OpenType::Request, true, ePvPType::PvPUser, true},
      {"a challenge not yet answered", OpenType::Response, false, ePvPType::PvPUser, false},
      {"an accepted challenge, another kind of battle", OpenType::Response, true,
       ePvPType::PvPFriend, false},
      {"an accepted challenge", OpenType::Response, true, ePvPType::PvPUser, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POPUP_PvPBattle* popup = Open(c.side);
    ASSERT_NE(popup, nullptr);
    if (c.awaiting && c.side == OpenType::Request) AckRequest(ePvPRequestResult::Success);
    if (c.awaiting && c.side == OpenType::Response)
      h_.Tap(std::string(kPopup) + "Response/Btn_Accept");
    const size_t warnings = Ignored();
    NetworkHandler::Instance().Received_G2C_Packet(Accepted(c.kind));
    s_.Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PlayerArenaData::Instance().BattleKey, c.enters ? kKey : 0);
    EXPECT_EQ(popup->ButtonsDisabled(), c.enters);
    const std::string text = s_.Label(
        std::string(kPopup) + (c.side == OpenType::Request ? "Request/Text" : "Response/Text"));
    EXPECT_EQ(text == "POPUP_PvPBattle_PvPEntrance", c.enters) << text;
    EXPECT_EQ(Ignored() > warnings, !c.enters);
    CloseAll();
  }
  EXPECT_EQ(Responses(),
            (std::vector<ePvPRequestResult>{ePvPRequestResult::Accept, ePvPRequestResult::Accept}));
}

// What each way out of the wait sends and shows, on both sides; a wait of no length answers on the
// next frame, and the edited answer options go to the server when the popup closes.
TEST_F(PvPBattlePopupTest, EachAnswerAndRefusalSendsAndShowsItsOwn) {
  // The challenged side's buttons.
  struct Answer {
    const char* button;
    ePvPRequestResult sent;
    bool closes;
  };
  for (const Answer& a : {Answer{"Btn_Reject", ePvPRequestResult::Reject, true},
                          Answer{"Btn_Block", ePvPRequestResult::Block, true},
                          Answer{"Btn_Accept", ePvPRequestResult::Accept, false}}) {
    SCOPED_TRACE(a.button);
    const size_t before = Responses().size();
    Open(OpenType::Response);
    TapClosing(std::string(kPopup) + "Response/" + a.button);
    s_.Frames(30);
    ASSERT_EQ(Responses().size(), before + 1);
    EXPECT_EQ(Responses().back(), a.sent);
    EXPECT_EQ(Shown(), !a.closes);
    if (Shown()) CloseAll();
  }
  // No time to answer: the refusal for want of time goes on the next frame.
  Open(OpenType::Response, 0);
  s_.Frames(3);
  EXPECT_EQ(Responses().back(), ePvPRequestResult::RejectTimeout);
  EXPECT_EQ(s_.Toast(), "POPUP_PvPBattle_RequestResult_Cancel");
  ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the close after the time-out", 60));

  // Both options flipped on: each says so, and the close sends them.
  POPUP_PvPBattle* popup = Open(OpenType::Response);
  EXPECT_EQ(s_.Label(std::string(kPopup) + "Response/Opt_RejectTimeout/Text"),
            "POPUP_PvPBattle_RequestAutoRejectTimeout");
  h_.Tap(std::string(kPopup) + "Response/Opt_AllReject");
  EXPECT_EQ(s_.Toast(), "POPUP_PvPBattle_SettingAllowAlarm");
  h_.Tap(std::string(kPopup) + "Response/Opt_RejectTimeout");
  EXPECT_TRUE(popup->AutoReject());
  EXPECT_TRUE(popup->RejectTimeoutDisable());
  EXPECT_TRUE(s_.Sent("C2G_PvPOptionUpdate").empty());
  TapClosing(std::string(kPopup) + "Response/Btn_Reject");
  ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the close", 60));
  ASSERT_EQ(s_.Sent("C2G_PvPOptionUpdate").size(), 1u);
  EXPECT_TRUE(s_.Sent("C2G_PvPOptionUpdate").back()->As<C2G_PvPOptionUpdate>().pvp_auto_reject);
  EXPECT_TRUE(
      s_.Sent("C2G_PvPOptionUpdate").back()->As<C2G_PvPOptionUpdate>().pvp_reject_timeout_disable);

  // The challenger's refusals: the result, with the time the other's refusal still runs.
  Open(OpenType::Request);
  ASSERT_EQ(s_.Sent("C2G_PvPRequest").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_PvPRequest").back()->As<C2G_PvPRequest>().res_nickname, "Birch");
  AckRequest(ePvPRequestResult::Block, TolvTime::REAL_TIME() + KVL::TimeSpan::FromMinutes(5));
  EXPECT_EQ(s_.Toast(), "POPUP_PvPBattle_RequestResult_Block\nPOPUP_PvPBattle_RequestTimeout");
  ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the close after the refusal", 60));

  // A cancel the server refuses leaves the popup; one it takes closes it.
  Open(OpenType::Request);
  AckRequest(ePvPRequestResult::Success);
  h_.Tap(std::string(kPopup) + "Request/Btn_Cancel");
  G2C_PvPRequestCancelAck refused;
  refused.result = ePvPRequestResult::AlreadyAccepted;
  s_.Answer("C2G_PvPRequestCancel", refused);
  s_.Frames(30);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(s_.Toast(), "POPUP_PvPBattle_RequestResult_AlreadyAccepted");
  h_.Tap(std::string(kPopup) + "Request/Btn_Cancel");
  G2C_PvPRequestCancelAck taken;
  taken.result = ePvPRequestResult::Cancel;
  s_.Answer("C2G_PvPRequestCancel", taken);
  ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the close after the cancel", 60));
  EXPECT_EQ(s_.Toast(), "POPUP_PvPBattle_RequestResult_Cancel");
  EXPECT_EQ(closed_, (std::vector<int>(closed_.size(), -1)));
}

// The decks a battle offers: the saved arena decks' owned cards, or without any (and when the
// friend config allows it) random decks cut from the strongest cards, a short last group dropped.
TEST_F(PvPBattlePopupTest, TheDecksOfferedAreTheSavedOnesOrRandomOnes) {
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> saved;
    bool random_allowed;
    std::vector<size_t> sizes;
    bool random;
  };
  const Case cases[] = {
      {"saved decks, unowned cards and empty decks left out",
       {{101, 999, 102}, {998}, {103}},
       true,
       {2, 1},
       false},
      {"nothing saved, random decks not allowed", {}, false, {}, false},
      {"seven strongest cards at three a deck", {}, true, {3, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PvpScene::Login(
        {.cards = {101, 102, 103, 104, 105, 106, 107}, .deck_card_max = 3, .deck_max = 3},
        [&](G2C_AccountLoginAck& login) {
          CS_FriendConfig friends;
          friends.flags = c.random_allowed ? eFriendFlag::PvPUseRandomDeck : eFriendFlag::None;
          login.friend_config = friends;
        });
    for (size_t i = 0; i < 3; ++i) {
      SaveData::Instance().ArenaDeckUpdate(
          static_cast<int32_t>(i + 1), i < c.saved.size() ? c.saved[i] : std::vector<int32_t>{});
    }
    bool random = false;
    const auto decks = POPUP_PvPBattle::BuildDecks(random);
    std::vector<size_t> sizes;
    std::set<int32_t> cards;
    for (const auto& deck : decks) {
      sizes.push_back(deck.size());
      cards.insert(deck.begin(), deck.end());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(random, c.random);
    // Each card once, and only owned ones.
    size_t total = 0;
    for (size_t n : sizes) total += n;
    EXPECT_EQ(cards.size(), total);
    for (int32_t idn : cards) EXPECT_TRUE(idn >= 101 && idn <= 107) << idn;
  }
}

// An entry that ends before the battle closes the popup with its own message: a connect that fails
// (the battle key given up), a connection the server closes without a code, one lost with the
// server's code and text.
TEST_F(PvPBattlePopupTest, AnEntryThatEndsEarlyClosesThePopupWithItsMessage) {
  s_.Live(R"({"worlds": []})");
  ContentServer* arena = NetworkContent::Instance().GetServer(eContentServerFlags::Arena);
  ASSERT_NE(arena, nullptr);
  // Connects nowhere: the test reports what the connection did.
  PlayerNetworkPort::Install(std::make_unique<PlayerNetworkPort>());
  struct Case {
    const char* what;
    bool connected;
    int32_t code;
    const char* toast;  // "" for a message box
  };
  const Case cases[] = {
      {"the connect fails", false, 0, "POPUP_PvPBattle_PvPConnectFailed"},
      {"closed by the server (code 0)", true, 0, "POPUP_PvPBattle_PvPWaitEnemyDisconnectAlarm"},
      {"lost with a code", true, 2001, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closed_.clear();
    ASSERT_NE(Open(OpenType::Request), nullptr);
    AckRequest(ePvPRequestResult::Success);
    NetworkHandler::Instance().Received_G2C_Packet(Accepted(ePvPType::PvPUser));
    s_.Frames(1);
    ASSERT_EQ(PlayerArenaData::Instance().BattleKey, kKey);
    if (c.connected) {
      PlayerArenaData::Instance().OnServerDisconnected(*arena, c.code, "full");
    } else {
      PlayerArenaData::Instance().OnServerConnected(*arena, false, false);
      EXPECT_EQ(PlayerArenaData::Instance().BattleKey, 0);
    }
    ASSERT_TRUE(s_.Until([&] { return !Shown(); }, "the popup's close", 60));
    EXPECT_EQ(closed_, std::vector<int>{-1});
    if (*c.toast != '\0') {
      EXPECT_EQ(s_.Toast(), c.toast);
    } else {
      EXPECT_NE(s_.shell.MessageText().find("POPUP_PvPBattle_PvPServerDisconnected"),
                std::string::npos)
          << s_.shell.MessageText();
    }
    PlayerArenaData::Instance().BattleKey = 0;
  }
}

// The content server hears the player's deck: its cards, the key card and that card's leader
// buffs.
TEST_F(PvPBattlePopupTest, TheEntryCarriesTheKeyCardsLeaderBuffs) {
  // The arena connection as the test runs it: no socket, the content requests kept with their
  // answer listeners.
  struct ContentPort : PlayerNetworkPort {
    std::vector<std::pair<std::string, Listener>> sent;
    bool SendContent(Content, const Request& request, Listener listener) override {
      if (std::string(request.name) == "C2CS_PvPEnter") {
        enter = *static_cast<const C2CS_PvPEnter*>(request.packet);
      }
      sent.emplace_back(request.name, std::move(listener));
      return true;
    }
    std::optional<C2CS_PvPEnter> enter;
  };
  s_.Live(R"({"worlds": []})");
  ContentServer* arena = NetworkContent::Instance().GetServer(eContentServerFlags::Arena);
  ASSERT_NE(arena, nullptr);
  auto port = std::make_unique<ContentPort>();
  ContentPort* content = port.get();
  PlayerNetworkPort::Install(std::move(port));
  ContentCatalogue tables;
  CardDesign key;
  key.idn = 120;
  key.leader_buffs = {{eFUNCTION_TYPE::RatioAttackPower, 5}};
  tables.Add(key);
  BattleData& battle = BattleData::Instance();
  const BattleContent* before = battle.mContent;
  battle.mContent = &tables;
  PlayerData::Instance().AccountKeyCardIDN = 120;
  SaveData::Instance().ArenaDeckUpdate(1, {101, 102});

  POPUP_PvPBattle* popup = Open(OpenType::Request);
  ASSERT_NE(popup, nullptr);
  AckRequest(ePvPRequestResult::Success);
  NetworkHandler::Instance().Received_G2C_Packet(Accepted(ePvPType::PvPUser));
  s_.Frames(1);
  PlayerArenaData::Instance().OnServerConnected(*arena, true, false);
  ASSERT_EQ(content->sent.size(), 1u);
  ASSERT_EQ(content->sent[0].first, "C2CS_ContentReconnect");
  const CS2C_ContentReconnectAck reconnected;
  content->sent[0].second.call(&reconnected);
  s_.Frames(2);
  ASSERT_EQ(popup->Decks(), (std::vector<std::vector<int32_t>>{{101, 102}}));
  popup->DoEnter(0);
  battle.mContent = before;
  ASSERT_TRUE(content->enter);
  const CS_PvPBattleUser& user = content->enter->battle_user_info;
  EXPECT_EQ(user.card_list.size(), 2u);
  EXPECT_EQ(user.key_card_idn, 120);
  ASSERT_TRUE(user.deck_buff_functions);
  ASSERT_EQ(user.deck_buff_functions->size(), 1u);
  EXPECT_EQ((*user.deck_buff_functions)[0].func_type, eFUNCTION_TYPE::RatioAttackPower);
  EXPECT_FLOAT_EQ((*user.deck_buff_functions)[0].func_value, 5.0f);
  CloseAll();
}

}  // namespace
