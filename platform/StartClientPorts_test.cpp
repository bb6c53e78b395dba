// The shell's player port: rewards the models present show in the reward popups.
#include "platform/StartClientPorts.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ShellScene_test.h"
#include "data/AchievementInfo.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PopupManager.h"

namespace {

TEST(PlayerUiFromShellTest,
     OneRewardShowsInTheRewardPopupWithItsEffectAndSeveralInTheMultiRewardPopup) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  PlayerUiPort::Install(StartClientPorts::MakePlayerUi());
  bool done = false;
  PlayerUiPort::Get().OpenRewardPopup({CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 5)},
                                      eREWARD_EFFECT_ID::UI_BonusChest, [&done] { done = true; });
  ASSERT_TRUE(s.RunUntilPopup());
  auto* single = dynamic_cast<POPUP_RewardItem*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->EffectID(), "UI_BonusChest") << "the models' effect id is the popup's";
  EXPECT_FALSE(done) << "the models wait for the player";
  single->Close();
  ASSERT_TRUE(h.RunUntil([&] { return done; }, 90, "closed"));

  PlayerUiPort::Get().OpenRewardPopup(
      {CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 5), CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 9)},
      eREWARD_EFFECT_ID::UI_GetItem, nullptr);
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_MultiRewardItem*>(PopupManager::Instance()->CurrentPopup()) !=
               nullptr;
      },
      90, "the multi-reward popup"));
  PlayerUiPort::Reset();
}

TEST(PlayerUiFromShellTest, OneRewardOfAnAchievementShowsUnderTheAchievementsTitle) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  LoadStringTable({{"POPUP_CardMake_Achievement", "Achieved: {0}"},
                   {"TBL_Achievement_Title_1204", "Seven Gates"}});
  PlayerUiPort::Install(StartClientPorts::MakePlayerUi());
  AchievementInfo achievement;
  achievement.IDN = 1204;
  achievement.NameKey = "TBL_Achievement_Title_1204";
  bool done = false;
  PlayerUiPort::Get().OpenAchievementRewardPopup({CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 5)},
                                                 eREWARD_EFFECT_ID::UI_GetItem, achievement,
                                                 [&done] { done = true; });
  ASSERT_TRUE(s.RunUntilPopup());
  auto* single = dynamic_cast<POPUP_RewardItem*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->m_achievementTitle->text(), "Achieved: Seven Gates");
  EXPECT_EQ(single->EffectID(), "UI_GetItem");
  single->Close();
  ASSERT_TRUE(h.RunUntil([&] { return done; }, 90, "closed"));
  PlayerUiPort::Reset();
  KVL::ClientStringData::ClearInstance();
}

}  // namespace
