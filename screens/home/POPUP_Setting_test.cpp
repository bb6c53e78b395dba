/*
 * Drives the settings popup through a simulated home screen and checks what its choices leave
 * behind: the account save, the number of file writes, the requests to the servers, and the audio
 * and frame-rate state. A popup test sets up login data, opens the popup, taps buttons or calls a
 * tab's handlers, closes it and then reads the recorded effects. Opening logs in again, so login
 * fields must be set before the popup opens, and what the account saved has to survive that second
 * login. Tabs and rows belong to one opening and must be looked up again after a close. The two
 * tests at the end need no popup, as they call the tabs' grouping and filtering functions
 * directly.
 */
#include "screens/home/POPUP_Setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/ui/UIPath.h"
#include "framework/media/audio/WQ_Audio.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_Point.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetworkPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/SettingsPopupTest_test.h"
#include "screens/home/UISettingAddedChecker.h"
#include "screens/home/UISettingCheckerGroup.h"
#include "screens/home/UISettingGame.h"
#include "screens/home/UISettingPush.h"
#include "screens/home/UISettingTab.h"
#include "ui/PopupBase.h"

namespace {

// Stands in for the server connection by keeping each request of three kinds in arrival order.
// Every overload reports success, so a test can tell from the vectors' sizes whether a request was
// sent once, twice or not at all.
class Network : public home_testing::HomeRequests {
 public:
  std::vector<C2G_GameSetting> settings;
  bool Send(const C2G_GameSetting& request) override {
    settings.push_back(request);
    return true;
  }
  std::vector<C2G_PointMixCheckChanged> pointMix;
  bool Send(const C2G_PointMixCheckChanged& request) override {
    pointMix.push_back(request);
    return true;
  }
  std::vector<C2G_PvPOptionUpdate> pvpOptions;
  bool Send(const C2G_PvPOptionUpdate& request) override {
    pvpOptions.push_back(request);
    return true;
  }
};

class POPUP_SettingTest : public home_testing::SettingsPopupTest<Network> {
 protected:
  // Offers two kinds by default, so the Push tab has something to show and ExternalPUSH can be
  // switched off. Tests that need another offer overwrite this field before they call Open.
  void Prepare() override {
    post.setting_notification_flags =
        eSettingNotificationFlag::SPCharge | eSettingNotificationFlag::ExternalPUSH;
  }
  // Logs in, opens the popup and returns it, or null when the current popup is of another type.
  // Because the login is repeated here, changes a test makes to login or post take effect at the
  // next call.
  POPUP_Setting* Open() {
    LogIn();
    // The friend data takes its part of the login separately; tests of the PvP rows set their
    // timeout in login and their option flags in post.
    PlayerFriendData::Instance().SetupFromLogin(login);
    PlayerFriendData::Instance().SetupFromLoginPost(post);
    // The callback only counts closes. It captures the fixture, which outlives every popup opened
    // in a test.
    POPUP_Setting::OpenPopup([this](int, const ValueArray&) { ++closed_; });
    // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value. Callers therefore check the returned pointer themselves.
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    // Gives the popup time to settle before a test looks up positions or taps on it.
    h_.Frames(30);
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_Setting*>(popup) : nullptr;
  }
  // Closes through the real button and waits until the close callback has run. Only after that are
  // the save and the requests complete enough to check.
  void CloseByButton() {
    // Compared as a count and not as a flag, since one test may open and close several times: with
    // one earlier close, the wait ends when closed_ reaches 2.
    const int before = closed_;
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_Setting/Frame/Btn_Close", point, &why)) << why;
    h_.TapAt(point);
    ASSERT_TRUE(h_.RunUntil([&] { return closed_ > before; }, 60, "closed"));
    h_.Frames(5);
  }
  // Searches the scene on each call and so finds the tab of the current opening. A pointer kept
  // from before a close must not be used afterwards.
  UISettingGame* Game() const {
    return h_.Find<UISettingGame>("**/POPUP_Setting/Frame/Content_Game");
  }
  UISettingPush* Push() const {
    return h_.Find<UISettingPush>("**/POPUP_Setting/Frame/Content_Push");
  }
  // Whether a tap at the object's centre reaches it (not clipped away, not covered).
  bool Reachable(const std::string& path) const {
    // The order of the conditions matters: target is dereferenced and point is read only after the
    // object was found and its screen position was worked out. An empty answer from WhyNoClick
    // means that nothing stops the click.
    engine::Vector2 point;
    engine::GameObject* target = h_.Find(path);
    return target != nullptr && h_.ScreenPointOf(path, point) &&
           UIPath::WhyNoClick(*target, point).empty();
  }

  // Total over all openings of the test; it is not reset in between.
  int closed_ = 0;
};

TEST_F(POPUP_SettingTest, ChoicesPersistAcrossOpeningsWithOneWriteAndTheServerHearsOnlyOfChanges) {
  ASSERT_NE(Open(), nullptr);
  // Taken after the opening, so writes made up to then do not count towards the close.
  const int before = writes_;
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  ASSERT_NE(Game(), nullptr);
  // Two separate choices, the music volume from 1.0 to 0.9 and vibration from off to on, must
  // still end in a single write.
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Btn_BGM_Decrease");
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Btn_Vibration");
  CloseByButton();
  EXPECT_EQ(writes_, before + 1);
  EXPECT_TRUE(network_->settings.empty()) << "neither push nor language changed";

  ASSERT_NE(Open(), nullptr);
  EXPECT_FLOAT_EQ(Game()->Settings().musicVolume, 0.9f);
  EXPECT_TRUE(Game()->Settings().vibration);
  CloseByButton();
  EXPECT_EQ(writes_, before + 1) << "nothing changed: no write";

  ASSERT_NE(Open(), nullptr);
  // Calls the tab's handler directly, so the Push tab need not be the one shown. Its change still
  // has to be picked up by the close.
  Push()->OnClickedCallback(eSettingNotificationFlag::ExternalPUSH, false);
  CloseByButton();
  // The request carries both settings even when just one changed: the push option is now false and
  // the language is the unchanged English.
  ASSERT_EQ(network_->settings.size(), 1u);
  EXPECT_FALSE(network_->settings[0].enable_push_option);
  EXPECT_FALSE(PlayerData::Instance().EnablePushOption) << "the player model follows the server";
  EXPECT_EQ(network_->settings[0].selected_localize, "English");

  ASSERT_NE(Open(), nullptr);
  CloseByButton();
  EXPECT_EQ(network_->settings.size(), 1u) << "the second close changed nothing";
}

// A language change is told to the game server and to every content server, once.
TEST_F(POPUP_SettingTest, ALanguageChangeIsToldToTheGameServerAndEveryContentServerOnce) {
  struct ContentPort : PlayerNetworkPort {
    std::vector<std::pair<Content, std::string>> sent;
    bool SendContent(Content content, const Request& request) override {
      // The packet is untyped, so the cast is valid only once the name has identified the message.
      // Other content messages are accepted and ignored.
      if (std::string_view(request.name) == "C2CS_LocalizeChange")
        sent.emplace_back(
            content, static_cast<const C2CS_LocalizeChange*>(request.packet)->changed_localize);
      return true;
    }
  };
  auto port = std::make_unique<ContentPort>();
  // The reference is taken before the move hands the object over; port can't be used to reach it
  // afterwards.
  ContentPort& content = *port;
  PlayerNetworkPort::Install(std::move(port));
  ASSERT_NE(Open(), nullptr);
  // Changed while the popup is open, so at the close the language differs from the one at the
  // opening. That difference is what triggers the messages.
  SaveData::Instance().set_Localize("Japanese");
  CloseByButton();
  ASSERT_EQ(network_->settings.size(), 1u);
  EXPECT_EQ(network_->settings[0].selected_localize, "Japanese");
  using C = PlayerNetworkPort::Content;
  // Vector equality also checks order and number: one message each to Chat, Arena and Raid, in
  // that order.
  EXPECT_EQ(content.sent,
            (std::vector<std::pair<C, std::string>>{
                {C::Chat, "Japanese"}, {C::Arena, "Japanese"}, {C::Raid, "Japanese"}}));

  ASSERT_NE(Open(), nullptr);
  CloseByButton();
  EXPECT_EQ(content.sent.size(), 3u) << "an unchanged language is not told again";
  EXPECT_EQ(network_->settings.size(), 1u);
  PlayerNetworkPort::Reset();
}

TEST_F(POPUP_SettingTest, WithoutOfferedKindsThePushTabIsAbsentAndItsFlagsStay) {
  // Replaces the fixture's default offer and must come before Open, which logs in with it.
  post.setting_notification_flags = eSettingNotificationFlag::None;
  const eSettingNotificationFlag before = SaveData::Instance().NotificationFlag();
  POPUP_Setting* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The absent tab is still in m_Tabs and in the scene; it is inactive and was not set up. Code
  // that walks the tabs has to expect one in this state.
  for (const engine::Ref<UISettingTab>& tab : popup->m_Tabs) {
    if (tab->m_TabType != eUI_SETTING_TAB::Push) continue;
    EXPECT_FALSE(tab->gameObject().activeSelf());
    EXPECT_FALSE(tab->IsSetUp());
  }
  // A click reaching the tab that was not set up must not alter the save. Otherwise an account
  // without an offer would lose its stored flags at the close.
  Push()->OnClickedCallback(eSettingNotificationFlag::SPCharge, false);
  CloseByButton();
  EXPECT_EQ(SaveData::Instance().NotificationFlag(), before);
}

// Every value of the Game tab and the Push tab's kinds reach the account's file in the one write
// of the close, and the next start of the client reads them back.
TEST_F(POPUP_SettingTest, TheTabsValuesGoToTheAccountFileInOneWrite) {
  ASSERT_NE(Open(), nullptr);
  const int before = writes_;
  UISettingGame& game = *Game();
  game.OnClickedBGM_Decrease();
  // Five steps of a tenth take the effect volume from 1.0 to 0.5, while the music volume took one
  // step to 0.9.
  for (int i = 0; i < 5; ++i) game.OnClickedEffectSound_Decrease();
  game.OnClickedBGMOff();
  game.OnClickedLowQuality();
  game.OnClickedVibration();
  const SoundSettings changed = game.Settings();
  // Checks the starting point for the file comparison: volumes 0.9 and 0.5, music muted, effects
  // not muted, then low quality and vibration both on.
  ASSERT_EQ(changed, (SoundSettings{0.9f, 0.5f, true, false, true, true}));
  Push()->OnClickedCallback(eSettingNotificationFlag::SPCharge, false);
  // Read before the close, because the tab goes away with its popup.
  const eSettingNotificationFlag kinds = Push()->CheckedFlags();
  CloseByButton();
  EXPECT_EQ(writes_, before + 1);

  // A second save object for the same account reads the file afresh. Comparing with
  // SaveData::Instance() would only show that the values are in memory.
  SaveUserData again("player-1", LoginPlatform::Guest, 3);
  again.Load();
  EXPECT_EQ(again.Sound(), changed);
  EXPECT_EQ(again.NotificationFlag(), kinds);
  EXPECT_FALSE(HasAnyFlag(kinds, eSettingNotificationFlag::SPCharge));
}

TEST_F(POPUP_SettingTest, TheVolumeStaysWithinItsBoundsInStepsOfATenth) {
  ASSERT_NE(Open(), nullptr);
  UISettingGame& game = *Game();
  // Already at the top, so this step must change nothing.
  game.OnClickedBGM_Increase();
  EXPECT_FLOAT_EQ(game.Settings().musicVolume, 1.0f);
  // Ten steps reach 0.0 and the last two must be held there. Without the lower bound the volume
  // would be at -0.2, and the ten steps up below would end at 0.8 instead of 1.0.
  for (int i = 0; i < 12; ++i) game.OnClickedBGM_Decrease();
  EXPECT_FLOAT_EQ(game.Settings().musicVolume, 0.0f);
  for (int i = 0; i < 10; ++i) game.OnClickedBGM_Increase();
  EXPECT_FLOAT_EQ(game.Settings().musicVolume, 1.0f);
  // The label shows the volume in tenths, so 1.0 reads as 10.
  EXPECT_EQ(game.m_BGMVolumeText->text(), "10");
}

// The tab's sound and quality choices reach the audio manager and the frame loop as they are made,
// not only the save.
TEST_F(POPUP_SettingTest, TheGameTabsSoundChoicesReachTheAudioAtOnce) {
  // Audio and frame-rate settings are global and outlive the test. Restoring them in a destructor
  // also covers the case where an ASSERT leaves the test early.
  struct Restore {
    ~Restore() {
      WQ_Audio::SetMusicVolume(1.0f);
      WQ_Audio::SetSoundVolume(1.0f);
      WQ_Audio::MusicMute(false);
      WQ_Audio::SoundMute(false);
      engine::Application::set_targetFrameRate(60);
    }
  } restore;
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  // Each row gives the complete state after its tap, and the taps build on one another. A tap that
  // also disturbs another setting therefore fails. The second taps on Btn_BGMOff and
  // Btn_LowQuality switch back, the latter taking the frame rate from 30 to 60 again.
  const struct {
    const char* button;
    float music, sound;
    bool musicMute, soundMute;
    int frameRate;
  } taps[] = {
      {"Btn_BGM_Decrease", 0.9f, 1.0f, false, false, 60},
      {"Btn_BGM_Decrease", 0.8f, 1.0f, false, false, 60},
      {"Btn_EffectSound_Decrease", 0.8f, 0.9f, false, false, 60},
      {"Btn_BGMOff", 0.8f, 0.9f, true, false, 60},
      {"Btn_EffectSoundOff", 0.8f, 0.9f, true, true, 60},
      {"Btn_BGMOff", 0.8f, 0.9f, false, true, 60},
      {"Btn_LowQuality", 0.8f, 0.9f, false, true, 30},
      {"Btn_LowQuality", 0.8f, 0.9f, false, true, 60},
  };
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.button);
    h_.Tap(std::string("**/POPUP_Setting/Frame/Content_Game/") + tap.button);
    EXPECT_FLOAT_EQ(WQ_Audio::MusicVolume(), tap.music);
    EXPECT_FLOAT_EQ(WQ_Audio::SoundVolume(), tap.sound);
    EXPECT_EQ(WQ_Audio::IsMusicMute(), tap.musicMute);
    EXPECT_EQ(WQ_Audio::IsSoundMute(), tap.soundMute);
    EXPECT_EQ(engine::Application::targetFrameRate(), tap.frameRate);
    // The bars follow the volume and not the mute: after Btn_BGMOff the music bar stays at 0.8
    // although the music is silent.
    EXPECT_FLOAT_EQ(Game()->m_BGM_PrograssBar->value(), tap.music);
    EXPECT_FLOAT_EQ(Game()->m_EffectSound_PrograssBar->value(), tap.sound);
  }
}

// The game configuration's point-mix kinds that allow automatic use get a row; a row's check is
// stored in the account save at once and told to the server when the popup closes.
TEST_F(POPUP_SettingTest, PointMixRowsComeFromTheGameConfigurationAndTheirChecksAreKept) {
  CS_PointMixConfig sp;
  sp.source_type = ePOINT_TYPE::SP;
  sp.auto_use_enable = true;
  // One target is enough for a row; a configuration without targets gets none.
  sp.mix_target_list.emplace_back();
  // Differs from sp only in its type and in not allowing automatic use, so its missing row can
  // only come from that flag.
  CS_PointMixConfig manual = sp;
  manual.source_type = ePOINT_TYPE::AP;
  manual.auto_use_enable = false;
  // The configuration to be left out comes first, so a tab that simply took the first entry would
  // fail.
  login.game_config.point_mix_config_list = std::vector<CS_PointMixConfig>{manual, sp};
  using T = UISettingAddedChecker::eAddedType;
  // Asks for the tab on each call, so the pointers belong to the popup open at that moment. The
  // filter is needed because the table also holds rows of type Normal.
  const auto pointMixRows = [this] {
    std::vector<const UISettingAddedChecker*> rows;
    for (const engine::Ref<UISettingAddedChecker>& row : Game()->AddedCheckers())
      if (row && row->AddedType() == T::PointMix) rows.push_back(row.get());
    return rows;
  };
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  ASSERT_EQ(pointMixRows().size(), 1u);
  ASSERT_TRUE(pointMixRows()[0]->PointMixConfig().has_value());
  EXPECT_EQ(pointMixRows()[0]->PointMixConfig()->source_type, ePOINT_TYPE::SP);
  EXPECT_FALSE(pointMixRows()[0]->IsChecked());
  // Row objects are named from 01 in table order, and the point-mix rows come first.
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/01.AddedChecker");
  // Checked before the close, which separates storing the check from telling the server about it.
  EXPECT_NE(SaveData::Instance().GetPointMixData(ePOINT_TYPE::SP), nullptr) << "stored at once";
  CloseByButton();
  ASSERT_EQ(network_->pointMix.size(), 1u);
  ASSERT_EQ(network_->pointMix[0].checked_list.size(), 1u);
  EXPECT_EQ(network_->pointMix[0].checked_list[0].source_type, ePOINT_TYPE::SP);
  EXPECT_TRUE(network_->pointMix[0].checked_list[0].is_checked);

  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(pointMixRows().size(), 1u);
  EXPECT_TRUE(pointMixRows()[0]->IsChecked()) << "the save's check holds";
  CloseByButton();
  // The reopened row starts checked from the save; closing it that way is no change and sends
  // nothing.
  EXPECT_EQ(network_->pointMix.size(), 1u) << "nothing changed";
}

// The Game tab's extra rows, made under the table in order with alternating backgrounds: the
// point-mix kinds, the two PvP options (the first with its block-list button) and the saved
// confirmations. A saved row writes the account's file at its toggle; the PvP choices reach the
// server once, at the close.
TEST_F(POPUP_SettingTest, TheGameTabsExtraRowsShowAndKeepTheirChoices) {
  CS_PointMixConfig sp;
  sp.source_type = ePOINT_TYPE::SP;
  sp.auto_use_enable = true;
  sp.alarm_expire_minutes = 60;
  sp.mix_target_list.emplace_back();
  sp.mix_target_list.back().point_type = ePOINT_TYPE::Gold;
  login.game_config.point_mix_config_list = std::vector<CS_PointMixConfig>{sp};
  login.friend_config.pvp_reject_timeout = 300;
  // The flag is the opposite of what the row shows: with the refusal disabled, the time-out row
  // starts unchecked. Ticking it must send pvp_reject_timeout_disable as false.
  post.game_option_flags = eGameOptionFlag::PvPRejectTimeoutDisable;
  SaveData::Instance().set_OpenPopupBeforeItemMix(true);
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  // Refers to the open tab's own list, so it may be used only until the close; the second opening
  // asks for the list again.
  const auto& rows = Game()->AddedCheckers();
  ASSERT_EQ(rows.size(), 5u) << "no membership buff and no resource recovery: their rows stay out";
  using T = UISettingAddedChecker::eAddedType;
  const struct {
    T type;
    std::string text;
    bool checked;
    bool button;
  } expected[] = {
      {T::PointMix,
       GlobalData::GetLocalizeText("POPUP_Setting_PointMix",
                                   GlobalData::GetPointNameText(ePOINT_TYPE::SP, false),
                                   GlobalData::GetPointNameText(ePOINT_TYPE::Gold, false)),
       false, false},
      {T::Normal, GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectAll"), false,
       true},
      {T::Normal,
       GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectTimeout",
                                   TolvTime::ParserShort(KVL::TimeSpan::FromSeconds(300), false)),
       false, false},
      {T::Normal, GlobalData::GetLocalizeText("POPUP_Setting_OpenPopupBeforeItemMix"), true, false},
      {T::Normal, GlobalData::GetLocalizeText("POPUP_Setting_UEventProgressNotify"),
       SaveData::Instance().ShowUEventProgressNotify(), false},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const UISettingAddedChecker& row = *rows[i];
    EXPECT_TRUE(row.gameObject().activeSelf());
    EXPECT_EQ(row.AddedType(), expected[i].type);
    EXPECT_EQ(row.m_Text->text(), expected[i].text);
    EXPECT_EQ(row.IsChecked(), expected[i].checked);
    // The check mark is hidden through its alpha, not by deactivating its object.
    EXPECT_EQ(row.m_Checker->alpha(), expected[i].checked ? 1.0f : 0.0f);
    EXPECT_EQ(row.m_Button->gameObject().activeSelf(), expected[i].button);
    // Indexes 0, 2 and 4 have the visible background, which are the rows named 01, 03 and 05.
    EXPECT_EQ(row.m_BG->alpha(), i % 2 == 0 ? 1.0f : 0.0f) << "alternating from the first";
  }
  // The rows are copies of this source object, which stays hidden and is not counted among them.
  EXPECT_FALSE(Game()->m_AddedCheckerSource->gameObject().activeSelf());
  EXPECT_EQ(rows[1]->m_ButtonText->text(),
            GlobalData::GetLocalizeText("POPUP_Setting_PvP_RequestAutoRejectAllBtn"));

  // A tap on the item-mix row writes its save at once.
  const int before = writes_;
  // Name 04 is index 3 in the expected table, because names count from one.
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/04.AddedChecker");
  EXPECT_FALSE(SaveData::Instance().OpenPopupBeforeItemMix());
  EXPECT_EQ(writes_, before + 1);
  // Both PvP options toggled: rejection of all on, the time-out refusal on again.
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/02.AddedChecker");
  h_.Tap("**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/03.AddedChecker");
  EXPECT_TRUE(network_->pvpOptions.empty()) << "sent at the close only";
  CloseByButton();
  // Two toggled options share one request, which carries the state of both.
  ASSERT_EQ(network_->pvpOptions.size(), 1u);
  EXPECT_TRUE(network_->pvpOptions[0].pvp_auto_reject);
  EXPECT_FALSE(network_->pvpOptions[0].pvp_reject_timeout_disable);

  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Game()->AddedCheckers().size(), 5u) << "the last opening's rows are gone";
  CloseByButton();
  EXPECT_EQ(network_->pvpOptions.size(), 1u) << "nothing changed";
}

// More extra rows than the tab's area holds: the drag area grows by the table's height, a drag
// brings the last row into reach, and the tab shows its rows from the top again when it is shown.
TEST_F(POPUP_SettingTest, TheGameTabsRowsScrollAndStartFromTheTopWhenShown) {
  std::vector<CS_PointMixConfig> configs;
  for (const ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::RP, ePOINT_TYPE::TP, ePOINT_TYPE::AP,
                                 ePOINT_TYPE::RP2, ePOINT_TYPE::RP3}) {
    CS_PointMixConfig config;
    config.source_type = type;
    config.auto_use_enable = true;
    config.mix_target_list.emplace_back();
    // Gem is none of the six source types, so no kind is mixed into itself.
    config.mix_target_list.back().point_type = ePOINT_TYPE::Gem;
    configs.push_back(config);
  }
  login.game_config.point_mix_config_list = configs;
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  h_.Frames(5);
  UISettingGame& game = *Game();
  // Enough rows to make the table taller than the visible area, without which the scrolling below
  // would prove nothing.
  ASSERT_EQ(game.AddedCheckers().size(), 10u) << "six point-mix rows, two PvP rows, two saved ones";
  EXPECT_GE(game.m_AddedTable->TableHeight(), 600);
  EXPECT_EQ(game.m_ScrollCollider->height(), 10 + game.m_AddedTable->TableHeight());
  EXPECT_FLOAT_EQ(game.m_Scrollbar->alpha(), 1.0f);

  const std::string last = "**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/10.AddedChecker";
  EXPECT_FALSE(Reachable(last)) << "below the area at first";
  // The drag starts on a row in the middle, since it has to begin on something visible. The frames
  // after it let the movement come to rest before positions are read.
  h_.Drag("**/POPUP_Setting/Frame/Content_Game/Scroll/AddedTable/05.AddedChecker", {0, 300}, 10);
  h_.Frames(60);
  ASSERT_TRUE(Reachable(last)) << "dragged into reach";
  // The last row's first state comes from the save, so the test looks for a change and not for a
  // fixed value.
  const bool before = game.AddedCheckers().back()->IsChecked();
  h_.Tap(last);
  EXPECT_NE(game.AddedCheckers().back()->IsChecked(), before);

  h_.Tap("**/POPUP_Setting/Frame/Tab_Information");
  h_.Frames(5);
  // The scroll bar is faded out along with its tab; at its full alpha it would stay visible over
  // the Information tab.
  EXPECT_FLOAT_EQ(game.m_Scrollbar->alpha(), 0.0f);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Game");
  h_.Frames(5);
  EXPECT_FALSE(Reachable(last)) << "from the top again";
  CloseByButton();
  ASSERT_NE(Open(), nullptr);
  // With a table height of 600, for example, the collider is 610 at both openings; adding to the
  // previous result would give 1210.
  EXPECT_EQ(Game()->m_ScrollCollider->height(), 10 + Game()->m_AddedTable->TableHeight())
      << "grown from the template's height, not the last opening's";
}

// One tap on a tab is one handling: one sound, and the tab it names shown.
TEST_F(POPUP_SettingTest, OneTapOnATabIsHandledOnce) {
  LoadEnglishStringTable();  // the tabs' names as the player reads them
  POPUP_Setting* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The last entry taps the tab that is already shown. That too has to play its sound once and
  // leave the tab shown.
  const struct {
    const char* button;
    eUI_SETTING_TAB shown;
  } taps[] = {{"Tab_Game", eUI_SETTING_TAB::Game},
              {"Tab_Push", eUI_SETTING_TAB::Push},
              {"Tab_Information", eUI_SETTING_TAB::Information},
              {"Tab_Information", eUI_SETTING_TAB::Information}};
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.button);
    // Cleared before each tap, so the count below belongs to this tap alone and a doubled handler
    // shows up as 2.
    s_.calls.clear();
    h_.Tap(std::string("**/POPUP_Setting/Frame/") + tap.button);
    h_.Frames(2);
    EXPECT_EQ(std::count(s_.calls.begin(), s_.calls.end(), "sound.UI_Button_A"), 1);
    ASSERT_NE(popup->NowShowTab(), nullptr);
    EXPECT_EQ(popup->NowShowTab()->m_TabType, tap.shown);
    // Only the shown tab's button looks pressed.
    for (const engine::Ref<UISettingTab>& tab : popup->m_Tabs) {
      EXPECT_EQ(tab->m_BtnSprite->activeName(),
                tab->m_TabType == tap.shown ? "btn_setting_tab_on" : "btn_setting_tab_off")
          << tab->gameObject().name();
    }
  }
  // Each tab carries its name.
  const struct {
    const char* tab;
    const char* name;
  } names[] = {{"Tab_Information", "Account"}, {"Tab_Game", "Game"}, {"Tab_Push", "Notifications"}};
  for (const auto& tab : names) {
    auto* label = h_.Find<UILabel>(std::string("**/POPUP_Setting/Frame/") + tab.tab + "/Label");
    ASSERT_NE(label, nullptr) << tab.tab;
    EXPECT_EQ(label->text(), tab.name);
  }
}

// With PvP switched off by the game configuration its rows and its request are left out.
TEST_F(POPUP_SettingTest, WithoutPvPTheGameTabHasNoPvPRows) {
  // Read at the login, so it must be set before Open.
  login.game_config.gameconfig_flags = eGameConfigFlag::DisablePvPBattle;
  ASSERT_NE(Open(), nullptr);
  const auto& rows = Game()->AddedCheckers();
  // No point-mix kinds are configured here and the PvP rows are left out, which leaves the two
  // saved confirmations.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->m_Text->text(),
            GlobalData::GetLocalizeText("POPUP_Setting_OpenPopupBeforeItemMix"));
  CloseByButton();
  EXPECT_TRUE(network_->pvpOptions.empty());
}

// Every kind offered makes more groups than the Push tab's area holds: its drag area is the
// area's clip height less 10, a drag brings the last group into reach, and the remote-push row
// switches the device's subscription at once through the platform's port.
TEST_F(POPUP_SettingTest, ThePushTabScrollsItsGroupsAndItsPushRowSwitchesTheSubscription) {
  // Records into a vector owned by the test, because the port itself is handed over to Install.
  struct Subscription : ShellPlatformPort {
    std::vector<bool>* calls = nullptr;
    void PushSubscription(bool subscribed) override { calls->push_back(subscribed); }
  };
  std::vector<bool> calls;
  auto port = std::make_unique<Subscription>();
  port->calls = &calls;
  ShellPlatformPort::Install(std::move(port));
  // Declared after calls and so destroyed before it: the port is removed while the vector it
  // writes to still exists.
  struct Uninstall {
    ~Uninstall() { ShellPlatformPort::Reset(); }
  } uninstall;
  post.setting_notification_flags = eSettingNotificationFlag::_ALL_;
  // With every kind saved as on, the push row starts checked and one tap can only switch it off,
  // which gives the single false expected below.
  SaveData::Instance().set_NotificationFlag(eSettingNotificationFlag::_ALL_);
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Push");
  h_.Frames(5);
  UISettingPush& push = *Push();
  // Thirteen kinds in pairs fill six groups and leave one kind for a seventh.
  ASSERT_EQ(push.ShownGroups().size(), 7u) << "thirteen kinds, two to a group";
  EXPECT_EQ(push.m_ScrollCollider->height(), 510);
  EXPECT_FLOAT_EQ(push.m_ScrollBar->alpha(), 1.0f);
  // The first group is the template and has no number; copies count from 2. The thirteenth kind is
  // alone in group 7, so its row is Check_0.
  const std::string last = "**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup (7)/Check_0";
  EXPECT_FALSE(Reachable(last)) << "below the area at first";
  h_.Drag("**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup (3)/Check_0", {0, 300}, 10);
  h_.Frames(60);
  EXPECT_TRUE(Reachable(last)) << "dragged into reach";

  // ExternalPUSH is the seventh kind: the first row of the fourth group.
  const std::string pushRow =
      "**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup (4)/Check_0";
  ASSERT_TRUE(Reachable(pushRow));
  h_.Tap(pushRow);
  // Comparing the whole vector also shows that opening the popup and dragging made no call of
  // their own.
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_FALSE(HasAnyFlag(push.CheckedFlags(), eSettingNotificationFlag::ExternalPUSH));
}

// The Push tab shows the offered kinds two to a group, the template first and numbered copies
// after it with alternating backgrounds; a row of one kind left over is emptied. A tap on a row
// switches its kind.
TEST_F(POPUP_SettingTest, ThePushTabsGroupsShowTheOfferedKindsAndTheirRowsSwitchThem) {
  // Three kinds are the smallest offer that gives both a full group and one with a row left over.
  post.setting_notification_flags = eSettingNotificationFlag::SPCharge |
                                    eSettingNotificationFlag::FreeGacha |
                                    eSettingNotificationFlag::ExternalPUSH;
  SaveData::Instance().set_NotificationFlag(eSettingNotificationFlag::_ALL_);
  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Push");
  UISettingCheckerGroup* first =
      h_.Find<UISettingCheckerGroup>("**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup");
  UISettingCheckerGroup* second = h_.Find<UISettingCheckerGroup>(
      "**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup (2)");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The opposite of the Game tab, where the first row is the highlighted one.
  EXPECT_EQ(first->m_BG->alpha(), 0.0f);
  EXPECT_EQ(second->m_BG->alpha(), 1.0f) << "even groups are highlighted";
  ASSERT_EQ(first->CheckDataList().size(), 2u);
  EXPECT_EQ(first->m_UICheckList[0]->m_Text->text(),
            GlobalData::GetLocalizeText("POPUP_Setting_Notification_SPCharge"));
  EXPECT_EQ(first->m_UICheckList[1]->m_Text->text(),
            GlobalData::GetLocalizeText("POPUP_Setting_Notification_FreeGacha"));
  EXPECT_EQ(second->m_UICheckList[0]->m_Text->text(),
            GlobalData::GetLocalizeText("POPUP_Setting_Notification_ExternalPUSH"));
  EXPECT_TRUE(second->m_UICheckList[0]->IsChecked());
  EXPECT_FALSE(second->m_UICheckList[1]->gameObject().activeSelf()) << "no third kind";

  // Check_1 is the second row of the first group and stands for FreeGacha. SPCharge beside it must
  // keep its state.
  h_.Tap("**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup/Check_1");
  EXPECT_FALSE(HasAnyFlag(Push()->CheckedFlags(), eSettingNotificationFlag::FreeGacha));
  EXPECT_TRUE(HasAnyFlag(Push()->CheckedFlags(), eSettingNotificationFlag::SPCharge));
  CloseByButton();
  EXPECT_FALSE(
      HasAnyFlag(SaveData::Instance().NotificationFlag(), eSettingNotificationFlag::FreeGacha));

  ASSERT_NE(Open(), nullptr);
  h_.Tap("**/POPUP_Setting/Frame/Tab_Push");
  // Looked up again, because the earlier pointer belonged to the popup that has closed.
  first =
      h_.Find<UISettingCheckerGroup>("**/POPUP_Setting/Frame/Content_Push/Scroll/Grid/CheckGroup");
  ASSERT_NE(first, nullptr) << "the closed popup's groups are gone; the new opening has its own";
  EXPECT_FALSE(first->m_UICheckList[1]->IsChecked()) << "the saved choice is shown again";
  // The template and one copy; a copy left from the last opening would make it three.
  EXPECT_EQ(h_.Find("**/POPUP_Setting/Frame/Content_Push/Scroll/Grid")->transform().childCount(), 2)
      << "the copies of the last opening are gone";
  CloseByButton();
}

// The settings request carries whether the login's flags make the profile public.
TEST_F(POPUP_SettingTest, TheSettingsRequestCarriesTheLoginsProfileChoice) {
  for (const bool publicProfile : {true, false}) {
    SCOPED_TRACE(publicProfile);
    login.has_flags = publicProfile ? eLOGIN_HAS_FLAG::PublicProfile : eLOGIN_HAS_FLAG::None;
    // Each round expects exactly one request, so the one from the round before has to go.
    network_->settings.clear();
    ASSERT_NE(Open(), nullptr);
    // A language change makes the close tell the server.
    SaveData::Instance().set_Localize(publicProfile ? "Korean" : "English");
    CloseByButton();
    ASSERT_EQ(network_->settings.size(), 1u);
    EXPECT_EQ(network_->settings[0].enable_profile_picture, publicProfile);
  }
}

// Grouping depends on the offer alone. RPCharge and TPCharge sit in different groups when
// everything is offered, but share one when only they are, so pairs are not fixed. The order in
// which flags are combined has no influence: FreeGacha named before SPCharge still comes second.
TEST(UISettingPushTest, OfferedKindsFillGroupsOfTwoInAscendingOrder) {
  using F = eSettingNotificationFlag;
  struct Case {
    F offered;
    std::vector<std::vector<F>> groups;
  };
  const Case cases[] = {
      {F::None, {}},
      {F::FreeGacha | F::SPCharge | F::DispatchComplete,
       {{F::SPCharge, F::FreeGacha}, {F::DispatchComplete}}},
      {F::RPCharge | F::TPCharge, {{F::RPCharge, F::TPCharge}}},
      // An offer of every bit: the bits above the last named kind are no kind.
      {F::_ALL_,
       {{F::SPCharge, F::RPCharge},
        {F::TPCharge, F::APCharge},
        {F::ShopListReset, F::FreeGacha},
        {F::ExternalPUSH, F::CardPieceExtractionNew},
        {F::ArenaLabOpenTime, F::RP2Charge},
        {F::RaidCrackBossNextBegin, F::RP3Charge},
        {F::DispatchComplete}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.offered));
    EXPECT_EQ(UISettingPush::Groups(c.offered), c.groups);
  }
}

// Three configurations, of which one has no target and one forbids automatic use; only the one
// meeting both conditions is kept. The configuration without targets comes first, so the result
// can't be right merely by position.
TEST(UISettingGameTest, APointMixConfigurationWithoutTargetsGetsNoRow) {
  CS_PointMixConfig sp;
  sp.source_type = ePOINT_TYPE::SP;
  sp.auto_use_enable = true;
  sp.mix_target_list.emplace_back();
  CS_PointMixConfig empty = sp;
  empty.source_type = ePOINT_TYPE::RP;
  empty.mix_target_list.clear();
  CS_PointMixConfig manual = sp;
  manual.source_type = ePOINT_TYPE::AP;
  manual.auto_use_enable = false;
  const std::vector<CS_PointMixConfig> configs = {empty, sp, manual};
  const auto rows = UISettingGame::PointMixRowConfigs(configs);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->source_type, ePOINT_TYPE::SP);
}

}  // namespace
