#include "ui/UITabManager.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "ui/UIRadioButtonManager.h"

namespace {

class CountingBody : public UITabButtonBodyBase {
  ENGINE_COMPONENT(CountingBody, UITabButtonBodyBase)
 public:
  void Begin() override {
    UITabButtonBodyBase::Begin();
    ++begins;
  }
  int begins = 0;
};

class TabsTest : public ::testing::Test {
 protected:
  // Three tabs in a row, each with a collider, an on/off frame and a body.
  void MakeTabs(int defaultIndex) {
    engine::GameObject& row = ui_.Object("Tabs");
    tabs_ = &row.AddComponent<UITabManager>();
    for (int i = 0; i < 3; ++i) {
      UIWidget& w = ui_.Box("Tab" + std::to_string(i), {-300.0f + 300.0f * i, 0}, 200, 60, 0,
                            &row.transform());
      UITabButton& tab = w.gameObject().AddComponent<UITabButton>();
      tab.m_IsDefaultSelected = i == defaultIndex;
      UISpriteMulti& frame = w.gameObject().AddComponent<UISpriteMulti>();
      frame.m_SpriteDataList = {{"tab_off"}, {"tab_on"}};
      tab.m_OnOffFrames.emplace_back(frame);
      tab.m_AlphaWidgets.emplace_back(
          ui_.Widget<UIWidget>("Glow", {0, 0}, 10, 10, 1, &w.transform()));
      tab.m_Body = &ui_.Object("Body" + std::to_string(i)).AddComponent<CountingBody>();
      tabs_->m_TabButtons.emplace_back(tab);
    }
    tabs_->Init([this](UITabButton* selected, bool isBegin) {
      changes.push_back((selected != nullptr ? selected->name() : "none") +
                        (isBegin ? " begin" : ""));
    });
  }
  CountingBody& Body(int i) { return static_cast<CountingBody&>(*tabs_->m_TabButtons[i]->m_Body); }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UITabManager* tabs_ = nullptr;
  std::vector<std::string> changes;
};

TEST_F(TabsTest, BeginSelectsTheDefaultTabOnceAndTapsSwitchTabs) {
  MakeTabs(1);
  tabs_->Begin(nullptr);
  tabs_->Begin(nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{"Tab1 begin"}));
  EXPECT_TRUE(Body(1).IsShow());
  EXPECT_EQ(tabs_->m_TabButtons[1]->m_OnOffFrames[0]->activeIndex(), 1);
  EXPECT_EQ(tabs_->m_TabButtons[0]->m_OnOffFrames[0]->activeIndex(), 0);
  EXPECT_FLOAT_EQ(tabs_->m_TabButtons[0]->m_AlphaWidgets[0]->alpha(), 0.0f);

  h_.Tap("UIRoot/Panel/Tabs/Tab2");
  h_.Tap("UIRoot/Panel/Tabs/Tab2");  // the selected tab again: no change
  h_.Tap("UIRoot/Panel/Tabs/Tab1");
  h_.Tap("UIRoot/Panel/Tabs/Tab2");
  EXPECT_EQ(changes, (std::vector<std::string>{"Tab1 begin", "Tab2", "Tab1", "Tab2"}));
  EXPECT_EQ(tabs_->CurrentSelectedButton(), tabs_->m_TabButtons[2].get());
  EXPECT_FALSE(Body(1).IsShow());
  // Each body ran its one-time set-up before it first showed, and only then.
  EXPECT_EQ(Body(1).begins, 1);
  EXPECT_EQ(Body(2).begins, 1);
  EXPECT_EQ(Body(0).begins, 0);
}

TEST_F(TabsTest, InToggleModeTheSelectedTabDeselectsAndNoDefaultMeansNoSelection) {
  MakeTabs(-1);
  tabs_->m_EnableOnOff = true;
  tabs_->Begin(nullptr);
  h_.Tap("UIRoot/Panel/Tabs/Tab0");
  h_.Tap("UIRoot/Panel/Tabs/Tab0");
  EXPECT_EQ(changes, (std::vector<std::string>{"none begin", "Tab0", "none"}));
  EXPECT_EQ(tabs_->CurrentSelectedButton(), nullptr);
  EXPECT_FALSE(Body(0).IsShow());
}

TEST_F(TabsTest, WithoutToggleModeAndDefaultTheFirstTabBegins) {
  MakeTabs(-1);
  tabs_->Begin(7);  // out of range: no button given
  EXPECT_EQ(changes, (std::vector<std::string>{"Tab0 begin"}));
  tabs_->SetHideAll();
  EXPECT_EQ(tabs_->CurrentSelectedButton(), nullptr);
  EXPECT_EQ(changes.size(), 1u);
  tabs_->UnInit();
  h_.Tap("UIRoot/Panel/Tabs/Tab1");
  EXPECT_EQ(changes.size(), 1u);
}

class RadioTest : public ::testing::Test {
 protected:
  UIRadioButtonManager& Make(int defaultIndex) {
    engine::GameObject& group = ui_.Object("Radio");
    UIRadioButtonManager& manager = group.AddComponent<UIRadioButtonManager>();
    for (int i = 0; i < 3; ++i) {
      UIWidget& w = ui_.Box("R" + std::to_string(i), {-200.0f + 200.0f * i, 0}, 100, 60, 0,
                            &group.transform());
      UIRadioButton& radio = w.gameObject().AddComponent<UIRadioButton>();
      radio.m_IsDefault = i == defaultIndex;
      radio.m_RadioOn = &ui_.Widget<UISprite>("On", {0, 0}, 10, 10, 1, &w.transform());
      manager.m_RadioButtons.emplace_back(radio);
    }
    return manager;
  }
  bool On(UIRadioButtonManager& m, int i) {
    return m.m_RadioButtons[i]->m_RadioOn->alpha() == 1.0f;
  }
  void SetupKeys(const std::vector<UIRadioButton*>& buttons) {
    for (size_t k = 0; k < buttons.size(); ++k) buttons[k]->Setup(static_cast<int>(k) * 10, "x");
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
};

TEST_F(RadioTest, ExactlyOneButtonIsOnAndTapsMoveIt) {
  UIRadioButtonManager& radio = Make(2);
  EXPECT_EQ(radio.GetCurrentKey(), -1);
  radio.Init([&](const auto& buttons) { SetupKeys(buttons); }, false);
  EXPECT_EQ(radio.GetCurrentKey(), 20);
  EXPECT_TRUE(On(radio, 2));
  h_.Tap("UIRoot/Panel/Radio/R0");
  EXPECT_EQ(radio.GetCurrentKey(), 0);
  EXPECT_TRUE(On(radio, 0));
  EXPECT_FALSE(On(radio, 2));
  radio.ForceRadioButton(10);
  EXPECT_EQ(radio.GetCurrentKey(), 10);
  radio.ForceRadioButton(99);
  EXPECT_EQ(radio.GetCurrentKey(), 10);
}

TEST_F(RadioTest, WithInteractionDisabledTouchesAreIgnoredButTheDefaultShows) {
  UIRadioButtonManager& radio = Make(-1);
  radio.Init([&](const auto& buttons) { SetupKeys(buttons); }, true);
  EXPECT_TRUE(On(radio, 0));
  h_.Tap("UIRoot/Panel/Radio/R1");
  EXPECT_EQ(radio.GetCurrentKey(), 0);
  EXPECT_FALSE(On(radio, 1));
}

}  // namespace
