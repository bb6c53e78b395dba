#include "app/main/Composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/BootScene.h"
#include "app/LiveGame_test.h"
#include "app/SROptions.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "fx/devscenes/DevScenes.h"
#include "fx/devscenes/EffectTest.h"
#include "fx/devscenes/YarrowTestBase.h"
#include "fx/devscenes/YarrowTest_WrapContents.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_RankRewardData.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_UNoticeImageData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNoticeData.h"
#include "screens/dungeons/POPUP_GuildSupporter.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/pvp/PvpScreensPort.h"
#include "screens/results/ResultPreviews.h"
#include "startup/StartNoticePort.h"
#include "ui/PopupBase.h"
#include "ui/UIComboBox.h"
#include "ui/UITabButton.h"

namespace {

// A booted client loads the network from the content's settings, and the dispatch's singletons
// keep it: a later test in this program would reuse those connections' settings. The player
// models are reset as well, so that no test sees what an earlier one left.
class CompositionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    PlayerDataBaseManager::Reset();
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
};

TEST_F(CompositionTest, EveryPortIsListedOnceWithItsOwner) {
  std::set<std::string_view> names;
  for (const Composition::Port& port : Composition::Ports()) {
    EXPECT_TRUE(names.insert(port.name).second) << port.name << " is listed twice";
    EXPECT_NE(port.installed, nullptr) << port.name;
  }
  EXPECT_EQ(names.size(), Composition::Ports().size());
}

TEST_F(CompositionTest, StartingTheClientsCompositionInstallsEveryPortOfABuiltSubsystem) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  // Before the engine's first frame: the start-up's own ports.
  for (const Composition::Port& port : Composition::Ports()) {
    if (port.owner == Composition::Owner::StartUp) {
      EXPECT_TRUE(port.installed()) << port.name;
    }
  }
  // The shell's scene puts the rest in place as it starts.
  [[maybe_unused]] const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  EXPECT_EQ(Composition::MissingPorts(), std::vector<std::string>{});
  // The list tells the truth about the ports that keep their own answers.
  for (const Composition::Port& port : Composition::Ports()) {
    const bool keepsItsOwn =
        port.owner == Composition::Owner::Itself || port.owner == Composition::Owner::NotBuilt;
    if (keepsItsOwn) {
      EXPECT_FALSE(port.installed()) << port.name;
    }
  }
}

// A tap reaches every component of the touched object that takes "OnClick"; a button's own list
// that calls the same component's OnClick again makes one tap count twice (two sounds, two tab
// switches, two requests).
TEST_F(CompositionTest, NoButtonHandsATapTwiceToAComponentOfItsOwnObject) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  std::vector<std::string> twice;
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    const engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr) << path;
    std::vector<UIButton*> buttons;
    tmpl->GetComponentsInChildren<UIButton>(buttons, true);
    for (const UIButton* button : buttons) {
      for (const EventDelegate& entry : button->onClick) {
        const engine::Component* target = entry.target.get();
        if (target != nullptr && entry.methodName == "OnClick" &&
            &target->gameObject() == &button->gameObject())
          twice.push_back(path + ": " + button->gameObject().name());
      }
    }
  }
  EXPECT_EQ(twice, std::vector<std::string>{});
  engine::TemplateRegistry::Clear();
}

// Every tab of every template shows whether it is selected by a picture: an on/off frame or a
// widget that shows only while it is selected (its label colour alone is no picture).
TEST_F(CompositionTest, EveryTabShowsItsSelectionByAPicture) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  std::vector<std::string> plain;
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    const engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr) << path;
    std::vector<UITabButton*> tabs;
    tmpl->GetComponentsInChildren<UITabButton>(tabs, true);
    for (const UITabButton* tab : tabs) {
      if (tab->m_OnOffFrames.empty() && tab->m_AlphaWidgets.empty())
        plain.push_back(path + ": " + tab->gameObject().name());
    }
  }
  EXPECT_EQ(plain, std::vector<std::string>{});
  engine::TemplateRegistry::Clear();
}

// Every drop-down of every template backs its open choices with a picture shown only while open.
TEST_F(CompositionTest, EveryComboBoxBacksItsOpenChoices) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  std::vector<std::string> bare;
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    const engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr) << path;
    std::vector<UIComboBox*> boxes;
    tmpl->GetComponentsInChildren<UIComboBox>(boxes, true);
    for (const UIComboBox* box : boxes) {
      if (box->m_WidgetsWhenShow.empty()) bare.push_back(path + ": " + box->gameObject().name());
    }
  }
  EXPECT_EQ(bare, std::vector<std::string>{});
  engine::TemplateRegistry::Clear();
}

// The screen libraries' hooks that the composition root fills: the guild supporter's card choice
// and a developer option for every result and defeat panel.
TEST_F(CompositionTest, TheSupportersCardChoiceAndEveryResultPreviewAreInPlace) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  POPUP_GuildSupporter::s_OpenQuickSelection = nullptr;
  Composition::InstallPorts({});
  EXPECT_TRUE(static_cast<bool>(POPUP_GuildSupporter::s_OpenQuickSelection));
  for (const result_previews::Preview& preview : result_previews::All()) {
    const auto& options = SROptions::ScreenOptions();
    EXPECT_TRUE(std::any_of(
        options.begin(), options.end(),
        [&](const SROptions::ScreenOption& option) { return option.name == preview.name; }))
        << preview.name;
  }
}

// The developer test scenes open from the debugging console's options over the booted client: each
// builds its objects and its script, the debug GUI draws its controls, and its close button takes
// it down again.
TEST_F(CompositionTest, EveryTestSceneOpensFromTheConsoleAndClosesWithItsButton) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  [[maybe_unused]] const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  const auto press = [&](std::string_view control) {
    engine::GUI::RunPass();
    engine::GUI::Click(control);
    engine::GUI::RunPass();
    h.Frames(1);
  };
  ASSERT_FALSE(dev_scenes::All().empty());
  for (const dev_scenes::Scene& entry : dev_scenes::All()) {
    SCOPED_TRACE(entry.name);
    ASSERT_TRUE(SROptions::Current().Run(entry.name)) << "a console option";
    h.Frames(3);
    engine::GameObject* open = dev_scenes::Current();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->name(), entry.name);
    EXPECT_TRUE(engine::GUI::enabled());
    engine::GUI::RunPass();
    const auto& pass = engine::GUI::lastPass();
    EXPECT_TRUE(std::any_of(pass.begin(), pass.end(), [](const engine::GUIControl& control) {
      return control.text == DevSceneHost::kCloseButton;
    }));
    press(DevSceneHost::kCloseButton);
    h.Frames(1);
    EXPECT_EQ(dev_scenes::Current(), nullptr);
    EXPECT_FALSE(engine::GUI::enabled());
  }

  // What some scenes do once open: the base scene's buttons make and remove nested objects, the
  // board of the effect panel lays out its cards, the wrap list labels its recycled items.
  ASSERT_TRUE(SROptions::Current().Run("TestScene_YarrowTestBase"));
  h.Frames(2);
  auto* base = dev_scenes::Current()->GetComponent<YarrowTestBase>();
  ASSERT_NE(base, nullptr);
  press("Create");
  press("Create");
  press("Destroy");
  ASSERT_EQ(base->Created().size(), 1u);
  EXPECT_EQ(base->Created()[0]->name(), "NewGO(0)");
  EXPECT_EQ(base->m_Sprite->transform().parent(), &base->transform()) << "its own sprite";

  ASSERT_TRUE(SROptions::Current().Run("TestScene_EffectTest"));
  h.Frames(2);
  auto* board = dev_scenes::Current()->GetComponent<EffectTest>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->IsGUIEnabled());
  EXPECT_EQ(board->EnemyMiddles().size(), 4u);
  EXPECT_EQ(board->SelfMiddles().size(), 4u);
  ASSERT_EQ(board->CardLargeList().size(), 3u);
  EXPECT_FALSE(board->m_SingleCard->activeSelf());
  dev_scenes::Close();
  EXPECT_TRUE(board->EnemyMiddles().empty()) << "the cards went back as the scene closed";
  h.Frames(1);

  ASSERT_TRUE(SROptions::Current().Run("TestScene_WrapContents"));
  h.Frames(3);
  std::vector<YarrowTest_WrapItem*> items;
  dev_scenes::Current()->GetComponentsInChildren(items, true);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]->m_Label->text().find(':') != std::string::npos, true)
      << items[0]->m_Label->text();
  dev_scenes::Close();
  h.Frames(1);
}

// The PvP screens' season-end and rank reward popups are the ranked modes' own, and each reports
// its closing to the caller.
TEST_F(CompositionTest, ThePvpScreensOpenTheRankedModesPopups) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  [[maybe_unused]] const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  int closed = 0;
  const delegatePopupCallback onClosed = [&closed](int, const ValueArray&) { ++closed; };
  struct Case {
    const char* popup;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"POPUP_SeasonFinish",
       [&] {
         PvpScreensPort::Get().OpenSeasonFinish(PvpScreensPort::eSeasonFinishType::ArenaRound,
                                                nullptr, onClosed);
       }},
      {"POPUP_RankReward",
       [&] {
         PvpScreensPort::Get().OpenRankReward("PAGE_Duel_TodayRewardTitle", 3, 50, {}, onClosed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    closed = 0;
    c.open();
    const std::string path = std::string("UIRoot/**/") + c.popup;
    ASSERT_TRUE(h.RunUntil([&] { return h.Find(path) != nullptr; }, 120, "the popup"));
    engine::Ref<PopupBase> popup(h.Find(path)->GetComponent<PopupBase>());
    ASSERT_TRUE(popup);
    h.Frames(120);  // its opening animation; a close before its end is not taken
    ASSERT_TRUE(popup);
    popup->Close();
    ASSERT_TRUE(h.RunUntil([&] { return closed > 0; }, 120, "the closing reported"));
    h.Frames(5);
    EXPECT_EQ(closed, 1);
  }
}

// The settings' and the title's notice boards are the event screens' popup over the player's
// notices, and its closing reaches the caller; without notices nothing opens and the caller goes
// on at once with button 0.
TEST_F(CompositionTest, TheNoticeBoardsOfTheSettingsAndTheTitleAreTheEventScreensPopup) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  [[maybe_unused]] const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  struct Opener {
    const char* what;
    std::function<void(delegatePopupCallback)> open;
  };
  const Opener openers[] = {
      {"the settings",
       [](delegatePopupCallback closed) { HomeScreensPort::Get().OpenUNotice(std::move(closed)); }},
      {"the title",
       [](delegatePopupCallback closed) { StartNoticePort::Get().OpenUNotice(std::move(closed)); }},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.what);
    CS_UNoticeData notices;
    CS_UNoticeImageData& notice = notices.notice_image_list.emplace().emplace_back();
    notice.notice_idn = 5;
    notice.section_type = eUNoticeSectionType::ImageOnly;
    PlayerNoticeData::Instance().UpdateUNoticeData(notices, true);
    int closed = 0;
    opener.open([&closed](int, const ValueArray&) { ++closed; });
    ASSERT_TRUE(
        h.RunUntil([&] { return h.Find("UIRoot/**/POPUP_UNotice") != nullptr; }, 120, "the board"));
    engine::Ref<PopupBase> popup(h.Find("UIRoot/**/POPUP_UNotice")->GetComponent<PopupBase>());
    ASSERT_TRUE(popup);
    EXPECT_NE(h.Find("UIRoot/**/POPUP_UNotice/Frame/Banners/Grid/000_banner"), nullptr);
    EXPECT_EQ(closed, 0) << "the caller went on under the board";
    h.Frames(120);  // its opening animation
    popup->Close();
    ASSERT_TRUE(h.RunUntil([&] { return closed > 0; }, 120, "the closing reported"));
    EXPECT_EQ(closed, 1);
    h.Frames(30);
    ASSERT_EQ(h.Find("UIRoot/**/POPUP_UNotice"), nullptr);

    PlayerNoticeData::Instance().UpdateUNoticeData(std::nullopt, true);
    std::vector<int> buttons;
    opener.open([&buttons](int button, const ValueArray&) { buttons.push_back(button); });
    EXPECT_EQ(buttons, std::vector<int>{0}) << "without notices the caller goes on at once";
    h.Frames(30);
    EXPECT_EQ(h.Find("UIRoot/**/POPUP_UNotice"), nullptr);
  }
  PlayerDataBaseManager::Reset();
}

// The shell asks the player models whether the account is logged in before it tells the game
// server of a pause.
TEST_F(CompositionTest, ALoggedInClientTellsTheGameServerOfItsPauses) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  shell_testing::LiveGame live;  // the game connection is up
  // Logged out whatever an earlier test of this program left.
  PlayerDataBaseManager::set_mIsLogin(false);
  [[maybe_unused]] const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  const auto pauses = [&] {
    live.Settle();
    std::vector<bool> seen;
    for (const C2G_ApplicationPause& pause : live.Received<C2G_ApplicationPause>("game"))
      seen.push_back(pause.is_paused);
    return seen;
  };
  h.Pause(true);
  h.Pause(false);
  EXPECT_EQ(pauses(), std::vector<bool>{}) << "before the login";
  PlayerDataBaseManager::set_mIsLogin(true);
  h.Pause(true);
  h.Pause(false);
  PlayerDataBaseManager::set_mIsLogin(false);
  EXPECT_EQ(pauses(), (std::vector<bool>{true, false}));
}

}  // namespace
