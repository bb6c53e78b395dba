// The play-time protection bar of the result and defeat popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <algorithm>
#include <vector>
#include "player/PlayerData.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UIMarqueeLabel.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// Gives the player 4000 seconds online and a single step that begins at 3600, so step 2 is in
// force when a popup opens. PlayerData is shared by all tests, which is why TearDown clears it.
class ProtectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    CS_AddictionUpdateData data;
    data.online_second = 4000;
    data.update_step_config_list.emplace();
    CS_AddictionStepData step;
    step.step = 2;
    step.begin_online_second = 3600;
    // The line break is there so that a test can see it removed.
    step.description = "Rewards are reduced.\nTake a break.";
    data.update_step_config_list->push_back(step);
    PlayerData::Instance().UpdateAddictionUpdateData(data, true);
  }
  void TearDown() override { PlayerData::Instance().ClearFromLogout(); }

  // The record's type picks the popup at compile time: one derived from PopupBattleResultProperty
  // opens the result popup, any other the defeat popup.
  template <class Record>
  void Open(bool flagged) {
    auto record = std::make_unique<Record>(eBattleMode::Simulation);
    if (flagged) {
      record->m_RewardApplyData.emplace();
      record->m_RewardApplyData->flags = eRewardApplyFlags::HasAddictionProtect;
    }
    if constexpr (std::is_base_of_v<PopupBattleResultProperty, Record>) {
      POPUP_BattleResult::OpenPopup(std::move(record));
    } else {
      POPUP_BattleDefeat::OpenPopup(std::move(record));
    }
    // A failed ASSERT leaves only this helper and not the calling test, so the tests check Popup()
    // for null themselves.
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(3);
  }
  // The cast gives null both for no popup and for a popup of another kind.
  BattleResultPopupBase* Popup() const {
    return dynamic_cast<BattleResultPopupBase*>(s_.CurrentPopup());
  }

  // Declared before s_ because s_ is constructed from it, and members are initialised in the order
  // of declaration.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
};

TEST_F(ProtectionTest, TheBarShowsTheStepInForceAsOneLineOnlyWithTheFlag) {
  struct Case {
    const char* name;
    bool defeat;
    bool flagged;
  };
  for (const Case& c : {Case{"result", false, true}, Case{"defeat", true, true},
                        Case{"without the flag", false, false}}) {
    SCOPED_TRACE(c.name);
    if (c.defeat) {
      Open<PopupBattleDefeatProperty>(c.flagged);
    } else {
      Open<PopupBattleResultProperty>(c.flagged);
    }
    BattleResultPopupBase* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->m_BottomMessageFrame->alpha(), c.flagged ? 1.0f : 0.0f);
    if (c.flagged) {
      EXPECT_EQ(popup->m_BottomMarqueeLabel->m_Label->text(), "Rewards are reduced.Take a break.");
      EXPECT_EQ(popup->m_BottomMessageIcon->IconName(), "icon_addiction_2");
    }
    // Emptied so that only the sounds of this press are counted, not those of the opening.
    s_.calls.clear();
    popup->OnBottomIconClicked();
    EXPECT_EQ(results_testing::Contains(s_.calls, "sound.UI_ToolTip"), c.flagged)
        << "the icon asks for the tooltip only with the flag";
    // Each case closes its popup and lets frames pass, so the next one starts without it.
    popup->Close();
    h_.Frames(10);
  }
}

// A description wider than the bar scrolls once the popup is open; holding the text speeds the
// scroll up five times until it is released.
TEST_F(ProtectionTest, HoldingTheScrollingDescriptionSpeedsItUpUntilReleased) {
  CS_AddictionUpdateData data;
  data.online_second = 4000;
  data.update_step_config_list.emplace();
  CS_AddictionStepData step;
  step.step = 2;
  step.begin_online_second = 3600;
  // Forty copies of 21 characters make 840, far too long for the 1200-wide clip, so the text has
  // to scroll.
  for (int i = 0; i < 40; ++i) step.description += "Rewards are reduced. ";
  data.update_step_config_list->push_back(step);
  PlayerData::Instance().UpdateAddictionUpdateData(data, true);
  Open<PopupBattleResultProperty>(true);
  BattleResultPopupBase* popup = Popup();
  ASSERT_NE(popup, nullptr);
  UIMarqueeLabel& marquee = *popup->m_BottomMarqueeLabel;
  ASSERT_TRUE(marquee.MarqueeEnabled());
  // The text does not scroll from the first frame; measuring earlier would count time at rest as
  // free scrolling.
  ASSERT_TRUE(h_.RunUntil([&] { return marquee.State() == UIMarqueeLabel::eState::Marquee; }, 600,
                          "the scroll"));
  const auto x = [&] { return marquee.m_Label->transform().localPosition().x; };
  float before = x();
  h_.Seconds(0.5f);
  // The text moves left and x falls, so the earlier x minus the later one is a positive distance.
  const float free = before - x();
  before = x();
  h_.Hold("**/BottomMessage/Marquee", 0.5f);
  const float held = before - x();
  // The bound is 3 and not the full 5, which leaves room for frames at normal speed within the
  // held half second.
  EXPECT_GT(held, free * 3) << "held: " << held << ", free: " << free;
  EXPECT_FLOAT_EQ(marquee.SpeedUp(), 1.0f) << "released";
  popup->Close();
  h_.Frames(10);
}

// On frames of 0.75 s, with a tooltip manager that has its template.
class ProtectionTooltipTest : public ProtectionTest {
 protected:
  void SetUp() override {
    // The base goes first because it starts the scene whose uiRoot the tooltip object is attached
    // to.
    ProtectionTest::SetUp();
    RegisterTooltipTemplate();
    engine::GameObject& object = engine::GameObject::Create("Tooltips");
    object.transform().SetParent(&s_.home.shell.objects.uiRoot->transform());
    object.set_layer(template_parts::kUILayer);
    TooltipManager& tooltips = object.AddComponent<TooltipManager>();
    tooltips.m_Root = s_.home.shell.objects.uiRoot;
    tooltips.Init();
  }
};

TEST_F(ProtectionTooltipTest, AnOpenTooltipIsRefreshedOnceASecondWithTheRestCarriedOver) {
  Open<PopupBattleResultProperty>(true);
  BattleResultPopupBase* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->OnBottomIconClicked();
  TooltipDynamicTextProperty* tooltip = popup->ProtectionTooltip();
  ASSERT_NE(tooltip, nullptr);
  // Frames of 0.75 s: the refreshes come at 1.5, 2.25 and 3.0 s of a count, then at 4.5 s, so every
  // four frames (three seconds) bring three, whatever the phase the count started in.
  h_.Frames(1);
  ASSERT_EQ(popup->ProtectionTooltip(), tooltip) << "the tooltip stays open";
  std::vector<bool> refreshed;
  for (int frame = 0; frame < 8; ++frame) {
    // A refresh writes the texts again, so emptying them before a frame and finding them filled
    // after it shows that one took place.
    tooltip->mTexts.clear();
    h_.Seconds(0.75f);
    refreshed.push_back(!tooltip->mTexts.empty());
  }
  // This fails if the count is set to 0 at a refresh: 0.75 s frames would then refresh every
  // second frame, two in four instead of three.
  EXPECT_EQ(std::count(refreshed.begin(), refreshed.begin() + 4, true), 3);
  EXPECT_EQ(std::count(refreshed.begin() + 4, refreshed.end(), true), 3);
  EXPECT_NE(std::count(refreshed.begin(), refreshed.end(), false), 0) << "not every frame";
  popup->Close();
  h_.Frames(10);
}

}  // namespace
