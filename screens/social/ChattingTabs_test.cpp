// The chat window's tabs, options, sizes and notice line, through the hit-test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <string>
#include <vector>

#include "engine/app/Input.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "screens/social/SocialScene_test.h"
#include "screens/social/UI_Chatting.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"

namespace {

using social_testing::SocialScene;
using social_testing::T;

constexpr const char* kTabs = "**/UI_Chatting/SafeArea/Frame/Tabs/Grid/Tab_";

// A popup that is only its name, for the pages that look at the shown popup.
class NamedPopup : public PopupBase {
  ENGINE_COMPONENT(NamedPopup, PopupBase)
 public:
  bool AutoEnableUEventProgressNotification() override { return false; }
};

// The builder can run after this function has returned, so the lambda keeps its own copy of the
// name and does not refer to the parameter.
void RegisterNamedPopup(const std::string& name) {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", name),
                                     [name](engine::TemplateBuilder& b) {
                                       engine::TemplateNode root = b.Root(name);
                                       root.Add<UIPanel>();
                                       root.Add<NamedPopup>();
                                     });
}

// Each test starts logged in, with channel 3 as the last one and the window closed. It then calls
// Open, or applies post_ itself when tabs must be saved first or the window must stay closed.
class ChattingTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    SocialScene::Login();
    SaveData::Instance().set_LastConnectedChannel(3);
    post_ = social_testing::ChatLoginPost();
  }
  // The configuration is applied before the window opens, because the window works from it. Two
  // frames then run before anything is tapped or measured.
  void Open() {
    s_.chat()->SetupFromLoginPost(post_);
    s_.chat()->Open(true, true, 0);
    h_.Frames(2);
  }
  UI_Chatting& window() { return *s_.chat()->UIChatting(); }
  std::string TabText(int i) const {
    return h_.Find<UILabel>(kTabs + std::to_string(i) + "/Label")->text();
  }
  bool TabShown(int i) const { return h_.Find(kTabs + std::to_string(i))->activeInHierarchy(); }
  void TapTab(int i) { h_.Tap(kTabs + std::to_string(i)); }

  engine::testing::Harness h_;
  SocialScene s_{h_};
  G2C_AccountLoginPostNotify post_;
};

// With no saved tabs, opening makes four, numbered 0 to 3. Slot 4 then shows the + and slot 5
// stays hidden. The [3] in the first name is the channel saved in SetUp. The sprite index is 1 on
// the selected tab and 0 once another is chosen.
TEST_F(ChattingTabsTest, TheFirstOpeningMakesTheDefaultTabsAndATabTouchSelectsItsFilterAndMode) {
  Open();
  ASSERT_EQ(SaveData::Instance().ChattingFilterListCount(), 4);
  EXPECT_EQ(TabText(0), "UI_Chatting_DefaultTabName[3]");
  EXPECT_EQ(TabText(2), "UI_Chatting_DefaultTabNameGuild");
  EXPECT_EQ(TabText(4), "+");
  EXPECT_FALSE(TabShown(5));
  EXPECT_EQ(h_.Find<UISpriteMulti>(std::string(kTabs) + "0")->activeIndex(), 1);
  EXPECT_EQ(window().CurrentInputMode(), T::General);
  TapTab(2);
  EXPECT_EQ(window().CurrentTabIndex(), 2);
  EXPECT_EQ(SaveData::Instance().LastChatFilterSelectIndex(), 2);
  EXPECT_EQ(window().CurrentInputMode(), T::Guild);
  EXPECT_EQ(h_.Find<UISpriteMulti>(std::string(kTabs) + "0")->activeIndex(), 0);
  // A second touch on a later tab opens its panel; on the first, the channel popup.
  TapTab(2);
  EXPECT_TRUE(window().m_TabModify->IsShow());
  EXPECT_EQ(window().m_TabModify->TabIndex(), 2);
  h_.Tap("**/UI_Chatting/SafeArea/Frame/TabModify/Background");
  EXPECT_FALSE(window().m_TabModify->IsShow());
  // Tab 2 is current here, so the first tap only selects tab 0 and the second is the repeated
  // touch that opens the channel popup.
  TapTab(0);
  TapTab(0);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup()->PopupName(), "POPUP_ChattingChannel");
}

// Down a vertical line through the object's centre, every point over its collider where a finger
// would touch something else first (by that thing's name), and how many points lay over it.
std::vector<std::string> TakenFrom(const engine::testing::Harness& h, const std::string& path,
                                   int& over) {
  std::vector<std::string> takers;
  over = 0;
  engine::Vector2 centre;
  std::string why;
  if (!h.ScreenPointOf(path, centre, &why)) {
    ADD_FAILURE() << path << ": " << why;
    return takers;
  }
  const engine::GameObject* target = h.Find(path);
  // One point for each unit from 200 below the centre to 200 above it, 401 in all. A point where
  // the target is not among the hits lies off its collider and is skipped.
  for (int dy = -200; dy <= 200; ++dy) {
    const std::vector<UICamera::Hit> hits =
        UICamera::RaycastAll({centre.x, centre.y + static_cast<float>(dy)});
    const bool under = std::any_of(hits.begin(), hits.end(),
                                   [&](const UICamera::Hit& hit) { return hit.object == target; });
    if (!under) continue;
    ++over;
    // The front hit is the one that gets the finger. A name is added only when it differs from the
    // last, so a run of points under one object gives a single entry.
    const std::string taker = hits.front().object->name();
    if (hits.front().object != target && (takers.empty() || takers.back() != taker)) {
      takers.push_back(taker);
    }
  }
  return takers;
}

TEST_F(ChattingTabsTest, AFullChatAreaLeavesTheTabsAndButtonsAboveItToTouch) {
  Open();
  for (int i = 0; i < 45; ++i) {
    CS_Chatting line;
    line.message_type = T::General;
    line.sender = "Bob";
    line.message_txt = "line " + std::to_string(i);
    s_.chat()->PushMessage(line, false, false);
  }
  h_.Frames(2);
  // With too few labels the chat area would not be full and the loop below would prove nothing.
  // The count of points has a minimum for the same reason: a target that was missed also gives an
  // empty list of takers.
  ASSERT_GE(window().m_ChattingWindow->m_TextList->VisibleLabels().size(), 10u);
  std::vector<std::string> paths;
  for (int i = 0; i < 5; ++i) paths.push_back(kTabs + std::to_string(i));
  for (const char* button : {"Tabs/Btn_DefaultTabs", "Btn_Help", "Btn_Option"}) {
    paths.push_back(std::string("**/UI_Chatting/SafeArea/Frame/") + button);
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    int over = 0;
    const std::vector<std::string> takers = TakenFrom(h_, path, over);
    EXPECT_GT(over, 10);
    EXPECT_EQ(takers, std::vector<std::string>{});
  }
}

// Tabs saved before the opening keep the default ones from being made, so the count stays 3. Index
// 5 is past the last tab, which is 2, and the selection falls back to 0.
TEST_F(ChattingTabsTest, ASavedTabPastTheEndOpensTheFirst) {
  s_.chat()->SetupFromLoginPost(post_);
  SaveUserData& save = SaveData::Instance();
  for (int i = 0; i < 3; ++i)
    save.AddChattingFilter(false, "t" + std::to_string(i), static_cast<T>(0xFFFF), T::General);
  save.set_LastChatFilterSelectIndex(5);
  s_.chat()->Open(true, true, 0);
  EXPECT_EQ(window().CurrentTabIndex(), 0);
  EXPECT_EQ(save.ChattingFilterListCount(), 3) << "saved tabs are kept";
}

TEST_F(ChattingTabsTest, WithoutDoubleTouchesOnlyAHoldOpensALaterTabsPanel) {
  G2C_AccountLoginAck login;
  login.nick_name = "Aster";
  login.game_config.gameconfig_flags = eGameConfigFlag::DisableChatTapDoubleClick;
  PlayerDataBaseManager::SetupFromLogin(login);
  Open();
  TapTab(1);
  TapTab(1);
  EXPECT_FALSE(window().m_TabModify->IsShow()) << "a second touch only selects again";
  // Tab 0 is held while tab 1 is current, and no panel opens. The same 0.6 seconds on tab 1 does
  // open one, so the difference lies in the tab and not in the length of the hold.
  h_.Hold(std::string(kTabs) + "0", 0.6f);
  EXPECT_FALSE(window().m_TabModify->IsShow()) << "the first tab has no panel";
  h_.Hold(std::string(kTabs) + "1", 0.6f);
  EXPECT_TRUE(window().m_TabModify->IsShow());
  EXPECT_EQ(window().m_TabModify->TabIndex(), 1);
}

TEST_F(ChattingTabsTest, FiltersTakenFromEveryTabReachTheServerFilterAndTheInput) {
  Open();
  const auto removeGuild = [&](int tab, int then) {
    // A tap on the tab that is already current would count as a second touch and open its popup or
    // panel, so the tap is made only when the tab has to change.
    if (window().CurrentTabIndex() != tab) TapTab(tab);
    h_.Tap("**/UI_Chatting/SafeArea/Frame/Btn_Option");
    ASSERT_TRUE(window().m_Filter->IsShow());
    // Option rows share this list with the filter rows and are ruled out first. The guild row must
    // be on before the tap and show the given state after it: kCheckOtherTab while another tab
    // still has the type, kCheckOff once none does.
    for (const auto& row : window().m_Filter->Rows()) {
      if (!row->IsOption() && row->FilterType() == T::Guild) {
        EXPECT_EQ(row->m_Check->activeIndex(), UI_ChattingFilter::kCheckOn);
        h_.Tap(UIPath::PathOf(&row->gameObject()));
        EXPECT_EQ(row->m_Check->activeIndex(), then);
      }
    }
    h_.TapAt({10, 10});  // outside the panel
    EXPECT_FALSE(window().m_Filter->IsShow());
  };
  removeGuild(0, UI_ChattingFilter::kCheckOtherTab);  // the guild tab still shows it
  // The saved LastChatFilter joins the filters of the tabs. After tab 0 gives up the guild type,
  // tab 2 still keeps the bit set; only the second removal clears it.
  EXPECT_NE(SaveData::Instance().LastChatFilter() & static_cast<int>(T::Guild), 0)
      << "the guild tab still wants it";
  removeGuild(2, UI_ChattingFilter::kCheckOff);
  EXPECT_EQ(SaveData::Instance().LastChatFilter() & static_cast<int>(T::Guild), 0);
  EXPECT_EQ(static_cast<int>(SaveData::Instance().GetChattingFilterData(2)),
            0xFFF1 & ~static_cast<int>(T::Guild));
  window().ForceInputChange(T::Guild, false);
  EXPECT_EQ(window().m_Input->MessageInput().defaultText(), "UI_Chatting_NotEnableFilter");
}

TEST_F(ChattingTabsTest, TheFontSizeStepsThroughTheOfferedSizesAndTheTransparencyIsClamped) {
  Open();
  // Taken while the size is still 100 percent. Each step is worked out from this base and not from
  // the step before: a base of 20 would give 24, then 16, then 20 again.
  const int base = window().m_ChattingWindow->m_TextList->textLabel->fontSize();
  h_.Tap("**/UI_Chatting/SafeArea/Frame/Btn_Option");
  for (int expected : {120, 80, 100}) {
    h_.Tap("**/UI_Chatting/SafeArea/Frame/Filter/FontSize/Btn_FontSize");
    EXPECT_EQ(SaveData::Instance().LastChatFontPercentSizeValue(), expected);
    EXPECT_EQ(window().m_ChattingWindow->m_TextList->textLabel->fontSize(),
              std::lround(base * expected / 100.0));
  }
  UISlider& slider = *window().m_Filter->m_Slider;
  // 0.2 is raised to the minimum of 0.5, and the slider, the window's alpha and the saved value
  // must all agree on it. The saved value is read after the panel has closed.
  slider.set_value(0.2f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "not below the configuration's minimum";
  EXPECT_FLOAT_EQ(window().m_TransparencyRoot->alpha(), 0.5f);
  h_.TapAt({10, 10});  // outside the panel
  EXPECT_FLOAT_EQ(SaveData::Instance().LastChatTransparencyValue(&s_.chat()->Config()), 0.5f);
}

TEST_F(ChattingTabsTest, TheFrameRisesAboveTheKeyboard) {
  Open();
  window().m_Input->m_SingleInput->set_isSelected(true);
  // This height is a static that outlives the test, so it has to be back at 0 before the end. At
  // 300 the frame settles at 480 - 660 = -180, and half a second is enough for it to get there.
  UIInput::softKeyboardHeight = 300.0f;
  h_.Seconds(0.5f);
  // Half the root (480) less what the keyboard leaves of it (960 - 300 at one unit a pixel).
  EXPECT_NEAR(window().m_Frame->transform().localPosition().y, 480.0f - (960.0f - 300.0f), 0.5f);
  UIInput::softKeyboardHeight = 0.0f;
  h_.Seconds(0.5f);
  EXPECT_NEAR(window().m_Frame->transform().localPosition().y, window().m_ActivePosition.y, 0.5f);
  window().m_Input->m_SingleInput->set_isSelected(false);
}

TEST_F(ChattingTabsTest, TheReturnKeyAndTheSendButtonBothSendTheTypedLineWithTheSendSound) {
  Open();
  const std::string field = "**/UI_Chatting/SafeArea/Frame/Input/Single/Message";
  struct Case {
    const char* way;
    const char* text;
  };
  for (const Case c : {Case{"return", "first words"}, Case{"button", "second words"}}) {
    SCOPED_TRACE(c.way);
    h_.Tap(field);
    engine::Input::TypeText(c.text);
    h_.Frames(2);
    ASSERT_EQ(window().m_Input->m_SingleInput->value(), c.text);
    // The record is emptied after the typing and just before the sending, so a send sound found
    // below comes from the key or the button and not from the tap on the field.
    s_.calls.clear();
    if (std::string(c.way) == "return") {
      h_.Key(engine::KeyCode::Return);
    } else {
      h_.Tap("**/UI_Chatting/SafeArea/Frame/Input/Btn_Send");
    }
    h_.Frames(2);
    EXPECT_NE(std::find(s_.calls.begin(), s_.calls.end(), "sound.UI_Button_B"), s_.calls.end());
    EXPECT_EQ(window().m_Input->m_SingleInput->value(), "");
    bool stored = false;
    for (const Chatting_Message_Data& line : s_.chat()->GetAllMessage())
      stored |= line.IsMine && line.Chatting.message_type == T::General &&
                line.Chatting.message_txt == c.text;
    EXPECT_TRUE(stored);
    h_.Seconds(3.5f);  // past the input delay
  }
}

TEST_F(ChattingTabsTest, ALineWhileClosedShowsItsNoticeForASecond) {
  s_.chat()->SetupFromLoginPost(post_);
  // The window is not opened in this test, so the tab that opening would have made is added by
  // hand. Its wide filter lets the General line through to the notice.
  SaveData::Instance().AddChattingFilter(true, "UI_Chatting_DefaultTabName", static_cast<T>(0xFFFF),
                                         T::General);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  CS_Chatting line;
  line.message_type = T::General;
  line.sender = "Bob";
  line.message_txt = "hey";
  s_.chat()->PushMessage(line, false, true);
  UI_ChattingNotification& notice = *window().m_Notification;
  EXPECT_TRUE(notice.IsShown());
  EXPECT_NE(notice.m_Text->text().find("hey"), std::string::npos);
  // The notice still stands at 0.9 seconds and is gone at 1.6, which leaves room for its second on
  // show and the fade after it.
  h_.Seconds(0.9f);
  EXPECT_TRUE(notice.IsShown());
  h_.Seconds(0.7f);
  EXPECT_FALSE(notice.IsShown());
  // On the title page nothing shows.
  ASSERT_TRUE(s_.Load("PAGE_Title"));
  s_.chat()->PushMessage(line, false, true);
  EXPECT_FALSE(notice.IsShown());
}

TEST_F(ChattingTabsTest, TheNoticeShowsAPlayersTagsAsTypedAndResolvesOnlyServerTexts) {
  s_.chat()->SetupFromLoginPost(post_);
  SaveData::Instance().AddChattingFilter(true, "UI_Chatting_DefaultTabName", static_cast<T>(0xFFFF),
                                         T::General);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  UI_ChattingNotification& notice = *window().m_Notification;
  // Text from a player, General or Whisper, is wrapped in a pre block, so its tags stay plain
  // letters. The broadcast counts as a server text: its tag is resolved, and the raw text can no
  // longer be found in the notice.
  const struct {
    T type;
    const char* sender;
    const char* text;
    bool typed;  // the text shows as it came
  } cases[] = {
      {T::General, "Bob", "[#card:5] for [#reward:Gold]", true},
      {T::Whisper, "Bob", "[#reward:Gold]", true},
      {T::SBroadcast, "", "[#reward:Gold] sale", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CS_Chatting line;
    line.message_type = c.type;
    line.sender = c.sender;
    line.message_txt = c.text;
    s_.chat()->PushMessage(line, false, true);
    ASSERT_TRUE(notice.IsShown());
    const std::string shown = notice.m_Text->text();
    EXPECT_EQ(shown.find(std::string("[pre]") + c.text + "[/pre]") != std::string::npos, c.typed)
        << shown;
    EXPECT_EQ(shown.find(c.text) != std::string::npos, c.typed) << shown;
    h_.Seconds(2.0f);
  }
}

// The notice's component sits above the frame the touch lands on, so only the frame's button
// reaches it: one tap hides the notice at once.
TEST_F(ChattingTabsTest, ThePageDecidesWhetherALineShowsItsNoticeAndOwnBroadcastsStayQuietOnSome) {
  s_.chat()->SetupFromLoginPost(post_);
  SaveData::Instance().AddChattingFilter(true, "UI_Chatting_DefaultTabName", static_cast<T>(0xFFFF),
                                         T::General);
  shell_testing::RegisterRecordingPage("PAGE_CardPieceManagement");
  const std::string own = PlayerData::Instance().AccountNickName();
  struct Case {
    const char* page;
    bool ownBroadcast;
    bool shown;
    std::optional<eBattleMode> battle;
  };
  // An own broadcast is held back on the card piece page, while another player's shows there. In
  // battle the mode decides: Prolog stays quiet and Arena shows the line. The title page shows
  // nothing.
  const Case cases[] = {{"PAGE_Main", true, true, {}},
                        {"PAGE_Main", false, true, {}},
                        {"PAGE_CardPieceManagement", true, false, {}},
                        {"PAGE_CardPieceManagement", false, true, {}},
                        {"PAGE_Battle", false, false, eBattleMode::Prolog},
                        {"PAGE_Battle", false, true, eBattleMode::Arena},
                        {"PAGE_Title", false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.ownBroadcast ? " own" : " other"));
    s_.shell.battle->mode = c.battle;
    ASSERT_TRUE(s_.Load(c.page));
    UI_ChattingNotification& notice = *window().m_Notification;
    // Takes down what the case before left up. Otherwise a row that expects a notice could pass on
    // the old one, and a row that expects none could fail on it.
    notice.Hide(true);
    int heard = 0;
    // The callback refers to heard, which lives for one round only, so it has to be removed before
    // the round ends.
    const int listener = s_.chat()->AddMessageCallback([&heard](const CS_Chatting&) { ++heard; });
    CS_Chatting line;
    line.message_type = T::SBroadcast;
    line.sender = c.ownBroadcast ? own : "Bob";
    line.message_txt = "won a card";
    s_.chat()->PushMessage(line, false, true);
    EXPECT_EQ(notice.IsShown(), c.shown);
    EXPECT_EQ(heard, 1) << "the listeners hear the line either way";
    s_.chat()->RemoveMessageCallback(listener);
  }
}

TEST_F(ChattingTabsTest, AnOwnBroadcastOverAGachaResultNeitherShowsNorReachesTheListeners) {
  s_.chat()->SetupFromLoginPost(post_);
  SaveData::Instance().AddChattingFilter(true, "UI_Chatting_DefaultTabName", static_cast<T>(0xFFFF),
                                         T::General);
  shell_testing::RegisterRecordingPage("PAGE_Shop");
  RegisterNamedPopup("POPUP_GachaShopCardResult");
  ASSERT_TRUE(s_.Load("PAGE_Shop"));
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = "POPUP_GachaShopCardResult";
  s_.shell.objects.popups->OpenPopup(std::move(record));
  // The outcome depends on the popup that is shown when the line is pushed, so the test waits here
  // until the result popup is really the current one.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_EQ(s_.shell.objects.popups->CurrentPopup()->PopupName(), "POPUP_GachaShopCardResult");
  int heard = 0;
  const int listener = s_.chat()->AddMessageCallback([&heard](const CS_Chatting&) { ++heard; });
  UI_ChattingNotification& notice = *window().m_Notification;
  // The page rule in the test above silences only the notice. Over this popup the own line is kept
  // from the listeners too, so heard stays 0, while another player's line reaches both.
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "another's");
    notice.Hide(true);
    heard = 0;
    CS_Chatting line;
    line.message_type = T::SBroadcast;
    line.sender = own ? PlayerData::Instance().AccountNickName() : "Bob";
    line.message_txt = "won a card";
    s_.chat()->PushMessage(line, false, true);
    EXPECT_EQ(notice.IsShown(), !own);
    EXPECT_EQ(heard, own ? 0 : 1);
  }
  s_.chat()->RemoveMessageCallback(listener);
}

TEST_F(ChattingTabsTest, OneTapOnTheNoticeHidesItAtOnce) {
  s_.chat()->SetupFromLoginPost(post_);
  SaveData::Instance().AddChattingFilter(true, "UI_Chatting_DefaultTabName", static_cast<T>(0xFFFF),
                                         T::General);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  CS_Chatting line;
  line.message_type = T::General;
  line.sender = "Bob";
  line.message_txt = "hey";
  s_.chat()->PushMessage(line, false, true);
  UI_ChattingNotification& notice = *window().m_Notification;
  // Runs out the fade first, so that the tap falls on a notice that is fully up.
  h_.Seconds(UI_ChattingNotification::kFadeSeconds);
  ASSERT_TRUE(notice.IsShown());
  // The alpha must be exactly 0 straight after this tap. A notice that faded out would still have
  // some left.
  h_.Tap(UIPath::PathOf(&notice.m_Frame->gameObject()));
  EXPECT_FALSE(notice.IsShown());
  EXPECT_EQ(notice.m_Frame->alpha(), 0.0f);
}

TEST_F(ChattingTabsTest, ASecondLoginLaysTheOptionRowsOutAsTheFirstDid) {
  Open();
  UI_ChattingFilter& panel = *window().m_Filter;
  // Gathers the y of each row and, as the last entry, the height of the frame, so one comparison
  // covers both the spacing and the panel's size.
  const auto layout = [&panel] {
    std::vector<float> rows;
    for (const auto& row : panel.Rows()) rows.push_back(row->transform().localPosition().y);
    rows.push_back(static_cast<float>(panel.m_Frame->height()));
    return rows;
  };
  const std::vector<float> first = layout();
  const int count = static_cast<int>(panel.Rows().size());
  // Back to the title and in again: the same configuration arrives once more.
  s_.chat()->SetupFromLoginPost(post_);
  h_.Frames(3);
  EXPECT_EQ(layout(), first) << "rows one cell apart, the panel as high as before";
  EXPECT_EQ(panel.m_Grid->transform().childCount(), count) << "the old rows are gone";
}

TEST_F(ChattingTabsTest, ATabNameOfBlanksIsRefused) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // A name needs something besides blanks. A tab with a quote is refused as well, whereas blanks
  // around a letter do no harm.
  const Case cases[] = {{"   ", false}, {"\t\"", false}, {"", false}, {" x ", true}};
  for (const Case& c : cases) {
    // Without this, the toast of a refused name would be read again for the accepted one after it.
    s_.ClearToast();
    EXPECT_EQ(UI_Chatting::CheckTabName(c.name), c.accepted) << c.name;
    EXPECT_EQ(s_.Toast(), c.accepted ? "" : "UI_Chatting_TabErrLength");
  }
}

}  // namespace
