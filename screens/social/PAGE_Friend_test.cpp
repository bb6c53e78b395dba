/*
 * Checks the friends page from the outside: first the sort functions alone, then the built page
 * driven by taps, typed text and scripted server answers. A page test opens the page, acts on it,
 * checks which requests went out, and passes an answer to Reply, which updates PlayerFriendData
 * before the waiting listener so that the page redraws from current data. The fixture starts each
 * test with a fresh sort memory, a logged-in account and a handful of texts with placeholders.
 * Texts not added there appear as their keys, which is why many expectations are key names. A
 * second fixture builds on the first and opens the management tab.
 */
#include "screens/social/PAGE_Friend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerFriendData.h"
#include "screens/social/SocialScene_test.h"
#include "screens/social/SocialTemplates.h"
#include "screens/social/UIFriendInGame.h"
#include "screens/social/UIFriendManagement.h"
#include "ui/SpriteStates_test.h"

namespace {

using social_testing::SocialScene;
using Order = PAGE_Friend::eFRIEND_ORDER_BY;
using Grade = eFRIEND_FRIENDSHIP_TYPE;

// Server time during the page tests. The players' connection hours, 7 to 11 of the same day, all
// lie before it.
const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);

// Makes a friend, a request or a recommendation from the same arguments, so that lists of
// different kinds can be compared by name, online state and hour.
template <class P = CS_Friend>
P Player(int64_t idx, std::string nickname, bool online = false, int hour = 9,
         Grade grade = Grade::Normal) {
  P p;
  p.friend_idx = idx;
  p.nickname = std::move(nickname);
  p.account_level = 30;
  p.is_online = online;
  p.last_connected_time = KVL::DateTime(2026, 4, 1, hour, 0, 0);
  // Only CS_Friend gets the grade; for the other player types the argument is ignored and the
  // assignment is not compiled.
  if constexpr (std::is_same_v<P, CS_Friend>) p.friendship_type = grade;
  return p;
}

CS_FriendRecommend Recommend(int64_t idx, std::string nickname, bool requestable) {
  CS_FriendRecommend r = Player<CS_FriendRecommend>(idx, std::move(nickname));
  r.enable_request = requestable;
  return r;
}

std::vector<std::string> Names(const std::vector<CS_Friend>& friends) {
  std::vector<std::string> names;
  for (const CS_Friend& f : friends) names.push_back(f.nickname);
  return names;
}

// The limits are small so that tests can reach them: a fourth friend is too many, a fifth deletion
// on one day is too many, and a refresh is possible again after five seconds. The count labels
// show these numbers as their second part.
CS_FriendConfig Config() {
  CS_FriendConfig config;
  config.ingame_friend_max = 3;
  config.send_bp_timeout_minutes = 60;
  config.daily_delete_max = 4;
  config.wait_accept_max = 20;
  config.refresh_timeout = 5;
  return config;
}

// Online counts as the latest connection, and ties are broken by the other key. The tie-break does
// not turn with the direction: B and E both connected at 9, and B, the Best friend, comes first in
// both orders by time. Likewise C, online, precedes B in both orders by friendship.
TEST(FriendOrderTest, TheFourOrdersAndTheirTieBreaksAreStable) {
  const std::vector<CS_Friend> friends = {
      Player(1, "A", true, 10, Grade::Normal), Player(2, "B", false, 9, Grade::Best),
      Player(3, "C", true, 10, Grade::Best),   Player(4, "D", false, 11, Grade::None),
      Player(5, "E", false, 9, Grade::Good),
  };
  // Two friends of equal keys, given in the model's order G then F.
  const std::vector<CS_Friend> equal = {Player(7, "G", false, 9), Player(6, "F", false, 9)};
  struct Case {
    Order order;
    bool descending;
    std::vector<std::string> expected;
  } cases[] = {
      {Order::LastConnectTime, true, {"C", "A", "D", "B", "E"}},
      {Order::LastConnectTime, false, {"B", "E", "D", "C", "A"}},
      {Order::FriendShipType, true, {"C", "B", "E", "A", "D"}},
      {Order::FriendShipType, false, {"D", "A", "E", "C", "B"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(UIFriendInGame::Sorted(friends, c.order, c.descending)), c.expected)
        << static_cast<int>(c.order) << (c.descending ? " descending" : " ascending");
    // G has the higher index and still stays ahead of F in all four orders, so neither the index
    // nor the name breaks a tie, and ascending is not simply descending read backwards.
    EXPECT_EQ(Names(UIFriendInGame::Sorted(equal, c.order, c.descending)),
              (std::vector<std::string>{"G", "F"}));
  }
  EXPECT_EQ(UIFriendManagement::Sorted(std::vector<CS_FriendWaitAccept>{}).size(), 0u);
  // "on" connected at 8 but leads because it is online, "new" follows with 11, and the two from 9
  // keep the order they were given in.
  const std::vector<CS_FriendRecommend> players = {
      Player<CS_FriendRecommend>(1, "old"), Player<CS_FriendRecommend>(2, "on", true, 8),
      Player<CS_FriendRecommend>(3, "new", false, 11), Player<CS_FriendRecommend>(4, "old too")};
  std::vector<std::string> names;
  for (const CS_FriendRecommend& p : UIFriendManagement::Sorted(players))
    names.push_back(p.nickname);
  EXPECT_EQ(names, (std::vector<std::string>{"on", "new", "old", "old too"}));
}

// Every multi-sprite of the social screens (the friend page's tabs, order direction, grade and
// friendship marks, the chat's tabs, filter checks and size arrow, the profile's tabs and order
// button, the invite tabs, the macro edit button) draws a sprite of its own per state.
TEST(SocialTemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterSocialTemplates);
}

// Holds the running client and the helpers that answer requests and read what the page shows.
// Finders such as page() and inGame() dereference their result, so they may be called only after
// Open.
class FriendPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory is static and outlives a page and a test; without the reset, an order chosen in
    // one test would change the row order in the next.
    PAGE_Friend::PageFriendMemory() = {};
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    social_testing::Account account;
    // With these bounds "Al" is too short to search for and "Bryony", with six letters, is
    // accepted.
    account.game.nickname_config.nickname_length_min = 3;
    account.game.nickname_config.nickname_length_max = 8;
    SocialScene::Login(account);
    TolvTime::set_SERVER_TIME(kNoon);
    // Only texts whose arguments matter are added, so that the expectations can check the numbers
    // and names filled in.
    social_testing::AddTexts({{"PAGE_Friend_SearchInputLenghError", "length {0}-{1}"},
                              {"PAGE_Friend_SearchNotResult", "no {0}"},
                              {"PAGE_Friend_Help_FriendDelete", "at most {0} a day"},
                              {"FRIEND_ERROR_Code_7", "refused {0}"},
                              {"PAGE_Friend_FriendCount", "{0}/{1} deleted {2}/{3}"},
                              {"PAGE_Friend_WaitAcceptCount", "{0}/{1}"}});
  }
  // The model takes the answer as its network handler would, then the request's listener.
  template <class Ack>
  void Reply(std::string_view request, const Ack& ack) {
    // The model is updated only when it has an Apply for this answer type; other answers go
    // straight to the listener. The model has to come first, because the listener redraws from it.
    if constexpr (requires { PlayerFriendData::Instance().Apply(ack); })
      PlayerFriendData::Instance().Apply(ack);
    s_.Answer(request, ack);
    h_.Frames(3);
  }
  void Open(std::vector<CS_Friend> friends) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after
    // Open would still run.
    ASSERT_TRUE(s_.Load("PAGE_Friend"));
    h_.Frames(3);
    G2C_FriendInGameListGetAck ack;
    ack.friend_config = Config();
    // The page asks for the friend list as it opens, and this answer also decides which tab is
    // shown: an empty list leads to the default tab.
    ack.updated_friend_list = std::move(friends);
    Reply("C2G_FriendInGameListGet", ack);
  }
  void WaitAccepts(std::vector<CS_FriendWaitAccept> waits) {
    G2C_FriendWaitAcceptListGetAck ack;
    ack.friend_config = Config();
    ack.wait_accept_list = std::move(waits);
    Reply("C2G_FriendWaitAcceptListGet", ack);
  }
  PAGE_Friend& page() { return *h_.Find<PAGE_Friend>("**/PAGE_Friend"); }
  UIFriendInGame& inGame() { return *h_.Find<UIFriendInGame>("**/PAGE_Friend/Bodies/InGame"); }
  UIFriendManagement& management() {
    return *h_.Find<UIFriendManagement>("**/PAGE_Friend/Bodies/Management");
  }
  // The shown rows of the list at the path, top to bottom.
  std::vector<UIFriendContentBase*> ShownRows(std::string_view under) {
    // The list reuses its row objects, so their order in GetList need not be the order on screen;
    // sorting by Index restores it.
    std::vector<DP2ListItemBase*> placed;
    for (DP2ListItemBase* row : h_.Find<UIDraggablePanel2>(under)->GetList()) placed.push_back(row);
    std::sort(placed.begin(), placed.end(),
              [](DP2ListItemBase* a, DP2ListItemBase* b) { return a->Index() < b->Index(); });
    std::vector<UIFriendContentBase*> rows;
    for (DP2ListItemBase* row : placed) rows.push_back(row->ItemComponent<UIFriendContentBase>());
    return rows;
  }
  // Reads the names from the labels, not from the model, so a row that was not redrawn is noticed.
  std::vector<std::string> Rows(std::string_view under) {
    std::vector<std::string> names;
    for (UIFriendContentBase* row : ShownRows(under)) names.push_back(row->m_UserName->text());
    return names;
  }
  // A part of the shown row of that player under the path.
  engine::GameObject* RowPart(std::string_view under, std::string_view name,
                              std::string_view part) {
    // The first row with that name is taken, so the names within one list must differ. The result
    // is null when the row or the part is not there.
    for (UIFriendContentBase* row : ShownRows(under)) {
      if (row->m_UserName->text() != name) continue;
      engine::Transform* found = row->transform().Find(part);
      return found != nullptr ? &found->gameObject() : nullptr;
    }
    return nullptr;
  }
  std::vector<std::string> FriendRows() { return Rows("**/PAGE_Friend/Bodies/InGame/Root/List"); }
  std::string Label(std::string_view path) {
    auto* label = h_.Find<UILabel>(std::string("**/PAGE_Friend/Bodies/") + std::string(path));
    if (label == nullptr) return "(none)";
    // Activity is read through all parents, so a label inside a hidden body also counts as hidden;
    // "(none)" means that there is no such label at all.
    return label->gameObject().activeInHierarchy() ? label->text() : "(hidden)";
  }
  size_t SentCount(std::string_view name) const { return s_.Sent(name).size(); }
  // Answers the recommendation request the requests' answer made, with these players.
  void Recommendations(std::vector<CS_FriendRecommend> players = {}) {
    G2C_FriendRecommendListGetAck ack;
    ack.recommend_list = std::move(players);
    Reply("C2G_FriendRecommendListGet", ack);
  }

  // Must be declared before s_, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse.
  engine::testing::Harness h_;
  SocialScene s_{h_};
};

// Covers the choice of tab for an empty list and the switch to the other body, which hides the
// first.
TEST_F(FriendPageTest, WithoutFriendsTheDefaultTabOpensAndTheFriendListSaysSo) {
  Open({});
  ASSERT_NE(page().CurrentTab(), nullptr);
  EXPECT_TRUE(page().CurrentTab()->m_IsDefaultSelected);
  EXPECT_EQ(SentCount("C2G_FriendWaitAcceptListGet"), 1u)
      << "the management body asks for its requests";
  EXPECT_FALSE(inGame().m_Root->activeSelf());
  // The request list's answer is what makes the body ask for recommendations, so the two have to
  // be answered in this order.
  WaitAccepts({});
  Recommendations();
  h_.Tap("**/PAGE_Friend/Tabs/Tab_0_InGame");
  h_.Frames(3);
  EXPECT_EQ(page().CurrentTab()->m_Body.get(), &inGame());
  EXPECT_FALSE(management().m_Root->activeSelf());
  EXPECT_EQ(Label("InGame/Root/GettingText"), "PAGE_Friend_HaveNoFriend");
  // Friends of the maximum, then today's deletions of the daily maximum, both maxima taken from
  // Config.
  EXPECT_EQ(Label("InGame/Root/Count"), "0/3 deleted 0/4");
  EXPECT_TRUE(FriendRows().empty());
}

TEST_F(FriendPageTest, WithAFriendTheFirstTabOpensAndTheKeptOrderHoldsWhenThePageReopens) {
  const std::vector<CS_Friend> friends = {Player(1, "Ash", false, 8, Grade::Best),
                                          Player(2, "Bay", true, 7, Grade::None),
                                          Player(3, "Cob", false, 11, Grade::Good)};
  Open(friends);
  EXPECT_EQ(page().CurrentTab()->m_Body.get(), &inGame());
  // By connection, descending: Bay is online and leads despite hour 7, then Cob at 11, then Ash at
  // 8.
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Bay", "Cob", "Ash"}));
  EXPECT_EQ(Label("InGame/Root/GettingText"), "(hidden)");
  EXPECT_EQ(Label("InGame/Root/Count"), "3/3 deleted 0/4");

  // By friendship, then ascending.
  h_.Tap("**/PAGE_Friend/Bodies/InGame/Root/OrderBy/Top");
  h_.Seconds(1.0f);
  h_.Tap("**/PAGE_Friend/Bodies/InGame/Root/OrderBy/Item_1");
  h_.Seconds(1.0f);
  // The direction is still descending, so Best comes first, then Good, then None; the next tap
  // turns this round.
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Ash", "Cob", "Bay"}));
  h_.Tap("**/PAGE_Friend/Bodies/InGame/Root/Btn_Descending");
  h_.Frames(3);
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Bay", "Cob", "Ash"}));

  // Going to another page and back builds the friends page anew, so the order can come only from
  // the static memory.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_Friend"));
  h_.Frames(3);
  // The answer carries no friend list, and the three rows still appear: the model keeps the
  // friends it holds when the server has nothing new.
  G2C_FriendInGameListGetAck again;
  Reply("C2G_FriendInGameListGet", again);
  EXPECT_EQ(inGame().m_FriendCombBox->m_TopItem->m_Text->text(),
            "PAGE_Friend_OrderByFreindShipType");
  EXPECT_EQ(inGame().m_FriendDescedingIcon->activeIndex(), 0);
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Bay", "Cob", "Ash"}));
}

TEST_F(FriendPageTest, ABPButtonWaitsOutTheTimeOutAndEnablesOnTheNextSecondsTick) {
  // Sent 60 minutes ago less half a second: the wait ends within the next second.
  CS_Friend waiting = Player(1, "Ash", true);
  // With a 60 minute wait, half a second is left. The time comes from REAL_TIME and not from
  // kNoon, because the wait is measured against the running clock.
  waiting.last_send_bp_time = TolvTime::REAL_TIME().AddMinutes(-60).AddSeconds(0.5);
  Open({waiting, Player(2, "Bay")});
  // Ash is online and so sorts first, which makes the front row the waiting one. The cast relies
  // on this list having only in-game rows.
  auto* row = static_cast<UIFriendInGameContent*>(
      ShownRows("**/PAGE_Friend/Bodies/InGame/Root/List").front());
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->SendBPEnabled());
  EXPECT_TRUE(row->m_SendBPBtnDisabler->IsDisabled());
  EXPECT_TRUE(row->m_RemainTimeSendBP->gameObject().activeSelf());

  // 1.1 seconds pass the end of the wait and at least one tick of the row's timer, without any new
  // answer from the server.
  h_.Seconds(1.1f);
  EXPECT_TRUE(row->SendBPEnabled());
  EXPECT_FALSE(row->m_SendBPBtnDisabler->IsDisabled());
  EXPECT_FALSE(row->m_RemainTimeSendBP->gameObject().activeSelf());
  s_.TapObject(row->m_SendBPBtn.get());
  h_.Frames(2);
  ASSERT_EQ(SentCount("C2G_FriendSendBP"), 1u);
  G2C_FriendSendBPAck sent;
  sent.friend_idx = 1;
  CS_FriendshipUpdateData update;
  update.friend_idx = 1;
  // A send time of now starts another 60 minutes, and the Best grade moves the friendship mark to
  // index 2, so one answer updates both parts of the row.
  update.last_send_time = TolvTime::REAL_TIME();
  update.friendship_type = Grade::Best;
  sent.friendship_data = update;
  Reply("C2G_FriendSendBP", sent);
  EXPECT_FALSE(row->SendBPEnabled()) << "the new send starts a new wait";
  EXPECT_EQ(row->m_FriendShip->activeIndex(), 2);
}

// Opening the page counts as a refresh: the first tap comes within five seconds of it and is
// refused with a toast, and no request is sent. After 5.2 seconds the same tap goes through.
TEST_F(FriendPageTest, ARefreshWithinTheTimeOutIsRefusedAndLaterAsksAgain) {
  Open({Player(1, "Ash")});
  ASSERT_EQ(SentCount("C2G_FriendInGameListGet"), 1u);
  h_.Tap("**/PAGE_Friend/Btn_Refresh");
  h_.Frames(2);
  EXPECT_EQ(s_.Toast(), "COMMON_RefreshTimeTooFast");
  EXPECT_EQ(SentCount("C2G_FriendInGameListGet"), 1u);
  h_.Seconds(5.2f);
  h_.Tap("**/PAGE_Friend/Btn_Refresh");
  h_.Frames(2);
  EXPECT_EQ(SentCount("C2G_FriendInGameListGet"), 2u);
}

TEST_F(FriendPageTest, AFriendsRowActionsFollowTheirAnswers) {
  Open({Player(1, "Ash", true), Player(2, "Bay", false)});
  // A friend gone meanwhile: the BP answer says so and the list drops them.
  s_.TapObject(RowPart("**/PAGE_Friend/Bodies/InGame/Root/List", "Bay", "Buttons/0_Btn_SendBP"));
  h_.Frames(2);
  ASSERT_EQ(SentCount("C2G_FriendSendBP"), 1u);
  G2C_FriendSendBPAck gone;
  gone.friend_idx = 2;
  // The send fails because the friendship has ended, so the row has to go without a new friend
  // list being fetched.
  gone.is_removed = true;
  Reply("C2G_FriendSendBP", gone);
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_NoHaveFriends");
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Ash"}));

  // A deletion refused by the day's maximum keeps the row and says the limit.
  s_.TapObject(RowPart("**/PAGE_Friend/Bodies/InGame/Root/List", "Ash", "Buttons/3_Btn_Delete"));
  // The row's button only opens a confirmation; the deletion is sent after Btn_Yes.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(10);
  s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_Yes");
  h_.Frames(30);
  ASSERT_EQ(SentCount("C2G_FriendDelete"), 1u);
  G2C_FriendDeleteAck refused;
  refused.friend_idx = 1;
  // Although the deletion is refused, the answer's count is taken over: the label moves to 4/4
  // while the friend count stays at 1/3, since Bay has left and Ash remains.
  refused.is_error_by_max = true;
  refused.today_delete_count = 4;
  refused.last_deleted_time = TolvTime::REAL_TIME();
  Reply("C2G_FriendDelete", refused);
  EXPECT_EQ(s_.Toast(), "at most 4 a day");
  EXPECT_EQ(FriendRows(), (std::vector<std::string>{"Ash"}));
  EXPECT_EQ(Label("InGame/Root/Count"), "1/3 deleted 4/4");
}

// Reads the greying directly for both buttons on an online and an offline friend, so a button
// greyed for everyone would fail as well.
TEST_F(FriendPageTest, OfflineFriendsCannotBeWhisperedOrChallenged) {
  Open({Player(1, "Ash", true), Player(2, "Bay", false)});
  struct Case {
    const char* name;
    bool disabled;
  } cases[] = {{"Ash", false}, {"Bay", true}};
  for (const Case& c : cases) {
    for (const char* button : {"Buttons/1_Btn_PvP", "Buttons/2_Btn_Whisper"}) {
      engine::GameObject* part = RowPart("**/PAGE_Friend/Bodies/InGame/Root/List", c.name, button);
      ASSERT_NE(part, nullptr) << c.name << button;
      EXPECT_EQ(part->GetComponent<UIDisable>()->IsDisabled(), c.disabled) << c.name << button;
    }
  }
}

// Adds what the management tab's tests share: opening that tab with given requests, planting
// recommendations in the model, and typing into the search field.
class FriendManagementTest : public FriendPageTest {
 protected:
  // The page open on the in-game tab, then the management tab chosen.
  void OpenManagement(std::vector<CS_FriendWaitAccept> waits = {}) {
    // One friend makes the in-game tab open first, so the single request for the request list is
    // caused by the tap on the management tab.
    Open({Player(1, "Ash")});
    h_.Tap("**/PAGE_Friend/Tabs/Tab_1_Management");
    h_.Frames(3);
    ASSERT_EQ(SentCount("C2G_FriendWaitAcceptListGet"), 1u);
    const size_t asked = SentCount("C2G_FriendRecommendListGet");
    WaitAccepts(std::move(waits));
    // Recommendations are asked for only when the model holds none that can still be asked, so
    // they are answered only if the count has risen.
    if (SentCount("C2G_FriendRecommendListGet") > asked) Recommendations();
  }
  void HeldRecommendations(std::vector<CS_FriendRecommend> players) {
    G2C_FriendRecommendListGetAck held;
    held.recommend_list = std::move(players);
    // Applied to the model directly and not through Reply, because no request is waiting for this
    // answer.
    PlayerFriendData::Instance().Apply(held);
  }
  std::vector<std::string> RecommendRows() {
    return Rows("**/PAGE_Friend/Bodies/Management/Root/RecommendList");
  }
  void Type(std::string_view text) {
    // Sets the value in code instead of sending key presses; the field's change handler still
    // follows, as the changed button text shows.
    management().m_InputNickName->set_value(text);
    h_.Frames(1);
  }
};

// Each row has a visit button beside its other buttons, and a tap reaches it through the hit-test:
// the tab sound on a friend's row, the click sound on the request and recommendation rows; nothing
// is asked of the server.
TEST_F(FriendManagementTest, AVisitTapOnARowOnlyPlaysThatRowsSound) {
  // Planted before the tab opens, so Dee's row is there without a recommendation request.
  HeldRecommendations({Recommend(5, "Dee", true)});
  OpenManagement({Player<CS_FriendWaitAccept>(4, "Cy")});
  struct Case {
    const char* list;
    const char* name;
    const char* button;
    const char* sound;
    bool inGameTab;
  } cases[] = {{"Management/Root/WaitList", "Cy", "Btn_Visit", "sound.UI_Button_A", false},
               {"Management/Root/RecommendList", "Dee", "Btn_Visit", "sound.UI_Button_A", false},
               {"InGame/Root/List", "Ash", "Buttons/4_Btn_Visit", "sound.UI_Button_B", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    if (c.inGameTab) {
      h_.Tap("**/PAGE_Friend/Tabs/Tab_0_InGame");
      h_.Frames(3);
    }
    engine::GameObject* visit =
        RowPart(std::string("**/PAGE_Friend/Bodies/") + c.list, c.name, c.button);
    ASSERT_NE(visit, nullptr);
    // Cleared just before the tap so that sounds from opening the page or changing tabs do not
    // count.
    s_.calls.clear();
    const size_t sent = s_.requests.size();
    s_.TapObject(visit);
    h_.Frames(2);
    EXPECT_EQ(s_.calls, (std::vector<std::string>{c.sound}));
    EXPECT_EQ(s_.requests.size(), sent);
  }
}

// A list is worth showing again only if it has a player with enable_request set. Eve and Fay both
// already asked leads to a new request, while Fay still askable shows both at once.
TEST_F(FriendManagementTest, AHeldRecommendationListIsReusedOnlyWhileSomeoneInItCanBeAsked) {
  struct Case {
    const char* name;
    std::vector<CS_FriendRecommend> held;
    bool asks;
    std::vector<std::string> shown;  // before any answer
  } cases[] = {
      {"none held", {}, true, {}},
      {"all asked already", {Recommend(5, "Eve", false), Recommend(6, "Fay", false)}, true, {}},
      {"one still askable",
       {Recommend(5, "Eve", false), Recommend(6, "Fay", true)},
       false,
       {"Eve", "Fay"}},
  };
  Open({Player(1, "Ash")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldRecommendations(c.held);
    const size_t before = SentCount("C2G_FriendRecommendListGet");
    h_.Tap("**/PAGE_Friend/Tabs/Tab_1_Management");
    h_.Frames(3);
    WaitAccepts({});
    // The sent requests add up over the cases, so each case looks at the difference.
    EXPECT_EQ(SentCount("C2G_FriendRecommendListGet") - before, c.asks ? 1u : 0u);
    EXPECT_EQ(RecommendRows(), c.shown);
    // Answers the open request so that it does not reach into the next case.
    if (c.asks) Recommendations();
    h_.Tap("**/PAGE_Friend/Tabs/Tab_0_InGame");
    h_.Frames(3);
    // The next case's list is asked afresh when shown.
    h_.Find("**/PAGE_Friend/Bodies/Management/Root/RecommendList")->SetActive(false);
  }
}

// Eve is held and can be asked, so opening sends nothing, yet both taps send a request: the button
// does not reuse the held list, and no wait is needed between the taps.
TEST_F(FriendManagementTest, TheButtonBesideAnEmptyInputAlwaysFetchesRecommendations) {
  HeldRecommendations({Recommend(5, "Eve", true)});
  OpenManagement();
  EXPECT_EQ(SentCount("C2G_FriendRecommendListGet"), 0u);
  EXPECT_EQ(Label("Management/Root/Search/Btn_Search/Label"), "PAGE_Friend_Refresh");
  for (size_t asked = 1; asked <= 2; ++asked) {
    h_.Tap("**/PAGE_Friend/Bodies/Management/Root/Search/Btn_Search");
    h_.Frames(2);
    ASSERT_EQ(SentCount("C2G_FriendRecommendListGet"), asked);
    G2C_FriendRecommendListGetAck fresh;
    fresh.recommend_list =
        std::vector<CS_FriendRecommend>{Recommend(7, "Gil", true), Recommend(8, "Hal", true)};
    Reply("C2G_FriendRecommendListGet", fresh);
  }
  EXPECT_EQ(RecommendRows(), (std::vector<std::string>{"Gil", "Hal"}));
  Type("Gil");
  EXPECT_EQ(Label("Management/Root/Search/Btn_Search/Label"), "PAGE_Friend_SearchBtn");
}

// The input is checked for the player's own name, the length and the characters before anything is
// sent. "Al Bo" has an allowed length of five and fails on its space alone.
TEST_F(FriendManagementTest, ASearchIsCheckedBeforeItIsSentAndShowsItsOneResult) {
  OpenManagement();
  struct Case {
    const char* input;
    const char* toast;  // "" for none
    bool sent;
  } cases[] = {
      {"Aster", "PAGE_Friend_SearchSelfError", false},
      {"Al", "length 3-8", false},
      {"Al Bo", "PAGE_Friend_SearchCharInvalid", false},
      {"Bryony", "", true},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    s_.ClearToast();
    Type(c.input);
    h_.Tap("**/PAGE_Friend/Bodies/Management/Root/Search/Btn_Search");
    h_.Frames(2);
    EXPECT_EQ(s_.Toast(), c.toast) << c.input;
    // Counts the searches expected so far, so a refused input must leave the total as it was.
    if (c.sent) ++sent;
    ASSERT_EQ(SentCount("C2G_FriendSearch"), sent) << c.input;
  }
  EXPECT_EQ(s_.Sent("C2G_FriendSearch").back()->As<C2G_FriendSearch>().nickname, "Bryony");
  EXPECT_TRUE(management().SearchMode());
  // An answer without a player shows the searched name in the notice, where the list would be.
  Reply("C2G_FriendSearch", G2C_FriendSearchAck{});
  EXPECT_EQ(Label("Management/Root/RecommendGettingText"), "no Bryony");

  // Nothing is typed again: the name stays in the field after a search without a result and is
  // cleared only once a player is found.
  h_.Tap("**/PAGE_Friend/Bodies/Management/Root/Search/Btn_Search");
  h_.Frames(2);
  G2C_FriendSearchAck found;
  found.searched_friend = Recommend(9, "Bryony", true);
  Reply("C2G_FriendSearch", found);
  EXPECT_EQ(RecommendRows(), (std::vector<std::string>{"Bryony"}));
  EXPECT_EQ(management().m_InputNickName->value(), "");
  // Asking the found player sends a searched request.
  s_.TapObject(
      RowPart("**/PAGE_Friend/Bodies/Management/Root/RecommendList", "Bryony", "Btn_Request"));
  h_.Frames(5);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(10);
  s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_Yes");
  h_.Frames(30);
  ASSERT_EQ(SentCount("C2G_FriendRequest"), 1u);
  // The request records that the player came from a search and not from the recommendations.
  EXPECT_EQ(s_.Sent("C2G_FriendRequest").back()->As<C2G_FriendRequest>().request_type,
            eFriendRequestType::Searched);
}

TEST_F(FriendManagementTest, RejectAllAsksNothingWithoutRequestsAndSendsTheShownOnesInOrder) {
  OpenManagement();
  h_.Tap("**/PAGE_Friend/Bodies/Management/Root/Btn_RejectAll");
  h_.Frames(5);
  EXPECT_EQ(h_.Find("**/POPUP_Message"), nullptr);
  EXPECT_EQ(Label("Management/Root/WaitGettingText"), "PAGE_Friend_HaveNoWaitAccept");

  // The page's refresh button is held back for five seconds on this tab as well, and opening the
  // tab counted as a refresh.
  h_.Seconds(5.2f);
  h_.Tap("**/PAGE_Friend/Btn_Refresh");
  h_.Frames(2);
  ASSERT_EQ(SentCount("C2G_FriendWaitAcceptListGet"), 2u);
  // Given as 11 then 12, but 12 is online and sorts first, so the rejection must list 12 before
  // 11, following the screen and not the answer.
  WaitAccepts({Player<CS_FriendWaitAccept>(11, "Old", false, 8),
               Player<CS_FriendWaitAccept>(12, "Now", true, 7)});
  EXPECT_EQ(Rows("**/PAGE_Friend/Bodies/Management/Root/WaitList"),
            (std::vector<std::string>{"Now", "Old"}));
  EXPECT_EQ(Label("Management/Root/WaitCount"), "2/20");
  h_.Tap("**/PAGE_Friend/Bodies/Management/Root/Btn_RejectAll");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(10);
  s_.TapClosing("**/POPUP_Message/Frame/Buttons2/Btn1");
  h_.Frames(30);
  ASSERT_EQ(SentCount("C2G_FriendRejectAll"), 1u);
  EXPECT_EQ(s_.Sent("C2G_FriendRejectAll").back()->As<C2G_FriendRejectAll>().friend_idx_list,
            (std::vector<int64_t>{12, 11}));
  G2C_FriendRejectAllAck rejected;
  rejected.remove_count = 2;
  Reply("C2G_FriendRejectAll", rejected);
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_RejectAllSuccessAlarm");
  EXPECT_TRUE(Rows("**/PAGE_Friend/Bodies/Management/Root/WaitList").empty());
}

// Runs an accept twice: first against a full friend list, which stops it before the confirmation,
// then with a free place, where the server refuses it.
TEST_F(FriendManagementTest, AnAcceptIsRefusedOnAFullListAndItsErrorNamesTheRequester) {
  OpenManagement({Player<CS_FriendWaitAccept>(11, "Kit", true)});
  const auto accept = [&] {
    s_.TapObject(RowPart("**/PAGE_Friend/Bodies/Management/Root/WaitList", "Kit", "Btn_Accept"));
    h_.Frames(5);
  };
  // Ash from OpenManagement plus these two makes three, the maximum in Config.
  PlayerFriendData::Instance().AddInGameFriend(Player(2, "Bay"));
  PlayerFriendData::Instance().AddInGameFriend(Player(3, "Cob"));
  accept();
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_InGameListFull");
  EXPECT_EQ(h_.Find("**/POPUP_FriendManager"), nullptr);

  G2C_FriendDeleteAck removed;
  removed.friend_idx = 3;
  // Applied to the model only; two friends of three leave room, so the next tap gets as far as the
  // confirmation.
  PlayerFriendData::Instance().Apply(removed);
  accept();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(10);
  s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_Yes");
  h_.Frames(30);
  ASSERT_EQ(SentCount("C2G_FriendAccept"), 1u);
  G2C_FriendAcceptAck refused;
  // The code selects the text FRIEND_ERROR_Code_7, which is filled with the requester's name.
  // remove_friend_idx drops Kit's request even though the accept failed, so the toast still has to
  // name a player whose row is gone.
  refused.error_code = 7;
  refused.remove_friend_idx = 11;
  Reply("C2G_FriendAccept", refused);
  EXPECT_EQ(s_.Toast(), "refused Kit");
  EXPECT_TRUE(Rows("**/PAGE_Friend/Bodies/Management/Root/WaitList").empty());
}

}  // namespace
