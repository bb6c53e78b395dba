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
#include "player/SaveData.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PopupManager.h"

namespace {

// The number of rewards picks the popup: a list of one opens POPUP_RewardItem, a list of two
// POPUP_MultiRewardItem. Only the single one is also checked for its effect and its callback.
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
  // The callback is not expected within Close itself, so the test runs the scene until it arrives.
  ASSERT_TRUE(h.RunUntil([&] { return done; }, 90, "closed"));

  // This call passes no callback; the port has to accept an empty one.
  PlayerUiPort::Get().OpenRewardPopup(
      {CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 5), CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 9)},
      eREWARD_EFFECT_ID::UI_GetItem, nullptr);
  // Waits for the popup's type rather than for whichever popup is current, as the type is what
  // this half of the test is about.
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_MultiRewardItem*>(PopupManager::Instance()->CurrentPopup()) !=
               nullptr;
      },
      90, "the multi-reward popup"));
  // The port is shared through PlayerUiPort::Get, while the scene ends with this test, so the port
  // is taken out again.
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
  // NameKey holds a key of the string table, not a text: it resolves to Seven Gates, which then
  // fills {0} of the popup's title and gives Achieved: Seven Gates.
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
  EXPECT_EQ(single->m_achievementTitle->GetText(), "Achieved: Seven Gates");
  EXPECT_EQ(single->EffectID(), "UI_GetItem");
  single->Close();
  ASSERT_TRUE(h.RunUntil([&] { return done; }, 90, "closed"));
  PlayerUiPort::Reset();
  // The string table is shared as well; clearing it keeps the two entries above out of the next
  // test.
  KVL::ClientStringData::ClearInstance();
}

// A point the player lacks but may mix from gems: the player model's check offers the mix in the
// message box, with the missing points and their price in gems, and the check box (auto use) keeps
// the offer away from then on.
TEST(PlayerUiFromShellTest, APointMixOfferShowsWhatIsMissingAndWhatPaysForIt) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  PlayerUiPort::Install(StartClientPorts::MakePlayerUi());
  // The player holds 2 SP and 30 gems. A need of 5 SP leaves 3 missing, which at 2 gems each makes
  // 6 gems, and the 30 cover that.
  G2C_AccountLoginAck login;
  login.point_data.sp = 2;
  login.point_data.gem = 30;
  CS_PointMixConfig mix;
  // source_type is the point that runs short; the target list holds what pays for it.
  mix.source_type = ePOINT_TYPE::SP;
  mix.alarm_expire_minutes = 60;
  mix.auto_use_enable = true;
  CS_Point gems;
  gems.point_type = ePOINT_TYPE::Gem;
  gems.point = 2;  // two gems per missing SP
  mix.mix_target_list.push_back(gems);
  login.game_config.point_mix_config_list = std::vector<CS_PointMixConfig>{mix};
  PlayerData::Instance().SetupFromLogin(login);

  std::vector<int> answers;
  // The check answers true although 2 SP are fewer than 5, because the mix can cover the rest.
  // What the player chose comes through the button callback, not through this result.
  ASSERT_TRUE(PlayerData::Instance().CheckEnoughPoint(
      ePOINT_TYPE::SP, 5, [&answers](int button) { answers.push_back(button); },
      ePointMixDisableContents::None));
  ASSERT_TRUE(s.RunUntilPopup());
  auto* box = dynamic_cast<POPUP_Message*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(box, nullptr);
  const auto* record = dynamic_cast<const PopupMessageProperty*>(box->GetProperty());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_PopupType, POPUP_Message::ePopupType::PointMix);
  // The order of the two entries counts: first what is missing, then its price.
  ASSERT_EQ(record->m_RewardList.size(), 2u);
  EXPECT_EQ(record->m_RewardList[0].reward_type, eREWARD_TYPE::SP);
  EXPECT_EQ(record->m_RewardList[0].reward_count, 3) << "the missing points";
  EXPECT_EQ(record->m_RewardList[1].reward_type, eREWARD_TYPE::Gem);
  EXPECT_EQ(record->m_RewardList[1].reward_count, 6) << "what they cost in gems";
  EXPECT_FALSE(record->m_UseCheckBoxText.empty()) << "auto use is allowed";
  EXPECT_FLOAT_EQ(box->m_CheckBoxChecker->alpha(), 0.0f);
  box->OnCheckBoxCheck();
  EXPECT_FLOAT_EQ(box->m_CheckBoxChecker->alpha(), 1.0f);
  // 60 is the same span as alarm_expire_minutes above. The choice is saved by the tick itself,
  // before a button is pressed.
  EXPECT_FALSE(SaveData::Instance().IsShowPointMixPopup(ePOINT_TYPE::SP, 60))
      << "the check keeps the offer away";
  EXPECT_TRUE(answers.empty()) << "the model waits for the answer";
  // The 1 given here has to reach the model's callback unchanged.
  s.Answer(2, 1);
  EXPECT_EQ(answers, (std::vector<int>{1}));
  PlayerUiPort::Reset();
}

}  // namespace
