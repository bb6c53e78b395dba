/*
 * Drives UserManager through a scripted social scene. Each test fills the player models, calls one
 * operation, plays the server by answering the kept request by its message name, and then compares
 * the toast, the requests sent and what the callback heard. Heard turns the answer into a word, so
 * that a callback that never ran differs from one that ran with no answer. The tables reuse one
 * scene for their cases, so requests, toast and friend list are reset where the next case would
 * otherwise read the last one's.
 */
#include "screens/social/UserManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerFriendData.h"
#include "screens/social/SocialScene_test.h"
#include "screens/social/SocialScreensPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipFriendProperty.h"
#include "ui/TooltipManager.h"

namespace {

using social_testing::SocialScene;
using Answer = UserManager::Answer;

// The default last_sent, MinValue, stands for a friend who was never sent points, so such a friend
// passes the waiting time.
CS_Friend Friend(int64_t idx, std::string nickname,
                 KVL::DateTime last_sent = KVL::DateTime::MinValue()) {
  CS_Friend f;
  f.friend_idx = idx;
  f.nickname = std::move(nickname);
  f.account_level = 20;
  f.last_send_bp_time = last_sent;
  return f;
}

// Replaces the whole friend model: it is cleared first, then a list answer with the configuration
// is applied, so nothing is left from an earlier case. daily_delete_max is 1, so a single deletion
// uses up the day.
void Friends(std::vector<CS_Friend> list, int max = 10, int send_minutes = 10,
             eFriendFlag flags = eFriendFlag::None) {
  PlayerFriendData::Instance().ClearFromLogout();
  G2C_FriendInGameListGetAck ack;
  CS_FriendConfig config;
  config.ingame_friend_max = max;
  config.send_bp_timeout_minutes = send_minutes;
  config.daily_delete_max = 1;
  config.flags = flags;
  ack.friend_config = config;
  ack.updated_friend_list = std::move(list);
  PlayerFriendData::Instance().Apply(ack);
}

// Which answer a callback got: "none", the answer's class, or "not called".
struct Heard {
  // Empty until the callback runs. "none" is different: the callback did run, with std::monostate.
  std::optional<std::string> what;
  // The lambda keeps a pointer to this object. Tests reset it by assigning `heard_ = {}`, which
  // keeps the address, so a callback stored earlier still points at a living Heard.
  UserManager::Callback callback() {
    return [this](const Answer& answer) {
      // The words follow the order of the alternatives in UserManager::Answer, since index() picks
      // them: a G2C_FriendDeleteAck pointer has index 3 and gives "delete". A change to the
      // variant's order needs the same change here.
      static const char* const kNames[] = {"none", "search",   "request", "delete",
                                           "send", "send all", "block"};
      what = kNames[answer.index()];
    };
  }
};

class UserManagerTest : public ::testing::Test {
 protected:
  // A failed start is fatal, and gtest then skips the test body, so no test works on a scene that
  // is not there.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    SocialScene::Login();
  }
  UserManager& users() { return *s_.users(); }
  // Waits for the confirmation popup, lets it run ten frames before the button is tapped, and then
  // runs thirty more so that the closing and what follows from it are done before the test looks.
  void Tap(const char* button) {
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(10);
    s_.TapClosing(std::string("**/POPUP_FriendManager/Frame/") + button);
    h_.Frames(30);
  }

  // Must stay declared before s_, which is constructed from it; members are initialised in order
  // of declaration.
  engine::testing::Harness h_;
  SocialScene s_{h_};
  Heard heard_;
};

// Walks the request through its stages: checks on the friend list, the search, the confirmation
// popup, the request itself. Each case stops at a later stage or ends it differently, and the
// expected word shows which answer reached the callback, if any did.
TEST_F(UserManagerTest, ARequestByNicknameSearchesConfirmsAndReports) {
  struct Case {
    const char* name;
    std::vector<CS_Friend> friends;
    bool found;          // the search answer names the player
    const char* button;  // the confirmation's answer; null: no popup
    int error;           // the request's answer
    const char* toast;
    std::optional<std::string> heard;
    size_t requests;
  };
  const Case cases[] = {
      {"a full list",
       {Friend(1, "Cyd")},
       false,
       nullptr,
       0,
       "PAGE_Friend_InGameListFull",
       std::nullopt,
       0},
      {"already a friend", {Friend(2, "Bob")}, false, nullptr, 0, "", std::nullopt, 0},
      {"not found", {}, false, nullptr, 0, "PAGE_Friend_SearchNotResult", "search", 0},
      {"declined", {}, true, "Btn_No", 0, "", "none", 0},
      {"asked", {}, true, "Btn_Yes", 0, "PAGE_Friend_RequestFriendSucess", "request", 1},
      {"refused by the server", {}, true, "Btn_Yes", 5, "FRIEND_ERROR_Code_5", "request", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.requests.clear();
    s_.ClearToast();
    heard_ = {};
    // Only the "Cyd" case gets a maximum of 1, so one friend fills the list. In the "Bob" case one
    // friend of ten is there, so the refusal can only come from his being a friend already.
    Friends(c.friends, c.friends.size() == 1 && c.friends[0].nickname == "Cyd" ? 1 : 10);
    users().RequestFriend("Bob", heard_.callback());
    // True for the first two cases only, which must end before any search. "not found" also has no
    // popup and no request, but it expects "search", so it takes the other branch.
    if (c.requests == 0 && c.button == nullptr && !c.heard) {
      EXPECT_TRUE(s_.Sent("C2G_FriendSearch").empty());
    } else {
      ASSERT_EQ(s_.Sent("C2G_FriendSearch").size(), 1u);
      EXPECT_EQ(s_.Sent("C2G_FriendSearch")[0]->As<C2G_FriendSearch>().nickname, "Bob");
      G2C_FriendSearchAck search;
      if (c.found) {
        CS_FriendRecommend bob;
        bob.friend_idx = 2;
        bob.nickname = "Bob";
        search.searched_friend = bob;
      }
      // When the case does not find the player, searched_friend stays unset, which is how the
      // answer says that nobody has this nickname.
      s_.Answer("C2G_FriendSearch", search);
      if (c.button != nullptr) Tap(c.button);
    }
    ASSERT_EQ(s_.Sent("C2G_FriendRequest").size(), c.requests);
    if (c.requests == 1) {
      EXPECT_EQ(s_.Sent("C2G_FriendRequest")[0]->As<C2G_FriendRequest>().friend_idx, 2);
      EXPECT_EQ(s_.Sent("C2G_FriendRequest")[0]->As<C2G_FriendRequest>().request_type,
                eFriendRequestType::Searched);
      G2C_FriendRequestAck ack;
      ack.friend_idx = 2;
      // A refusal still reaches the callback as "request"; only the toast differs, with the code
      // as the end of its key: 5 gives FRIEND_ERROR_Code_5.
      ack.error_code = c.error;
      s_.Answer("C2G_FriendRequest", ack);
    }
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_EQ(heard_.what, c.heard);
    // The input lock has to be released on every path, also on those that stop before a request.
    EXPECT_FALSE(SocialScene::InputLocked());
  }
}

// The wait is ten minutes, the default of Friends(). A last sending exactly ten minutes old is
// still too recent, eleven minutes is enough.
TEST_F(UserManagerTest, FriendshipPointsWaitAWholeTimeOut) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  struct Case {
    const char* name;
    KVL::DateTime last;
    bool sent;
  };
  const Case cases[] = {
      {"exactly the time-out ago", now.AddMinutes(-10), false},
      {"a minute more", now.AddMinutes(-11), true},
      {"never sent", KVL::DateTime::MinValue(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.requests.clear();
    heard_ = {};
    Friends({Friend(2, "Bob", c.last)});
    users().SendBP("Bob", heard_.callback());
    EXPECT_EQ(s_.Sent("C2G_FriendSendBP").size(), c.sent ? 1u : 0u);
    // A sent request gets no answer here, so its callback has not run yet; a refused one hears
    // "none" at once.
    EXPECT_EQ(heard_.what, c.sent ? std::nullopt : std::optional<std::string>("none"));
  }
  // To all: nobody may receive yet.
  Friends({Friend(2, "Bob", now), Friend(3, "Cyd", now)});
  // Both friends were sent points just now, so neither is due and sending to all ends without a
  // request.
  heard_ = {};
  users().SendAllBP(heard_.callback());
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_SendBPAllEmpty");
  EXPECT_EQ(heard_.what, "none");
}

TEST_F(UserManagerTest, ADeleteIsRefusedPastTheDailyMaximumAndConfirmedOtherwise) {
  Friends({Friend(2, "Bob")});
  // The overload by friend_idx: an index that is not in the list ends the operation with "none"
  // and no popup is awaited.
  users().DeleteFriend(int64_t{99}, heard_.callback());
  EXPECT_EQ(heard_.what, "none") << "no such friend";
  heard_ = {};
  users().DeleteFriend("Bob", heard_.callback());
  Tap("Btn_Yes");
  ASSERT_EQ(s_.Sent("C2G_FriendDelete").size(), 1u);
  G2C_FriendDeleteAck ack;
  ack.friend_idx = 2;
  // The count reaches daily_delete_max, 1 of 1, with a deletion time of today. Applying this
  // answer to the friend model below is what makes the next deletion fail.
  ack.today_delete_count = 1;
  ack.last_deleted_time = TolvTime::REAL_TIME();
  PlayerFriendData::Instance().Apply(ack);
  s_.Answer("C2G_FriendDelete", ack);
  EXPECT_EQ(heard_.what, "delete");
  // The day's one deletion is used.
  PlayerFriendData::Instance().AddInGameFriend(Friend(3, "Cyd"));
  heard_ = {};
  users().DeleteFriend("Cyd", heard_.callback());
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_Help_FriendDelete");
  EXPECT_EQ(heard_.what, "none");
  // Still the one request for Bob: the list of requests was not cleared, so a second deletion
  // would make it two.
  EXPECT_EQ(s_.Sent("C2G_FriendDelete").size(), 1u);
}

// With a maximum of 2 and Bob blocked, Bob is refused as already blocked while Cyd fits and is
// sent. With two names in the list, a third is refused as over the maximum.
TEST_F(UserManagerTest, BlockingChecksTheChatsListFirst) {
  ChattingManagerComponent& chat = *s_.chat();
  G2C_AccountLoginPostNotify post;
  post.chatting_config.block_user_max = 2;
  chat.SetupFromLoginPost(post);
  chat.SetupBlockUser({"Bob"});
  struct Case {
    const char* nickname;
    const char* toast;
    bool sent;
  };
  const Case cases[] = {{"Bob", "UI_Chatting_BlockAlarm_AlreadyBlocked", false}, {"Cyd", "", true}};
  for (const Case& c : cases) {
    s_.ClearToast();
    s_.requests.clear();
    // An empty callback is allowed; these cases judge by toast and request alone.
    users().AddBlock(c.nickname, nullptr);
    EXPECT_EQ(s_.Toast(), c.toast) << c.nickname;
    EXPECT_EQ(s_.Sent("C2G_ChatBlockUser").size(), c.sent ? 1u : 0u) << c.nickname;
  }
  // The request for Cyd was never answered, so the full list is set up by hand.
  chat.SetupBlockUser({"Bob", "Cyd"});
  users().AddBlock("Dee", nullptr);
  EXPECT_EQ(s_.Toast(), "UI_Chatting_BlockAlarm_OverMax");
}

TEST_F(UserManagerTest, ThePlayerTooltipIsForOthersOnly) {
  TooltipManager& tooltips = *TooltipManager::Instance();
  users().ShowTooltip("Aster", UserManager::eButtonManageType::Default);
  h_.Frames(2);
  // No layer at all and a layer without a property both count as no tooltip shown.
  EXPECT_EQ(tooltips.FirstLayer() ? tooltips.FirstLayer()->CurrentProperty() : nullptr, nullptr);
  users().ShowTooltip("Bob", UserManager::eButtonManageType::Default);
  h_.Frames(2);
  ASSERT_NE(tooltips.FirstLayer(), nullptr);
  auto* shown = dynamic_cast<TooltipFriendProperty*>(tooltips.FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->NickName(), "Bob");
  EXPECT_TRUE(shell_testing::Contains(s_.calls, "sound.UI_ToolTip"));
}

// Stands in for the screens behind the port: it notes who was asked for a battle and reports the
// request closed at once, so no real screen has to be driven.
class FakePvP : public SocialScreensPort {
 public:
  std::vector<std::string> asked;
  void OpenPvPBattleRequest(const std::string& nickname, delegatePopupCallback closed) override {
    asked.push_back(nickname);
    if (closed) closed(1, {});
  }
};

TEST_F(UserManagerTest, AFriendBattleFollowsTheConfigurationsSwitches) {
  auto pvp = std::make_unique<FakePvP>();
  // Borrowed: the ownership moves into the port on the next line, so this pointer is for use only
  // until Reset() at the end.
  FakePvP* fake = pvp.get();
  SocialScreensPort::Install(std::move(pvp));
  struct Case {
    const char* name;
    bool disabled;
    eFriendFlag flags;
    bool asked;
  };
  const Case cases[] = {
      {"battles off", true, eFriendFlag::None, false},
      {"friends only, not a friend", false, eFriendFlag::PvPFriendOnly, false},
      {"anyone", false, eFriendFlag::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake->asked.clear();
    // The switch for battles is part of the login's game configuration, so each case logs in anew.
    G2C_AccountLoginAck login;
    login.nick_name = "Aster";
    login.game_config.gameconfig_flags =
        c.disabled ? eGameConfigFlag::DisablePvPBattle : eGameConfigFlag{};
    PlayerDataBaseManager::SetupFromLogin(login);
    // Bob is never in the list, so PvPFriendOnly has to refuse him, and without that flag he may
    // be asked.
    Friends({Friend(3, "Cyd")}, 10, 10, c.flags);
    users().DoPvP("Bob");
    h_.Frames(30);
    if (c.asked) {
      ASSERT_TRUE(s_.shell.RunUntilPopup());
      s_.shell.Answer(2, 1);
      EXPECT_TRUE(h_.RunUntil([&] { return s_.shell.main->CurrentPageName() == "PAGE_Battle"; },
                              120, "the battle page"));
    } else {
      EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
    }
    EXPECT_EQ(fake->asked, c.asked ? std::vector<std::string>{"Bob"} : std::vector<std::string>{});
  }
  SocialScreensPort::Reset();
}

}  // namespace
