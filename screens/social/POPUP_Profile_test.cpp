/*
 * Checks the profile popup, its side panels and the season badge list against scripted server
 * answers. A test opens a profile from a prepared answer, taps controls by path or calls handlers,
 * and then compares the requests sent, the toast and what is visible. Replies are fed in by hand
 * after the matching request, and a few frames are run before the result is read. One fixture
 * prepares the scene and the friend limit; a second, derived from it, opens the season badge
 * panel. Player data lives in singletons, so tests that depend on it fill it themselves.
 */
#include "screens/social/POPUP_Profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "screens/social/ProfileScene_test.h"
#include "screens/social/UIPopupProfileSeasonBadge.h"
#include "screens/social/UIProfileBadge.h"
#include "screens/social/UI_Chatting.h"
#include "screens/social/UI_ChattingInput.h"

namespace {

using social_testing::Badge;
using social_testing::ProfileScene;

// Path prefix of the information tab's controls. It is a plain character pointer, so it is wrapped
// in std::string before a suffix is added.
constexpr const char* kInfo = "**/POPUP_Profile/Frame/Infomation/Root/";

class ProfilePopupTest : public ::testing::Test {
 protected:
  // Runs before each test. Just two texts are given because the tests check their wording: "at
  // most {0}" shows the number put in, and the guild error shows up as a toast. Keys without a
  // text appear as the key itself, and several tests compare against that. The recording page lets
  // the guild test arrive at PAGE_GuildInformation.
  void SetUp() override {
    ASSERT_TRUE(s_.Begin());
    shell_testing::RegisterRecordingPage("PAGE_GuildInformation");
    social_testing::AddTexts({{"POPUP_Profile_Introduce_MaxWord", "at most {0}"},
                              {"GUILD_ERROR_IsDeleted", "no such guild"}});
    G2C_FriendInGameListGetAck friends;
    CS_FriendConfig config;
    // A limit of 10 leaves room for a new friend, so add friend is not refused; the test for the
    // full list replaces it with 1.
    config.ingame_friend_max = 10;
    friends.friend_config = config;
    PlayerFriendData::Instance().Apply(friends);
  }
  // Counts the button sounds in the scene's call log. The log keeps growing, so tests compare a
  // count taken before an action with one taken after it.
  size_t Sounds() const {
    size_t n = 0;
    for (const std::string& call : s_.calls) n += call == "sound.UI_Button_A";
    return n;
  }
  // Not a pure question: if the control can be reached, it is really tapped and its handler runs.
  // Callers have to allow for what that tap starts.
  bool Tappable(const std::string& path) { return h_.TryTap(path); }
  // Dereferences the topmost profile, which is null when none is open, so a profile has to be open
  // whenever this is used.
  POPUP_Profile& popup() { return *s_.TopProfile(); }

  // Declared before the scene because the scene is built from it; members are constructed in this
  // order and destroyed in reverse.
  engine::testing::Harness h_;
  ProfileScene s_{h_};
};

// Checks both kinds of profile in two ways: the foreign controls are invisible and cannot be
// tapped, and calling their handlers directly does nothing either.
TEST_F(ProfilePopupTest, EachProfileWorksOnlyItsOwnControls) {
  struct Case {
    const char* name;
    bool mine;
  } cases[] = {{"own", true}, {"other", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_.OpenProfile(c.mine ? ProfileScene::Own() : ProfileScene::Other()));
    // The controls of the other kind of profile are out of sight and out of reach.
    EXPECT_EQ(popup().m_MineList.front()->alpha(), c.mine ? 1.0f : 0.0f);
    EXPECT_EQ(popup().m_OtherList.front()->alpha(), c.mine ? 0.0f : 1.0f);
    EXPECT_EQ(Tappable(std::string(kInfo) + "Other/Btn_AddFriend"), !c.mine);
    EXPECT_EQ(Tappable(std::string(kInfo) + "Mine/Btn_Introduce"), c.mine);
    // On the own profile the check above really tapped the introduction button and opened its
    // panel. It is hidden here so that the later check on IsShow tells something about the
    // handlers alone.
    popup().m_introduce->m_root->set_alpha(0.0f);
    // And their handlers refuse, without a sound.
    const size_t before = Sounds();
    // Taken after the taps above, so a search sent by tapping add friend on the other profile is
    // not counted against the handlers.
    const size_t sent = s_.requests.size();
    if (c.mine) {
      popup().OnClickAddFriend();
      popup().OnClickWisperFriend();
    } else {
      popup().OnClickSeasonBadge();
      popup().OnClickIntroduce();
    }
    EXPECT_EQ(Sounds(), before);
    EXPECT_EQ(s_.requests.size(), sent);
    EXPECT_FALSE(popup().m_introduce->IsShow());
    popup().Close();
    // Gives the closing popup time to go before the next case opens its own.
    h_.Frames(30);
  }
}

// The season-badge panel, the badge information and the badge editor are shown by alpha: closed,
// nothing in them is seen or takes a touch (a closed panel's set button would change the badge).
TEST_F(ProfilePopupTest, AClosedSidePanelShowsNothingAndTakesNoTouch) {
  // The profile holds badge 101 because the badge information case opens on exactly that badge.
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own({Badge(101, 1, 1)})));
  const std::string frame = "**/POPUP_Profile/Frame/";
  struct Case {
    const char* name;
    std::string button;  // a control inside the panel
    std::function<void()> open;
    std::string close;  // the tap that closes it
  } cases[] = {
      {"season badges", frame + "SeasonBadge/Btn_Set",
       [&] {
         // The panel opens in two steps: the click sends a request, and the panel shows once the
         // answer arrives. An answer without any badges is enough for that.
         popup().OnClickSeasonBadge();
         h_.Frames(2);
         s_.Answer("C2G_ProfileSeasonBadgeInfoGet", G2C_ProfileSeasonBadgeInfoGetAck{});
       },
       frame + "SeasonBadge/Btn_Close"},
      {"badge information", frame + "BadgeInfo/Btn_Close", [&] { popup().OpenPopupBadgeInfo(101); },
       frame + "BadgeInfo/Btn_Close"},
      {"badge editor", std::string(kInfo) + "BadgeEdit/Btn_Order",
       [&] { h_.Tap(std::string(kInfo) + "Mine/EditOff/Btn_Edit"); },
       std::string(kInfo) + "Mine/EditOn/Btn_Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* control = h_.Find(c.button);
    ASSERT_NE(control, nullptr);
    // The final alpha includes that of the parents, so a button whose own alpha is 1 still counts
    // as invisible when its panel is at 0.
    UIWidget* widget = control->GetComponent<UIWidget>();
    ASSERT_NE(widget, nullptr);
    const int frameNow = engine::Time::frameCount();
    EXPECT_LE(widget->CalculateFinalAlpha(frameNow), UIConstants::kInvisibleAlpha);
    EXPECT_FALSE(Tappable(c.button));
    c.open();
    h_.Frames(3);
    EXPECT_GT(widget->CalculateFinalAlpha(engine::Time::frameCount()), 0.99f);
    h_.Tap(c.close);
    h_.Frames(3);
    EXPECT_FALSE(Tappable(c.button));
  }
  // The set button was tried both before the panel opened and after it closed. Either tap, had it
  // landed, would have sent a change request.
  EXPECT_TRUE(s_.Sent("C2G_ProfileSeasonBadgeChange").empty());
}

// Badge 201 is known and 999 has no table row. An unknown badge is treated like none: no icon, and
// the own profile offers the button. Another player's profile then shows neither of the two.
TEST_F(ProfilePopupTest, ASeasonBadgeWithoutATableRowShowsNoIconAndOnTheOwnProfileTheButton) {
  struct Case {
    const char* name;
    bool mine;
    int32_t badge;
    bool icon;
    bool button;
  } cases[] = {
      {"own, known badge", true, 201, true, false},
      {"own, unknown badge", true, 999, false, true},
      {"own, none", true, 0, false, true},
      {"other, unknown badge", false, 999, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G2C_ProfileInfoGetAck ack = c.mine ? ProfileScene::Own() : ProfileScene::Other();
    ack.season_badge_idn = c.badge;
    ASSERT_TRUE(s_.OpenProfile(ack));
    UIProfile_Infomation& info = s_.Info();
    // Icon and button are hidden by different means, the icon by its alpha and the button by being
    // inactive, so each is checked its own way.
    EXPECT_EQ(info.m_iconBadge->IconSprite()->alpha(), c.icon ? 1.0f : 0.0f);
    if (c.icon) {
      EXPECT_EQ(info.m_iconBadge->IconSprite()->spriteName(), "icon_nickname_s201");
    }
    EXPECT_EQ(info.m_btnBadge->activeSelf(), c.button);
    popup().Close();
    h_.Frames(30);
  }
}

// Follows add friend through its whole path: tap, search request, answer, confirmation, friend
// request. Declining stops before the friend request and leaves enable_add_friend on; once a
// friend request has been answered, the flag goes off, even if the answer is an error.
TEST_F(ProfilePopupTest, AddFriendWorksAgainAfterADeclineAndNotAfterAnAnswer) {
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Other()));
  const std::string button = std::string(kInfo) + "Other/Btn_AddFriend";
  // Runs the path up to the open confirmation. The assertion inside ends just this lambda when it
  // fails, not the test around it.
  const auto searched = [&] {
    h_.Tap(button);
    h_.Frames(2);
    G2C_FriendSearchAck found;
    CS_FriendRecommend player;
    player.friend_idx = 555;
    player.nickname = "Bryony";
    found.searched_friend = player;
    s_.Answer("C2G_FriendSearch", found);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(10);
  };
  searched();
  s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_No");
  h_.Frames(30);
  EXPECT_TRUE(popup().Property()->enable_add_friend) << "declined: still on";
  searched();
  s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_Yes");
  h_.Frames(30);
  ASSERT_EQ(s_.Sent("C2G_FriendRequest").size(), 1u);
  G2C_FriendRequestAck refused;
  refused.error_code = 3;
  s_.Answer("C2G_FriendRequest", refused);
  h_.Frames(2);
  EXPECT_FALSE(popup().Property()->enable_add_friend) << "any answer turns it off";
  const size_t searches = s_.Sent("C2G_FriendSearch").size();
  const size_t sounds = Sounds();
  // With the flag off the button still reacts with its sound, but no further search is sent.
  h_.Tap(button);
  h_.Frames(2);
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(s_.Sent("C2G_FriendSearch").size(), searches);
}

TEST_F(ProfilePopupTest, AFullFriendListRefusesTheRequestAndAWhisperClosesThePopup) {
  G2C_FriendInGameListGetAck friends;
  CS_FriendConfig config;
  // A limit of 1 with one friend already in the list makes it full. The refusal comes before the
  // search, so no request goes out.
  config.ingame_friend_max = 1;
  friends.friend_config = config;
  CS_Friend one;
  one.friend_idx = 9;
  one.nickname = "Cob";
  friends.updated_friend_list = std::vector<CS_Friend>{one};
  PlayerFriendData::Instance().Apply(friends);
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Other()));
  h_.Tap(std::string(kInfo) + "Other/Btn_AddFriend");
  h_.Frames(2);
  EXPECT_EQ(s_.Toast(), "PAGE_Friend_InGameListFull");
  EXPECT_TRUE(s_.Sent("C2G_FriendSearch").empty());

  s_.chat()->SetupFromLoginPost(social_testing::ChatLoginPost());  // whispers offered
  // A whisper closes the popup and opens the chat window, which is why the profile is expected to
  // be gone afterwards.
  s_.TapClosing(std::string(kInfo) + "Other/Btn_Whisper");
  h_.Frames(40);
  EXPECT_EQ(s_.TopProfile(), nullptr);
  EXPECT_TRUE(s_.chat()->IsChattingShow());
  // The window opened for the whisper takes its mode and the nickname as the target.
  UI_Chatting& chat = *s_.chat()->UIChatting();
  EXPECT_EQ(chat.CurrentInputMode(), eCHATTING_MESSAGE_TYPE::Whisper);
  EXPECT_EQ(chat.m_Input->m_TargetInput->value(), "Bryony");
}

// Tells an untouched field from an emptied one. Confirming without typing sends the current text
// "Hello there" again, while clearing the field sends an empty string. The limit of 60 has to
// reach both the field and the line above it.
TEST_F(ProfilePopupTest, AnUntouchedIntroductionConfirmKeepsTheCurrentText) {
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own()));
  struct Case {
    const char* typed;  // null: untouched
    const char* sent;
  } cases[] = {{nullptr, "Hello there"}, {"", ""}, {"New words", "New words"}};
  // Counts the requests expected so far. The log is not cleared between the cases, so after the
  // second confirm it must hold exactly two.
  size_t asked = 0;
  for (const Case& c : cases) {
    h_.Tap(std::string(kInfo) + "Mine/Btn_Introduce");
    h_.Frames(2);
    UIPopupProfileIntroduce& intro = *popup().m_introduce;
    ASSERT_TRUE(intro.IsShow());
    EXPECT_EQ(intro.m_lblMaxWord->text(), "at most 60");
    EXPECT_EQ(intro.m_input->characterLimit, 60);
    if (c.typed != nullptr) intro.m_input->set_value(c.typed);
    h_.Tap("**/POPUP_Profile/Frame/Introduce/Btn_Confirm");
    h_.Frames(2);
    ASSERT_EQ(s_.Sent("C2G_ProfileIntroduceChange").size(), ++asked);
    EXPECT_EQ(s_.Sent("C2G_ProfileIntroduceChange")
                  .back()
                  ->As<C2G_ProfileIntroduceChange>()
                  .profile_introduce,
              c.sent);
    G2C_ProfileIntroduceChangeAck stored;
    // For the emptied field the answer carries "Hello there", although an empty text was sent. The
    // label must follow the answer, so this case shows that the popup does not simply display what
    // was typed.
    stored.profile_introduce = c.sent[0] != '\0' ? c.sent : "Hello there";
    s_.Answer("C2G_ProfileIntroduceChange", stored);
    h_.Frames(2);
    EXPECT_FALSE(intro.IsShow());
    EXPECT_EQ(s_.Info().m_lblIntroduce->text(), stored.profile_introduce);
  }
}

// Goes through the ways the guild link can end. A guild already stored opens its page without a
// request, an unknown one is asked for first, a refusal shows its toast, and the viewer's own
// guild takes a different request.
TEST_F(ProfilePopupTest, TheGuildLinkOpensTheOwnGuildTheCachedGuildOrAsksForIt) {
  // Guild data and users are filled in for a success alone; a refusal carries just its result.
  const auto guildAck = [](int64_t idx, eGuildResult result) {
    G2C_GuildShortInfoGetAck ack;
    ack.result = result;
    if (result == eGuildResult::Success) {
      CS_GuildListData data;
      data.guild_idx = idx;
      data.name = "Wardens";
      ack.guild_data = data;
      ack.user_list = std::vector<CS_Guild_User>{};
    }
    return ack;
  };
  struct Case {
    const char* name;
    bool sameGuild;
    bool cached;
    std::optional<eGuildResult> answer;
    const char* request;  // the request sent, or ""
    bool informationPage;
    const char* toast;
  } cases[] = {
      {"cached", false, true, {}, "", true, ""},
      {"asked", false, false, eGuildResult::Success, "C2G_GuildShortInfoGet", true, ""},
      {"refused", false, false, eGuildResult::IsDeleted, "C2G_GuildShortInfoGet", false,
       "no such guild"},
      {"the viewer's own guild", true, false, {}, "C2G_GuildInfoGet", false, ""},
  };
  // Raised at the start of each case, giving 71 to 74, so a guild stored by one case cannot be
  // found in the cache by the next.
  int64_t guild = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++guild;
    s_.ClearToast();
    // Without this the viewer's guild from one case could carry over and send the next one down
    // the path for the own guild.
    PlayerGuildData::Instance().ClearGuildData();
    if (c.sameGuild) {
      CS_GuildData own;
      own.guild_idx = guild;
      PlayerGuildData::Instance().UpdateGuildData(own, std::nullopt);
    }
    if (c.cached)
      PlayerHallOfFameData::Instance().UpdateGuildDetailInfo(
          guildAck(guild, eGuildResult::Success));
    G2C_ProfileInfoGetAck ack = ProfileScene::Other();
    ack.guild_idx = guild;
    ack.guild_name = "Wardens";
    ASSERT_TRUE(s_.OpenProfile(ack));
    const size_t before = s_.requests.size();
    s_.TapClosing(std::string(kInfo) + "Btn_Guild");
    h_.Frames(2);
    if (c.request[0] != '\0') {
      ASSERT_EQ(s_.requests.size(), before + 1);
      EXPECT_EQ(s_.requests.back().name, c.request);
    } else {
      EXPECT_EQ(s_.requests.size(), before);
    }
    if (c.answer) {
      const G2C_GuildShortInfoGetAck answer = guildAck(guild, *c.answer);
      // The guild store is updated before the answer is delivered, so the popup handles the reply
      // with the guild already stored.
      PlayerHallOfFameData::Instance().UpdateGuildDetailInfo(answer);
      s_.Answer("C2G_GuildShortInfoGet", answer);
      h_.Frames(2);
    }
    EXPECT_EQ(s_.Toast(), c.toast);
    if (c.informationPage) {
      EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_GuildInformation"));
      EXPECT_FALSE(ProfileScene::InputLocked());
      // Goes back to the main page, so the next profile opens from the same starting point.
      ASSERT_TRUE(s_.Load("PAGE_Main"));
    } else if (s_.TopProfile() != nullptr) {
      // The request for the own guild is left unanswered in this test, so the input lock is
      // checked only in cases that had an answer.
      if (c.answer) {
        EXPECT_FALSE(ProfileScene::InputLocked());
      }
      popup().Close();
      h_.Frames(30);
    }
  }
}

// The held badge list belongs to the profile opened last, while an open popup keeps its own board.
// This opens another profile over the own one, closes it, and then checks that editing, cancelling
// and saving still work with the own badges.
TEST_F(ProfilePopupTest, AnotherProfileReplacesTheHeldListButNotTheOwnBoard) {
  // The second argument is the page: 101 is placed on page 1, and 102, with page 0, is not placed.
  const std::vector<CS_ProfileBadgeData> own = {Badge(101, 1, 0, 10, 10), Badge(102, 0, 0)};
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own(own)));
  POPUP_Profile* mine = s_.TopProfile();
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Other({Badge(103, 1, 0), Badge(104, 2, 0)})));
  EXPECT_EQ(PlayerProfileData::Instance().ProfileBadgeDataList().size(), 2u);
  EXPECT_EQ(PlayerProfileData::Instance().ProfileBadgeDataList()[0].badge_idn, 103);
  s_.TopProfile()->Close();
  h_.Frames(30);
  ASSERT_EQ(s_.TopProfile(), mine);

  // Edit the own board, cancel: the own badges come back, not the other player's.
  UIProfile_Infomation& info = s_.Info();
  h_.Tap(std::string(kInfo) + "Mine/EditOff/Btn_Edit");
  h_.Frames(2);
  EXPECT_EQ(info.m_BadgeEdit->Shown().size(), 2u);
  EXPECT_EQ(info.m_BadgeEdit->Shown().front().badge_idn / 100, 1);
  // Places badge 102 during the edit, so that the cancel below has a change to undo.
  info.SetInfomationBadge(102);
  h_.Tap(std::string(kInfo) + "Mine/EditOn/Btn_Cancel");
  h_.Frames(2);
  std::vector<int32_t> kept;
  for (const CS_ProfileBadgeData& badge : info.m_infomationBadge->Working())
    kept.push_back(badge.badge_idn);
  EXPECT_EQ(kept, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(info.m_infomationBadge->Working()[1].attach_page, 0)
      << "the cancelled placement is gone";

  // Save sends the own list; its answer becomes the board.
  h_.Tap(std::string(kInfo) + "Mine/EditOff/Btn_Edit");
  h_.Frames(2);
  h_.Tap(std::string(kInfo) + "Mine/EditOn/Btn_Save");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_ProfileBadgeEditSave").size(), 1u);
  const auto& saved =
      *s_.Sent("C2G_ProfileBadgeEditSave").back()->As<C2G_ProfileBadgeEditSave>().badge_data_list;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].badge_idn, 101);
  G2C_ProfileBadgeEditSaveAck answer;
  // The answer differs from what was saved on purpose: one badge instead of two, and 101 on page 2
  // instead of 1. The board must show the answer and not the list that was sent.
  answer.badge_data_list = std::vector<CS_ProfileBadgeData>{Badge(101, 2, 0, 5, 5)};
  PlayerProfileData::Instance().UpdateBadgeDataList(answer.badge_data_list);
  s_.Answer("C2G_ProfileBadgeEditSave", answer);
  h_.Frames(2);
  EXPECT_FALSE(info.IsBadgeEdit());
  ASSERT_EQ(info.m_infomationBadge->Working().size(), 1u);
  EXPECT_EQ(info.m_infomationBadge->Working()[0].attach_page, 2);
}

// Adds the steps needed by the season badge tests: opening the panel with a given badge set and
// list, and reading what the set button sends.
class SeasonBadgeTest : public ProfilePopupTest {
 protected:
  // The own profile with the season badge set, its panel open on the list.
  void OpenPanel(int32_t set, std::vector<CS_ProfileBadgeData> badges) {
    // The same badge goes into the profile answer and into the panel's answer, so the two agree on
    // which badge is set.
    G2C_ProfileInfoGetAck ack = ProfileScene::Own();
    ack.season_badge_idn = set;
    ASSERT_TRUE(s_.OpenProfile(ack));
    popup().OnClickSeasonBadge();
    h_.Frames(2);
    G2C_ProfileSeasonBadgeInfoGetAck info;
    info.season_badge_idn = set;
    info.season_badge_data_list = std::move(badges);
    s_.Answer("C2G_ProfileSeasonBadgeInfoGet", info);
    h_.Frames(3);
    ASSERT_TRUE(panel().IsShow());
  }
  UIPopupProfileSeasonBadge& panel() { return *popup().m_seasonBadge; }
  // Taps the set button and returns the badge number of the newest change request, or -1 if none
  // was ever sent. Zero is a real result and means that no badge is to be set. The log is not
  // cleared, so after an earlier change a tap without effect would return the older number.
  int32_t SetBadge() {
    h_.Tap("**/POPUP_Profile/Frame/SeasonBadge/Btn_Set");
    h_.Frames(2);
    if (s_.Sent("C2G_ProfileSeasonBadgeChange").empty()) return -1;
    return s_.Sent("C2G_ProfileSeasonBadgeChange")
        .back()
        ->As<C2G_ProfileSeasonBadgeChange>()
        .season_badge_idn;
  }
  // One badge in each of two categories, so a tab can filter one out. The tower badge 202 is
  // marked as not obtained, which the preview text depends on.
  static std::vector<CS_ProfileBadgeData> Seasons() {
    CS_ProfileBadgeData arena = Badge(201, 0, 0);
    arena.badge_category_type = eBADGE_CATEGORY_TYPE::Arena;
    CS_ProfileBadgeData tower = Badge(202, 0, 0);
    tower.badge_category_type = eBADGE_CATEGORY_TYPE::SoulTower;
    tower.is_get_badge = false;
    return {arena, tower};
  }
};

// The button lies outside the preview, so it can still be tapped while the preview is hidden, and
// it then sends 0.
TEST_F(SeasonBadgeTest, WithNothingSetOrSelectedThePreviewHidesAndTheButtonSendsNone) {
  OpenPanel(0, Seasons());
  EXPECT_EQ(panel().m_widgetPreview->alpha(), 0.0f);
  EXPECT_EQ(panel().Shown().size(), 2u);
  EXPECT_EQ(SetBadge(), 0);
}

// Opening with 201 set selects it at once, and the button offers to unset it, so the tap sends 0
// and not 201. After the answer, the property, the icon, the button and the preview must all
// follow.
TEST_F(SeasonBadgeTest, TheSetBadgeUnsetsAndTheProfileShowsTheButtonInstead) {
  OpenPanel(201, Seasons());
  EXPECT_EQ(panel().m_widgetPreview->alpha(), 1.0f);
  EXPECT_EQ(panel().m_lblBadgeSetBtn->InternalKey(), "POPUP_Profile_SeasonBadge_Preview_UnSet");
  EXPECT_EQ(s_.Info().m_iconBadge->IconSprite()->alpha(), 1.0f);
  EXPECT_EQ(SetBadge(), 0);
  G2C_ProfileSeasonBadgeChangeAck unset;
  unset.season_badge_idn = 0;
  unset.season_badge_data_list = Seasons();
  s_.Answer("C2G_ProfileSeasonBadgeChange", unset);
  h_.Frames(2);
  EXPECT_EQ(popup().Property()->badge_idn, 0);
  EXPECT_EQ(s_.Info().m_iconBadge->IconSprite()->alpha(), 0.0f);
  EXPECT_TRUE(s_.Info().m_btnBadge->activeSelf());
  EXPECT_EQ(panel().m_widgetPreview->alpha(), 0.0f);
}

// A tab filters the list without touching the selection: 202 stays selected with its preview while
// the arena tab lists just 201. Unselecting is what returns the selection to 0 and hides the
// preview.
TEST_F(SeasonBadgeTest, ASelectionOutsideTheCategoryKeepsItsPreviewAndUnselectingClearsIt) {
  OpenPanel(0, Seasons());
  // Select the tower badge through its row, then show the arena tab only.
  h_.Tap("**/POPUP_Profile/Frame/SeasonBadge/Tabs/Tab_SoulTower");
  h_.Frames(2);
  ASSERT_EQ(panel().Shown().size(), 1u);
  EXPECT_EQ(panel().Shown()[0].badge_idn, 202);
  panel().SelectSeasonBadge(202, true);
  h_.Frames(2);
  EXPECT_EQ(panel().m_lblBadgeSetBtn->InternalKey(), "POPUP_Profile_SeasonBadge_Preview_Set");
  // Badge 202 is not obtained, so the description says so instead of describing it. The key itself
  // appears because no text is registered for it.
  EXPECT_EQ(panel().m_lblBadgeDesc->text(), "POPUP_Profile_SeasonBadge_Preview_NotGet");
  h_.Tap("**/POPUP_Profile/Frame/SeasonBadge/Tabs/Tab_Arena");
  h_.Frames(2);
  EXPECT_EQ(panel().Shown()[0].badge_idn, 201);
  EXPECT_EQ(panel().m_widgetPreview->alpha(), 1.0f);
  EXPECT_EQ(panel().SelectedBadgeIdn(), 202);
  panel().SelectSeasonBadge(202, false);
  EXPECT_EQ(panel().SelectedBadgeIdn(), 0);
  EXPECT_EQ(panel().m_widgetPreview->alpha(), 0.0f);
  EXPECT_EQ(SetBadge(), 0);
}

// The list reuses its rows: a badge without a table row, shown in the row that showed another
// badge, shows no icon rather than that badge's.
TEST_F(SeasonBadgeTest, ABadgeWithoutATableRowLeavesNoOtherBadgesIconInItsRow) {
  CS_ProfileBadgeData arena = Badge(201, 0, 0);
  arena.badge_category_type = eBADGE_CATEGORY_TYPE::Arena;
  // 299 has no table row and 201 has one. Their different categories let the tabs swap one for the
  // other in the first row.
  CS_ProfileBadgeData unknown = Badge(299, 0, 0);
  unknown.badge_category_type = eBADGE_CATEGORY_TYPE::SoulTower;
  OpenPanel(0, {arena, unknown});
  // Reads the icon name from the first row. A missing row gives "<no row>", so it cannot be
  // mistaken for the empty name expected at the end.
  const auto firstIcon = [&] {
    DP2ListItemBase* item = panel().m_scrollView->GetItem(0);
    auto* row = item != nullptr ? item->ItemComponent<UIProfileSeasonBadgeInfo>() : nullptr;
    return row != nullptr ? row->m_iconBadge->IconName() : std::string("<no row>");
  };
  // The arena tab has to come first: it puts the icon of 201 into the row that the tower tab then
  // fills with 299.
  h_.Tap("**/POPUP_Profile/Frame/SeasonBadge/Tabs/Tab_Arena");
  h_.Frames(2);
  EXPECT_EQ(firstIcon(), "icon_badge_s201");
  h_.Tap("**/POPUP_Profile/Frame/SeasonBadge/Tabs/Tab_SoulTower");
  h_.Frames(2);
  ASSERT_EQ(panel().Shown().size(), 1u);
  EXPECT_EQ(panel().Shown()[0].badge_idn, 299);
  EXPECT_EQ(firstIcon(), "");
}

}  // namespace
