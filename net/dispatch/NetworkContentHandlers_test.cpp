/*
 * Delivers content-server messages to NetworkContent and checks what they leave behind: the raid
 * room's seats, the marks on chat messages, the battle players' states, the arena model and the
 * index held by a connection. The test doubles write their calls to one ordered list, which lets a
 * test tell whether a listener ran before or after a change. The tests hand messages straight to a
 * connection through Deliver, except the last, which runs a sandbox server and receives them over
 * a local connection. Seats are compared as text in list order, which shows whether a seat was
 * replaced in place or appended.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "battle/engine/BattleData.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"

namespace {

using namespace dispatchtest;

// The card number is derived from the position, which makes a seat's origin visible in the
// expected text: position 1 gives card 501, position 4 gives 504.
CS_RaidPlayer Seat(uint8_t position, int64_t player_idx, const char* nickname,
                   eRAID_USER_STATE state = eRAID_USER_STATE::Join) {
  CS_RaidPlayer seat;
  seat.position = position;
  seat.player_idx = player_idx;
  seat.user_nickname = nickname;
  seat.user_state = state;
  seat.card_idn = 500 + position;
  return seat;
}

// The seats as "position:player:nickname:state[:ready]:card", in list order.
std::string SeatsText(const P_RaidRoomEnterData* room) {
  if (room == nullptr) return "no room";
  std::string text;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (!text.empty()) text += " ";
    // The ready mark brings its own colon, so a seat that is not ready shows no empty field:
    // "1:7:Bram:Join:501" against "1:7:Bram:Join:ready:501".
    text += KVL::Format("{0}:{1}:{2}:{3}{4}:{5}", seat.position, seat.player_idx,
                        seat.user_nickname, KVL::EnumText::ToString(seat.user_state),
                        seat.is_ready ? ":ready" : "", seat.card_idn);
  }
  return text;
}

class ContentHandlersTest : public DispatchFixture {
 protected:
  // BattleData is cleared on top of the base set-up, so the player states of one test do not show
  // up in the list another one reads.
  void SetUp() override {
    DispatchFixture::SetUp();
    BattleData::ClearInstance();
    chat = std::make_unique<RecordingChat>(calls);
    ChattingManager::SetInstance(chat.get());
    NetworkContent::Instance().Load(ConfigWithLoginAddress(false, 27010), 0);
  }
  void TearDown() override {
    BattleData::ClearInstance();
    DispatchFixture::TearDown();
  }
  ContentServer& Raid() { return *NetworkContent::Instance().GetServer(eContentServerFlags::Raid); }
  static PlayerRaidData& Raids() { return PlayerRaidData::Instance(); }
  // A room of three seats: a joined player, one joining and the leader (the player), whose seat
  // the raid model adds after the server's list.
  void EnterRoom() {
    P_RaidRoomEnterData room;
    room.raid_player_list = {Seat(1, 7, "Bram"), Seat(2, 8, "Cyra", eRAID_USER_STATE::JoinPending)};
    // The player is not in the list above; this position and the state below become a third seat
    // at its end, which reads "0:100027:Aster:Leader:0".
    room.your_position = 0;
    room.your_state = eRAID_USER_STATE::Leader;
    Raids().SetRoomEnterData(room);
  }
  // Listeners of the message record the seats they see.
  template <class T>
  void ListenSeats() {
    // The room is read when the message arrives, not when the listener is added. With false as the
    // last argument the listener stays after its first call, so one registration serves several
    // deliveries.
    NetworkHandler::Instance().Add_CS2C_Handler<T>(
        [this](const T&) { calls.Add("listener sees " + SeatsText(Raids().RoomData())); }, false);
  }

  std::unique_ptr<RecordingChat> chat;
};

// Covers the messages that edit the room held by PlayerRaidData, one per case, each starting from
// the same three seats. Comparing a case's text with the start text shows which seat its message
// touches.
TEST_F(ContentHandlersTest, RaidRoomMessagesEditTheSeatsOfTheHeldRoom) {
  CS2C_RaidRoomInviteNotify inviteOver;
  inviteOver.invite_position = 2;
  inviteOver.invite_player_idx = 9;
  inviteOver.invite_nickname = "Dov";
  inviteOver.invite_card_idn = 901;
  // Differs in the position alone. Seat 2 is taken, so the first invitation replaces Cyra in
  // place; seat 3 is free, so this one is appended.
  CS2C_RaidRoomInviteNotify inviteNew = inviteOver;
  inviteNew.invite_position = 3;
  // Carries no card, which is why the seat it makes ends in 0.
  CS2C_RaidRoomJoinPendingNotify pending;
  pending.position = 3;
  pending.player_idx = 10;
  pending.nickname = "Eli";
  // The new leader's state depends on the old one: JoinPending becomes LeaderJoinPending for
  // player 8, while the joined player 7 becomes Leader. The seat that led before is left as it is.
  CS2C_RaidRoomLeaderChangeNotify toPending;
  toPending.new_leader_player_idx = 8;
  CS2C_RaidRoomLeaderChangeNotify toJoined;
  toJoined.new_leader_player_idx = 7;
  CS2C_RaidRoomCardChangeNotify card;
  card.player_idx = 7;
  card.card_short_data.card_idn = 777;
  CS2C_RaidRoomReadyNotify ready;
  ready.player_idx = 7;
  ready.is_ready = true;
  CS2C_RaidRoomReadyAck ownReady;
  ownReady.is_success = true;
  ownReady.is_ready = true;
  // Keeps is_ready true, so is_success alone is what stops the change.
  CS2C_RaidRoomReadyAck refusedReady = ownReady;
  refusedReady.is_success = false;
  // Player 7 already sits in position 1. Entering again removes that seat and appends the new one,
  // so the player is not listed twice and moves to the end with card 504.
  CS2C_RaidRoomEnterNotify entered;
  entered.player_data = Seat(4, 7, "Bram again");
  CS2C_RaidRoomInviteRejectNotify rejected;
  rejected.player_idx = 8;

  const std::string start = "1:7:Bram:Join:501 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0";
  const struct {
    const char* name;
    std::function<void()> deliver;
    std::string seats;
  } cases[] = {
      {"an invitation over a taken seat", [&] { Deliver(Raid(), inviteOver); },
       "1:7:Bram:Join:501 2:9:Dov:WaitingAccept:901 0:100027:Aster:Leader:0"},
      {"an invitation to a free seat", [&] { Deliver(Raid(), inviteNew); },
       start + " 3:9:Dov:WaitingAccept:901"},
      {"a player waiting to join", [&] { Deliver(Raid(), pending); },
       start + " 3:10:Eli:JoinPending:0"},
      {"a joining player leads", [&] { Deliver(Raid(), toPending); },
       "1:7:Bram:Join:501 2:8:Cyra:LeaderJoinPending:502 0:100027:Aster:Leader:0"},
      {"a joined player leads", [&] { Deliver(Raid(), toJoined); },
       "1:7:Bram:Leader:501 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0"},
      {"a card change", [&] { Deliver(Raid(), card); },
       "1:7:Bram:Join:777 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0"},
      {"another player ready", [&] { Deliver(Raid(), ready); },
       "1:7:Bram:Join:ready:501 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0"},
      {"the player ready", [&] { Deliver(Raid(), ownReady); },
       "1:7:Bram:Join:501 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:ready:0"},
      {"a refused ready", [&] { Deliver(Raid(), refusedReady); }, start},
      {"a player entering again", [&] { Deliver(Raid(), entered); },
       "2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0 4:7:Bram again:Join:504"},
      {"a rejected invitation", [&] { Deliver(Raid(), rejected); },
       "1:7:Bram:Join:501 0:100027:Aster:Leader:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a fresh room in place of the one the last case changed; without it the edits would pile
    // up and the expected texts would no longer hold.
    EnterRoom();
    c.deliver();
    EXPECT_EQ(SeatsText(Raids().RoomData()), c.seats);
  }
}

// Pins the order inside the raid's exit and rejection handlers: forward first, then edit the
// seats, so that a listener can still look up who is leaving.
TEST_F(ContentHandlersTest, ExitsAndRejectionsReachTheListenersBeforeTheSeatsChange) {
  const std::string start = "1:7:Bram:Join:501 2:8:Cyra:JoinPending:502 0:100027:Aster:Leader:0";
  ListenSeats<CS2C_RaidRoomExitNotify>();
  ListenSeats<CS2C_RaidRoomInviteRejectNotify>();
  const struct {
    const char* name;
    bool disconnected;
    std::string seats;
  } cases[] = {
      {"players leave", false, "0:100027:Aster:Leader:0"},
      {"players lost their connection", true, start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.list.clear();
    EnterRoom();
    CS2C_RaidRoomExitNotify exit;
    // Two seats in one message: both go, and the player's seat 0 alone remains. With
    // is_disconnected set, the same list leaves the seats untouched.
    exit.exit_player_idx_list = std::vector<int64_t>{7, 8};
    exit.is_disconnected = c.disconnected;
    Deliver(Raid(), exit);
    EXPECT_EQ(calls.Starting({"listener"}), (std::vector<std::string>{"listener sees " + start}));
    EXPECT_EQ(SeatsText(Raids().RoomData()), c.seats);
  }
  // A listener that leaves the room: the seats of a room that is gone are not touched.
  NetworkHandler::Instance().Add_CS2C_Handler<CS2C_RaidRoomInviteRejectNotify>(
      [](const CS2C_RaidRoomInviteRejectNotify&) { Raids().ClearRoom(); }, false);
  EnterRoom();
  CS2C_RaidRoomInviteRejectNotify rejected;
  rejected.player_idx = 8;
  // The handler forwards before it edits, so the room is gone by the time it comes to the seats.
  // It has to look the room up after the listeners have run and not hold on to a pointer from
  // before.
  Deliver(Raid(), rejected);
  EXPECT_EQ(SeatsText(Raids().RoomData()), "no room");
}

TEST_F(ContentHandlersTest, WithoutARoomTheRoomMessagesChangeNothingAndStillReachTheListeners) {
  ListenSeats<CS2C_RaidRoomInviteNotify>();
  ListenSeats<CS2C_RaidRoomExitNotify>();
  ListenSeats<CS2C_RaidRoomTypeChangeNotify>();
  ListenSeats<CS2C_RaidRoomEnterAck>();
  CS2C_RaidRoomExitNotify exit;
  exit.exit_player_idx_list = std::vector<int64_t>{7};
  Deliver(Raid(), CS2C_RaidRoomInviteNotify{});
  Deliver(Raid(), exit);
  Deliver(Raid(), CS2C_RaidRoomTypeChangeNotify{});
  // An entry answer that failed enters no room.
  CS2C_RaidRoomEnterAck failed;
  // Filled although is_success stays false, so the test tells a check of the result from a check
  // for missing data.
  failed.enter_data.emplace();
  Deliver(Raid(), failed);
  // One line for each of the four deliveries: the three notices and the failed entry alike leave
  // no room behind.
  EXPECT_EQ(calls.Starting({"listener"}), std::vector<std::string>(4, "listener sees no room"));
}

TEST_F(ContentHandlersTest, AnEnteredRoomSeatsItsWaitingPlayersByPosition) {
  CS2C_RaidRoomEnterAck ack;
  ack.is_success = true;
  ack.enter_data.emplace();
  ack.enter_data->room_type = eRAID_ROOM_TYPE::Private;
  ack.enter_data->raid_player_list = {Seat(1, 7, "Bram")};
  ack.enter_data->your_position = 0;
  ack.enter_data->your_state = eRAID_USER_STATE::Leader;
  // Position 1 is already Bram's, so this waiting player takes the seat over in place; the one
  // below has the free position 2 and is appended after the player's seat.
  CS_WaitingData over;
  over.position = 1;
  over.player_idx = 11;
  over.nickname = "Fen";
  over.card_idn = 311;
  CS_WaitingData fresh = over;
  fresh.position = 2;
  fresh.player_idx = 12;
  fresh.nickname = "Gil";
  ack.enter_data->waiting_list = std::vector<CS_WaitingData>{over, fresh};
  ListenSeats<CS2C_RaidRoomEnterAck>();
  Deliver(Raid(), ack);
  // The player's own seat follows the server's list; the waiting players take theirs by position.
  const std::string seats =
      "1:11:Fen:WaitingAccept:311 0:100027:Aster:Leader:0 2:12:Gil:WaitingAccept:311";
  EXPECT_EQ(SeatsText(Raids().RoomData()), seats);
  // The reverse of the exits: a successful entry stores the room and seats the waiting players
  // before forwarding, so listeners get the finished list.
  EXPECT_EQ(calls.Starting({"listener"}), (std::vector<std::string>{"listener sees " + seats}));
  CS2C_RaidRoomTypeChangeAck type;
  type.changed_type = eRAID_ROOM_TYPE::Guild;
  Deliver(Raid(), type);
  EXPECT_EQ(Raids().RoomData()->room_type, eRAID_ROOM_TYPE::Guild);
}

TEST_F(ContentHandlersTest, ChatMessagesGoToTheChatManagerAloneWithTheirMarks) {
  const auto message = [](eCHATTING_MESSAGE_TYPE type, const char* sender, const char* receiver,
                          const char* text) {
    CS2C_ChatMessageReceive received;
    received.chat_message.message_type = type;
    received.chat_message.sender = sender;
    received.chat_message.receiver = receiver;
    received.chat_message.message_txt = text;
    return received;
  };
  // These two act as tripwires: if a chat message were forwarded, the word would turn up in the
  // list and the exact comparisons below would fail.
  NetworkHandler::Instance().Add_CS2C_Handler<CS2C_ChatMessageReceive>(
      [this](const CS2C_ChatMessageReceive&) { calls.Add("listener"); }, false);
  NetworkHandler::Instance().Add_CS2C_Handler<CS2C_ChatEnterAck>(
      [this](const CS2C_ChatEnterAck&) { calls.Add("listener"); }, false);
  // The guild's flags start with one bit set; a board post adds the board's.
  constexpr int32_t kHeld = 1;
  const struct {
    CS2C_ChatMessageReceive received;
    std::vector<std::string> calls;
    int32_t guildFlags = kHeld;
  } cases[] = {
      {message(eCHATTING_MESSAGE_TYPE::Whisper, "Aster", "Bram", "hi"),
       {"chat push hi from Aster mine notified"}},
      {message(eCHATTING_MESSAGE_TYPE::Whisper, "Bram", "Aster", "yo"),
       {"chat push yo from Bram notified"}},
      {message(eCHATTING_MESSAGE_TYPE::General, "Aster", "", "all"),
       {"chat push all from Aster notified"}},
      {message(eCHATTING_MESSAGE_TYPE::Guild, "Bram", "_BBS_", "new post"),
       {"chat push new post from Bram notified", "IconAlarmManager::AllUpdate"},
       kHeld | static_cast<int32_t>(eGuildHasFlag::HasBBSUpdated)},
      {message(eCHATTING_MESSAGE_TYPE::Guild, "Bram", "guild", "hello"),
       {"chat push hello from Bram notified"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.received.chat_message.message_txt);
    // Reset per case, since the board post would otherwise leave its bit set for the guild message
    // after it.
    PlayerGuildData::Instance().GuildHasFlag = static_cast<eGuildHasFlag>(kHeld);
    calls.list.clear();
    Deliver(*NetworkContent::Instance().GetServer(eContentServerFlags::Chat), c.received);
    EXPECT_EQ(static_cast<int32_t>(PlayerGuildData::Instance().GuildHasFlag), c.guildFlags);
    // The board's bit is set before the icon alarms are updated.
    if (std::find(c.calls.begin(), c.calls.end(), "IconAlarmManager::AllUpdate") != c.calls.end()) {
      // The shell notes the flags at the moment of the alarm; the check after delivery alone would
      // also pass with the two steps swapped.
      EXPECT_EQ(shell->guildFlagsAtIconAlarm, c.guildFlags);
    }
    // No listener hears it, so no request waits for it either.
    EXPECT_EQ(calls.IndexOf("indicator off"), 0);
    std::erase(calls.list, "indicator off");
    EXPECT_EQ(calls.list, c.calls);
  }
  calls.list.clear();
  Deliver(*NetworkContent::Instance().GetServer(eContentServerFlags::Chat), CS2C_ChatEnterAck{});
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"indicator off", "ChattingManager::ChatEnterAck"}));
  EXPECT_FALSE(NetworkContent::Instance().IsForwarded(
      CS2C_ChatMessageReceive::kvlPacketAttribute.GetPacketIdRaw()));
  // A request that waits for an answer no listener hears is refused: nothing shows or waits.
  calls.list.clear();
  // The refusal comes before the indicator is shown or a once-handler is registered, so there is
  // nothing to undo; the two checks below confirm both.
  EXPECT_FALSE((NetworkContent::Instance().SendPacket<C2CS_ChatEnter, CS2C_ChatEnterAck>(
      C2CS_ChatEnter{}, eContentServerFlags::Chat, [](const CS2C_ChatEnterAck&) {})));
  EXPECT_TRUE(calls.list.empty());
  EXPECT_EQ(NetworkHandler::Instance().OnceHandlerCount(
                MessageDirection::CS2C, CS2C_ChatEnterAck::kvlPacketAttribute.GetPacketIdRaw()),
            0u);
}

TEST_F(ContentHandlersTest, BattleChatRaisesTheNoticeExceptOverARoomOrANetworkBattle) {
  const struct {
    const char* page;
    std::optional<eBattleMode> mode;
    bool notified;
  } cases[] = {
      {"", std::nullopt, true},
      {"PAGE_Main", std::nullopt, true},
      {"PAGE_RaidRoom", std::nullopt, false},
      {"PAGE_Battle", std::nullopt, true},  // the battle page without its battle yet
      {"PAGE_Battle", eBattleMode::Raid, false},
      {"PAGE_Battle", eBattleMode::Arena, false},
      {"PAGE_Battle", eBattleMode::PvPBattle, false},
      {"PAGE_Battle", eBattleMode::ArenaLab, false},
      {"PAGE_Battle", eBattleMode::RaidGuildCrackBoss, true},
      {"PAGE_Battle", eBattleMode::WorldDungeon, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    calls.list.clear();
    // The handler reads the page and the mode through the shell on each delivery, so setting them
    // here is enough to switch the screen.
    shell->page = c.page;
    shell->battleMode = c.mode;
    CS2C_BattleChatNotify notify;
    notify.chat_message.sender = "Bram";
    notify.chat_message.message_txt = "gg";
    Deliver(Raid(), notify);
    std::erase(calls.list, "indicator off");
    EXPECT_EQ(calls.list, (std::vector<std::string>{c.notified ? "chat push gg from Bram notified"
                                                               : "chat push gg from Bram"}));
  }
}

TEST_F(ContentHandlersTest, BattleAndArenaMessagesUpdateTheirModelsAndTheConnection) {
  CS2C_BattlePlayerExitNotify exit;
  exit.exit_player_idx = 7;
  CS2C_BattlePlayerConnectNotify back;
  back.player_idx = 7;
  CS2C_BattlePlayerAppPausedNotify paused;
  paused.player_idx = 8;
  paused.is_paused = true;
  CS2C_BattlePlayerAppPausedNotify resumed = paused;
  resumed.is_paused = false;
  CS2C_BattleReconnentAck reconnected;
  reconnected.socket_userindex = 41;
  CS2C_ContentReconnectAck contentReconnected;
  contentReconnected.socket_userindex = 42;
  ContentServer& arena = *NetworkContent::Instance().GetServer(eContentServerFlags::Arena);
  // Lists the players in the order they were first recorded; a further message about a player
  // changes the state in place and adds no entry.
  const auto states = [] {
    std::string text;
    for (const auto& player : BattleData::Instance().mInNetworkBattlePlayerList)
      text += KVL::Format("{0}:{1} ", player.account_idx,
                          KVL::EnumText::ToString(player.current_state));
    return text;
  };
  // The list is empty at this point; the exit itself creates the entry for player 7.
  Deliver(Raid(), exit);
  EXPECT_EQ(states(), "7:Offline ");
  Deliver(Raid(), back);
  EXPECT_EQ(states(), "7:Online ");
  Deliver(Raid(), paused);
  EXPECT_EQ(states(), "7:Online 8:AppPause ");
  Deliver(Raid(), resumed);
  EXPECT_EQ(states(), "7:Online 8:Online ");
  // Index 41 goes to the raid connection and 42 to the arena one; the last of these checks shows
  // that the second did not overwrite the first.
  Deliver(Raid(), reconnected);
  EXPECT_EQ(Raid().GetPrevSocketUserIndex(), 41);
  Deliver(arena, contentReconnected);
  EXPECT_EQ(arena.GetPrevSocketUserIndex(), 42);
  EXPECT_EQ(Raid().GetPrevSocketUserIndex(), 41);
  // The arena model: a finish without the player's arena info asks for a cache reset; a lab
  // battle's start and finish update the round the player entered.
  PlayerArenaData& model = PlayerArenaData::Instance();
  G2C_ArenaLabEnterAck entered;
  entered.play_round_data.emplace();
  // A known lowest value, so that a time set by the battle's start can be recognised without
  // knowing the exact moment.
  entered.play_round_data->last_play_time = KVL::DateTime::MinValue();
  model.ArenaLabEnter(entered);
  // The flag must be down beforehand, or the check after the delivery would prove nothing.
  ASSERT_FALSE(model.NeedServerCacheReset);
  Deliver(arena, CS2C_ArenaBattleFinishedNotify{});
  EXPECT_TRUE(model.NeedServerCacheReset);
  Deliver(arena, CS2C_ArenaLabEnterAck{});
  ASSERT_TRUE(model.ArenaLab_play_round_data().has_value());
  EXPECT_NE(model.ArenaLab_play_round_data()->last_play_time, KVL::DateTime::MinValue());
  CS2C_ArenaLabBattleFinishedNotify labFinished;
  labFinished.play_round_idx = 3;
  labFinished.win_count = 2;
  labFinished.defeat_count = 1;
  labFinished.last_play_time = KVL::DateTime::FromUnixSeconds(1900000000);
  Deliver(arena, labFinished);
  const CS_ArenaLabPlayRoundData& round = *model.ArenaLab_play_round_data();
  // The round's play_idx comes from the message's play_round_idx, here 3; the other three fields
  // keep their names.
  EXPECT_EQ(std::tuple(round.play_idx, round.win_count, round.defeat_count, round.last_play_time),
            std::tuple(3, 2, 1, labFinished.last_play_time));
  // Setting the content forgets the index.
  Raid().SetContentsType(eContentServerFlags::Raid);
  EXPECT_EQ(Raid().GetPrevSocketUserIndex(), 0);
}

// The raid server of the sandbox seats the player, then invites over a seat and sees two leave.
TEST_F(ContentHandlersTest, ARaidRoomFollowsTheRaidServer) {
  // The answer takes raid_key from the request, so it repeats 4242. Traced: the entry gives seats
  // 1 Bram, 2 Cyra, 0 Aster and 3 Dov; the invitation puts Eli with card 1000 in Bram's seat; the
  // exit takes out players 8 and 9, leaving Eli and Aster.
  const char* scenario = R"({"raid": {"requests": {"C2CS_RaidRoomEnter": {
      "answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": true, "enter_data": {
                    "raid_key": "$request.raid_key", "room_type": "Public",
                    "your_position": 0, "your_state": "Leader",
                    "raid_player_list": [
                      {"position": 1, "player_idx": 7, "user_nickname": "Bram", "user_state": "Join"},
                      {"position": 2, "player_idx": 8, "user_nickname": "Cyra", "user_state": "Join"}],
                    "waiting_list": [{"position": 3, "player_idx": 9, "nickname": "Dov", "card_idn": 900}]}}}],
      "push": [{"message": "CS2C_RaidRoomInviteNotify", "fields": {"invite_position": 1, "invite_player_idx": 10,
                                                                  "invite_nickname": "Eli", "invite_card_idn": 1000}},
               {"message": "CS2C_RaidRoomExitNotify", "fields": {"exit_player_idx_list": [8, 9]}}]}}}})";
  NetworkRun run(Scenario::Parse(scenario, "."));
  NetworkContent& network = NetworkContent::Instance();
  network.ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                         run.sandbox->Port(SandboxRole::Raid), 5);
  ASSERT_TRUE(run.Until([&] { return network.IsConnected(eContentServerFlags::Raid); }));
  bool exited = false;
  // Added before the request goes out, so the pushed exit cannot slip past it. It runs before the
  // seats of 8 and 9 are dropped and thus marks the arrival of the message, not the edit.
  NetworkHandler::Instance().Add_CS2C_Handler<CS2C_RaidRoomExitNotify>(
      [&](const CS2C_RaidRoomExitNotify&) { exited = true; }, false);
  std::optional<int64_t> enteredKey;
  C2CS_RaidRoomEnter enter;
  enter.raid_key = 4242;
  network.SendRaidPacket<C2CS_RaidRoomEnter, CS2C_RaidRoomEnterAck>(
      enter, [&](const CS2C_RaidRoomEnterAck& ack) { enteredKey = ack.enter_data->raid_key; });
  ASSERT_TRUE(run.Until([&] { return exited; }));
  // An empty optional compares unequal to a number, so this also fails if the answer's callback
  // did not run.
  EXPECT_EQ(enteredKey, 4242);
  EXPECT_EQ(SeatsText(Raids().RoomData()), "1:10:Eli:WaitingAccept:1000 0:100027:Aster:Leader:0");
}

}  // namespace
