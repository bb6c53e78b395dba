/*
 * Drives the friend invite popup and the friend confirmation popup through a simulated scene: each
 * test opens a popup, taps its controls by path and checks labels, toasts and recorded requests.
 * The fixture logs in, keeps outgoing requests and records what the invite popup's close callback
 * delivers. No server is involved, so a list or search moves on when a test hands it an answer
 * through the scene. Label expectations compare localization keys.
 */
#include "screens/social/POPUP_FriendInvite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "net/messages/SocialMessages.h"
#include "screens/social/POPUP_FriendManager.h"
#include "screens/social/SocialScene_test.h"

namespace {

using M = eFRIEND_INVITE_MATCH_TYPE;
using social_testing::SocialScene;

// Every card has level 7, and card 101 unless a test passes another number. The first test passes
// 999 to get a player whose card the table lacks.
CS_OnlinePlayerCardData Player(int64_t idx, std::string nickname, int card = 101) {
  CS_OnlinePlayerCardData player;
  player.player_idx = idx;
  player.nickname = std::move(nickname);
  player.card_idn = card;
  player.level = 7;
  return player;
}

// The invite tests share one popup opening and one close callback through this fixture; the
// confirmation test uses just the harness and the scene, with a callback of its own.
class FriendInviteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // Requests have to be kept from here on, because the tests count them and read their fields
    // through Sent.
    s_.KeepRequests();
    SocialScene::Login();
  }
  // The ignored player 55 and the match values 4 and 9 are fixed here, and the first test looks
  // for the same three numbers in the request. Only the two match types vary, since they decide
  // which lists and tabs appear.
  void Open(M first, M second) {
    POPUP_FriendInvite::OpenPopup({55}, first, second, 4, 9,
                                  [this](int button, const ValueArray& params) {
                                    closedWith_ = button;
                                    // The player and the source type are read on button 1 alone,
                                    // the answer that carries them; another button leaves picked_
                                    // and from_ at their initial values.
                                    if (button == 1) {
                                      picked_ = *params[0].As<CS_OnlinePlayerCardData>();
                                      from_ = *params[1].As<eFRIEND_INVITE_FROM_TYPE>();
                                    }
                                  });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(5);
  }
  // The first list's answer, with nobody online.
  void NobodyOnline() { s_.Answer("C2G_FriendOnlineListGet", G2C_FriendOnlineListGetAck{}); }
  // A missing label gives "(none)" instead of a null access, so a wrong path shows up as a
  // readable mismatch in the expectation.
  std::string Label(const std::string& path) const {
    auto* label = h_.Find<UILabel>("**/POPUP_FriendInvite/Frame/" + path);
    return label != nullptr ? label->text() : "(none)";
  }

  // The harness must stay declared before the scene: members are built in declaration order, and
  // s_ takes h_ in its initializer.
  engine::testing::Harness h_;
  SocialScene s_{h_};
  // Stays empty until the callback runs, which lets a test tell a popup that is still open from
  // one closed with button 0.
  std::optional<int> closedWith_;
  CS_OnlinePlayerCardData picked_;
  // Starts as Searched so that the Friend expected in the first test can come only from the
  // callback.
  eFRIEND_INVITE_FROM_TYPE from_ = eFRIEND_INVITE_FROM_TYPE::Searched;
};

TEST_F(FriendInviteTest, TheListsFetchUnderTheirMatchAndTheChosenPlayerComesBack) {
  Open(M::OnlyGuild, M::IgnoreInBattle);
  // Two list types need three tabs, the lists plus the search, so Tabs3 is active. With None as
  // the second type the popup uses Tabs2, as the next test shows.
  EXPECT_TRUE(h_.Find("**/POPUP_FriendInvite/Frame/Tabs3")->activeInHierarchy());
  EXPECT_FALSE(h_.Find("**/POPUP_FriendInvite/Frame/Tabs2")->activeInHierarchy());
  EXPECT_EQ(Label("Title"), "POPUP_FriendInvite_Title_Guild");
  EXPECT_EQ(Label("Tabs3/Btn_List1/Label"), "POPUP_FriendInvite_BtnGuild");
  EXPECT_EQ(Label("Tabs3/Btn_List2/Label"), "POPUP_FriendInvite_BtnFriend");
  // Opening the popup has already sent the first list's request, before any tap.
  ASSERT_EQ(s_.Sent("C2G_FriendOnlineListGet").size(), 1u);
  const auto& asked = s_.Sent("C2G_FriendOnlineListGet")[0]->As<C2G_FriendOnlineListGet>();
  EXPECT_EQ(asked.match_type, M::OnlyGuild);
  EXPECT_EQ(asked.match_value, 4);
  EXPECT_EQ(asked.match_value_2, 9);
  EXPECT_EQ(asked.ignore_list, std::optional<std::vector<int64_t>>(std::vector<int64_t>{55}));
  EXPECT_EQ(Label("List/GettingText"), "POPUP_FriendInvite_Getting_Guild");
  // An answer without players swaps the getting text for the empty text of the same list.
  G2C_FriendOnlineListGetAck empty;
  s_.Answer("C2G_FriendOnlineListGet", empty);
  EXPECT_EQ(Label("List/GettingText"), "POPUP_FriendInvite_GettingEmpty_Guild");

  // The same tab again asks nothing; the second list asks with its own match.
  h_.Tap("**/POPUP_FriendInvite/Frame/Tabs3/Btn_List1");
  // The count stays at 1 after the repeated tap and reaches 2 with the second list, whose request
  // is then read at index 1.
  EXPECT_EQ(s_.Sent("C2G_FriendOnlineListGet").size(), 1u);
  h_.Tap("**/POPUP_FriendInvite/Frame/Tabs3/Btn_List2");
  ASSERT_EQ(s_.Sent("C2G_FriendOnlineListGet").size(), 2u);
  EXPECT_EQ(s_.Sent("C2G_FriendOnlineListGet")[1]->As<C2G_FriendOnlineListGet>().match_type,
            M::IgnoreInBattle);
  G2C_FriendOnlineListGetAck two;
  two.online_card_list =
      std::vector<CS_OnlinePlayerCardData>{Player(7, "Bob"), Player(8, "Cyd", 999)};
  s_.Answer("C2G_FriendOnlineListGet", two);
  h_.Frames(2);
  EXPECT_FALSE(h_.Find("**/POPUP_FriendInvite/Frame/List/GettingText")->activeInHierarchy());
  // Sprite index 0 marks the chosen tab and 1 the other, so the pair is checked after the switch
  // to the second list.
  EXPECT_EQ(h_.Find<UISpriteMulti>("**/POPUP_FriendInvite/Frame/Tabs3/Btn_List2")->activeIndex(),
            0);
  EXPECT_EQ(h_.Find<UISpriteMulti>("**/POPUP_FriendInvite/Frame/Tabs3/Btn_List1")->activeIndex(),
            1);
  EXPECT_NE(s_.ShownLabel("**/POPUP_FriendInvite/Frame/List", "invalid"), nullptr)
      << "a card not in the table";
  // The button is found through the row that shows Bob, so the test does not depend on the order
  // of the rows.
  s_.TapObject(s_.RowPart("**/POPUP_FriendInvite/Frame/List", "Bob", "Btn_Invite"));
  ASSERT_TRUE(h_.RunUntil([&] { return closedWith_.has_value(); }, 60, "the popup closed"));
  EXPECT_EQ(*closedWith_, 1);
  EXPECT_EQ(picked_.nickname, "Bob");
  // Bob was picked from the second list, opened with IgnoreInBattle, and that list reports Friend
  // as its source.
  EXPECT_EQ(from_, eFRIEND_INVITE_FROM_TYPE::Friend);
}

// With OnlyGuild first and no second list, the search tab is still there to tap, but it answers
// with a toast and its panel stays inactive.
TEST_F(FriendInviteTest, AGuildOnlyInviteHasNoSearch) {
  Open(M::OnlyGuild, M::None);
  NobodyOnline();
  EXPECT_TRUE(h_.Find("**/POPUP_FriendInvite/Frame/Tabs2")->activeInHierarchy());
  h_.Tap("**/POPUP_FriendInvite/Frame/Tabs2/Btn_Search");
  EXPECT_EQ(s_.Toast(), "POPUP_FriendInvite_SearchNotGuildAlarm");
  EXPECT_FALSE(h_.Find("**/POPUP_FriendInvite/Frame/Search")->activeInHierarchy());
}

TEST_F(FriendInviteTest, ASearchAnswerShowsItsPlayersOrSaysWhyNot) {
  struct Case {
    const char* name;
    eFriendSearchResult result;
    std::vector<CS_OnlinePlayerCardData> players;
    const char* toast;
  };
  // An empty success and NotFoundAnywhere share one toast, while a search that finds somebody
  // shows none.
  const Case cases[] = {
      {"found", eFriendSearchResult::Success, {Player(7, "Bobby")}, ""},
      {"an empty success", eFriendSearchResult::Success, {}, "POPUP_FriendInvite_SearchNotResult"},
      {"offline", eFriendSearchResult::NotOnline, {}, "POPUP_FriendInvite_SearchNotOnline"},
      {"not matched", eFriendSearchResult::NotMatched, {}, "POPUP_FriendInvite_SearchNotMatched"},
      {"nowhere", eFriendSearchResult::NotFoundAnywhere, {}, "POPUP_FriendInvite_SearchNotResult"},
  };
  // The login has to be set up before the popup opens: the input's limit of 8 comes from this
  // nickname configuration, and the name Aster is used below as the player's own.
  G2C_AccountLoginAck login;
  login.nick_name = "Aster";
  login.game_config.nickname_config.nickname_length_min = 2;
  login.game_config.nickname_config.nickname_length_max = 8;
  PlayerDataBaseManager::SetupFromLogin(login);
  Open(M::None, M::None);
  NobodyOnline();
  h_.Tap("**/POPUP_FriendInvite/Frame/Tabs2/Btn_Search");
  auto* input = h_.Find<UIInput>("**/POPUP_FriendInvite/Frame/Search/Input");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->characterLimit, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing in every round keeps an earlier toast from satisfying a later case that expects the
    // same text.
    s_.ClearToast();
    // Bobby has five characters, inside the range of 2 to 8, and is not the player's own name, so
    // the search goes out. The text is typed again each round because the answer empties the
    // input.
    input->set_value("Bobby");
    h_.Tap("**/POPUP_FriendInvite/Frame/Search/Btn_Search");
    G2C_FriendOnlineSearchAck ack;
    ack.search_result = c.result;
    ack.searched_online_player_list = c.players;
    s_.Answer("C2G_FriendOnlineSearch", ack);
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_EQ(input->value(), "");
  }
  // The client's own checks send nothing.
  const size_t sent = s_.Sent("C2G_FriendOnlineSearch").size();
  // Aster has a valid length but is the player's own nickname; B has one character, below the
  // minimum of 2. The toast checked afterwards belongs to B, the last one typed.
  for (const char* typed : {"Aster", "B"}) {
    input->set_value(typed);
    h_.Tap("**/POPUP_FriendInvite/Frame/Search/Btn_Search");
  }
  EXPECT_EQ(s_.Toast(), "POPUP_FriendInvite_SearchInputLenghError");
  EXPECT_EQ(s_.Sent("C2G_FriendOnlineSearch").size(), sent);
}

TEST_F(FriendInviteTest, TheConfirmationShowsThePlayerAndAnswersYesOrNo) {
  CS_FriendBase bob;
  bob.nickname = "Bob";
  bob.account_level = 31;
  bob.is_online = true;
  for (const char* button : {"Btn_Yes", "Btn_No"}) {
    // A fresh optional for each button keeps the first round's answer from ending the second
    // round's wait. The callback holds it by reference, so the wait has to finish inside the loop
    // body.
    std::optional<int> answer;
    POPUP_FriendManager::OpenPopup(bob, "POPUP_FriendManager_AcceptFriend",
                                   [&](int b, const ValueArray&) { answer = b; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(5);
    EXPECT_EQ(h_.Find<UILabel>("**/POPUP_FriendManager/Frame/UserName")->text(), "COMMON_UserName");
    // Bob is online, so the label holds the online text and no elapsed time.
    EXPECT_EQ(h_.Find<UILabel>("**/POPUP_FriendManager/Frame/LastConnect")->text(),
              "COMMON_UserOnline");
    EXPECT_EQ(h_.Find<UILabel>("**/POPUP_FriendManager/Frame/Description")->text(),
              "POPUP_FriendManager_AcceptFriend");
    s_.TapClosing(std::string("**/POPUP_FriendManager/Frame/") + button);
    ASSERT_TRUE(h_.RunUntil([&] { return answer.has_value(); }, 60, "answered"));
    EXPECT_EQ(*answer, std::string(button) == "Btn_Yes" ? 1 : 0);
  }
}

}  // namespace
