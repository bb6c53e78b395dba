// The raid room against the sandbox's raid server: the leader's settings, the hired mercenaries and
// guild supporters, the invitations, the profile marks, the battle entry's buffs and costs, the
// state flag, the raid connection's reconnects and the seats' battle chat lines.
#include "screens/raid/PAGE_RaidRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "engine/ui/YarrowText.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "sandbox/Sandbox.h"
#include "screens/dungeons/DungeonTemplates.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/RaidRoomScene_test.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialTemplates.h"
#include "ui/PopupManager.h"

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

// Two calls to OnRoomInfoChanged tell the cases apart. The first repeats what the room already
// holds, so it closes without a message; the second differs in title, level and options, and sends
// all of them in one packet.
TEST_F(RaidRoomTest, TheLeadersSettingsGoToTheRaidServerOnlyWhenSomethingChanged) {
  EnterRoom(true);
  // The held room gets this title and level before the page opens, so that the first
  // OnRoomInfoChanged below matches it field by field: "Ember run", 5 and both options off.
  PlayerRaidData::Instance().EditRoom()->room_title = "Ember run";
  PlayerRaidData::Instance().EditRoom()->req_level = 5;
  PAGE_RaidRoom& page = Open();
  h.Tap("**/PAGE_RaidRoom/Btn_Title");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_NE(h.Find("**/POPUP_InputText"), nullptr);
  EXPECT_TRUE(page.OnRoomInfoChanged("Ember run", "Aster's room", 5, false, false))
      << "unchanged closes";
  // An empty list proves something only after a message sent by mistake has had time to arrive,
  // hence the settling before the check.
  live->Settle();
  EXPECT_TRUE(live->Received<C2CS_RaidRoomTitleChange>("raid").empty());
  // The default name needs no word check.
  EXPECT_TRUE(page.OnRoomInfoChanged("Aster's room", "Aster's room", 12, true, true));
  const auto sent = live->Received<C2CS_RaidRoomTitleChange>("raid", 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].new_title, "Aster's room");
  EXPECT_EQ(sent[0].req_level, 12);
  // The two switches travel in one flag value: both on give the bits 1 and 2 together, 3. A switch
  // lost on the way would leave 1 or 2.
  EXPECT_EQ(sent[0].room_options, static_cast<eRAID_ROOM_OPTION_FLAG>(3));
  EXPECT_EQ(sent[0].raid_key, kKey);
}

}  // namespace

namespace {

// The nickname follows from the index, so Mercenary(6, 611, 400) is "Merc6". The index is either
// the mercenary's own, as in the fetched lists, or the negative id of an occupied seat, as in -53.
CS_SupportMercenaryCardData Mercenary(int64_t index, int32_t card, int32_t gold) {
  CS_SupportMercenaryCardData mercenary;
  mercenary.mercenary_idx = index;
  mercenary.card_idn = card;
  mercenary.price_gold = gold;
  mercenary.nickname = "Merc" + std::to_string(index);
  return mercenary;
}

// The test follows one hire from the seat's button to the seated card: choice, fetched list,
// refresh, hire request, answer. The id of a hired card holds both the mercenary and the seat, so
// mercenary 6 in seat 4 becomes -64, and the mercenary's own index has to be kept beside it.
TEST_F(RaidRoomTest, AnEmptySeatHiresAMercenaryLeavingOutTheSeatedOnesAndTheHireTakesTheSeatsId) {
  RegisterDungeonTemplates();
  // Mercenary 5 already sits in seat 3 under -(10 x 5) - 3.
  EnterRoom(true, eRAID_ROOM_TYPE::Private, 31, false, [](P_RaidRoomEnterData& room) {
    // Replacing the whole list puts players in seats 2 and 3 and leaves seat 4 free for the hire.
    room.raid_player_list = {Seat(7, "Bram", 2, eRAID_USER_STATE::Join),
                             Seat(-53, "Merc5", 3, eRAID_USER_STATE::AIJoin)};
    // Seat() takes no card, so it is set afterwards. It must be 610, the same card that the page
    // and the fetched list give for mercenary 5.
    room.raid_player_list[1].card_idn = 610;
  });
  EnableMercenaries();
  PAGE_RaidRoom& page = Open();
  // The page needs both numbers: -53 is the seat's id, while 5 is the index under which the
  // fetched list names this mercenary. The price of 300 is what the open list later counts as
  // already spent.
  page.AddMercenarySupportCard(Mercenary(-53, 610, 300), 5);
  ASSERT_EQ(SeatAt(4)->CurrentButtonType(), Button::Invite);
  h.Tap(std::string(kSeats) + "Seat_4/Btn_Context");
  ASSERT_TRUE(page.m_InvitePopup->activeSelf());
  EXPECT_EQ(page.m_InvitePopup->transform().position(),
            SeatAt(4)->m_InvitePopupPosition->transform().position())
      << "the choice opens at the seat's own anchor";

  // The recorded calls pile up over the test. Clearing them here means that the request found
  // below was made by this tap and not by anything earlier.
  s.calls.clear();
  h.Tap("**/PAGE_RaidRoom/InvitePopup/Btn_Support");
  ASSERT_TRUE(Contains(s.calls, "request:C2G_BattleSupportMercenaryCardGet"))
      << "no list held yet: it is fetched";
  // The answer given below is empty, so the list has to be stored before it: the popup is filled
  // from the stored mercenaries once the answer comes.
  PlayerRaidData::Instance().UpdateRaidMercenary(
      std::vector<CS_SupportMercenaryCardData>{Mercenary(5, 610, 300), Mercenary(6, 611, 400)});
  s.AnswerModel(G2C_BattleSupportMercenaryCardGetAck{});
  ASSERT_TRUE(h.RunUntil(
      [&] { return PopupManager::Instance()->IsAlreadyOpen("POPUP_GuildSupporterInvite"); }, 120,
      "the mercenary list"));
  auto* list = h.Find<POPUP_GuildSupporterInvite>("**/POPUP_GuildSupporterInvite");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Prop()->m_MercenaryList);
  ASSERT_EQ(list->Prop()->m_MercenaryList->size(), 1u) << "the seated mercenary is left out";
  EXPECT_EQ(list->Prop()->m_MercenaryList->front().mercenary_idx, 6);
  EXPECT_EQ(list->Prop()->m_AlreadySupporterTotalPrice, 300)
      << "the seated one's price is already spent";

  // The list's refresh asks again even with a list held, and the open list takes the answer.
  s.calls.clear();
  // The refresh must not be content with the two mercenaries already stored. Of the three stored
  // next, number 5 is left out again, so the open popup goes from one entry to two, with 7 as the
  // last.
  list->OnMercenaryRefreshClicked();
  ASSERT_TRUE(Contains(s.calls, "request:C2G_BattleSupportMercenaryCardGet"));
  PlayerRaidData::Instance().UpdateRaidMercenary(std::vector<CS_SupportMercenaryCardData>{
      Mercenary(5, 610, 300), Mercenary(6, 611, 400), Mercenary(7, 612, 500)});
  s.AnswerModel(G2C_BattleSupportMercenaryCardGetAck{});
  h.Frames(3);
  ASSERT_EQ(h.Find<POPUP_GuildSupporterInvite>("**/POPUP_GuildSupporterInvite"), list)
      << "no second list opens";
  ASSERT_EQ(list->Prop()->m_MercenaryList->size(), 2u);
  EXPECT_EQ(list->Prop()->m_MercenaryList->back().mercenary_idx, 7);

  std::optional<C2G_RaidSupportMercenaryEmploy> employ;
  // The current hook is kept and called from the new one, so requests are still recorded in
  // s.calls while this test also looks inside the packet.
  const auto recording = PlayerNetwork::Capture;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    // The type is compared first because static_cast checks nothing itself. The packet is then
    // copied out whole, so the checks below don't depend on the pointer once the hook has
    // returned.
    if (request.type == typeid(C2G_RaidSupportMercenaryEmploy)) {
      employ = *static_cast<const C2G_RaidSupportMercenaryEmploy*>(request.packet);
    }
    return recording(request);
  };
  list->OnInviteSuppoter(6, 611);
  h.Frames(5);
  // The hook goes back before the assertions. It refers to local variables, and a failing ASSERT
  // would leave the function with the hook still pointing at them.
  PlayerNetwork::Capture = recording;
  ASSERT_TRUE(employ);
  EXPECT_EQ(employ->account_idx, 6);
  EXPECT_EQ(employ->card_idn, 611);
  EXPECT_EQ(employ->position, 4);
  EXPECT_EQ(employ->raid_key, kKey);
  G2C_RaidSupportMercenaryEmployAck hired;
  hired.is_success = true;
  hired.room_state = eRAID_ROOM_STATE_TYPE::Available;
  s.AnswerModel(hired);
  // A mercenary is looked up by the seat's id with false as the last argument, and the card number
  // can stay 0. The guild supporter test passes the card and true instead.
  const CurrentSupportContainer* seat = page.GetSupporterCard(-64, 0, false);
  ASSERT_NE(seat, nullptr) << "the hire sits under -(10 x 6) - 4";
  // The answer set up above names neither the mercenary nor the price. Both come from what was
  // known when the hire was asked: index 6 and the stored entry's 400 gold.
  EXPECT_EQ(seat->original_account_idx, 6);
  EXPECT_EQ(seat->mercenary_card->price_gold, 400);
}

// A hire counts only if the answer reports success and the room is still available. The first case
// succeeds but finds the room full, the second fails in an available room, so checking one of the
// two fields would miss a case.
TEST_F(RaidRoomTest, AMercenaryHireThatFailsSaysWhyAndSeatsNobody) {
  struct Case {
    const char* name;
    bool success;
    eRAID_ROOM_STATE_TYPE state;
    const char* toast;
  };
  const Case cases[] = {
      {"the seat was taken meanwhile", true, eRAID_ROOM_STATE_TYPE::Full,
       "model.Toast:PAGE_RaidLobby_StateAlarm_Full"},
      {"the mercenary is gone", false, eRAID_ROOM_STATE_TYPE::Available,
       "model.Toast:PAGE_RaidRoom_GuildSupportInvalid"},
  };
  RegisterDungeonTemplates();
  EnterRoom(true, eRAID_ROOM_TYPE::Private);
  EnableMercenaries();
  PAGE_RaidRoom& page = Open();
  // With the mercenary stored beforehand, the seat's handler can be called directly and the list
  // popup isn't needed.
  PlayerRaidData::Instance().UpdateRaidMercenary(
      std::vector<CS_SupportMercenaryCardData>{Mercenary(6, 611, 400)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the second case would find the first one's request in the record and pass
    // even if it had sent nothing.
    s.calls.clear();
    SeatAt(4)->OnMercenaryChosen(6, 611);
    ASSERT_TRUE(Contains(s.calls, "request:C2G_RaidSupportMercenaryEmploy"));
    G2C_RaidSupportMercenaryEmployAck answer;
    answer.is_success = c.success;
    answer.room_state = c.state;
    s.AnswerModel(answer);
    EXPECT_TRUE(Contains(s.calls, c.toast));
    // The supporter list is checked after each refusal, so a seat wrongly filled in the first case
    // can't go unnoticed in the second.
    EXPECT_TRUE(page.SupporterList().empty());
  }
}

// A supporter is identified by lender and card together, and an invalid answer marks the stored
// list as stale. The test therefore hires twice: the first try is refused and makes the next list
// request a forced one, the second try fills the seat.
TEST_F(RaidRoomTest,
       AGuildSupporterHireLeavesOutTheSeatedCardAndAnInvalidSupporterForcesTheNextList) {
  RegisterDungeonTemplates();
  G2C_AccountLoginAck login;
  login.player_idx = kMe;
  login.nick_name = "Aster";
  // Guild support is described in two places, the contents list of the login and the flag of the
  // login post. The test sets both before the room is entered.
  login.guild_config.supporter_config.contents_list = {eRAID_CONTENT_TYPE::PrisonBoss2};
  PlayerGuildData::Instance().SetupFromLogin(login);
  G2C_AccountLoginPostNotify post;
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::GuildSupport;
  PlayerGuildData::Instance().SetupFromLoginPost(post);
  // Guild member 40 lends card 620 from seat 3: -(10 x 40) - 3.
  EnterRoom(true, eRAID_ROOM_TYPE::Guild, 31, false, [](P_RaidRoomEnterData& room) {
    room.raid_player_list = {Seat(7, "Bram", 2, eRAID_USER_STATE::Join),
                             Seat(-403, "Lent", 3, eRAID_USER_STATE::AIJoin)};
    room.raid_player_list[1].card_idn = 620;
  });
  PAGE_RaidRoom& page = Open();
  CS_AttributeGuildSupportCardData seated;
  seated.account_idx = -403;
  seated.card_idn = 620;
  seated.supporter_idn = 9;
  // The lender's own index, 40, is passed beside the seat's id, because the fetched entries name
  // account 40 and -403 would match none of them.
  page.AddGuildSupporterCard(seated, 40);
  const auto supporter = [](int64_t account, int32_t card, int32_t idn) {
    CS_GuildSupportShortCardData entry;
    entry.account_idx = account;
    entry.card_idn = card;
    entry.supporter_idn = idn;
    entry.nickname = "G" + std::to_string(account);
    return entry;
  };
  // Each list request adds its is_forced value, so the vector shows both how many requests were
  // made and in which order: {false} after the tap, {false, true} after the refused hire.
  std::vector<bool> forced;
  const auto recording = PlayerNetwork::Capture;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_GuildSupporterListGet)) {
      forced.push_back(static_cast<const C2G_GuildSupporterListGet*>(request.packet)->is_forced);
    }
    return recording(request);
  };
  h.Tap(std::string(kSeats) + "Seat_4/Btn_Context");
  ASSERT_TRUE(page.m_InvitePopup->activeSelf());
  EXPECT_EQ(Label("**/PAGE_RaidRoom/InvitePopup/Btn_Support/Text"),
            "PAGE_RaidRoom_GuildSupportInvite");
  h.Tap("**/PAGE_RaidRoom/InvitePopup/Btn_Support");
  ASSERT_EQ(forced, (std::vector<bool>{false}));
  // The three entries separate the ways of matching the seated card. Entry 9 has the same lender
  // and card, 10 the same lender with another card, 11 the same card from another lender. Matching
  // by lender alone would drop 10 too, and by card alone 11.
  PlayerGuildData::Instance().GuildSupporterCardList = std::vector<CS_GuildSupportShortCardData>{
      supporter(40, 620, 9), supporter(40, 621, 10), supporter(41, 620, 11)};
  s.AnswerModel(G2C_GuildSupporterListGetAck{});
  ASSERT_TRUE(h.RunUntil(
      [&] { return PopupManager::Instance()->IsAlreadyOpen("POPUP_GuildSupporterInvite"); }, 120,
      "the supporter list"));
  auto* list = h.Find<POPUP_GuildSupporterInvite>("**/POPUP_GuildSupporterInvite");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Prop()->m_GuildSupportList);
  std::vector<int32_t> offered;
  for (const auto& entry : *list->Prop()->m_GuildSupportList)
    offered.push_back(entry.supporter_idn);
  EXPECT_EQ(offered, (std::vector<int32_t>{10, 11})) << "only the card already seated is left out";

  s.calls.clear();
  list->OnInviteSuppoter(41, 620);
  h.Frames(5);
  ASSERT_TRUE(Contains(s.calls, "request:C2G_GuildSupporterEmploy"));
  G2C_GuildSupporterEmployAck invalid;
  invalid.result = eGuildResult::SupportInvalid;
  s.AnswerModel(invalid);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:PAGE_RaidRoom_GuildSupportInvalid"));
  // The list is asked for directly from the seat, without the invite popup, so the request's flag
  // depends on nothing but the refusal just received.
  SeatAt(4)->RequestGuildSupporterList();
  EXPECT_EQ(forced, (std::vector<bool>{false, true}))
      << "the list after an invalid supporter is asked afresh";
  // The forced request is answered and its popup closed, so that neither a pending request nor an
  // open list stands in the way of the second hire.
  s.AnswerModel(G2C_GuildSupporterListGetAck{});
  PopupManager::Instance()->CloseAll(true);
  h.Frames(5);

  // The same supporter is tried again. The answer leaves its result at the default and reports an
  // available room, and this time the seat is filled.
  SeatAt(4)->OnGuildSupporterChosen(41, 620);
  G2C_GuildSupporterEmployAck employed;
  employed.room_state = eRAID_ROOM_STATE_TYPE::Available;
  s.AnswerModel(employed);
  PlayerNetwork::Capture = recording;
  const CurrentSupportContainer* hired = page.GetSupporterCard(-414, 620, true);
  ASSERT_NE(hired, nullptr) << "the hire sits under -(10 x 41) - 4";
  EXPECT_EQ(hired->original_account_idx, 41);
  // The test's answer carries no supporter data, so these values come from the stored list. Entry
  // 9 has the same card 620; getting 11 shows that the lender was compared as well.
  EXPECT_EQ(hired->guild_support_card->supporter_idn, 11);
  EXPECT_EQ(hired->guild_support_card->nickname, "G41");
}

// The quick buttons take the place of the seat's single button. In a public room they are greyed
// but still answer a tap, by asking to turn the room private and then carrying on with what was
// tapped.
TEST_F(RaidRoomTest,
       TheQuickInvitationReplacesTheSeatButtonAndInAPublicRoomAsksToTurnPrivateFirst) {
  CS_PrisonBoss2Config config;
  // 31 is the raid this room is entered for, so mercenaries are enabled here. The configuration is
  // stored before the page opens and draws its seats.
  config.mercenary_enable_idns = std::vector<int32_t>{31};
  config.flags = eRaidConfigFlag::UseQuickInvitation;
  PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(eRAID_CONTENT_TYPE::PrisonBoss2,
                                                                    config, true);
  EnterRoom(true, eRAID_ROOM_TYPE::Public);
  PAGE_RaidRoom& page = Open();
  ASSERT_TRUE(page.UseQuickInvitationUI());
  UIRaidRoomUser* seat = SeatAt(4);
  // The seat shows one of two roots: with the quick invitation on, the ordinary button's root must
  // be hidden while the other is active.
  EXPECT_FALSE(seat->m_BtnRoot->gameObject().activeSelf());
  ASSERT_TRUE(seat->m_QuickInvitationRoot->gameObject().activeSelf());
  EXPECT_TRUE(seat->m_QuickInvitationDisable->IsDisabled()) << "greyed in a public room";
  EXPECT_EQ(Label(std::string(kSeats) + "Seat_4/QuickInvitation/Btn_Invite/Text"),
            "PAGE_RaidRoom_InviteBtn");
  EXPECT_EQ(Label(std::string(kSeats) + "Seat_4/QuickInvitation/Btn_Support/Text"),
            "PAGE_RaidRoom_InviteMercenary");

  s.calls.clear();
  // The greyed look doesn't block input, or this tap would bring up no question.
  h.Tap(std::string(kSeats) + "Seat_4/QuickInvitation/Btn_Support");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Make the room private?");
  s.Answer(2, 1);
  // The room type goes to the raid server and the mercenaries are asked for after that, so the
  // request can't be expected right after the answer. The tapped action continues by itself,
  // without a second tap.
  ASSERT_TRUE(Until([&] { return Contains(s.calls, "request:C2G_BattleSupportMercenaryCardGet"); },
                    "the room turns private, then the mercenaries are fetched"));
  EXPECT_EQ(live->Received<C2CS_RaidRoomTypeChange>("raid").front().changed_type,
            eRAID_ROOM_TYPE::Private);
  EXPECT_FALSE(seat->m_QuickInvitationDisable->IsDisabled())
      << "a private room's quick invitation is live";
}

// The mark depends on two things: the seat is the player's own, and the chat's filter list has an
// invitation entry with the Filter flag. An entry flagged for input alone isn't enough.
TEST_F(RaidRoomTest, TheInviteChatMarkShowsOnTheLeadersOwnSeatOnlyWhenTheChatShowsInvitations) {
  RegisterSocialTemplates();
  SocialChatPort().ChattingInit();
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  ASSERT_NE(chat, nullptr);
  struct Case {
    const char* name;
    bool listed;
    eChattingMessageTypeShowFlag show;
    bool shown;
  };
  const Case cases[] = {
      {"shown under the filter", true, eChattingMessageTypeShowFlag::Filter, true},
      {"listed for input only", true, eChattingMessageTypeShowFlag::Input, false},
      {"not listed", false, eChattingMessageTypeShowFlag::Filter, false},
  };
  EnterRoom(true);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G2C_AccountLoginPostNotify post;
    post.chatting_config.max_save_message = 50;
    // In the unlisted case the filter list stays empty, so that row's show value is never used. It
    // stands for a chat without any invitation entry, not for one that is switched off.
    if (c.listed) {
      CS_ChattingMessageTypeInfo invite;
      invite.filter_type = eCHATTING_MESSAGE_TYPE::Invite;
      invite.show_flag = c.show;
      post.chatting_config.filter_list.push_back(invite);
    }
    chat->SetupFromLoginPost(post);
    // The same page stays open for all cases, so the test redraws the seats itself after each
    // change of the chat's settings.
    SeatAt(1)->UpdateState();
    SeatAt(2)->UpdateState();
    EXPECT_EQ(SeatAt(1)->m_IconInviteChat->gameObject().activeSelf(), c.shown);
    EXPECT_FALSE(SeatAt(2)->m_IconInviteChat->gameObject().activeSelf())
        << "never on another's seat";
  }
}

// The seat is filled on the client first and corrected later. Checks made on the client stop a
// hopeless invitation before anything is sent; a refusal by the server has to be undone by a
// cancel, marked silent because the player has already been told the reason.
TEST_F(RaidRoomTest, AnInvitedPlayerWaitsInTheSeatAtOnceAndARefusedInvitationIsWithdrawnSilently) {
  // The texts contain {0} so that the toasts can be checked with the player's name filled in, and
  // "Empty" shows when a seat has been cleared.
  LoadStringTable({{"PAGE_RaidRoom_AlraedyInvitedOrJoinedAlarm", "{0} is already here"},
                   {"PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition", "Seat taken"},
                   {"PAGE_RaidRoom_CannotInviteRequestAlarm", "{0} cannot come"},
                   {"PAGE_RaidRoom_InviteCancelSuccessAlarm", "{0} uninvited"},
                   {"PAGE_RaidRoom_User_Empty", "Empty"}});
  EnterRoom(true, eRAID_ROOM_TYPE::Private);
  Open();
  const auto online = [](int64_t idx, const char* nickname) {
    CS_OnlinePlayerCardData player;
    player.player_idx = idx;
    player.nickname = nickname;
    player.card_idn = 105;
    player.level = 7;
    return player;
  };
  struct Case {
    const char* name;
    int seat;
    int64_t player;
    const char* toast;
  };
  // Cyra sits in seat 3: asked for seat 4 she is already here; Bram's seat 2 is taken.
  const Case refused[] = {
      {"a member of the room", 4, 8, "model.Toast:Cyra is already here"},
      {"a member asked into another's seat", 2, 8, "model.Toast:Cyra is already here"},
      {"a taken seat", 2, 9, "model.Toast:Seat taken"}};
  // Membership is checked before the seat. Player 8 asked into seat 2 fails on both counts, and
  // the toast must be the one about already being here.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    s.calls.clear();
    SeatAt(c.seat)->SendInvite(online(c.player, c.player == 8 ? "Cyra" : "Dax"),
                               eFRIEND_INVITE_FROM_TYPE{});
    EXPECT_TRUE(Contains(s.calls, c.toast));
    EXPECT_FALSE(Contains(s.calls, "request:C2G_RaidRoomFriendInvite"));
    // The invited player is added to the room's list at once, so a refused attempt must leave the
    // three members as they were, with no waiting entry behind.
    EXPECT_EQ(PlayerRaidData::Instance().RoomData()->raid_player_list.size(), 3u);
  }

  s.calls.clear();
  SeatAt(4)->SendInvite(online(9, "Dax"), eFRIEND_INVITE_FROM_TYPE{});
  EXPECT_EQ(SeatName(4), "Dax") << "the seat fills before the server answers";
  EXPECT_EQ(SeatAt(4)->GetRaidPlayerData()->user_state, eRAID_USER_STATE::WaitingAccept);
  EXPECT_EQ(SeatAt(4)->GetRaidPlayerData()->card_idn, 105);
  // The invitation goes out twice: as a request to the game server, which may refuse it, and as a
  // message to the raid server, which carries the seat and the card.
  ASSERT_TRUE(Contains(s.calls, "request:C2G_RaidRoomFriendInvite"));
  const auto invites = live->Received<C2CS_RaidRoomFriendInvite>("raid", 1);
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0].player_idx, 9);
  EXPECT_EQ(invites[0].position, 4);
  EXPECT_EQ(invites[0].invite_card_idn, 105);
  G2C_RaidRoomFriendInviteAck refusedAck;
  refusedAck.cannot_invite = true;
  s.AnswerModel(refusedAck);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Dax cannot come"));
  // The refusal doesn't clear the seat on the spot: a cancel goes to the raid server first, hence
  // the wait. It also means that the cancel has been dealt with by the time the missing toast is
  // checked.
  ASSERT_TRUE(Until([&] { return SeatName(4) == "Empty"; }, "the seat empties again"));
  const auto cancels = live->Received<C2CS_RaidRoomFriendInviteCancel>("raid");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_TRUE(cancels[0].is_silent);
  EXPECT_FALSE(Contains(s.calls, "model.Toast:Dax uninvited"))
      << "a silent withdrawal says nothing more";
}

TEST_F(RaidRoomTest, TheProfileMarkNeedsProfilesAndARealPlayer) {
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 31, false, [](P_RaidRoomEnterData& room) {
    // The hired card is added to the usual members instead of replacing them, so one room holds a
    // real player in seat 2 and a hired card in seat 4.
    room.raid_player_list.push_back(Seat(-72, "Bot", 4, eRAID_USER_STATE::AIJoin));
  });
  Open();
  // Starting without profiles shows that the mark of seat 2 is switched on by the flag, while seat
  // 4 is checked in both states.
  for (const bool available : {false, true}) {
    SCOPED_TRACE(available ? "profiles available" : "no profiles");
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag =
        available ? eLOGINPOST_HAS_FLAG::ProfileAvailable : eLOGINPOST_HAS_FLAG{};
    PlayerProfileData::Instance().SetupFromLoginPost(post);
    for (int position = 1; position <= 4; ++position) SeatAt(position)->UpdateState();
    EXPECT_EQ(SeatAt(2)->m_IconProfile->gameObject().activeSelf(), available);
    EXPECT_FALSE(SeatAt(4)->m_IconProfile->gameObject().activeSelf()) << "never for a hired card";
  }
}

// The battle entry passes through several stages: the notice, the preparation sent and kept, its
// answer, the entry sent to the raid server, and the battle built. The test waits at each stage
// that needs the server, because the next one depends on it.
TEST_F(
    RaidRoomTest,
    TheBattleEntryBringsTheKeyCardsBuffsAndTheBattleKeepsThePreparationAndTheRaidsContinueCosts) {
  // The design tables of this battle: the own card, the boss and the key card with its leader buff.
  ContentCatalogue tables;
  SkillDesign attack;
  attack.idn = BattleContent::kNormalAttackIdn;
  attack.type = eSKILL_TYPE::Active;
  attack.target = eSKILL_TARGET_TYPE::Enemy;
  tables.Add(attack);
  for (int32_t idn : {501, 710}) {
    CardDesign card;
    card.idn = idn;
    tables.Add(card);
  }
  CardDesign key;
  key.idn = 120;
  // This single buff is what the entry must carry: the same function type and the value 5, found
  // through the key card 120.
  key.leader_buffs = {{eFUNCTION_TYPE::RatioAttackPower, 5}};
  tables.Add(key);
  BattleData& battle = BattleData::Instance();
  // BattleData is shared and holds a plain pointer to its tables, while the tables here are local.
  // The earlier pointer is kept so that it can be put back before they go out of scope.
  const BattleContent* before = battle.mContent;
  battle.mContent = &tables;
  CS_PrisonBoss2Config config;
  CS_RaidContinueCostData continued;
  continued.reward_type = eREWARD_TYPE::Gem;
  continued.reward_count = 10;
  continued.continue_count = 1;
  // The cost entry applies to the raids it lists, and 31 is the raid of this room. That is how the
  // built battle comes to have exactly one entry, with a count of 10.
  continued.raid_idns = {31};
  config.continue_cost_list = std::vector<CS_RaidContinueCostData>{continued};
  PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(eRAID_CONTENT_TYPE::PrisonBoss2,
                                                                    config, true);
  EnterRoom(true);
  CS_CardData card;
  card.card_idn = 501;
  card.level = 10;
  PlayerRaidData::Instance().SetRaidCard(card);
  PlayerData::Instance().AccountKeyCardIDN = 120;
  Open();
  Notice(CS2C_RaidBattlePrepareNotify{});
  ASSERT_TRUE(s.RunUntilPopup());
  ASSERT_TRUE(battle.mRaidBattleEnterPacket);
  // The kept packet is an optional holding one of several types. get_if returns null when it holds
  // another type, so the check below covers the kind of packet as well as its presence.
  const auto* kept = std::get_if<C2G_RaidBattlePrepare>(&*battle.mRaidBattleEnterPacket);
  ASSERT_NE(kept, nullptr) << "the room's own preparation is kept for the battle";
  EXPECT_EQ(kept->raid_idn, 31);
  EXPECT_TRUE(kept->is_only_check);
  // The entry to the raid server is expected after this answer. The preparation has already been
  // kept by then, as the checks above show.
  s.AnswerModel(G2C_RaidBattlePrepareAck{});
  ASSERT_TRUE(Until([&] { return !live->Received<C2CS_RaidBattleEnter>("raid", 1).empty(); },
                    "the battle entry"));
  const C2CS_RaidBattleEnter enter = live->Received<C2CS_RaidBattleEnter>("raid", 1).front();
  EXPECT_EQ(enter.key_card_idn, 120);
  ASSERT_TRUE(enter.deck_buff_list);
  ASSERT_EQ(enter.deck_buff_list->size(), 1u);
  EXPECT_EQ((*enter.deck_buff_list)[0].func_type, eFUNCTION_TYPE::RatioAttackPower);
  EXPECT_FLOAT_EQ((*enter.deck_buff_list)[0].func_value, 5.0f);
  ASSERT_TRUE(Until(
      [&] { return battle.mBattle != nullptr && battle.mBattle->mBattleMode == eBattleMode::Raid; },
      "the raid battle built"));
  EXPECT_EQ(battle.mBattle->mBattleKey, kKey);
  ASSERT_EQ(battle.mBattle->mContinueCostList.size(), 1u)
      << "the raid's continue costs go with the battle";
  EXPECT_EQ(battle.mBattle->mContinueCostList[0].reward_count, 10);
  PlayerData::Instance().AccountKeyCardIDN = 0;
  // The battle built from the local tables is cleared first, and the pointer to the earlier tables
  // goes back after it.
  battle.Clear();
  battle.mContent = before;
}

// The two moments are chosen around the change from one animation to the other. After 0.75 seconds
// the flag has its full height of 80 while the group is still mostly clear; 0.6 seconds later, at
// 1.35, the group is fully visible. Changing either duration means checking both moments.
TEST_F(RaidRoomTest, TheStateFlagDropsToItsHeightAndOnlyThenItsGroupFadesIn) {
  EnterRoom(true);
  PAGE_RaidRoom& page = Open();
  EXPECT_LT(page.m_StateFlag->height(), 80) << "the flag starts folded";
  EXPECT_LT(page.m_StateParent->alpha(), 1.0f);
  h.Seconds(0.75f);
  EXPECT_EQ(page.m_StateFlag->height(), 80) << "at its designed height after its drop";
  // The limit is 0.5 and not 0, which leaves room for a fade that has just begun.
  EXPECT_LT(page.m_StateParent->alpha(), 0.5f) << "the group waits for the drop";
  h.Seconds(0.6f);
  EXPECT_FLOAT_EQ(page.m_StateParent->alpha(), 1.0f);
}

TEST_F(RaidRoomTest, AReconnectedRaidConnectionEntersTheRoomAgainOrLeavesForTheLobbySayingWhy) {
  LoadStringTable({{"PAGE_RaidRoom_ExitDisconnectMessage", "Could not return"},
                   {"PAGE_RaidRoom_Btn_Ready", "Ready"},
                   {"PAGE_RaidRoom_User_Empty", "Empty"}});
  PlayerCardData::Instance().UpdateCardList({}, {OwnedCard(501, 10, 900)}, {}, {});
  SaveData::Instance().set_LastRaidCardIdn(501);
  EnterRoom(true);
  PAGE_RaidRoom& page = Open();
  ContentServer* raid = NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
  ASSERT_NE(raid, nullptr);
  // The room is entered again on the raid server itself.
  const auto capture = std::exchange(PlayerContentNetwork::Capture, nullptr);
  // With the capture hook taken out and this port installed, the room is entered over the
  // connection to the sandbox instead of being recorded. Both are shared by other tests and are
  // put back at the end.
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  // Seat 4 is empty in the room the test set up, while the raid server's own room has Dax there.
  // His name can therefore come only from the room entered again, not from a redraw of the old
  // data.
  EXPECT_EQ(SeatName(4), "Empty");
  page.OnServerConnected(*raid, true, true);
  ASSERT_TRUE(
      Until([&] { return SeatName(4) == "Dax"; }, "the seats drawn from the room entered again"));
  EXPECT_EQ(live->Received<C2CS_ContentReconnect>("raid").size(), 1u);
  EXPECT_EQ(Label("**/PAGE_RaidRoom/Btn_Ready/Table/1_Text"), "Ready");

  s.calls.clear();
  // The same call is made again, and this time the raid server refuses the return. The refusal's
  // number is added to the text in brackets, and the page leaves for the lobby with a toast,
  // without waiting for a box to be answered.
  page.OnServerConnected(*raid, true, true);
  ASSERT_TRUE(Until([&] { return Contains(s.calls, "model.Toast:Could not return(-204)"); },
                    "the refused return"));
  ASSERT_TRUE(LobbyBegun());
  PlayerNetworkPort::Reset();
  PlayerContentNetwork::Capture = capture;
}

// The raid server drops the connection once the room is entered, while the room's page is still to
// load: the page, once it listens, says why and leads to the lobby instead of waiting on a dead
// connection.
TEST_F(RaidRoomTest, AConnectionLostBeforeThePageListenedIsToldOnceItDoes) {
  PlayerCardData::Instance().UpdateCardList({}, {OwnedCard(501, 10, 900)}, {}, {});
  SaveData::Instance().set_LastRaidCardIdn(501);
  const auto capture = std::exchange(PlayerContentNetwork::Capture, nullptr);
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  CS_RaidRoomConnectionData connection;
  connection.raid_key = 900;
  connection.host_name = "127.0.0.1";
  // The port field is a signed 16-bit number, so a port above 32767 is stored as negative: 50000
  // becomes 50000 - 65536 = -15536. The same 16 bits read as unsigned give 50000 again.
  connection.port = static_cast<int16_t>(live->sandbox().Port(SandboxRole::Raid));
  // The connection the test begins with is closed first, so that DoRoomConnect has to make its
  // own.
  NetworkContent::Instance().Disconnect(eContentServerFlags::Raid, 0, "");
  // The optional tells "no answer yet" from "answered with a failure": the wait looks for a value,
  // and the check after it for true.
  std::optional<bool> entered;
  PlayerRaidData::Instance().DoRoomConnect(connection, 0, [&](bool ok, int32_t) { entered = ok; });
  ASSERT_TRUE(live->Until([&] { return entered.has_value(); }, "the room entered"));
  ASSERT_TRUE(*entered);
  C2CS_RaidRoomTitleChange drop;
  // The title "ban" is the sandbox raid server's cue to close the connection as a ban.
  drop.new_title = "ban";
  ASSERT_TRUE(NetworkContent::Instance().SendRaidPacket(drop));
  ASSERT_TRUE(
      live->Until([] { return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); },
                  "the connection lost"));
  // The page opens after the loss is certain, so it can't have received the event as it happened.
  // It has to learn of it when it starts listening.
  Open();
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "You were banned");
  s.Answer(1, 0);
  ASSERT_TRUE(LobbyBegun());
  PlayerNetworkPort::Reset();
  PlayerContentNetwork::Capture = capture;
}

TEST_F(RaidRoomTest, AReconnectThatCannotConnectSaysSoAndLeavesForTheLobby) {
  LoadStringTable({{"PAGE_RaidRoom_RaidServerDisconnected", "Lost {0}{1}"}});
  EnterRoom(false);
  PAGE_RaidRoom& page = Open();
  ContentServer* raid = NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
  ASSERT_NE(raid, nullptr);
  // Here the connection itself failed, so there is no server on which to enter the room again. The
  // page shows a box, and the text's two placeholders, filled without a space between them, give
  // "-101".
  page.OnServerConnected(*raid, false, false);
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Lost -101");
  s.Answer(1, 0);
  ASSERT_TRUE(LobbyBegun());
}

// The reason given for the closing decides what follows. Both halves use the same page, the ban
// coming over the connection that the first half restored, so the reconnect must leave the page
// able to handle a second loss.
TEST_F(RaidRoomTest,
       TheRaidServerClosingWithAReconnectCodeLeadsBackIntoTheRoomAndWithABanToTheLobby) {
  LoadStringTable({{"PAGE_RaidRoom_Disconnected_Ban", "You were banned"},
                   {"PAGE_RaidRoom_User_Empty", "Empty"}});
  PlayerCardData::Instance().UpdateCardList({}, {OwnedCard(501, 10, 900)}, {}, {});
  SaveData::Instance().set_LastRaidCardIdn(501);
  const auto capture = std::exchange(PlayerContentNetwork::Capture, nullptr);
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  EnterRoom(true);
  PAGE_RaidRoom& page = Open();
  // The raid server drops the connection as a lost ping: the page reconnects and enters again.
  EXPECT_TRUE(page.OnRoomInfoChanged("drop", "Aster's room", 1, false, false));
  // As Dax sits in seat 4 only in the raid server's room, his name shows that the page went all
  // the way: it reconnected, entered the room again and redrew the seats.
  ASSERT_TRUE(
      Until([&] { return SeatName(4) == "Dax"; }, "the room entered again after the reconnect"));
  EXPECT_EQ(live->Received<C2CS_ContentReconnect>("raid").size(), 1u);
  EXPECT_EQ(s.Message(), nullptr) << "a reconnect asks nothing of the player";

  EXPECT_TRUE(page.OnRoomInfoChanged("ban", "Aster's room", 1, false, false));
  // After a ban the page doesn't reconnect. It waits in a box, and the lobby follows once the
  // player has answered.
  ASSERT_TRUE(Until([&] { return s.Message() != nullptr; }, "the ban's box"));
  EXPECT_EQ(s.MessageText(), "You were banned");
  s.Answer(1, 0);
  ASSERT_TRUE(LobbyBegun());
  PlayerContentNetwork::Capture = capture;
}

TEST_F(RaidRoomTest, ASeatShowsItsMembersBattleChatLineUntilItFadesAndItsBarsCountDown) {
  // The chat client and its window, which the shell's scene leaves out.
  ShellChatPort::Install(std::make_unique<SocialChatPort>());
  RegisterSocialTemplates();
  ShellChatPort::Get().ChattingInit();
  G2C_AccountLoginPostNotify post;
  post.chatting_config.max_save_message = 50;
  CS_ChattingMessageTypeInfo battle;
  battle.filter_type = eCHATTING_MESSAGE_TYPE::Battle;
  battle.show_flag = eChattingMessageTypeShowFlag::Input;
  post.chatting_config.filter_list.push_back(battle);
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  ASSERT_NE(chat, nullptr);
  chat->SetupFromLoginPost(post);
  ConfigureAutoBan(10, 10, 0);
  EnterRoom(false, eRAID_ROOM_TYPE::Public, 31, true);
  Open();
  // The player's own battle line goes to the raid server, which passes on the others' lines.
  ASSERT_TRUE(chat->UIChatting()->SendChatMessage(eCHATTING_MESSAGE_TYPE::Battle, "", "go"));
  // The own line is checked without any wait, since it is shown without going through the server.
  // Bram's line has to arrive first, hence the wait for it.
  EXPECT_FLOAT_EQ(SeatAt(1)->m_TalkBalloon->alpha(), 1.0f) << "the own line shows at once";
  EXPECT_EQ(YarrowText::StripSymbols(SeatAt(1)->m_TalkText->text()), "go");
  ASSERT_TRUE(Until([&] { return SeatAt(2)->m_TalkBalloon->alpha() == 1.0f; }, "Bram's line"));
  // Settling lets the other lines arrive too, so that the silent seat 3 below means a line was
  // kept out and not that it was late.
  live->Settle();
  // The brackets must survive the stripping: a player's line is shown as plain characters, so
  // nobody can colour their text or put a link in it.
  EXPECT_EQ(YarrowText::StripSymbols(SeatAt(2)->m_TalkText->text()),
            "[ff0000]ready[-] [url=card@5]now[/url]")
      << "a player's markup shows as typed";
  EXPECT_FLOAT_EQ(SeatAt(3)->m_TalkBalloon->alpha(), 0.0f) << "only battle lines reach the seats";
  h.Seconds(2.5f);
  EXPECT_FLOAT_EQ(SeatAt(2)->m_TalkBalloon->alpha(), 1.0f) << "the line stays a while";
  // The line was still fully visible 2.5 seconds after it was seen. With these 1.2 seconds added,
  // 3.7 in all, its time and its fade are both over.
  h.Seconds(1.2f);
  EXPECT_FLOAT_EQ(SeatAt(2)->m_TalkBalloon->alpha(), 0.0f) << "then fades out";

  // The own seat's kick gauge runs from yellow to red.
  UIRaidRoomUser* own = SeatAt(1);
  ASSERT_TRUE(own->AutoBanning());
  EXPECT_FLOAT_EQ(own->m_AutoBanBackground->alpha(), 0.6f);
  const float before = own->m_AutoBanProgress->value();
  h.Seconds(5.0f);
  EXPECT_LT(own->m_AutoBanProgress->value(), before);
  // The gauge falls from 1 to 0 over the 10 seconds set above. The steps so far add up to 2.5 +
  // 1.2 + 5 = 8.7 seconds, so about 0.13 is left. The tolerance of 0.1 takes in the time spent in
  // the waits, which isn't counted here.
  EXPECT_NEAR(own->m_AutoBanProgress->value(), 1.0f - (3.7f + 5.0f) / 10.0f, 0.1f);
  const engine::Color thumb = own->m_AutoBanProgressThumb->color();
  EXPECT_FLOAT_EQ(thumb.r, 1.0f);
  // Red stays full while green falls along with the gauge, so at 8.7 of 10 seconds green is near
  // 0.13 as well.
  EXPECT_NEAR(thumb.g, 1.0f - (3.7f + 5.0f) / 10.0f, 0.1f) << "past half-way it is mostly red";

  // A dropped member keeps the seat for its grace time, its bar running out.
  CS2C_RaidRoomExitNotify exit;
  exit.raid_key = kKey;
  exit.exit_player_idx_list = std::vector<int64_t>{7};
  // This flag makes the difference between leaving and dropping out: the member stays in the seat
  // under the same name while the bar runs for the 4 seconds given next.
  exit.is_disconnected = true;
  exit.is_disconnected_timeout = 4;
  Notice(exit);
  UIRaidRoomUser* dropped = SeatAt(2);
  EXPECT_EQ(SeatName(2), "Bram");
  EXPECT_FLOAT_EQ(dropped->m_NetDisconnetedTimeoutRoot->alpha(), 1.0f);
  // Two of the four seconds leave the bar at half. The 2.5 added afterwards bring the total to
  // 4.5, past the end, and the bar's root is hidden.
  h.Seconds(2.0f);
  EXPECT_NEAR(dropped->m_NetDisconnectTimeoutProgress->value(), 0.5f, 0.05f);
  h.Seconds(2.5f);
  EXPECT_FLOAT_EQ(dropped->m_NetDisconnetedTimeoutRoot->alpha(), 0.0f) << "the grace time is over";
}

}  // namespace
