// The raid room against the sandbox's raid server: the seats as the room record and its
// notifications give them, the ready request and its guard, the kick timer, the move to battle and
// the answers to a lost raid connection. The raid server's own notices are handed to the client's
// dispatch listeners as the raid connection hands them on (after the record edits the dispatch
// makes, where it makes them first).
#include "screens/raid/PAGE_RaidRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/eGlobalType.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/cards/CardTemplates.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/RaidRoomScene_test.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialTemplates.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_Progress.h"
#include "ui/PopupManager.h"
#include "ui/UIIcon.h"

namespace {

using raid_testing::Button;
using raid_testing::Contains;
using raid_testing::kKey;
using raid_testing::kMe;
using raid_testing::kScenario;
using raid_testing::kSeats;
using raid_testing::Notice;
using raid_testing::OwnedCard;
using raid_testing::RaidRoomTest;
using raid_testing::Seat;

// Taps the same button five times: sent, refused for the timeout, refused as private, refused as
// full, and sent again. What went out is read from the chat's own message list, and refusals from
// the recorded toasts.
TEST_F(RaidRoomTest, TheLeadersChatInvitationCarriesTheRoomAndItsTitleAsTypedOncePerTimeout) {
  // The chat manager and its window, which the shell leaves out.
  RegisterSocialTemplates();
  SocialChatPort().ChattingInit();
  G2C_AccountLoginPostNotify post;
  // The wait of 10.5 seconds further down is chosen to pass this timeout.
  post.chatting_config.invite_send_timeout_sec = 10;
  post.chatting_config.invite_expire_sec = 180;
  post.chatting_config.max_save_message = 50;
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  ASSERT_NE(chat, nullptr);
  chat->SetupFromLoginPost(post);
  EnterRoom(true, eRAID_ROOM_TYPE::Guild, 31, false, [](P_RaidRoomEnterData& room) {
    // The closing tag is nested in itself: taking out the inner [/pre] joins "[/pr" and "e]" into
    // a new [/pre]. A single removal would leave that one standing and end the plain run early, so
    // the expected text requires removal to go on until none is left.
    room.room_title = "Go[/pr[/pre]e][url=card@5]x[/url]";
    room.guild_idx = 44;
    room.content_server_id = 3;
  });
  Open();
  h.Seconds(1.5f);  // the state group fades in
  // The invitation lines the chat holds (the chat connection is down here: a notice follows each).
  const auto invites = [&] {
    std::vector<CS_Chatting> lines;
    for (const Chatting_Message_Data& line : chat->GetAllMessage()) {
      if (line.Chatting.message_type == eCHATTING_MESSAGE_TYPE::Invite)
        lines.push_back(line.Chatting);
    }
    return lines;
  };
  // Clears the recorded calls first, so a toast found after a tap belongs to that tap.
  const auto tap = [&] {
    s.calls.clear();
    h.Tap("**/PAGE_RaidRoom/**/Btn_InviteChat");
    h.Frames(1);
  };
  tap();
  ASSERT_EQ(invites().size(), 1u);
  // Copied by value, because invites() returns a new vector that is gone at the end of this
  // statement.
  const CS_Chatting line = invites().back();
  EXPECT_EQ(line.sender, "Aster");
  EXPECT_EQ(line.message_txt, "[pre]Go[url=card@5]x[/url][/pre]")
      << "no typed tag survives to close the run";
  ASSERT_TRUE(line.raid_invite_data);
  EXPECT_EQ(line.raid_invite_data->raid_key, kKey);
  EXPECT_EQ(line.raid_invite_data->content_server_id, 3);
  EXPECT_EQ(line.raid_invite_data->guild_idx, 44) << "a guild room names its guild";

  tap();
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Too fast")) << "a second line within the timeout";
  // Once past the timeout, the next refusals can only be put down to the room's state. Neither of
  // them may start the timeout again, since the last tap has to go through without another wait.
  h.Seconds(10.5f);
  PlayerRaidData::Instance().EditRoom()->room_type = eRAID_ROOM_TYPE::Private;
  tap();
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Room is private"));
  PlayerRaidData::Instance().EditRoom()->room_type = eRAID_ROOM_TYPE::Public;
  // Three seats are taken so far, so a member in seat 4 fills the room.
  PlayerRaidData::Instance().EditRoom()->raid_player_list.push_back(
      Seat(9, "Dana", 4, eRAID_USER_STATE::Join));
  tap();
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Room is full"));
  // The three refused taps added no invitation line.
  EXPECT_EQ(invites().size(), 1u);
  PlayerRaidData::Instance().EditRoom()->raid_player_list.pop_back();
  tap();
  ASSERT_EQ(invites().size(), 2u);
  // The room record still holds guild 44; the room type decides whether the invitation carries it.
  EXPECT_EQ(invites().back().raid_invite_data->guild_idx, 0) << "a public room names no guild";
}

// Checks the static choice of the context button on its own, without a page. Several rows differ
// from a neighbour in one input, such as the same invitee with and without the lead, so a failing
// name points at the condition that broke.
TEST(RaidRoomSeatButtonTest,
     TheContextButtonFollowsTheMemberTheRoomTypeAndWhetherTheLocalPlayerLeads) {
  struct Case {
    const char* name;
    // No value stands for an empty seat and reaches the function as a null pointer.
    std::optional<CS_RaidPlayer> seat;
    bool leading;
    eRAID_ROOM_TYPE room;
    Button expected;
  };
  // Readiness matters for the own seat, which turns from ChangeCard to Ready, but not for an AI,
  // whose leader is offered Ban even when it is ready. For an empty seat the room type decides: a
  // public room offers PublicRoom, private and guild rooms offer Invite.
  const Case cases[] = {
      {"own seat", Seat(kMe, "me", 1, eRAID_USER_STATE::Join), false, eRAID_ROOM_TYPE::Public,
       Button::ChangeCard},
      {"own seat ready", Seat(kMe, "me", 1, eRAID_USER_STATE::Join, true), false,
       eRAID_ROOM_TYPE::Public, Button::Ready},
      {"another member, not leading", Seat(7, "b", 2, eRAID_USER_STATE::Join), false,
       eRAID_ROOM_TYPE::Public, Button::None},
      {"another member, leading", Seat(7, "b", 2, eRAID_USER_STATE::Join), true,
       eRAID_ROOM_TYPE::Public, Button::None},
      {"an invitee, leading", Seat(7, "b", 2, eRAID_USER_STATE::WaitingAccept), true,
       eRAID_ROOM_TYPE::Private, Button::InviteCancel},
      {"an invitee, not leading", Seat(7, "b", 2, eRAID_USER_STATE::WaitingAccept), false,
       eRAID_ROOM_TYPE::Private, Button::None},
      {"a ready AI, leading", Seat(-71, "ai", 2, eRAID_USER_STATE::AIJoin, true), true,
       eRAID_ROOM_TYPE::Public, Button::Ban},
      {"an AI, not leading", Seat(-71, "ai", 2, eRAID_USER_STATE::AIJoin), false,
       eRAID_ROOM_TYPE::Public, Button::None},
      {"empty, leading a public room", std::nullopt, true, eRAID_ROOM_TYPE::Public,
       Button::PublicRoom},
      {"empty, leading a private room", std::nullopt, true, eRAID_ROOM_TYPE::Private,
       Button::Invite},
      {"empty, leading a guild room", std::nullopt, true, eRAID_ROOM_TYPE::Guild, Button::Invite},
      {"empty, not leading", std::nullopt, false, eRAID_ROOM_TYPE::Private, Button::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIRaidRoomUser::ButtonTypeOf(c.seat ? &*c.seat : nullptr, kMe, c.leading, c.room),
              c.expected)
        << c.name;
  }
}

// Covers both sources of the title: the leader's name put into the room-name string when nothing
// was typed, and otherwise the typed text wrapped as a plain run.
TEST(RaidRoomTitleTest, ATypedTitleStaysPlainTextAndAnEmptyOneNamesTheLeader) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  LoadStringTable({{"PAGE_RaidRoom_RoomName", "{0}'s room"}});
  P_RaidRoomEnterData room;
  // The name comes from the member in the Leader state; the local player is not in this list at
  // all.
  room.raid_player_list = {Seat(7, "Bram", 1, eRAID_USER_STATE::Leader)};
  EXPECT_EQ(PAGE_RaidRoom::RoomTitleText(room), "Bram's room");
  room.room_title = "run[/pre][url=x]go[/url]";
  const std::string shown = PAGE_RaidRoom::RoomTitleText(room);
  EXPECT_EQ(shown.rfind("[pre]", 0), 0u);
  // The closing tag has six characters, so its first occurrence at size - 6 means it stands at the
  // very end and nowhere before. A missing tag fails too, as find then returns npos.
  EXPECT_EQ(shown.find("[/pre]"), shown.size() - 6)
      << "the typed closing tag cannot end the plain run: " << shown;
}

// Follows one room through an entry, an exit and a lost connection, and compares the seat names,
// the free-seat line and the room record after the notices.
TEST_F(RaidRoomTest, SeatsFollowEachNotifyAndAnExitNamingAMissingMemberStillEmptiesTheOthers) {
  EnterRoom(true);
  Open();
  EXPECT_EQ(SeatName(1), "Aster");
  EXPECT_EQ(SeatName(2), "Bram");
  EXPECT_EQ(SeatName(4), "Empty");
  EXPECT_EQ(Label("**/PAGE_RaidRoom/Info"), "1 seats free");

  CS2C_RaidRoomEnterNotify enter;
  enter.raid_key = kKey;
  enter.player_data = Seat(9, "Dana", 4, eRAID_USER_STATE::Join);
  // The member goes into the record before the notice, as the seats are filled from the record. A
  // notice without this step would announce somebody the record does not hold.
  PlayerRaidData::Instance().EditRoom()->raid_player_list.push_back(enter.player_data);
  Notice(enter);
  EXPECT_EQ(SeatName(4), "Dana");
  EXPECT_EQ(Label("**/PAGE_RaidRoom/Info"), "Room full");

  CS2C_RaidRoomExitNotify exit;
  exit.raid_key = kKey;
  // Unlike the entry above, the test leaves the record alone here: handling the notice has to take
  // the members out. 999 is in no seat and is skipped, 8 and 9 go, and four members become two.
  exit.exit_player_idx_list = std::vector<int64_t>{999, 8, 9};
  Notice(exit);
  EXPECT_EQ(SeatName(3), "Empty") << "the unknown idx first must not end the handling";
  EXPECT_EQ(SeatName(4), "Empty");
  EXPECT_EQ(PlayerRaidData::Instance().RoomData()->raid_player_list.size(), 2u);
  EXPECT_EQ(Label("**/PAGE_RaidRoom/Info"), "2 seats free");

  CS2C_RaidRoomExitNotify drop;
  drop.exit_player_idx_list = std::vector<int64_t>{7};
  // The same message serves for leaving and for losing the connection. With this flag set the
  // member stays in the list and changes state instead of being removed.
  drop.is_disconnected = true;
  drop.is_disconnected_timeout = 30;
  Notice(drop);
  EXPECT_EQ(SeatName(2), "Bram") << "a disconnected member keeps the seat";
  // The node exists in an occupied seat whether or not it shows, so the test reads its alpha and
  // not its presence.
  EXPECT_EQ(h.Find<UIWidget>(std::string(kSeats) + "Seat_2/Disconnected")->alpha(), 1.0f);
  // Entry 0 is Bram in seat 2: the order of the list is not the order of the seats, so a seat must
  // be found by its position.
  EXPECT_EQ(PlayerRaidData::Instance().RoomData()->raid_player_list[0].user_state,
            eRAID_USER_STATE::Disconnected);
}

// One tap makes a full round trip to the raid server. The second tap has to be stopped on the
// client, which shows in the toast and in the request count staying at one.
TEST_F(RaidRoomTest, ReadyGoesToTheRaidServerAndASecondClickWithinASecondIsRefused) {
  EnterRoom(false);
  Open();
  h.Tap("**/PAGE_RaidRoom/Btn_Ready");
  // The label changes with the server's answer, so waiting for it also proves that the request was
  // accepted.
  ASSERT_TRUE(
      Until([&] { return Label("**/PAGE_RaidRoom/Btn_Ready/Table/1_Text") == "Cancel ready"; },
            "the ready answer"));
  const auto readies = live->Received<C2CS_RaidRoomReady>("raid", 1);
  ASSERT_EQ(readies.size(), 1u);
  EXPECT_TRUE(readies[0].is_ready);
  EXPECT_EQ(readies[0].player_idx, kMe);
  EXPECT_EQ(readies[0].raid_key, kKey);
  EXPECT_EQ(SeatAt(1)->CurrentButtonType(), Button::Ready);
  s.calls.clear();
  h.Tap("**/PAGE_RaidRoom/Btn_Ready");
  h.Frames(1);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Too fast"));
  // Lets the connection come to rest before counting, so that a second request, had one been sent,
  // would be among those received.
  live->Settle();
  EXPECT_EQ(live->Received<C2CS_RaidRoomReady>("raid").size(), 1u);
}

// Takes the kick timer from its start to the lobby: it marks the unready seat, passes its
// deadline, leaves the room, shows the box and goes to the lobby once the box is answered.
TEST_F(RaidRoomTest, TheKickTimerRunsForTheOneUnreadyPlayerAndItsDeadlineSendsThePlayerToTheLobby) {
  ConfigureAutoBan(10, 15, 3);
  // The kick timer tests pass true as the fourth argument, where the other rooms of this fixture
  // pass false or leave it out.
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 31, true);
  PAGE_RaidRoom& page = Open();
  EXPECT_TRUE(page.AutoBanRunning());
  EXPECT_TRUE(SeatAt(1)->AutoBanning()) << "the one player not ready";
  EXPECT_FALSE(SeatAt(2)->AutoBanning());
  EXPECT_FALSE(SeatAt(3)->AutoBanning());
  EXPECT_FALSE(SeatAt(4)->AutoBanning());

  // Moves the server clock one second past the page's own deadline instead of sitting the time
  // out. The frames that follow give the page the chance to notice.
  TolvTime::set_SERVER_TIME(page.AutoBanTime().AddSeconds(1));
  h.Seconds(1.5f);
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "You were idle too long");
  // The record is already gone while the box is still open, so leaving the room does not depend on
  // the answer.
  EXPECT_EQ(PlayerRaidData::Instance().RoomData(), nullptr) << "the room was left";
  s.Answer(1, 0);
  ASSERT_TRUE(LobbyBegun());
  EXPECT_EQ(modelSends, (std::vector<std::string>{"C2CS_RaidRoomExit"}))
      << "the room is left with a notice";
}

// Pausing has to withdraw the ready state at once, because the app may get no more frames while it
// is in the background.
TEST_F(RaidRoomTest, GoingToTheBackgroundWhileReadySendsAReadyCancelWithoutWaiting) {
  EnterRoom(false);
  PAGE_RaidRoom& page = Open();
  h.Tap("**/PAGE_RaidRoom/Btn_Ready");
  ASSERT_TRUE(
      Until([&] { return Label("**/PAGE_RaidRoom/Btn_Ready/Table/1_Text") == "Cancel ready"; },
            "the ready answer"));
  h.Pause(true);
  // The first request is the tap's ready and the second is the cancel that the pause sent.
  const auto readies = live->Received<C2CS_RaidRoomReady>("raid", 2);
  ASSERT_EQ(readies.size(), 2u);
  EXPECT_FALSE(readies[1].is_ready);
  EXPECT_FALSE(readies[1].use_auto_first_skill);
  EXPECT_EQ(readies[1].player_idx, kMe);
  // Read while the app is still paused: the button text has changed back before the return to the
  // foreground.
  EXPECT_EQ(Label("**/PAGE_RaidRoom/Btn_Ready/Table/1_Text"), "Ready");
  const CS_RaidPlayer* own = nullptr;
  // Looked up by player idx, since the own entry has no fixed place in the list.
  for (const CS_RaidPlayer& seat : page.RoomData()->raid_player_list) {
    if (seat.player_idx == kMe) own = &seat;
  }
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->is_ready) << "the own flag is cleared at once";
  h.Pause(false);
}

// The counterpart of the ready case: an unready player with the timer running is treated as if the
// deadline had passed. The server clock is not moved here, so the pause alone causes the kick.
TEST_F(RaidRoomTest, GoingToTheBackgroundIdleUnderTheKickTimerKicksAtOnce) {
  ConfigureAutoBan(10, 15, 3);
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 31, true);
  PAGE_RaidRoom& page = Open();
  ASSERT_TRUE(page.AutoBanRunning());
  h.Pause(true);
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "You were idle too long");
  EXPECT_EQ(PlayerRaidData::Instance().RoomData(), nullptr) << "the room was left";
  EXPECT_EQ(modelSends, (std::vector<std::string>{"C2CS_RaidRoomExit"}));
  // The connection must come to rest first, otherwise an empty list could just mean that a request
  // was still on its way.
  live->Settle();
  EXPECT_TRUE(live->Received<C2CS_RaidRoomReady>("raid").empty()) << "no ready cancel first";
  h.Pause(false);
}

// Walks EnableAutoBan through its conditions by altering one room step by step. It allows the
// timer for data that is present, a room that is not private, at least two real players and
// exactly one of them unready.
TEST_F(RaidRoomTest, APrivateRoomOrASingleRealPlayerNeverStartsTheKickTimer) {
  P_RaidRoomEnterData room;
  room.raid_player_list = {Seat(kMe, "me", 1, eRAID_USER_STATE::Leader),
                           Seat(-71, "ai", 2, eRAID_USER_STATE::AIJoin)};
  EXPECT_FALSE(PAGE_RaidRoom::EnableAutoBan(room, true)) << "one real player";
  // The added player is ready, so the local player is the one still unready. The AI is unready as
  // well and the result is still true, which shows that an AI counts neither as a real player nor
  // as someone to wait for.
  room.raid_player_list.push_back(Seat(7, "b", 3, eRAID_USER_STATE::Join, true));
  EXPECT_TRUE(PAGE_RaidRoom::EnableAutoBan(room, true));
  EXPECT_FALSE(PAGE_RaidRoom::EnableAutoBan(room, false)) << "no data";
  room.room_type = eRAID_ROOM_TYPE::Private;
  EXPECT_FALSE(PAGE_RaidRoom::EnableAutoBan(room, true));
  // Back to public, so that the last check can fail for readiness alone.
  room.room_type = eRAID_ROOM_TYPE::Public;
  room.raid_player_list[2].is_ready = false;
  EXPECT_FALSE(PAGE_RaidRoom::EnableAutoBan(room, true)) << "two not ready";
}

// Follows the move to battle: the raid server's notice opens the progress popup, the game server
// is asked to prepare, its answer releases the entry request to the raid server, and the battle
// page begins after that.
TEST_F(RaidRoomTest,
       TheBattlePrepareNotifyLeadsThroughBothRequestsToTheBattleWithTheBarRunningPastItsEnd) {
  EnterRoom(true);
  CS_CardData card;
  card.card_idn = 501;
  card.level = 10;
  // Set before the page opens; the same card has to turn up in the entry request at the end.
  PlayerRaidData::Instance().SetRaidCard(card);
  PAGE_RaidRoom& page = Open();
  Notice(CS2C_RaidBattlePrepareNotify{});
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_TRUE(page.IsGoingToBattle());
  // The entry request must wait for this one's answer, which the test gives by hand, so the popup
  // can be inspected between the two steps.
  ASSERT_TRUE(Contains(s.calls, "request:C2G_RaidBattlePrepare"));
  auto* popup = h.Find<POPUP_Progress>("**/POPUP_Progress");
  ASSERT_NE(popup, nullptr);
  s.AnswerModel(G2C_RaidBattlePrepareAck{});
  // At an even pace the bar would stand at 0.4 + 7.6 * 0.15 = 1.54 by now. The value is held at 1,
  // which is why an exact comparison works.
  h.Seconds(0.15f);
  EXPECT_FLOAT_EQ(popup->m_Progress->value(), 1.0f)
      << "the second step runs from 0.4 towards 8: full within a tenth of its second";
  ASSERT_TRUE(Until(
      [&] {
        // Compares just the start of the entry, so whatever text follows the name does not matter.
        for (const std::string& entry : s.pages) {
          if (entry.rfind("PAGE_Battle.Begin", 0) == 0) return true;
        }
        return false;
      },
      "the battle page"));
  const auto enters = live->Received<C2CS_RaidBattleEnter>("raid", 1);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].raid_key, kKey);
  EXPECT_EQ(enters[0].card_data.card_idn, 501);
}

// Hires a mercenary and a guild supporter and follows both through the two requests. A mercenary
// goes by two numbers: -12 is its seat in the room and 55 the supporter behind it. Each request
// needs the right one of the two, and the mapping between them is what this test guards.
TEST_F(RaidRoomTest,
       HiredSupportersGoIntoBothBattleRequestsUnderTheirSeatsAndAnIgnoredDeckBuffDropsTheKeyCard) {
  EnterRoom(true, eRAID_ROOM_TYPE::Public, 31, false, [](P_RaidRoomEnterData& room) {
    room.raid_player_list.push_back(Seat(-12, "Hired", 4, eRAID_USER_STATE::AIJoin, true));
  });
  CS_CardData card;
  card.card_idn = 501;
  PlayerRaidData::Instance().SetRaidCard(card);
  // A key card is set on purpose, so the 0 in the entry request later on shows that it was dropped
  // and not that there was none.
  PlayerData::Instance().AccountKeyCardIDN = 77;
  PAGE_RaidRoom& page = Open();
  CS_SupportMercenaryCardData mercenary;
  mercenary.mercenary_idx = -12;
  mercenary.card_idn = 610;
  CS_AttributeGuildSupportCardData guild;
  guild.account_idx = 66;
  guild.supporter_idn = 3;
  guild.use_count = 2;
  guild.card_idn = 620;
  guild.fighting_power = 900;
  // Both supporters are added twice; the second call for each must leave the list as it is.
  page.AddMercenarySupportCard(mercenary, 55);
  page.AddMercenarySupportCard(mercenary, 55);
  page.AddGuildSupporterCard(guild, 66);
  page.AddGuildSupporterCard(guild, 66);
  ASSERT_EQ(page.SupporterList().size(), 2u) << "a supporter is hired once";
  // A mercenary is found by its seat alone, as the 0 passed for the card shows although its card
  // is 610. A guild supporter has to match the card too, so 66 with 621 finds nothing.
  EXPECT_NE(page.GetSupporterCard(-12, 0, false), nullptr);
  EXPECT_NE(page.GetSupporterCard(66, 620, true), nullptr);
  EXPECT_EQ(page.GetSupporterCard(66, 621, true), nullptr);
  // A hired seat that leaves takes its supporter with it.
  CS_SupportMercenaryCardData leaving = mercenary;
  leaving.mercenary_idx = -13;
  page.AddMercenarySupportCard(leaving, 57);
  PlayerRaidData::Instance().EditRoom()->raid_player_list.push_back(
      Seat(-13, "Gone", 3, eRAID_USER_STATE::AIJoin));
  // The exit goes out for -13 only, so the list falls from three supporters back to the two hired
  // first.
  CS2C_RaidRoomExitNotify exit;
  exit.raid_key = kKey;
  exit.exit_player_idx_list = std::vector<int64_t>{-13};
  Notice(exit);
  EXPECT_EQ(page.SupporterList().size(), 2u);
  EXPECT_EQ(page.GetSupporterCard(-13, 0, false), nullptr);

  std::optional<C2G_RaidBattlePrepare> prepare;
  // The recorder already installed is kept and called from the new one, so the scene goes on
  // seeing the requests and can answer them afterwards.
  const auto recording = PlayerNetwork::Capture;
  // Copies the packet while the request is being made, because all the callback gets is a pointer
  // to it and the test reads the content later.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_RaidBattlePrepare))
      prepare = *static_cast<const C2G_RaidBattlePrepare*>(request.packet);
    return recording(request);
  };
  Notice(CS2C_RaidBattlePrepareNotify{});
  ASSERT_TRUE(s.RunUntilPopup());
  // Put back as soon as the request is caught, since the lambda refers to locals of this test.
  PlayerNetwork::Capture = recording;
  ASSERT_TRUE(prepare);
  ASSERT_TRUE(prepare->supporter_request_list);
  // The two supporters are split by kind: the guild one goes into this list and the mercenary into
  // the other, so each list has a single entry.
  ASSERT_EQ(prepare->supporter_request_list->size(), 1u);
  EXPECT_EQ((*prepare->supporter_request_list)[0].account_idx, 66);
  EXPECT_EQ((*prepare->supporter_request_list)[0].supporter_idn, 3);
  EXPECT_EQ((*prepare->supporter_request_list)[0].fighting_power, 900);
  ASSERT_TRUE(prepare->mercenary_support_list);
  ASSERT_EQ(prepare->mercenary_support_list->size(), 1u);
  EXPECT_EQ((*prepare->mercenary_support_list)[0].supporter_type, eSUPPORTER_TYPE::Mercenary);
  // The game server is told of the supporter's number 55, not of the seat -12 it holds in the
  // room.
  EXPECT_EQ((*prepare->mercenary_support_list)[0].supporter_idx, 55);

  G2C_RaidBattlePrepareAck prepared;
  prepared.prefare_flag = eRaidBattlePrepareFlag::IgnoreDeckBuff;
  CS_AttributeSupportCardData hired, stranger;
  hired.player_idx = 55;
  hired.card_idn = 610;
  stranger.player_idx = 56;
  // The stranger comes first and was not hired, so taking the first card or the whole list would
  // fail; the cards have to be matched by player_idx.
  prepared.support_mercenary_card_list = std::vector<CS_AttributeSupportCardData>{stranger, hired};
  s.AnswerModel(prepared);
  ASSERT_TRUE(Until([&] { return !live->Received<C2CS_RaidBattleEnter>("raid", 1).empty(); },
                    "the battle entry"));
  const C2CS_RaidBattleEnter enter = live->Received<C2CS_RaidBattleEnter>("raid", 1).front();
  EXPECT_EQ(enter.key_card_idn, 0) << "the prepare answer ignores deck buffs";
  EXPECT_FALSE(enter.deck_buff_list);
  ASSERT_TRUE(enter.supporter_list);
  ASSERT_EQ(enter.supporter_list->size(), 1u) << "only the hired mercenary's card";
  // The answer lists this card under 55, and the raid server knows the player in the seat as -12,
  // so the number is exchanged on the way.
  EXPECT_EQ((*enter.supporter_list)[0].player_idx, -12) << "under its seat in the room";
  ASSERT_TRUE(enter.guild_supporter_list);
  EXPECT_EQ((*enter.guild_supporter_list)[0].card_idn, 620);
}

// Runs the same three-second window with and without force_quit. With the flag its end empties the
// room; without it the player may stay.
TEST_F(RaidRoomTest, ATimedRaidThatForcesItsRoomsOutSendsThePlayerToTheLobbyAtItsWindowsEnd) {
  struct Case {
    bool force_quit;
    bool leaves;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.force_quit);
    // The window is built around the real clock, beginning a minute ago and ending in three
    // seconds, so it is open when the room is entered.
    const KVL::DateTime now = TolvTime::REAL_TIME();
    CS_PrisonBoss2Config config;
    CS_RaidOpenTime window;
    window.raid_idn = 31;
    window.time_type = eRAID_TIME_TYPE::Time;
    window.beginend_time.emplace();
    window.beginend_time->begin_time = now.AddSeconds(-60);
    window.beginend_time->end_time = now.AddSeconds(3);
    window.force_quit = c.force_quit;
    config.open_time_list = std::vector<CS_RaidOpenTime>{window};
    // The window names raid 31, the raid this room is opened for, and has to be in place before
    // the page opens.
    PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(
        eRAID_CONTENT_TYPE::PrisonBoss2, config, true);
    EnterRoom(false);
    Open();
    h.Seconds(2.0f);
    EXPECT_EQ(s.Message(), nullptr) << "still inside the window";
    // 2.0 and 2.5 seconds add up to 4.5, which is 1.5 past the end of the window.
    h.Seconds(2.5f);
    if (!c.leaves) {
      EXPECT_EQ(s.Message(), nullptr);
      continue;
    }
    ASSERT_TRUE(s.RunUntilPopup());
    EXPECT_EQ(s.MessageText(), "The raid is over");
    EXPECT_EQ(PlayerRaidData::Instance().RoomData(), nullptr) << "the room was left";
    s.Answer(1, 0);
    ASSERT_TRUE(LobbyBegun());
    s.pages.clear();
  }
}

// A server maintenance or shutdown is the shell's to tell, with the server's own text and its
// retry and notice buttons, not the room's lost-connection box.
class RaidRoomShellBoxTest : public RaidRoomTest, public ::testing::WithParamInterface<int32_t> {};

// The page is asked directly, as the network layer would ask it, and must report the loss as
// handled so that no second box follows.
TEST_P(RaidRoomShellBoxTest, AMaintenanceOrAShutdownIsTheShellsBoxWithTheServersText) {
  EnterRoom(false);
  PAGE_RaidRoom& page = Open();
  ContentServer* raid = NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
  ASSERT_NE(raid, nullptr);
  EXPECT_TRUE(
      page.OnServerDisconnected(*raid, GetParam(), "Back at noon|https://notice.example/1"));
  ASSERT_TRUE(s.RunUntilPopup());
  ASSERT_NE(s.Message(), nullptr);
  // The text and the link arrive in one string divided by a bar, and the box may show just the
  // part in front of it.
  EXPECT_EQ(s.Message()->m_Message, "Back at noon");
  std::vector<std::string> buttons;
  for (const PopupMessageButton& button : s.Message()->m_Btns) buttons.push_back(button.buttonName);
  EXPECT_EQ(buttons, (std::vector<std::string>{"POPUP_Retry", "POPUP_GoNotice"}));
}

// Runs the body once for each of the two codes; both must lead to the same text and the same pair
// of buttons.
INSTANTIATE_TEST_SUITE_P(MaintenanceAndShutdown, RaidRoomShellBoxTest,
                         ::testing::Values(107, -1001));

// Checks one kind of helper twice in the same room, first with the tutorial unfinished and then
// with none to do, so the login data alone accounts for the different names.
TEST_F(RaidRoomTest, DuringTheRaidTutorialAnEnteringHelperGoesByItsCardsName) {
  LoadTable<CardInfoManager>(R"(<Row IDN="640" ID="Sentinel" Grade="5"/>)");
  // The name goes through the string table under a key made from the row's ID, so the row and this
  // string have to agree on Sentinel.
  LoadStringTable({{"TBL_Card_Name_Sentinel", "Sentinel"}});
  const auto login = [](int tutorial_steps) {  // the tutorial's length; the player has done none
    G2C_AccountLoginAck ack;
    ack.player_idx = kMe;
    ack.nick_name = "Aster";
    ack.level = 20;
    CS_ForcedDialogueCompleteStepConfig raid;
    raid.dialogue_type = eFORCED_DIALOGUE_TYPE::Raid;
    // A length of 3 with no step done leaves the tutorial open; a length of 0 leaves nothing to
    // do, and it counts as over.
    raid.complete_step = tutorial_steps;
    ack.game_config.forced_dialogue_complete_list =
        std::vector<CS_ForcedDialogueCompleteStepConfig>{raid};
    PlayerData::Instance().SetupFromLogin(ack);
  };
  // Does what the dispatch does for an entering member: first the record, then the notice.
  const auto enter = [](int64_t idx, const char* name, int position) {
    CS2C_RaidRoomEnterNotify notice;
    notice.raid_key = kKey;
    notice.player_data = Seat(idx, name, position, eRAID_USER_STATE::GuideAIJoin);
    notice.player_data.card_idn = 640;
    PlayerRaidData::Instance().EditRoom()->raid_player_list.push_back(notice.player_data);
    Notice(notice);
  };
  login(3);
  // Takes the member of seat 3 out, so that the second helper finds a free place there.
  EnterRoom(true, eRAID_ROOM_TYPE::Public, 31, false,
            [](P_RaidRoomEnterData& room) { room.raid_player_list.pop_back(); });
  Open();
  enter(-41, "Dana", 4);
  EXPECT_EQ(SeatName(4), "Sentinel");
  // Logs in again while the room is open. The seat filled next has to go by the new state and not
  // by the one the page opened with.
  login(0);
  enter(-31, "Eric", 3);
  EXPECT_EQ(SeatName(3), "Eric") << "no tutorial: the helper keeps its name";
  // The table belongs to a shared instance, so it is cleared for the tests that run after this
  // one.
  CardInfoManager::ClearInstance();
}

// The rune line joins two sources: the allowance comes from the config and the number used from
// the boss's current value.
TEST_F(RaidRoomTest, AnOpenGuildBossShowsItsRunesLeftAndCountsDownToItsEnd) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  PlayerGuildData& guild = PlayerGuildData::Instance();
  CS_GuildBossRaidConfig raid;
  raid.raid_idn = 33;
  raid.guild_raid_rune = 5;
  CS_GuildBossConfig config;
  config.raid_config_list = std::vector<CS_GuildBossRaidConfig>{raid};
  guild.UpdateGuildBossRaidConfig(config);
  CS_GuildBossRaidValue value;
  value.raid_idn = 33;
  value.open_time = now.AddSeconds(-60);
  value.expire_time = now.AddSeconds(3);
  // With 2 of 5 runes played the label has to show the 3 that remain, not the 2 that are gone.
  value.played_guild_raid_rune = 2;
  guild.UpdateGuildBossRaidValue(value);
  EnterRoom(false, eRAID_ROOM_TYPE::Guild, 33);
  PAGE_RaidRoom& page = Open();
  ASSERT_TRUE(page.m_AddedInfoGuildBoss.m_Root->activeSelf());
  EXPECT_FALSE(page.m_AddedInfoInstanceBoss.m_Root->activeSelf());
  EXPECT_EQ(Label("**/PAGE_RaidRoom/GuildBossInfo/Text"), "3/5 runes");
  // Just the fixed beginning is compared, because the rest is the time left and changes as the
  // test runs.
  EXPECT_EQ(Label("**/PAGE_RaidRoom/GuildBossInfo/SubText").rfind("ends in ", 0), 0u);
  // 4.5 seconds go well past the expiry at three, and the line has to change by itself without a
  // new notice.
  h.Seconds(4.5f);
  EXPECT_EQ(Label("**/PAGE_RaidRoom/GuildBossInfo/SubText"), "ended");
}

// Opens an instance boss raid that has no open cost: the requirement must show while the item name
// stays empty.
TEST_F(RaidRoomTest, AnInstanceBossRoomShowsItsRequirementAndNoGuildBossInformation) {
  LoadTable<RaidInfoManager>(
      R"(<Row IDN="32" ID="Hollow" ContentType="InstanceBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1" BossCardID="Lich"/>)");
  LoadTable<CardInfoManager>(R"(<Row IDN="510" ID="Lich" Grade="4"/>)");
  // The item's name is loaded although nothing may show it. The empty label is thus due to the
  // missing cost and not to a missing string.
  LoadStringTable({{"TBL_Card_Description_Lich", "Risen from the hollow"},
                   {"PAGE_RaidLobby_Content_ReqIconTitle", "No requirement"},
                   {"TBL_GameItem_Name_900", "Hollow key"},
                   {"PAGE_RaidRoom_InstanceBossAddInfoSubText", "{0} held"}});
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 32);
  PAGE_RaidRoom& page = Open();
  EXPECT_EQ(Label("**/PAGE_RaidRoom/BossDescription"), "Risen from the hollow")
      << "the boss card's own description";
  EXPECT_FALSE(page.m_AddedInfoGuildBoss.m_Root->activeSelf());
  ASSERT_TRUE(page.m_AddedInfoInstanceBoss.m_Root->activeSelf());
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InstanceBossInfo/ReqText"), "No requirement");
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InstanceBossInfo/ItemName"), "")
      << "no open cost: no paid item";
}

// Gives the raid three open costs to prove which one the page names, and that the number beside it
// is the player's stock and not the price.
TEST_F(RaidRoomTest, AnInstanceBossRoomNamesTheGameItemItsFirstItemCostTakesAndTheCountHeld) {
  LoadStringTable({{"TBL_GameItem_Name_900", "Hollow key"},
                   {"PAGE_RaidRoom_InstanceBossAddInfoSubText", "{0} held"}});
  const auto cost = [](eREWARD_TYPE type, int32_t value) {
    CS_RaidOpenCostData entry;
    entry.cost_data.reward_type = type;
    entry.cost_data.reward_value = value;
    entry.cost_data.reward_count = 1;
    // Ties the cost to raid 32, the one entered below.
    entry.raid_idns = {32};
    return entry;
  };
  CS_BaseRaidConfig config;
  // Gold comes first and is passed over because it is no game item. 900 is then the first match,
  // and 901 must not take its place.
  config.open_cost_list = std::vector<CS_RaidOpenCostData>{cost(eREWARD_TYPE::Gold, 0),
                                                           cost(eREWARD_TYPE::GameItem, 900),
                                                           cost(eREWARD_TYPE::GameItem, 901)};
  PlayerRaidData::Instance().UpdateRaidConfig<CS_BaseRaidConfig>(eRAID_CONTENT_TYPE::InstanceBoss,
                                                                 config, true);
  PlayerGameItemData::Instance().UpdateItem(900, 3);
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 32);
  Open();
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InstanceBossInfo/ItemName"), "Hollow key");
  // The price is 1 and the stock is 3, so the two cannot be mistaken for each other.
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InstanceBossInfo/SubText"), "3 held");
  PlayerGameItemData::Instance().ClearFromLogout();
}

// Presses the context button of three seats in turn: it removes the AI, withdraws the invitation,
// and on the empty seat turns the public room private before it offers the invitation choice.
TEST_F(RaidRoomTest, TheLeadersSeatButtonsBanAnAICancelAnInvitationAndMakeAPublicRoomPrivate) {
  EnterRoom(true, eRAID_ROOM_TYPE::Public, 31, false, [](P_RaidRoomEnterData& room) {
    // Replaces the sample members, leaving seat 4 free, so that three different button types stand
    // side by side.
    room.raid_player_list = {Seat(-72, "Bot", 2, eRAID_USER_STATE::AIJoin),
                             Seat(8, "Cyra", 3, eRAID_USER_STATE::WaitingAccept)};
  });
  EnableMercenaries();
  PAGE_RaidRoom& page = Open();
  ASSERT_EQ(SeatAt(2)->CurrentButtonType(), Button::Ban);
  ASSERT_EQ(SeatAt(3)->CurrentButtonType(), Button::InviteCancel);
  ASSERT_EQ(SeatAt(4)->CurrentButtonType(), Button::PublicRoom);

  // Banning an AI goes straight to the server, with no box to answer.
  h.Tap(std::string(kSeats) + "Seat_2/Btn_Context");
  ASSERT_TRUE(
      Until([&] { return !live->Received<C2CS_RaidRoomPlayerBan>("raid").empty(); }, "the ban"));
  const C2CS_RaidRoomPlayerBan ban = live->Received<C2CS_RaidRoomPlayerBan>("raid").front();
  EXPECT_EQ(ban.player_idx, -72);
  // The ban names the position as well as the player idx, and both must come from the pressed
  // seat.
  EXPECT_EQ(ban.position, 2);

  h.Tap(std::string(kSeats) + "Seat_3/Btn_Context");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Cancel Cyra's invitation?");
  s.Answer(2, 1);
  // The seat empties when the server has answered, so the test waits for that and does not look
  // right after the box.
  ASSERT_TRUE(Until([&] { return SeatName(3) == "Empty"; }, "the invitee's seat empties"));
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Cyra uninvited"));
  EXPECT_EQ(live->Received<C2CS_RaidRoomFriendInviteCancel>("raid").front().player_idx, 8);

  h.Tap(std::string(kSeats) + "Seat_4/Btn_Context");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Make the room private?");
  s.Answer(2, 1);
  ASSERT_TRUE(Until([&] { return !live->Received<C2CS_RaidRoomTypeChange>("raid").empty(); },
                    "the type change"));
  EXPECT_EQ(live->Received<C2CS_RaidRoomTypeChange>("raid").front().changed_type,
            eRAID_ROOM_TYPE::Private);
  // The free seat's button follows the new room type: what was PublicRoom in the public room is
  // Invite in the private one.
  ASSERT_TRUE(Until([&] { return SeatAt(4)->CurrentButtonType() == Button::Invite; },
                    "the empty seat invites"));
  // The pressed-again button offers the invitation choice, the raid hiring mercenaries.
  ASSERT_TRUE(Until([&] { return page.m_InvitePopup->activeSelf(); }, "the invitation choice"));
  // No text is loaded for this key, so the label shows the key itself. It names the mercenary
  // variant, which fits the mercenaries enabled at the start.
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InvitePopup/Btn_Support/Text"),
            "PAGE_RaidRoom_InviteMercenary");
}

// Decides when closing the card detail has to tell the raid server of a change. Picking a card
// sends it if it is another owned card or the seat's card at a new level; merely closing sends
// just the second.
TEST(RaidRoomSeatCardTest,
     TheCardDetailsAnswerChangesTheSeatsCardOnlyForAnotherOwnedCardOrANewLevel) {
  using Close = POPUP_CardDetail::eCLOSE_TYPE;
  struct Case {
    const char* name;
    Close answer;
    // stored_level is the level known before the detail opened, and level is the one found after
    // it closed.
    int32_t chosen, seat, stored_level, level;
    bool owned, expected;
  };
  // Levelling the seat's card from 10 to 12 counts even when the detail is closed without picking,
  // as the room would otherwise show the old level. A stored level of 0 means there was no card to
  // compare with, so nothing is sent. An extraction sends nothing even with an owned card at hand.
  const Case cases[] = {
      {"taken: another owned card", Close::Selected, 502, 501, 30, 30, true, true},
      {"taken: a card no longer owned", Close::Selected, 502, 501, 30, 0, false, false},
      {"taken: the seat's card, levelled", Close::Selected, 501, 501, 10, 11, true, true},
      {"taken: the seat's card, unchanged", Close::Selected, 501, 501, 10, 10, true, false},
      {"closed: the seat's card, levelled", Close::None, 501, 501, 10, 12, true, true},
      {"closed: the seat's card, not owned before", Close::None, 501, 501, 0, 12, true, false},
      {"closed: another card", Close::None, 502, 501, 30, 31, true, false},
      {"extraction", Close::CardExtraction, 502, 501, 30, 30, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIRaidRoomUser::ShouldSendCardChange(static_cast<int>(c.answer), c.chosen, c.seat,
                                                   c.stored_level, c.level, c.owned),
              c.expected)
        << c.name;
  }
}

// Goes the whole way of a card change: the seat's button, the picker, the card detail, the request
// and the answer that updates both the seat and the stored raid card.
TEST_F(RaidRoomTest, TheOwnSeatsCardButtonPicksAnOwnedCardOfTheRoomsLevelAndTheRaidServerTakesIt) {
  RegisterCardTemplates();
  LoadTable<CardInfoManager>(R"(<Row IDN="501" ID="Lancer" Grade="3"/>)"
                             R"(<Row IDN="502" ID="Warden" Grade="4"/>)"
                             R"(<Row IDN="503" ID="Squire" Grade="2"/>)");
  // The third number is the fighting power. The level-5 card has the highest, so it would head the
  // list if the room's level were not applied.
  PlayerCardData::Instance().UpdateCardList(
      {}, {OwnedCard(501, 10, 900), OwnedCard(502, 30, 1500), OwnedCard(503, 5, 2000)}, {}, {});
  PlayerRaidData::Instance().SetRaidCard(*PlayerCardData::Instance().GetCard(501));
  LoadTable<EquipmentSetInfoManager>(
      R"(<Row IDN="7" ID="Knight" SocketType_1="Weapon" EquipIDN_1="10" SetCount_1="1"/>)");
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 31, false, [](P_RaidRoomEnterData& room) {
    room.room_options = eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
    // With 8 required, levels 10 and 30 pass and level 5 does not.
    room.req_level = 8;
    // Entry 0 is the member in seat 2, not the local player. Its equipment number matches the set
    // loaded above, which that set alone completes.
    room.raid_player_list[0].card_idn = 502;
    room.raid_player_list[0].equipment_set_idn = 7;
  });
  Open();
  ASSERT_EQ(SeatAt(1)->CurrentButtonType(), Button::ChangeCard);
  EXPECT_EQ(SeatAt(1)->GetRaidPlayerData()->card_idn, 501);
  const auto* other_card =
      h.Find<UI_CardMiddle>(std::string(kSeats) + "Seat_2/Card/**/UI_CardMiddle");
  ASSERT_NE(other_card, nullptr);
  EXPECT_EQ(other_card->CardIDN(), 502);
  EXPECT_NE(other_card->EquipSet(), nullptr)
      << "the member's card shows the set its equipment completes";

  h.Tap(std::string(kSeats) + "Seat_1/Btn_Context");
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(h.RunUntil(
      [&] { return dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup()) != nullptr; }, 120,
      "the card picker"));
  // Gives the picker a few frames to fill its rows before they are read.
  h.Frames(3);
  auto* picker = dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup());
  std::vector<int32_t> shown;
  for (const CardPairDataInfo* pair : picker->ShownCards()) shown.push_back(pair->m_Card->card_idn);
  EXPECT_EQ(shown, (std::vector<int32_t>{502, 501}))
      << "strongest first; the level-5 card is below the room's level";
  UICardQuickSelectionItem* current = nullptr;
  UICardQuickSelectionItem* other = nullptr;
  for (DP2ListItemBase* row : picker->m_CardMiddleScroll->GetList()) {
    auto* item = row->ItemComponent<UICardQuickSelectionItem>();
    // The scroll list can hold more rows than there are cards. A row whose index lies beyond the
    // shown cards has nothing of its own to compare and is passed over.
    if (item == nullptr || row->Index() >= static_cast<int>(shown.size())) continue;
    (item->CardIDN() == 501 ? current : other) = item;
  }
  ASSERT_NE(current, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(current->m_TagIcon->alpha(), 1.0f) << "the seat's card is tagged";
  EXPECT_EQ(current->m_TagIcon->spriteName(), "img_tag_gold");
  // The tag is hidden by its alpha, so both rows have the icon and differ in this value.
  EXPECT_EQ(other->m_TagIcon->alpha(), 0.0f);

  // The rows share one name: tapped by where the row's collider shows.
  engine::Vector2 point;
  ASSERT_TRUE(UIPath::ScreenPointOf(other->m_Collider->gameObject(), point));
  h.TapAt(point);
  ASSERT_TRUE(h.RunUntil([&] { return popups->IsAlreadyOpen("POPUP_CardDetail"); }, 120,
                         "the card detail"));
  h.Seconds(1.0f);
  // The click closes the detail at once, taking the button along: the request shows it arrived.
  h.TryTap("**/PopupRoot/POPUP_CardDetail/**/Btn_DeckEquip");
  ASSERT_TRUE(Until([&] { return !live->Received<C2CS_RaidRoomCardChange>("raid").empty(); },
                    "the card change"));
  const C2CS_RaidRoomCardChange sent = live->Received<C2CS_RaidRoomCardChange>("raid").front();
  EXPECT_EQ(sent.raid_key, kKey);
  EXPECT_EQ(sent.player_idx, kMe);
  EXPECT_EQ(sent.changed_card.card_idn, 502);
  EXPECT_EQ(sent.changed_card.level, 30);
  // The request carries the chosen card with its level and power, not just its number.
  EXPECT_EQ(sent.changed_card.fighting_power, 1500);
  // The seat changes after the server's answer, so this wait covers the way back as well.
  ASSERT_TRUE(Until([&] { return SeatAt(1)->GetRaidPlayerData()->card_idn == 502; },
                    "the seat takes the card"));
  EXPECT_EQ(PlayerRaidData::Instance().RaidCard()->card_idn, 502);
  EXPECT_EQ(SeatAt(1)->GetRaidPlayerData()->level, 30);
  // The change of card also has to close the picker that is still open under the detail.
  ASSERT_TRUE(h.RunUntil([&] { return !popups->IsAlreadyOpen("POPUP_QuickSelection"); }, 120,
                         "the picker closes"));
  CardInfoManager::ClearInstance();
  EquipmentSetInfoManager::ClearInstance();
}

// Looks first at the badge beside the name and then at the icons: the profile request, the
// question before a ban and the key card popup, each from the seat it belongs to.
TEST_F(RaidRoomTest, ABadgeSitsLeftOfItsNameAndTheSeatIconsOpenTheProfileAndAskBeforeABan) {
  LoadTable<BadgeInfoManager>(R"(<Row IDN="12" ID="Champion" IconID="b12"/>)");
  G2C_AccountLoginPostNotify post;
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::ProfileAvailable;
  // Marks profiles as available before the page opens, which the profile icon needs to send its
  // request.
  PlayerProfileData::Instance().SetupFromLoginPost(post);
  LoadStringTable({{"PAGE_RaidRoom_Ban_Popup", "Remove this player?"}});
  RegisterCardTemplates();
  CS_BaseRaidConfig config;
  // Both permissions come from the raid's config: one covers the ban icon and the other the key
  // card icon. The config is stored for instance bosses, the kind that raid 32 belongs to.
  config.flags = eRaidConfigFlag::AllowBan | eRaidConfigFlag::EnableKeyCardChange;
  PlayerRaidData::Instance().UpdateRaidConfig<CS_BaseRaidConfig>(eRAID_CONTENT_TYPE::InstanceBoss,
                                                                 config, true);
  EnterRoom(true, eRAID_ROOM_TYPE::Private, 32, false, [](P_RaidRoomEnterData& room) {
    room.raid_player_list[0].season_badge_idn = 12;
    room.raid_player_list[1].season_badge_idn = 99;  // no such badge
  });
  Open();
  UIIcon* badge = h.Find<UIIcon>(std::string(kSeats) + "Seat_2/Name/SeasonBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->IconSprite()->alpha(), 1.0f);
  EXPECT_EQ(badge->IconSprite()->spriteName(), "icon_nickname_b12");
  UILabel* name = h.Find<UILabel>(std::string(kSeats) + "Seat_2/Name");
  // The name is centred on its node, so its left edge lies at minus half the printed width. From
  // there the badge moves by 18, half its own width of 36, and by a gap of 5. A name 100 wide puts
  // it at -50 - 18 - 5 = -73.
  EXPECT_FLOAT_EQ(badge->transform().localPosition().x,
                  -name->printedSize().x * 0.5f - 18.0f - 5.0f);
  EXPECT_EQ(h.Find<UIIcon>(std::string(kSeats) + "Seat_3/Name/SeasonBadge")->IconSprite()->alpha(),
            0.0f)
      << "a badge without an icon stays hidden";

  // This room has no game connection: the request is taken as it leaves.
  std::vector<int64_t> profiles;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_ProfileInfoGet)) {
      profiles.push_back(static_cast<const C2G_ProfileInfoGet*>(request.packet)->account_idx);
    }
    return true;
  };
  h.Tap(std::string(kSeats) + "Seat_2/Icons/2_Profile");
  PlayerNetwork::Capture = nullptr;
  EXPECT_EQ(profiles, (std::vector<int64_t>{7}));
  // The request gets no answer here, so the input is freed by hand for the taps that follow.
  PlayerUiPort::Get().UnlockInput();

  PopupManager::Instance()->CloseAll(true);
  h.Frames(5);
  h.Tap(std::string(kSeats) + "Seat_3/Icons/4_Ban");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Remove this player?");
  // Without this wait the empty list would prove little, as a ban could still be under way.
  live->Settle();
  EXPECT_TRUE(live->Received<C2CS_RaidRoomPlayerBan>("raid").empty())
      << "nothing before the answer";
  s.Answer(2, 1);
  ASSERT_TRUE(
      Until([&] { return !live->Received<C2CS_RaidRoomPlayerBan>("raid").empty(); }, "the ban"));
  // Seat 3 holds player 8, so the ban has gone to the member whose icon was tapped.
  EXPECT_EQ(live->Received<C2CS_RaidRoomPlayerBan>("raid").front().player_idx, 8);

  ASSERT_FALSE(SeatAt(2)->m_IconKeyCardChange->gameObject().activeSelf())
      << "only the own seat changes the key card";
  h.Tap(std::string(kSeats) + "Seat_1/Icons/3_KeyCard");
  EXPECT_TRUE(
      h.RunUntil([&] { return PopupManager::Instance()->IsAlreadyOpen("POPUP_KeyCardSet"); }, 120,
                 "the key card"));
  BadgeInfoManager::ClearInstance();
}

// Being ready blocks the leader's changes to the room: the seat buttons still take the tap but
// answer with a toast and send nothing.
TEST_F(RaidRoomTest, AReadyLeaderCannotBanOrInvite) {
  EnterRoom(true, eRAID_ROOM_TYPE::Private, 31, false, [](P_RaidRoomEnterData& room) {
    room.your_state = eRAID_USER_STATE::Leader;
    room.raid_player_list = {Seat(-72, "Bot", 2, eRAID_USER_STATE::AIJoin)};
  });
  EnableMercenaries();
  // The own entry is not part of the list given above; EnterRoom adds it, so it can be marked
  // ready only afterwards.
  for (CS_RaidPlayer& seat : PlayerRaidData::Instance().EditRoom()->raid_player_list) {
    if (seat.player_idx == kMe) seat.is_ready = true;
  }
  Open();
  // Seat 2 holds the AI and would offer the ban, and seat 4 is empty in a private room and would
  // offer the invitation, so both refusals are covered.
  for (const char* seat : {"Seat_2", "Seat_4"}) {
    SCOPED_TRACE(seat);
    s.calls.clear();
    h.Tap(std::string(kSeats) + seat + "/Btn_Context");
    h.Frames(2);
    EXPECT_TRUE(Contains(s.calls, "model.Toast:Not while ready"));
  }
  live->Settle();
  EXPECT_TRUE(live->Received<C2CS_RaidRoomPlayerBan>("raid").empty());
}

// Plays the room tutorial without its real talk windows: the context records what the script asks
// for, and the test reports each talk as finished to move it on. Between the steps the script
// sends real requests to the raid server.
TEST_F(RaidRoomTest,
       TheRoomTutorialFillsTheSeatsWithGuideAIsPointsAtReadyAndReadiesTheAIsAfterThePlayer) {
  using dialogue_testing::Calls;
  // Leaves the player alone, so seats 2 to 4 are free for the three guide AIs.
  EnterRoom(true, eRAID_ROOM_TYPE::Private, 31, false,
            [](P_RaidRoomEnterData& room) { room.raid_player_list.clear(); });
  PAGE_RaidRoom& page = Open();
  ASSERT_NE(page.m_Dialogue, nullptr);
  dialogue_testing::RecordingContext ctx;
  ctx.page = "PAGE_RaidRoom";
  ctx.due = {eFORCED_DIALOGUE_TYPE::Raid};
  Dialogue_RaidRoom& script = *page.m_Dialogue;
  // Must be set before the script is asked for a dialogue, as the due tutorial and the current
  // page come from it.
  script.set_Context(&ctx);
  EXPECT_FALSE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena));
  ASSERT_TRUE(script.CheckAllDialogue());
  EXPECT_EQ(ctx.calls, (Calls{"talk 903"}));
  ctx.calls.clear();
  script.OnDialogueTalkFinished(903);
  ASSERT_TRUE(Until([&] { return live->Received<C2CS_RaidRoomAIAdd>("raid").size() == 3; },
                    "three guide AIs"));
  ASSERT_TRUE(Until([&] { return ctx.calls.size() == 3; }, "the next talk"));
  // The input is locked while the AIs are being added and freed before the next talk; a talk that
  // opened under the lock could not be tapped on.
  EXPECT_EQ(ctx.calls, (Calls{"lock", "unlock", "talk 904"}));
  const auto adds = live->Received<C2CS_RaidRoomAIAdd>("raid");
  for (size_t i = 0; i < adds.size(); ++i) {
    // The AIs go into seats 2, 3 and 4 in this order, so request i belongs to seat i + 2. The
    // requests bear the player's own idx, since the AIs have none yet.
    EXPECT_EQ(adds[i].position, i + 2);
    EXPECT_EQ(adds[i].player_idx, kMe);
    EXPECT_EQ(adds[i].raid_key, kKey);
  }
  ctx.calls.clear();
  script.OnDialogueTalkFinished(904);
  // The guide points at the object the page template stores as its tutorial start target.
  EXPECT_EQ(ctx.calls, (Calls{"guide 904/1 Btn_Ready"}));
  ctx.calls.clear();
  // Stands in for the page telling the script that the room can be readied; the script waits for
  // it before going on to talk 905.
  script.CustomEvent("OnRoomEnterReady", nullptr);
  EXPECT_EQ(ctx.calls, (Calls{"talk 905"}));
  ctx.calls.clear();
  // This region reports no tutorial step: the player is readied at once, and the page's own
  // answer handling raises the ready event that readies the AIs, each under the player's id.
  ASSERT_TRUE(GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN}));
  script.OnDialogueTalkFinished(905);
  EXPECT_EQ(ctx.calls, (Calls{"lock"}));
  ASSERT_TRUE(Until([&] { return live->Received<C2CS_RaidRoomReady>("raid").size() == 4; },
                    "the player's and three AI readies"));
  const auto readies = live->Received<C2CS_RaidRoomReady>("raid");
  EXPECT_EQ(readies[0].player_idx, kMe);
  EXPECT_TRUE(readies[0].is_ready);
  // A guide AI's idx is built from its owner and seat as owner * -10 - seat. An owner with idx 7
  // would have -72 in seat 2 and -74 in seat 4, so the number is negative and tells the seat.
  EXPECT_EQ(readies[1].player_idx, kMe * -10 - 2);
  EXPECT_EQ(readies[3].player_idx, kMe * -10 - 4);
  EXPECT_FALSE(readies[2].use_auto_first_skill);
  // The context is a local of this test and the page may outlive it, so the script has to let go
  // of it here.
  script.set_Context(nullptr);
}

// The tutorial is due, but the room is public. The script must not start, and the ready event must
// leave no trace while it is not running.
TEST_F(RaidRoomTest, TheRoomTutorialWaitsForThePrivateTutorialRoomAndIgnoresEventsWhenNotRunning) {
  using dialogue_testing::Calls;
  EnterRoom(true, eRAID_ROOM_TYPE::Public);
  PAGE_RaidRoom& page = Open();
  dialogue_testing::RecordingContext ctx;
  ctx.page = "PAGE_RaidRoom";
  ctx.due = {eFORCED_DIALOGUE_TYPE::Raid};
  page.m_Dialogue->set_Context(&ctx);
  EXPECT_FALSE(page.m_Dialogue->CheckAllDialogue()) << "a public room is no tutorial room";
  page.m_Dialogue->CustomEvent("OnRoomEnterReady", nullptr);
  EXPECT_TRUE(ctx.calls.empty());
  page.m_Dialogue->set_Context(nullptr);
}

// Reports the loss of the raid connection to the page with several codes and checks the text, the
// way to the lobby, and the one code that shows nothing.
TEST_F(RaidRoomTest, ALostRaidConnectionTellsWhyAndReturnsToTheLobby) {
  struct Case {
    int32_t code;
    int raid;
    bool leader;
    const char* text;  // null: no box
  };
  // Code 3001 reads differently by raid and role: in raid 32 a member hears that the leader left,
  // while the leader hears that the room is gone, like everyone in raid 31. 2500 has no text of
  // its own and falls back to a line with the code and the server's message. With 0 no box opens.
  const Case cases[] = {
      {3001, 31, false, "The room is gone"},         {3001, 32, false, "The leader left"},
      {3001, 32, true, "The room is gone"},          {3002, 31, false, "You were banned"},
      {2500, 31, false, "Lost 2500 server said no"}, {0, 31, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EnterRoom(c.leader, eRAID_ROOM_TYPE::Public, c.raid);
    PAGE_RaidRoom& page = Open();
    ContentServer* raid = NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
    ASSERT_NE(raid, nullptr);
    page.OnServerDisconnected(*raid, c.code, "server said no");
    if (c.text == nullptr) {
      // A few frames pass first, so that a box opened with a delay would still be caught.
      h.Frames(3);
      EXPECT_EQ(s.Message(), nullptr);
      continue;
    }
    ASSERT_TRUE(s.RunUntilPopup());
    EXPECT_EQ(s.MessageText(), c.text);
    s.Answer(1, 0);
    ASSERT_TRUE(LobbyBegun());
    // Drops the recorded pages, otherwise this round's lobby would satisfy the check of the next
    // one.
    s.pages.clear();
  }
}

}  // namespace
